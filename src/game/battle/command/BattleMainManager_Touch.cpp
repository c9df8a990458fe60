// The player's touches on the battle board and on the command buttons. A handler never acts on the battle itself:
// from the command state it picks the command step to queue, and only while no step is pending.
#include "engine/render/Camera.h"
#include "game/api/WtbApi.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/rules/ActReach.h"
#include "game/ui/CommonBlackBoardController.h"
#include "messages/battle_commands.h"
#include "widgets/Label.h"

namespace tw {

namespace {

/// Whether the unit's blow from where it stands now falls on the cell, by the rule that the server judges it by.
bool Reaches(BattleUnit& unit, GridCell cell) {
    return AttackReach(unit, unit.GetGridPos(), cell) == eActReach::Reaches;
}

/// Which cell of the target lies in the unit's attack range from where it stands: 0 for its main cell, n for its
/// n-th extra cell, -1 for none or for a target that may not be attacked.
int CheckAttackTarget(BattleUnit& unit, const BattleUnit& target) {
    if (target.isDead() || !unit.IsEnemyUnit(target)) return -1;
    if (Reaches(unit, target.GetGridPos())) return 0;
    const auto& cells = target.multiGridPosList();
    for (int i = 0; i < std::ssize(cells); ++i) {
        if (Reaches(unit, cells[i])) return i + 1;
    }
    return -1;
}

/// The cell of the target to aim at: the tapped one when it is in range, else the first of its cells that is.
void AimAt(BattleUnit& unit, const BattleUnit& target, GridCell touched) {
    if (Reaches(unit, touched)) {
        unit.battleTargetPos = touched;
    } else if (Reaches(unit, target.GetGridPos())) {
        unit.battleTargetPos = target.GetGridPos();
    } else {
        for (GridCell cell : target.multiGridPosList()) {
            if (!Reaches(unit, cell)) continue;
            unit.battleTargetPos = cell;
            break;
        }
    }
}

/// A request on its way holds the board back, except a siege's poll for its next state, which runs all the time.
bool IsAwaitingServer() {
    return GameServer::IsCalcRequest() && !GameServer::IsCalcRequest(GameServer::Wtb::Next.id);
}

bool IsCommandState(BattleState state) {
    using S = BattleState;
    switch (state) {
        case S::Main:
        case S::WaitInfo:
        case S::WaitTentativeMove:
        case S::WaitAfterMove:
        case S::WaitAttackSelection:
        case S::WaitAttackTargetSelection:
        case S::WaitAttackDecision:
        case S::WaitSkillSelect:
        case S::WaitSkillDetail:
        case S::WaitSkillDecision: return true;
        default: return false;
    }
}

}  // namespace

// ---- Lookups

BattleUnit* BattleMainManager::TouchableUnitAt(GridCell cell) {
    BattleUnit* unit = m_battle->units.GetUnitByGridPos(cell, -1, false, true);
    if (!unit || unit->isDead()) return nullptr;
    // An enemy that the player's side cannot see is no unit to touch: choosing it would reveal it.
    const bool hidden = !m_battle->IsVisibleMap(cell, m_ownCorps) || unit->GetStatusChange().incubation == 1;
    if (hidden && unit->corps != m_ownCorps) return nullptr;
    if (unit->UnitType == eUnitType::Tower && unit->isSelf && m_state == eState::WaitTentativeMove) return nullptr;
    return unit;
}

bool BattleMainManager::IsUnitActionable(const BattleUnit& unit) const {
    if (unit.enteredMove || unit.enteredAction || !unit.isSelf) return false;
    // In a raid the player's units act one at a time, as his bar lines them up.
    if (IsLocalRaid()) {
        return m_battle->isMyTurn() && m_waitPlayerController && m_waitPlayerController->IsActionableUnit(unit);
    }
    // In a siege only the lord whom the acting order names may act.
    if (BattleEntryInfo::isUnitedSiege()) return m_siegeFlow && m_siegeFlow->MayAct(unit);
    if (BattleEntryInfo::vsCPU()) return m_battle->isMyTurn();
    return m_battle->GetTurnCorps(m_turnCount) == unit.corps && m_battle->isMyTurn();
}

bool BattleMainManager::HoldTouchWhileOpening(BattleUnit& unit) {
    // A lesson leads every touch itself.
    if (!m_openingOwnTurn || isEndProc() || !unit.isSelf || unit.isDead() || TutorialFlow::Instance) return false;
    m_heldTouch = HandleOf(&unit);
    return true;
}

void BattleMainManager::SelectHeldTouch() {
    if (m_openingOwnTurn || !isEndProc() || m_heldTouch.expired()) return;
    const std::shared_ptr<BattleUnit> unit = m_heldTouch.lock();
    m_heldTouch.reset();
    if (isFinished || unit->isDead() || (m_mode != eMode::EastTurn && m_mode != eMode::WestTurn)) return;
    if (m_state == eState::None) m_state = eState::Main;
    BattleUnit* selected = GetCurrentUnit();
    if (m_state != eState::Main || selected == unit.get()) return;
    if (selected) PushProc(turnCount(), std::make_shared<PROC_UnselectUnit>(true, true));
    PushProc(turnCount(), std::make_shared<PROC_SelectUnit>(unit.get(), true, true));
}

bool BattleMainManager::IsMovableGrid(BattleUnit* unit, GridCell cell, bool reset) {
    if (!unit || cell == unit->GetGridPos()) return false;
    const CellMapPtr area = MovableAreaOf(*unit, reset);
    return area && area->Covers(cell);
}

CellMapPtr BattleMainManager::MovableAreaOf(BattleUnit& unit, bool reset) {
    const CellMapPtr area = unit.GetMovableArea(reset, true);
    // Against the computer and in a siege the acts of the others are played as they come: no cell waits for anyone.
    if (!area || BattleEntryInfo::vsCPU() || BattleEntryInfo::isUnitedSiege()) return area;
    for (const BattleUnit* other : m_battle->units.unitList()) {
        if (!other || other == &unit || other->isDead() || other->IsBuilding() || other->corps != unit.corps) continue;
        if (!other->currentAction->tracks.empty()) area->Set(other->GetNextGridPos(), CellMap::kOutside);
    }
    return area;
}

void BattleMainManager::PushProc_SelectUnit(BattleUnit* unit, bool focus, bool dispStatus) {
    PushProc(turnCount(), std::make_shared<PROC_SelectUnit>(unit, focus, dispStatus));
}

void BattleMainManager::PushProc_UnSelectUnit(bool isProcInContructor) {
    PushProc(turnCount(), std::make_shared<PROC_UnselectUnit>(isProcInContructor, true));
}

void BattleMainManager::PushProc_AfterMove() {
    PushProc(turnCount(), std::make_shared<PROC_WaitAfterMove>());
}

// ---- The board

bool BattleMainManager::RefuseCellOfMovingUnit(GridCell cell) {
    if (!BattleEntryInfo::isUnitedSiege() || std::ranges::find(m_moveToGrid, cell) == m_moveToGrid.end()) return false;
    // While the last notice still shows, the touch goes on as if nobody were on his way.
    if (IsPlayingEffect(m_dispCantMoveHandle) || !m_animEffectManager || !m_waitPlayerController) return false;
    constexpr float kAboveBar = 96;
    Ref<BattleUnitMessage> notice;
    m_dispCantMoveHandle = m_animEffectManager->ActivateUnitMessageEffect(
        m_waitPlayerController->Object()->Position(), m_animEffectManager->Object(),
        GameMessage::Get(Msg::UnitedSiegeCantTargetGrid), Color::White(), 0, true, {0, kAboveBar, 0}, &notice,
        clsCommonDefine::UiMiddleGame, BattleUnitMessage::eMoveType::FromUnder_ToUp, false, 3, UITweener::Style::Once,
        1, 1, true);
    if (notice) KeepRisingTextUnderTheTop(*notice);
    return true;
}

void BattleMainManager::KeepRisingTextUnderTheTop(BattleUnitMessage& message) {
    const Ref<Label>& label = message.label();
    const Ref<Camera> camera = label ? Camera::ForLayer(label->Object()->Layer()) : Ref<Camera>();
    if (!camera) return;
    // The text rises by its interval from where it stands now. Where the screen's top would cut it at the end of
    // its rise, it starts just so much lower that it stands whole there, a few pixels under the edge.
    constexpr float kRoomUnderTop = 4;
    const SceneObject& object = *message.Object();
    const float half = message.interval() / 2;
    const float rise = camera->WorldToScreenPoint(object.TransformPoint({0, half, 0})).y -
                       camera->WorldToScreenPoint(object.TransformPoint({0, -half, 0})).y;
    const Ref<SceneObject> parent = object.Parent();
    if (!parent) return;
    const float pixelsPerUnit = camera->WorldToScreenPoint(parent->TransformPoint({0, 1, 0})).y -
                                camera->WorldToScreenPoint(parent->TransformPoint({0, 0, 0})).y;
    const Rect text = label->ScreenRect();
    const Rect screen = camera->PixelRect();
    const float over = text.y + text.height + rise - (screen.y + screen.height - kRoomUnderTop);
    if (over <= 0 || pixelsPerUnit <= 0) return;
    const Vector3 at = message.Object()->LocalPosition();
    message.Object()->SetLocalPosition({at.x, at.y - over / pixelsPerUnit, at.z});
}

namespace {

void Push(BattleMainManager& mgr, ProcessPtr step) {
    mgr.PushProc(mgr.turnCount(), std::move(step));
}

void ChooseInstead(BattleMainManager& mgr, BattleUnit* touched) {
    Push(mgr, std::make_shared<PROC_UnselectUnit>(true, true));
    Push(mgr, std::make_shared<PROC_SelectUnit>(touched, true, true));
}

/// While the chosen unit's walk is picked: an enemy in reach is attacked where the unit stands, another unit is
/// chosen instead, and a free cell is walked to on trial.
void TapWhilePickingTheWalk(BattleMainManager& mgr, BattleUnit* selected, BattleUnit* touched, GridCell cell) {
    if (touched && selected && touched != selected) {
        if (CheckAttackTarget(*selected, *touched) >= 0) {
            mgr.AttackTarget(*selected, *touched, cell, true);
        } else {
            ChooseInstead(mgr, touched);
        }
        return;
    }
    if (mgr.RefuseCellOfMovingUnit(cell)) return;
    Push(mgr, std::make_shared<PROC_OnClickDestGrid>(cell));
}

/// After a walk on trial: another cell in reach is walked to instead, an enemy in reach is attacked, and any other
/// tap takes the walk back.
void TapAfterTheWalk(BattleMainManager& mgr, BattleUnit& selected, BattleUnit* touched, GridCell cell) {
    const auto takeBack = [&] {
        Push(mgr, MakeGridFocus(selected.gridPosBeforeMove));
        Push(mgr, std::make_shared<PROC_OnClickCancelDest>());
    };
    if (touched) {
        if (touched != &selected && CheckAttackTarget(selected, *touched) >= 0) {
            mgr.AttackTarget(selected, *touched, cell, false);
        } else {
            takeBack();
        }
        return;
    }
    if (mgr.RefuseCellOfMovingUnit(cell)) return;
    // The reach is measured from where the walk began.
    const GridCell previous = selected.GetGridPos();
    if (previous != cell) selected.SetGridPos(selected.gridPosBeforeMove);
    const bool movable = mgr.IsMovableGrid(&selected, cell, false);
    if (movable) Push(mgr, std::make_shared<PROC_OnClickDestGrid>(cell, previous));
    selected.SetGridPos(previous);
    if (!movable) takeBack();
}

/// The touch closes the information. Only information opened from the unit's own command list goes back to it; that
/// of a unit chosen to be looked at, such as the player's own outside his side's turn, gives the board back, for that
/// unit has no commands now.
void TapOverTheInformation(BattleMainManager& mgr, BattleUnit* selected) {
    const Ref<BattleUnitIconManager> icons = mgr.GetIconManager();
    const Ref<BattleUnitIcon> icon = icons && selected ? icons->Get(selected) : Ref<BattleUnitIcon>();
    if (!mgr.m_WaitCallByCommand) {
        Push(mgr, std::make_shared<PROC_UnselectUnit>(true, true));
        mgr.PushCallback([&mgr] { mgr.DispTurnUI(); });
    } else if (icon && !icon->IsPlayingMessageTween()) {
        mgr.PushProc_AfterMove();
    }
}

}  // namespace

void BattleMainManager::OnClickBG(Vector2 tapped) {
    if (IsAwaitingServer()) return;
    const GridCell tappedCell = glm::floor(tapped);
    if (replayMode != eReplayMode::None && !(watchingMode && continuationWatch)) {
        InspectInReplay(TouchableUnitAt(tappedCell));
        return;
    }
    if (m_mode != eMode::EastTurn && m_mode != eMode::WestTurn) return;
    // The turn begins with no command state yet: that is the state of the board with nothing chosen.
    if (m_state == eState::None && isEndProc()) m_state = eState::Main;
    if (BattleUnit* under = TouchableUnitAt(tappedCell); under && HoldTouchWhileOpening(*under)) return;
    if (!IsCommandState(m_state) || !isEndProc()) return;
    GridCell cell = tappedCell;
    BattleUnit* touched = LessonTouched(TouchableUnitAt(cell), cell);
    BattleUnit* selected = GetCurrentUnit();
    const bool atOther = touched && touched != selected;

    // During the tutorial's lesson the board does only what the step points at.
    using eAction = TutorialFlow::eBattleAction;
    const auto allows = [](eAction action) { return TutorialFlow::BattleAllows(action); };
    switch (m_state) {
        case eState::Main:
            if (!touched || !allows(eAction::SelectUnit)) return;
            if (selected) Push(*this, std::make_shared<PROC_UnselectUnit>(true, true));
            Push(*this, std::make_shared<PROC_SelectUnit>(touched, true, true));
            break;
        case eState::WaitTentativeMove:
            // The lesson's walk goes where its step leads: a touch in the circle on the cell of a unit that stands
            // beside the way, where the arrow may point, is that walk too.
            if (TutorialFlow::IsRunningBattleStep() && allows(eAction::Move)) {
                TapWhilePickingTheWalk(*this, selected, nullptr, cell);
            } else if (allows(atOther ? eAction::AttackTarget : eAction::Move)) {
                TapWhilePickingTheWalk(*this, selected, touched, cell);
            }
            break;
        case eState::WaitAfterMove:
            if (selected && allows(atOther ? eAction::AttackTarget : eAction::Other))
                TapAfterTheWalk(*this, *selected, touched, cell);
            break;
        case eState::WaitInfo: TapOverTheInformation(*this, selected); break;
        case eState::WaitAttackSelection: PushProc_AfterMove(); break;
        case eState::WaitAttackTargetSelection:
            if (allows(eAction::AttackTarget)) SelectAttackTargetProc(touched, cell);
            break;
        case eState::WaitAttackDecision:
            if (!allows(eAction::AttackTarget)) return;
            SelectAttackTargetProc(touched, cell);
            if (!touched) m_NoMoveAttack = false;
            break;
        case eState::WaitSkillSelect:
        case eState::WaitSkillDecision:
            if (!allows(eAction::Other)) return;
            m_state == eState::WaitSkillSelect ? OnClickSkillRangeCell(cell) : OnClickSkillAreaCell(cell);
            break;
        default:
            if (allows(eAction::Other)) PushProc_AfterMove();
            break;
    }
}

void BattleMainManager::OnClickSkillRangeCell(GridCell cell) {
    if (!IsExistMapChipOverride()) return;
    BattleUnit* unit = GetCurrentUnit();
    BattleUnit* target = SkillTargetAt(cell);
    const bool inRange = m_SkillRangeArray && m_SkillRangeArray->Covers(cell);
    if (!inRange || !unit || !unit->battleSkillParam) return PushProc_AfterMove();
    const int areaID = unit->skillAreaID(*unit->battleSkillParam);
    // An area of one cell needs a unit there that the skill works on, and so does one laid around a unit that stands
    // there, as the server judges the act.
    if (areaID <= 1 && !target) return PushProc_AfterMove();
    if (SkillReach(*unit, unit->GetGridPos(), *unit->battleSkillParam, cell) != eActReach::Reaches)
        return PushProc_AfterMove();
    PushProc(turnCount(), std::make_shared<PROC_StateChange>(eState::WaitSkillDecision));
    PushProc(turnCount(), MakeGridFocus(cell, 0.5f, 0.4f, 0.25f));
    PushProc(turnCount(), std::make_shared<PROC_OnClickSkillRange>(areaID, cell, target));
}

void BattleMainManager::OnClickSkillAreaCell(GridCell cell) {
    const bool offered = IsSkillInfoWindowShown() || IsDecideCancelCommandShown();
    if (!(IsExistMapChipOverride() && offered) && !IsProcEnded()) return;
    BattleUnit* unit = GetCurrentUnit();
    BattleUnit* target = SkillTargetAt(cell);
    const int areaID = unit && unit->battleSkillParam ? unit->skillAreaID(*unit->battleSkillParam) : 0;
    if (areaID < 1000 || areaID > 1099 || !target) return PushProc_AfterMove();
    // A skill laid around one unit is aimed again at the unit that was tapped.
    HideSkillArea(true);
    InitSkillArea();
    SetSkillArea(target->GetGridPos());
    DispSkillArea();
    unit->skillTargetPos = target->GetGridPos();
    SetSkillActButton(true);
    PushProc(turnCount(), MakeGridFocus(target->GetGridPos(), 0.5f, 0.4f, 0.25f));
}

bool BattleMainManager::InspectInReplay(BattleUnit* tapped) {
    if (replayMode == eReplayMode::None) return false;
    const bool paused = replayMode == eReplayMode::Normal && m_replayWindow && m_replayWindow->pause();
    if (!paused || !tapped || tapped->UnitType != eUnitType::Normal || tapped->isDead()) return true;
    // An enemy lying in wait stays unseen in the replay too.
    if (tapped->IsHidden() && tapped->IsEnemyUnit()) return true;
    // The dimmer rises only over a window that opens.
    if (DispUnitDetailWindow(*tapped, true) && CommonBlackBoardController::Instance)
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    return true;
}

void BattleMainManager::OnClickUnit(BattleUnit& clicked) {
    if (IsAwaitingServer()) return;
    if (InspectInReplay(TouchableUnitAt(clicked.GetGridPos()) == &clicked ? &clicked : nullptr)) return;
    if (m_mode != eMode::EastTurn && m_mode != eMode::WestTurn) return;
    if (m_state == eState::None && isEndProc()) m_state = eState::Main;
    // A unit that the player's side cannot see is no unit: choosing it would reveal it.
    GridCell cell = clicked.GetGridPos();
    BattleUnit* unit = LessonTouched(TouchableUnitAt(cell) == &clicked ? &clicked : nullptr, cell);
    BattleUnit* selected = GetCurrentUnit();
    // A figure that stands over the cell of the lesson's move takes the touch for that cell: the move goes where the
    // lesson leads it.
    if (m_state == eState::WaitTentativeMove && TutorialFlow::IsRunningBattleStep() &&
        TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::Move)) {
        if (isEndProc()) PushProc(turnCount(), std::make_shared<PROC_OnClickDestGrid>(cell));
        return;
    }
    switch (m_state) {
        case eState::WaitAfterMove:
            HideSkillInfoWindow();
            if (selected && IsRootCommandListShown() && isEndProc()) {
                PushProc(turnCount(), MakeGridFocus(selected->gridPosBeforeMove));
                PushProc(turnCount(), std::make_shared<PROC_OnClickCancelDest>());
            }
            return;
        case eState::WaitAttackTargetSelection:
        case eState::WaitAttackDecision:
            if (isEndProc() && TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::AttackTarget))
                SelectAttackTargetProc(unit, cell);
            return;
        // A skill is aimed at the figure that is touched as at its cell: the player picks its target by the figure.
        case eState::WaitSkillSelect:
        case eState::WaitSkillDecision:
            if (!isEndProc() || !TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::Other)) return;
            m_state == eState::WaitSkillSelect ? OnClickSkillRangeCell(cell) : OnClickSkillAreaCell(cell);
            return;
        case eState::WaitSelectUnit:
        case eState::WaitSkillDetail: return;
        default: break;
    }
    if (unit && HoldTouchWhileOpening(*unit)) return;
    if (!unit || !isEndProc() || !TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::SelectUnit)) return;
    if (selected) PushProc(turnCount(), std::make_shared<PROC_UnselectUnit>(true, true));
    PushProc(turnCount(), std::make_shared<PROC_SelectUnit>(unit, true, true));
}

void BattleMainManager::AttackTarget(BattleUnit& unit, BattleUnit& target, GridCell cell, bool noMove) {
    if (unit.GetStatusChange().disable_attack == 1) {
        PushProc(turnCount(),
                 std::make_shared<PROC_ConfirmOneMessage>(GameMessage::Get(Msg::BattleText_ErrorDialog_DisAttack)));
        return;
    }
    AimAt(unit, target, cell);
    PushProc(turnCount(), std::make_shared<PROC_MovedSelectAttackTarget>(&unit, &target, cell, noMove));
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::AttackTarget);
}

void BattleMainManager::SelectAttackTargetProc(BattleUnit* unit, GridCell cell) {
    BattleUnit* selected = GetCurrentUnit();
    if (!unit || !selected || unit == selected || CheckAttackTarget(*selected, *unit) < 0) {
        if (m_NoMoveAttack && selected) {
            PushProc(turnCount(), std::make_shared<PROC_OnClickCancelAttack>());
        } else {
            PushProc_AfterMove();
        }
        return;
    }
    AimAt(*selected, *unit, cell);
    PushProc(turnCount(), std::make_shared<PROC_MovedSelectAttackTarget>(selected, unit, cell, m_NoMoveAttack));
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::AttackTarget);
}

// ---- The command buttons

namespace {

/// A command button's three steps: the new command state, the view on `focus`, and the command. The command is made
/// after the state changes, as its constructor may read the state.
template <typename MakeStep>
void PushCommand(BattleMainManager& mgr, BattleState state, GridCell focus, MakeStep make) {
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_StateChange>(state));
    mgr.PushProc(mgr.turnCount(), MakeGridFocus(focus));
    mgr.PushProc(mgr.turnCount(), make());
}

/// The choice of a kind of attack, which waits for the target with the kind's range on the board.
void PushAttackType(BattleMainManager& mgr, BattleAttackType type) {
    mgr.PushProc(mgr.turnCount(), std::make_shared<PROC_OnClickAttackType>(type, true));
}

}  // namespace

void BattleMainManager::OnClickAttackList() {
    BattleUnit* unit = GetCurrentUnit();
    if (!IsRootCommandListShown() || m_state != eState::WaitAfterMove || !unit || !isEndProc()) return;
    if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::AttackCommand)) return;
    if (unit->GetStatusChange().disable_attack == 1) {
        HideRootCommandList();
        PushProc(turnCount(),
                 std::make_shared<PROC_ConfirmOneMessage>(GameMessage::Get(Msg::BattleText_ErrorDialog_DisAttack)));
        PushProc_AfterMove();
        return;
    }
    PushProc(turnCount(), std::make_shared<PROC_StateChange>(eState::WaitAttackTargetSelection));
    PushProc(turnCount(), MakeGridFocus(unit->GetGridPos()));
    // A building has no kind of attack: it waits for its target with no range drawn.
    if (const BattleAttackType type = PROC_OnClickAttackType::OfJob(*unit); type != BattleAttackType::None)
        PushAttackType(*this, type);
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::AttackCommand);
}

void BattleMainManager::OnClickCloseRangeAttack() {
    PushAttackType(*this, BattleAttackType::CloseRangeAttack);
}

void BattleMainManager::OnClickRushAttack() {
    PushAttackType(*this, BattleAttackType::RushAttack);
}

void BattleMainManager::OnClickShootBowAttack() {
    PushAttackType(*this, BattleAttackType::ShootBowAttack);
}

void BattleMainManager::OnClickShootGunAttack() {
    PushAttackType(*this, BattleAttackType::ShootGunAttack);
}

void BattleMainManager::OnClickNinjaAttack() {
    PushAttackType(*this, BattleAttackType::NinjaAttack);
}

void BattleMainManager::OnClickGunHorseAttack() {
    PushAttackType(*this, BattleAttackType::GunCavalryAttack);
}

void BattleMainManager::OnClickAttackCancel() {
    PushProc(turnCount(), std::make_shared<PROC_OnClickCancelSelectionOfAttack>());
}

void BattleMainManager::OnClickAvoid() {
    BattleUnit* unit = GetCurrentUnit();
    if (!IsRootCommandListShown() || m_state != eState::WaitAfterMove || !unit || !isEndProc()) return;
    if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::Other)) return;
    if (unit->GetStatusChange().seal_avoid == 1) {
        HideRootCommandList();
        PushProc(turnCount(),
                 std::make_shared<PROC_ConfirmOneMessage>(GameMessage::Get(Msg::BattleText_ErrorDialog_SealAvoid)));
        PushProc_AfterMove();
        return;
    }
    PushCommand(*this, eState::WaitAvoid, unit->GetGridPos(), [] { return std::make_shared<PROC_OnClickAvoid>(); });
}

void BattleMainManager::OnClickWait() {
    BattleUnit* unit = GetCurrentUnit();
    if (!IsRootCommandListShown() || m_state != eState::WaitAfterMove || !unit || !isEndProc()) return;
    if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::Other)) return;
    PushCommand(*this, eState::WaitMoveDecision, unit->GetGridPos(),
                [] { return std::make_shared<PROC_OnClickWait>(); });
}

void BattleMainManager::OnClickCancelR() {
    BattleUnit* unit = GetCurrentUnit();
    if (!IsRootCommandListShown() || m_state != eState::WaitAfterMove || !unit || !isEndProc()) return;
    if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::Other)) return;
    PushCommand(*this, eState::WaitTentativeMove, unit->gridPosBeforeMove,
                [] { return std::make_shared<PROC_OnClickCancelDest>(); });
}

void BattleMainManager::OnClickDecide() {
    BattleUnit* unit = GetCurrentUnit();
    if (!isEndProc() || !IsDecideCancelCommandShown() || !unit) return;
    using eAction = TutorialFlow::eBattleAction;
    if (m_state == eState::WaitSkillDecision && IsExistMapChipOverride()) {
        if (!TutorialFlow::BattleAllows(eAction::SkillUse)) return;
        PushCommand(*this, eState::WaitSkill, unit->GetGridPos(),
                    [] { return std::make_shared<PROC_OnClickSkillDecision>(); });
        return TutorialFlow::BattleDid(eAction::SkillUse);
    }
    if (m_state == eState::WaitBuildDecision) {
        PushCommand(*this, eState::WaitBuild, unit->GetGridPos(),
                    [&] { return std::make_shared<PROC_OnClickDecideBuild>(unit); });
        return;
    }
    BattleUnit* target = GetCurrentTargetUnit();
    if (m_state != eState::WaitAttackDecision || !target || target->isDead()) return;
    if (!TutorialFlow::BattleAllows(eAction::AttackDecide)) return;
    PushCommand(*this, eState::WaitAttack, unit->GetGridPos(),
                [&] { return std::make_shared<PROC_OnClickDecideAttack>(unit, target); });
    TutorialFlow::BattleDid(eAction::AttackDecide);
}

void BattleMainManager::OnClickCancel() {
    BattleUnit* unit = GetCurrentUnit();
    if (!isEndProc() || !IsDecideCancelCommandShown() || !unit) return;
    if (!TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::Other)) return;
    if (m_state == eState::WaitSkillDecision && IsExistMapChipOverride()) {
        if (IsSkillInfoWindowShown()) return PushProc_AfterMove();
        PushCommand(*this, eState::WaitSkillSelect, unit->GetGridPos(),
                    [] { return std::make_shared<PROC_OnClickCancelSkill>(); });
        return;
    }
    if (m_state == eState::WaitBuildDecision) {
        PushCommand(*this, eState::WaitCommand, unit->GetGridPos(),
                    [] { return std::make_shared<PROC_OnClickCancelBuild>(); });
        return;
    }
    if (m_state != eState::WaitAttackDecision) return;
    PushCommand(*this, eState::WaitCommand, unit->GetGridPos(),
                [] { return std::make_shared<PROC_OnClickCancelAttack>(); });
}

// ---- The end of the player's turn

void BattleMainManager::EndTurnWhenAllActed() {
    if (!BattleEntryInfo::vsCPU() || !m_battle->isMyTurn() || m_enablePlayerAI) return;
    // The tutorial's lesson hands its first turn over with the automatic play, and its second once the skill is
    // used, without asking.
    if (TutorialFlow::IsRunningBattleStep()) {
        if (TutorialFlow::BattleAllows(TutorialFlow::eBattleAction::EndTurn) && !isFinished) ChangeTurn();
        return;
    }
    for (const BattleUnit* unit : GetPlayerUnit()) {
        if (unit && !unit->isDead() && unit->UnitType == eUnitType::Normal && IsUnitActionable(*unit)) return;
    }
    if (isFinished) return;
    PushProc(turnCount(), std::make_shared<PROC_BattleQuestion>(PROC_BattleQuestion::eKind::ForceNextTurn));
}

}  // namespace tw
