// One-to-one battles. A player waits in the matching lobby of a regulation, against whoever comes or against the rival
// whose id he named; when nobody comes in time, a lord of the age played by the computer takes the other side. The
// battle itself is a field of two entrants, refereed turn by turn as the field battles are, except that a side ends
// its own turn, or its time runs out, and the computer's side ends its turn once it has acted.
#include <algorithm>

#include "game/api/PsbApi.h"
#include "game/master/item_param.h"
#include "game/rules/BattleMapData.h"
#include "server/ServerContent.h"
#include "server/referee/BattleFields.h"
#include "server/referee/BattleMaps.h"
#include "server/referee/Decks.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/store/Ratings.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {
namespace singlebattles {

using GameServer::eBattleStatus;
using GameServer::eSide;

/// A player who waits this long without a rival meets the computer; a named rival is waited for much longer.
constexpr int kComputerAfterSeconds = 8;
constexpr int kNamedRivalSeconds = LobbyPlace::kWaitSeconds;
constexpr int kStartAfterSeconds = 5;
constexpr int kRandomRegulation = 110001;
constexpr int kNamedRegulation = 110002;
constexpr int kTurnSeconds = 60;
constexpr int kTurnMax = 30;
constexpr int kUnitsMax = 1;

/// The lords who take up a challenge that no player takes, each with the computer's parties of his strength.
constexpr const char* kRivals[] = {"真田信繁", "伊達政宗", "上杉景勝", "毛利輝元", "黒田長政", "加藤清正"};
constexpr int kRivalParties[] = {5, 6, 7, 8, 9, 10, 11, 12};

std::vector<RDHTypes::Regulation> Regulations(const Call& call) {
    RDHTypes::Regulation open{
        .regulation_id = kRandomRegulation,
        .name = "一騎討ち",
        .desc = "名だたる武将と一対一で雌雄を決する。",
        .startTime = call.Today(),
        .end_date = call.Today() + TimeSpan::FromDays(7),
        .rule = GameServer::eBattleRule::Extermination,
        .side_first = GameServer::eSideFirst::East,
        .rand_matching = 1,
        .turn_time = kTurnSeconds,
        .turn_max = kTurnMax,
        .unit_max = {kUnitsMax, kUnitsMax},
        .exp = 400,
        .zeni = 3000,
        .kome = 1500,
        .battle_point = 80,
    };
    RDHTypes::Regulation named = open;
    named.regulation_id = kNamedRegulation;
    named.name = "果たし合い";
    named.desc = "好敵手を名指しして一対一で戦う。";
    named.rand_matching = 0;
    named.isSpecified = true;
    return {open, named};
}

RDHTypes::Regulation RegulationOrRefuse(const Call& call, int regulationId) {
    using GameServer::eResult;
    for (const RDHTypes::Regulation& regulation : Regulations(call)) {
        if (regulation.regulation_id != regulationId) continue;
        RefuseIf(call.now < regulation.startTime, eResult::BATTLE_FIELD_ENTRY_NOT_STARTED);
        RefuseIf(call.now >= regulation.end_date, eResult::BATTLE_FIELD_ENTRY_CLOSEED);
        return regulation;
    }
    Refuse(eResult::PSBATTLE_NOT_OPEN);
}

std::optional<LobbyPlace> PlaceOf(const Account& account) {
    return account.Find<LobbyPlace>(kLobbyKind, 0);
}

/// A battle that the player has entered and not yet settled keeps him out of the lobby.
void RefuseWhileInBattle(Call& call) {
    const int fieldId = Fields::CurrentFieldOf(call, call.account.Id(), true);
    if (fieldId == 0) return;
    const std::optional<FieldEntry> entry = Fields::EntryOf(call, fieldId, call.account.Id());
    RefuseIf(entry && !entry->rewarded, GameServer::eResult::BATTLE_ENTRY_CANT_DUPLICATE);
}

/// Checks the decks as a field battle's entry does, and that no leader leads two of them.
void CheckDecks(Call& call, const std::vector<int>& deckIds) {
    using GameServer::eResult;
    RefuseIf(deckIds.empty(), eResult::BATTLE_ENTRY_DECK_NOT_SPECIFIED);
    RefuseIf(std::ssize(deckIds) > kUnitsMax, eResult::BATTLE_ENTRY_OVER_UNITS);
    const FieldEntry entry = Fields::MakeEntry(call.account, eSide::East, deckIds);
    std::vector<int> leaders;
    for (const RDHTypes::BattleUnitData& unit : entry.units) {
        const int leader = unit.deck_cards.front().cardId;
        RefuseIf(std::ranges::count(leaders, leader) > 0, eResult::PSBATTLE_UNIT_ID_DUPLICATION);
        leaders.push_back(leader);
    }
}

/// Each device opens a one-to-one battle with its automatic play off, whatever the player left it at in a field
/// battle; the computer plays for him there only once he switches it on again. His field battles keep their own
/// setting meanwhile, and get it back when this battle is over.
void SwitchOffAutoplay(Account& account) {
    PlayerBattleConfig config = account.Find<PlayerBattleConfig>(kBattleConfig, 0).value_or(PlayerBattleConfig{});
    if (config.fieldAutoplay < 0) config.fieldAutoplay = config.autoplay;
    config.autoplay = 0;
    account.Put(kBattleConfig, 0, config);
}

/// Joins the lobby, or stays in it: an entry sent again while waiting or once matched changes nothing.
void Join(Call& call, const std::vector<int>& deckIds, int regulationId, int rivalId) {
    const RDHTypes::Regulation regulation = RegulationOrRefuse(call, regulationId);
    if (const std::optional<LobbyPlace> place = PlaceOf(call.account)) {
        const bool waiting = (call.now - place->since).TotalSeconds() < kNamedRivalSeconds;
        if (place->fieldId != 0 || (place->regulationId == regulationId && place->rivalId == rivalId && waiting))
            return;
    }
    RefuseWhileInBattle(call);
    const int level = call.account.Record().level;
    RefuseIf(regulation.lv[0] > 0 && level < regulation.lv[0], GameServer::eResult::BATTLE_ENTRY_UNDER_LV);
    RefuseIf(regulation.lv[1] > 0 && level > regulation.lv[1], GameServer::eResult::BATTLE_ENTRY_OVER_LV);
    RefuseIfOverCommanderCapacity(call.account);
    CheckDecks(call, deckIds);
    TakeOut(call, {Outing::Kind::Lobby, 0}, deckIds);
    std::vector<int> sorted = deckIds;
    std::ranges::sort(sorted);
    call.account.Put(
        kLobbyKind, 0,
        LobbyPlace{.regulationId = regulationId, .deckIds = sorted, .rivalId = rivalId, .since = call.now});
}

void Info(Call& call, const NoBody&, RDHPsbInfo& reply) {
    reply.regulation = Regulations(call);
}

void Enter(Call& call, const PsbEnterBody& body, RDHBase&) {
    RefuseIf(body.sec < 0, GameServer::eResult::INVALID_PARAMETERS);
    Join(call, body.deckIds, body.regulationId, 0);
}

void PrivateEnter(Call& call, const PsbPrivateEnterBody& body, RDHBase&) {
    using GameServer::eResult;
    RefuseIf(body.sec < 0, eResult::INVALID_PARAMETERS);
    RegulationOrRefuse(call, body.regulationId);
    RefuseIf(body.rivalId == call.account.Id() || body.rivalId >= kComputerLordIds, eResult::INVALID_TARGET_PLAYER);
    RefuseIf(body.rivalId <= 0 || !call.store.One("SELECT 1 FROM players WHERE id = ?", {int64_t{body.rivalId}}),
             eResult::PLAYER_NOT_FOUND);
    Join(call, body.deckIds, body.regulationId, body.rivalId);
}

/// The computer's lord who takes up the challenge, with as many units as the player brings.
FieldEntry ComputerRival(const Field& field, int units) {
    const size_t lord = static_cast<size_t>(field.rules.id) % std::size(kRivals);
    FieldEntry rival{
        .playerId = kComputerLordIds + 500 + static_cast<int>(lord), .side = eSide::West, .computer = true};
    for (int deck = 0; deck < units; ++deck) {
        const int party = kRivalParties[(lord + static_cast<size_t>(deck) * 3) % std::size(kRivalParties)];
        RDHTypes::BattleUnitData unit = Fields::PartyUnit(party, deck);
        unit.name = kRivals[lord];
        unit.playerLv = 40;
        rival.deckIds.push_back(deck);
        rival.units.push_back(std::move(unit));
    }
    return rival;
}

/// Whether the map has the inner starting places for each lord's units. A map with only its outer set, such as the
/// tutorial's, would open the battle with nobody on the board.
bool HoldsBothLords(Call& call, int mapId, int initPosId) {
    const auto file = FindBattleMap(call.content.folder, mapId);
    BattleMapData map;
    if (!file || !map.Init(file->costs, file->record)) return false;
    const size_t units = static_cast<size_t>(kUnitsMax);
    return map.GetInitPosEast(initPosId).size() >= units && map.GetInitPosWest(initPosId).size() >= units;
}

Field MakeField(Call& call, const RDHTypes::Regulation& regulation) {
    Field field;
    const int64_t last =
        AsInt(call.store.One("SELECT MAX(id) FROM battle_fields WHERE id >= ?", {int64_t{kFirstSingleFieldId}})
                  .value_or(SqlValue{}),
              kFirstSingleFieldId);
    RDHTypes::BattleRegulation& rules = field.rules;
    rules.id = static_cast<int>(std::max<int64_t>(last, kFirstSingleFieldId) + 1);
    rules.type = kSingleBattleType;
    rules.battle_id = regulation.regulation_id;
    rules.name = regulation.name;
    rules.description = regulation.desc;
    rules.rule = regulation.rule;
    // The devices of both sides load the battle and wait for its start, which they show as it comes.
    rules.start_date = call.now;
    rules.battle_start_date = call.now + TimeSpan::FromSeconds(kStartAfterSeconds);
    rules.turn_time = regulation.turn_time;
    rules.turn_max = regulation.turn_max;
    rules.battle_end_date = rules.end_date =
        call.now + TimeSpan::FromSeconds(regulation.turn_time * regulation.turn_max);
    // The two lords take the inner starting places, facing each other across the map; the battles take the maps in
    // turn, passing over those without such places.
    rules.initPosID = 1;
    const std::vector<int> maps = BattleMapIds(call.content.folder);
    size_t index = maps.empty() ? 0 : static_cast<size_t>(rules.id) % maps.size();
    for (size_t tries = 0; tries < maps.size() && !HoldsBothLords(call, maps[index], rules.initPosID); ++tries)
        index = (index + 1) % maps.size();
    rules.map_id = maps.empty() ? 1 : maps[index];
    rules.side_first = regulation.side_first;
    rules.rand_matching = regulation.rand_matching;
    rules.isSpecified = regulation.isSpecified;
    rules.east_entries_max = rules.east_entries_min = rules.west_entries_max = rules.west_entries_min = 1;
    rules.entries_max = 2;
    rules.east_unit_max = regulation.unit_max[0];
    rules.west_unit_max = regulation.unit_max[1];
    rules.count_min = 1;
    rules.count_max = kUnitsMax;
    rules.exp = regulation.exp;
    rules.zeni = regulation.zeni;
    rules.kome = regulation.kome;
    rules.battle_point = regulation.battle_point;
    // A won one-to-one brings the one-to-one's own ticket.
    rules.gacha_ticket_id = item_param::e_GachaTicketPsb;
    rules.status = eBattleStatus::WAIT;
    field.seed = static_cast<int64_t>(call.random.Next() >> 1);
    return field;
}

/// The regulation as the devices take it back, naming the map of the battle that was made.
RDHTypes::Regulation MatchedRegulation(Call& call, const Field& field) {
    RDHTypes::Regulation regulation = RegulationOrRefuse(call, field.rules.battle_id);
    regulation.map_id = field.rules.map_id;
    regulation.startTime = field.rules.battle_start_date;
    regulation.end_date = field.rules.end_date;
    return regulation;
}

/// Another player still waiting in the same lobby who would take this player on; a place that has lapsed waits for
/// nobody, and its decks may have gone elsewhere since.
std::optional<std::pair<int, LobbyPlace>> WaitingRival(Call& call, const LobbyPlace& own) {
    const std::vector<SqlRow> rows =
        call.store.Run("SELECT player, value FROM holdings WHERE kind = ? AND id = 0 AND player != ? ORDER BY player",
                       {std::string(kLobbyKind), int64_t{call.account.Id()}});
    for (const SqlRow& row : rows) {
        const int other = static_cast<int>(AsInt(row[0]));
        const LobbyPlace place = JsonMapper::ToObject<LobbyPlace>(AsText(row[1]));
        if (!place.Waits(call.now) || place.regulationId != own.regulationId) continue;
        if (own.rivalId != 0 && (own.rivalId != other || place.rivalId != call.account.Id())) continue;
        if (own.rivalId == 0 && place.rivalId != 0) continue;
        return std::pair{other, place};
    }
    return std::nullopt;
}

void Match(Call& call, const PsbMatchBody&, RDHPsbMatch& reply) {
    using GameServer::eResult;
    std::optional<LobbyPlace> own = PlaceOf(call.account);
    RefuseIf(!own, eResult::PSBATTLE_MATCHING_FAILED);
    if (own->fieldId != 0) {
        const std::optional<Field> field = Fields::Load(call, own->fieldId);
        RefuseIf(!field, eResult::PSBATTLE_MATCHING_FAILED);
        reply.fieldId = field->rules.id;
        reply.regulation = MatchedRegulation(call, *field);
        if (field->Ended()) reply.resultCode = eResult::BATTLE_FIELD_CLOSED;
        return;
    }
    const RDHTypes::Regulation regulation = RegulationOrRefuse(call, own->regulationId);
    const double waited = (call.now - own->since).TotalSeconds();
    std::optional<std::pair<int, LobbyPlace>> rival = WaitingRival(call, *own);
    if (!rival) {
        if (own->rivalId != 0) {
            // Nobody came: the place lapses, and a new entry waits afresh.
            RefuseIf(waited < kNamedRivalSeconds, eResult::PSBATTLE_MATCHING);
            Refuse(eResult::PSBATTLE_MATCHING_FAILED);
        }
        RefuseIf(waited < kComputerAfterSeconds, eResult::PSBATTLE_MATCHING);
    }

    // A place that lapsed may have let its decks go elsewhere since.
    TakeOut(call, {Outing::Kind::Lobby, 0}, own->deckIds);
    Field field = MakeField(call, regulation);
    std::vector<FieldEntry> entries{Fields::MakeEntry(call.account, eSide::East, own->deckIds)};
    if (rival) {
        Account other(call.store, rival->first);
        entries.push_back(Fields::MakeEntry(other, eSide::West, rival->second.deckIds));
        rival->second.fieldId = field.rules.id;
        other.Put(kLobbyKind, 0, rival->second);
        Fields::MarkDecks(other, rival->second.deckIds, 1);
        SwitchOffAutoplay(other);
        other.Flush();
    } else {
        entries.push_back(ComputerRival(field, static_cast<int>(own->deckIds.size())));
    }
    SwitchOffAutoplay(call.account);
    Fields::Open(call, field, entries);
    own->fieldId = field.rules.id;
    call.account.Put(kLobbyKind, 0, *own);
    Fields::MarkDecks(call.account, own->deckIds, 1);
    reply.fieldId = field.rules.id;
    reply.regulation = MatchedRegulation(call, field);
}

void Cancel(Call& call, const NoBody&, RDHBattleCancel&) {
    const std::optional<LobbyPlace> own = PlaceOf(call.account);
    RefuseIf(!own, GameServer::eResult::BATTLE_FIELD_NOT_EXIST);
    RefuseIf(own->fieldId != 0, GameServer::eResult::BATTLE_ENTRY_CANNOT_CANCEL);
    call.account.Remove(kLobbyKind, 0);
}

/// The battle of the request, which the player must be in.
Field EnteredField(Call& call, int fieldId) {
    using GameServer::eResult;
    RefuseIf(fieldId < kFirstSingleFieldId, eResult::BATTLE_FIELD_NOT_EXIST);
    std::optional<Field> field = Fields::Load(call, fieldId);
    RefuseIf(!field, eResult::BATTLE_FIELD_NOT_EXIST);
    RefuseIf(!Fields::EntryOf(call, fieldId, call.account.Id()), eResult::BATTLE_NOT_ENTRY);
    return *field;
}

void Now(Call& call, const FieldBody& body, RDHBattleGetturninfo& reply) {
    Fields::TellTurn(call, EnteredField(call, body.fieldId), reply);
}

void Gethistory(Call& call, const TurnBody& body, RDHBattleGethistory& reply) {
    Fields::TellHistory(call, EnteredField(call, body.fieldId), body.turn, reply);
}

void Act(Call& call, const BattleActBody& body, RDHPsbAct&) {
    Field field = EnteredField(call, body.fieldId);
    Fields::PostAct(call, field, body);
}

/// The side on turn ends it; the reply names the turn that runs after it.
void Turnadvancenext(Call& call, const TurnBody& body, TurnAdvanceReply& reply) {
    Field field = EnteredField(call, body.fieldId);
    const std::optional<FieldEntry> entry = Fields::EntryOf(call, field.rules.id, call.account.Id());
    if (field.Running() && body.turn == field.rules.turn) {
        RefuseIf(entry->side != field.TurnSide(field.rules.turn), GameServer::eResult::BATTLE_NOT_MY_TURN);
        Fields::EndTurnNow(call, field);
        Fields::Save(call, field);
    }
    reply.turn = field.rules.turn;
    reply.next_turn_date = Fields::RunningTurnEnd(call, field);
    reply.finish = field.Ended() ? 1 : 0;
    if (field.Ended()) reply.resultCode = GameServer::eResult::BATTLE_FIELD_CLOSED;
}

/// The turn of a battle that runs in the background is ended by the clock alone.
void Turnadvance(Call& call, const FieldBody& body, TurnAdvanceReply& reply) {
    const Field field = EnteredField(call, body.fieldId);
    reply.turn = field.rules.turn;
    reply.next_turn_date = Fields::RunningTurnEnd(call, field);
    reply.finish = field.Ended() ? 1 : 0;
}

void Setmessage(Call& call, const BattleMessageBody& body, RDHBase&) {
    const int fieldId = Fields::CurrentFieldOf(call, call.account.Id(), true);
    RefuseIf(fieldId == 0, GameServer::eResult::BATTLE_NOT_ENTRY);
    Field field = EnteredField(call, fieldId);
    Fields::PostComment(call, field, body.deckId, body.message);
}

/// Pays the battle once, counts it in both lords' ratings, and lets the player into the lobby again.
void Getresult(Call& call, const NoBody&, RDHBattleGetresult& reply) {
    Fields::SettleResult(call, Fields::CurrentFieldOf(call, call.account.Id(), true), reply);
    Ratings::Settle(call, reply.fieldId);
    const std::optional<LobbyPlace> own = PlaceOf(call.account);
    if (reply.Succeeded() && own && own->fieldId == reply.fieldId) call.account.Remove(kLobbyKind, 0);
}

const RouteGroup kSingleBattles([](Router& router) {
    using namespace GameServer;
    router.On(Psb::Info, Info).OnlyReads();
    router.On(Psb::Enter, Enter, {{"deckIds", &Counts::LordDecks}});
    router.On(Psb::Private_Enter, PrivateEnter, {{"deckIds", &Counts::LordDecks}});
    router.On(Psb::Match, Match).MostlyReads();
    router.On(Psb::Cancel, Cancel);
    router.On(Psb::Getmap, Fields::TellMap).OnlyReads();
    router.On(Psb::Now, Now).MostlyReads();
    router.On(Psb::Gethistory, Gethistory).MostlyReads();
    router.On(Psb::Act, Act, Counts::kWalkBounds);
    router.On(Psb::Turnadvancenext, Turnadvancenext);
    router.On(Psb::Turnadvance, Turnadvance).MostlyReads();
    router.On(Psb::Setmessage, Setmessage, {{"message", Fields::kMostCommentCharacters}});
    router.Pays(Psb::Getresult, Getresult);
});

}  // namespace singlebattles
}  // namespace
}  // namespace tw::Server
