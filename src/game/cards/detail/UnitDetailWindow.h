#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "game/master/CardData.h"
#include "game/master/CitySkillParam.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class BattleUnit;
struct BattleSettings;
class Button;
class Grid;
class HelperUnitData;
class Label;
class Sprite;
class UnitIcon;
class UnitStatusInfoWindow;
struct GearData;

namespace RDHTypes {
struct Friendship;
}  // namespace RDHTypes

/// The window that shows one squad of the battle in detail: its six commanders, its soldiers, attack, defence,
/// intelligence and agility against their base values, its gear, the leader's two battle skills on tabs and the
/// battle skill of the town lord behind it. From it the player opens the large card of any of the six commanders,
/// the gear's window and the breakdown of the values.
///
/// The battle opens it for a unit on the board, from the information command, a status window or the player list,
/// and the result window for a unit of its ranking. Its back button gives the battle screen back as it stood.
///
/// For an ally's squad, which the player may take as his battle helper, it shows the answer buttons instead: yes
/// (go into battle with this helper), decide (hand him to the sortie) and no. The ally list, the sortie selection
/// and the battle's choice of a new helper open it so and read the answer.
class UnitDetailWindow : public CommonWindowController {
    COMPONENT(UnitDetailWindow, CommonWindowController);

public:
    /// A value as the window shows it, coloured against its base.
    struct Shown {
        int value = 0;
        Color color{1, 1, 1, 1};
    };

    /// What the window needs of the battle whose unit it shows. The battle keeps one for as long as the game runs.
    class BattleSide {
    public:
        virtual ~BattleSide() = default;
        /// The settings of the running battle; null when none runs.
        virtual const BattleSettings* settings() const = 0;
        /// Attack, defence, intelligence and agility of the unit with its status changes and gear; `asEntered` leaves
        /// the status changes out.
        virtual std::array<Shown, 4> Values(const BattleUnit& unit, bool asEntered) const = 0;
        /// Whether the battle lets a commander's card or the gear open now.
        virtual bool IsDispCommanderDetail() const = 0;
        /// The back button: the battle screen, or the result window, comes back as it stood.
        virtual void Back(UnitDetailWindow& window) = 0;
        /// The window closes: the battle lifts its barrier.
        virtual void Closing() = 0;
    };

    enum class eAnswer {
        None,
        Yes,
        Decide,
        No,
        OpenCommanderDetail,
        CloseCommanderDetail,
        OpenGearDetail,
        CloseGearDetail
    };
    enum class eSkillTab { BattleSkill1, BattleSkill2 };

    static constexpr int ICON_NUM = 6;
    static constexpr const char* SPRITENAME_TAB_YELLOW = "UI_main_window_menu_tab01";
    static constexpr const char* SPRITENAME_TAB_BLACK = "UI_main_window_menu_tab03";
    static constexpr const char* kNone = "なし";
    /// The largest agility a label shows.
    static constexpr int AgilityDispMax = 999;

    static inline Ref<UnitDetailWindow> Instance;

    /// The player list stood shown when the battle opened the window, and comes back when it closes.
    bool restorePlayerList = false;

    /// Fills the window for a unit of the battle. `isDispUnitInfo` (the result window) leaves the unit's status
    /// changes out and shows its most soldiers. A unit whose commander has no card row changes nothing.
    void UpdateInfo(BattleUnit& unit, bool isDispUnitInfo, BattleSide& battle);
    /// Fills the window for an ally's squad, with its figures counted before; `action` runs once, when the player
    /// answers or goes back. The answer starts as None. Nothing changes for a null ally.
    void UpdateInfo(const std::shared_ptr<RDHTypes::Friendship>& friendShip, const HelperUnitData& unitdata,
                    std::function<void()> action);
    /// The ally's squad is shown.
    bool helperMode() const { return m_friendShip != nullptr; }
    const std::shared_ptr<RDHTypes::Friendship>& friendShip() const { return m_friendShip; }
    /// The answers that an ally's squad offers: the ally list asks for all three, the sortie for decide alone and the
    /// battle's choice of a new helper for yes and no.
    void SetAnswersShown(bool yes, bool decide, bool no);
    /// The yes button looks enabled or dull; either way it answers, and its opener says why it cannot go.
    void SetYesLook(bool enabled);
    /// The window's own blocker, which the openers drop while a commander's card stands over it.
    const Ref<SceneObject>& blocker() const { return m_blocker; }
    /// The last answer, once; None after it is read.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::None); }
    /// Fully open.
    bool disp() const { return GetWindowState() == eWindowState::eOpen; }
    BattleUnit* unit() const { return m_unit.lock().get(); }
    /// What the back button does in a finished battle: the result window comes back.
    void SetBackToResult(std::function<void()> back) { m_backToResult = std::move(back); }
    const std::function<void()>& backToResult() const { return m_backToResult; }
    /// Whether the second skill tab shows for a leader of this rarity and arousal whose card has a second skill.
    static bool ShowsSecondSkill(int secondSkill, int rarity, int arousal);

    const std::vector<Ref<UnitIcon>>& icons() const { return m_unitIcon; }

    void OnClickBack();
    void OnClickUnit00() { OpenCommander(0); }
    void OnClickUnit01() { OpenCommander(1); }
    void OnClickUnit02() { OpenCommander(2); }
    void OnClickUnit03() { OpenCommander(3); }
    void OnClickUnit04() { OpenCommander(4); }
    void OnClickUnit05() { OpenCommander(5); }
    void OnClickGear();
    void OnClickBattleSkill1Tab() { ChangeTab(eSkillTab::BattleSkill1); }
    void OnClickBattleSkill2Tab() { ChangeTab(eSkillTab::BattleSkill2); }
    void OnClickStatusInfoButton();
    void OnButtonYes() { Answer(eAnswer::Yes); }
    void OnButtonDecide();
    void OnButtonNo() { Answer(eAnswer::No); }
    /// The breakdown has started to close: this window shows again.
    void CallbackCloseStatusInfo();

protected:
    void Awake() override;
    void OnDestroy() override;
    void UpdateMain() override;
    void BeforeClose() override;

private:
    void OpenCommander(int index);
    void ChangeTab(eSkillTab tab);
    /// The six icons from the squad's cards, the marks of the leader's copies and the shared jobs.
    void ShowMembers(bool dispSpIcon, bool markShared);
    void ShowGear(std::shared_ptr<GearData> gear);
    void ShowSkillTabs(int leaderID, int arousal);
    /// The town lord behind a unit of the battle; none for the computer's parties.
    std::optional<CardData> LordOf(const BattleUnit& unit) const;
    void FillLord(const std::optional<CardData>& lord);
    void SetAnswerButtons(bool helper);
    void Answer(eAnswer answer);
    /// Fully open, with its content shown: no card, gear or breakdown stands over it.
    bool TakesInput() const;
    bool IsDispCommanderDetail() const { return !m_battle || m_battle->IsDispCommanderDetail(); }
    void SetContentShown(bool shown);
    void SetCovered(bool covered);
    void ClosePanels();

    Ref<SceneObject> m_root;
    std::vector<Ref<UnitIcon>> m_unitIcon;
    std::vector<Ref<SceneObject>> m_SameIcon;
    Ref<Label> m_labelName, m_labelHP, m_labelAttack, m_labelDefence, m_labelIntelli, m_labelAgility;
    Ref<Label> m_labelGear, m_LordName;
    std::vector<Ref<Label>> m_SkillName, m_SkillExplanation;
    std::vector<Ref<Sprite>> m_BattleSkillTab;
    std::vector<Ref<Label>> m_BattleSkillTabText;
    Ref<SceneObject> m_blocker, m_LordObj, m_ButtonObj, m_BackObj, m_gearButton;
    Ref<Button> m_buttonYes, m_buttonNo, m_buttonDecide;
    Ref<Grid> m_AnswerGrid;
    Ref<UnitStatusInfoWindow> m_StatusInfoWindow;

    BattleSide* m_battle = nullptr;
    std::weak_ptr<BattleUnit> m_unit;
    std::shared_ptr<RDHTypes::Friendship> m_friendShip;
    std::vector<CardData> m_UnitCardData;
    int m_leaderID = 0;
    std::shared_ptr<GearData> m_gear;
    CitySkillParam_Battle::Ptr m_LordCBElem;
    std::function<void()> m_callbackClose;
    std::function<void()> m_backToResult;
    bool m_dispCommanderDetail = false;
    bool m_dispGearDetail = false;
    bool m_dispStatusInfo = false;
    eAnswer m_Answer = eAnswer::None;
    eSkillTab m_SelectSkill = eSkillTab::BattleSkill1;
};

}  // namespace tw
