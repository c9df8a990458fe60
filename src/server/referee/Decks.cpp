#include "server/referee/Decks.h"

#include <algorithm>

#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/master/LevelParam.h"
#include "server/referee/BattleFields.h"
#include "server/referee/Sieges.h"
#include "server/routes/Route.h"
#include "server/routes/Terms.h"
#include "server/store/Account.h"
#include "server/store/Store.h"

namespace tw::Server {

int DeckSlots(Account& account) {
    return Terms::kBaseDecks + account.Record().extraDeckCapacity;
}

int DeckCost(const Account& account, const RDHTypes::Deck& deck) {
    int cost = 0;
    for (const int manageId : deck.manageIds) {
        if (const auto card = account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId)) cost += CardData(*card).cost;
    }
    return cost;
}

namespace {

/// The most that a deck of the lord may cost; nothing for a level that the table lacks.
int CostLimit(Account& account) {
    const LevelParam::Ptr row = LevelParam::Get(account.Record().level);
    return row ? row->cost_max : 0;
}

/// The sieges that the lord has entered, by their ids, with when he entered; a siege that is over is let go of when it
/// is next looked at.
constexpr const char* kSiegesEntered = "siegeentered";

bool IsOver(GameServer::eBattleStatus status) {
    using GameServer::eBattleStatus;
    return status == eBattleStatus::END || status == eBattleStatus::ABORT || status == eBattleStatus::DELETED;
}

/// How the fields of the lord's entries are looked at: brought up to now, or judged by their stored state and
/// their schedule alone.
enum class FieldLook { Resolved, Scheduled };

/// Whether the field, as it is stored, is over when looked at as `look` says.
bool HasEnded(Call& call, const SqlRow& row, FieldLook look) {
    if (look == FieldLook::Resolved) {
        const std::optional<Field> field = Fields::Load(call, static_cast<int>(AsInt(row[0])));
        return !field || IsOver(field->rules.status);
    }
    Field field;
    field.rules = JsonMapper::ToObject<RDHTypes::BattleRegulation>(AsText(row[2]));
    Fields::Peek(call, field);
    return IsOver(field.rules.status);
}

/// The decks of the lord's entries whose fields have not ended. A field whose stored state is over is passed by
/// unread.
void AddBattles(Call& call, const Account& account, FieldLook look, std::map<int, Outing>& away) {
    const std::vector<SqlRow> rows = call.store.Run(
        "SELECT e.field, e.value, f.rules FROM battle_entries e JOIN battle_fields f ON f.id = e.field WHERE "
        "e.player = ? AND coalesce(json_extract(f.rules, '$.status'), 0) < ?",
        {int64_t{account.Id()}, int64_t{static_cast<int>(GameServer::eBattleStatus::END)}});
    for (const SqlRow& row : rows) {
        if (HasEnded(call, row, look)) continue;
        const int fieldId = static_cast<int>(AsInt(row[0]));
        for (const int deckId : JsonMapper::ToObject<FieldEntry>(AsText(row[1])).deckIds)
            away[deckId] = {Outing::Kind::Field, fieldId};
    }
}

void AddLobby(const Call& call, const Account& account, std::map<int, Outing>& away) {
    const std::optional<LobbyPlace> place = account.Find<LobbyPlace>(kLobbyKind, 0);
    if (!place || !place->Waits(call.now)) return;
    for (const int deckId : place->deckIds) away[deckId] = {Outing::Kind::Lobby, 0};
}

void AddSieges(Call& call, Account& account, std::map<int, Outing>& away) {
    for (const int64_t id : account.Ids(kSiegesEntered)) {
        const std::optional<Siege> siege = Sieges::Load(call, static_cast<int>(id));
        const SiegeLord* lord = siege ? siege->Lord(account.Id()) : nullptr;
        if (!lord || lord->retired || siege->Ended() || call.now >= siege->endDate) {
            account.Remove(kSiegesEntered, id);
            continue;
        }
        away[lord->deckId] = {Outing::Kind::Siege, static_cast<int>(id)};
    }
}

std::map<int, Outing> AwayOf(Call& call, Account& account, FieldLook look) {
    std::map<int, Outing> away;
    AddBattles(call, account, look, away);
    AddLobby(call, account, away);
    AddSieges(call, account, away);
    for (const int64_t deckId : account.Ids(Kind::kSearch))
        away[static_cast<int>(deckId)] = {Outing::Kind::Search, static_cast<int>(deckId)};
    return away;
}

/// The refusal of a deck that stands at `at` and is asked to go to `to`.
GameServer::eResult ClashOf(const Outing& at, const Outing& to) {
    using GameServer::eResult;
    using enum Outing::Kind;
    if (to.kind == Search)
        return at.kind == Search ? eResult::SEARCH_DECK_USING_IN_SEARCH : eResult::SEARCH_DECK_USING_IN_BATTLE;
    return at.kind == Search ? eResult::BATTLE_DECK_USING_IN_SEARCH : eResult::BATTLE_ENTRY_CANT_DUPLICATE;
}

}  // namespace

bool IsFitDeck(Account& account, const RDHTypes::Deck& deck) {
    return deck.manageIds.size() <= kDeckPlaces && DeckCost(account, deck) <= CostLimit(account);
}

void RefuseUnfitDeck(Account& account, const RDHTypes::Deck& deck) {
    using GameServer::eResult;
    RefuseIf(deck.manageIds.size() > kDeckPlaces, eResult::INVALID_PARAMETERS);
    RefuseIf(DeckCost(account, deck) > CostLimit(account), eResult::BATTLE_ENTRY_DECK_COST_OVER);
}

std::map<int, Outing> DecksAway(Call& call) {
    return AwayOf(call, call.account, FieldLook::Resolved);
}

std::map<int, Outing> DecksAwayOf(Call& call, Account& account) {
    return AwayOf(call, account, FieldLook::Scheduled);
}

int DeckStatus(const std::map<int, Outing>& away, int deckId) {
    constexpr int kInBattle = 1, kOnSearch = 2;
    const auto found = away.find(deckId);
    if (found == away.end()) return 0;
    return found->second.kind == Outing::Kind::Search ? kOnSearch : kInBattle;
}

void TakeOut(Call& call, Outing to, const std::vector<int>& deckIds) {
    const std::map<int, Outing> away = DecksAway(call);
    for (const int deckId : deckIds) {
        const auto found = away.find(deckId);
        if (found != away.end() && found->second != to) Refuse(ClashOf(found->second, to));
    }
    // The lobby may make a battle of his place at any moment, and his device plays one battle at a time; an
    // expedition goes without him.
    const bool isBattle = to.kind == Outing::Kind::Field || to.kind == Outing::Kind::Siege;
    const std::optional<LobbyPlace> place = call.account.Find<LobbyPlace>(kLobbyKind, 0);
    RefuseIf(isBattle && place && place->Waits(call.now), GameServer::eResult::BATTLE_ENTRY_CANT_DUPLICATE);
    if (to.kind == Outing::Kind::Siege) call.account.Put(kSiegesEntered, to.id, call.now);
}

std::optional<int> DeckOfCommander(const Account& account, int manageId) {
    for (const RDHTypes::Deck& deck : account.All<RDHTypes::Deck>(Kind::kDeck)) {
        if (std::ranges::find(deck.manageIds, manageId) != deck.manageIds.end()) return deck.id;
    }
    return std::nullopt;
}

int DecksWearing(const Account& account, int gearManageId) {
    return static_cast<int>(
        std::ranges::count(account.All<RDHTypes::Deck>(Kind::kDeck), gearManageId, &RDHTypes::Deck::gear_manageid));
}

int DecksGearAllows(const RDHTypes::DeckGear& gear) {
    return std::max(1, gear.count);
}

void RefuseUnwearableGear(const Account& account, const RDHTypes::Deck& deck) {
    if (deck.gear_manageid == 0 || deck.manageIds.empty()) return;
    const auto leader = account.Find<RDHTypes::DeckCard>(Kind::kCard, deck.manageIds.front());
    const auto gear = account.Find<RDHTypes::DeckGear>(Kind::kGear, deck.gear_manageid);
    const CardParam::Ptr leaderRow = leader ? CardParam::Get(leader->cardId) : nullptr;
    const GearParam::Ptr gearRow = gear ? GearParam::Get(*gear) : nullptr;
    if (!leaderRow || !gearRow) return;
    RefuseIf(!gearRow->Fits(*leaderRow), GameServer::eResult::GEAR_FAMILY_FAILED);
}

}  // namespace tw::Server
