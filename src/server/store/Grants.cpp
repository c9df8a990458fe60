/*
 * Applies what a player gains or spends to an Account. GiveReward is the general entry: it looks
 * the kind up in two tables of member pointers, then falls to a switch that calls the card, gear,
 * item and experience functions, and collects in Gains what the reply tells. Holdings read from
 * the account are copies, so a changed one must be Put back, while the player record and the notes
 * are changed in place and written by Account::Flush.
 */
#include "server/store/Grants.h"

#include <algorithm>
#include <array>

#include "base/Lists.h"
#include "game/api/Endpoint.h"
#include "game/api/records/Cards.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/master/LevelParam.h"
#include "game/master/item_param.h"
#include "server/routes/Route.h"
#include "server/routes/Terms.h"
#include "server/store/Account.h"
#include "server/store/Amounts.h"

namespace tw::Server {
namespace {

/// Gear ids are the kind × 1000 + the level.
constexpr int kGearLevels = 1000;
/// The code of the first town bought: the levels give at most three.
constexpr int kFirstBoughtTownCd = 4;

/// The rewards that add to an amount the player holds, and the gain that tells it; gems are capped and dated.
struct PurseEntry {
    GameServer::ePresentKind kind;
    // For ZENI and FOOD, GiveReward goes through AddToPurse instead of this pointer, to keep
    // within the storehouse cap.
    int RDHTypes::Player::*held;
    int Gains::*told;
    // Sends the reward down the branch that refuses an overflow as RYO_OVERFLOW and sets
    // ryoLastAddedAt.
    bool gems;
};
constexpr std::array<PurseEntry, 6> kPurse{{
    {GameServer::ePresentKind::ZENI, &RDHTypes::Player::zeni, &Gains::zeni, false},
    {GameServer::ePresentKind::FOOD, &RDHTypes::Player::food, &Gains::food, false},
    {GameServer::ePresentKind::RYO, &RDHTypes::Player::limitedRyo, &Gains::ryo, true},
    {GameServer::ePresentKind::UNLIMITED_RYO, &RDHTypes::Player::unlimitedRyo, &Gains::unlimitedRyo, true},
    {GameServer::ePresentKind::FRIEND_POINT, &RDHTypes::Player::friendPoint, &Gains::friendPoint, false},
    {GameServer::ePresentKind::BATTLE_POINT, &RDHTypes::Player::battlePoint, &Gains::battlePoint, false},
}};

/// The rewards that the player owns once however often they come, and the gain that lists them.
struct OwnedOnce {
    GameServer::ePresentKind kind;
    std::vector<int> PlayerNotes::*owned;
    std::vector<int> Gains::*told;
};
constexpr std::array<OwnedOnce, 4> kOwnedOnce{{
    {GameServer::ePresentKind::BUILDING, &PlayerNotes::buildingIds, &Gains::buildingIds},
    {GameServer::ePresentKind::SPECIALITY, &PlayerNotes::specialityIds, &Gains::specialityIds},
    {GameServer::ePresentKind::BACKGROUND, &PlayerNotes::backgroundIds, &Gains::bgIds},
    {GameServer::ePresentKind::EFFECT, &PlayerNotes::effectIds, &Gains::effectIds},
}};

}  // namespace

// The table is checked before NextId is called, so a refused card draws no management id. Each
// call stores a separate card, even for a cardId already held.
RDHTypes::DeckCard GrantCard(Account& account, int cardId, const DateTime& now, int level) {
    const CardParam::Ptr row = CardParam::Get(cardId);
    RefuseIf(!row, GameServer::eResult::COMMANDER_INVALID_ID);
    RDHTypes::DeckCard card;
    card.manageId = account.NextId(Kind::kCard);
    card.cardId = cardId;
    // The inner max keeps the upper bound from falling below 1, as std::clamp needs. With a table
    // maximum of 60, level 80 becomes 60 and level 0 becomes 1.
    card.level = std::clamp(level, 1, std::max(1, row->m_MaxLv));
    card.date = now;
    card.battleSkill1Lv = row->m_BattleSkill1 > 0 ? 1 : 0;
    card.battleSkill2Lv = row->m_BattleSkill2 > 0 ? 1 : 0;
    card.homeSkill1Lv = row->m_PoliticsSkill1 > 0 ? 1 : 0;
    card.homeSkill2Lv = row->m_PoliticsSkill2 > 0 ? 1 : 0;
    if (card.level > 1) {
        // A card that comes at a higher level has the experience at which that level begins.
        const auto evolution = CardEvolutionParam::OfRarity(row->m_Rarity);
        // Without a row for the rarity or the level, the card keeps its level and the default
        // experience.
        if (evolution) {
            if (const auto exp = CardLevelParam::Get(evolution->m_levelupTableId, card.level)) card.exp = exp->m_Exp;
        }
    }
    account.Put(Kind::kCard, card.manageId, card);
    return card;
}

// Brings every level of a gear to one id, under which the player's pieces are counted: 3005 gives
// 3005 - 5 + 1 = 3001, and 3001 gives itself. The conversion comes first, so that the arithmetic
// runs on the new numbering.
int GearKind(int gearId) {
    const int id = GearParam::ConvertOldToNewGearID(gearId);
    return id - id % kGearLevels + 1;
}

RDHTypes::DeckGear GrantGear(Account& account, int gearId, int count, const DateTime& now) {
    const int kind = GearKind(gearId);
    RefuseIf(!GearParam::Get(kind) || count <= 0, GameServer::eResult::GEAR_INVALID_ID);
    // The loop works on copies, so the raised count reaches the account only through Put. A record
    // found here keeps its level and date.
    for (RDHTypes::DeckGear gear : account.All<RDHTypes::DeckGear>(Kind::kGear)) {
        if (gear.gearId != kind) continue;
        Gain(gear.count, count);
        account.Put(Kind::kGear, gear.manageId, gear);
        return gear;
    }
    RDHTypes::DeckGear gear;
    gear.manageId = account.NextId(Kind::kGear);
    gear.gearId = kind;
    gear.count = count;
    gear.level = 1;
    gear.date = now;
    account.Put(Kind::kGear, gear.manageId, gear);
    return gear;
}

int ItemCount(const Account& account, int itemId) {
    const auto item = account.Find<RDHTypes::PlayersItem>(Kind::kItem, itemId);
    return item ? item->itemCnt : 0;
}

std::vector<RDHTypes::DeckItem> ItemList(const Account& account) {
    std::vector<RDHTypes::DeckItem> items;
    for (const RDHTypes::PlayersItem& held : account.All<RDHTypes::PlayersItem>(Kind::kItem)) {
        // An item that the table lacks is still listed, with an empty name.
        const item_param::Ptr row = item_param::Get(held.itemId);
        items.push_back(
            {.itemId = held.itemId, .name = row ? row->m_Name : "", .count = held.itemCnt, .manageId = held.itemId});
    }
    return items;
}

// With two towns from the level and one bought, codes 1, 2 and 4 are held and 3 is not. A level
// without a row counts as one town.
bool OwnsTownCd(const RDHTypes::Player& player, int townCd) {
    const LevelParam::Ptr level = LevelParam::Get(player.level);
    const int levelTowns = level ? level->town_num : 1;
    if (townCd >= 1 && townCd <= levelTowns) return true;
    return townCd >= kFirstBoughtTownCd && townCd < kFirstBoughtTownCd + player.extraTownCapacity;
}

int CommanderCapacity(const RDHTypes::Player& player) {
    const LevelParam::Ptr level = LevelParam::Get(player.level);
    return (level ? level->commander_max : 0) + player.extraCommanderCapacity;
}

void RefuseIfOverCommanderCapacity(Account& account) {
    const RDHTypes::Player& player = account.Record();
    RefuseIf(LevelParam::IsOverCommanderCapacity(player.level, player.extraCommanderCapacity,
                                                 static_cast<int>(account.Ids(Kind::kCard).size())),
             GameServer::eResult::COMMANDER_MAX_COUNT);
}

int AddItems(Account& account, int itemId, int count) {
    RefuseIf(!item_param::Get(itemId), GameServer::eResult::ITEM_NOT_EXIST);
    int held = ItemCount(account, itemId);
    // Works on a local count, so a refusal leaves the stored stack as it was. A stack that reaches
    // 0 is removed, which ItemCount reads as 0: with 3 held, -3 removes the record and -4 is
    // refused.
    Change(held, count, GameServer::eResult::ITEM_SHORTAGE);
    if (held == 0) {
        account.Remove(Kind::kItem, itemId);
    } else {
        account.Put(Kind::kItem, itemId, RDHTypes::PlayersItem{.itemId = itemId, .itemCnt = held});
    }
    return held;
}

// The player's exp is a running total, and a row's exp is the total at which its level begins.
// With levels beginning at 100 and 250, going from 90 to 290 gains both, adds both gem rewards and
// leaves levelExp at 290 - 250 = 40. A negative exp counts as 0.
int AddPlayerExp(Account& account, int exp) {
    RDHTypes::Player& player = account.Record();
    Gain(player.exp, std::max(0, exp));
    int gems = 0;
    for (;;) {
        const LevelParam::Ptr next = LevelParam::Get(player.level + 1);
        if (!next || player.exp < next->exp) break;
        ++player.level;
        gems += next->reward_ryo;
    }
    Gain(player.limitedRyo, gems, GameServer::eResult::RYO_OVERFLOW);
    if (const LevelParam::Ptr row = LevelParam::Get(player.level)) player.levelExp = player.exp - row->exp;
    return gems;
}

void SpendGems(RDHTypes::Player& player, int64_t gems) {
    using GameServer::eResult;
    RefuseIf(gems < 0, eResult::INVALID_RYO);
    // Both balances are checked together before either is touched, so the second Pay cannot fall
    // short after the first has taken its share. With 30 free and 100 paid, a cost of 50 takes 30
    // free and 20 paid.
    RefuseIf(int64_t{player.limitedRyo} + player.unlimitedRyo < gems, eResult::RYO_SHORTAGE);
    const int64_t fromFree = std::min<int64_t>(gems, player.limitedRyo);
    Pay(player.limitedRyo, fromFree, eResult::RYO_SHORTAGE);
    Pay(player.unlimitedRyo, gems - fromFree, eResult::RYO_SHORTAGE);
}

void GiveReward(Account& account, GameServer::ePresentKind kind, int itemId, int amount, int level, const DateTime& now,
                Gains& gains) {
    using GameServer::eResult;
    using enum GameServer::ePresentKind;
    // AddToPurse would take a negative amount as a charge, so it is stopped here for every kind.
    RefuseIf(amount < 0, eResult::INVALID_PARAMETERS);
    RDHTypes::Player& player = account.Record();
    PlayerNotes& notes = account.Notes();
    if (const auto purse = std::ranges::find(kPurse, kind, &PurseEntry::kind); purse != kPurse.end()) {
        if (purse->gems) {
            Gain(player.*purse->held, amount, eResult::RYO_OVERFLOW);
            player.ryoLastAddedAt = now;
        } else if (kind == ZENI || kind == FOOD) {
            AddToPurse(player, kind == ZENI ? Purse::Coin : Purse::Rice, amount);
        } else {
            Gain(player.*purse->held, amount);
        }
        gains.*purse->told += amount;
        return;
    }
    if (const auto owned = std::ranges::find(kOwnedOnce, kind, &OwnedOnce::kind); owned != kOwnedOnce.end()) {
        // The gain lists the id even when the player owned it already.
        AddOnce(notes.*owned->owned, itemId);
        (gains.*owned->told).push_back(itemId);
        return;
    }
    switch (kind) {
        case EXP:
            gains.exp += amount;
            gains.lvupRyo += AddPlayerExp(account, amount);
            return;
        case COMMANDER:
            // An amount of 0 still gives one, here and for gear and items.
            for (int copy = 0; copy < std::max(1, amount); ++copy) {
                gains.commanders.push_back(GrantCard(account, itemId, now, std::max(1, level)));
            }
            return;
        case GEAR: {
            const RDHTypes::DeckGear gear = GrantGear(account, itemId, std::max(1, amount), now);
            // GrantGear returns the whole record with its new total, so an earlier entry for it is
            // replaced; otherwise two grants would list it twice, once with an outdated count.
            std::erase_if(gains.gears, [&](const RDHTypes::DeckGear& held) { return held.manageId == gear.manageId; });
            gains.gears.push_back(gear);
            return;
        }
        case ITEM:
            AddItems(account, itemId, std::max(1, amount));
            // Tells what was added, unlike gear, which tells the new total.
            gains.items.push_back({.itemId = itemId, .itemCnt = std::max(1, amount)});
            return;
        default: break;
    }
    Refuse(eResult::INVALID_PRESENT_BOX_ENTRY_KIND);
}

RDHTypes::PresentBox SendPresent(Account& account, RDHTypes::PresentBox present, const DateTime& now) {
    constexpr TimeSpan kKept = TimeSpan::FromDays(31);
    present.id = account.NextId(Kind::kPresent);
    present.createdAt = now;
    // An expiry still ahead is kept, so a caller can set its own term; one at or before now is
    // replaced.
    if (present.expireAt <= now) present.expireAt = now + kKept;
    account.Put(Kind::kPresent, present.id, present);
    return present;
}

// The points are added first, so the reply carries the new total and an overflow throws before the
// reply is touched.
void PayGachaPoints(Account& account, int points, FriendPointReply& reply) {
    RDHTypes::Player& player = account.Record();
    Gain(player.friendPoint, points);
    reply.friendPoint = player.friendPoint;
    reply.gainedFriendPoint = points;
}

void PayForPost(Account& account, FriendPointReply& reply) {
    PayGachaPoints(account, Terms::kPostGachaPoints, reply);
}

}  // namespace tw::Server
