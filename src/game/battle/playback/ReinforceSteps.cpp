/*
 * Plays units coming onto the board as small state machines, advanced once per Exec. For a march,
 * units are shifted from their cells to the map's edge, and one inner PROC_MoveUnit per unit walks
 * each back to the cell remembered for it; the owning step drives these moves until all report
 * done. The siege arrival has no march and plays a skill on the unit's figure instead. While a
 * step plays, automatic clipping is off, and its closing code turns it on again. Units are held by
 * handle between frames, since they may be deleted meanwhile.
 */
#include "game/battle/playback/ReinforceSteps.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/effect/BattleSkillEffectController.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/playback/skill/BattleSkillStage.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/master/GameMessage.h"
#include "game/ui/ScreenKit.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/battle_playback.h"

namespace tw {
namespace {

/// Draws the unit at `scale` (0: unseen until it marches in, 1: its own size), its icon shown or hidden with it.
void ShowAtScale(BattleUnit& unit, float scale) {
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(unit)) figure->SetDispScale(scale);
    // The icon has no stages in between: any scale above 0 shows it in full.
    if (const Ref<BattleUnitIconManager> icons = Manager().GetIconManager()) icons->SetAlpha(unit, scale > 0 ? 1 : 0);
}

/// Puts each unit on the map's edge in line with where it stands, facing it, and gives back where it stood.
std::vector<GridCell> PlaceAtEdge(const std::vector<BattleUnit*>& units, GridCell centre) {
    // One edge serves the whole group, so the units enter side by side and keep their formation.
    const GridCell edge = Manager().battle().map.SearchEdgePos(centre);
    std::vector<GridCell> targets;
    for (BattleUnit* unit : units) {
        const GridCell target = unit->GetGridPos();
        GridCell start = target;
        // Only one coordinate is replaced. With the centre at (5, 8) and the edge at (0, 8), a
        // unit at (6, 9) starts from (0, 9) and faces eRT. If the centre is itself the edge cell,
        // nobody is shifted and the facings stay as they were.
        if (edge.x != centre.x) {
            start.x = edge.x;
        } else if (edge.y != centre.y) {
            start.y = edge.y;
        }
        unit->SetGridPos(start);
        if (const eDirection facing = FacingTowards(start, target); facing != eDirection::eNone)
            unit->direction = facing;
        // The figure is there at once, not walking out to it.
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->CancelMoving();
        // One target per unit in the same order, because MarchIn pairs the two lists by index.
        targets.push_back(target);
    }
    return targets;
}

/// The entry moves to the targets; the view follows the first unit only when `followFirst`.
std::vector<ProcessPtr> MarchIn(const std::vector<BattleUnit*>& units, const std::vector<GridCell>& targets,
                                bool followFirst) {
    std::vector<ProcessPtr> moves;
    // Each unit is made visible before its move is built. The move gets kNoCell as its origin, so
    // it walks from the edge cell where the unit now stands. The last argument marks it as a
    // reinforcement's entry.
    for (std::size_t i = 0; i < units.size() && i < targets.size(); ++i) {
        ShowAtScale(*units[i], 1);
        moves.push_back(
            std::make_shared<PROC_MoveUnit>(units[i], targets[i], kNoCell, false, followFirst && i == 0, true));
    }
    return moves;
}

/// Runs every move each frame; true once all have finished.
bool RunAll(const std::vector<ProcessPtr>& moves) {
    bool done = true;
    // RunInner has to stay on the left of the &&: the other way round, the first unfinished move
    // would keep the later ones from running in that frame. An empty list counts as done.
    for (const ProcessPtr& move : moves) done = RunInner(move) && done;
    return done;
}

// Picks the units whose noMoveCnt is not 0, which here marks the newcomers whose centre decides
// the edge. If there are none, GroupCentre gets an empty list and falls back to the map's middle.
std::vector<BattleUnit*> Arrived(const std::vector<BattleUnit*>& units) {
    std::vector<BattleUnit*> arrived;
    std::ranges::copy_if(units, std::back_inserter(arrived), [](const BattleUnit* u) { return u->noMoveCnt != 0; });
    return arrived;
}

}  // namespace

// ---- PROC_AddReinforce

PROC_AddReinforce::PROC_AddReinforce(std::vector<BattleUnit*> units) {
    for (BattleUnit* unit : units) m_reinforces.push_back(HandleOf(unit));
    // The centre is fixed at construction, from the newcomers alone, although every unit passed in
    // will march. Manager() can be used here because the base constructor has run before this
    // body.
    m_grid = GroupCentre(Manager().battle().map, Arrived(units));
}

void PROC_AddReinforce::Init() {
    if (Manager().m_waitReviveTurn >= 1) {
        // Nothing marches in, and nobody is left unseen.
        for (BattleUnit* unit : Units(m_reinforces)) ShowAtScale(*unit, 1);
        m_localState = eLocalState::FinishedProc;
        return;
    }
    kit::Undim();
    Manager().DisableUpperBarrier();
    Manager().SetAutoClipSetting(false);
    // Cleared here, so a SkipMoving() call counts only if it comes after the step has started.
    m_skipMoving = false;
    m_focusProc = MakeGridFocus(m_grid);
    m_localState = eLocalState::WaitFocusing;
}

void PROC_AddReinforce::ExecLocal() {
    switch (m_localState) {
        case eLocalState::WaitFocusing:
            if (!RunInner(m_focusProc)) break;
            m_stateCnt = 0;
            m_localState = eLocalState::WaitScaling;
            break;
        case eLocalState::WaitScaling: {
            m_stateCnt += Time::Delta();
            const std::vector<BattleUnit*> units = Units(m_reinforces);
            // Both lists come from the same `units`, so targets and units line up. The shift to
            // the edge waits until the focus has ended, and this state lasts a single frame.
            m_moveProc = MarchIn(units, PlaceAtEdge(units, m_grid), false);
            m_localState = eLocalState::WaitMoving;
            break;
        }
        case eLocalState::WaitMoving: {
            if (!RunAll(m_moveProc)) break;
            BattleMainManager& mgr = Manager();
            // The handles are read again, so a unit deleted during the march is simply left out.
            for (BattleUnit* unit : Units(m_reinforces)) {
                // The player's own reinforcements may be commanded in the turn they arrive.
                if (unit->corps == mgr.ownCorps()) unit->noMoveCnt = 0;
                // Without hurry each newcomer calls its own members; after SkipMoving() the single
                // CallUpImmediateAll() below does it for all.
                if (!m_skipMoving) mgr.CallUpMembers(*unit);
                unit->ClearTurnHistory();
                mgr.HidePlayerCommandable(*unit);
            }
            if (mgr.turnCount() == 1) mgr.SetCorpsDirection();
            mgr.SetAutoClipSetting(true);
            if (m_skipMoving) mgr.CallUpImmediateAll();
            if (const Ref<BattleUnitIconManager> icons = mgr.GetIconManager()) icons->SetAllUnitIconAlpha(1);
            m_localState = eLocalState::FinishedProc;
            break;
        }
        default: break;
    }
}

// ---- PROC_RandBattleStart

void PROC_RandBattleStart::Init() {
    BattleMainManager& mgr = Manager();
    const Battle& battle = mgr.battle();
    kit::Undim();
    mgr.HideTurnUI(false, false, true);
    mgr.DisableUpperBarrier();
    mgr.SetAutoClipSetting(false);
    mgr.SetBattleStatusDisp(false);
    // Everyone is hidden first, then MarchIn reveals the player's units and later the allies.
    // Units that do not march, such as the enemy's, stay unseen by this step until Ending.
    for (BattleUnit* unit : battle.units.unitList()) ShowAtScale(*unit, 0);
    for (BattleUnit* unit : battle.units.EastOrWestList(mgr.ownCorps())) m_units.push_back(HandleOf(unit));
    const std::vector<BattleUnit*> players = mgr.GetPlayerUnit();
    for (BattleUnit* unit : players) m_players.push_back(HandleOf(unit));
    m_toGrid = PlaceAtEdge(players, GroupCentre(battle.map, Arrived(players)));
    // Without player units there is no cell to focus on; the null step counts as finished and the
    // opening goes on.
    m_focusProc = players.empty() ? nullptr : MakeGridFocus(m_toGrid.front());
    mgr.PlayerMarkDeactivate();
    m_localState = eLocalState::WaitScrolling;
}

void PROC_RandBattleStart::ExecLocal() {
    switch (m_localState) {
        case eLocalState::WaitScrolling:
            if (!RunInner(m_focusProc)) break;
            m_moveProc = MarchIn(Units(m_players), m_toGrid, true);
            m_localState = eLocalState::WaitAppearPlayer;
            break;
        case eLocalState::WaitAppearPlayer:
            if (!RunAll(m_moveProc)) break;
            // Init took the player marks down, and they return only once the walk is over.
            for (const UnitHandle& unit : m_players) {
                if (const auto player = unit.lock()) Manager().PutPlayerMark(*player);
            }
            ShowBanner();
            m_waitCnt = AppearAllsWait;
            m_localState = eLocalState::WaitScrollDisp;
            break;
        case eLocalState::WaitScrollDisp:
            m_waitCnt -= Time::Delta();
            if (m_waitCnt > 0) break;
            if (ScrollDirectionController::Instance && ScrollDirectionController::Instance->IsDisp())
                ScrollDirectionController::Instance->PauseOff();
            m_zoom.Prepare(BoardZoom::OVERVIEW_SCALE);
            // The countdown ends at or below zero, for example 0.01 - 0.03 = -0.02, so the counter
            // is set back to exactly 0 before the zoom uses it.
            m_waitCnt = 0;
            m_localState = eLocalState::WaitScaling;
            break;
        case eLocalState::WaitScaling:
            // The zoom is given a point halfway across and 35 % of the height: (960, 378) on a
            // screen of 1920 by 1080.
            if (!m_zoom.Step(m_waitCnt, Screen::Size() * Vector2(0.5f, 0.35f))) break;
            MarchInAllies();
            m_localState = eLocalState::WaitAppearAlly;
            break;
        case eLocalState::WaitAppearAlly:
            if (!RunAll(m_moveProc)) break;
            Ending();
            m_localState = eLocalState::FinishedProcess;
            break;
        default: break;
    }
}

void PROC_RandBattleStart::ShowBanner() {
    ScrollDirectionController* banner = ScrollDirectionController::Instance.Get();
    if (!banner) return;
    const bool east = Manager().ownCorps() == BattleUtil::eCorps::East;
    banner->SetForwardText(GameMessage::Get(east ? Msg::RandBattleStart00 : Msg::RandBattleStart01), -355);
    banner->SetMiddleText(GameMessage::Get(Msg::RandBattleStart10), -190, {});
    banner->SetEndText("", -15);
    banner->SetPos({0, 160, 0});
    banner->SetTextState(ScrollDirectionController::eTextState::eNone);
    const std::vector<Vector3> pos(ScrollDirectionTextPos.begin(), ScrollDirectionTextPos.end());
    const std::vector<Vector3> size(ScrollDirectionTextSize.begin(), ScrollDirectionTextSize.end());
    // The _past vectors are passed along here and handed back as the layout in Ending, so they
    // must live as long as the step.
    banner->SetTextPosition(pos, ScrollDirectionTextPos_past);
    banner->SetTextSize(size, ScrollDirectionTextSize_past);
    banner->Begin(true, 200, true, false, clsCommonDefine::eLayer::UiFrontGame);
    // Tells Ending that there is a layout to put back; without it, an abort before the banner
    // would apply empty vectors.
    m_bannerSet = true;
}

void PROC_RandBattleStart::MarchInAllies() {
    m_waitCnt = 0;
    // The player's finished moves and targets are dropped, so that both lists describe the allies
    // alone.
    m_moveProc.clear();
    m_toGrid.clear();
    const BattleMapData& map = Manager().battle().map;
    std::vector<BattleUnit*> allies;
    for (BattleUnit* unit : Units(m_units)) {
        // m_units holds the whole own corps, so the player's units, which have already marched in,
        // are passed over along with the dead.
        if (unit->isSelf || unit->isDeadTSafe()) continue;
        // Each ally walks in on its own line from the edge nearest it.
        const GridCell target = unit->GetGridPos();
        const GridCell start = map.SearchEdgePos(target);
        unit->SetGridPos(start);
        if (const eDirection facing = FacingTowards(start, target); facing != eDirection::eNone)
            unit->direction = facing;
        // Its figure takes the plain look of a unit that walks in by itself.
        allies.push_back(unit);
        m_toGrid.push_back(target);
    }
    m_moveProc = MarchIn(allies, m_toGrid, false);
    Manager().SetCorpsDirection();
}

// Runs at the normal end and from Abort in any state after Init, so it relies on none of the
// states having been reached and checks for the banner itself.
void PROC_RandBattleStart::Ending() {
    if (ScrollDirectionController* banner = ScrollDirectionController::Instance.Get(); banner && m_bannerSet) {
        banner->SetForwardText("", -355);
        banner->SetMiddleText("", -190, {});
        banner->SetEndText("", -15);
        std::vector<Vector3> unused;
        banner->SetTextPosition(ScrollDirectionTextPos_past, unused);
        banner->SetTextSize(ScrollDirectionTextSize_past, unused);
    }
    for (BattleUnit* unit : Units(m_units)) unit->ClearTurnHistory();
    // The board is whole again, also after an abort: every unit in sight at its own size, its members gathered.
    for (BattleUnit* unit : Manager().battle().units.unitList()) ShowAtScale(*unit, 1);
    Manager().CallUpImmediateAll();
    Manager().SetCorpsDirection();
    Manager().SetBattleStatusDisp(true);
    Manager().SetAutoClipSetting(true);
}

void PROC_RandBattleStart::Abort() {
    ProcessBase::Abort();
    // Before Init nothing on the board has been changed, and after the finish Ending has already
    // run; in both cases the base's work is enough.
    if (!m_init || m_localState == eLocalState::FinishedProcess) return;
    Ending();
    m_localState = eLocalState::FinishedProcess;
}

// ---- PROC_Reinforce_US

void PROC_Reinforce_US::Init() {
    Manager().SetAutoClipSetting(false);
    const auto unit = m_unit.lock();
    // If the unit is already gone, the null focus counts as finished and the step runs through
    // without a picture.
    m_focusProc = unit ? MakeGridFocus(unit->GetGridPos()) : nullptr;
    m_localState = eLocalState::WaitScroll;
}

void PROC_Reinforce_US::ExecLocal() {
    // Each call handles one state at most, so the skill started here is first checked for its end
    // on the next call.
    if (m_localState == eLocalState::WaitScroll && RunInner(m_focusProc)) {
        // The reinforcement comes on with its first battle skill named over its picture.
        if (const auto unit = m_unit.lock()) {
            // The action is built by hand to reuse the normal skill display; only its kind and the
            // ID from skill slot 0 are filled in.
            RDHTypes::ActData act;
            act.act = GameServer::eAct::Skill;
            act.actParam = unit->GetBattleSkillID(0);
            BattleSkillStage::Make()->UseSkill(*unit, act);
        }
        m_localState = eLocalState::DispEffect;
    } else if (m_localState == eLocalState::DispEffect) {
        const auto unit = m_unit.lock();
        const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>{};
        // Holds the step for as long as the figure is presenting. A missing unit or figure counts
        // as done, so the step cannot hang on it.
        if (figure && figure->IsPresentingSkill()) return;
        Manager().HideSkillString();
        Finish();
    }
}

// The common end of normal play and of an abort during the skill; setting Finished last is what
// releases the queue.
void PROC_Reinforce_US::Finish() {
    if (BattleSkillEffectController::Instance) BattleSkillEffectController::Instance->Settle();
    kit::Undim();
    Manager().SetAutoClipSetting(true);
    m_localState = eLocalState::Finished;
}

void PROC_Reinforce_US::Skip() {
    // Only the skill display has a picture to hurry. The state stays as it is, and ExecLocal still
    // ends the step once the figure has stopped presenting.
    if (m_localState != eLocalState::DispEffect) return;
    if (const auto unit = m_unit.lock()) BattleSkillStage::Make()->SkipLargeImage(*unit);
}

void PROC_Reinforce_US::Abort() {
    ProcessBase::Abort();
    if (m_localState != eLocalState::DispEffect) return;
    // The unit stands idle again without its effects, and its skill is no longer named.
    if (const auto unit = m_unit.lock()) {
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) {
            figure->PresentSkill(0);
            figure->DeleteEffects();
        }
    }
    Manager().HideSkillString();
    Finish();
}

}  // namespace tw
