// The builders that turn one turn's sorted acts into steps: for each kind of act the exact sequence of camera moves,
// status windows, the act itself, deaths with their dialogue, drops and tower transfers. Everything here runs while
// the playlist is built, in one frame; callbacks read their shared capture records when they run.
#include <algorithm>
#include <iterator>
#include <map>

#include "game/battle/command/CommandSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/ReplayWindow.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/playback/ReinforceSteps.h"
#include "game/battle/playback/TalkStep.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/battle/siege/SiegeActSteps.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleLifeShow.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/master/BattleSkillEffects.h"
#include "game/rules/turn/HistoryReading.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/CommonBlackBoardController.h"

namespace tw {
namespace {

using eReplayMode = BattleReplayMode;
using Action = std::shared_ptr<RDHTypes::BattleHistory>;

// Arguments that Focus hands to PROC_GridFocusing: the horizontal and vertical offset, then the
// wait. An attacking Tenshu in PushGroupAttacks replaces the vertical 0.25 by 0.1 and keeps the
// other two.
constexpr float kFocusX = 0.5f, kFocusY = 0.25f, kFocusWait = 0.25f;
// Shared by the skill and the death of a Tenshu and by the opening of the Enemy corps' attacks, so
// a change here shows in three places.
constexpr float kCloseUpScale = 2.0f;

// Modes outside these three build no walks, doom cancels or poison, and a revival then goes
// without its selection. The skill, attack and range attack builders take a mode but ignore it; of
// the attack paths, only the tower transfer in PushFall asks, and it reads the manager's
// replayMode instead.
bool Animates(eReplayMode mode) {
    return mode == eReplayMode::Normal || mode == eReplayMode::Continuation || mode == eReplayMode::Current;
}

// An entry without an act yields kNoCell, so callers can pass the result on without testing the
// act themselves.
GridCell ActCell(const RDHTypes::BattleHistory& history) {
    return history.act ? GridCell(history.act->x, history.act->y) : kNoCell;
}

// Both halves matter: 300 damage that leaves 0 soldiers fells the unit, while a result of 0 damage
// on a unit already at 0 does not, so a unit that had fallen before gets no second death.
bool Fells(const RDHTypes::ActResult& result) {
    return result.remainHp <= 0 && result.damage >= 1;
}
// For such a result the builders read damage and remainHp as the attacker's, since the blow went
// back to it: remainHp below 1 puts the attacker, not the recorded unit, on the list of the dead.
bool Reflected(const RDHTypes::ActResult& result) {
    return result.statusChange && result.statusChange->reflect_num >= 1;
}

// Null is ignored, so the result of GetUnit can be passed unchecked. The first insertion fixes a
// unit's place, and that order later decides the main target and the sequence of deaths.
void AddOnce(std::vector<BattleUnit*>& units, BattleUnit* unit) {
    if (unit && std::ranges::find(units, unit) == units.end()) units.push_back(unit);
}

// Dereferences its entries, so the list must hold no null; lists filled through AddOnce keep that
// rule.
std::vector<int> IdsOf(const std::vector<BattleUnit*>& units) {
    std::vector<int> ids;
    for (const BattleUnit* unit : units) ids.push_back(unit->uniqueID);
    return ids;
}

/// The pushes that every builder makes, bound to one turn stamp.
class Pusher {
public:
    // Holds a reference to the manager and lives only as long as the builder that made it. Steps
    // must therefore not capture the Pusher; code passed to Call receives the manager as its
    // argument when it runs.
    Pusher(BattleMainManager& mgr, int turn) : m_mgr(mgr), m_turn(turn) {}

    // Push queues a step that waits for those before it, while With joins the step queued last, so
    // both play together. The order of the calls is thus the order of play: a With right after a
    // Wait runs during that pause.
    void Push(ProcessPtr step) { m_mgr.PushProc(m_turn, std::move(step)); }
    // For steps that need another stamp than the bound turn; the builders pass the current
    // turnCount() or 1.
    void Push(int turn, ProcessPtr step) { m_mgr.PushProc(turn, std::move(step)); }
    void With(ProcessPtr step) { m_mgr.PushProcParallel(m_turn, std::move(step)); }
    void With(int turn, ProcessPtr step) { m_mgr.PushProcParallel(turn, std::move(step)); }

    /// A piece of code that runs after the steps before it, bound to the controller so that it outlives nothing.
    static ProcessPtr Call(std::string name, std::function<void(BattleMainManager&)> code) {
        return MakeCallback(std::move(name), std::move(code));
    }
    static ProcessPtr Wait(float seconds) { return std::make_shared<PROC_WaitTime>(seconds); }

    void Focus(GridCell cell, float yOffset = kFocusY) {
        Push(std::make_shared<PROC_GridFocusing>(cell, kFocusX, yOffset, kFocusWait));
    }
    // The cell is read now, while the playlist is built, and not when the camera step runs.
    void FocusOn(const BattleUnit& unit) { Focus(unit.GetNextGridPos(false, -1)); }

    // The small generic steps by what they do.
    static ProcessPtr SetCurrentUnit(BattleUnit* unit) {
        // The step keeps a weak handle instead of the raw pointer, because it runs long after this
        // frame. If the unit is gone by then, lock() gives null and the manager is handed null.
        return Call("SetCurrentUnit", [u = HandleOf(unit)](BattleMainManager& m) { m.SetCurrentUnit(u.lock().get()); });
    }
    static ProcessPtr SetCurrentTargetUnit(BattleUnit* unit) {
        return Call("SetCurrentTargetUnit",
                    [u = HandleOf(unit)](BattleMainManager& m) { m.SetCurrentTargetUnit(u.lock().get()); });
    }
    static ProcessPtr SetDirection(BattleUnit* unit, GridCell cell) {
        return std::make_shared<PROC_SetDirection>(unit, cell);
    }
    static ProcessPtr DispUnitStatus(BattleUnit* unit) { return std::make_shared<PROC_DispUnitStatus>(unit, true); }
    static ProcessPtr DispTargetUnitStatus(BattleUnit* unit) {
        return std::make_shared<PROC_DispTargetUnitStatus>(unit, true);
    }
    static ProcessPtr HideUnitStatus() {
        return Call("HideUnitStatus", [](BattleMainManager& m) { m.HideUnitStatus(); });
    }
    static ProcessPtr HideTargetUnitStatus() {
        return Call("HideTargetUnitStatus", [](BattleMainManager& m) { m.HideTargetUnitStatus(); });
    }
    /// Selects the unit with focus and its status shown; in the playback no command follows.
    static ProcessPtr SelectUnit(BattleUnit* unit) { return std::make_shared<PROC_SelectUnit>(unit, true, true); }
    static ProcessPtr AutoClip(bool on, bool bottomButtons = false) {
        return Call(on ? "AutoClipOn" : "AutoClipOff", [on, bottomButtons](BattleMainManager& m) {
            m.SetAutoClipSetting(on);
            // The replay list's bottom buttons step aside with the view, unless the list stands small.
            const Ref<ReplayWindow>& replay = m.replayWindow();
            // The clip setting has already been applied above, so this return skips nothing but
            // the replay list's buttons.
            if (!bottomButtons || !replay || replay->minimumMode()) return;
            on ? replay->OpenBottomButton() : replay->CloseBottomButton();
        });
    }

    BattleMainManager& m_mgr;
    int m_turn;
};

/// The dialogue of a unit that acts for the first time, pushed and marked told.
bool PushFirstTalk(Pusher& push, BattleUnit& unit) {
    // Zero or less means that the unit has nothing to say. The return value tells the caller
    // whether a talk was queued.
    const int id = push.m_mgr.GetFirstBattleTalk({&unit});
    if (id <= 0) return false;
    push.Push(push.m_mgr.turnCount(), std::make_shared<PROC_Talk>(id, false));
    // Marked while building, not when the talk plays. Several acts of one unit can be built in the
    // same frame, and without this the later ones would queue the same dialogue again.
    push.m_mgr.SaveTalk(id);
    return true;
}

// Unlike the first talk, nothing is saved here, so the builders must call this once per death.
void PushDeadTalk(Pusher& push, const BattleUnit& unit) {
    if (const int id = push.m_mgr.GetDeadBattleTalk(unit); id > 0)
        push.Push(push.m_mgr.turnCount(), std::make_shared<PROC_Talk>(id, false));
}

/// The attack joins the last step, unless the attacker speaks first: then its status, the battle animation icon and
/// the talk come before it, and it plays alone after them.
void PushAttack(Pusher& push, BattleUnit& attacker, ProcessPtr attack) {
    // This query does not mark the talk, so PushFirstTalk below finds the same id and queues it.
    // Most attacks leave here through With, which lets several attackers of one group strike at
    // the same moment.
    if (push.m_mgr.GetFirstBattleTalk({&attacker}) <= 0) return push.With(std::move(attack));
    if (!attacker.IsBuilding()) push.Push(Pusher::DispUnitStatus(&attacker));
    push.Push(push.m_mgr.turnCount(), Pusher::Call("DispBattleAnimeIcon", [](BattleMainManager& m) {
                  m.DispBattleAnimeIcon();
                  m.PlayThreeWayDLMark(false);
              }));
    PushFirstTalk(push, attacker);
    // Push and not With: the strike has to wait until the talk is over.
    push.Push(std::move(attack));
}

/// Targets and their hits, in the order given.
struct Targets {
    std::vector<BattleUnit*> units;
    PROC_AttackToTarget::DamageList damages;

    // Repeated results on one unit become several hits of one target. Results A 100, B 50, A 80
    // give the units A, B and the damages A: 100, 80 and B: 50. The unit must not be null, since
    // its id is read after AddOnce has let null pass.
    void Add(BattleUnit* unit, int damage) {
        AddOnce(units, unit);
        damages[unit->uniqueID].push_back(damage);
    }
};

/// A dead building or commander's steps after its focus: a transfer of a tower that changes sides, or the death,
/// then the announcement and the tutorial's gauges.
void PushFall(Pusher& push, BattleUnit& dead, const BattleMainManager::Actions& transfers, bool dieByCallback) {
    BattleMainManager& mgr = push.m_mgr;
    // A tower never gets a death step. With a matching transfer and an animating mode it is
    // selected and handed over; otherwise it goes straight to the pause and the announcement.
    if (dead.UnitType == eUnitType::Tower) {
        const auto transfer = std::ranges::find_if(transfers, [&](const Action& a) {
            return HistoryReading::ActOf(*a) == GameServer::eAct::Transfer && dead.IsSameUnit(a->playerId, a->deckId);
        });
        if (transfer != transfers.end() && Animates(mgr.replayMode)) {
            push.Push(Pusher::SelectUnit(&dead));
            push.Push(std::make_shared<PROC_TransfarUnit>(&dead));
        }
    } else if (dieByCallback) {
        // Range attacks take this branch and group attacks the PROC_UnitDie one. The handle is
        // locked when the callback runs, and the type is tested again then, because the unit may
        // have changed between building and playing.
        push.Push(Pusher::Call("Die", [u = HandleOf(&dead)](BattleMainManager&) {
            const auto unit = u.lock();
            if (!unit || unit->UnitType == eUnitType::Tower) return;
            BattleUnitObject::Die(*unit);
            BattleLifeShow::ShowFall(*unit);
        }));
    } else {
        push.Push(std::make_shared<PROC_UnitDie>(&dead, nullptr));
    }
    push.Push(Pusher::Wait(0.5f));
    // Towers are announced in any case, other units only while m_enablePlayerAI is off.
    if (dead.UnitType == eUnitType::Tower || !mgr.m_enablePlayerAI)
        push.Push(std::make_shared<PROC_DeadAnime>(&dead, false));
    if (TutorialFlow::Instance) push.Push(std::make_shared<PROC_ChangeCorpsSoldier>(push.m_turn, false));
}

/// The buildings that attacked or used a skill drop the pictures of their compound animations.
void ClearCompounds(const std::vector<BattleUnit*>& towers) {
    // Null entries and units without a building figure are passed over, so a caller may add any
    // attacker or skill user.
    for (BattleUnit* tower : towers) {
        if (const Ref<BattleBuildingUnitObject> building = tower ? BattleBuildingUnitObject::Of(*tower) : nullptr)
            building->ClearCompoundAnimSprite();
    }
}

/// What opens the death of a unit felled by an attack: clip off, a pause, the focus, the close-up and the talk.
void PushDeathOpening(Pusher& push, BattleUnit& dead) {
    // Switches the clip off and leaves it off; PushDeathClosing has to follow once the death's
    // steps are queued, or the view stays unclipped and the replay list's buttons closed.
    push.Push(Pusher::AutoClip(false, true));
    push.Push(Pusher::Wait(0.2f));
    push.FocusOn(dead);
    if (dead.UnitType == eUnitType::Tenshu) push.Push(std::make_shared<PROC_GridScaling>(kCloseUpScale));
    PushDeadTalk(push, dead);
}

void PushDeathClosing(Pusher& push) {
    push.Push(Pusher::Wait(0.1f));
    push.Push(Pusher::AutoClip(true, true));
}

/// The view goes first to the first unit that will walk; one already walking is followed where it is.
void PushFocusOnFirstWalker(Pusher& push, const BattleMainManager::Actions& moves) {
    BattleMainManager& mgr = push.m_mgr;
    // Entries are tried in order and the first that passes every test wins. Unknown units, empty
    // tracks and hidden units fall out first, which also makes the later reads of tracks.back()
    // and of the unit valid.
    const auto first = std::ranges::find_if(moves, [&](const Action& a) {
        const BattleUnit* unit = mgr.GetUnit(a->playerId, a->deckId);
        if (!unit || a->tracks.empty() || unit->IsHidden()) return false;
        if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit); figure && figure->IsMoving())
            return false;
        const auto& last = a->tracks.back();
        // A track that ends on the cell where the unit already stands is no walk: a unit on (3, 4)
        // whose last track cell is (3, 4) does not draw the camera.
        return unit->GetGridPos() != GridCell(last.x, last.y);
    });
    if (first != moves.end()) {
        // In a united siege the view takes the middle of the map instead of one unit. The division
        // is by integers, so a 17 by 17 map gives (8, 8).
        const glm::ivec2 size = mgr.battle().map.Size();
        if (mgr.battle().isUnitedSiege()) {
            push.Focus(GridCell(size.x / 2, size.y / 2));
        } else {
            // GetUnit cannot give null here, as the search above accepted only entries whose unit
            // it had found.
            push.FocusOn(*mgr.GetUnit((*first)->playerId, (*first)->deckId));
        }
        push.Push(std::make_shared<PROC_GridScaling>(BoardZoom::OVERVIEW_SCALE));
    }
}

/// Once the moves are over, each unit that walked calls up its members, and the player sees anew in his own turn.
void PushAfterMoves(Pusher& push, const std::vector<BattleUnit*>& moved) {
    push.Push(Pusher::Wait(0.1f));
    // Handles replace the raw pointers because the regrouping runs only after the walks; units
    // that vanished in between are skipped at the lock.
    std::vector<UnitHandle> handles;
    for (BattleUnit* unit : moved) handles.push_back(HandleOf(unit));
    // Joined to the pause just queued, so the members gather during that tenth of a second.
    push.With(Pusher::Call("CallUpMembers", [handles](BattleMainManager& m) {
        for (const UnitHandle& handle : handles) {
            if (const auto unit = handle.lock()) m.CallUpMembers(*unit);
        }
    }));
    if (push.m_mgr.battle().isMyTurn()) {
        push.Push(Pusher::Call("UpdateVisibleMap", [](BattleMainManager& m) {
            m.UpdateVisibleMap(m.ownCorps(), false, {}, 1);
            m.DeactiveExclamationEffect();
        }));
    }
}

/// Units of other corps that the player may not see jump to where they went, once the moves are over.
void PushOtherCorpsMoves(Pusher& push, const BattleMainManager::Actions& otherMoves) {
    // Shared with the callback below, which needs the cells after this function has returned.
    auto changeGridDic = std::make_shared<std::map<int, GridCell>>();
    bool first = true;
    for (const Action& history : otherMoves) {
        BattleUnit* unit = push.m_mgr.GetUnit(history->playerId, history->deckId);
        if (!unit || history->tracks.empty()) continue;
        if (!unit->IsEnemyUnit() || changeGridDic->contains(unit->uniqueID)) {
            auto step = std::make_shared<PROC_MoveUnit>(unit->userID, unit->deckID, history->tracks, false);
            // The first walk waits for the steps before it; the later ones join it, so these units
            // move together.
            first ? push.Push(std::move(step)) : push.With(std::move(step));
            first = false;
        } else {
            (*changeGridDic)[unit->uniqueID] = GridCell(history->tracks.back().x, history->tracks.back().y);
        }
    }
    if (!changeGridDic->empty()) {
        // Keyed by unique id and looked up again when the step runs, so a unit that has left the
        // board by then is skipped. Queued behind the walks, which keeps the jumps from showing
        // during them.
        push.Push(Pusher::Call("ChangeGrid", [changeGridDic](BattleMainManager& m) {
            for (const auto& [id, cell] : *changeGridDic) {
                if (BattleUnit* unit = m.GetUnitManager().GetUnitByUniqueID(id)) {
                    unit->SetGridPos(cell);
                    unit->setActData(nullptr, {});
                }
            }
        }));
    }
    // Captures the list by copy: its shared pointers keep the histories alive until the step runs,
    // long after the caller's list may be gone. The step is queued even when no other unit moved.
    push.Push(Pusher::Call("ClearTurnHistory", [otherMoves](BattleMainManager& m) {
        for (const Action& history : otherMoves) {
            if (BattleUnit* unit = m.GetUnit(history->playerId, history->deckId)) unit->ClearTurnHistory();
        }
    }));
}

}  // namespace

// The builders take null to mean an unknown unit and skip that entry, so a new caller has to test
// the result as well.
BattleUnit* BattleMainManager::GetUnit(int userID, int deckID) const {
    return m_battle->units.GetUnit(userID, deckID);
}

// ---- Moves

void BattleMainManager::MovePushProc(eReplayMode mode, int t, TimeSpan timeLeft, const Actions& moves,
                                     const Actions& otherMoves) {
    Pusher push(*this, t);
    // Queued before the mode is looked at, so the reset of the fast-forward flag and its barrier
    // happens in log-only playback too.
    push.Push(Pusher::Call("StartMoves", [](BattleMainManager& m) {
        m.m_bPressFF = false;
        if (m.m_BGBarrierFF) m.m_BGBarrierFF->SetActive(true);
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    }));

    if (Animates(mode) && m_focusBeforeUnitMove) PushFocusOnFirstWalker(push, moves);

    std::vector<BattleUnit*> moved;
    for (const Action& history : moves) {
        BattleUnit* unit = GetUnit(history->playerId, history->deckId);
        if (!unit) continue;
        if (Animates(mode)) {
            // An entry may have tracks but no act, so the act is tested before its parameter is
            // read. In the tutorial the flag is not used when there are tracks, and the unit is
            // sent to the first track cell only.
            const bool collide = history->act && history->act->actParam == 1;
            ProcessPtr step =
                TutorialFlow::Instance && !history->tracks.empty()
                    ? std::make_shared<PROC_MoveUnit>(unit->userID, unit->deckID,
                                                      GridCell(history->tracks.front().x, history->tracks.front().y),
                                                      false)
                    : std::make_shared<PROC_MoveUnit>(unit->userID, unit->deckID, history->tracks, collide);
            // Has to stand before the push_back: an empty list marks the first walker, whose step
            // waits for the camera, and the others join it so that the corps walks as one.
            moved.empty() ? push.Push(std::move(step)) : push.With(std::move(step));
            moved.push_back(unit);
        } else if (mode == eReplayMode::OnlyLog) {
            // The running turn's moves of the other corps and of the player are logged as they come.
            const bool running = t == m_turnCount && timeLeft > TimeSpan();
            // With m_turnCount at 6, turn 5 logs the moves of all known units. Turn 6 with time
            // left logs just those of the player's own corps that are not his, and once the time
            // is up it logs them all.
            if (!running || (unit->corps == m_ownCorps && !unit->isSelf)) LogMove(t, unit);
        }
    }
    // The list is filled only in animating modes, so it also tells that there were walks to close.
    if (!moved.empty()) PushAfterMoves(push, moved);
    if (!Animates(mode)) return;

    PushOtherCorpsMoves(push, otherMoves);
}

// ---- Skills

namespace {

// Relies on the order of the enum: every type from AreaAttack_Bow to ContinuousAttack counts as an
// attack. A new type placed between the two becomes one, which moves it out of the first pass of
// SkillPushProc.
bool IsAttackSkill(const BattleSkillParam::Element& skill) {
    return skill.m_Type >= BattleSkillParam::eSkillType::AreaAttack_Bow &&
           skill.m_Type <= BattleSkillParam::eSkillType::ContinuousAttack;
}

// The talk comes before the skill and is queued at most once per unit. Buildings are remembered in
// towers so that SkillPushProc can clear their pictures after the last skill.
void PushUseSkill(Pusher& push, BattleUnit& user, const Action& history, std::vector<BattleUnit*>& towers) {
    PushFirstTalk(push, user);
    if (user.UnitType == eUnitType::Tenshu) push.Push(1, std::make_shared<PROC_GridScaling>(kCloseUpScale));
    push.Push(std::make_shared<PROC_UseSkill>(history));
    if (user.IsBuilding()) AddOnce(towers, &user);
}

/// A unit felled by a skill: the focus, its talk, the death and the announcement, and a drop for the player.
void PushSkillDeath(Pusher& push, BattleUnit& user, BattleUnit& dead, const RDHTypes::BattleHistory& history) {
    const auto& planned = push.m_mgr.battle().unitPos;
    const auto cell = planned.find(dead.uniqueID);
    // The planned cell wins over the unit's own position when the battle holds one for this id;
    // otherwise the camera takes the unit's next cell.
    cell != planned.end() ? push.Focus(cell->second) : push.FocusOn(dead);
    PushDeadTalk(push, dead);
    push.Push(std::make_shared<PROC_UnitDie>(&dead, nullptr));
    if (!push.m_mgr.m_enablePlayerAI) push.Push(std::make_shared<PROC_DeadAnime>(&dead, false));
    // Drops belong to skills that the player himself used, and never come from his own units.
    if (!user.isSelf || dead.isSelf) return;
    const auto drop =
        std::ranges::find_if(history.drops, [&](const auto& d) { return dead.IsSameUnit(d.playerId, d.deckId); });
    // Only the first drop recorded for the dead unit is shown, and the step is given a pointer to
    // the record inside the history, not to a copy.
    if (drop != history.drops.end()) push.Push(std::make_shared<PROC_Drop>(&*drop, &dead));
}

}  // namespace

void BattleMainManager::SkillPushProc(eReplayMode, int t, TimeSpan, const Actions& skills) {
    Pusher push(*this, t);
    const bool tutorial = static_cast<bool>(TutorialFlow::Instance);
    // Shared because the clearing step at the end reads the list after this builder has returned.
    auto towers = std::make_shared<std::vector<BattleUnit*>>();
    // Sets user as a side result and returns null for an unknown unit or an act that is no skill.
    // A non-null skill therefore guarantees a non-null user, which both passes rely on when they
    // dereference it.
    const auto skillOf = [&](const Action& history, BattleUnit*& user) -> BattleSkillParam::Ptr {
        user = GetUnit(history->playerId, history->deckId);
        if (!user || HistoryReading::ActOf(*history) != GameServer::eAct::Skill) return nullptr;
        return BattleSkillParam::GetByIntelligence(history->act->actParam, user->intelligence);
    };

    // The first pass plays the skills that deal no damage; a damaging one plays once, in the second pass.
    int played = 0;
    for (const Action& history : skills) {
        BattleUnit* user = nullptr;
        const auto skill = skillOf(history, user);
        if (skill && HistoryReading::HasResults(history) && !IsAttackSkill(*skill) && !skill->DealsDamage()) {
            PushUseSkill(push, *user, history, *towers);
            ++played;
        }
        // Entries before the first played skill add nothing. From then on the pause and the
        // regrouping follow each entry, played or not: of three entries where just the second
        // qualifies, the second and the third queue them.
        if (played == 0) continue;
        push.Push(Pusher::Wait(0.1f));
        push.With(Pusher::Call("CallUpMembersAll", [](BattleMainManager& m) { m.CallUpMembersAll(); }));
        push.Push(Pusher::Wait(0.1f));
        if (!tutorial) push.Push(Pusher::AutoClip(true));
    }

    bool headquartersDied = false;
    for (const Action& history : skills) {
        // Tested at the top, so the skill that fells the Headquarters still gets all its deaths,
        // closing and pause, and only the skills after it are dropped.
        if (headquartersDied) break;
        BattleUnit* user = nullptr;
        const auto skill = skillOf(history, user);
        if (skill && IsAttackSkill(*skill)) {
            push.Push(Pusher::SelectUnit(user));
            // A target window makes sense for a skill with one target and no status change
            // counted; for the others no single unit is picked. The callback looks up the cell
            // when it runs, so it shows whoever stands there at that moment.
            if (user->skillAreaID(*skill) <= 1 && BattleSkillParam::GetCnt_StatusChange(*skill, true, 0) == 0) {
                push.Push(Pusher::Call("DispTargetUnitStatus", [cell = ActCell(*history)](BattleMainManager& m) {
                    if (BattleUnit* target = m.GetUnitManager().GetUnitByGridPos(cell, -1, false, true))
                        m.DispTargetUnitStatus(target, true);
                }));
            }
        }
        if (skill && skill->DealsDamage() && HistoryReading::HasResults(history)) {
            PushUseSkill(push, *user, history, *towers);
            std::vector<BattleUnit*> dead;
            for (const RDHTypes::ActResult& result : *history->results) {
                // The soldiers before the hit are tested too: 200 soldiers, 200 damage and 0 left
                // is a death, but a unit that entered the skill with 0 is not felled again. Units
                // that GetUnit does not know are dropped by AddOnce.
                if (result.damage >= 1 && result.hp >= 1 && result.remainHp <= 0)
                    AddOnce(dead, GetUnit(result.playerId, result.deckId));
            }
            // One skill can fell several units, so the clip goes off once before them and
            // PushDeathClosing brings it back once after the loop, instead of flickering between
            // the deaths.
            if (!dead.empty()) push.Push(Pusher::AutoClip(false, true));
            for (BattleUnit* unit : dead) {
                PushSkillDeath(push, *user, *unit, *history);
                if (unit->UnitType == eUnitType::Headquarters) headquartersDied = true;
            }
            if (!dead.empty()) PushDeathClosing(push);
        }
        if (!tutorial) push.Push(Pusher::AutoClip(true));
        push.Push(Pusher::Wait(0.2f));
    }
    // Comes last because the skills still need the compound pictures while they play.
    push.Push(1, Pusher::Call("ClearCompoundAnimSprite", [towers](BattleMainManager&) { ClearCompounds(*towers); }));
}

// ---- Range attacks

namespace {

/// The results with those on the attacker's main target first, each part in recorded order.
std::vector<RDHTypes::ActResult> createSortActResults(const BattleUnit& attacker, const RDHTypes::BattleHistory& h) {
    // Works on a copy, since the history is shared with the steps and must keep its recorded
    // order. Missing results become an empty list, which makes the caller skip the act.
    std::vector<RDHTypes::ActResult> results = h.results.value_or(std::vector<RDHTypes::ActResult>{});
    if (const auto main = attacker.RangeAttackMainTarget.lock()) {
        // PROC_AttackToTarget treats the first target as the main one. Recorded B, A, C with main
        // target A becomes A, B, C; a plain partition could also swap B and C. If the main target
        // is gone, the recorded order stands.
        std::ranges::stable_partition(
            results, [&](const RDHTypes::ActResult& r) { return main->IsSameUnit(r.playerId, r.deckId); });
    }
    return results;
}

/// The units that an act left with one soldier by their survival.
std::vector<BattleUnit*> SurvivorsOf(BattleMainManager& mgr, const RDHTypes::BattleHistory& history) {
    // Reads the results without a test, so they must be present. rangeAttackPushProc ensures it by
    // skipping an act that has no targets.
    std::vector<BattleUnit*> survivors;
    for (const RDHTypes::ActResult& result : *history.results) {
        if (result.statusChange && result.statusChange->survive == 1)
            AddOnce(survivors, mgr.GetUnit(result.playerId, result.deckId));
    }
    return survivors;
}

/// The throws back of a range attack's targets, played with it; returns the units that the attack fells, and the
/// attacker too when a blow thrown back fells it.
std::vector<BattleUnit*> PushRangeReflections(Pusher& push, BattleUnit& attacker,
                                              const RDHTypes::BattleHistory& history) {
    BattleMainManager& mgr = push.m_mgr;
    std::vector<BattleUnit*> dead;
    std::vector<int> reflected;
    for (const RDHTypes::ActResult& result : *history.results) {
        BattleUnit* unit = mgr.GetUnit(result.playerId, result.deckId);
        if (!unit) continue;
        // A result that was not thrown back counts only for the dead here; its hit is already part
        // of the attack step.
        if (!Reflected(result)) {
            if (Fells(result)) AddOnce(dead, unit);
            continue;
        }
        if (reflected.empty()) push.With(mgr.m_turnCount, Pusher::AutoClip(false));
        // The step gets the ids that reflected before it, so the id is added after this line. If
        // unit 7 reflects twice, the first step gets an empty list and shows the effect, the
        // second finds 7 in it and only keeps the timing.
        push.With(mgr.m_turnCount, std::make_shared<PROC_ReflectAttack>(unit, &attacker, result.damage, reflected));
        if (result.remainHp < 1 && result.damage > 0) AddOnce(dead, &attacker);
        reflected.push_back(unit->uniqueID);
    }
    return dead;
}

/// The falls after a range attack, each with the drops that the player's own attack collects from it.
void PushRangeDeaths(Pusher& push, const std::vector<BattleUnit*>& dead, const RDHTypes::BattleHistory& history,
                     const BattleMainManager::Actions& transfers, bool collects) {
    for (BattleUnit* unit : dead) {
        PushDeathOpening(push, *unit);
        PushFall(push, *unit, transfers, true);
        if (collects) {
            for (const RDHTypes::DropData& drop : history.drops) {
                // Unlike a skill's death, which shows one drop, every drop recorded for the fallen
                // unit gets its own step.
                if (unit->IsSameUnit(drop.playerId, drop.deckId)) push.Push(std::make_shared<PROC_Drop>(&drop, unit));
            }
        }
        PushDeathClosing(push);
    }
}

}  // namespace

void BattleMainManager::rangeAttackPushProc(int t, eReplayMode, TimeSpan, const Actions& rangeAttacks,
                                            const Actions& transfers) {
    Pusher push(*this, t);
    for (const Action& history : rangeAttacks) {
        BattleUnit* attacker = GetUnit(history->playerId, history->deckId);
        if (!attacker || HistoryReading::ActOf(*history) != GameServer::eAct::RangeAttack) continue;
        Targets targets;
        for (const RDHTypes::ActResult& result : createSortActResults(*attacker, *history)) {
            // A reflecting unit stays among the targets here, whereas PushGroupAttacks leaves it
            // out.
            if (BattleUnit* unit = GetUnit(result.playerId, result.deckId)) targets.Add(unit, result.damage);
        }
        if (targets.units.empty()) continue;

        push.Push(Pusher::SetCurrentUnit(attacker));
        push.Push(Pusher::SetCurrentTargetUnit(targets.units.front()));
        // Buildings have no status window, so the first other target stands in for them. When all
        // targets are buildings this stays null, and neither the window nor the attacker's turn is
        // queued.
        const auto shown = std::ranges::find_if(targets.units, [](const BattleUnit* u) { return !u->IsBuilding(); });
        BattleUnit* shownTarget = shown == targets.units.end() ? nullptr : *shown;
        std::vector<BattleUnit*> survivors = SurvivorsOf(*this, *history);
        push.Focus(ActCell(*history));
        if (!attacker->IsBuilding()) push.Push(Pusher::DispUnitStatus(attacker));
        if (shownTarget) push.Push(Pusher::DispTargetUnitStatus(shownTarget));
        push.Push(Pusher::Wait(0.2f));
        if (!attacker->IsBuilding() && shownTarget)
            push.With(Pusher::SetDirection(attacker, shownTarget->GetGridPos()));
        // Must come before the reflections, which join the step queued last and so play along with
        // this attack.
        PushAttack(push, *attacker,
                   std::make_shared<PROC_AttackToTarget>(attacker, targets.units, ActCell(*history), targets.damages,
                                                         history));

        const std::vector<BattleUnit*> dead = PushRangeReflections(push, *attacker, *history);
        // One act can hold several results for a unit, so a survivor of one hit may have fallen to
        // another; it must not show the survival effect and then die.
        std::erase_if(survivors, [&](BattleUnit* u) { return std::ranges::find(dead, u) != dead.end(); });
        push.Push(turnCount(), std::make_shared<PROC_SurviveEffect>(IdsOf(survivors)));

        // An attacker felled by its own reflected blow collects nothing, and neither does a
        // spectator.
        const bool collects = attacker->isSelf && !watchingMode && !history->drops.empty() &&
                              std::ranges::find(dead, attacker) == dead.end();
        push.Push(Pusher::HideUnitStatus());
        push.Push(Pusher::HideTargetUnitStatus());
        push.Push(Pusher::Wait(0.2f));
        PushRangeDeaths(push, dead, *history, transfers, collects);
    }
}

// ---- Attacks

namespace {

/// "東軍 織田信長さん が撤退しました！！", coloured by the corps.
std::string RetreatMessage(const BattleUnit& unit) {
    // The bracketed hex values are inline colour tags, closed by [-]. A name of the Enemy corps
    // goes without the polite さん that the players' names get.
    switch (unit.corps) {
        case BattleUtil::eCorps::East: return "[ff4c4c]東軍 [-]" + unit.userName + "さん が撤退しました！！";
        case BattleUtil::eCorps::West: return "[4c80ff]西軍 [-]" + unit.userName + "さん が撤退しました！！";
        case BattleUtil::eCorps::Enemy: return "[ff804c]敵軍 [-]" + unit.userName + " が撤退しました！！";
    }
    // Reached for a corps that the switch does not name: the plain message without colour or name.
    return "撤退しました！！";
}

/// Those that the Enemy corps' attacks felled: the player's own units fall in view, the others with a retreat message.
void PushEnemyAttackDeaths(Pusher& push, const std::vector<BattleUnit*>& dead) {
    for (BattleUnit* unit : dead) {
        if (unit->isSelf) {
            push.FocusOn(*unit);
            push.Push(std::make_shared<PROC_UnitDie>(unit, nullptr));
            push.Push(std::make_shared<PROC_DeadAnime>(unit, false));
        } else {
            push.Push(std::make_shared<PROC_UnitDie>(unit, nullptr));
            // The text is composed now and captured by value, so the message no longer depends on
            // the unit, which has fallen by the time it shows.
            push.Push(1, Pusher::Call("RetreatMessage", [text = RetreatMessage(*unit)](BattleMainManager& m) {
                          // Over the skill name's place, the retreats of a turn stacking upwards.
                          static SiegeWorldMessages retreats;
                          // One static object serves all these callbacks, which is how a later
                          // message can take account of the ones before it.
                          retreats.AddWorldUnitMessage(m, text, Color::White(), 96, 0.1f, 2);
                      }));
        }
        push.Push(Pusher::Wait(0.2f));
    }
}

/// The Enemy corps' attacks start together after a zoom-out.
void PushEnemyAttacks(Pusher& push, const BattleMainManager::Actions& enemyAttacks) {
    BattleMainManager& mgr = push.m_mgr;
    auto towers = std::make_shared<std::vector<BattleUnit*>>();
    std::vector<BattleUnit*> survivors, dead;
    // Survivors are gathered over all attacks before any step is built, because the attacks play
    // together and share one survival effect after them.
    for (const Action& history : enemyAttacks) {
        if (!history->results) continue;
        for (const RDHTypes::ActResult& result : *history->results) {
            if (result.statusChange && result.statusChange->survive == 1)
                AddOnce(survivors, mgr.GetUnit(result.playerId, result.deckId));
        }
    }
    bool opened = false;
    for (const Action& history : enemyAttacks) {
        BattleUnit* attacker = mgr.GetUnit(history->playerId, history->deckId);
        if (!attacker || !history->results) continue;
        Targets targets;
        for (const RDHTypes::ActResult& result : *history->results) {
            BattleUnit* unit = mgr.GetUnit(result.playerId, result.deckId);
            if (!unit) continue;
            // Opens inside the loop, at the first result whose unit is known, so without such a
            // target neither the camera nor the status display is touched. The first attacker and
            // target become the current ones for the whole volley.
            if (!opened) {
                opened = true;
                push.Push(Pusher::SetCurrentUnit(attacker));
                push.Push(Pusher::SetCurrentTargetUnit(unit));
                push.Push(
                    Pusher::Call("DispAllEnemyAttackRange", [](BattleMainManager& m) { m.DispAllEnemyAttackRange(); }));
                push.Push(Pusher::Call("EnemyAttacksOpen", [](BattleMainManager& m) {
                    m.SetBattleStatusDisp(false);
                    if (const Ref<BattleUnitIconManager> icons = m.GetIconManager()) icons->SetAllUnitIconAlpha(0);
                    m.SetAutoClipSetting(false);
                }));
                push.Push(std::make_shared<PROC_GridScaling>(kCloseUpScale));
                push.Focus(GridCell(8, 8));
                push.Push(Pusher::Wait(0.2f));
            }
            if (result.remainHp < 1) AddOnce(dead, unit);
            targets.Add(unit, result.damage);
        }
        // Drops an attack whose targets are all unknown, so no step is built without a target.
        if (targets.units.empty()) continue;
        // With makes each attack join the opening's pause, so the whole volley lands together
        // whatever the number of attackers.
        push.With(std::make_shared<PROC_AttackToTarget>(attacker, targets.units, ActCell(*history), targets.damages,
                                                        history));
        if (attacker->IsBuilding()) AddOnce(*towers, attacker);
    }
    std::erase_if(survivors, [&](BattleUnit* u) { return std::ranges::find(dead, u) != dead.end(); });
    push.Push(mgr.turnCount(), std::make_shared<PROC_SurviveEffect>(IdsOf(survivors)));
    PushEnemyAttackDeaths(push, dead);
    // Undoes the opening: the clip comes back and the attack ranges go. It is queued even when
    // there was no Enemy attack, as this function has no early return.
    push.Push(1, Pusher::Call("EnemyAttacksClose", [towers](BattleMainManager& m) {
                  m.SetAutoClipSetting(true);
                  ClearCompounds(*towers);
                  m.HideAttackRange();
              }));
}

/// What the attacks of one group leave for the steps after them.
struct GroupOutcome {
    std::vector<BattleUnit*> survivors, dead;
    /// The targets that sent an attack back.
    std::vector<int> reflected;
};

/// The attacks of one group on its target, played at once after the focus; the drops of the player's own attacks are
/// collected for the death that follows.
GroupOutcome PushGroupAttacks(Pusher& push, const BattleMainManager::Actions& group,
                              std::vector<const std::vector<RDHTypes::DropData>*>& collected) {
    BattleMainManager& mgr = push.m_mgr;
    GroupOutcome outcome;
    bool groupOpened = false;
    for (const Action& history : group) {
        // The results are dereferenced below, so an entry without them has to leave here.
        if (HistoryReading::ActOf(*history) != GameServer::eAct::Attack || !history->results) continue;
        BattleUnit* attacker = mgr.GetUnit(history->playerId, history->deckId);
        if (!attacker) continue;
        const GridCell cell = ActCell(*history);
        Targets targets;
        bool firstResult = true;
        for (const RDHTypes::ActResult& result : *history->results) {
            BattleUnit* unit = mgr.GetUnit(result.playerId, result.deckId);
            if (!unit) continue;
            // A reflected result skips the rest of the loop: its unit is neither target nor
            // survivor of this attack, and the damage goes to the attacker. The list of reflecting
            // ids spans the whole group, so a unit that throws back two attackers' blows shows its
            // effect once.
            if (Reflected(result)) {
                if (outcome.reflected.empty()) push.With(mgr.m_turnCount, Pusher::AutoClip(false));
                push.With(mgr.m_turnCount,
                          std::make_shared<PROC_ReflectAttack>(unit, attacker, result.damage, outcome.reflected));
                if (result.remainHp < 1 && result.damage > 0) AddOnce(outcome.dead, attacker);
                outcome.reflected.push_back(unit->uniqueID);
                continue;
            }
            targets.Add(unit, result.damage);
            if (result.statusChange && result.statusChange->survive == 1) AddOnce(outcome.survivors, unit);
            // Camera, current units and status windows are set once per group, from its first
            // result that was not reflected; the attackers after that join in without moving the
            // view.
            if (!groupOpened) {
                groupOpened = true;
                push.Push(Pusher::SetCurrentUnit(attacker));
                push.Push(Pusher::SetCurrentTargetUnit(unit));
                if (attacker->UnitType == eUnitType::Tenshu) {
                    push.Push(std::make_shared<PROC_GridFocusing>(attacker->GetNextGridPos(false, -1), kFocusX, 0.1f,
                                                                  kFocusWait));
                } else {
                    // A building that shoots in a united siege can stand far from its target, so
                    // the camera takes the middle: a tower on (4, 4) and a target on (10, 8) give
                    // (7, 6).
                    const bool between = mgr.battle().isUnitedSiege() && attacker->IsBuilding();
                    push.Focus(between ? (attacker->GetGridPos() + unit->GetGridPos()) * 0.5f : cell);
                    if (!attacker->IsBuilding()) push.Push(Pusher::DispUnitStatus(attacker));
                    if (!unit->IsBuilding()) push.Push(Pusher::DispTargetUnitStatus(unit));
                }
                push.Push(Pusher::Wait(0.2f));
            }
            // Each attacker turns once, towards the cell of the act and not towards single
            // targets. For the attack that opens the group the turn joins the pause just queued.
            if (firstResult && !attacker->IsBuilding()) push.With(Pusher::SetDirection(attacker, cell));
            firstResult = false;
            if (Fells(result)) AddOnce(outcome.dead, unit);
        }
        PushAttack(push, *attacker,
                   std::make_shared<PROC_AttackToTarget>(attacker, targets.units, cell, targets.damages, history));
        // Stores a pointer into the history, so the groups have to outlive the collected list; in
        // AttackPushProc the caller owns them during the whole build.
        if (!mgr.watchingMode && attacker->isSelf && !history->drops.empty()) collected.push_back(&history->drops);
    }
    return outcome;
}

/// The deaths of a group, each with the drops collected before it; true when a Headquarters fell.
bool PushGroupDeaths(Pusher& push, const std::vector<BattleUnit*>& dead, const BattleMainManager::Actions* next,
                     const BattleMainManager::Actions& transfers,
                     std::vector<const std::vector<RDHTypes::DropData>*>& collected) {
    bool headquarters = false;
    for (BattleUnit* unit : dead) {
        // The finishing attack, sorted behind this group, plays this unit's death.
        const bool nextFells = next && !next->empty() && next->front()->results &&
                               std::ranges::any_of(*next->front()->results, [&](const auto& r) {
                                   return unit->IsSameUnit(r.playerId, r.deckId);
                               });
        // Skipping leaves the collected drops in place, so they pass on to the group that does
        // play the death. A skipped Headquarters does not report its fall either, which lets the
        // finishing attack still be built.
        if (nextFells) continue;
        PushDeathOpening(push, *unit);
        PushFall(push, *unit, transfers, false);
        for (const auto* drops : collected) {
            // Takes the first drop of each collected attack, without matching it to the unit.
            if (!drops->empty()) push.Push(std::make_shared<PROC_Drop>(&drops->front(), unit));
        }
        // The first death played takes all the collected drops: with two dead in a group, the
        // second shows none, and nothing is handed out twice.
        collected.clear();
        if (unit->UnitType == eUnitType::Headquarters) headquarters = true;
        PushDeathClosing(push);
    }
    return headquarters;
}

}  // namespace

void BattleMainManager::AttackPushProc(int t, eReplayMode, TimeSpan, const Actions& enemyAttacks,
                                       const std::vector<Actions>& groups, const Actions& transfers) {
    Pusher push(*this, t);
    PushEnemyAttacks(push, enemyAttacks);

    // The groups of attacks on one target, each played at once; a fallen Headquarters stops the attacks that follow.
    bool stop = false;
    // Lives across the groups, because a death left to the next group needs the drops that this
    // one collected.
    std::vector<const std::vector<RDHTypes::DropData>*> collected;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        GroupOutcome outcome;
        // After a fallen Headquarters the outcome stays empty: the remaining groups queue no
        // attacks or deaths, but still hide the windows, pause and pass an empty list to the
        // survival effect.
        if (!stop) outcome = PushGroupAttacks(push, groups[g], collected);
        // Counterpart of the clip that PushGroupAttacks switches off at the first reflection;
        // without a reflection it was never touched.
        if (!outcome.reflected.empty()) push.Push(turnCount(), Pusher::AutoClip(true));
        push.Push(Pusher::HideUnitStatus());
        push.Push(Pusher::HideTargetUnitStatus());
        push.Push(Pusher::Wait(0.2f));
        std::erase_if(outcome.survivors,
                      [&](BattleUnit* u) { return std::ranges::find(outcome.dead, u) != outcome.dead.end(); });
        push.Push(turnCount(), std::make_shared<PROC_SurviveEffect>(IdsOf(outcome.survivors)));
        // Null for the last group, which tells PushGroupDeaths that no later attack can take over
        // a death.
        const Actions* next = g + 1 < groups.size() ? &groups[g + 1] : nullptr;
        if (PushGroupDeaths(push, outcome.dead, next, transfers, collected)) stop = true;
    }
}

// ---- Doom cancels, poison and revivals

void BattleMainManager::DoomCancelPushProc(int t, eReplayMode mode, const Actions& dooms) {
    if (!Animates(mode)) return;
    Pusher push(*this, t);
    for (const Action& history : dooms) {
        BattleUnit* unit = GetUnit(history->playerId, history->deckId);
        // A unit without soldiers or already dead has no countdown left to cancel on the board.
        if (!unit || unit->HPinAI <= 0 || unit->isDead()) continue;
        push.Push(Pusher::SetCurrentUnit(unit));
        push.FocusOn(*unit);
        // The flag tells a cancel from a countdown; PushTurnRecovery builds the same step with
        // false.
        push.Push(std::make_shared<PROC_DoomCountDown>(unit, true));
    }
}

void BattleMainManager::PoisonPushProc(int t, eReplayMode mode, const Actions& poisons) {
    if (!Animates(mode)) return;
    Pusher push(*this, t);
    for (const Action& history : poisons) {
        BattleUnit* unit = GetUnit(history->playerId, history->deckId);
        if (!unit) continue;
        push.Push(std::make_shared<PROC_Poison>(unit, history));
        // The poison itself is already queued, so this only ends the entry when there is no death
        // to show. The first result decides: 0 soldiers left goes on to the talk and the death, 1
        // or more stops here.
        if (!HistoryReading::HasResults(history) || history->results->front().remainHp >= 1) continue;
        PushDeadTalk(push, *unit);
        push.Push(std::make_shared<PROC_UnitDie>(unit, nullptr));
        push.Push(Pusher::Wait(0.1f));
        if (!m_enablePlayerAI) push.Push(std::make_shared<PROC_DeadAnime>(unit, false));
    }
}

void BattleMainManager::RevivePushProc(int t, eReplayMode mode, const Actions& revives) {
    // Only logging is excluded, so a mode that does not animate still focuses the cell and revives
    // the unit; it just skips the selection.
    if (mode == eReplayMode::OnlyLog) return;
    Pusher push(*this, t);
    for (const Action& history : revives) {
        BattleUnit* unit = GetUnit(history->playerId, history->deckId);
        if (!unit || HistoryReading::ActOf(*history) != GameServer::eAct::Revive ||
            !HistoryReading::HasResults(history))
            continue;
        if (Animates(mode)) push.Push(Pusher::SelectUnit(unit));
        push.Focus(ActCell(*history));
        // The check above has made sure that there is a first result; its soldiers and statuses
        // are what the unit comes back with.
        const RDHTypes::ActResult& result = history->results->front();
        push.Push(std::make_shared<PROC_Revive>(unit, ActCell(*history), result.remainHp, result.statusChange,
                                                result.statusChangeRecord));
    }
}

// ---- The start of a corps' turn

void BattleMainManager::SetReinforceEffect(BattleUtil::eCorps corps) {
    std::vector<BattleUnit*> arrivals;
    // A positive noMoveCnt is what marks a unit of this corps as newly arrived.
    std::ranges::copy_if(m_battle->units.EastOrWestList(corps), std::back_inserter(arrivals),
                         [](const BattleUnit* unit) { return unit->noMoveCnt > 0; });
    int id = 0;
    const LocalBattle::ReinforceInfo* wave = m_localBattle ? m_localBattle->IsAddReinforce(m_turnCount, id) : nullptr;
    // Both are needed: units that cannot move yet without a wave planned for this turn, or a wave
    // without such units, play nothing. Without a local battle the wave is null as well.
    if (arrivals.empty() || !wave) return;
    Pusher push(*this, m_turnCount);
    push.Push(Pusher::Call("HideTurnUI", [](BattleMainManager& m) { m.HideTurnUI(true, true, true); }));
    push.Push(std::make_shared<PROC_AddReinforce>(arrivals));
    // The wave's dialogue is held back whenever m_waitReviveTurn has any value but -1.
    if (m_waitReviveTurn == -1 && wave->m_talkID > 0) push.Push(std::make_shared<PROC_Talk>(wave->m_talkID, false));
    push.Push(Pusher::Call("ReinforcementsArrived", [](BattleMainManager& m) {
        // The arrivals' icons stand over the cells that they reached, aside where the board is crowded.
        for (BattleUnit* unit : m.battle().units.unitList())
            m.SetOffsetBattleIcon(*unit, unit->GetGridPos(), BattleMainManager::BATTLEICON_OFFSET_X);
        // The turn display hidden by the first step comes back in the player's own turn only.
        if (m.battle().isMyTurn()) m.DispTurnUI();
    }));
}

void BattleMainManager::PushTurnRecovery(BattleUtil::eCorps corps) {
    Pusher push(*this, m_turnCount);
    // A united siege has no recovery of the whole corps; the doom countdowns below still run
    // there.
    if (!m_battle->isUnitedSiege()) {
        push.Push(std::make_shared<PROC_WholeRecovery>(corps));
        push.With(std::make_shared<PROC_ChangeCorpsSoldier>(turnCount(), false));
    }
    for (BattleUnit* unit : m_battle->units.CorpsList(corps)) {
        const int doom = unit->GetStatusChange().doomCnt;
        const bool strikes = doom == BattleSkillParam::DoomCnt_DieNum;
        const bool cancelled = doom == BattleSkillParam::DoomCnt_CancelNum;
        // A unit killed by its doom is already dead here, yet its final countdown has to be shown,
        // so that one case passes.
        if (unit->isDead() && !strikes) continue;
        // The recorded count equals the one on display, so there is no change to play.
        if (unit->GetDoomCnt_fromRecord() == unit->DispDoomCnt) continue;
        // Lets through a running count such as 3 and the two special values, whatever numbers they
        // hold; a count of 0 that is neither of them means no doom and is skipped.
        if (doom < 1 && !strikes && !cancelled) continue;
        push.Push(std::make_shared<PROC_StateChange>(BattleState::WaitDoomCntDown));
        push.Focus(unit->GetGridPos());
        push.Push(std::make_shared<PROC_DoomCountDown>(unit, false));
        // The announcement follows only a countdown that killed, not one that ticked or was
        // cancelled.
        if (strikes && !m_enablePlayerAI) push.Push(std::make_shared<PROC_DeadAnime>(unit, false));
    }
}

}  // namespace tw
