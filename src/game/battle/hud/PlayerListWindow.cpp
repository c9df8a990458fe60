/*
 * Draws the battle's pull-out unit lists: a window holds one list for each of three sides, and
 * each list fills a small pool of rows from a vector of units that the window owns. The window
 * copies the battle's units into those vectors, sorts them through PlayerListSort and shows one
 * side at a time, since the three lists share a scroll panel. The current side is kept in m_mode,
 * where Max means that none is chosen. Update drives the rest: it runs a requested setup,
 * refreshes visible rows on a timer, follows the turn, takes the sort window's answer and shows a
 * list whose display was put off while the drawer was closed. Taps on a row go to the battle
 * screen after a check that its unit may be picked.
 */
#include "game/battle/hud/PlayerListWindow.h"

#include <algorithm>

#include "base/Number.h"
#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleDamageGageController.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/DrawerTouches.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/cards/UnitIcon.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/core/LocalClock.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/input/PinchEventListner.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/CommonPullTabController.h"
#include "game/ui/PartShown.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UITweener.h"

namespace tw {
namespace {

namespace Text = BattleStatusText;
using eSortState = PlayerListSort::eSortState;
using eAct = GameServer::eAct;
using eLayer = clsCommonDefine::eLayer;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};
constexpr Color kBlack{0, 0, 0, 1};
const Color kOrange = Color::FromBytes(255, 151, 0);
/// A row's soldiers gauge shows at least this much while any are left.
constexpr float kMinGauge = 0.05f;
/// How often the rows of an open drawer are refreshed.
constexpr float kRefreshSeconds = 0.5f;

Ref<BattleMainManager> Screen() {
    return BattleMainManager::Instance();
}

// A hidden unit of the enemy. Its row is still drawn, but Pickable refuses it, so that a tap can't
// select it.
bool IsUnDispIncubationUnit(const BattleUnit& unit) {
    return unit.IsHidden() && unit.IsEnemyUnit();
}

bool IsHeadquarters(eUnitType type) {
    return type == eUnitType::Headquarters || type == eUnitType::Tenshu;
}

bool IsTower(eUnitType type) {
    return type == eUnitType::Tower || type == eUnitType::Gate || type == eUnitType::Turrent ||
           type == eUnitType::Yagura || type == eUnitType::ReinforceYagura;
}

/// The act of the unit's action this turn, when it counts for the row: recorded and not an empty wait.
std::optional<eAct> CountedAct(const BattleUnit& unit, const BattleMainManager* battle) {
    // The action and its act may each be absent, and an act of -1 counts as none. A Normal replay
    // never yields an act, so its rows carry no action label from here. The battle may be null,
    // which only skips the replay check.
    const BattleUnit::Action& action = unit.currentAction;
    if (!action || !action->act || (battle && battle->replayMode == BattleReplayMode::Normal)) return std::nullopt;
    const eAct act = action->act->act;
    if (static_cast<int>(act) == -1 || (act == eAct::Wait && action->tracks.empty())) return std::nullopt;
    return act;
}

}  // namespace

DEFINE_COMPONENT(PlayerListCellController) {
    BINDS(m_unitIcon, m_spriteBG, m_labelName, m_labelGageValue, m_labelAttack, m_labelDefence, m_labelIntelli);
    SETTINGS(m_labelAgl, m_spriteAgl, m_gageCtrl, m_objSkill, m_SkillName, m_SkillTag, m_labelUserLv, m_labelActioned,
             m_labelFP, m_spriteFP);
    HANDLERS(OnClickCell, OnLongTouchListButton);
}

DEFINE_COMPONENT(PlayerListController) {
    SETTINGS(m_ButtonArray);
}

DEFINE_COMPONENT(PlayerListWindow) {
    BINDS(m_root, m_labelSquad, m_labelSquadNum, m_ListControllerArray);
    SETTINGS(m_spriteEastTitle, m_spriteWestTitle, m_SortSelectWindow, m_labelSortType, m_spriteTab,
             m_spriteActionedFrame, m_labelActioned, m_CorpsButton, m_CorpsButtonBG, m_ObjSquadNum, m_ObjArrows,
             m_touchBlocker);
    HANDLERS(OnClickTab, OnDragTab, OnClickEast, OnClickWest, OnClickEnemy, OnClickSortButton);
}

// ---- A row

BattleUnit* PlayerListCellController::unit() const {
    // The row holds its unit weakly, so this is null once the unit has been destroyed or before
    // the row was first filled.
    return m_unit.lock().get();
}

void PlayerListCellController::UpdateData(BattleUnit& unit) {
    // weak_from_this gives a usable pointer only for a unit owned by a shared_ptr. For another
    // unit the row would still draw, but Pickable would refuse each tap.
    m_unit = unit.weak_from_this();
    ShowNameAndFigures(unit);
    ShowSoldiers(unit);
    ShowFace(unit);
    ShowSkills(unit);
    if (m_labelUserLv) {
        const bool noLord = BattleEntryInfo::isUnitedSiege() || BattleEntryInfo::vsCPU();
        m_labelUserLv->SetText(noLord ? "" : "城主レベル " + FormatNumber(unit.userLv));
    }
    SetActionLabel(unit);
}

void PlayerListCellController::ShowNameAndFigures(const BattleUnit& unit) {
    using PartShown::Show;
    const Ref<BattleMainManager> battle = Screen();
    const bool siege = BattleEntryInfo::isUnitedSiege();
    const BattleUtil::eCorps own = battle ? battle->ownCorps() : BattleUtil::eCorps::East;

    // The player's own units are named in yellow.
    bool players = false;
    if (battle) {
        // Ownership is matched by userID and not by address, so a unit counts as the player's when
        // it shares a userID with any entry of GetPlayerUnit. Null entries are skipped.
        for (const BattleUnit* mine : battle->GetPlayerUnit())
            players = players || (mine && mine->userID == unit.userID);
    }
    if (m_labelName) {
        m_labelName->SetPlainText(unit.userName);
        m_labelName->SetColor(players ? kYellow : Text::NameColor(unit, true, 1));
    }
    if (m_spriteBG) {
        m_spriteBG->SetSpriteName(unit.dummy_player_unit && unit.corps == own ? "UI_main_window_textbar_18"
                                  : unit.corps == BattleUtil::eCorps::East    ? "UI_main_window_textbar_13"
                                                                              : "UI_main_window_textbar_14");
    }
    const auto shown = [](const Ref<Label>& label, Text::Shown value) {
        if (!label) return;
        label->SetText(FormatNumber(value.value));
        label->SetColor(value.color);
    };
    shown(m_labelAttack, Text::Attack(unit));
    shown(m_labelDefence, Text::Defence(unit));
    shown(m_labelIntelli, Text::Intelligence(unit));
    // In a united siege the Enemy corps shows no agility, so the number and its icon are hidden
    // together. They are switched on again for other units, because a row is reused as the list
    // scrolls or is sorted.
    const bool agility = !(siege && unit.corps == BattleUtil::eCorps::Enemy);
    Show(m_labelAgl, agility);
    Show(m_spriteAgl, agility);
    if (agility) shown(m_labelAgl, Text::Agility(unit));
    const bool fiercePoints = siege && battle && !battle->isUnitedFront();
    Show(m_labelFP, fiercePoints);
    Show(m_spriteFP, fiercePoints);
    if (fiercePoints && m_labelFP) m_labelFP->SetText(FormatNumber(unit.fiercePoint));
}

void PlayerListCellController::ShowSoldiers(const BattleUnit& unit) {
    // The soldiers, as text and as the gauge.
    const int hp = std::max(unit.HP, 0);
    if (m_labelGageValue) m_labelGageValue->SetText(Text::HPText(unit, hp, true));
    if (m_gageCtrl) {
        // A maxHP of zero gives an empty gauge instead of a division by zero. With 10 of 1000
        // soldiers the ratio is 0.01 and the gauge shows 0.05; with none left it stays at 0, so
        // the minimum never makes a dead unit look alive.
        const float ratio = unit.maxHP > 0 ? static_cast<float>(hp) / static_cast<float>(unit.maxHP) : 0;
        m_gageCtrl->AdjustSize(unit.HP > 0 ? std::max(ratio, kMinGauge) : ratio);
    }
}

void PlayerListCellController::ShowFace(const BattleUnit& unit) {
    // The face: the commander's card, or the building's picture.
    if (m_unitIcon) {
        if (unit.UnitType == eUnitType::Normal) {
            // An empty deck falls back to a default card, so the icon still gets its counts and
            // deckCards[0] is not read out of range.
            const RDHTypes::BattleUnitCard first =
                unit.deckCards.empty() ? RDHTypes::BattleUnitCard{} : unit.deckCards[0];
            m_unitIcon->Set(unit.unitID, unit.unitLv, !unit.isAllied && unit.corps != BattleUtil::eCorps::Enemy,
                            first.breakcnt, first.p_breakcnt, first.sp_breakcnt, first.arousal, 0);
        } else if (unit.UnitType == eUnitType::FoodStorehouse) {
            // A food storehouse shows its rice bale, not an empty picture.
            m_unitIcon->SetBuildingIcon("UI_main_tawara_00", Atlas::Load("Common"));
        } else {
            const bool east = unit.corps == BattleUtil::eCorps::East;
            // Headquarters types are tested before tower types, and each has an East picture and
            // one for all other corps.
            const char* sprite = IsHeadquarters(unit.UnitType) ? (east ? BattleBuildingObject::IconSpriteName_eastHead
                                                                       : BattleBuildingObject::IconSpriteName_westHead)
                                 : IsTower(unit.UnitType)      ? (east ? BattleBuildingObject::IconSpriteName_eastTower
                                                                       : BattleBuildingObject::IconSpriteName_westTower)
                                                               : "";
            m_unitIcon->SetBuildingIcon(sprite, Atlas::Load("Common"));
        }
    }
}

void PlayerListCellController::ShowSkills(const BattleUnit& unit) {
    // The skills: one line, or two with their tags.
    const bool two = unit.GetBattleSkillID(1) != -1;
    if (m_objSkill) {
        const Vector3 at = m_objSkill->LocalPosition();
        m_objSkill->SetLocalPosition({at.x, two ? SKILL_TAG_POS_01 : SKILL_TAG_POS_00, 1});
    }
    const auto line = [&](int slot) {
        // A skill that the unit's intelligence reaches no level of reads as none.
        return Text::SkillLine(Text::SkillAt(unit.GetBattleSkillID(slot), unit.intelligence));
    };
    // Both arrays need two entries before either is indexed; with fewer, the skill texts are left
    // alone.
    if (m_SkillName.size() >= 2 && m_SkillTag.size() >= 2) {
        PartShown::Show(m_SkillName[1], two);
        PartShown::Show(m_SkillTag[1], two);
        m_SkillTag[0]->SetText(two ? "スキル1" : "スキル");
        m_SkillName[0]->SetPlainText(line(0));
        if (two) {
            m_SkillTag[1]->SetText("スキル2");
            m_SkillName[1]->SetPlainText(line(1));
        }
    }
}

// Decides in steps whether a row is marked as having acted, and with which word. No counted act, a
// side that isn't on turn and an own unit that has entered neither move nor action each hide the
// label, apart from the case against the CPU below. A united siege has its own wording and skips
// the turn checks.
void PlayerListCellController::SetActionLabel(const BattleUnit& unit) {
    using PartShown::Show;
    if (!m_labelActioned) return;
    const Ref<BattleMainManager> battle = Screen();
    const std::optional<eAct> act = CountedAct(unit, battle.Get());
    Label& label = *m_labelActioned;
    // Sets everything that the cases vary, including the outline, so nothing remains from the unit
    // this row showed before.
    const auto put = [&](const char* text, Color color, float size, Color outline) {
        label.Object()->SetActive(true);
        label.Object()->SetLocalPosition({label.Object()->LocalPosition().x, label.Object()->LocalPosition().y, 1});
        label.SetText(text);
        label.SetColor(color);
        label.SetFontSize(size);
        label.SetEffectColor(outline);
    };
    if (act && BattleEntryInfo::isUnitedSiege()) return SetActionLabel_UnitedSiege(unit);
    if (!act) {
        // Against the CPU a unit that has entered its move reads as waiting even without a counted
        // act, for instance a Wait whose tracks are empty.
        if (unit.enteredMove && BattleEntryInfo::vsCPU()) return put("待機", kOrange, 28, kWhite);
        return Show(m_labelActioned, false);
    }
    const int turn = battle ? battle->turnCount() : 0;
    // Without a battle the unit's own corps stands in for both the acting and the player's side,
    // so neither comparison rejects it.
    const BattleUtil::eCorps acting = battle ? battle->battle().GetTurnCorps(turn) : unit.corps;
    if (unit.corps != acting) return Show(m_labelActioned, false);
    const BattleUtil::eCorps own = battle ? battle->ownCorps() : unit.corps;
    // A unit of the other side is only marked as done; which act it took is not told. The player's
    // own units go on to the wording by act.
    if (unit.corps != own) return put("行動\n済み", kOrange, 22, kWhite);
    if (!unit.enteredAction && !unit.enteredMove) return Show(m_labelActioned, false);
    switch (*act) {
        case eAct::Wait: return put("待機", kOrange, 28, kWhite);
        case eAct::Attack:
        case eAct::RangeAttack: return put("攻撃", kOrange, 28, kWhite);
        case eAct::Skill: return put("スキル\n発動", kYellow, 22, kBlack);
        default: return put("", kWhite, 28, kWhite);
    }
}

void PlayerListCellController::SetActionLabel_UnitedSiege(const BattleUnit& unit) {
    // The act is worked out again here, and the entered flags are checked as well: a counted act
    // alone doesn't show the label if the unit has entered neither its move nor its action.
    const std::optional<eAct> act = CountedAct(unit, Screen().Get());
    if (!m_labelActioned || !act || (!unit.enteredAction && !unit.enteredMove))
        return PartShown::Show(m_labelActioned, false);
    Label& label = *m_labelActioned;
    label.Object()->SetActive(true);
    label.SetFontSize(24);
    const bool skill = *act == eAct::Skill;
    const bool fight = *act == eAct::Attack || *act == eAct::RangeAttack;
    label.SetText(*act == eAct::Wait ? "待機" : fight ? "攻撃" : skill ? "スキル" : "");
    // The skill case comes first: yellow with a black outline. Waiting and fighting share orange,
    // and any other act falls to white.
    label.SetColor(skill ? kYellow : *act == eAct::Wait || fight ? kOrange : kWhite);
    label.SetEffectColor(skill ? kBlack : kWhite);
}

// Tells whether a tap on the row may reach its unit: it must still exist, be alive, not be a tower
// with a guard or a hidden enemy, and stand on a square visible to the player's corps. True also
// means that Screen() is set and the weak pointer locks, which both tap handlers rely on when they
// dereference them.
bool PlayerListCellController::Pickable() const {
    const std::shared_ptr<BattleUnit> shown = m_unit.lock();
    if (!shown || shown->TowerWithGuard || IsUnDispIncubationUnit(*shown) || shown->isDead()) return false;
    const Ref<BattleMainManager> battle = Screen();
    return battle && battle->battle().IsVisibleMap(shown->GetGridPos(), battle->ownCorps());
}

void PlayerListCellController::OnClickCell() {
    if (!Pickable()) return;
    Screen()->ChooseUnitInList(*m_unit.lock());
}

void PlayerListCellController::OnLongTouchListButton() {
    if (!Pickable()) return;
    // The dimmer rises only over a window that opens.
    if (!Screen()->DispUnitDetailWindow(*m_unit.lock(), true)) return;
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    }
}

// ---- A side's rows

void PlayerListController::Awake() {
    ListControlerLight::Awake();
    m_CellArray.clear();
    // Built index for index with m_ButtonArray, without skipping entries, because UpdateCell uses
    // one cell index for both arrays.
    for (const Ref<PlayerListCellController>& cell : m_ButtonArray) {
        m_CellArray.push_back(ObjectOf(cell));
    }
}

void PlayerListController::Setup() {
    const int count = listCount();
    for (int c = 0; c < static_cast<int>(m_CellArray.size()); ++c) {
        if (m_CellArray[c]) {
            // Rows are placed by their centres, half a height down: the first at -0.5 CELLHEIGHT,
            // the second at -1.5. This also undoes any places they took by scrolling.
            m_CellArray[c]->SetLocalPosition({0, -static_cast<float>(CELLHEIGHT) * (static_cast<float>(c) + 0.5f), 0});
        }
    }
    // The loop and scroll counters go back to the start along with the rows, or the rows would be
    // matched to the wrong units.
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
    // The three sides share one panel, which the shown list sets up.
    if (m_DraggablePanel && Object()->IsActive()) {
        // Momentum is stopped before the position is reset, so that a fling on the side shown
        // before doesn't carry on into this one.
        m_DraggablePanel->SetCurrentMomentum(Vector3(0));
        m_DraggablePanel->ResetPosition();
        const Vector4 clip = m_DraggablePanel->GetPanel()->ClipRange();
        SetupRoop(count, static_cast<int>(m_CellArray.size()), CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, clip,
                  ScrollType::eVertical);
        // Three rows fit the view: such a list stands still.
        const bool scrolls = count > NO_SCROLL_LIST_NUM;
        m_DraggablePanel->restrictWithinPanel = scrolls;
        m_DraggablePanel->dragEffect =
            scrolls ? UIDraggablePanel::DragEffect::MomentumAndSpring : UIDraggablePanel::DragEffect::None;
        m_DraggablePanel->SetEnabled(scrolls);
        m_DraggablePanel->InvalidateBounds();
    }
    for (const Ref<PlayerListCellController>& cell : m_ButtonArray) {
        if (!cell) continue;
        for (const Ref<LongTouchEventListener>& touch :
             cell->Object()->GetComponentsInChildren<LongTouchEventListener>())
            touch->SetLongPushSec(ICON_LONG_TOUCH_SEC);
    }
    m_unitcnt = count;
    // Comes last, since the rows are filled from the scroll state that was just reset.
    UpdateCell();
}

// The shown side's panel is measured again once the rows past its last unit are hidden: measured on the whole pool,
// a side of two would keep the length of six, and its down arrow.
void PlayerListController::UpdateCell() {
    for (int c = 0; c < static_cast<int>(m_CellArray.size()); ++c) UpdateCell(c, GetDataIndex(c));
    if (m_DraggablePanel && Object()->IsActive()) m_DraggablePanel->InvalidateBounds();
}

void PlayerListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size()) || !m_ButtonArray[cellIndex]) return;
    const Ref<PlayerListCellController>& cell = m_ButtonArray[cellIndex];
    // An index outside the list gives no unit and hides the row. With two units, the cells whose
    // data index is 2 or more go dark. Units are passed on by pointer, so the row shows current
    // figures at each call.
    BattleUnit* unit = dataIndex >= 0 && dataIndex < listCount() ? (*m_unitList)[dataIndex] : nullptr;
    cell->Object()->SetActive(unit != nullptr);
    if (unit) cell->UpdateData(*unit);
}

Ref<PlayerListCellController> PlayerListController::CellOf(const BattleUnit& unit) const {
    for (const Ref<PlayerListCellController>& cell : m_ButtonArray) {
        // Inactive rows are skipped because a hidden row still remembers the last unit it showed.
        // Units are compared by address.
        if (cell && cell->Object()->IsActive() && cell->unit() == &unit) return cell;
    }
    return {};
}

void PlayerListController::Disp() {
    m_disp = true;
    // The object must be active before Setup, which touches the shared panel only for an active
    // list. In the other order the panel would keep the measure of the side shown before.
    Object()->SetActive(true);
    Setup();
}

void PlayerListController::Hide() {
    m_disp = false;
    Object()->SetActive(false);
}

void PlayerListController::HideImmediate() {
    Hide();
}

// Sorts the window's copy of the side in place and then refills the rows, so the display follows
// at once. The key is kept for each list, which lets a side return with the order it was last
// given.
void PlayerListController::Sort(eSortState state) {
    m_sortState = state;
    if (m_unitList) {
        PlayerListSort::Sort(*m_unitList, state);
        // The sides' own lists follow the player list's order, unless the resolver's worker is reading them.
        const Ref<BattleMainManager> battle = Screen();
        LocalBattle* local = battle ? battle->localBattle() : nullptr;
        // The empty check guards front(), from which the corps of the whole list is read. Skipping
        // the battle's own list leaves the window's copy sorted all the same.
        if (battle && !(local && local->IsResolving()) && !m_unitList->empty()) {
            const BattleUtil::eCorps corps = m_unitList->front()->corps;
            if (corps != BattleUtil::eCorps::Enemy) battle->battle().units.ReorderCorpsList(corps, *m_unitList);
        }
    }
    UpdateCell();
}

// ---- The drawer

void PlayerListWindow::Awake() {
    m_pullTabCtrl = Object()->GetComponent<CommonPullTabController>();
}

// The side to show when none has been chosen. Without a battle, or for any own corps but East, it
// is the West list.
PlayerListWindow::eMode PlayerListWindow::OwnList() const {
    const Ref<BattleMainManager> battle = Screen();
    return battle && battle->ownCorps() == BattleUtil::eCorps::East ? eMode::EastList : eMode::WestList;
}

// Asks the pull tab's state, and counts a united siege as open at all times. isOpened instead
// looks at where the drawer stands: its root has a negative x once it is out. The two can differ
// while the drawer moves.
bool PlayerListWindow::isOpen() const {
    return (m_pullTabCtrl && m_pullTabCtrl->isOpened) || BattleEntryInfo::isUnitedSiege();
}

bool PlayerListWindow::isOpened() const {
    return m_root && m_root->LocalPosition().x < 0;
}

// Rows can also be seen with the drawer itself closed, when the log window is open in its united
// siege layout.
bool PlayerListWindow::ListsInView() const {
    if (isOpened()) return true;
    const Ref<BattleMainManager> battle = Screen();
    const Ref<LogWindow> log = battle ? battle->logWindow() : nullptr;
    return log && log->unitedSiegeLayout() && log->isOpened();
}

// Refills the three vectors that the lists point at. They are copies, so sorting them doesn't
// touch the battle's own lists until ReorderCorpsList is called. The enemy list takes only Normal
// units, while East and West are taken whole. Callers check first that three list controllers
// exist.
void PlayerListWindow::TakeUnitLists(const BattleUnitManager& units) {
    m_enemyUnits.clear();
    for (BattleUnit* unit : units.enemyUnitList()) {
        if (unit->UnitType == eUnitType::Normal) m_enemyUnits.push_back(unit);
    }
    m_sideUnits[0] = units.eastUnitList();
    m_sideUnits[1] = units.westUnitList();
    m_ListControllerArray[0]->SetUnitList(&m_sideUnits[0]);
    m_ListControllerArray[1]->SetUnitList(&m_sideUnits[1]);
    m_ListControllerArray[2]->SetUnitList(&m_enemyUnits);
}

void PlayerListWindow::Setup(eMode state) {
    const Ref<BattleMainManager> battle = Screen();
    if (!battle || m_ListControllerArray.size() < 3) return;
    const BattleUnitManager& units = battle->battle().units;
    TakeUnitLists(units);
    m_sortState = eSortState::Level;
    // All three sides are sorted and laid out, not just the chosen one, so a later switch finds
    // them ready. Hiding comes after, as the last step for the two others.
    for (int i = 0; i < 3; ++i) {
        const Ref<PlayerListController>& list = m_ListControllerArray[i];
        list->Sort(m_sortState);
        list->Setup();
        if (i != static_cast<int>(state)) list->HideImmediate();
    }
    // The tab titles are set once and then kept until the flag is cleared by Init or by a tab
    // touch with no side chosen.
    if (!m_bInitTabLabel) {
        const bool anyEnemy = !units.enemyUnitList().empty();
        SetTabSpriteText(battle->watchingMode || anyEnemy, anyEnemy);
        m_bInitTabLabel = true;
    }
    SetUnitNum(state, List(state)->listCount());
    if (m_labelSortType) m_labelSortType->SetText(List(state)->GetSortTypeLabel());
    DispList(state);
}

void PlayerListWindow::Init() {
    m_mode = eMode::Max;
    m_bInitTabLabel = false;
    m_bActionOpened = false;
    // No turn is numbered -1 here, so the call below can't be taken for a repeat and does draw the
    // tab for turn 0.
    m_turn = -1;
    SetTabDisp(0);
}

void PlayerListWindow::SetTabSpriteText(bool bEWDisp, bool dispEnemyList) {
    const auto title = [](const Ref<Sprite>& sprite, const char* name, Vector2 size, Color color) {
        if (!sprite) return;
        sprite->SetSpriteName(name);
        sprite->SetSize(size);
        sprite->SetColor(color);
    };
    // With both sides named, East and West get equal white titles and the third button depends on
    // there being an enemy list. Otherwise the titles are relative: the player's own side is
    // yellow, the other white, and the third button is hidden.
    if (bEWDisp) {
        title(m_spriteEastTitle, "UI_main_text_806", {64, 36}, kWhite);
        title(m_spriteWestTitle, "UI_main_text_807", {64, 36}, kWhite);
        if (m_CorpsButton.size() > 2) PartShown::Show(m_CorpsButton[2], dispEnemyList);
        return;
    }
    const bool eastOwn = OwnList() == eMode::EastList;
    title(eastOwn ? m_spriteEastTitle : m_spriteWestTitle, "UI_main_text_738", {64, 32}, kYellow);
    title(eastOwn ? m_spriteWestTitle : m_spriteEastTitle, "UI_main_text_739", {64, 32}, kWhite);
    if (m_CorpsButton.size() > 2) PartShown::Show(m_CorpsButton[2], false);
}

void PlayerListWindow::SetUnitNum(eMode state, int unitNum) {
    static constexpr std::array<const char*, 3> kSides{"東軍", "西軍", "敵軍"};
    const int active = static_cast<int>(state);
    // Max is no side, so it must not index kSides. The heading and number then stay as they are
    // and only the buttons are drawn.
    if (state != eMode::Max) {
        if (m_labelSquad) m_labelSquad->SetText(kSides[active]);
        if (m_labelSquadNum) m_labelSquadNum->SetText(FormatNumber(unitNum));
    }
    for (int i = 0; i < static_cast<int>(m_CorpsButtonBG.size()); ++i) {
        const Ref<Sprite>& back = m_CorpsButtonBG[i];
        if (!back) continue;
        const bool on = i == active;
        back->SetSpriteName(on ? "UI_main_window_menu_tab05" : "UI_main_window_menu_tab04");
        const Vector2 at = on ? TAB_POS_ACTIVE : TAB_POS_NOACTIVE;
        back->Object()->SetLocalPosition({at.x, at.y, 0});
    }
}

// Makes a side the current one and shows its list, or puts the showing off. With the drawer
// closed, m_mode is still set and m_bActionOpened is raised; Update shows the list once isOpen
// turns true. Thus a touch on the tab may choose the side before the drawer has come out.
void PlayerListWindow::DispList(eMode state) {
    if (state == eMode::Max || m_ListControllerArray.size() < 3) return;
    for (const Ref<PlayerListController>& list : m_ListControllerArray) list->UpdateCell();
    const bool open = isOpen();
    if (!open) m_bActionOpened = true;
    SetUnitNum(state, List(state)->listCount());
    // Choosing the current side again only brings back a list that was hidden. Calling Disp on one
    // already shown would throw its scroll position back to the top.
    if (state == m_mode) {
        if (open && !List(state)->disp()) List(state)->Disp();
        return;
    }
    // The old list is hidden before the new one is shown, as both would otherwise be active on the
    // same panel.
    if (m_mode != eMode::Max && open && List(m_mode)->disp()) List(m_mode)->Hide();
    if (open) {
        m_bActionOpened = false;
        List(state)->Disp();
    } else {
        m_bActionOpened = true;
    }
    // Each list keeps its own key, so the window's key and label must follow the side now chosen.
    m_sortState = List(state)->sortState();
    if (m_labelSortType) m_labelSortType->SetText(List(state)->GetSortTypeLabel());
    m_mode = state;
}

void PlayerListWindow::UpdateList() {
    if (m_mode != eMode::Max) List(m_mode)->UpdateCell();
}

void PlayerListWindow::CloseList() {
    m_bActionOpened = false;
    if (m_mode == eMode::Max) return SetUnitNum(eMode::Max, 0);
    List(m_mode)->Hide();
    // The side is still needed for hiding and counting, so m_mode is set to Max only after this.
    SetUnitNum(m_mode, List(m_mode)->listCount());
    m_mode = eMode::Max;
}

void PlayerListWindow::OpenList() {
    DispList(OwnList());
}

void PlayerListWindow::Open() {
    if (m_pullTabCtrl) m_pullTabCtrl->Open();
}

void PlayerListWindow::Close(bool force) {
    if (m_pullTabCtrl) m_pullTabCtrl->Close(force);
}

void PlayerListWindow::CloseImmediate() {
    if (m_pullTabCtrl) m_pullTabCtrl->CloseImmediate();
}

void PlayerListWindow::DispOn() {
    PartShown::Show(m_root, true);
}

bool PlayerListWindow::IsDisp() const {
    return m_root && m_root->IsActive();
}

void PlayerListWindow::PlaceTab(bool unitedSiege) {
    constexpr float kSiegeTabY = -160, kTabY = -246;
    if (!m_spriteTab) return;
    // Moves the parent of the tab sprite, so whatever hangs beside the sprite moves too. Only the
    // height changes; x and z are kept.
    const Ref<SceneObject> tab = m_spriteTab->Object()->Parent();
    const Vector3 at = tab->LocalPosition();
    tab->SetLocalPosition({at.x, unitedSiege ? kSiegeTabY : kTabY, at.z});
}

void PlayerListWindow::DispOff() {
    // The sort window goes at once with the drawer, and its dimmer is lifted for good: a dimmer only taken away
    // waits to be shown again, and no later window of the battle would be dimmed.
    if (m_SortSelectWindow && m_SortSelectWindow->isOpen()) m_SortSelectWindow->CloseImmediate();
    m_SortModal.End();
    PartShown::Show(m_root, false);
}

void PlayerListWindow::Park() {
    // The drawer hangs from its edge whatever its parents do, so the edge itself is put away.
    Object()->SetLocalPosition({2048, 2048, 0});
    if (m_root && m_root->Parent()) m_root->Parent()->SetActive(false);
}

void PlayerListWindow::UpdateRebootForce() {
    // The units were all made again: the lists take the new ones before they are drawn.
    const Ref<BattleMainManager> battle = Screen();
    if (!battle || m_ListControllerArray.size() < 3) return;
    // The vectors stay in place and only their contents change, so the lists' pointers to them
    // hold. Showing a list again runs its whole Setup, which replaces the old units in its rows.
    TakeUnitLists(battle->battle().units);
    for (const Ref<PlayerListController>& list : m_ListControllerArray) {
        if (list) list->disp() ? list->Disp() : list->HideImmediate();
    }
}

// Shared by a tap and a drag of the tab. It turns off the display of log and player list on the
// battle screen, then shows the current side. If no side is chosen, the player's own is taken and
// the titles are marked to be set anew by the next Setup.
void PlayerListWindow::TouchTabProc() {
    if (const Ref<BattleMainManager> battle = Screen()) battle->SetDispLogPlayerList(false);
    eMode state = m_mode;
    if (state == eMode::Max) {
        m_bInitTabLabel = false;
        state = OwnList();
    }
    DispList(state);
}

void PlayerListWindow::OnClickTab() {
    TouchTabProc();
}

void PlayerListWindow::OnDragTab() {
    TouchTabProc();
}

void PlayerListWindow::OnClickCorps(eMode state) {
    DispList(state);
    // In a united siege the log window is told as well, after the side has changed, so it updates
    // with the new choice in force.
    if (BattleEntryInfo::isUnitedSiege()) {
        if (const Ref<BattleMainManager> battle = Screen(); battle && battle->logWindow())
            battle->logWindow()->UpdateInfo();
    }
}

void PlayerListWindow::OnClickSortButton() {
    // Presses during the window's opening or closing movement are dropped. Otherwise the button
    // works as a switch: it dismisses an open window and opens a closed one.
    if (!m_SortSelectWindow || m_SortSelectWindow->IsTweening()) return;
    if (m_SortSelectWindow->isOpen()) return m_SortModal.Dismiss();
    UnitEditSortSelectController& window = *m_SortSelectWindow;
    const auto open = [this, &window] {
        // The key crosses between two enums by its number alone, here and again when the answer is
        // read. Both must give the same number to the same key, so a change to one calls for a
        // change to the other.
        window.SetSortState(static_cast<UnitEditListSort::eSortState>(PlayerListSort::Known(m_sortState)));
        window.Open();
    };
    m_SortModal.Open(window, open, eLayer::UiFrontGame);
}

void PlayerListWindow::SetTabDisp(int turn) {
    using PartShown::Show;
    // Update calls this each frame of a turn, so the same turn returns at once. Without this the
    // acted count would go back to 0 every frame.
    if (turn == m_turn) return;
    const Ref<BattleMainManager> battle = Screen();
    const auto regulation = BattleEntryInfo::regulation();
    // The realtime tab needs all of this together: a battle being played, not watched or replayed,
    // an opponent other than the CPU, a regulation with realtime set to 1, and a turn change time
    // whose difference is still positive.
    const bool realtime = battle && !battle->watchingMode &&
                          LocalClock::CalcTimeDiff(battle->turnChangeTime()).Ticks() > 0 && !BattleEntryInfo::vsCPU() &&
                          regulation && regulation->realtime == 1 && battle->replayMode == BattleReplayMode::None;
    if (realtime) {
        if (m_spriteTab && m_spriteTab->SpriteName() != TABSPRITENAME_REALTIME) {
            m_spriteTab->SetSpriteName(TABSPRITENAME_REALTIME);
        }
        Show(m_spriteActionedFrame, true);
        for (const Ref<Label>& label : m_labelActioned) Show(label, true);
        m_noDummyNum = 0;
        if (turn > 0) {
            const BattleUtil::eCorps acting = battle->battle().GetTurnCorps(turn);
            const BattleUnitManager::List& side = battle->battle().units.EastOrWestList(acting);
            const auto living = [](const BattleUnit* unit) { return !unit->isDead(); };
            m_noDummyNum = static_cast<int>(std::ranges::count_if(
                side, [&](const BattleUnit* unit) { return living(unit) && !unit->dummy_player_unit; }));
            if (m_spriteActionedFrame) {
                m_spriteActionedFrame->SetSpriteName(acting == BattleUtil::eCorps::West ? FRAMESPRITENAME_RT_WEST
                                                                                        : FRAMESPRITENAME_RT_EAST);
            }
            // A side of stand-ins alone is counted whole while the player waits for it.
            if (m_noDummyNum == 0 && !battle->battle().isMyTurn())
                m_noDummyNum = static_cast<int>(std::ranges::count_if(side, living));
        }
        if (m_labelActioned.size() > 2) m_labelActioned[2]->SetText(FormatNumber(m_noDummyNum));
        // A new turn starts with nobody counted. Label 0 shows this count and label 2 the total.
        m_actionedNum = 0;
        if (!m_labelActioned.empty()) m_labelActioned[0]->SetText(FormatNumber(m_actionedNum));
    } else {
        if (m_spriteTab) m_spriteTab->SetSpriteName(TABSPRITENAME_NOREALTIME);
        Show(m_spriteActionedFrame, false);
        for (const Ref<Label>& label : m_labelActioned) Show(label, false);
    }
    m_turn = turn;
}

void PlayerListWindow::UpdateActionedCnt(int cnt) {
    const Ref<BattleMainManager> battle = Screen();
    // Must come before the new count is stored: on a changed turn SetTabDisp sets the count to 0
    // and would wipe it out.
    if (battle && m_turn != battle->turnCount()) SetTabDisp(battle->turnCount());
    m_actionedNum = cnt;
    if (!m_labelActioned.empty()) m_labelActioned[0]->SetText(FormatNumber(m_actionedNum));
}

void PlayerListWindow::InclimentActionedNum() {
    const Ref<BattleMainManager> battle = Screen();
    if (battle && m_turn != battle->turnCount()) SetTabDisp(battle->turnCount());
    // The count never passes the total. With a total of 3, a fourth call in the same turn changes
    // nothing.
    if (m_actionedNum < 0 || m_actionedNum >= m_noDummyNum) return;
    ++m_actionedNum;
    if (!m_labelActioned.empty()) m_labelActioned[0]->SetText(FormatNumber(m_actionedNum));
}

void PlayerListWindow::UpdateSortWindow() {
    if (!m_SortSelectWindow) return;
    using eAnswer = UnitEditSortSelectController::eAnswer;
    // The key is taken at the moment of the answer, and the rows are sorted while the window closes.
    m_SortModal.Answer(*m_SortSelectWindow, [this](UnitEditSortSelectController& window) {
        const eAnswer answer = window.GetAnswer();
        if (answer == eAnswer::eDecide) {
            m_sortState = PlayerListSort::Known(static_cast<eSortState>(window.GetSelectedSortState()));
            // Only the side on show is sorted; the other lists keep their keys. Callers must make
            // sure that m_mode is not Max, since it picks the list.
            List(m_mode)->Sort(m_sortState);
            if (m_labelSortType) m_labelSortType->SetText(List(m_mode)->GetSortTypeLabel());
        }
        return answer;
    });
}

void PlayerListWindow::UpdateOpened() {
    const bool opened = isOpened();
    // Acts only on a change, so the step below runs once per opening and once per closing, not
    // each frame.
    if (opened == m_wasOpened) return;
    m_wasOpened = opened;
    // Opening the drawer lets go of the chosen unit; a unit picked from a row is chosen again as it closes.
    DrawerOpened(m_touchBlocker, opened, true);
}

void PlayerListWindow::Update() {
    const Ref<BattleMainManager> battle = Screen();
    // A request made before the battle exists stays pending until it does. The side already chosen
    // is kept, and the player's own is used if there is none.
    if (m_setupRequested && battle) {
        m_setupRequested = false;
        Setup(m_mode == eMode::Max ? OwnList() : m_mode);
    }
    // The rows follow the battle while they can be seen.
    if (ListsInView() && m_mode != eMode::Max && (m_refreshCnt -= Time::UnscaledDelta()) <= 0) {
        m_refreshCnt = kRefreshSeconds;
        UpdateList();
    }
    if (battle && (battle->mode() == BattleMode::EastTurn || battle->mode() == BattleMode::WestTurn))
        SetTabDisp(battle->turnCount());
    UpdateOpened();
    if (m_mode != eMode::Max && m_ListControllerArray.size() >= 3) UpdateSortWindow();
    // Carries out the showing that DispList put off. The flag is lowered first, so it happens
    // once, and every shown list is hidden before the chosen one takes the shared panel.
    if (isOpen() && m_bActionOpened && m_mode != eMode::Max && m_ListControllerArray.size() >= 3) {
        m_bActionOpened = false;
        for (const Ref<PlayerListController>& list : m_ListControllerArray) {
            if (list->disp()) list->Hide();
        }
        List(m_mode)->Disp();
    }
}

}  // namespace tw
