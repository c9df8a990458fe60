// Every text and list that a route stores has its bound, as long as the game's fields and counts allow: one past it is
// refused and changes nothing, and at it the route takes the body. And every paying route keeps its first answer to
// each request, which a request sent again gets, however the device spaced it and whatever it asked in between.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <functional>
#include <regex>

#include "game/api/CommanderApi.h"
#include "game/api/GearApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/master/LevelParam.h"
#include "game/master/TownRecord.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using GameServer::eResult;

/// What the server holds of the lord that a stored text or list could change, without the clock.
std::string StoredRecord(ServerProcess& server) {
    static const std::pair<const char*, const char*> kReads[] = {
        {"player/get_all", "0"},          {"commander/getdeck", "0"},         {"gear/getlist", "0"},
        {"town/load", R"({"townCd":1})"}, {"building_storage/get_list", "0"}, {"player/load", "0"},
    };
    std::string state;
    for (const auto& [path, body] : kReads) {
        const httplib::Result reply = server.Post(path, body);
        state += std::string(path) + " " + (reply ? reply->body : "no reply") + "\n";
    }
    return std::regex_replace(state, std::regex("\"serverTime\":\"[^\"]*\""), "");
}

std::string Copies(std::string_view piece, int times) {
    std::string text;
    for (int count = 0; count < times; ++count) text += piece;
    return text;
}
/// `count` copies of `element`, as a JSON array.
std::string JsonListOf(std::string_view element, int count) {
    std::string list = "[";
    for (int index = 0; index < count; ++index) list += fmt::format("{}{}", index == 0 ? "" : ",", element);
    return list + "]";
}

/// A rich lord, logged in.
class ServerBounds : public testing::Test {
protected:
    ServerBounds() {
        LoadMasterData();
        EXPECT_EQ(server.LogInStocked().resultCode, eResult::SUCCESS);
        all = server.Send(GameServer::Player::Get_All);
    }

    /// The largest town that the lord can send: a building on each cell of his level's grid, and one for each place
    /// of his storehouse, in whole groups of three as base64 takes them.
    std::string LargestTown() const {
        const LevelParam::Ptr level = LevelParam::Get(all.player.level);
        const int storage = 20 + all.player.extraBldgStorCapacity;
        TownRecord town = TownRecord::InitialTown();
        town.buildings.resize((level->grid_num * level->grid_num + storage + 2) / 3 * 3);
        return town.Encode();
    }

    ServerProcess server;
    RDHPlayerGet_All all;
};

TEST_F(ServerBounds, EachStoredTextAndListIsRefusedPastItsBoundAndTakenAtIt) {
    const RDHTypes::Player& lord = all.player;
    const std::string town = TownRecord::InitialTown().Encode();
    const std::string largest = LargestTown();
    const int decks = 5 + lord.extraDeckCapacity;
    const int storage = 20 + lord.extraBldgStorCapacity;
    const auto profile = [&](const std::string& name, const std::string& introduction) {
        return fmt::format(
            R"({{"name":"{}","wtbUnlock":0,"introduction":"{}","zeni":{},"gender":1,"location":12,"food":{}}})", name,
            introduction, lord.zeni, lord.food);
    };
    const auto townSave = [&](const std::string& name, const std::string& grid) {
        return fmt::format(R"({{"name":"{}","gridData":"{}","townCd":1,"playersCommanderId":0,"selectedTownCd":1}})",
                           name, grid);
    };
    struct Case {
        const char* what;
        const char* path;
        int bound;
        std::function<std::string(int)> body;  ///< With the text or list at this length.
        eResult past;
        /// What the body at its bound gets: SUCCESS where the route takes it, else the handler's own refusal, which
        /// shows that the router let it through to be judged.
        eResult atBound = eResult::SUCCESS;
    };
    const Case cases[] = {
        {"a deck's name", "commander/setdeck", 6,
         [](int length) {
             return fmt::format(
                 R"({{"deckId":1,"deck":{{"id":1,"name":"{}","battle_entry":0,"manageIds":[],"gear_manageid":0}}}})",
                 Copies("隊", length));
         },
         eResult::LONG_WORD},
        {"the decks", "commander/setdecks", decks,
         [](int count) { return fmt::format(R"({{"decks":{}}})", JsonListOf("null", count)); },
         eResult::COMMANDER_DECK_NOT_EXIST},
        {"a town's name", "town/save", 10, [&](int length) { return townSave(Copies("城", length), town); },
         eResult::LONG_WORD},
        {"a town's buildings", "town/save", static_cast<int>(largest.size()),
         [&](int length) { return townSave("駿府", largest + Copies("A", length - static_cast<int>(largest.size()))); },
         eResult::INVALID_PARAMETERS},
        {"a lord's name", "player/set", 10, [&](int length) { return profile(Copies("氏", length), ""); },
         eResult::LONG_WORD},
        {"a lord's words of himself", "player/set", 100,
         [&](int length) { return profile(lord.name, Copies("よ", length)); }, eResult::LONG_WORD},
        {"the towns at the start", "player/set_all", 12,
         [&](int count) {
             return fmt::format(
                 R"({{"selectedTownCd":1,"gender":1,"zeni":{},"bldgStorage":[],"food":{},"location":12,"town":{}}})",
                 lord.zeni, lord.food, JsonListOf("null", count));
         },
         eResult::INVALID_PARAMETERS},
        {"the storehouse's places", "building_storage/delete", storage,
         [](int count) {
             std::string slots;
             for (int slot = 0; slot < count; ++slot) slots += fmt::format("{}{}", slot == 0 ? "" : ",", slot);
             return fmt::format(R"({{"slotIds":[{}]}})", slots);
         },
         eResult::INVALID_PARAMETERS, eResult::BUILDING_STORAGE_INVALID_SLOT},
        {"the gear sold", "gear/sell", 100 + lord.extraGearCapacity,
         [&](int count) {
             const int gear = server.Send(GameServer::Gear::Getlist).gears.at(0).manageId;
             return fmt::format(R"({{"manageIds":{},"zeniTotal":{}}})", JsonListOf(std::to_string(gear), count),
                                lord.zeni);
         },
         eResult::INVALID_PARAMETERS, eResult::GEAR_COUNT_SHORTAGE},
        {"the storehouse at the start", "player/set_all", storage,
         [&](int count) {
             return fmt::format(
                 R"({{"selectedTownCd":1,"gender":1,"zeni":{},"bldgStorage":{},"food":{},"location":12,"town":[]}})",
                 lord.zeni, JsonListOf("1001", count), lord.food);
         },
         eResult::INVALID_PARAMETERS},
        {"a new lord's name", "player/signup", 10,
         [](int length) {
             return fmt::format(R"({{"accessToken":"","name":"{}","location":12,"devicePlatform":2,"uuid":"{}",)"
                                R"("fennoryId":"","invitationId":"","gender":1,"pushRegistrationId":""}})",
                                Copies("氏", length), Crypto::NewGuid());
         },
         eResult::LONG_WORD},
        {"a push service's id", "player/set_push_notification", 2048,
         [](int length) { return fmt::format(R"({{"pushRegistrationId":"{}"}})", Copies("p", length)); },
         eResult::LONG_WORD},
        {"the user save", "player/save", 1024 * 1024,
         [](int length) { return fmt::format(R"({{"data":"{}"}})", Copies("a", length)); }, eResult::LONG_WORD},
    };
    for (const Case& bounded : cases) {
        SCOPED_TRACE(bounded.what);
        const std::string before = StoredRecord(server);
        EXPECT_EQ(ResultOf(server.Post(bounded.path, bounded.body(bounded.bound + 1))), static_cast<int>(bounded.past));
        EXPECT_EQ(StoredRecord(server), before);
        EXPECT_EQ(ResultOf(server.Post(bounded.path, bounded.body(bounded.bound))), static_cast<int>(bounded.atBound));
    }
}

TEST_F(ServerBounds, ABodyFarPastItsBoundsIsRefusedBeforeItIsRead) {
    const std::string before = StoredRecord(server);
    const std::string name(3'900'000, 'x');
    const std::string body = fmt::format(
        R"({{"deckId":1,"deck":{{"id":1,"name":"{}","battle_entry":0,"manageIds":[],"gear_manageid":0}}}})", name);
    EXPECT_EQ(ResultOf(server.Post("commander/setdeck", body)), static_cast<int>(eResult::INVALID_PARAMETERS));
    EXPECT_EQ(ResultOf(server.Post("town/save", fmt::format(R"({{"name":"{}","gridData":"","townCd":1,)"
                                                            R"("playersCommanderId":0,"selectedTownCd":1}})",
                                                            name))),
              static_cast<int>(eResult::INVALID_PARAMETERS));
    EXPECT_EQ(StoredRecord(server), before);
}

/// A stack of gear, of at least `pieces` pieces.
std::optional<RDHTypes::DeckGear> StackOfAtLeast(const RDHGearGetlist& list, int pieces) {
    for (const RDHTypes::DeckGear& gear : list.gears) {
        if (gear.count >= pieces) return gear;
    }
    return std::nullopt;
}

TEST_F(ServerBounds, ASaleOfOnePieceOfAStackSentAgainSellsOnceAndANewSaleSellsAnother) {
    namespace Gear = GameServer::Gear;
    const std::optional<RDHTypes::DeckGear> stack = StackOfAtLeast(server.Send(Gear::Getlist), 3);
    ASSERT_TRUE(stack) << "the stocked lord holds no stack of three";
    const GearSaleBody sale{.manageIds = {stack->manageId}, .zeniTotal = all.player.zeni, .requestId = "sale-1"};
    const RDHGearSell sold = server.Send(Gear::Sell, sale);
    ASSERT_EQ(sold.resultCode, eResult::SUCCESS);
    // The same bytes again, as the device sends them after a lost answer: the first answer, and no piece more.
    const std::string written = JsonMapper::ToJson(sale);
    ASSERT_EQ(ResultOf(server.Post("gear/sell", written)), 0);
    EXPECT_EQ(server.Send(Gear::Sell, sale).zeniTotal, sold.zeniTotal);
    EXPECT_EQ(server.Send(Gear::Getparam, {.manageId = stack->manageId}).gear.count, stack->count - 1);
    EXPECT_EQ(server.Send(GameServer::Player::Get_All).player.zeni, sold.zeniTotal);
    // Another body under the used id is refused; a new sale of the stack sells its next piece.
    GearSaleBody other = sale;
    other.manageIds = {stack->manageId, stack->manageId};
    EXPECT_EQ(server.Send(Gear::Sell, other).resultCode, eResult::INVALID_PARAMETERS);
    GearSaleBody next = sale;
    next.zeniTotal = sold.zeniTotal;
    next.requestId = "sale-2";
    const RDHGearSell soldAgain = server.Send(Gear::Sell, next);
    ASSERT_EQ(soldAgain.resultCode, eResult::SUCCESS);
    EXPECT_EQ(soldAgain.zeniTotal, sold.zeniTotal + sold.zeni);
    EXPECT_EQ(server.Send(Gear::Getparam, {.manageId = stack->manageId}).gear.count, stack->count - 2);
}

TEST_F(ServerBounds, AGenerationFromAStackSentAgainTakesOnePiece) {
    namespace Gear = GameServer::Gear;
    const std::optional<RDHTypes::DeckGear> stack = StackOfAtLeast(server.Send(Gear::Getlist), 2);
    ASSERT_TRUE(stack) << "the stocked lord holds no stack of two";
    const GearMaterialsBody given{.manageIds = {stack->manageId}, .requestId = "generate-1"};
    const ItemsReply first = server.Send(Gear::Generateitem, given);
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    const int gathered = server.Send(Gear::Getgenerateiteminfo).useCount;
    const ItemsReply again = server.Send(Gear::Generateitem, given);
    EXPECT_EQ(again.resultCode, eResult::SUCCESS);
    EXPECT_EQ(JsonMapper::ToJson(again.items), JsonMapper::ToJson(first.items));
    EXPECT_EQ(server.Send(Gear::Getparam, {.manageId = stack->manageId}).gear.count, stack->count - 1);
    EXPECT_EQ(server.Send(Gear::Getgenerateiteminfo).useCount, gathered);
}

/// A new lord, for the rewards of the first missions.
class ServerFirstAnswers : public testing::Test {
protected:
    ServerFirstAnswers() {
        LoadMasterData();
        server.SignUpNewLord("今川氏真");
    }

    ServerProcess server;
};

TEST_F(ServerFirstAnswers, ARewardAskedAgainAfterTheHoldingsIsAnsweredAsTheFirstHoweverItIsSpaced) {
    namespace Mission = GameServer::Mission;
    ASSERT_EQ(server.Send(Mission::Clear, {.missionId = 12}).resultCode, eResult::SUCCESS);
    const RDHMissionGetreward paid = server.Send(Mission::Getreward, {.missionId = 12});
    ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
    ASSERT_GT(paid.gainedZeni, 0);
    // The answer was lost; the device comes back, asks the lord's holdings, and asks for the reward again, in
    // whatever spacing it writes its bodies.
    const int coin = server.Send(GameServer::Player::Get_All).player.zeni;
    for (const char* body : {R"({"missionId":12})", R"({ "missionId" : 12 })", "{\n  \"missionId\": 12\n}"}) {
        SCOPED_TRACE(body);
        const httplib::Result again = server.Post("mission/getreward", body);
        ASSERT_TRUE(again);
        const RDHMissionGetreward told = JsonMapper::ToObject<RDHMissionGetreward>(again->body);
        EXPECT_EQ(told.resultCode, eResult::SUCCESS);
        EXPECT_EQ(told.gainedZeni, paid.gainedZeni);
    }
    EXPECT_EQ(server.Send(GameServer::Player::Get_All).player.zeni, coin);
    // Once the device asks the missions anything else, it has heard the answer.
    EXPECT_EQ(server.Send(Mission::Getlist, {.limit = 0}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Mission::Getreward, {.missionId = 12}).resultCode, eResult::MISSION_REWARD_ALREADY_COLLECTED);
}

}  // namespace
}  // namespace tw
