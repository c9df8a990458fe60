#include <gmock/gmock.h>

#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/GearApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/TownApi.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/master/LevelParam.h"
#include "game/master/TownRecord.h"
#include "game/master/item_param.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace Commander = GameServer::Commander;
namespace Gear = GameServer::Gear;

/// How many of one item a reply lists.
int ItemCountOf(const std::vector<RDHTypes::DeckItem>& items, int itemId) {
    const auto item = std::ranges::find(items, itemId, &RDHTypes::DeckItem::itemId);
    return item == items.end() ? 0 : item->count;
}

/// A rich account, logged in.
class ServerStockedAccount : public testing::Test {
protected:
    ServerStockedAccount() {
        // The checks compare with the game's own tables, which a test before this one may have replaced with its own.
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
        all = server.Send(GameServer::Player::Get_All);
    }

    /// Cards outside the decks, of level 1 and not protected.
    std::vector<RDHTypes::DeckCard> Spare(size_t count) {
        const RDHCommanderGetdeck decks = server.Send(Commander::Getdeck);
        std::vector<RDHTypes::DeckCard> spare;
        for (const RDHTypes::DeckCard& card : all.commanders) {
            const bool inDeck = std::ranges::any_of(decks.decks, [&](const auto& deck) {
                return deck && std::ranges::count(deck->manageIds, card.manageId) > 0;
            });
            if (!inDeck && card.protect == 0 && card.cardId < 10000000 && spare.size() < count) spare.push_back(card);
        }
        return spare;
    }

    /// The spare cards of one card id.
    std::vector<RDHTypes::DeckCard> SpareOf(int cardId) {
        std::vector<RDHTypes::DeckCard> found;
        for (const RDHTypes::DeckCard& card : all.commanders) {
            if (card.cardId == cardId && card.protect == 0) found.push_back(card);
        }
        return found;
    }

    ServerProcess server;
    RDHPlayerGet_All all;
};

TEST_F(ServerStockedAccount, HoldsNoMoreCommandersThanItsCapacity) {
    const LevelParam::Ptr level = LevelParam::Get(all.player.level);
    ASSERT_TRUE(level);
    EXPECT_GT(all.commanders.size(), static_cast<size_t>(level->commander_max));
    EXPECT_LE(all.commanders.size(), static_cast<size_t>(level->commander_max + all.player.extraCommanderCapacity));
}

TEST_F(ServerStockedAccount, EnhancementSpendsMaterialsAndRiceAndRaisesTheCard) {
    const std::vector<RDHTypes::DeckCard> cards = Spare(4);
    ASSERT_EQ(cards.size(), 4U);
    const RDHTypes::DeckCard& base = cards[0];
    const RDHCommanderPowerup reply =
        server.Send(Commander::Powerup, {.foodTotal = all.player.food,
                                         .baseCommander = base.manageId,
                                         .manageIds = {cards[1].manageId, cards[2].manageId, cards[3].manageId}});
    ASSERT_EQ(reply.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(reply.card.manageId, base.manageId);
    EXPECT_GT(reply.card.exp + reply.card.break_count + reply.card.p_break_count,
              base.exp + base.break_count + base.p_break_count);
    EXPECT_EQ(reply.foodTotal, all.player.food - reply.food);

    // The materials are gone, so a second use of them is refused and changes nothing.
    const RDHCommanderPowerup again =
        server.Send(Commander::Powerup,
                    {.foodTotal = reply.foodTotal, .baseCommander = base.manageId, .manageIds = {cards[1].manageId}});
    EXPECT_EQ(again.resultCode, GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = base.manageId}).card.exp, reply.card.exp);
}

TEST_F(ServerStockedAccount, AResentEnhancementWhoseReplyWasLostHearsThatReplyAgainAndSpendsNothingMore) {
    const std::vector<RDHTypes::DeckCard> cards = Spare(3);
    ASSERT_EQ(cards.size(), 3U);
    const PowerupBody body{.foodTotal = all.player.food,
                           .baseCommander = cards[0].manageId,
                           .manageIds = {cards[1].manageId, cards[2].manageId}};
    const RDHCommanderPowerup first = server.Send(Commander::Powerup, body);
    ASSERT_EQ(first.resultCode, GameServer::eResult::SUCCESS);

    // The device never heard the answer and sends the very same request again.
    const RDHCommanderPowerup resent = server.Send(Commander::Powerup, body);
    ASSERT_EQ(resent.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(resent.foodTotal, first.foodTotal);
    EXPECT_EQ(resent.card.exp, first.card.exp);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = cards[0].manageId}).card.exp, first.card.exp);
}

TEST_F(ServerStockedAccount, AKeyBreaksTheLimitOfACardAtItsCapAndNothingElseRaisesIt) {
    using RDHTypes::DeckCard;
    // 丹羽長秀, a rarity-3 commander at his cap of 35.
    const auto capped = std::ranges::find_if(
        all.commanders, [](const DeckCard& card) { return card.cardId == 4000 && card.level == 35; });
    ASSERT_NE(capped, all.commanders.end());
    const std::vector<DeckCard> keys = SpareOf(CardParam::kLimitBreakKey);
    const std::vector<DeckCard> plain = Spare(1);
    ASSERT_FALSE(keys.empty());
    const RDHCommanderPowerup refused = server.Send(
        Commander::Powerup,
        {.foodTotal = all.player.food, .baseCommander = capped->manageId, .manageIds = {plain[0].manageId}});
    EXPECT_EQ(refused.resultCode, GameServer::eResult::COMMANDER_NEED_LIMITBREAK);

    const RDHCommanderPowerup broken =
        server.Send(Commander::Powerup,
                    {.foodTotal = all.player.food, .baseCommander = capped->manageId, .manageIds = {keys[0].manageId}});
    ASSERT_EQ(broken.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(broken.limitbreak, 1);
    EXPECT_EQ(broken.card.break_count, capped->break_count + 1);
    EXPECT_EQ(broken.card.level, 35);
}

TEST_F(ServerStockedAccount, ThreeKeysOfItsJobArouseACommanderAndAnotherJobsKeyIsRefused) {
    using GameServer::eResult;
    using RDHTypes::DeckCard;
    // 織田信長, a gunner who can be aroused.
    const auto nobunaga = std::ranges::find_if(
        all.commanders, [](const DeckCard& card) { return card.cardId == 1000 && card.arousal == 0; });
    ASSERT_NE(nobunaga, all.commanders.end());
    const std::vector<DeckCard> gunKeys = SpareOf(10023004);
    const std::vector<DeckCard> bowKeys = SpareOf(10020004);
    ASSERT_EQ(gunKeys.size(), 3U);
    EXPECT_EQ(server.Send(Commander::Arousal, {.baseCommander = nobunaga->manageId, .manageIds = {bowKeys[0].manageId}})
                  .resultCode,
              eResult::COMMANDER_AROUSAL_ERROR);

    const CardReply aroused =
        server.Send(Commander::Arousal, {.baseCommander = nobunaga->manageId,
                                         .manageIds = {gunKeys[0].manageId, gunKeys[1].manageId, gunKeys[2].manageId}});
    ASSERT_EQ(aroused.resultCode, eResult::SUCCESS);
    EXPECT_EQ(aroused.card.manageId, nobunaga->manageId);
    EXPECT_EQ(aroused.card.arousal, 1);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = gunKeys[0].manageId}).resultCode,
              eResult::COMMANDER_MANAGEID_NOT_EXIST);
    EXPECT_EQ(server.Send(Commander::Arousal, {.baseCommander = nobunaga->manageId, .manageIds = {bowKeys[0].manageId}})
                  .resultCode,
              eResult::COMMANDER_AROUSAL_ERROR)
        << "an aroused commander is aroused only once";
}

TEST_F(ServerStockedAccount, AHalfArousedKeyTakesOnlyItsOwnKindAndTurnsIntoThePremiumKey) {
    using GameServer::eResult;
    using RDHTypes::DeckCard;
    const std::vector<DeckCard> keys = SpareOf(CardParam::kLimitBreakKey);
    const auto halfway = std::ranges::find_if(keys, [](const DeckCard& key) { return key.before_arousal_count > 0; });
    ASSERT_NE(halfway, keys.end());
    const std::vector<DeckCard> spearKeys = SpareOf(halfway->use_before_arousal_cardId);
    const std::vector<DeckCard> bowKeys = SpareOf(10020004);
    ASSERT_EQ(spearKeys.size(), 3U);

    EXPECT_EQ(server
                  .Send(Commander::Special_Arousal,
                        {.baseCommander = halfway->manageId, .manageIds = {spearKeys[0].manageId, bowKeys[0].manageId}})
                  .resultCode,
              eResult::COMMANDER_AROUSAL_ERROR_USAGI);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = spearKeys[0].manageId}).resultCode, eResult::SUCCESS)
        << "a refused arousal spends nothing";

    const CardReply turned =
        server.Send(Commander::Special_Arousal,
                    {.baseCommander = halfway->manageId,
                     .manageIds = {spearKeys[0].manageId, spearKeys[1].manageId, spearKeys[2].manageId}});
    ASSERT_EQ(turned.resultCode, eResult::SUCCESS);
    EXPECT_EQ(turned.card.cardId, CardParam::kPremiumLimitBreakKey);
    EXPECT_EQ(turned.card.arousal, 1);
    EXPECT_NE(turned.card.manageId, halfway->manageId);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = halfway->manageId}).resultCode,
              eResult::COMMANDER_MANAGEID_NOT_EXIST);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = turned.card.manageId}).card.cardId,
              CardParam::kPremiumLimitBreakKey);
}

TEST_F(ServerStockedAccount, FavouritesAndDeckCardsAreNotSold) {
    using GameServer::eResult;
    const std::vector<RDHTypes::DeckCard> cards = Spare(2);
    ASSERT_EQ(server.Send(Commander::Favorite, {.enable = 1, .manageId = cards[0].manageId}).resultCode,
              eResult::SUCCESS);
    EXPECT_EQ(
        server.Send(Commander::Sell, {.manageIds = {cards[0].manageId, cards[1].manageId}, .foodTotal = 10}).resultCode,
        eResult::COMMANDER_PROTECTED);

    const RDHCommanderSell sold = server.Send(Commander::Sell, {.manageIds = {cards[1].manageId}, .foodTotal = 10});
    ASSERT_EQ(sold.resultCode, eResult::SUCCESS);
    EXPECT_EQ(sold.foodTotal, 10 + sold.food);
    EXPECT_GT(sold.food, 0);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = cards[1].manageId}).resultCode,
              eResult::COMMANDER_MANAGEID_NOT_EXIST);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = cards[0].manageId}).card.protect, 1);

    const RDHCommanderGetdeck decks = server.Send(Commander::Getdeck);
    ASSERT_TRUE(decks.decks[0] && !decks.decks[0]->manageIds.empty());
    EXPECT_EQ(server.Send(Commander::Sell, {.manageIds = {decks.decks[0]->manageIds[0]}, .foodTotal = 10}).resultCode,
              eResult::COMMANDER_ALREADY_ASSIGNED);
}

// Presents and rewards bring commanders past the lord's capacity, and a full box still takes one more draw: a lord who
// holds more than his capacity ticks every one of them in the commanders' list and protects them at once.
TEST_F(ServerStockedAccount, EveryCommanderHeldIsProtectedAtOncePastTheCapacity) {
    using GameServer::eResult;
    const LevelParam::Ptr level = LevelParam::Get(all.player.level);
    ASSERT_TRUE(level);
    const int capacity = level->commander_max + all.player.extraCommanderCapacity;
    const int past = capacity + 3 - static_cast<int>(all.commanders.size());
    ASSERT_EQ(server
                  .Send(GameServer::Debug::Add_Commanders,
                        {.playerId = all.player.id, .cardIds = std::vector<int>(past, all.commanders[0].cardId)})
                  .resultCode,
              eResult::SUCCESS);
    const CommandersReply held = server.Send(Commander::Getlist);
    std::vector<int> ticked;
    for (const RDHTypes::DeckCard& card : held.commanders) ticked.push_back(card.manageId);
    ASSERT_EQ(ticked.size(), static_cast<size_t>(capacity + 3));

    ASSERT_EQ(server.Send(Commander::Favorites, {.manageIds = ticked, .enable = 1}).resultCode, eResult::SUCCESS);
    for (const RDHTypes::DeckCard& card : server.Send(Commander::Getlist).commanders) EXPECT_EQ(card.protect, 1);
}

TEST_F(ServerStockedAccount, AnUnknownCardSellsNothingAndAResendPaysOnce) {
    using GameServer::eResult;
    const std::vector<RDHTypes::DeckCard> cards = Spare(2);
    const RDHCommanderSell refused =
        server.Send(Commander::Sell, {.manageIds = {cards[0].manageId, 99999999}, .foodTotal = 10});
    EXPECT_EQ(refused.resultCode, eResult::COMMANDER_MANAGEID_NOT_EXIST);
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = cards[0].manageId}).resultCode, eResult::SUCCESS);

    const RDHCommanderSell sold = server.Send(Commander::Sell, {.manageIds = {cards[0].manageId}, .foodTotal = 10});
    ASSERT_EQ(sold.resultCode, eResult::SUCCESS);
    // The resend of a sale whose answer was lost is answered as the sale was, and pays nothing more.
    const RDHCommanderSell resent = server.Send(Commander::Sell, {.manageIds = {cards[0].manageId}, .foodTotal = 10});
    EXPECT_EQ(JsonMapper::ToJson(resent), JsonMapper::ToJson(sold));
    const RDHPlayerGet_All after = server.Send(GameServer::Player::Get_All);
    EXPECT_EQ(after.player.battlePoint, sold.battlePointTotal);
    EXPECT_EQ(after.player.food, sold.foodTotal);
    EXPECT_EQ(server.Send(Commander::Sell, {.manageIds = {cards[0].manageId}, .foodTotal = 10}).resultCode,
              eResult::COMMANDER_MANAGEID_NOT_EXIST);
}

TEST_F(ServerStockedAccount, GenerationGathersTheCardsValueUntilTheGoldenBaleIsMade) {
    using RDHTypes::DeckCard;
    const GenerateInfoReply before = server.Send(Commander::Getgenerateinfo);
    ASSERT_GT(before.requireCount, 0);
    std::vector<DeckCard> cards = Spare(60);
    std::shared_ptr<DeckCard> made;
    int fed = 0;
    for (const DeckCard& card : cards) {
        const RDHCommanderGenerate reply = server.Send(Commander::Generate, {.manageIds = {card.manageId}});
        ASSERT_EQ(reply.resultCode, GameServer::eResult::SUCCESS);
        ++fed;
        if (reply.commander) {
            made = reply.commander;
            break;
        }
    }
    ASSERT_TRUE(made) << "fed " << fed << " cards";
    EXPECT_EQ(made->cardId, 10006004);
    const GenerateInfoReply after = server.Send(Commander::Getgenerateinfo);
    EXPECT_EQ(after.useCount, 0) << "the progress starts again";
    EXPECT_EQ(server.Send(Commander::Getparam, {.manageId = made->manageId}).card.cardId, 10006004);
}

TEST_F(ServerStockedAccount, DecksGoByPositionWithGapsAndLoseTheirGear) {
    using GameServer::eResult;
    const std::vector<RDHTypes::DeckCard> cards = Spare(3);
    const RDHGearGetlist gear = server.Send(Gear::Getlist);
    ASSERT_FALSE(gear.gears.empty());
    DecksBody decks;
    decks.decks = {std::nullopt,
                   RDHTypes::Deck{.name = "先鋒",
                                  .manageIds = {cards[0].manageId, cards[1].manageId},
                                  .gear_manageid = gear.gears[0].manageId},
                   std::nullopt};
    ASSERT_EQ(server.Send(Commander::Setdecks, decks).resultCode, eResult::SUCCESS);
    RDHCommanderGetdeck stored = server.Send(Commander::Getdeck);
    ASSERT_GE(stored.decks.size(), 3U);
    EXPECT_FALSE(stored.decks[0]);
    ASSERT_TRUE(stored.decks[1]);
    EXPECT_EQ(stored.decks[1]->id, 1);
    EXPECT_EQ(stored.decks[1]->gear_manageid, gear.gears[0].manageId);

    decks.decks[1]->gear_manageid = 0;
    ASSERT_EQ(server.Send(Commander::Setdecks, decks).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Commander::Getdeck).decks[1]->gear_manageid, 0);

    // A card in two decks, and one that the player does not own, are refused.
    decks.decks[2] = RDHTypes::Deck{.manageIds = {cards[0].manageId}};
    EXPECT_EQ(server.Send(Commander::Setdecks, decks).resultCode, eResult::COMMANDER_ALREADY_ASSIGNED);
    decks.decks[2] = RDHTypes::Deck{.manageIds = {999999}};
    EXPECT_EQ(server.Send(Commander::Setdecks, decks).resultCode, eResult::COMMANDER_MANAGEID_NOT_EXIST);
    EXPECT_FALSE(server.Send(Commander::Getdeck).decks[2]);
}

TEST_F(ServerStockedAccount, GearIsOneRecordOfEachKindThatLevelsAndSellsByThePiece) {
    using GameServer::eResult;
    const RDHGearGetlist before = server.Send(Gear::Getlist);
    std::set<int> kinds;
    for (const RDHTypes::DeckGear& gear : before.gears) EXPECT_TRUE(kinds.insert(gear.gearId).second) << gear.gearId;
    const RDHTypes::DeckGear gear = before.gears.front();

    const RDHGearPowerup raised = server.Send(Gear::Powerup, {.manageId = gear.manageId});
    ASSERT_EQ(raised.resultCode, eResult::SUCCESS);
    EXPECT_EQ(raised.gear.level, gear.level + 1);
    EXPECT_LT(raised.gear.count, gear.count);

    const RDHGearSell sold = server.Send(Gear::Sell, {.manageIds = {gear.manageId}, .zeniTotal = 100});
    ASSERT_EQ(sold.resultCode, eResult::SUCCESS);
    EXPECT_EQ(sold.zeniTotal, 100 + sold.zeni);
    EXPECT_EQ(server.Send(Gear::Getparam, {.manageId = gear.manageId}).gear.count, raised.gear.count - 1);

    const std::vector<int> tooMany(raised.gear.count + 1, gear.manageId);
    EXPECT_EQ(server.Send(Gear::Sell, {.manageIds = tooMany, .zeniTotal = 100}).resultCode,
              eResult::GEAR_COUNT_SHORTAGE);
    // A gear no longer held has its own refusal, which sells nothing of the rest.
    EXPECT_EQ(server.Send(Gear::Sell, {.manageIds = {gear.manageId, 999999}, .zeniTotal = 100}).resultCode,
              eResult::COMMANDER_MANAGEID_NOT_EXIST);
    EXPECT_EQ(server.Send(Gear::Getparam, {.manageId = gear.manageId}).gear.count, raised.gear.count - 1);
}

// A level takes exactly the row's copies and battle points; copies equal to the need are enough, fewer change nothing.
TEST_F(ServerStockedAccount, ALevelTakesTheRowsCopiesAndPointsAndRefusesWhenShort) {
    const RDHGearGetlist list = server.Send(Gear::Getlist);
    const auto sword = std::ranges::find(list.gears, 1001001, &RDHTypes::DeckGear::gearId);
    ASSERT_NE(sword, list.gears.end());
    int points = server.Send(GameServer::Player::Get_All).player.battlePoint;
    int count = sword->count;
    // The first two levels take 1 and 2 copies; the third would take 3.
    ASSERT_EQ(count, 5);
    for (int level = 1; level <= 2; ++level) {
        const GearParam::Ptr row = GearParam::Get(1001001, level);
        const RDHGearPowerup raised = server.Send(Gear::Powerup, {.manageId = sword->manageId});
        ASSERT_EQ(raised.resultCode, GameServer::eResult::SUCCESS) << level;
        count -= row->m_GearLevelUpCount;
        points -= row->m_GearLevelUpOugon;
        EXPECT_EQ(raised.gear.level, level + 1);
        EXPECT_EQ(raised.gear.count, count);
        EXPECT_EQ(raised.battlePoint, points);
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(server.Send(Gear::Powerup, {.manageId = sword->manageId}).resultCode,
              GameServer::eResult::GEAR_COUNT_SHORTAGE);
    EXPECT_EQ(server.Send(Gear::Getparam, {.manageId = sword->manageId}).gear.level, 3);
    EXPECT_EQ(server.Send(GameServer::Player::Get_All).player.battlePoint, points);
}

// A level bought with whetstones takes one stone, as the screen says, even where the copies it stands in for are two;
// the copies and battle points stay.
TEST_F(ServerStockedAccount, ALevelBoughtWithWhetstonesTakesOneStone) {
    const RDHGearGetlist list = server.Send(Gear::Getlist);
    const auto sword = std::ranges::find(list.gears, 1001001, &RDHTypes::DeckGear::gearId);
    ASSERT_NE(sword, list.gears.end());
    const int points = server.Send(GameServer::Player::Get_All).player.battlePoint;
    int stones = ItemCountOf(list.items, item_param::e_GearEnpower);
    ASSERT_GE(stones, 2);
    ASSERT_EQ(GearParam::Get(1001001, 2)->m_GearLevelUpCount, 2);
    for (int level = 1; level <= 2; ++level) {
        const GearAndItemsReply raised = server.Send(Gear::Powerupitem, {.manageId = sword->manageId});
        ASSERT_EQ(raised.resultCode, GameServer::eResult::SUCCESS) << level;
        EXPECT_EQ(raised.gear.level, level + 1);
        EXPECT_EQ(raised.gear.count, sword->count);
        EXPECT_EQ(ItemCountOf(raised.items, item_param::e_GearEnpower), --stones) << level;
    }
    EXPECT_EQ(server.Send(GameServer::Player::Get_All).player.battlePoint, points);
}

// Rank-S gear stops at level 5 until a break, which lets it take one level more; other gear never breaks.
TEST_F(ServerStockedAccount, ARankSGearBreaksItsLimitOnlyWhereItStopped) {
    using GameServer::eResult;
    const RDHGearGetlist list = server.Send(Gear::Getlist);
    const auto muramasa = std::ranges::find(list.gears, 1003001, &RDHTypes::DeckGear::gearId);
    const auto sword = std::ranges::find(list.gears, 1001001, &RDHTypes::DeckGear::gearId);
    ASSERT_NE(muramasa, list.gears.end());
    ASSERT_NE(sword, list.gears.end());
    EXPECT_EQ(server.Send(Gear::Limitbreak, {.manageId = muramasa->manageId}).resultCode, eResult::GEAR_LEVEL_SHORTAGE);
    for (int level = 1; level < GearParam::kLimitBreakLevelRankS; ++level) {
        ASSERT_EQ(server.Send(Gear::Powerup, {.manageId = muramasa->manageId}).resultCode, eResult::SUCCESS) << level;
    }
    EXPECT_EQ(server.Send(Gear::Powerup, {.manageId = muramasa->manageId}).resultCode, eResult::GEAR_LV_MAX);

    const int mallets = ItemCountOf(list.items, item_param::e_GearLimitBreak);
    const GearAndItemsReply broken = server.Send(Gear::Limitbreak, {.manageId = muramasa->manageId});
    ASSERT_EQ(broken.resultCode, eResult::SUCCESS);
    EXPECT_EQ(broken.gear.level, GearParam::kLimitBreakLevelRankS);
    EXPECT_EQ(broken.gear.limitBreakNum, 1);
    EXPECT_EQ(ItemCountOf(broken.items, item_param::e_GearLimitBreak), mallets - 1);
    EXPECT_EQ(server.Send(Gear::Limitbreak, {.manageId = muramasa->manageId}).resultCode, eResult::GEAR_LEVEL_SHORTAGE);
    EXPECT_EQ(server.Send(Gear::Limitbreak, {.manageId = sword->manageId}).resultCode,
              eResult::GEAR_LIMITBREAK_TARGET_FAILED);
}

// A draw takes one flame and the row's battle points together, and the battle points come back in the reply.
TEST_F(ServerStockedAccount, ADrawCostsAFlameAndTheRowsPoints) {
    const RDHGearGetlist list = server.Send(Gear::Getlist);
    const auto sword = std::ranges::find(list.gears, 1001001, &RDHTypes::DeckGear::gearId);
    ASSERT_NE(sword, list.gears.end());
    const int points = server.Send(GameServer::Player::Get_All).player.battlePoint;
    const int flames = ItemCountOf(list.items, item_param::e_GearGrantExtraAbility);
    const RDHGearGetextraability drawn = server.Send(Gear::Getextraability, {.manageId = sword->manageId});
    ASSERT_EQ(drawn.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(drawn.battle_point, points - GearParam::Get(1001001)->m_GrantExtraAbilityCost);
    EXPECT_EQ(ItemCountOf(drawn.items, item_param::e_GearGrantExtraAbility), flames - 1);
}

TEST_F(ServerStockedAccount, AnExtraAbilityIsDrawnThenSetOrCancelled) {
    const RDHGearGetlist list = server.Send(Gear::Getlist);
    std::optional<RDHTypes::DeckGear> grantable;
    for (const RDHTypes::DeckGear& gear : list.gears) {
        const RDHGearGetextraability drawn = server.Send(Gear::Getextraability, {.manageId = gear.manageId});
        if (!drawn.Succeeded()) continue;
        ASSERT_TRUE(drawn.gear.grantExtraAbility);
        // The draw sent again after a lost answer tells the same ability, and costs nothing more.
        EXPECT_EQ(
            JsonMapper::ToJson(*server.Send(Gear::Getextraability, {.manageId = gear.manageId}).gear.grantExtraAbility),
            JsonMapper::ToJson(*drawn.gear.grantExtraAbility));
        EXPECT_EQ(server.Send(GameServer::Player::Get_All).player.battlePoint, drawn.battle_point);
        EXPECT_EQ(server.Send(Gear::Getextraability, {.manageId = gear.manageId}).resultCode,
                  GameServer::eResult::ABILITY_GRANT_EXIST);
        const GearReply set = server.Send(Gear::Setextraability, {.manageId = gear.manageId});
        ASSERT_EQ(set.resultCode, GameServer::eResult::SUCCESS);
        EXPECT_FALSE(set.gear.grantExtraAbility);
        ASSERT_EQ(set.gear.extraAbilities.size(), 1U);
        EXPECT_EQ(set.gear.extraAbilities[0].value, drawn.gear.grantExtraAbility->value);
        grantable = set.gear;
        break;
    }
    ASSERT_TRUE(grantable) << "no gear takes extra abilities";
    const ItemsReply items = server.Send(GameServer::Item::Getlist);
    EXPECT_FALSE(items.items.empty());
}

}  // namespace
}  // namespace tw
