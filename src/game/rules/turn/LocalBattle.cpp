// The turn requests of a local battle and the hand-off of their replies from the worker.
#include "game/rules/turn/LocalBattle.h"

#include <algorithm>
#include <exception>
#include <random>
#include <utility>

#include "game/master/BattleSkillParam.h"
#include "game/rules/turn/TurnResolver.h"
#include "game/rules/turn/TurnState.h"
#include "game/rules/turn/TutorialBattleScript.h"
#include "game/rules/turn/UnitRecords.h"
#include "platform/Clock.h"

namespace tw {

// Seeded once, at the first call, and shared by all local battles from then on.
Random& LocalBattle::Seeds() {
    static Random seeds(std::random_device{}());
    return seeds;
}

LocalBattle::LocalBattle(Battle& battle, LocalBattleView& view) : m_battle(battle), m_view(view) {}

// The worker's task holds a pointer to this object, so the worker has to be gone before the
// members that it writes to.
LocalBattle::~LocalBattle() {
    Join();
}

void LocalBattle::Join() {
    m_worker.reset();
}

// Starts one request for a turn, whose reply UpdateMain hands out later. A scripted battle
// publishes its answer at once on the calling thread, but the view still gets it through
// UpdateMain.
void LocalBattle::VSCPU_Getturninfo(bool toNnextTurn) {
    // A worker publishes before it ends, so the one before this has done its work.
    Join();
    m_failure.clear();
    m_waitVSCPU_Getturninfo.store(true, std::memory_order_release);
    m_toNextTurn_Getturninfo.store(toNnextTurn, std::memory_order_release);
    if (m_battle.settings.scripted) return AnswerFromScript(toNnextTurn);
    // The units are made ready before the worker exists, so this work never runs beside the
    // worker's.
    PrepareActingUnits();
    m_view.ShowLoading(true);
    m_worker = std::make_unique<Worker>([this, toNnextTurn] { ThinkThread(toNnextTurn); });
}

// Turns the script's reply into one of the shape that the resolver gives, with the units as they
// start the next turn and the strength of both sides.
void LocalBattle::AnswerFromScript(bool toNextTurn) {
    const int played = m_battle.turnCount;
    RDHBattleGetturninfo reply = TutorialBattleScript::Getturninfo(m_battle, !toNextTurn, 0, Clock::UtcNow());
    auto& histories = m_battle.turnHistories;
    if (!toNextTurn) {
        // Asked again in the middle of a turn, the script reports the turn as it stands.
        reply.turn = std::max(played, 1);
        reply.initial_units = reply.units;
        return Publish(std::move(reply), false, {});
    }
    // A reply without a valid turn goes out as it is, before anything is stored in the histories.
    if (reply.turn < 1) return Publish(std::move(reply), false, {});
    // The written acts are the played turn's, as the resolver would have stored them; the next turn starts where they
    // leave the units, as the rules rebuild it from them.
    if (std::ssize(histories) <= played) histories.resize(played + 1);
    if (!histories[played]) histories[played] = std::make_shared<TurnHistory>();
    // The acts are moved out of the reply because its turn is the next one: TakeTurnReply would
    // otherwise file them under that turn. An empty list there leaves the stored acts alone.
    histories[played]->actions = std::exchange(reply.history, {});
    const TurnState state(m_battle);
    // Each record is taken by value, so the script's units stay as written and only the copies in
    // initial_units get the new cell and soldiers.
    for (RDHTypes::BattleUnitData record : reply.units) {
        const GridCell cell = state.GetTurnPos(record.playerId, record.deck_id, played, -1);
        record.x = static_cast<int>(cell.x);
        record.y = static_cast<int>(cell.y);
        record.hp = state.GetTurnHP(record.playerId, record.deck_id, played, -1, false);
        record.hp_beforeRecovery = state.GetTurnHP(record.playerId, record.deck_id, played, -1, true);
        reply.initial_units.push_back(std::move(record));
    }
    reply.east_hp = reply.west_hp = {};
    for (const RDHTypes::BattleUnitData& record : reply.initial_units) {
        const BattleUnit* unit = m_battle.units.GetUnit(record.playerId, record.deck_id);
        // The first number is the soldiers left and the second the most there could be. Units with
        // 300 and -20 left and a maximum of 500 each add up to 300 of 1000. A record whose unit is
        // not on the board adds nothing to the maximum.
        auto& sums = record.side == GameServer::eSide::East ? reply.east_hp : reply.west_hp;
        sums[0] += std::max(record.hp, 0);
        sums[1] += unit ? unit->maxHP : 0;
    }
    if (m_battle.isFinished) reply.resultCode = GameServer::eResult::BATTLE_FIELD_CLOSED;
    Publish(std::move(reply), false, {});
}

// Readies the units of the corps whose turn is about to be worked out. The Enemy units are added
// whenever that corps is not the player's own.
void LocalBattle::PrepareActingUnits() {
    const BattleUtil::eCorps acting = m_battle.GetTurnCorps(TurnResolver(m_battle).ReportedTurn());
    std::vector<BattleUnit*> units = m_battle.units.EastOrWestList(acting);
    if (acting != m_battle.settings.ownCorps) {
        const auto& enemies = m_battle.units.enemyUnitList();
        units.insert(units.end(), enemies.begin(), enemies.end());
    }
    PrepareForThinking(m_battle, units);
}

void LocalBattle::ThinkThread(bool toNextTurn) {
    // An exception that left a thread's function would end the program. It is published as a
    // failed reply instead, so UpdateMain stops waiting and can tell the view.
    try {
        TurnResolver resolver(m_battle);
        RDHBattleGetturninfo reply = resolver.Resolve(toNextTurn);
        Publish(std::move(reply), resolver.saveRequested, {});
    } catch (const std::exception& error) {
        RDHBattleGetturninfo failed;
        failed.resultCode = GameServer::eResult::ERROR;
        Publish(std::move(failed), false, error.what());
    }
}

void LocalBattle::Publish(RDHBattleGetturninfo reply, bool saveRequested, std::string failure) {
    m_rdhBattleGetturninfoData = std::move(reply);
    m_saveAfterReply = saveRequested;
    m_failure = std::move(failure);
    // This has to stay the last write. Its release pairs with the acquire in UpdateMain, which
    // makes the reply, the save mark and the failure text visible there once the flag is seen.
    m_endedVSCPU_Getturninfo.store(true, std::memory_order_release);
}

// Does nothing until a request is open, its reply is published and its worker, if there was one,
// is done. It then delivers the reply, or starts a second pass when reinforcements arrive.
void LocalBattle::UpdateMain() {
    if (!m_waitVSCPU_Getturninfo.load(std::memory_order_acquire) ||
        !m_endedVSCPU_Getturninfo.load(std::memory_order_acquire) || (m_worker && !m_worker->IsDone()))
        return;
    Join();
    // Reply and save mark are taken into locals first, since a new request publishes over the
    // members.
    const RDHBattleGetturninfo reply = std::move(m_rdhBattleGetturninfoData);
    const bool saves = m_saveAfterReply;

    // Called before the view hears of the result. Were it called after, a request that the view
    // starts from its callback would have its flags cleared.
    const auto idle = [&] {
        m_waitVSCPU_Getturninfo.store(false, std::memory_order_release);
        m_endedVSCPU_Getturninfo.store(false, std::memory_order_release);
        m_endedVSCPU_GetturninfoReinforce.store(false, std::memory_order_release);
        m_view.ShowLoading(false);
    };
    // After a failure the view gets only the error text: no turn is handed over and nothing is
    // saved.
    if (!m_failure.empty()) {
        idle();
        m_view.OnResolverFailed(m_failure);
        return;
    }
    // Set when this reply belongs to the pass after a wave of reinforcements. That pass doesn't
    // ask for another wave, so one request brings at most one. The flag is read before idle clears
    // it.
    if (m_endedVSCPU_GetturninfoReinforce.load(std::memory_order_acquire)) {
        idle();
        CallbackGetTurnInfo_fromReinforce(reply);
    } else if (reply.resultCode != GameServer::eResult::BATTLE_FIELD_CLOSED &&
               CreateReinforceUnitsForVsCPU(reply.turn)) {
        m_view.OnTurnInfo(reply);
        // The turn is stored before the wave's pass starts: once its worker runs, the histories and the draws are the
        // worker's until its own reply, which stores the battle again.
        if (saves) m_view.Save();
        // Both before the next worker starts, so that its publication cannot be missed.
        m_endedVSCPU_GetturninfoReinforce.store(true, std::memory_order_release);
        m_endedVSCPU_Getturninfo.store(false, std::memory_order_release);
        VSCPU_Getturninfo(false);
        return;
    } else {
        idle();
        m_view.OnTurnInfo(reply);
    }
    if (saves) m_view.Save();
}

void LocalBattle::CallbackGetTurnInfo_fromReinforce(const RDHBattleGetturninfo& reply) {
    m_view.OnReinforcementTurnInfo(reply);
    m_view.Save();
}

// Asks for the current turn again without moving on; the turn number passed in is not used.
void LocalBattle::VSCPU_Gethistory(int) {
    VSCPU_Getturninfo(false);
}

// There is nobody to send the message to, so the callback gets a default reply at once, within
// this call.
void LocalBattle::VSCPU_Setmessage(const std::function<void(const RDHBase&)>& callback, const std::string&, int) {
    if (callback) callback(RDHBase{});
}

// Gives the level and arousal that a card has in the computer's party. An unknown party or a card
// that isn't in it leaves level 1 and arousal 0, and the leader's values go before those of any
// commander slot.
void LocalBattle::GetDropCardLevel(int partyID, int cardID, int& level, int& arousal) {
    level = 1;
    arousal = 0;
    const auto party = cpu_party_list::Get(partyID);
    if (!party) return;
    if (party->m_LeaderID == cardID) {
        level = party->m_LeaderLv;
        arousal = party->m_LeaderArousal;
        return;
    }
    std::vector<size_t> slots;
    for (size_t slot = 0; slot < party->m_CommanderID.size(); ++slot) {
        if (party->m_CommanderID[slot] == cardID) slots.push_back(slot);
    }
    if (slots.empty()) return;
    // The same card can fill several slots. If it sits in slots 1 and 3, a draw from 0 to 1 picks
    // which of the two gives the values.
    const size_t slot = slots[m_battle.RandomRangeTSafe(0, static_cast<int>(slots.size()) - 1)];
    // The lists of levels and arousals can be shorter than the list of cards, so each is checked
    // by itself and a missing entry keeps its default.
    if (slot < party->m_CommanderLv.size()) level = party->m_CommanderLv[slot];
    if (slot < party->m_CommanderArousal.size()) arousal = party->m_CommanderArousal[slot];
}

// Makes its own draw. For a card in several slots, a separate call for the arousal may land on
// another slot, so take both from the other overload when they must match.
int LocalBattle::GetDropCardLevel(int partyID, int cardID) {
    int level = 1, arousal = 0;
    GetDropCardLevel(partyID, cardID, level, arousal);
    return level;
}

bool LocalBattle::SavesOnPost() const {
    // Every act that the player commands is kept at once, not only those of a night battle: a battle left after an
    // act would otherwise come back with the act forgotten and the unit free to act again.
    const BattleSettings& settings = m_battle.settings;
    return m_battle.isMyTurn() && !settings.enablePlayerAI && settings.vsCPU;
}

void LocalBattle::VSCPU_Setact(int playerId, int deckId, std::vector<RDHTypes::TrackData> tracks,
                               std::shared_ptr<RDHTypes::ActData> act) {
    // The script's next reply holds the player's acts already.
    if (m_battle.settings.scripted) return;
    m_battle.VSCPU_Setact(playerId, deckId, std::move(tracks), std::move(act));
    if (SavesOnPost()) m_view.Save();
}

namespace {

/// Each unit as its record has it.
void TakeUnitRecords(Battle& battle, const std::vector<RDHTypes::BattleUnitData>& records) {
    using BattleUtil::eCorps;
    for (const RDHTypes::BattleUnitData& record : records) {
        BattleUnit* unit = battle.units.GetUnit(record.playerId, record.deck_id);
        // A record of a unit that isn't on the board is skipped; nothing is created here.
        if (!unit) continue;
        unit->HP = record.hp;
        unit->HP_beforeRecovery = record.hp_beforeRecovery;
        // A tower is never marked as dead here, even with no soldiers left.
        unit->died = unit->UnitType != eUnitType::Tower && record.hp < 1;
        unit->skillpoint = record.sp;
        unit->avoidState = record.avoid_state;
        unit->reviveGearFlg = record.revive_gear_flg;
        // Buildings keep their job, and so does a unit whose record has a negative one.
        if (!unit->IsBuilding() && record.job_type >= 0)
            unit->jobType = static_cast<CardParam::eJobType>(record.job_type);
        unit->SetStatusChange(record.statusChange);
        unit->statusChangeRecord = record.statusChangeRecord;
        const eCorps corps = BattleUtil::GetCorps(record.side);
        // Units change sides only between East and West. One that is Enemy on either the board or
        // the record stays in its list.
        if (unit->corps != corps && unit->corps != eCorps::Enemy && corps != eCorps::Enemy)
            battle.units.Transfar(*unit);
        // The unit starts the turn afresh: its recorded cell is also the one it had before moving,
        // and its AI may run again.
        unit->ClearTurnHistory();
        unit->SetGridPos(GridCell(record.x, record.y));
        unit->gridPosBeforeMove = unit->GetGridPos();
        unit->executedAI = false;
    }
    // Waits for the end of the loop, because the units' cells, corps and soldiers are all settled
    // only then.
    battle.units.UpdateTowerGuards();
}

}  // namespace

// Puts the board back to the start of a stored turn. It leaves the board alone in a united siege
// and for a turn that was never stored or holds neither units nor acts.
void ResetSituation(Battle& battle, int turn) {
    const auto& histories = battle.turnHistories;
    if (turn < 0 || battle.isUnitedSiege() || turn >= std::ssize(histories) || !histories[turn]) return;
    if (histories[turn]->initial_units.empty() && histories[turn]->actions.empty()) return;
    TakeUnitRecords(battle, histories[turn]->initial_units);
    battle.TakeTowers(histories[turn]->initial_towers);
}

// Makes the starting records for a turn fought on after a defeat. The player's units are written
// from the board, with fresh statuses and the points of their first skill; the others keep their
// records but are set to sit out.
std::vector<RDHTypes::BattleUnitData> ReviveUnitRecords(Battle& battle, int turn) {
    std::vector<RDHTypes::BattleUnitData> records;
    const auto& histories = battle.turnHistories;
    if (turn < 0 || turn >= std::ssize(histories) || !histories[turn]) return records;
    const TurnState state(battle);
    for (RDHTypes::BattleUnitData record : histories[turn]->initial_units) {
        const BattleUnit* unit = battle.units.GetUnit(record.playerId, record.deck_id);
        if (!unit) continue;
        if (unit->userID == battle.settings.playerID) {
            record.hp = record.hp_beforeRecovery = unit->HP;
            const auto skill = BattleSkillParam::GetByIntelligence(unit->GetBattleSkillID(0), unit->intelligence);
            record.sp = skill ? skill->m_SkillPoint : 0;
            record.statusChangeRecord.clear();
            record.statusChange = std::make_shared<RDHTypes::StatusChange>();
            record.statusChangeTurn = std::make_shared<RDHTypes::StatusChangeTurn>();
            const glm::ivec2 cell = unit->GetGridPos();
            record.x = cell.x;
            record.y = cell.y;
        } else {
            // Added only below the threshold, so a record that has been through here once is not
            // raised a second time.
            if (record.ai_level < kSitsOutLevel) record.ai_level += kSitsOutLevel;
            // A boss that had fallen by the end of this turn comes back with the soldiers it has
            // on the board.
            if (unit->isBoss && state.GetTurnHP(record.playerId, record.deck_id, turn, -1, false) < 1)
                record.hp = record.hp_beforeRecovery = unit->HP;
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Succeeds only from turn 3 on, and only if all the player's units had fallen by the end of the
// turn before.
bool TakeUpRevival(Battle& battle) {
    const int turn = battle.turnCount;
    if (turn < 3) return false;
    const TurnState state(battle);
    const auto fallen = [&](const BattleUnit* unit) {
        return state.GetTurnHP(unit->userID, unit->deckID, turn - 1, -1, false) < 1;
    };
    if (!std::ranges::all_of(battle.units.GetUnitList(battle.settings.playerID), fallen)) return false;
    // Remembered so that TakeTurnReply knows this turn and keeps the raised units in place of the
    // reply's.
    battle.waitReviveTurn = turn;
    // Also in a raid, whose board is otherwise never put back to a turn's start.
    if (turn < std::ssize(battle.turnHistories) && battle.turnHistories[turn]) {
        TakeUnitRecords(battle, battle.turnHistories[turn]->initial_units);
        battle.TakeTowers(battle.turnHistories[turn]->initial_towers);
    }
    return true;
}

// Brings the stored acts of the current turn back as posted ones, but only while none are posted,
// so acts given since are not overwritten.
void RepostTurnActs(Battle& battle) {
    const int turn = battle.turnCount;
    const auto& histories = battle.turnHistories;
    if (!battle.actionHistories.empty() || turn < 0 || turn >= std::ssize(histories) || !histories[turn]) return;
    battle.actionHistories = histories[turn]->actions;
}

// Marks the units as having acted, so that after a reload they can't be ordered again in the same
// turn. Fallen units and those that aren't Normal are passed over.
void SpendPostedActs(Battle& battle) {
    using GameServer::eAct;
    for (const auto& action : battle.actionHistories) {
        BattleUnit* unit = action ? battle.units.GetUnit(action->playerId, action->deckId) : nullptr;
        if (!unit || unit->isDeadTSafe() || unit->UnitType != eUnitType::Normal) continue;
        // The unit gets its own copy of the record, so replacing a field of it leaves the posted
        // one as it was.
        unit->currentAction = std::make_shared<RDHTypes::BattleHistory>(*action);
        if (!action->tracks.empty()) unit->SetGridPos(GridCell(action->tracks.back().x, action->tracks.back().y));
        // Any posted act uses up the move, even a Wait; only the four kinds below use up the
        // action too.
        unit->enteredMove = true;
        const eAct act = action->act ? action->act->act : eAct::Wait;
        if (act == eAct::Attack || act == eAct::RangeAttack || act == eAct::Skill || act == eAct::Tower)
            unit->enteredAction = true;
        if (act == eAct::Avoid) unit->avoidState = 1;
    }
}

// Files a reply under its turn and sets the board to that turn's start. The stored history is
// written first, because the units are then read from it and not from the reply.
void TakeTurnReply(Battle& battle, const RDHBattleGetturninfo& reply) {
    if (reply.resultCode == GameServer::eResult::BATTLE_FIELD_CLOSED) battle.isFinished = true;
    auto& histories = battle.turnHistories;
    const int turn = reply.turn;
    // A reply without a turn can still close the battle, but changes no history and no unit.
    if (turn < 0) return;
    // With 3 turns stored, a reply for turn 5 makes room for 6. Turns 3 and 4 stay null, which is
    // why readers test the pointer as well as the index.
    if (std::ssize(histories) <= turn) histories.resize(turn + 1);
    if (!histories[turn]) histories[turn] = std::make_shared<TurnHistory>();
    TurnHistory& history = *histories[turn];
    // The turn that a lost battle is fought on from begins with the units that were raised for it, whatever the
    // device's reply makes of them: its records of that turn have nothing behind them to be read from.
    const bool revived = turn == battle.waitReviveTurn && !history.initial_units.empty();
    history.initial_units = revived ? ReviveUnitRecords(battle, turn) : reply.initial_units;
    history.initial_towers = reply.initial_towers;
    history.east_hp.assign(reply.east_hp.begin(), reply.east_hp.end());
    history.west_hp.assign(reply.west_hp.begin(), reply.west_hp.end());
    // A reply without acts doesn't wipe those already stored for the turn.
    if (!reply.history.empty()) history.actions = reply.history;

    TakeUnitRecords(battle, history.initial_units);
    battle.TakeTowers(reply.initial_towers);
    // The count never goes back: a reply for turn 4 while the battle is at 5 leaves it at 5.
    battle.turnCount = std::max(battle.turnCount.load(), turn);
}

}  // namespace tw
