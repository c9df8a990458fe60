// The battle lesson of the tutorial's second part: the navigator points at each unit, cell and command of the first
// battle in turn, speaks while the written turns play, and lets the battle do only what the step points at.
#include <algorithm>
#include <utility>

#include "engine/SceneObject.h"
#include "game/core/screens/BattleController.h"
#include "game/rules/BattleUnit.h"
#include "game/title/CharaMessage.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialSupport.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScrollDirectionController.h"
#include "widgets/TouchArea.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using TutorialStep = TutorialMainManager::eState;
using eAction = TutorialFlow::eBattleAction;
using eControl = BattleController::eLessonControl;
using eWindow = CommonWindowController::eWindowState;

/// The seconds that the board takes to bring a unit or cell to the middle.
constexpr float kCenteringSeconds = 0.5f;
/// The title that the scroll banner unrolls as the lesson begins, and where its three lines stand.
constexpr const char* kLessonTitle = "合戦の基本操作";
constexpr float kBannerForwardX = -355;
constexpr float kBannerMiddleX = -190;
constexpr float kBannerEndX = -15;
constexpr int kFrontLayer = static_cast<int>(clsCommonDefine::UiFrontGame);
/// The result window's states that step 216 looks for: still coming in, and its rewards shown.
constexpr int kResultComingIn = -9;
constexpr int kResultShown = 0;

BattleController* BattleView() {
    return BattleController::Instance.Get();
}

GridCell CellOf(const BattleUnit* unit) {
    return unit ? unit->GetGridPos() : GridCell{};
}

/// What each step of the battle waits for the lord to do; the battle refuses everything else meanwhile.
struct Awaited {
    TutorialStep state;
    eAction action;
};
constexpr Awaited kAwaited[] = {
    {TutorialStep::eBattle_02_TouchPlayerUnit, eAction::SelectUnit},
    {TutorialStep::eBattle_04_TouchMovePos, eAction::Move},
    {TutorialStep::eBattle_14_TouchAttackCommand, eAction::AttackCommand},
    {TutorialStep::eBattle_15_TouchAttackTarget, eAction::AttackTarget},
    {TutorialStep::eBattle_16_TouchYes, eAction::AttackDecide},
    {TutorialStep::eBattle_1615_TouchAuto, eAction::Auto},
    {TutorialStep::eBattle_162_TouchTurnEnd, eAction::AutoYes},
    {TutorialStep::eBattle_26_TouchPlayerUnit, eAction::SelectUnit},
    {TutorialStep::eBattle_27_TouchMovePos, eAction::Move},
    {TutorialStep::eBattle_31_TouchSkillCommand, eAction::SkillCommand},
    {TutorialStep::eBattle_32_TouchSkillUse, eAction::SkillUse},
    {TutorialStep::eBattle_41_TouchYes, eAction::Result},
    {TutorialStep::eBattle_44_TouchReturnCastle, eAction::ReturnCastle},
};

const Awaited* AwaitedAt(TutorialStep state) {
    const auto found = std::ranges::find(kAwaited, state, &Awaited::state);
    return found == std::end(kAwaited) ? nullptr : found;
}

}  // namespace

// ---- What the battle asks and tells

bool TutorialMainManager::AllowsBattleAction(eAction action) const {
    // The result and the return are the battle's own doing, whichever step stands.
    if (action == eAction::Result || action == eAction::ReturnCastle) return true;
    if (action == eAction::EndTurn) return m_State == eState::eBattle_33_Explanation;
    const Awaited* awaited = AwaitedAt(m_State);
    // A command is refused while the circle still closes in: the step has not pointed yet.
    return awaited && awaited->action == action && m_Mode == eMode::Proc && !isInitializeInProc;
}

void TutorialMainManager::OnBattleAction(eAction action) {
    // The result may come while the steps before it still speak; the step that waits for it then goes on at once.
    if (action == eAction::Result && m_State < eState::eBattle_41_TouchYes) m_bBattleResultCame = true;
    const Awaited* awaited = AwaitedAt(m_State);
    if (!awaited || awaited->action != action) return;
    OnBattleActionTaken(action);
    gotoNextState();
}

void TutorialMainManager::OnBattleActionTaken(eAction action) {
    const Awaited* awaited = AwaitedAt(m_State);
    if (!awaited || awaited->action != action) return;
    if (BattleView()) BattleView()->LessonSetUnitToPick(nullptr);
    HideCircleScope(false);
}

// ---- Building blocks of the battle's steps

void TutorialMainManager::PointAtUnit(const BattleUnit* unit, bool arrow) {
    if (!unit || !BattleView()) return;
    PointAt(BattleView()->LessonUnitWorld(*unit), arrow);
    // The step's shift of the circle is made for taller figures than the board's: the circle stays on the figure,
    // where the board takes the touch for the unit.
    m_bScopeAdjust = false;
}

void TutorialMainManager::PointAtUnitToPick(const BattleUnit* unit) {
    PointAtUnit(unit, true);
    if (BattleView()) BattleView()->LessonSetUnitToPick(unit);
}

void TutorialMainManager::PointAtCell(GridCell cell, bool arrow) {
    if (!BattleView()) return;
    PointAt(BattleView()->LessonCellWorld(cell), arrow);
    m_bScopeAdjust = false;
}

bool TutorialMainManager::PointAtBattleControl(BattleController::eLessonControl control, bool arrow, bool whenStill) {
    const Ref<SceneObject> object = BattleView() ? BattleView()->LessonControl(control) : Ref<SceneObject>();
    if (whenStill) return PointAtWhenStill(object, arrow);
    PointAt(object, arrow);
    return static_cast<bool>(object);
}

void TutorialMainManager::CenterOn(GridCell cell, int frames) {
    if (BattleView()) BattleView()->LessonCenterOn(cell, kCenteringSeconds);
    Wait(frames);
}

bool TutorialMainManager::IsCentering() const {
    return BattleView() && BattleView()->LessonIsCentering();
}

void TutorialMainManager::SayOverBattle(int id) {
    Say(id, false);
    SetFrontBarrier(false);
    SetScopeCollision(true);
}

void TutorialMainManager::ProcSayWhenPaused(int id, eState last) {
    if (isInitializeInProc) {
        if (!BattleView() || !BattleView()->LessonIsPaused()) return;
        isInitializeInProc = false;
        return SayDimmed(id, false);
    }
    if (!CharaMessageProc(false)) return;
    if (BattleView()) BattleView()->LessonResume();
    if (last != eState::eLoad) m_State = last;
    gotoNextState();
}

// ---- The steps

void TutorialMainManager::EnterBattle00() {
    Wait(1);
    WhitenHelperDetailAnswers();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
}

void TutorialMainManager::ProcBattle00() {
    WaitCallAPIProc();
    if (!isInitializeInProc) return;
    BattleController* battle = BattleView();
    if (!LoadAnimManager::Uncovered() || !battle || !battle->LessonIsOwnTurn()) return;
    isInitializeInProc = false;
    battle->LessonSetBoardDrag(false);
    battle->LessonSetNoClipAdjust(true);
    DispBlackEffect();
    if (ScrollDirectionController* banner = ScrollDirectionController::Instance.Get()) {
        banner->SetForwardText("", kBannerForwardX);
        banner->SetMiddleText(kLessonTitle, kBannerMiddleX, {});
        banner->SetEndText("", kBannerEndX);
        banner->SetTextState(ScrollDirectionController::eTextState::eNone);
        banner->Begin(true, false, clsCommonDefine::UiFrontGame);
    }
    gotoNextState();
}

void TutorialMainManager::EnterBattle001() {
    m_playerUnit = BattleView() ? BattleView()->LessonPlayerUnits() : std::vector<BattleUnit*>{};
    PointAtUnit(m_playerUnit.empty() ? nullptr : m_playerUnit[0], false);
    SetScopeLayer(tutorial::kHighLayer);
    Wait(80);
}

void TutorialMainManager::ProcBattle001() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        HideBlackEffect();
        if (ScrollDirectionController* banner = ScrollDirectionController::Instance.Get(); banner && banner->IsPlay())
            banner->PauseOff();
        return SayOverBattle(10550);
    }
    ProcMessageEnd();
}

// The lesson then points at the second unit and tells of the troops' mark at the left edge: the view stands between
// the two units, so that on a narrow screen the first is not left at the edge under the mark.
void TutorialMainManager::EnterBattle0011() {
    const GridCell second = CellOf(m_playerUnit.size() > 1 ? m_playerUnit[1] : nullptr);
    const GridCell first = m_playerUnit.empty() ? second : CellOf(m_playerUnit[0]);
    CenterOn((first + second) * 0.5f, 15);
}

void TutorialMainManager::ProcBattle0011() {
    if (!IsCentering()) gotoNextState();
}

void TutorialMainManager::EnterBattle002() {
    PointAtUnit(m_playerUnit.size() > 1 ? m_playerUnit[1] : nullptr, false);
    Wait(10);
}

void TutorialMainManager::ProcSayOverBattle() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        return SayOverBattle(LessonLine());
    }
    ProcMessageEnd();
}

void TutorialMainManager::EnterBattle01() {
    m_enemyUnit = BattleView() ? BattleView()->LessonEnemyUnits() : std::vector<BattleUnit*>{};
    PlayMarkSwell(true);
    PointAtBattleControl(eControl::ThreeWayMark, false, false);
    Wait(5);
}

void TutorialMainManager::ProcBattle01() {
    if (isInitializeInProc && CharaMessage::Instance && CharaMessage::Instance->isOpen()) return;
    ProcSayOverBattle();
}

void TutorialMainManager::PlayMarkSwell(bool forward) {
    const Ref<SceneObject> mark = BattleView() ? BattleView()->LessonControl(eControl::ThreeWayMark) : nullptr;
    const Ref<TweenScale> swell = ComponentOf<TweenScale>(mark);
    if (!swell) return;
    // It swells from its own size, and settles back from wherever it has come to.
    if (forward) swell->ForceReset(true);
    swell->Play(forward);
}

void TutorialMainManager::EnterBattle02() {
    PlayMarkSwell(false);
    SetScopeLayer(kFrontLayer);
    CenterOn(CellOf(m_playerUnit.empty() ? nullptr : m_playerUnit[0]), 15);
}

void TutorialMainManager::ProcPointAtFirstUnit() {
    if (!isInitializeInProc || IsCentering()) return;
    PointAtUnitToPick(m_playerUnit.empty() ? nullptr : m_playerUnit[0]);
}

void TutorialMainManager::EnterGoOnAtOnce() {
    gotoNextState();
}

GridCell TutorialMainManager::LessonMoveCell() const {
    const GridCell from = CellOf(m_playerUnit.empty() ? nullptr : m_playerUnit[0]);
    const bool west = !m_playerUnit.empty() && m_playerUnit[0]->corps == BattleUtil::eCorps::West;
    return TutorialFlow::LessonMoveDestination(from, m_State == eState::eBattle_04_TouchMovePos ? 1 : 3, west);
}

void TutorialMainManager::EnterBattle04() {
    CenterOn(LessonMoveCell(), 15);
}

void TutorialMainManager::ProcPointAtMoveCell() {
    if (!isInitializeInProc || IsCentering()) return;
    PointAtCell(LessonMoveCell(), true);
}

void TutorialMainManager::EnterBattle05() {
    // The lesson's wait command and its first explanations are passed over.
    m_State = eState::eBattle_13_Explanation;
    gotoNextState();
}

void TutorialMainManager::EnterWaitProc15Battle() {
    Wait(15);
}

void TutorialMainManager::ProcPointAtAttackCommand() {
    if (isInitializeInProc) PointAtBattleControl(eControl::AttackCommand, true);
}

void TutorialMainManager::EnterBattle15() {
    CenterOn(CellOf(m_enemyUnit.empty() ? nullptr : m_enemyUnit[0]), 15);
}

void TutorialMainManager::ProcPointAtFirstEnemy() {
    if (!isInitializeInProc || IsCentering()) return;
    PointAtUnitToPick(m_enemyUnit.empty() ? nullptr : m_enemyUnit[0]);
}

void TutorialMainManager::EnterWaitProc30Battle() {
    Wait(30);
}

void TutorialMainManager::ProcPointAtDecideCommand() {
    if (isInitializeInProc) PointAtBattleControl(eControl::DecideCommand, true);
}

void TutorialMainManager::EnterBattle161() {
    HideBlackEffect();
    PointAtBattleControl(eControl::AutoButton, false, false);
    SetScopeLayer(tutorial::kHighLayer);
    Wait(30);
}

void TutorialMainManager::ProcGoOnAfterWait() {
    gotoNextState();
}

void TutorialMainManager::EnterBattle1611() {
    SayOverBattle(10570);
}

void TutorialMainManager::ProcBattle1611() {
    if (!CharaMessageProc(false)) return;
    // The helper's and the wait's lessons are passed over.
    m_State = eState::eBattle_1614_TouchWait;
    gotoNextState();
}

void TutorialMainManager::EnterBattle1615() {
    SetScopeLayer(kFrontLayer);
    Wait(15);
}

void TutorialMainManager::ProcPointAtAutoButton() {
    if (isInitializeInProc) PointAtBattleControl(eControl::AutoButton, true);
}

void TutorialMainManager::EnterBattle162() {
    Wait(0);
}

void TutorialMainManager::ProcBattle162() {
    ConfirmWindow* confirm = ConfirmWindow::Instance.Get();
    if (!isInitializeInProc || !confirm) return;
    // Only yes hands the turn to the automatic play: no stays grey and takes no touch.
    SetObjectColor(confirm->NoButton(), Color::Grey());
    if (confirm->GetWindowState() != eWindow::eOpen) return;
    tutorial::SetTouchable(confirm->NoButton(), false);
    PointAt(confirm->YesButton());
}

void TutorialMainManager::EnterBattle1621() {
    if (ConfirmWindow* confirm = ConfirmWindow::Instance.Get()) SetObjectColor(confirm->NoButton(), Color::White());
    Wait(15);
}

void TutorialMainManager::ProcBattle1621() {
    ProcSayWhenPaused(10572, eState::eLoad);
}

void TutorialMainManager::EnterBattle17() {
    if (ConfirmWindow* confirm = ConfirmWindow::Instance.Get()) {
        tutorial::SetTouchable(confirm->NoButton(), true);
        SetObjectColor(confirm->NoButton(), Color::White());
    }
    Wait(30);
}

void TutorialMainManager::ProcBattle17() {
    ProcSayWhenPaused(10580, eState::eLoad);
}

void TutorialMainManager::EnterWaitProc0Battle() {
    Wait(0);
}

void TutorialMainManager::ProcBattle19() {
    // The explanations of the enemy's turn are passed over.
    ProcSayWhenPaused(10590, eState::eBattle_24_EnemyMove);
}

void TutorialMainManager::EnterBattle25() {
    Wait(360);
}

void TutorialMainManager::ProcBattle25() {
    if (isInitializeInProc) {
        if (!BattleView() || !BattleView()->LessonIsOwnTurn()) return;
        isInitializeInProc = false;
        return SayDimmed(10600, false);
    }
    ProcMessageEnd();
}

void TutorialMainManager::ProcBattle26() {
    if (!isInitializeInProc || !BattleView() || !BattleView()->LessonIsIdle()) return;
    PointAtUnitToPick(m_playerUnit.empty() ? nullptr : m_playerUnit[0]);
    BattleView()->LessonSetAutoClip(false);
}

void TutorialMainManager::ProcPointAtSkillCommand() {
    if (isInitializeInProc) PointAtBattleControl(eControl::SkillCommand, true);
}

void TutorialMainManager::ProcPointAtSkillUse() {
    if (isInitializeInProc) PointAtBattleControl(eControl::SkillUse, true);
}

void TutorialMainManager::EnterBattle33() {
    Wait(60);
}

void TutorialMainManager::ProcBattle33() {
    ProcSayWhenPaused(10610, eState::eLoad);
}

void TutorialMainManager::EnterBattle34() {
    Wait(360);
}

void TutorialMainManager::ProcBattle34() {
    // The lessons of the enemy's second turn are passed over.
    m_State = eState::eBattle_40_TouchAttackTarget;
    gotoNextState();
}

void TutorialMainManager::ProcBattle41() {
    WaitCallAPIProc();
    if (std::exchange(m_bBattleResultCame, false)) gotoNextState();
}

void TutorialMainManager::ProcBattle42() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        return Say(10620, false);
    }
    ProcMessageEnd();
}

void TutorialMainManager::EnterBattle43() {
    Wait(20);
}

void TutorialMainManager::EnterBattle44() {
    Wait(90);
}

void TutorialMainManager::ProcBattle44() {
    BattleController* battle = BattleView();
    if (!isInitializeInProc || !battle) return;
    const int shown = battle->LessonResultState();
    if (shown == kResultComingIn) return HideCircleScope(false);
    if (shown != kResultShown) return;
    if (!PointAtBattleControl(eControl::ResultNext, true)) return;
    battle->LessonSetBoardDrag(true);
    battle->LessonSetNoClipAdjust(false);
}

int TutorialMainManager::LessonLine() const {
    switch (m_State) {
        case eState::eBattle_002_Explanation: return 10551;
        case eState::eBattle_01_Explanation: return 10560;
        default: return 10550;
    }
}

}  // namespace tw
