// The steps of a lord's act: his strikes, skill, build, revival and poison, his coming and his leaving.
#include "game/battle/siege/SiegeActSteps.h"

#include <algorithm>
#include <ranges>

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/playback/skill/BattleSkillStage.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/battle/siege/SiegeActSupport.h"
#include "game/battle/units/BattleBuildingUnitObject.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/data/BattleEntryInfo.h"
#include "game/master/BattleSkillEffects.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleUnit.h"
#include "messages/siege.h"

namespace tw {

// Queues a strike in a fixed order: the striker turns and deploys, one blow step plays, the struck
// units answer, the survive effect runs and the deaths come last. The results are sorted first:
// plain ones go into damage lists keyed by uniqueID, thrown-back ones go to JoinReflection.
// Returns true only when AnswerBlows hands back a keep's record with remainHp below 1.
bool SiegeActSteps::PlayerAttackPushProc_US(BattleUnit& attacker, const History& history, GridCell target) {
    std::vector<int> survive = SurviveList(history);
    if (!attacker.IsBuilding()) {
        Queue(std::make_shared<PROC_SetDirectionBackground>(&attacker, target));
        Queue(std::make_shared<PROC_WaitTime>(0.1f));
    }
    Queue(std::make_shared<PROC_DeployUnit>(&attacker));
    std::map<int, std::vector<int>> damages;
    std::vector<int> reflected;
    std::vector<BattleUnit*> dead;
    BattleUnit* struck = nullptr;
    // A blow of the garrison may land on several lords at once: each is struck, and left with his own soldiers.
    std::vector<BattleUnit*> struckUnits;
    // Tells results that name no known unit from results that were all thrown back. In the first
    // case the blow is still played, with no target and an empty damage list; in the second no
    // blow step is queued.
    bool anyUnit = false;
    for (const siege::ActResult& result : history.results) {
        BattleUnit* unit = UnitOfResult(result);
        if (!unit) continue;
        anyUnit = true;
        // Ends as the unit of the last result that resolved, a thrown-back one included. The
        // single-target step and AnswerBlows both work on this unit.
        struck = unit;
        if (!siege::IsReflection(result)) {
            // A unit struck twice in one entry gets one list with both numbers: damages of 30 and
            // 20 give {30, 20}, while struckUnits holds the unit once. So several stays false for
            // it.
            damages[unit->uniqueID].push_back(result.damage);
            AddOnce(struckUnits, unit);
            continue;
        }
        JoinReflection(*unit, attacker, result, reflected, dead);
    }
    const bool several = struckUnits.size() > 1;
    if (several) {
        Queue(std::make_shared<PROC_AttackToTarget>(&attacker, struckUnits, target, damages,
                                                    siege::AsBattleHistory(history, attacker)));
        Queue(std::make_shared<PROC_WaitTime>(0.1f));
    } else if ((!damages.empty() || !anyUnit) && !history.results.empty()) {
        // The blow shows what it left the unit struck: a record of the blow thrown back tells the striker's soldiers.
        const auto plain =
            std::ranges::find_if(history.results | std::views::reverse,
                                 [](const siege::ActResult& result) { return !siege::IsReflection(result); });
        // The search runs from the back, so of plain, plain, thrown back it shows the second.
        // Reaching rend means that no plain record exists, and then the last record stands in; the
        // check for empty results above keeps back() valid.
        const siege::ActResult& shown = plain == history.results.rend() ? history.results.back() : *plain;
        Queue(std::make_shared<PROC_AttackToTargetBackground>(&attacker, struck, target, shown,
                                                              struck ? damages[struck->uniqueID] : std::vector<int>{}));
        Queue(std::make_shared<PROC_WaitTime>(0.1f));
    }
    // Must run before the survive list is pruned below, because it adds the felled units to dead.
    // Without a resolved unit there is nobody to answer and no keep to report.
    const siege::ActResult* keepResult = struck ? AnswerBlows(history, *struck, several, dead) : nullptr;
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
    // The fallen leave the list before PROC_SurviveEffect is made from it, so the effect is not
    // given a unit that the death steps then take.
    for (const BattleUnit* unit : dead) std::erase(survive, unit->uniqueID);
    Queue(std::make_shared<PROC_SurviveEffect>(survive));
    if (!dead.empty()) DeadPushProc_US(&attacker, &history, dead, keepResult);
    // A record of the keep alone is not a fall: remainHp 40 gives false, remainHp 0 gives true.
    return keepResult && keepResult->remainHp < 1;
}

// Walks the results once more after the blow: joins the keep's damage, queues the wear of turrets
// and watchtowers, and collects the felled in dead. The pointer returned points into
// history.results, so it is good only as long as the history is; it is null when no keep was
// damaged by the last record.
const RDHTypes::ActResult* SiegeActSteps::AnswerBlows(const History& history, BattleUnit& struck, bool several,
                                                      std::vector<BattleUnit*>& dead) {
    const siege::ActResult* keepResult = nullptr;
    for (std::size_t i = 0; i < history.results.size(); ++i) {
        const siege::ActResult& result = history.results[i];
        // Each branch below asks for a plain record, so a thrown-back one passes through this loop
        // without effect.
        const bool plain = !siege::IsReflection(result);
        // Each unit struck answers for its own result; a single target's results are all its own.
        BattleUnit* own = several && plain ? UnitOfResult(result) : &struck;
        if (!own) continue;
        // Only the last record of the entry can speak for the keep. A keep struck three times thus
        // gets one damage step, with the values of the third record.
        if (plain && siege::IsKeep(*own) && i + 1 == history.results.size() && result.damage >= 1) {
            Join(std::make_shared<PROC_EnemyDamageBackground>(result.remainHp, result.hp));
            keepResult = &result;
        }
        // Damage of 0 is no death, even with remainHp 0: damage 50 and remainHp 0 fells the unit,
        // damage 0 and remainHp 0 does not.
        if (plain && (result.remainHp > 0 || result.damage < 1)) {
            if (siege::WearsDown(*own)) LessenPushProc_US(*own, result, false);
        } else if (plain) {
            // Two records of the same unit may both show remainHp 0; adding it once keeps it from
            // dying twice.
            AddOnce(dead, own);
        }
        // A blow thrown back fells the striker on his own side, which earns nobody points.
        if (plain && result.remainHp <= 0 && result.damage >= 1 && !m_screen.isUnitedFront())
            UpdateFiercePoint(history, *own);
    }
    return keepResult;
}

// Plays a blow that may land on many units as one step for all of them. Thrown-back results are
// joined on their own, TallyHits sorts the rest, and the survive effect and deaths follow as in
// the single strike. Returns whether the keep fell.
bool SiegeActSteps::PlayerRangeAttackPushProc_US(BattleUnit& unit, const History& history) {
    std::vector<BattleUnit*> targets;
    std::map<int, std::vector<int>> damages;
    createRangeAttackTargetAndDamageList_US(history, targets, damages);
    // Leaves before anything is queued, so an entry without targets plays nothing at all.
    if (targets.empty()) return false;
    // The unit of the history's uid takes the thrown-back blows; when it cannot be found, the unit
    // passed in stands in for it.
    BattleUnit* attacker = UnitOf(history.uid);
    if (!attacker) attacker = &unit;
    std::vector<int> survive = SurviveList(history);
    const GridCell cell = siege::ActCell(history);
    if (!unit.IsBuilding()) {
        Queue(std::make_shared<PROC_SetDirection>(&unit, cell));
        // The callback runs later, when the queue reaches it, so it holds a handle and looks the
        // unit up again instead of trusting a pointer from now.
        QueueCallback([handle = HandleOf(&unit)] {
            if (const auto shown = handle.lock())
                if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*shown)) figure->DeployMembers();
        });
        Queue(std::make_shared<PROC_WaitTime>(0.25f));
    }
    Queue(std::make_shared<PROC_AttackToTarget>(&unit, targets, cell, damages, siege::AsBattleHistory(history, unit)));
    std::vector<int> reflected;
    std::vector<BattleUnit*> dead;
    for (const siege::ActResult& result : history.results) {
        BattleUnit* hit = UnitOfResult(result);
        if (!hit || !siege::IsReflection(result)) continue;
        JoinReflection(*hit, *attacker, result, reflected, dead);
    }
    if (!reflected.empty()) QueueClipping(true);
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
    const siege::ActResult* keepResult = nullptr;
    // Fills dead and keepResult, so the fierce points, the pruning of survive and the death steps
    // below all depend on its coming first.
    const bool keepFell = TallyHits(history, dead, keepResult);
    // Called once per entry however many fell: with three dead, only the first in the list is
    // passed. AnswerBlows differs, calling it for each felling record.
    if (!m_screen.isUnitedFront() && !dead.empty()) UpdateFiercePoint(history, *dead.front());
    for (const BattleUnit* fallen : dead) std::erase(survive, fallen->uniqueID);
    Queue(std::make_shared<PROC_SurviveEffect>(survive));
    if (!dead.empty()) DeadPushProc_US(&unit, &history, dead, keepResult);
    return keepFell;
}

// Shared by the range attack and the skill. It appends to dead and leaves keepResult untouched
// when no keep was damaged, so callers must start it at null. The pointer that it sets points into
// history.results.
bool SiegeActSteps::TallyHits(const History& history, std::vector<BattleUnit*>& dead,
                              const siege::ActResult*& keepResult) {
    bool keepFell = false;
    for (const siege::ActResult& result : history.results) {
        BattleUnit* hit = UnitOfResult(result);
        // A reflected blow is shown by its own step.
        if (!hit || siege::IsReflection(result)) continue;
        // Felling takes three things: damage of at least 1, a unit that still has HP, and nothing
        // left afterwards. Damage 30 with remainHp 0 fells a unit of HP 30, but not one whose HP
        // is already 0.
        if (result.damage < 1 || hit->HP < 1 || result.remainHp > 0) {
            if (siege::WearsDown(*hit)) LessenPushProc_US(*hit, result, true);
        } else {
            AddOnce(dead, hit);
        }
        // Stands outside the branch above, so a felled keep is both put among the dead and
        // reported through keepResult.
        if (siege::IsKeep(*hit) && result.damage > 0) {
            Join(std::make_shared<PROC_EnemyDamageBackground>(result.remainHp, result.hp));
            keepResult = &result;
            // Each later record of the keep overwrites the answer: remainHp 40 and then 0 ends as
            // true.
            keepFell = result.remainHp < 1;
        }
    }
    return keepFell;
}

// Queues the skill's own display first and then, only for skills that can hurt, the wear and
// deaths that follow from its results. Returns whether the keep fell.
bool SiegeActSteps::PlayerSkillPushProc_US(BattleUnit& caster, const History& history) {
    if (history.results.empty() || !history.act) return false;
    const BattleSkillParam::Ptr row = BattleSkillParam::GetByIntelligence(history.act->actParam, caster.intelligence);
    Queue(std::make_shared<PROC_UseSkill>(BattleSkillStage::Make(), history));
    Queue(std::make_shared<PROC_WaitTime>(0.1f));
    // The skill has already been queued at this point; only the tally is skipped. A row without
    // damage and with m_Soldier 0 stops here, and so does a missing row.
    if (!row || (!row->DealsDamage() && row->m_Soldier <= 0)) return false;
    const siege::ActResult* keepResult = nullptr;
    std::vector<BattleUnit*> dead;
    const bool keepFell = TallyHits(history, dead, keepResult);
    if (!m_screen.isUnitedFront() && !dead.empty()) UpdateFiercePoint(history, *dead.front());
    if (!dead.empty()) DeadPushProc_US(&caster, &history, dead, keepResult);
    return keepFell;
}

// Raises the tower from a callback, so that it appears when the queue reaches this act and not
// while the steps are still being laid out.
void SiegeActSteps::PlayerBuildPushProc_US(BattleUnit& builder, const History& history) {
    // A build without its tower's record raised nothing that the others can see.
    BattleUnit* tower = history.unit ? UnitOf(history.unit->uid) : nullptr;
    if (!tower || !siege::IsTower(*tower)) return;
    // The rounds left are copied now, while the history is at hand, and the two units are held by
    // handle. If only the builder has gone by then, the tower is still raised, with a null
    // builder.
    Queue(std::make_shared<PROC_Callback>(
        [screen = BattleMainManager::Instance(), handle = HandleOf(tower), by = HandleOf(&builder),
         rounds = history.unit->buildRemain] {
            const auto raised = handle.lock();
            if (screen && raised) RaiseSiegeTower(*screen, *raised, by.lock().get(), rounds);
        },
        "SiegeRaiseTower"));
}

// The player's own revival moves the view to the cell; another lord's is told by a text instead.
// Both then share the revival step, the fierce valor and the icon in the bar.
void SiegeActSteps::PlayerRevivePushProc_US(BattleUnit& unit, const History& history) {
    const GridCell cell = siege::ActCell(history);
    if (unit.isSelf) {
        // Clipping is turned off only for the player's own unit and turned on again by the last
        // line, under the same condition. The two must stay paired.
        QueueClipping(false);
        Queue(MakeGridScaling(3));
        Queue(MakeGridFocus(cell));
    } else {
        ShowText(Named(unit, siege::kRevived) + GameMessage::Get(Msg::BattleMessageUSContinued), siege::kTextHeight,
                 siege::kTextDelay, siege::kTextSeconds);
    }
    const siege::ActResult* first = history.results.empty() ? nullptr : &history.results.front();
    // An entry without results still plays, with 0 soldiers and no status change.
    Queue(std::make_shared<PROC_Revive>(&unit, cell, first ? first->remainHp : 0, first ? first->statusChange : nullptr,
                                        first ? first->statusChangeRecord : std::nullopt));
    QueueFierceValor(unit, history);
    // The revived lord waits his turn in the bar again.
    QueueCallback([screen = BattleMainManager::Instance(), handle = HandleOf(&unit)] {
        if (const auto revived = handle.lock(); revived && screen && screen->waitPlayerController())
            screen->waitPlayerController()->AddUnitIcon(*revived);
    });
    if (unit.isSelf) QueueClipping(true);
}

// Queues the poison step and, when the unit has nothing left, its death. Returns true only when
// the unit that died is the keep.
bool SiegeActSteps::PoisonPushProc_US(BattleUnit& unit, const History& history) {
    const BattleMode mode = m_screen.mode();
    if (mode == BattleMode::PlayingAllyAction || mode == BattleMode::PlayingReplayAction)
        Queue(MakeGridFocus(unit.GetNextGridPos(false, -1)));
    Queue(std::make_shared<PROC_Poison>(&unit, siege::AsBattleHistory(history, unit)));
    if (history.results.empty()) return false;
    const siege::ActResult& result = history.results.front();
    // Against the CPU the value comes from the unit's own HP: HP 100 and damage 30 give 70. A
    // remainHp below 1 forces 0 there whatever the HP says. In other battles remainHp is taken as
    // it is.
    const int hpAfter =
        BattleEntryInfo::vsCPU() ? (result.remainHp < 1 ? 0 : unit.HP - result.damage) : result.remainHp;
    std::vector<BattleUnit*> dead;
    const siege::ActResult* keepResult = nullptr;
    if (hpAfter < 1) {
        dead.push_back(&unit);
        if (siege::IsKeep(unit)) keepResult = &result;
    }
    if (siege::WearsDown(unit) && result.remainHp > 0) LessenPushProc_US(unit, result, false);
    // Poison has no striker, so the deaths go out without an attacker or a history.
    if (!dead.empty()) DeadPushProc_US(nullptr, nullptr, dead, keepResult);
    // Unlike in the strikes, keepResult is set here only on a death, so being non-null is enough.
    return keepResult != nullptr;
}

// Works in two passes: first the lords walk in, then their texts are queued, so no text comes
// between two walks. The entered list is read and extended, and a unit already in it does not walk
// again.
void SiegeActSteps::PlayerEnterPushProc_US(const Histories& entries, std::vector<int>& entered) {
    bool first = true;
    for (const HistoryPtr& entry : entries) {
        BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr;
        if (!unit || std::ranges::find(entered, unit->uniqueID) != entered.end()) continue;
        entered.push_back(unit->uniqueID);
        // Every lord who comes walks in with the others.
        WalkIn(*unit, *entry, !first);
        // Changes only after a lord has really been sent in, so skipped entries do not use up the
        // first place. Three lords A, B and C get false, true and true as the last argument of
        // WalkIn.
        first = false;
    }
    const float height =
        m_screen.mode() == BattleMode::BattleNotStartedYet ? siege::kTextHeightBeforeBattle : siege::kTextHeight;
    for (const HistoryPtr& entry : entries) {
        if (BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr) QueueEntryText(*unit, *entry, height);
    }
}

// Builds the text now but shows it, sets the presence state and adds the icon when the queue gets
// there. The callback keeps the address of m_messages, which must therefore outlive the queue.
void SiegeActSteps::QueueEntryText(BattleUnit& unit, const History& entry, float height) {
    const std::string text = Named(unit, siege::kEntered) + GameMessage::Get(Msg::UnitedSiegePlayerIn);
    QueueCallback([screen = BattleMainManager::Instance(), messages = &m_messages, handle = HandleOf(&unit), text,
                   height, presence = entry.presence] {
        if (screen)
            messages->AddWorldUnitMessage(*screen, text, Color::White(), height, siege::kTextDelay,
                                          siege::kTextSeconds);
        const auto shown = handle.lock();
        // The text needs only the screen and has already been shown; what follows needs the unit
        // itself.
        if (!shown) return;
        shown->presenceState = presence;
        // A lord of the player's side who comes waits his turn in the bar; a spectator has no bar.
        if (screen && !screen->watchingMode && screen->waitPlayerController())
            screen->waitPlayerController()->AddUnitIcon(*shown);
    });
}

std::string SiegeActSteps::LeavingText(const BattleUnit& unit, const History& retirement) const {
    // Only an actParam of 4 selects the sent-away text. A retirement without its act gets the
    // ordinary one.
    const bool sentAway = retirement.act && retirement.act->actParam == 4;
    return sentAway ? GameMessage::Get(Msg::UnitedSiegePlayerOut, GameMessage::eKeyword::STR1, unit.userName)
                    : Named(unit, siege::kFell) + "合戦場から離脱しました。";
}

// For a unit that has no building figure when the step runs, this does nothing.
void SiegeActSteps::QueueClearCompound(BattleUnit& unit) {
    QueueCallback([handle = HandleOf(&unit)] {
        if (const auto building = handle.lock())
            if (const auto figure = BattleBuildingUnitObject::Of(*building)) figure->ClearCompoundAnimSprite();
    });
}

// The replay brings in one lord per entry, so he walks alone and no entered list is kept. Without
// an act there is no cell to focus on, and nothing is queued.
void SiegeActSteps::PlayerEnterPushProc_US_Replay(BattleUnit& unit, const History& entry) {
    if (!entry.act) return;
    Queue(MakeGridFocus(siege::ActCell(entry)));
    WalkIn(unit, entry, false);
    QueueEntryText(unit, entry, siege::kTextHeight);
}

// Takes the unit away inside the queue, as the live version does, but leaves the waiting bar and
// m_ownForceLeave alone.
void SiegeActSteps::PlayerRetirePushProc_US_Replay(BattleUnit& unit, const History& retirement) {
    QueueCallback([screen = BattleMainManager::Instance(), messages = &m_messages, handle = HandleOf(&unit),
                   text = LeavingText(unit, retirement)] {
        const auto leaving = handle.lock();
        if (!screen || !leaving) return;
        BattleUnitObject::Die(*leaving);
        screen->battle().units.Remove(*leaving);
        messages->AddWorldUnitMessage(*screen, text, Color::White(), siege::kTextHeight, siege::kTextDelay,
                                      siege::kTextSeconds);
    });
}

// With an entered list, retirements are matched against the lords who came in the same batch; with
// null, nobody is put into the waiting state and no closing pause is added.
void SiegeActSteps::PlayerRetirePushProc_US(const Histories& retirements, const std::vector<int>* entered) {
    for (const HistoryPtr& entry : retirements) {
        BattleUnit* unit = entry ? UnitOf(entry->uid) : nullptr;
        if (!unit) continue;
        // Set at once, while the steps are being queued, not when the unit is taken away. It is
        // not cleared here.
        if (unit->isSelf) m_ownForceLeave = true;
        // A lord who leaves without having come in this batch stands still until his turn to go comes.
        const bool cameNow = entered && std::ranges::find(*entered, unit->uniqueID) != entered->end();
        // With entered {5} and retirements of 5 and 8, unit 8 is put into the waiting state now,
        // while 5 is left alone because he still has to walk in.
        if (entered && !cameNow)
            if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*unit)) figure->SetWaitRetireState();
        const std::string text = LeavingText(*unit, *entry);
        const float height =
            m_screen.mode() == BattleMode::BattleNotStartedYet ? siege::kTextHeightBeforeBattle : siege::kTextHeight;
        QueueCallback(
            [screen = BattleMainManager::Instance(), messages = &m_messages, handle = HandleOf(unit), text, height] {
                const auto leaving = handle.lock();
                if (!screen || !leaving) return;
                if (leaving->isSelf) screen->HideWaitPlayer(false);
                // The figure dies before the unit is removed from the battle. The locked handle
                // keeps the unit usable for the icon's removal after that.
                BattleUnitObject::Die(*leaving);
                screen->battle().units.Remove(*leaving);
                messages->AddWorldUnitMessage(*screen, text, Color::White(), height, siege::kTextDelay,
                                              siege::kTextSeconds);
                if (screen->waitPlayerController()) screen->waitPlayerController()->RemoveUnitIcon(*leaving);
            });
    }
    if (entered && m_ownForceLeave) Queue(std::make_shared<PROC_WaitTime>(0.5f));
}

}  // namespace tw
