#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/lobby/RaidEntries.h"
#include "game/lobby/TableAnswer.h"
#include "game/ui/ListControlerLight.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class Button;
class Label;
class Sprite;
struct MissionRow;

/// One local raid of the list: its name, the time left or "参戦する", its cost limit, its rule, a mark for special
/// commanders and, for the raid the player is in, his side. It counts its raid's deadline down every frame.
class RaidTableListCellController : public Component {
    COMPONENT(RaidTableListCellController, Component);

public:
    enum class eSortieState { eNone = 0, eEast = 1, eWest = 2 };

    void Setup();
    void UpdateData(const RaidEntries::RegulationPtr& data);
    void SetDisp(bool flg);
    void SetSelected(bool flg);
    void SetSortie(eSortieState state);
    const std::vector<int>& GetSPBushoList() const { return m_SPBushoList; }

protected:
    void Update() override;

private:
    Ref<Sprite> m_SpriteBG;
    Ref<Label> m_LabelTitle;
    Ref<Sprite> m_SpriteBattleType;
    Ref<Sprite> m_SpriteTeam;
    Ref<Sprite> m_SpriteSP;
    Ref<Sprite> m_SpriteCostBG;
    Ref<Label> m_LabelState;
    Ref<Label> m_LabelCost;
    bool m_bSelected = true;
    std::vector<int> m_SPBushoList;
    RaidEntries::RegulationPtr m_data;
    std::shared_ptr<const MissionRow> m_missionElem;
};

/// The local raids that fit the lord's level and the mission or battle that the table was opened for, the newest
/// battle first.
class RaidTableListController : public ListControlerLight {
    COMPONENT(RaidTableListController, ListControlerLight);

public:
    using RegulationPtr = RaidEntries::RegulationPtr;
    static constexpr int CELLHEIGHT_ICON = 128;

    void SetRawData(std::vector<RegulationPtr> raw) { m_RawDataArray = std::move(raw); }
    void SetUp(int missionID, int conditionIndex);
    void SetUp(int battleID);
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void UpdateSelectedDisp();
    void SetSelectedData(RegulationPtr data) { m_SelectedData = std::move(data); }
    RegulationPtr GetPushedButtonData(const Ref<SceneObject>& button) const;
    int GetRegulationCount() const { return static_cast<int>(m_RegulationList.size()); }
    const std::vector<RegulationPtr>& Rows() const { return m_RegulationList; }
    const std::vector<int>& SPBushoList() const { return m_SPBushoList; }

    /// The raids of `raw` that a list for the battle (0 for any) or the mission shows, newest battle first.
    static std::vector<RegulationPtr> CreateRegulationList(const std::vector<RegulationPtr>& raw, int battleID,
                                                           const MissionRow* missionElem, int level);

protected:
    void Start() override;

private:
    void Build(int battleID, const MissionRow* missionElem);
    void UpdateSelectedDisp(int cellIndex, int dataIndex);

    std::vector<RegulationPtr> m_RegulationList;
    std::vector<RegulationPtr> m_RawDataArray;
    std::vector<Ref<RaidTableListCellController>> m_ButtonArray;
    RegulationPtr m_SelectedData;
    std::vector<int> m_SPBushoList;
};

/// The chosen raid: the forces of both sides, the rewards, with battle points that shrink with each retreat, the
/// explanation with the special commanders, and the buttons that fit the lord's part in it.
class RaidTableInfoController : public Component {
    COMPONENT(RaidTableInfoController, Component);

public:
    void UpdateData(const RaidEntries::RegulationPtr& data, const std::vector<std::string>& SPBushoName);

private:
    Ref<Label> m_LabelTitle;
    Ref<SceneObject> m_InfoObject;
    Ref<Label> m_LabelEmpty;
    Ref<Label> m_LabelMainDetail;
    Ref<SceneObject> m_EntryButtons;
    Ref<Button> m_ButtonEntry;
    Ref<SceneObject> m_ControlButtons;
    Ref<SceneObject> m_StartedButtons;
};

/// The local raid table: the raids that are open to the lord, entered through the sortie selection with the raid's
/// leading deck fixed, continued or left.
class RaidTableManager : public RaidTableScreen {
    COMPONENT(RaidTableManager, RaidTableScreen);

public:
    enum class eState { eMain = 1, eWaitGetdeckstatus = 7, eCommonError = 9, eWaitLoadAnim = 11 };
    using eAnswer = TableAnswer;

    static inline Ref<RaidTableManager> Instance;

    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override;
    void Delete() override;
    bool IsReturnTitleEnable() const override { return m_State == eState::eMain; }
    void DestructForReturnTitle() override;

    eState state() const { return m_State; }
    int GetRaidMissionID(int battleID) const { return RaidEntries::GetRaidMissionID(m_raidMissionIDList, battleID); }
    /// Ends a raid: closes it unless a mission opened it and it is not cleared, forgets its stored battle with
    /// `clearSaveData`, and tells the lord unless it was cleared. A raid that stays listed is ended once in a visit:
    /// false when it had been already.
    bool ClearRaidBattleData(int id, bool clear, bool clearSaveData);
    static int MoveOf(eAnswer answer) { return TableMoveOf(answer); }

    // Handlers of the scene
    void OnClickListButton(Ref<SceneObject> cell);
    void OnClickEntryButton();
    void OnClickCancelButton();
    void OnClickFriendInfoButton();
    void OnClickReturnButton();
    void OnClickCloseButton();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Leave(eAnswer answer);
    void ShowError(const std::string& text);
    void BuildList();
    void ClearChoice();

    eState m_State = eState::eMain;
    eAnswer m_Answer = eAnswer::eNone;
    eAnswer m_NextAnswer = eAnswer::eNone;
    RaidEntries::RegulationPtr m_SelectedData;
    std::vector<RaidEntries::RegulationPtr> m_CPURegulation;
    std::vector<int> m_raidMissionIDList;
    std::set<int> m_EndedRaids;
    ScreenModal m_Modal;

    Ref<RaidTableInfoController> m_Info;
    Ref<RaidTableListController> m_List;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_ButtonReturn;
};

}  // namespace tw
