#include "game/battle/playback/MoveSteps.h"

#include <glm/geometric.hpp>

#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/command/TurnRegetSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/rules/AI.h"
#include "widgets/Panel.h"

namespace tw {
namespace {

GridCell CellOf(const RDHTypes::TrackData& track) {
    return {static_cast<float>(track.x), static_cast<float>(track.y)};
}

/// The longest that a walk waits for the members to stand out.
constexpr float kDeployWait = 1;
/// The tutorial's step that speaks once the automatic play has moved the player's first unit.
constexpr int kTutorialAfterAutoMove = 192;
/// Scaled seconds: a walk across the largest board takes less.
constexpr float kLongestWalk = 20;

bool IsReplay() {
    return Manager().replayMode != BattleReplayMode::None;
}

/// Turns the unit towards the second cell of its route.
void FaceRoute(BattleUnit& unit, const std::vector<RDHTypes::TrackData>& tracks) {
    if (tracks.size() < 2) return;
    const eDirection facing = FacingTowards(CellOf(tracks[0]), CellOf(tracks[1]));
    if (facing != eDirection::eNone) unit.direction = facing;
}

/// The figure of a unit, or none.
Ref<BattleUnitObject> FigureOf(const UnitHandle& handle) {
    const auto unit = handle.lock();
    return unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>{};
}

/// The balloon over a unit that has run into a hidden enemy stands this long, its tail at the unit's head.
constexpr float kExclamationSeconds = 1.5f, kExclamationLift = 60;

void ShowExclamation(const UnitHandle& handle) {
    const Ref<BattleUnitObject> figure = FigureOf(handle);
    const Ref<BattleAnimEffectManager> effects = BattleAnimEffectManager::Instance();
    if (!figure || !effects) return;
    const int id = effects->ActivateExclamationEffect({0, kExclamationLift * BattleMapChipManager::chipScale(), -1},
                                                      Vector3(1), figure->Object());
    if (const Ref<AnimEffectBase> balloon = effects->GetAnimEffect(id)) balloon->Object()->Destroy(kExclamationSeconds);
}

/// Keeps a walking figure in view: across, within the middle third of the screen; up, drawn towards a third of its
/// height from the bottom. The board closes half of each gap every frame, so the view eases after the unit.
void FollowWalk(const BattleUnitObject& figure) {
    const Ref<BattleGridManager> grid = Manager().GetGridManager();
    if (!grid) return;
    const Vector2 shown = grid->BGPosToScreenPos(figure.GetBGPos(true));
    grid->Move(FollowShift(shown, Screen::Size()) * 0.5f * grid->GetPixelSizeAdjustment());
}

/// The cells that a figure walks along its tracks; without two of them, straight from `from` to `to`.
std::vector<GridCell> RouteOf(const std::vector<RDHTypes::TrackData>& tracks, GridCell from, GridCell to) {
    if (tracks.size() < 2) return {from, to};
    std::vector<GridCell> route;
    for (const RDHTypes::TrackData& track : tracks) route.push_back(CellOf(track));
    return route;
}

/// A walking unit's icon is hidden; it stands over the unit again where the walk ends.
void SetIconAlpha(const BattleUnit& unit, float alpha) {
    const Ref<BattleUnitIconManager> icons = Manager().GetIconManager();
    if (!icons) return;
    alpha == 0 ? icons->HideWhileWalking(unit) : void(icons->SetAlpha(unit, alpha));
}

/// The icons over the cells that a move left and reached; the walker's shows again.
void OffsetIcons(BattleUnit& unit, GridCell before, GridCell after) {
    Manager().SetOffsetBattleIcon_TargetPos(unit, before, BattleMainManager::BATTLEICON_OFFSET_X);
    Manager().SetOffsetBattleIcon_TargetPos(unit, after, BattleMainManager::BATTLEICON_OFFSET_X);
    SetIconAlpha(unit, 1);
}

}  // namespace

// ---- PROC_MoveUnit

PROC_MoveUnit::PROC_MoveUnit(BattleUnit* unit, GridCell gridPos, GridCell fromPos, bool collideEnemy, bool forceFollow,
                             bool reinforceEffect)
    : m_unit(HandleOf(unit)),
      m_fromPos(fromPos),
      m_destPos(gridPos),
      m_forceFollow(forceFollow),
      m_collideEnemy(collideEnemy),
      m_reinforceEffect(reinforceEffect) {
    if (reinforceEffect && unit) {
        const glm::ivec2 from(unit->GetGridPos()), to(gridPos);
        m_tracks = {{.y = from.y, .x = from.x}, {.y = to.y, .x = to.x}};
        m_move = 30;
    }
}

PROC_MoveUnit::PROC_MoveUnit(int userID, int deckID, GridCell gridPos, bool forceFollow)
    : m_unit(HandleOf(Manager().GetUnit(userID, deckID))), m_destPos(gridPos), m_forceFollow(forceFollow) {
    if (const auto unit = m_unit.lock()) m_fromPos = unit->GetGridPos();
}

PROC_MoveUnit::PROC_MoveUnit(int userID, int deckID, std::vector<RDHTypes::TrackData> tracks, bool collideEnemy)
    : m_unit(HandleOf(Manager().GetUnit(userID, deckID))), m_tracks(std::move(tracks)), m_collideEnemy(collideEnemy) {
    if (!m_tracks.empty()) m_destPos = CellOf(m_tracks.back());
    if (const auto unit = m_unit.lock()) unit->currentAction->tracks = m_tracks;
}

void PROC_MoveUnit::Init() {
    const auto unit = m_unit.lock();
    if (!unit || glm::distance(m_destPos, unit->GetGridPos()) < 0.5f) {
        m_localState = eLocalState::FinishedMoving;
        return;
    }
    FaceRoute(*unit, m_tracks);
    unit->gridPosBeforeMove = unit->GetGridPos();
    if (unit->IsHidden()) {
        StartWalk();
    } else {
        Manager().DeployMembers(*unit);
        m_localState = eLocalState::WaitDeploying;
    }
    SetIconAlpha(*unit, 0);
    if (IsTutorial()) Manager().SetAutoClipSetting(true);
}

void PROC_MoveUnit::StartWalk() {
    if (const auto unit = m_unit.lock()) {
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->BeginMoving(Route());
    }
    m_stateCnt = 0;
    m_localState = eLocalState::WaitMoving;
}

std::vector<GridCell> PROC_MoveUnit::Route() const {
    // A move given without its tracks takes the way that the unit's route finder sees to the cell.
    if (const auto unit = m_unit.lock(); unit && m_tracks.size() < 2 && unit->HasAI()) {
        const GridCell from = m_fromPos.x >= 0 ? m_fromPos : unit->GetGridPos();
        std::vector<GridCell> found = unit->GetAI().FindRoute(m_destPos, from, 0, false);
        if (found.size() >= 2 && found.front() == from && found.back() == m_destPos) return found;
    }
    return RouteOf(m_tracks, m_fromPos, m_destPos);
}

bool PROC_MoveUnit::IsWalking() const {
    const Ref<BattleUnitObject> figure = FigureOf(m_unit);
    return figure && figure->IsMoving();
}

void PROC_MoveUnit::ExecLocal() {
    switch (m_localState) {
        case eLocalState::WaitDeploying:
            // Members that never spread out (a figure out of sight) hold the walk no longer than a selection would.
            m_stateCnt += Time::Delta();
            if (const auto unit = m_unit.lock(); !unit || Manager().IsUnitDeployed(*unit) || m_stateCnt >= kDeployWait)
                StartWalk();
            break;
        case eLocalState::WaitMoving: {
            m_stateCnt += Time::Delta();
            const Ref<BattleUnitObject> figure = FigureOf(m_unit);
            // Outside replays the view follows the unit that the player walks.
            if (figure && m_forceFollow && !IsReplay() && IsWalking()) FollowWalk(*figure);
            // A walk that never ends would hold the whole playback: past the longest walk the figure stands at its end.
            if (figure && IsWalking() && m_stateCnt >= kLongestWalk) figure->SkipMoving();
            if (!IsWalking()) Arrive();
            break;
        }
        case eLocalState::DispScrolling:
            m_waitCnt -= Time::Delta();
            if (RunInner(m_focusProc) && m_waitCnt <= 0) AfterScroll();
            break;
        default: break;
    }
}

void PROC_MoveUnit::Arrive() {
    const auto unit = m_unit.lock();
    if (!unit) {
        m_localState = eLocalState::FinishedMoving;
        return;
    }
    BattleMainManager& mgr = Manager();
    const GridCell before = unit->gridPosBeforeMove;
    unit->SetGridPos(m_destPos);
    mgr.m_bPressFF = false;

    const Battle& battle = mgr.battle();
    if (battle.HasFogOfWar()) {
        const bool short_of_route = !m_tracks.empty() && unit->GetGridPos() != CellOf(m_tracks.back());
        if (!m_collideEnemy && !battle.isUnitedSiege() && (unit->GetGridPos() != m_destPos || short_of_route))
            m_collideEnemy = true;
        if (m_collideEnemy) {
            ShowExclamation(m_unit);
            if (!IsReplay()) {
                m_forceStop = true;
                ScrollToUnit(0.2f, 0.2f);
                return;
            }
        }
    }
    OffsetIcons(*unit, before, m_destPos);
    // The members, who walked gathered, stand out again around the cell that the unit reached.
    Manager().DeployMembers(*unit);
    if (IsTutorial()) {
        mgr.SetAutoClipSetting(false);
        // The turn played back is the player's own, which the battle's counter has passed already.
        if (IsReplay() && TutorialFlow::Instance && TutorialFlow::Instance->GetState() == kTutorialAfterAutoMove)
            mgr.pauseProc(true);
    }
    if (!IsReplay() && (!m_reinforceEffect || m_forceFollow)) {
        ScrollToUnit(0.25f, 0.3f);
    } else {
        m_localState = eLocalState::FinishedMoving;
    }
}

void PROC_MoveUnit::ScrollToUnit(float yOffset, float wait) {
    m_waitCnt = wait;
    m_focusProc = MakeGridFocus(m_unit.lock()->GetGridPos(), 0.5f, yOffset, 0.25f);
    m_localState = eLocalState::DispScrolling;
}

void PROC_MoveUnit::AfterScroll() {
    m_localState = eLocalState::FinishedMoving;
    const auto unit = m_unit.lock();
    if (!m_forceStop || IsReplay() || !unit) return;
    BattleMainManager& mgr = Manager();
    if (mgr.battle().settings.vsCPU) {
        // The resolver takes the cut move as the unit's act.
        mgr.PushProc(std::make_shared<PROC_OnClickDecideDest>(true));
        return;
    }
    unit->enteredMove = true;
    mgr.ChangeSelectionMode(BattleSelectionMode::Grid, true);
    mgr.UpdateVisibleMap(mgr.ownCorps(), false, {}, 1);
    mgr.PushProc(std::make_shared<PROC_WaitTime>(1.0f));
    mgr.PushProc(std::make_shared<PROC_Callback>(
        [handle = m_unit] {
            const auto moved = handle.lock();
            if (!moved) return;
            if (!moved->hitAfterTracks.empty()) moved->SetGridPos(CellOf(moved->hitAfterTracks.back()));
            Manager().UpdateVisibleMap(Manager().ownCorps(), false, {}, 1);
        },
        "PlaceAfterHit"));
    mgr.PushProc(std::make_shared<PROC_UnselectUnit>(false, true));
    mgr.SetPlayerCommandable(*unit, false);
    if (const Ref<BattleUnitIconManager> icons = mgr.GetIconManager()) icons->StopTweenAnime(unit.get(), true);
    // The server has the walk as the unit's act: the turn is fetched and played as it stands there.
    mgr.PushProc(std::make_shared<PROC_PlayActions_GetTurnInfo>(false));
    mgr.DispTurnUI();
}

void PROC_MoveUnit::Resume() {
    if (m_localState != eLocalState::WaitMoving) return;
    if (const Ref<BattleUnitObject> figure = FigureOf(m_unit)) figure->SkipMoving();
}

void PROC_MoveUnit::ResumePlay() {
    if (m_localState != eLocalState::WaitDeploying) return;
    if (const auto unit = m_unit.lock()) SetIconAlpha(*unit, 0);
}

void PROC_MoveUnit::Abort() {
    ProcessBase::Abort();
    const auto unit = m_unit.lock();
    if (!unit) return;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->CancelMoving();
    unit->ClearHitInfo();
    Manager().SetOffsetBattleIcon_TargetPos(*unit, unit->GetGridPos(), BattleMainManager::BATTLEICON_OFFSET_X);
    SetIconAlpha(*unit, 1);
}

// ---- PROC_MoveUnitBackground

PROC_MoveUnitBackground::PROC_MoveUnitBackground(int userID, int deckID, std::vector<RDHTypes::TrackData> tracks,
                                                 const RDHTypes::ActData* act, bool forceFollow)
    : m_unit(HandleOf(Manager().GetUnit(userID, deckID))),
      m_tracks(std::move(tracks)),
      m_act(act ? act->act : GameServer::eAct::Wait),
      m_forceFollow(forceFollow) {
    if (!m_tracks.empty()) m_destPos = CellOf(m_tracks.back());
    if (const auto unit = m_unit.lock()) unit->currentAction->tracks = m_tracks;
}

void PROC_MoveUnitBackground::Init() {
    const auto unit = m_unit.lock();
    const bool there = !unit || glm::distance(unit->GetGridPos(), m_destPos) < 0.5f ||
                       (!m_tracks.empty() && unit->GetGridPos() == CellOf(m_tracks.back()));
    if (there || (unit->isSelf && !Manager().watchingMode)) {
        m_localState = eLocalState::FinishedMoving;
        return;
    }
    FaceRoute(*unit, m_tracks);
    // A walk that the view follows is not pulled back onto the map meanwhile.
    if (m_forceFollow) Manager().SetAutoClipSetting(false);
    unit->gridPosBeforeMove = unit->GetGridPos();
    Manager().DeployMembers(*unit);
    if (Manager().GetCurrentUnit() == unit.get()) Manager().HideMovableArea();
    SetIconAlpha(*unit, 0);
    m_stateCnt = 0;
    m_localState = eLocalState::WaitDeploying;
}

void PROC_MoveUnitBackground::ExecLocal() {
    m_stateCnt += Time::Delta();
    const auto unit = m_unit.lock();
    if (m_localState == eLocalState::WaitDeploying) {
        // The walk waits for the members to stand out, but no longer than a second.
        if (unit && !Manager().IsUnitDeployed(*unit) && m_stateCnt < kDeployWait) return;
        if (const Ref<BattleUnitObject> figure = FigureOf(m_unit))
            figure->BeginMoving(RouteOf(m_tracks, unit->GetGridPos(), m_destPos));
        m_stateCnt = 0;
        m_localState = eLocalState::WaitMoving;
    } else if (m_localState == eLocalState::WaitMoving) {
        const Ref<BattleUnitObject> figure = FigureOf(m_unit);
        if (!figure || !figure->IsMoving()) return Arrive();
        if (m_forceFollow && !IsReplay()) FollowWalk(*figure);
    }
}

void PROC_MoveUnitBackground::Arrive() {
    // The view is kept on the map again, whatever the unit does next.
    if (m_forceFollow) Manager().SetAutoClipSetting(true);
    const auto unit = m_unit.lock();
    if (!unit) {
        m_localState = eLocalState::FinishedMoving;
        return;
    }
    const GridCell before = unit->gridPosBeforeMove;
    unit->SetGridPos(m_destPos);
    unit->moveTargetPos = kNoCell;
    if (!m_collideEnemy) m_collideEnemy = unit->GetGridPos() != m_destPos;
    OffsetIcons(*unit, before, m_destPos);
    // After an act the members stand out around the new cell; after a wait they gather in.
    if (m_act == GameServer::eAct::Wait) {
        Manager().CallUpMembers(*unit);
        unit->ClearTurnHistory();
    } else {
        Manager().DeployMembers(*unit);
    }
    unit->noMoveCnt = 0;
    m_localState = eLocalState::FinishedMoving;
}

void PROC_MoveUnitBackground::Abort() {
    ProcessBase::Abort();
    if (m_init && m_forceFollow && m_localState != eLocalState::FinishedMoving) Manager().SetAutoClipSetting(true);
    const auto unit = m_unit.lock();
    if (!unit) return;
    unit->moveTargetPos = kNoCell;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->CancelMoving();
    unit->ClearHitInfo();
    // The walk stops where the unit stands, and its icon stands over it there.
    Manager().SetOffsetBattleIcon_TargetPos(*unit, unit->GetGridPos(), BattleMainManager::BATTLEICON_OFFSET_X);
    SetIconAlpha(*unit, 1);
}

// ---- PROC_TransfarUnit

void PROC_TransfarUnit::Init() {
    Manager().SetAutoClipSetting(false);
    const auto unit = m_unit.lock();
    m_focusProc = unit ? MakeGridFocus(unit->GetGridPos()) : nullptr;
    m_localState = eLocalState::WaitFocus;
}

void PROC_TransfarUnit::ExecLocal() {
    if (m_localState == eLocalState::WaitFocus) {
        if (!RunInner(m_focusProc)) return;
        if (const auto unit = m_unit.lock()) {
            Manager().HideUnitStatus();
            Manager().HideTargetUnitStatus();
            Manager().GetUnitManager().Transfar(*unit);
            unit->HP = unit->maxHP / 2;
            if (const Ref<BattleUnitIconManager> icons = Manager().GetIconManager()) {
                icons->SetAlpha(*unit, 1);
                icons->SetCorps(*unit, unit->corps);
                icons->ChangeGageDisp(*unit);
            }
            // The tower flies the colours of its new side.
            const Ref<BattleGridManager> grid = Manager().GetGridManager();
            if (const Ref<BattleBuildingObject> tower = grid ? grid->GetBuildingObject(unit->GetGridPos()) : nullptr)
                tower->ChangeBelonging(unit->corps == BattleUtil::eCorps::East ? BattleBuildingObject::kEast
                                                                               : BattleBuildingObject::kWest);
            if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eEnpower_Intence, 1, 1);
            if (BattleUnit* selected = Manager().GetCurrentUnit()) Manager().DispUnitStatus(selected, true, true);
        }
        Manager().SetAutoClipSetting(true);
        m_Cnt = 0;
        m_localState = eLocalState::WaitRecovery;
    } else if (m_localState == eLocalState::WaitRecovery) {
        m_Cnt += Time::Delta();
        if (m_Cnt > 2.0f) m_localState = eLocalState::FinishedTranfar;
    }
}

void PROC_TransfarUnit::Abort() {
    ProcessBase::Abort();
    if (m_init && m_localState == eLocalState::WaitFocus) Manager().SetAutoClipSetting(true);
}

}  // namespace tw
