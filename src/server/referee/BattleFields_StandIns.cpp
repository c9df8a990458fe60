// The players who stand in for the empty places of the timed field battles while they are away: the computer plays
// their first free deck, and what the battle earns them, with the levels that their commanders rise, waits in their
// notes for the login that tells them of it.
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

#include "game/api/records/Cards.h"
#include "server/referee/BattleFieldsSupport.h"
#include "server/referee/CardLevels.h"
#include "server/referee/Decks.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/Players.h"
#include "server/store/RewardBook.h"
#include "server/store/Store.h"

namespace tw::Server::Fields {
namespace {

/// The most battles that one login tells a lord he stood in for: the fields of a longer absence ran without him.
constexpr size_t kMostStandInsAtOnce = 3;

/// The session's own account, whose record and notes the request writes back at its end, or another read here.
Account& AccountOf(Call& call, int playerId, std::optional<Account>& other) {
    if (playerId == call.account.Id()) return call.account;
    return other.emplace(call.store, playerId);
}

bool LetsTheServerPutHimIn(const Account& account) {
    return account.Find<PlayerBattleConfig>(kBattleConfig, 0).value_or(PlayerBattleConfig{}).dummy_candidate == 1;
}

/// The lord's first deck with commanders that stands nowhere else: neither in a battle, a siege or the lobby, nor out
/// on an expedition.
std::optional<RDHTypes::BattleUnitData> FreeDeckUnit(Call& call, Account& account) {
    const std::map<int, Outing> away = DecksAwayOf(call, account);
    for (const RDHTypes::Deck& deck : account.All<RDHTypes::Deck>(Kind::kDeck)) {
        if (deck.battle_entry != 0 || away.contains(deck.id)) continue;
        // A deck that the lord could not enter himself, as one that an arousal has raised past his limit, stays out.
        if (!IsFitDeck(account, deck)) continue;
        if (std::optional<RDHTypes::BattleUnitData> unit = DeckUnit(account, deck.id)) return unit;
    }
    return std::nullopt;
}

/// The lords with a device, who alone come back to be told; the lords of the world who have none, and the banned,
/// never stand in.
std::vector<int> PlayersWithDevices(Store& store) {
    std::vector<int> ids;
    for (const SqlRow& row : store.Run("SELECT id FROM players WHERE (uuid IS NOT NULL OR account IS NOT NULL) AND "
                                       "banned = 0 ORDER BY id"))
        ids.push_back(static_cast<int>(AsInt(row[0])));
    return ids;
}

/// The lord's entry as a stand-in for his side, or nothing when his device has asked anything since the field's entry
/// opened, when he has said no or when he has no deck free.
std::optional<FieldEntry> StandInOf(Call& call, Account& account, const Field& field) {
    if (!LetsTheServerPutHimIn(account) || LastSeen(call.store, account) >= field.rules.start_date) return std::nullopt;
    const RDHTypes::Player& player = account.Record();
    if (player.side != GameServer::eSide::East && player.side != GameServer::eSide::West) return std::nullopt;
    std::optional<RDHTypes::BattleUnitData> unit = FreeDeckUnit(call, account);
    if (!unit) return std::nullopt;
    unit->name = player.name;
    unit->playerLv = player.level;
    unit->dummy_player_unit = true;
    FieldEntry entry{.playerId = account.Id(),
                     .side = player.side,
                     .deckIds = {unit->deck_id},
                     .townCommander = TownCommander(account),
                     .standIn = true};
    entry.units.push_back(std::move(*unit));
    return entry;
}

/// Gives each commander of the stand-in's deck the battle's experience, and notes those who rose for the login.
void RaiseCommanders(Account& account, const FieldEntry& entry, int exp) {
    std::vector<RDHTypes::LvupCommanders>& risen = account.Notes().risenCommanders;
    for (const int deckId : entry.deckIds) {
        const std::optional<RDHTypes::Deck> deck = account.Find<RDHTypes::Deck>(Kind::kDeck, deckId);
        if (!deck) continue;
        for (const int manageId : deck->manageIds) {
            std::optional<RDHTypes::DeckCard> card = account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId);
            if (!card) continue;
            const int before = card->level;
            Gain(card->exp, exp);
            LevelUp(*card);
            account.Put(Kind::kCard, manageId, *card);
            if (card->level == before) continue;
            const auto known = std::ranges::find(risen, manageId, &RDHTypes::LvupCommanders::id);
            if (known == risen.end()) {
                risen.push_back(
                    {.id = manageId, .commander_id = card->cardId, .lv = card->level, .uplv = card->level - before});
            } else {
                known->lv = card->level;
                known->uplv += card->level - before;
            }
        }
    }
}

/// What the stand-in's side earned him, a share of the field's rewards for a loss or a draw and the whole with the
/// battle's ticket for a win, as a player's own result pays it. Coin and rice are the device's, which adds them as it
/// tells of them; the experience and the points are the server's.
void PayStandIn(Call& call, const Field& field, Account& account, const FieldEntry& entry) {
    const RDHTypes::BattleRegulation& rules = field.rules;
    const bool won = rules.result == static_cast<int>(entry.side);
    const int share = won ? 2 : 1;
    const int exp = rules.exp * share / 2, zeni = rules.zeni * share / 2, kome = rules.kome * share / 2;
    const int points = rules.battle_point * share / 2;
    RDHTypes::SocialBonus& told = account.Notes().social;
    Gain(told.dummyEntryCount, 1);
    Gain(told.dummyRewardExp, exp);
    Gain(told.dummyRewardZeni, zeni);
    Gain(told.dummyRewardKome, kome);
    Gain(told.dummyLevelupRyo, AddPlayerExp(account, exp));
    Gain(account.Record().battlePoint, points);
    if (won && rules.gacha_ticket_id > 0) AddItems(account, rules.gacha_ticket_id, 1);
    RaiseCommanders(account, entry, exp);
    BookReward(account, call.isTestMode,
               {.battle = fmt::format("stand-in {}", rules.id), .exp = exp, .battlePoint = points});
}

/// Pays the stand-in's entry of an ended field in full, or, when a holding of his would pass its largest, not at all:
/// what the pay had added is taken back, and the entry waits to be paid at a later login, once he has room.
void PayWhole(Call& call, const Field& field, FieldEntry& entry) {
    std::optional<Account> other;
    Account& account = AccountOf(call, entry.playerId, other);
    const Account before = account;
    Store::Savepoint pay(call.store);
    try {
        PayStandIn(call, field, account, entry);
    } catch (const Refusal&) {
        account = before;
        return;
    }
    if (other) other->Flush();
    entry.rewarded = true;
    PutEntry(call, field.rules.id, entry);
    pay.Keep();
}

/// The timed fields that put the lord in and have yet to pay him, oldest first.
std::vector<int> OwedFields(Call& call, int playerId) {
    std::vector<int> ids;
    for (const SqlRow& row : call.store.Run(
             "SELECT field FROM battle_entries WHERE player = ? AND field < ? AND "
             "coalesce(json_extract(value, '$.standIn'), 0) = 1 AND coalesce(json_extract(value, '$.rewarded'), 0) = 0 "
             "ORDER BY field",
             {int64_t{playerId}, int64_t{kFirstSingleFieldId}}))
        ids.push_back(static_cast<int>(AsInt(row[0])));
    return ids;
}

/// Pays the session's lord for every field that put him in and has ended since, whoever looked at it or nobody. A
/// field that began with him while another device watched it, and ended after his login, is one that no play-out of
/// his later logins reaches (they walk back only to the login before), and a device that follows it to its end is
/// told so in a reply that keeps nothing of what it worked out.
void PayOwedStandIns(Call& call) {
    for (const int fieldId : OwedFields(call, call.account.Id())) {
        try {
            // Its last turn, if it is due, is resolved here, and pays him as it is; a field that ended before and
            // could not pay him then tries again.
            const std::optional<Field> field = Load(call, fieldId);
            if (!field || !field->Ended()) continue;
            std::optional<FieldEntry> entry = EntryOf(call, fieldId, call.account.Id());
            if (entry && entry->standIn && !entry->rewarded) PayWhole(call, *field, *entry);
        } catch (const Refusal&) {
            // A field that cannot be set up any more ran its course without paying; the login goes on.
        }
    }
}

}  // namespace

std::vector<FieldEntry> StandIns(Call& call, const Field& field, const std::vector<FieldEntry>& entries) {
    std::vector<FieldEntry> standIns;
    const auto placesLeft = [&](GameServer::eSide side) {
        const auto taken = std::ranges::count(entries, side, &FieldEntry::side) +
                           std::ranges::count(standIns, side, &FieldEntry::side);
        return taken < kEntriesPerSide;
    };
    for (const int playerId : PlayersWithDevices(call.store)) {
        if (std::ranges::count(entries, playerId, &FieldEntry::playerId) > 0) continue;
        std::optional<Account> other;
        Account& account = AccountOf(call, playerId, other);
        std::optional<FieldEntry> entry = StandInOf(call, account, field);
        if (entry && placesLeft(entry->side)) standIns.push_back(std::move(*entry));
    }
    return standIns;
}

void PayStandIns(Call& call, const Field& field) {
    for (FieldEntry entry : Entries(call, field.rules.id)) {
        if (entry.standIn && !entry.rewarded) PayWhole(call, field, entry);
    }
}

void StandInWhileAway(Call& call, const DateTime& lastSeen) {
    if (lastSeen != DateTime{} && LetsTheServerPutHimIn(call.account)) {
        for (const int fieldId : EndedSince(call, lastSeen, kMostStandInsAtOnce)) {
            try {
                Load(call, fieldId);
            } catch (const Refusal&) {
                // A field that cannot be set up ran without him; the login goes on.
            }
        }
    }
    // Whether or not he still lets the server put him in, the battles that it did put him in pay him.
    PayOwedStandIns(call);
}

}  // namespace tw::Server::Fields
