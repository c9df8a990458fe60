/*
 * Turns siege history into steps on the battle screen's background queue. A live batch is cut into
 * the lords' part and the garrison's part, each is sorted, and its acts go to the methods that
 * build their steps; a replay takes the entries in recorded order, and the lords' batches and the
 * replay share QueueActSteps. Code here runs at two times: loops decide from the field as it
 * stands while queueing, and callbacks change it once the queue reaches them. The order of the
 * Queue and Join calls is therefore the order seen on the board. Callbacks hold units through
 * handles and lock them before use.
 */
#include "game/battle/siege/SiegeActSteps.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/siege/SiegeActSupport.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/BattleUnitManager.h"

namespace tw {

namespace siege {

// A siege record names its actor by serial id alone, while this form wants the user and deck ids,
// so they are taken from the unit that acts.
std::shared_ptr<RDHTypes::BattleHistory> AsBattleHistory(const WTBHistory& history, const BattleUnit& actor) {
    auto converted = std::make_shared<RDHTypes::BattleHistory>();
    converted->playerId = actor.userID;
    converted->deckId = actor.deckID;
    converted->tracks = history.tracks;
    converted->act = history.act;
    converted->results = history.results;
    converted->message = history.message;
    return converted;
}

BattleUnit* OwnerOf(const BattleUnitManager& units, const BattleUnit& tower) {
    // Lord and tower share a userID, so the building check keeps the search from answering the
    // tower itself. The first match wins, and null means the lord is not on the field.
    for (BattleUnit* unit : units.unitList()) {
        if (unit && unit->userID == tower.userID && !unit->IsBuilding()) return unit;
    }
    return nullptr;
}

}  // namespace siege

namespace {

/// A siege is played as one long turn.
constexpr int kSiegeTurn = 1;

/// Whether the act plays steps of its own beyond its route.
bool ShowsAnAct(const siege::WTBHistory& history) {
    // Builds, recoveries and bare walks are left out, so the player's turn start is never queued
    // directly behind one of them.
    return siege::IsStrike(history) || siege::ActIs(history, siege::eAct::Revive) ||
           siege::ActIs(history, siege::eAct::Poison);
}

}  // namespace

// Both arguments are kept by reference, and some queued callbacks capture this object or the
// messages, so all three must live until those steps have run.
SiegeActSteps::SiegeActSteps(BattleMainManager& screen, SiegeWorldMessages& messages)
    : m_screen(screen), m_messages(messages) {}

// The acts play on the background queue, which runs on while the player commands his own unit.
void SiegeActSteps::Queue(std::shared_ptr<ProcessBase> step) {
    m_screen.PushProcBackground(kSiegeTurn, std::move(step), 0);
}
void SiegeActSteps::Join(std::shared_ptr<ProcessBase> step) {
    m_screen.PushProcBackgroundParallel(kSiegeTurn, std::move(step), 0);
}
void SiegeActSteps::QueueCallback(std::function<void()> callback) {
    Queue(std::make_shared<PROC_Callback>(std::move(callback), "SiegeCallback"));
}
void SiegeActSteps::JoinCallback(std::function<void()> callback) {
    Join(std::make_shared<PROC_Callback>(std::move(callback), "SiegeCallback"));
}

void SiegeActSteps::WalkIn(BattleUnit& unit, const History& entry, bool withLast) {
    // The start cell is read now, while queueing, not when the walk runs. Steps queued earlier
    // that still have to move the unit are not taken into account.
    const GridCell from = unit.GetGridPos();
    const std::vector<RDHTypes::TrackData> route{{.y = static_cast<int>(from.y), .x = static_cast<int>(from.x)},
                                                 {.y = entry.act->y, .x = entry.act->x}};
    auto walk = std::make_shared<PROC_MoveUnitBackground>(unit.userID, unit.deckID, route, nullptr, false);
    withLast ? Join(std::move(walk)) : Queue(std::move(walk));
}

BattleUnit* SiegeActSteps::UnitOf(int uid) const {
    // Serial id 0 stands for no unit and is not looked up. Callers must expect null, also for a
    // lord who is not on the field.
    return uid == 0 ? nullptr : m_screen.battle().units.GetUnitBySerial(uid);
}
BattleUnit* SiegeActSteps::UnitOfResult(const siege::ActResult& result) const {
    return m_screen.battle().units.GetUnit(result.playerId, result.deckId);
}

void SiegeActSteps::ShowText(const std::string& text, float y, float delay, float dispTime) {
    // The screen is fetched while queueing and tested again when the step runs; the messages are
    // held by plain pointer.
    QueueCallback([screen = BattleMainManager::Instance(), messages = &m_messages, text, y, delay, dispTime] {
        if (screen) messages->AddWorldUnitMessage(*screen, text, Color::White(), y, delay, dispTime);
    });
}

std::string SiegeActSteps::Named(const BattleUnit& unit, const Wording& wording) const {
    // The garrison is named only where it falls.
    const char* side = unit.corps == siege::eCorps::East   ? "[ff4c4c]東軍"
                       : unit.corps == siege::eCorps::West ? "[4c80ff]西軍"
                                                           : nullptr;
    if (!side) return {};
    // The side's colour ends at [-], so inTag falls inside the coloured part and afterTag outside
    // it. With a space as inTag and the other two empty, an East lord A reads "[ff4c4c]東軍 [-]A".
    return fmt::format("{}{}[-]{}{}{}", side, wording.inTag, wording.afterTag, unit.userName, wording.suffix);
}

void SiegeActSteps::QueuePresenceRefresh(BattleUnit& unit, const History& history) {
    // The values are copied here, so the step shows what this record says even if the unit's state
    // changes before it runs. A unit that has gone by then is passed over.
    QueueCallback([handle = HandleOf(&unit), presence = history.presence, avoid = history.avoid_state] {
        if (const auto shown = handle.lock()) {
            shown->presenceState = presence;
            shown->avoidState = avoid;
        }
    });
}

void SiegeActSteps::QueueFierceValor(BattleUnit& unit, const History& history) {
    // The early return only saves a needless step; the max inside the callback keeps the rule that
    // valor never falls. With 5 shown and 8 then 7 queued, both are queued, but the second leaves
    // 8 standing.
    if (unit.fiercePoint >= history.valor) return;
    QueueCallback([handle = HandleOf(&unit), valor = history.valor] {
        if (const auto shown = handle.lock()) shown->fiercePoint = std::max(shown->fiercePoint, valor);
    });
}

void SiegeActSteps::QueueClipping(bool on) {
    QueueCallback([screen = BattleMainManager::Instance(), on] {
        if (screen) screen->SetAutoClipSetting(on);
    });
}
void SiegeActSteps::JoinClipping(bool on) {
    JoinCallback([screen = BattleMainManager::Instance(), on] {
        if (screen) screen->SetAutoClipSetting(on);
    });
}

void SiegeActSteps::JoinReflection(BattleUnit& reflecting, BattleUnit& attacker, const siege::ActResult& result,
                                   std::vector<int>& reflected, std::vector<BattleUnit*>& dead) {
    // The camera stays where it is while the first reflected blow flies back.
    if (reflected.empty()) JoinClipping(false);
    // The step is given the units that reflected before this one, which is why the list grows only
    // afterwards. The same list, while empty, marks the first reflection of the blow.
    Join(std::make_shared<PROC_ReflectAttack>(&reflecting, &attacker, result.damage, reflected));
    // A reflected blow fells the attacker only if it did damage, so a record with no soldiers left
    // and no damage adds nobody. AddOnce keeps an attacker hit by several reflections from being
    // listed twice.
    if (result.remainHp < 1 && result.damage > 0) AddOnce(dead, &attacker);
    reflected.push_back(reflecting.uniqueID);
}

bool SiegeActSteps::ConcernsThePlayer(const Histories& acts, std::size_t from) const {
    const auto own = [this](const siege::ActResult& result) {
        const BattleUnit* unit = UnitOfResult(result);
        return unit && unit->isSelf;
    };
    // A start index at or past the end looks at nothing and answers false, which is the case after
    // the last act of a batch.
    for (std::size_t i = from; i < acts.size(); ++i) {
        const HistoryPtr& entry = acts[i];
        if (!entry || !entry->act) continue;
        const BattleUnit* actor = UnitOf(entry->uid);
        // A skill with results counts whoever casts it and whomever it hits. A skill without
        // results counts only through the next test, when the player's own unit casts it.
        if (siege::ActIs(*entry, siege::eAct::Skill) && !entry->results.empty()) return true;
        if (actor && actor->isSelf) return true;
        const bool blow = siege::ActIs(*entry, siege::eAct::Attack) || siege::ActIs(*entry, siege::eAct::RangeAttack);
        if (blow && std::ranges::any_of(entry->results, own)) return true;
        // Poison on the player's own unit holds back his turn only when it kills; a dose he
        // survives may play on behind it.
        if (siege::ActIs(*entry, siege::eAct::Poison) &&
            std::ranges::any_of(entry->results, [&](const siege::ActResult& r) { return own(r) && r.remainHp < 1; }))
            return true;
    }
    return false;
}

std::vector<int> SiegeActSteps::SurviveList(const History& history) const {
    for (const siege::ActResult& result : history.results) {
        const BattleUnit* unit = UnitOfResult(result);
        // The list holds one id at most, since the first survivor ends the search. Results whose
        // unit is not on the field are skipped.
        if (unit && result.statusChange && result.statusChange->survive == 1) return {unit->uniqueID};
    }
    return {};
}

bool SiegeActSteps::backgroundCreateTurnProc_US(const Histories& histories, int enemyActIndex, int removeNextActIndex) {
    const int size = static_cast<int>(histories.size());
    const int end = removeNextActIndex < 1 ? size : std::min(removeNextActIndex, size);
    // The clamp keeps both slices valid. With 10 entries, enemyActIndex 6 and removeNextActIndex
    // 8, entries 0 to 5 are the lords' and 6 to 7 the garrison's; with removeNextActIndex 4 the
    // lords get 0 to 3 and the garrison none.
    const int split = std::clamp(enemyActIndex, 0, end);
    const Histories allies(histories.begin(), histories.begin() + split);
    const Histories enemies(histories.begin() + split, histories.begin() + end);
    const bool keepFell = !allies.empty() && backgroundCreateTurnProcAllyAct(allies);
    // The garrison's acts are queued even when the lords felled the keep, and the answer speaks
    // for the lords' part alone.
    backgroundCreateTurnProcEnemyAct(enemies);
    return keepFell;
}

bool SiegeActSteps::backgroundCreateTurnProcAllyAct(const Histories& histories, const std::function<void()>& turnStart,
                                                    bool* turnStarted) {
    if (turnStarted) *turnStarted = false;
    if (histories.empty()) return false;
    // The predicates look at the field as it is now, before a single step of this batch has run.
    const SiegeAllyOrder order = SortSiegeAllyActs(
        histories, [this](int uid) { return UnitOf(uid) != nullptr; },
        [this](int uid, const siege::ActResult& r) {
            const BattleUnit* unit = UnitOf(uid);
            return unit && unit->IsSameUnit(r.playerId, r.deckId);
        });
    // Shared by both groups of entries and by the retirements, so a lord who walked in at the
    // start is known to the later calls.
    std::vector<int> entered;
    if (!order.enterBefore.empty()) {
        PlayerEnterPushProc_US(order.enterBefore, entered);
        SetMoveToGrid(order.enterBefore, order.acts);
    }
    bool keepFell = false;
    bool started = false;
    for (std::size_t index = 0; index < order.acts.size(); ++index) {
        const HistoryPtr& entry = order.acts[index];
        if (!entry || !entry->act) continue;
        // Once the keep has fallen only revivals are still shown.
        if (keepFell && !siege::ActIs(*entry, siege::eAct::Revive)) break;
        BattleUnit* unit = UnitOf(entry->uid);
        if (!unit) continue;
        if (siege::ActIs(*entry, siege::eAct::Regenerate)) QueueRecovery(*unit, *entry);
        if (siege::HasRoute(*entry) && !unit->IsBuilding()) {
            QueuePresenceRefresh(*unit, *entry);
            // Queued before the act's own steps, so the unit reaches its last cell before it
            // strikes or builds.
            Queue(std::make_shared<PROC_MoveUnitBackground>(unit->userID, unit->deckID, entry->tracks, entry->act.get(),
                                                            unit->isSelf));
            // The reserved cell is given up by a step behind the walk. Releasing it directly here
            // would free the cell while the unit is still on its way.
            QueueCallback([this, handle = HandleOf(unit)] {
                if (const auto walked = handle.lock()) RemoveMoveToGrid(*walked);
            });
        }
        // Acts other than the three strikes answer nothing and leave the flag alone, so a revival
        // shown after the keep's fall does not reset it.
        if (const std::optional<bool> fell = QueueActSteps(*unit, *entry, false)) keepFell = *fell;
        // The members come back once the act is over.
        QueueCallback([handle = HandleOf(unit)] {
            if (const auto acted = handle.lock())
                if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*acted)) figure->CallUpMembers();
        });
        // The player's turn starts right after the last act that still concerns him; the rest plays on behind it.
        if (turnStart && !started && ShowsAnAct(*entry) && !ConcernsThePlayer(order.acts, index + 1)) {
            Queue(std::make_shared<PROC_Callback>(turnStart, "SiegeTurnStart"));
            started = true;
        }
        if (!unit->isSelf) UpdateUnitState(*entry);
    }
    // The turn start may stay unqueued, for instance when the batch holds only walks. With a
    // strike between others, a blow on the player and a harmless poison, it is queued after the
    // second act.
    if (turnStarted) *turnStarted = started;
    if (!order.enterAfter.empty()) PlayerEnterPushProc_US(order.enterAfter, entered);
    if (!order.retire.empty()) PlayerRetirePushProc_US(order.retire, &entered);
    // Reflected blows switch automatic clipping off, so the batch ends by switching it on again.
    QueueClipping(true);
    return keepFell;
}

void SiegeActSteps::backgroundCreateTurnProcEnemyAct(const Histories& histories) {
    if (histories.empty()) return;
    // Done at once rather than in a step: the lords' reservations are void as soon as the
    // garrison's acts are queued.
    m_screen.m_moveToGrid.clear();
    const SiegeEnemyOrder order = SortSiegeEnemyActs(histories);
    // The garrison's turn has come: its count and its notice go, and the towers going up are a round nearer done.
    QueueCallback([screen = BattleMainManager::Instance()] {
        if (!screen) return;
        screen->HideRemainEnemy();
        screen->DeactivateWaitEnemy();
        CountDownSiegeTowers(*screen);
    });
    // The garrison's hidden units that its acts bring out of hiding.
    std::vector<BattleUnit*> revealed;
    for (const HistoryPtr& entry : histories) {
        if (!entry || !entry->enemyParam || entry->enemyParam->hp <= 0) continue;
        BattleUnit* unit = UnitOf(entry->uid);
        // Incubation 1 in the record means the unit is still hidden after its act. Only a living
        // unit that is hidden now and no longer hidden in its record is revealed.
        const bool stillHidden = entry->enemyParam->statusChange && entry->enemyParam->statusChange->incubation == 1;
        if (unit && unit->IsHidden() && !stillHidden) AddOnce(revealed, unit);
    }
    if (!revealed.empty()) Queue(std::make_shared<PROC_WholeIncubationCancel>(false, revealed));
    // The skills receive this flag by reference and can set it; the attacks then read it, so the
    // skills must be queued first.
    bool keepDown = false;
    if (!order.moves.empty()) EnemyMovePushProc_US(order.moves);
    if (!order.skills.empty()) EnemySkillPushProc_US(order.skills, keepDown);
    if (!order.attacks.empty()) EnemyAttackPushProc_US(order.attacks, keepDown);
    if (!order.poison.empty()) EnemyPoisonPushProc_US(order.poison, true);
    // Afterwards each standing unit of the garrison holds what its record says.
    QueueCallback([this, histories] {
        // The callback owns a copy of the list, which keeps the records alive until it runs. Units
        // are looked up at that moment, so one that has left the field in the meantime is skipped.
        for (const HistoryPtr& entry : histories) {
            if (!entry || !entry->enemyParam || entry->enemyParam->hp <= 0) continue;
            BattleUnit* unit = UnitOf(entry->uid);
            if (!unit) continue;
            unit->skillpoint = entry->enemyParam->sp;
            if (entry->enemyParam->statusChange) unit->SetStatusChange(entry->enemyParam->statusChange);
            unit->statusChangeRecord = entry->enemyParam->statusChangeRecord;
            if (m_screen.GetIconManager()) {
                m_screen.GetIconManager()->SetDispSkill(*unit, false);
                m_screen.GetIconManager()->SetPUPIcon(*unit);
            }
        }
        m_screen.SetAutoClipSetting(true);
        for (BattleUnit* unit : m_screen.battle().units.unitList()) {
            if (const Ref<BattleUnitObject> figure = unit ? BattleUnitObject::Of(*unit) : Ref<BattleUnitObject>{})
                if (figure->IsIdle()) figure->CallUpImmediate();
        }
    });
}

void SiegeActSteps::QueueRecovery(BattleUnit& unit, const History& entry) {
    // A recovery without its result has nothing to show.
    if (entry.results.empty()) return;
    // Only the first result is shown; any further ones are ignored.
    Queue(std::make_shared<PROC_WholeRecovery>(&unit, entry.results.front().damage, entry.results.front().remainHp));
    Queue(std::make_shared<PROC_WaitTime>(0.25f));
}

// The entry must name an act, which both callers check beforehand. An empty answer means "no
// strike" and differs from false, "a strike that left the keep standing".
std::optional<bool> SiegeActSteps::QueueActSteps(BattleUnit& unit, const History& entry, bool replay) {
    std::optional<bool> keepFell;
    switch (entry.act->act) {
        case siege::eAct::Attack:
            QueuePresenceRefresh(unit, entry);
            keepFell = PlayerAttackPushProc_US(unit, entry, siege::ActCell(entry));
            if (replay && unit.IsBuilding()) QueueClearCompound(unit);
            break;
        case siege::eAct::Skill:
            QueuePresenceRefresh(unit, entry);
            if (!replay) {
                // Hiding the count and the player info waits for its turn in the queue, so they
                // stay visible while earlier acts play. A replay leaves them alone.
                QueueCallback([screen = BattleMainManager::Instance()] {
                    if (!screen) return;
                    screen->HideRemainEnemy();
                    if (screen->waitPlayerController()) screen->waitPlayerController()->HideUSPlayerInfo();
                });
            }
            keepFell = PlayerSkillPushProc_US(unit, entry);
            if (replay && unit.IsBuilding()) QueueClearCompound(unit);
            break;
        case siege::eAct::RangeAttack:
            QueuePresenceRefresh(unit, entry);
            keepFell = PlayerRangeAttackPushProc_US(unit, entry);
            break;
        case siege::eAct::Revive:
            // Here the presence follows the act, unlike the strikes above, so the unit takes its
            // recorded state only once it is back.
            PlayerRevivePushProc_US(unit, entry);
            QueuePresenceRefresh(unit, entry);
            break;
        case siege::eAct::Poison: PoisonPushProc_US(unit, entry); break;
        case siege::eAct::Tower: PlayerBuildPushProc_US(unit, entry); break;
        default: break;
    }
    return keepFell;
}

bool SiegeActSteps::backgroundCreateTurnProcReplayAct(const Histories& histories,
                                                      const std::function<BattleUnit*(const History&)>& createEntrant) {
    Queue(std::make_shared<PROC_WaitTime>(0.25f));
    Queue(std::make_shared<PROC_FadeIn>());
    bool keepFell = false;
    for (const HistoryPtr& entry : histories) {
        if (!entry || !entry->act) continue;
        // The actor is looked up anew for each entry, because an earlier entry may have brought
        // its unit onto the field.
        BattleUnit* unit = UnitOf(entry->uid);
        // A lord who came after the start is brought onto the field by his entry, a tower by its build.
        if (!unit && entry->unit && createEntrant) unit = createEntrant(*entry);
        // For a build, the entry's unit is the tower while its uid names the builder. The answer
        // is dropped on purpose: the builder remains the actor for the steps below.
        if (unit && siege::ActIs(*entry, siege::eAct::Tower) && entry->unit && !UnitOf(entry->unit->uid) &&
            createEntrant)
            createEntrant(*entry);
        if (!unit) continue;
        if (siege::HasRoute(*entry) && !unit->IsBuilding()) {
            QueuePresenceRefresh(*unit, *entry);
            Queue(std::make_shared<PROC_MoveUnitBackground>(unit->userID, unit->deckID, entry->tracks, entry->act.get(),
                                                            false));
        }
        if (const std::optional<bool> fell = QueueActSteps(*unit, *entry, true)) keepFell = *fell;
        // Entries and retirements are sorted out of a live batch but arrive in sequence here, so
        // they need their own steps. A recovery plays after the route, whereas a live batch shows
        // it before.
        switch (entry->act->act) {
            case siege::eAct::Enter: PlayerEnterPushProc_US_Replay(*unit, *entry); break;
            case siege::eAct::Retire: PlayerRetirePushProc_US_Replay(*unit, *entry); break;
            case siege::eAct::Regenerate: QueueRecovery(*unit, *entry); break;
            default: break;
        }
        // A lord's words are logged when the screen shows a united front, otherwise only if he
        // belongs to the screen's own side.
        if (!entry->message.empty() && (m_screen.isUnitedFront() || unit->corps == m_screen.ownCorps())) {
            QueueCallback([screen = BattleMainManager::Instance(), handle = HandleOf(unit), text = entry->message] {
                if (const auto speaker = handle.lock(); screen && speaker)
                    screen->LogComment(speaker.get(), text, false);
            });
        }
        QueueCallback([handle = HandleOf(unit)] {
            if (const auto acted = handle.lock())
                if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*acted)) figure->CallUpMembers();
        });
        // Called for every act that had a unit, with no exception for the player's own as in a
        // live batch.
        UpdateUnitState(*entry);
    }
    return keepFell;
}

}  // namespace tw
