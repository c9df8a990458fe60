#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Math.h"
#include "game/lobby/BattleRegulations.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Button;
class Label;
class Sprite;
struct MissionRow;

/// The tabs of the battle table.
enum class eBattleDispState {
    eNormalMission = 1,
    eSpecialMission = 2,
    eCPUMission = 3,
    eLimitMission = 10,
    eSingle = 11
};

/// The line that tells where a battle's entry stands, and its colour.
struct BattleStateLine {
    std::string text;
    Color color;
};

/// One battle of the list: its name, state line, level condition, badges and, against the computer, its rewards and
/// the challenges left.
class BattleTableListCellController : public Component {
    COMPONENT(BattleTableListCellController, Component);

public:
    enum class eSortieState { eNone = 0, eEast = 1, eWest = 2 };

    void Setup();
    void UpdateData(const RDHTypes::BattleRegulation& data, int level, bool clearflg);
    void SetDisp(bool flg);
    void SetSelected(bool flg);
    void SetSortie(eSortieState state);
    const std::vector<int>& GetSPBushoList() const { return m_SPBushoList; }

    /// The state line of a battle at `now`; an empty text for a battle without end against the computer.
    static BattleStateLine StateLine(const RDHTypes::BattleRegulation& data, int level, bool clearflg, DateTime now);
    /// "城主レベル…" for the bounds, empty without them.
    static std::string ConditionText(const RDHTypes::BattleRegulation& data);

private:
    /// The name takes the top line up to the first mark shown on it, or up to the cost's plate when none is.
    void FitTitleBeforeMarks(bool cpuRow);
    /// Against the computer: the rice, coins and battle points that the battle gives, and whether it was cleared.
    void ShowRewards(const RDHTypes::BattleRegulation& data);
    /// The cost, the fixed level, the kind of battle, its limits on jobs, the live and random badges and the special
    /// commanders.
    void ShowBadges(const RDHTypes::BattleRegulation& data, bool cpuRow);
    /// The challenges left of a battle that a mission limits, and its lock when none is left.
    void ShowLimitChallenge(const RDHTypes::BattleRegulation& data);

    Ref<Sprite> m_SpriteBG;
    Ref<Label> m_LabelTitle;
    Ref<Sprite> m_SpriteBattleType;
    Ref<Sprite> m_SpriteRealtime;
    Ref<Sprite> m_SpriteLimited;
    Ref<Sprite> m_SpriteRand;
    Ref<Sprite> m_SpriteTeam;
    Ref<Sprite> m_SpriteSP;
    Ref<Sprite> m_SpriteClear;
    Ref<Sprite> m_SpriteClearBG;
    Ref<Sprite> m_SpriteCostBG;
    Ref<Label> m_LabelCondition;
    /// The condition's bar, hidden with the condition when a battle has none.
    Ref<SceneObject> m_ConditionBar;
    Ref<Sprite> m_SpriteStateBG;
    Ref<Label> m_LabelState;
    Ref<Label> m_LabelCost;
    Ref<SceneObject> m_CPURewardObj;
    std::vector<Ref<Label>> m_RewardLabels;
    Ref<SceneObject> m_fixedLvObj;
    Ref<SceneObject> m_LimitChallengeObject;
    Ref<Label> m_LabelLimitChallenge;
    Ref<SceneObject> m_LockObject;
    bool m_bSelected = true;
    std::vector<int> m_SPBushoList;
};

/// A header that stands for a group of field battles.
class BattleTableListClassController : public Component {
    COMPONENT(BattleTableListClassController, Component);

public:
    struct ClassData {
        int baseBattleId = 0;
        std::string battleBaseName;
        int enableJoinNum = 0;
    };

    void UpdateData(const ClassData& data);

private:
    Ref<Label> m_LabelTitle;
};

/// The battles of one tab: built from the regulations that the table hands over, filtered by the lord's level, the
/// clock, the missions and the tutorial, in order; the field battles under class headers, the computer's battles
/// filtered by their clear state.
class BattleTableListController : public ListControlerLight {
    COMPONENT(BattleTableListController, ListControlerLight);

public:
    using RegulationPtr = BattleRegulations::RegulationPtr;
    using ClassData = BattleTableListClassController::ClassData;
    enum class eFilterState { NotClear = 0, Clear = 1, All = 2 };
    enum class eItem { LCategory = 0, MCategory = 1 };

    static constexpr int CELLNUM_ICON = 8;
    static constexpr int CELLHEIGHT_ICON = 128;

    /// A tab for a mission (-1 for none), a condition index and a tab.
    void SetUp(int missionID, int conditionIndex, eBattleDispState dispState);
    /// The computer tab for one battle.
    void SetUp(int battleID);
    void CreateRegulationList(eBattleDispState state, int battleID, const MissionRow* missionElem);
    void CreateRegulationListFromClassData();
    void UpdateDispItem();
    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void UpdateSelectedDisp();

    void SetRawData(std::vector<RegulationPtr> rawData) { m_RawDataArray = std::move(rawData); }
    void SetSelectedData(RegulationPtr data) { m_SelectedData = std::move(data); }
    void SetSelectedClassData(std::optional<ClassData> data) { m_SelectedClassData = std::move(data); }
    RegulationPtr GetPushedButtonData(const Ref<SceneObject>& button) const;
    std::optional<ClassData> GetPushedClassButtonData(const Ref<SceneObject>& button) const;
    int GetRegulationCount() const { return static_cast<int>(m_CurrentRegulationList.size()); }
    const std::vector<RegulationPtr>& CurrentRows() const { return m_CurrentRegulationList; }
    eItem GetDispItem() const { return m_DispItem; }
    int cpuBattleNum() const { return m_cpuBattleNum; }
    const std::vector<int>& SPBushoList() const { return m_SPBushoList; }
    eFilterState filterState() const { return m_filterState; }
    /// The consecutive table's tab: 0 normal, 1 special.
    void SetConsecutiveTab(int tab) { m_ConsecutiveTab = tab; }
    /// The first battle cell, which the table presses to choose the first row.
    Ref<SceneObject> FirstCell() const;
    /// Switches the scroll bar off and on again, as the table comes back from a panel that covered it. A bar that
    /// the list has nothing to scroll for stays off.
    void RestartScrollBar();

    /// The battles that started missions of conditions 601 and 602 open, each with the mission that names it first.
    static std::vector<std::pair<int, int>> SearchEnableCpuBattleList();

    // Handlers of the scene
    void OnClickFilterState();

protected:
    void Start() override;

private:
    void ListFieldRows(int type, int level, DateTime now);
    void ListComputerRows(int battleID, const MissionRow* missionElem, int level, DateTime now);
    bool IsFilter() const;
    std::vector<RegulationPtr> GetRegulationList(eFilterState state) const;
    void CreateClassList();
    void SetupPool(int count);
    void UpdateSelectedDisp(int cellIndex, int dataIndex);
    void UpdateEmptyLabel();
    void UpdateFilterLabel();

    std::vector<RegulationPtr> m_RegulationList;
    std::vector<RegulationPtr> m_CurrentRegulationList;
    std::vector<RegulationPtr> m_NormalRegulation;
    std::vector<RegulationPtr> m_ClearRegulation;
    std::vector<RegulationPtr> m_RawDataArray;
    std::vector<ClassData> m_ClassList;
    eBattleDispState m_dispState = eBattleDispState::eCPUMission;
    std::vector<Ref<BattleTableListCellController>> m_ButtonArray;
    std::vector<Ref<BattleTableListClassController>> m_ButtonClassArray;
    Ref<SceneObject> m_Battle;
    Ref<SceneObject> m_Class;
    Ref<Label> m_LabelEmptyList;
    Ref<Button> m_ButtonFilter;
    Ref<Label> m_LabelFilter;
    RegulationPtr m_SelectedData;
    std::optional<ClassData> m_SelectedClassData;
    eFilterState m_filterState = eFilterState::All;
    eItem m_DispItem = eItem::MCategory;
    int m_cpuBattleNum = 0;
    int m_ConsecutiveTab = 0;
    std::vector<int> m_SPBushoList;
};

}  // namespace tw
