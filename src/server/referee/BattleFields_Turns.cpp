// The turns of a field battle: the rule state that they are resolved in, the acts that the computer plays, and the
// opening, resolving and ending of each turn as the clock reaches it.
#include <algorithm>

#include "game/rules/Battle.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/rules/turn/UnitRecords.h"
#include "server/ServerContent.h"
#include "server/referee/BattleFieldsSupport.h"
#include "server/referee/BattleMaps.h"
#include "server/referee/PlaybackTimes.h"

namespace tw::Server::Fields {

using GameServer::eBattleStatus;
using GameServer::eSide;
using RDHTypes::BattleHistory;
using RDHTypes::BattleUnitData;

namespace {

/// A computer-played side of a one-to-one battle ends its turn after this long.
constexpr int kComputerTurnSeconds = 6;

/// Once every lord on turn has acted, a real-time turn ends this long after.
constexpr TimeSpan kClosingTime = TimeSpan::FromSeconds(10);

/// How long a device takes to change the turn: the turn change's wait and request, the banner and recovery of the next
/// turn's start.
constexpr double kTurnChangeSeconds = 7;
/// How long a device takes to open the battle, from the curtain's rising to the first turn's board; a randomly matched
/// battle first has its lords march in from the edge of the map.
constexpr TimeSpan kOpeningTime = TimeSpan::FromSeconds(11);
constexpr TimeSpan kMarchInTime = TimeSpan::FromSeconds(14);

TimeSpan PlaybackTime(const FieldTurn& turn) {
    double seconds = kTurnChangeSeconds;
    // The moves of a turn are played together.
    if (std::ranges::any_of(turn.actions, [](const auto& act) { return !act->tracks.empty(); }))
        seconds += playback::kMovesSeconds;
    std::vector<FieldUnitRef> fallen;
    for (const std::shared_ptr<BattleHistory>& history : turn.actions) {
        if (!history->act || !history->results || history->results->empty()) continue;
        seconds += playback::ActSeconds(history->act->act);
        for (const RDHTypes::ActResult& result : *history->results) {
            const FieldUnitRef unit{result.playerId, result.deckId};
            if (result.damage >= 1 && result.remainHp <= 0 && std::ranges::count(fallen, unit) == 0)
                fallen.push_back(unit);
        }
    }
    return TimeSpan::FromSeconds(seconds + playback::kDeathSeconds * static_cast<double>(fallen.size()));
}

/// When the devices have played back every turn up to `turn`; the zero date before a turn was resolved.
DateTime ShownBy(Call& call, const Field& field, int turn) {
    const std::optional<FieldTurn> stored = turn >= 1 ? Turn(call, field.rules.id, turn) : std::nullopt;
    return stored ? stored->shown : DateTime{};
}

void AddUnits(Battle& battle, const std::vector<BattleUnitData>& records) {
    for (const BattleUnitData& record : records) battle.units.Add(UnitFromRecord(battle, record));
    battle.units.UpdateTowerGuards();
}

/// A computer's lord, a player who stands in while away, or one who lets the computer play for him in battles of the
/// field's kind.
bool PlayedByComputer(Call& call, const Field& field, const FieldEntry& entry) {
    return entry.computer || entry.standIn ||
           Account(call.store, entry.playerId)
               .Find<PlayerBattleConfig>(kBattleConfig, 0)
               .value_or(PlayerBattleConfig{})
               .PlaysFor(field.IsSingle());
}

/// The computer's lords, and the players who let the computer play for them, decide their acts for the turn.
void ThinkForComputer(Call& call, Battle& battle, const Field& field, FieldTurn& turn) {
    const BattleUtil::eCorps acting = BattleUtil::GetCorps(field.TurnSide(turn.turn));
    std::vector<int> thinkingLords;
    for (const FieldEntry& entry : Entries(call, field.rules.id)) {
        if (entry.side == field.TurnSide(turn.turn) && PlayedByComputer(call, field, entry))
            thinkingLords.push_back(entry.playerId);
    }
    std::vector<BattleUnit*> thinkers;
    for (BattleUnit* unit : battle.units.CorpsList(acting)) {
        if (std::ranges::count(thinkingLords, unit->userID) > 0) thinkers.push_back(unit);
    }
    battle.actionHistories = turn.actions;
    ThinkFor(battle, acting, thinkers);
    turn.actions = battle.actionHistories;
}

/// What a computer's lord says to his rival of a one-to-one battle as his first turn opens.
constexpr const char* kComputerGreeting = "いざ、尋常に勝負！";

/// A computer's lord of a one-to-one battle greets his rival once, at the opening of his side's first turn.
void SpeakForComputer(Call& call, const Field& field, FieldTurn& turn) {
    if (!field.IsSingle() || turn.turn > 2) return;
    const eSide side = field.TurnSide(turn.turn);
    for (const FieldEntry& entry : Entries(call, field.rules.id)) {
        if (!entry.computer || entry.side != side || entry.deckIds.empty()) continue;
        turn.actions.push_back(std::make_shared<BattleHistory>(BattleHistory{.playerId = entry.playerId,
                                                                             .deckId = entry.deckIds.front(),
                                                                             .message = kComputerGreeting,
                                                                             .date = call.now}));
    }
}

/// The side with soldiers left wins a battle that one side lost whole; at the time limit the stronger share.
void Judge(Field& field, const FieldTurn& last) {
    using GameServer::eBattleResultReason;
    using GameServer::eBattleWinSide;
    const auto share = [](const std::array<int, 2>& hp) { return hp[1] > 0 ? double(hp[0]) / hp[1] : 0.0; };
    const double east = share(last.east_hp), west = share(last.west_hp);
    const bool wiped = last.east_hp[0] <= 0 || last.west_hp[0] <= 0;
    field.rules.result = static_cast<int>(east > west   ? eBattleWinSide::East
                                          : west > east ? eBattleWinSide::West
                                                        : eBattleWinSide::Draw);
    field.rules.result_reason = static_cast<int>(wiped ? eBattleResultReason::Destroy : eBattleResultReason::Timeup);
    field.rules.status = eBattleStatus::END;
}

/// Whether the computer plays every lord of the side on `turn`: its own lords and the players who let it play for them.
bool ComputerPlaysSide(Call& call, const Field& field, int turn) {
    const eSide side = field.TurnSide(turn);
    return std::ranges::all_of(Entries(call, field.rules.id), [&](const FieldEntry& entry) {
        return entry.side != side || PlayedByComputer(call, field, entry);
    });
}

/// When a turn that opens at `from` ends at the latest, in a battle whose turns end in play: the regulation's time
/// later, or a few seconds for a computer-played side of a one-to-one battle, which has nobody to wait for.
DateTime PlayedTurnEnd(Call& call, const Field& field, int turn, const DateTime& from) {
    const bool computer = field.IsSingle() && ComputerPlaysSide(call, field, turn);
    return from + TimeSpan::FromSeconds(computer ? kComputerTurnSeconds : field.rules.turn_time);
}

/// Stores the turn that opens at `opens`, in which the computer then acts and speaks for its lords; a turn in which
/// nobody is left to act closes at once.
void OpenTurn(Call& call, const Field& field, FieldTurn& turn, const DateTime& opens) {
    PutTurn(call, field.rules.id, turn);
    const auto battle = Rebuild(call, field);
    ThinkForComputer(call, *battle, field, turn);
    SpeakForComputer(call, field, turn);
    CloseIfAllActed(call, field, turn, opens);
    PutTurn(call, field.rules.id, turn);
}

/// The units are deployed and the first turn opens; a field battle's empty places are taken by the computer's lords.
void Begin(Call& call, Field& field) {
    std::vector<FieldEntry> entries = Entries(call, field.rules.id);
    const int crowd = field.IsSingle() ? 0 : CrowdedUnits(call);
    if (crowd > 0) {
        std::ranges::move(CrowdingLords(field, entries, crowd), std::back_inserter(entries));
    } else if (!field.IsSingle()) {
        if (!field.IsRealtime()) std::ranges::move(StandIns(call, field, entries), std::back_inserter(entries));
        for (FieldEntry& lord : ComputerEntries(field, kComputerLordsPerSide)) {
            const int taken = static_cast<int>(std::ranges::count(entries, lord.side, &FieldEntry::side));
            const int computers = static_cast<int>(std::ranges::count_if(
                entries, [&](const FieldEntry& entry) { return entry.computer && entry.side == lord.side; }));
            if (taken < kEntriesPerSide && computers < kComputerLordsPerSide) entries.push_back(std::move(lord));
        }
    }
    FieldTurn first{.turn = 1, .initial_units = Deploy(call, field, entries, crowd > 0)};
    for (const FieldEntry& entry : entries) PutEntry(call, field.rules.id, entry);
    first.east_hp = SideHP(first.initial_units, eSide::East, nullptr);
    first.west_hp = SideHP(first.initial_units, eSide::West, nullptr);
    field.rules.turn = 1;
    field.rules.status = eBattleStatus::BATTLE;
    // The devices open the battle before its first turn is theirs: the first-move roulette and the start's banners.
    const TimeSpan opening = field.rules.rand_matching == 1 ? kOpeningTime + kMarchInTime : kOpeningTime;
    const DateTime opens = field.rules.battle_start_date + (field.TurnsEndInPlay() ? opening : TimeSpan{});
    if (field.TurnsEndInPlay()) first.ends = PlayedTurnEnd(call, field, 1, opens);
    OpenTurn(call, field, first, opens);
}

/// The units paid back into the battle stand again at full strength as the next turn begins; the turn's history ends
/// with their revivals, which the devices play back.
void Revive(const Battle& battle, FieldTurn& turn, std::vector<BattleUnitData>& next) {
    using GameServer::eAct;
    for (const FieldUnitRef& paid : turn.revivals) {
        const auto unit = std::ranges::find_if(next, [&](const BattleUnitData& record) {
            return record.playerId == paid.playerId && record.deck_id == paid.deckId;
        });
        const BattleUnit* made = battle.units.GetUnit(paid.playerId, paid.deckId);
        if (unit == next.end() || !made || unit->hp >= 1) continue;
        unit->hp = unit->hp_beforeRecovery = made->maxHP;
        RDHTypes::ActResult result{.playerId = paid.playerId,
                                   .deckId = paid.deckId,
                                   .damage = -1,
                                   .remainHp = unit->hp,
                                   .hp = made->maxHP,
                                   .statusChange = unit->statusChange};
        turn.actions.push_back(std::make_shared<BattleHistory>(BattleHistory{
            .playerId = paid.playerId,
            .deckId = paid.deckId,
            .act =
                std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.y = unit->y, .act = eAct::Revive, .x = unit->x}),
            .results = std::vector<RDHTypes::ActResult>{result}}));
    }
}

/// Resolves the running turn by the battle's rules, and opens the next or ends the battle.
void ResolveTurn(Call& call, Field& field) {
    auto battle = Rebuild(call, field);
    FieldTurn turn = Turn(call, field.rules.id, field.rules.turn).value_or(FieldTurn{.turn = field.rules.turn});
    const DateTime ended = RunningTurnEnd(call, field);
    ThinkForComputer(call, *battle, field, turn);
    battle->actionHistories = turn.actions;
    battle->turnHistories[turn.turn]->actions = turn.actions;
    const RDHBattleGetturninfo reply = ResolveRefereedTurn(*battle, BattleUtil::GetCorps(field.TurnSide(turn.turn)));
    turn.actions = battle->turnHistories[turn.turn]->actions;
    turn.resolved = true;
    FieldTurn next{.turn = turn.turn + 1, .initial_units = reply.initial_units, .initial_towers = reply.initial_towers};
    next.east_hp = reply.east_hp;
    next.west_hp = reply.west_hp;
    if (!turn.revivals.empty()) {
        Revive(*battle, turn, next.initial_units);
        next.east_hp = SideHP(next.initial_units, eSide::East, battle.get());
        next.west_hp = SideHP(next.initial_units, eSide::West, battle.get());
    }
    PutTurn(call, field.rules.id, turn);

    const bool over = reply.resultCode == GameServer::eResult::BATTLE_FIELD_CLOSED || next.turn > field.rules.turn_max;
    if (over) {
        Judge(field, next);
        if (!field.IsSingle()) return PayStandIns(call, field);
        for (const FieldEntry& entry : Entries(call, field.rules.id)) {
            if (entry.computer) continue;
            Account account(call.store, entry.playerId);
            GiveBackFieldAutoplay(account);
            account.Flush();
        }
        return;
    }
    field.rules.turn = next.turn;
    // The devices play this turn back after the one before it, and only then does the next side have the board: its
    // time counts from there, so that the playback does not eat it.
    DateTime opens = ended;
    if (field.TurnsEndInPlay()) {
        turn.shown = std::max(ended, ShownBy(call, field, turn.turn - 1)) + PlaybackTime(turn);
        PutTurn(call, field.rules.id, turn);
        opens = turn.shown;
        next.ends = PlayedTurnEnd(call, field, next.turn, opens);
    }
    OpenTurn(call, field, next, opens);
}

/// Whether every lord of the side on turn has acted with each of his standing units.
bool AllActed(Call& call, const Field& field, const FieldTurn& turn) {
    const eSide side = field.TurnSide(turn.turn);
    const auto acted = [&](const BattleUnitData& unit) {
        return std::ranges::any_of(turn.actions, [&](const std::shared_ptr<BattleHistory>& posted) {
            return posted->playerId == unit.playerId && posted->deckId == unit.deck_id &&
                   (posted->act || !posted->tracks.empty());
        });
    };
    for (const FieldEntry& entry : Entries(call, field.rules.id)) {
        if (entry.side != side || PlayedByComputer(call, field, entry)) continue;
        for (const BattleUnitData& unit : turn.initial_units) {
            if (unit.playerId == entry.playerId && unit.hp >= 1 && !acted(unit)) return false;
        }
    }
    return true;
}

}  // namespace

void SetUpBattle(Call& call, Battle& battle, const Field& field) {
    battle.settings.regulation = std::make_shared<RDHTypes::BattleRegulation>(field.rules);
    battle.settings.vsCPU = false;
    // The statuses that the entrants' town lords gave are read back from the lords kept with the entries.
    for (const FieldEntry& entry : Entries(call, field.rules.id)) battle.settings.playerData.push_back(entry.Player());
    // The referee decides every chance itself: what it rolled took hold.
    battle.settings.isRecordOfPlayingSkill = [](const RDHTypes::StatusChangeRecord&) { return true; };
    const auto map = FindBattleMap(call.content.folder, field.rules.map_id);
    if (!map || !battle.map.Init(map->costs, map->record)) Refuse(GameServer::eResult::BATTLE_MAP_NOT_EXIST);
}

/// Brings the field up to the clock: the battle begins at its time and each turn is resolved when its time is up.
void CatchUp(Call& call, Field& field) {
    const eBattleStatus before = field.rules.status;
    const int turnBefore = field.rules.turn;
    if (field.rules.status == eBattleStatus::ENTRY || field.rules.status == eBattleStatus::WAIT) {
        if (call.now >= field.rules.battle_start_date) Begin(call, field);
    }
    // A device ends a turn that ends in play a little before its time, and finds the next one open.
    const TimeSpan early = field.TurnsEndInPlay() ? TimeSpan::FromSeconds(1) : TimeSpan{};
    while (field.Running() && call.now + early >= RunningTurnEnd(call, field)) ResolveTurn(call, field);
    if (field.rules.status != before || field.rules.turn != turnBefore) Save(call, field);
}

std::unique_ptr<Battle> Rebuild(Call& call, const Field& field) {
    auto battle = std::make_unique<Battle>();
    SetUpBattle(call, *battle, field);
    const auto first = Turn(call, field.rules.id, 1);
    if (!first) return battle;
    AddUnits(*battle, first->initial_units);
    const int current = field.rules.turn;
    battle->turnHistories.resize(current + 1);
    // Each turn begins from the units and towers that the turn before it left, as they were stored, so only the running
    // turn and the one before it (whose avoidances still hold) are read, however long the battle has run.
    for (int number = std::max(1, current - 1); number <= current; ++number) {
        const auto turn = number == 1 ? first : Turn(call, field.rules.id, number);
        if (!turn) continue;
        auto history = std::make_shared<TurnHistory>();
        history->initial_units = turn->initial_units;
        history->initial_towers = turn->initial_towers;
        history->actions = turn->actions;
        history->east_hp.assign(turn->east_hp.begin(), turn->east_hp.end());
        history->west_hp.assign(turn->west_hp.begin(), turn->west_hp.end());
        battle->turnHistories[number] = history;
        if (number == current) battle->actionHistories = turn->actions;
    }
    battle->turnCount = current;
    battle->isFinished = field.Ended();
    ResetSituation(*battle, current);
    battle->random.Seed(static_cast<uint64_t>(field.seed) * 1'000'003 + static_cast<uint64_t>(current));
    return battle;
}

void CloseIfAllActed(Call& call, const Field& field, FieldTurn& turn, const DateTime& when) {
    if (!field.IsRealtime() || turn.closing != DateTime{} || !AllActed(call, field, turn)) return;
    turn.closing = when;
    turn.ends = std::min(turn.ends, when + kClosingTime);
}

DateTime RunningTurnEnd(Call& call, const Field& field) {
    if (!field.TurnsEndInPlay() || field.rules.turn < 1) return field.TurnEnd(field.rules.turn);
    const std::optional<FieldTurn> turn = Turn(call, field.rules.id, field.rules.turn);
    return turn && turn->ends != DateTime{} ? turn->ends : field.TurnEnd(field.rules.turn);
}

void TakeOverForAutoplay(Call& call, int playerId) {
    for (const bool single : {false, true}) {
        const int fieldId = CurrentFieldOf(call, playerId, single);
        std::optional<Field> field = fieldId == 0 ? std::nullopt : Load(call, fieldId);
        if (!field || !field->Running()) continue;
        const std::optional<FieldEntry> entry = EntryOf(call, fieldId, playerId);
        std::optional<FieldTurn> turn = Turn(call, fieldId, field->rules.turn);
        if (!entry || entry->rewarded || !turn || entry->side != field->TurnSide(turn->turn)) continue;
        const auto battle = Rebuild(call, *field);
        ThinkForComputer(call, *battle, *field, *turn);
        // Nobody is left to wait for on a one-to-one side that the computer now plays whole, once the turn before
        // it has played back.
        const DateTime from = std::max(call.now, ShownBy(call, *field, turn->turn - 1));
        if (single && ComputerPlaysSide(call, *field, turn->turn))
            turn->ends = std::min(turn->ends, from + TimeSpan::FromSeconds(kComputerTurnSeconds));
        CloseIfAllActed(call, *field, *turn, from);
        PutTurn(call, fieldId, *turn);
    }
}

void GiveBackFieldAutoplay(Account& account) {
    std::optional<PlayerBattleConfig> config = account.Find<PlayerBattleConfig>(kBattleConfig, 0);
    if (!config || config->fieldAutoplay < 0) return;
    config->autoplay = config->fieldAutoplay;
    config->fieldAutoplay = -1;
    account.Put(kBattleConfig, 0, *config);
}

void EndTurnNow(Call& call, Field& field) {
    std::optional<FieldTurn> turn = Turn(call, field.rules.id, field.rules.turn);
    if (!field.Running() || !turn) return;
    turn->ends = call.now;
    PutTurn(call, field.rules.id, *turn);
    CatchUp(call, field);
}

}  // namespace tw::Server::Fields
