// The claims for what a battle on the device brought: each is granted, or charged, once for its request id, however
// often a lost answer makes the device send it again, and only for the battle that the lord began, once, no sooner
// than its playback could have ended, and only what its tables can give.
#include "game/master/BattleTypes.h"
#include "game/master/cpu_building_unit.h"
#include "server/BattleLord.h"

namespace tw {
namespace {

namespace Local_Battle = GameServer::Local_Battle;
namespace Local_Raid = GameServer::Local_Raid;
using GameServer::eResult;
using ServerClaims = BattleLord;

TEST_F(ServerClaims, AClaimSentAgainIsAnsweredAsBeforeAndGrantedOnce) {
    const PartyBattle battle = BattleWithAParty([](const CpuBattleRow& row) { return row.m_CardID > 0; });
    const cpu_battle_list::Ptr series = FirstBattle([](const CpuBattleRow& row) {
        return row.m_RaidBattleID == 0 && row.m_ConsecutiveBattleID > 0 && row.m_TreasureboxLotID > 0;
    });
    const cpu_battle_list::Ptr raid = FirstBattle([](const CpuBattleRow& row) { return row.m_RaidBattleID > 0; });
    const RDHPlayerGet_All before = Holdings();
    const int presents = Presents();

    Begin(battle.row->m_ID);
    const DroppedCardsBody drop{.cardArousals = {0},
                                .partyId = battle.partyId,
                                .cardIds = {battle.party->m_LeaderID},
                                .cardLvs = {battle.party->m_LeaderLv},
                                .requestId = 71};
    const CommandersReply first = server.Send(Local_Battle::Getcard_With_Level, drop);
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    ASSERT_EQ(first.commanders.size(), 1u);
    const CommandersReply again = server.Send(Local_Battle::Getcard_With_Level, drop);
    ASSERT_EQ(again.resultCode, eResult::SUCCESS);
    ASSERT_EQ(again.commanders.size(), 1u);
    EXPECT_EQ(again.commanders[0].manageId, first.commanders[0].manageId);

    const RewardCardsBody reward{
        .cardArousals = {0}, .cardIds = {battle.row->m_CardID}, .battleId = battle.row->m_ID, .requestId = 72};
    EXPECT_EQ(server.Send(Local_Battle::Getbattlecard, reward).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Local_Battle::Getbattlecard, reward).resultCode, eResult::SUCCESS);

    Begin(raid->m_ID);
    const auto stage = cpu_battle_list_raid_battle::GetByLevel(raid->m_RaidBattleID, 1);
    ASSERT_NE(stage, nullptr);
    const RaidRewardBody claim{.battleId = stage->m_ID, .requestId = 73};
    const RDHLocal_RaidGetreward raidFirst = server.Send(Local_Raid::Getreward, claim);
    ASSERT_EQ(raidFirst.resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Local_Raid::Getreward, claim).battle_point_total, raidFirst.battle_point_total);

    Begin(series->m_ID);
    const TreasureLotBody box{.treasureBoxLotId = series->m_TreasureboxLotID, .requestId = 74};
    ASSERT_EQ(server.Send(Local_Battle::Get_Treasure_Box_Consecutive, box).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Local_Battle::Get_Treasure_Box_Consecutive, box).resultCode, eResult::SUCCESS);

    const GemReply paid = server.Send(Local_Raid::Cont, {.raidId = 1, .requestId = 75});
    ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Local_Raid::Cont, {.raidId = 1, .requestId = 75}).Ryo(), paid.Ryo());

    server.Restart();
    const RDHPlayerGet_All after = Holdings();
    EXPECT_EQ(after.commanders.size(), before.commanders.size() + 2) << "one card of each card claim";
    EXPECT_EQ(after.player.battlePoint, raidFirst.battle_point_total);
    EXPECT_EQ(after.player.Ryo(), paid.Ryo());
    EXPECT_EQ(Presents(), presents + 1) << "one treasure box";
}

TEST_F(ServerClaims, AClaimWithoutAnIdOrARefusedOneGrantsNothing) {
    const PartyBattle battle = BattleWithAParty();
    Begin(battle.row->m_ID);
    const size_t held = Holdings().commanders.size();
    const int leader = battle.party->m_LeaderID;
    EXPECT_EQ(server.Send(Local_Battle::Getcard, {.partyId = battle.partyId, .cardIds = {leader}}).resultCode,
              eResult::INVALID_PARAMETERS);
    // A refusal is not remembered: the same id, once the claim is sound, is granted.
    EXPECT_EQ(
        server.Send(Local_Battle::Getcard, {.partyId = battle.partyId, .cardIds = {-5}, .requestId = 81}).resultCode,
        eResult::BATTLE_LOCAL_GET_CARDS_FAILED);
    EXPECT_EQ(Holdings().commanders.size(), held);
    const CommandersReply granted =
        server.Send(Local_Battle::Getcard, {.partyId = battle.partyId, .cardIds = {leader}, .requestId = 81});
    EXPECT_EQ(granted.resultCode, eResult::SUCCESS);
    ASSERT_EQ(granted.commanders.size(), 1U);
    EXPECT_EQ(granted.commanders[0].level, battle.party->m_LeaderLv) << "at its level in the party";
    EXPECT_EQ(Holdings().commanders.size(), held + 1);
}

// A claim that no battle the lord began could bring pays nothing: none at all before he begins one, none for another
// battle's parties, cards, levels, lot or stage, and no more than the battle can bring, whatever new request ids ask.
TEST_F(ServerClaims, AClaimOfWhatTheLordsBattleCouldNotBringPaysNothing) {
    // A new lord, whose room takes all that a battle may bring.
    server.SignUpNewLord("島津豊久");
    const PartyBattle battle =
        BattleWithAParty([](const CpuBattleRow& row) { return row.m_CardID > 0 && row.m_ConsecutiveBattleID == 0; });
    const PartyBattle other = BattleWithAParty(
        [&](const CpuBattleRow& row) { return std::ranges::count(battle.row->m_Party, row.m_Party[0]) == 0; });
    const cpu_battle_list::Ptr raid = FirstBattle([](const CpuBattleRow& row) { return row.m_RaidBattleID > 0; });
    const auto stage = cpu_battle_list_raid_battle::GetByLevel(raid->m_RaidBattleID, 1);
    ASSERT_NE(stage, nullptr);
    const int leader = battle.party->m_LeaderID, level = battle.party->m_LeaderLv;
    ASSERT_EQ(UnitsOf(*battle.row, battle.partyId), 1);
    // A battle of more units than may leave cards, each a party with a leader.
    const cpu_battle_list::Ptr crowded = FirstBattle([](const CpuBattleRow& row) {
        return row.m_RaidBattleID == 0 &&
               std::ranges::all_of(row.m_Party.begin(), row.m_Party.begin() + 11,
                                   [](int id) { return cpu_party_list::Get(id) != nullptr; });
    });
    // The gear that the stage's one building of gear leaves.
    int stageGear = 0;
    for (int slot = 0; slot < cpu_battle_list::kSlotCount; ++slot) {
        const auto building = stage->m_Reference[slot] == cpu_battle_list_raid_battle::eReference::BuildingID
                                  ? cpu_building_unit::Get(stage->m_Party[slot])
                                  : nullptr;
        if (building && building->m_DropGearID > 0) stageGear = building->m_DropGearID;
    }
    ASSERT_GT(stageGear, 0);
    int64_t requestId = 100;
    const auto card = [&](int partyId, int cardId, int cardLevel) {
        return server
            .Send(Local_Battle::Getcard_With_Level, {.cardArousals = {0},
                                                     .partyId = partyId,
                                                     .cardIds = {cardId},
                                                     .cardLvs = {cardLevel},
                                                     .requestId = ++requestId})
            .resultCode;
    };
    const auto battleCard = [&](int cardId, int battleId) {
        return server
            .Send(Local_Battle::Getbattlecard,
                  {.cardArousals = {0}, .cardIds = {cardId}, .battleId = battleId, .requestId = ++requestId})
            .resultCode;
    };
    const auto box = [&](int lot) {
        return server
            .Send(Local_Battle::Get_Treasure_Box_Consecutive, {.treasureBoxLotId = lot, .requestId = ++requestId})
            .resultCode;
    };
    const auto raidReward = [&](RaidRewardBody body) {
        body.requestId = ++requestId;
        return server.Send(Local_Raid::Getreward, body).resultCode;
    };
    struct Case {
        const char* what;
        std::function<void()> before;
        std::function<eResult()> claim;
        eResult expected;
    };
    const auto none = [] {};
    const auto begin = [&] { Begin(battle.row->m_ID); };
    const Case cases[] = {
        {"a card before any battle", none, [&] { return card(battle.partyId, leader, level); },
         eResult::BATTLE_LOCAL_NOT_EXIST},
        {"the battle's card before any battle", none,
         [&] { return battleCard(battle.row->m_CardID, battle.row->m_ID); }, eResult::BATTLE_LOCAL_NOT_EXIST},
        {"a treasure box before any battle", none, [&] { return box(1); }, eResult::BATTLE_LOCAL_TREASUREBOX_NOT_EXIST},
        {"a raid's reward before any raid", none, [&] { return raidReward({.battleId = stage->m_ID}); },
         eResult::BATTLE_LOCAL_RAID_NOT_EXIST},
        {"another battle's party", begin, [&] { return card(other.partyId, other.party->m_LeaderID, 1); },
         eResult::BATTLE_LOCAL_PARTY_NOT_EXIST},
        {"the leader above his level", begin, [&] { return card(battle.partyId, leader, level + 50); },
         eResult::BATTLE_LOCAL_GET_CARDS_FAILED},
        {"a card that the party lacks", begin, [&] { return card(battle.partyId, 1000001, 1); },
         eResult::BATTLE_LOCAL_GET_CARDS_FAILED},
        {"another card as the battle's", begin, [&] { return battleCard(1000001, battle.row->m_ID); },
         eResult::BATTLE_LOCAL_GET_CARDS_FAILED},
        {"the card of another battle", begin, [&] { return battleCard(battle.row->m_CardID, other.row->m_ID); },
         eResult::BATTLE_LOCAL_GET_CARDS_FAILED},
        {"a treasure box of a battle of no series", begin, [&] { return box(1); },
         eResult::BATTLE_LOCAL_TREASUREBOX_NOT_EXIST},
        {"a card before the battle's playback could have ended",
         [&] { EXPECT_EQ(Start(battle.row->m_ID), eResult::SUCCESS); },
         [&] { return card(battle.partyId, leader, level); }, eResult::BATTLE_NOT_FINISHED},
        {"a second card from a party whose one unit fell",
         [&] {
             begin();
             EXPECT_EQ(card(battle.partyId, leader, level), eResult::SUCCESS);
         },
         [&] { return card(battle.partyId, leader, level); }, eResult::BATTLE_LOCAL_GET_CARDS_FAILED},
        {"more cards than may fall in one battle",
         [&] {
             Begin(crowded->m_ID);
             for (int slot = 0; slot < BattleUtil::DROP_CARD_MAX; ++slot) {
                 const auto party = cpu_party_list::Get(crowded->m_Party[slot]);
                 EXPECT_EQ(card(crowded->m_Party[slot], party->m_LeaderID, party->m_LeaderLv), eResult::SUCCESS);
             }
         },
         [&] {
             const int last = crowded->m_Party[BattleUtil::DROP_CARD_MAX];
             const auto party = cpu_party_list::Get(last);
             return card(last, party->m_LeaderID, party->m_LeaderLv);
         },
         eResult::BATTLE_LOCAL_GET_CARDS_FAILED},
        {"the battle's card twice",
         [&] {
             begin();
             EXPECT_EQ(battleCard(battle.row->m_CardID, battle.row->m_ID), eResult::SUCCESS);
         },
         [&] { return battleCard(battle.row->m_CardID, battle.row->m_ID); }, eResult::BATTLE_LOCAL_GET_CARDS_FAILED},
        {"a stage of another raid", [&] { Begin(raid->m_ID); },
         [&] { return raidReward({.battleId = stage->m_ID + 100}); }, eResult::BATTLE_LOCAL_RAID_NOT_EXIST},
        {"gear that the stage has none of", [&] { Begin(raid->m_ID); },
         [&] { return raidReward({.gearIds = {1001}, .battleId = stage->m_ID}); },
         eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED},
        {"the gear of the stage's one building twice", [&] { Begin(raid->m_ID); },
         [&] {
             return raidReward({.gearIds = {stageGear, stageGear}, .battleId = stage->m_ID});
         },
         eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED},
        {"a raid's reward before the raid's playback could have ended",
         [&] { EXPECT_EQ(Start(raid->m_ID), eResult::SUCCESS); }, [&] { return raidReward({.battleId = stage->m_ID}); },
         eResult::BATTLE_NOT_FINISHED},
        {"a raid's reward twice",
         [&] {
             Begin(raid->m_ID);
             EXPECT_EQ(raidReward({.battleId = stage->m_ID}), eResult::SUCCESS);
         },
         [&] { return raidReward({.battleId = stage->m_ID}); }, eResult::BATTLE_LOCAL_RAID_NOT_EXIST},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        each.before();
        const std::string before = Record();
        EXPECT_EQ(each.claim(), each.expected);
        EXPECT_EQ(Record(), before);
    }
}

// A series' treasure box comes once for the battle that was begun, whatever new request ids claim it again.
TEST_F(ServerClaims, ASeriesTreasureBoxComesOnceForItsBattle) {
    const cpu_battle_list::Ptr series = FirstBattle([](const CpuBattleRow& row) {
        return row.m_RaidBattleID == 0 && row.m_ConsecutiveBattleID > 0 && row.m_TreasureboxLotID > 0;
    });
    const int presents = Presents();
    Begin(series->m_ID);
    int paid = 0;
    for (int64_t requestId = 1; requestId <= 100; ++requestId) {
        const TreasureLotBody box{.treasureBoxLotId = series->m_TreasureboxLotID, .requestId = 200 + requestId};
        paid += server.Send(Local_Battle::Get_Treasure_Box_Consecutive, box).resultCode == eResult::SUCCESS;
    }
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Presents(), presents + 1);
    // A new battle of the series brings its own.
    Begin(series->m_ID);
    EXPECT_EQ(server
                  .Send(Local_Battle::Get_Treasure_Box_Consecutive,
                        {.treasureBoxLotId = series->m_TreasureboxLotID, .requestId = 400})
                  .resultCode,
              eResult::SUCCESS);
}

// A series' treasure box is drawn for its battle: the claim asked again from the lord's records as they stood, as
// after a refusal, which keeps nothing, finds the same box, battle after battle.
TEST_F(ServerClaims, ASeriesTreasureBoxAskedAgainIsTheSameBox) {
    const cpu_battle_list::Ptr series = FirstBattle([](const CpuBattleRow& row) {
        return row.m_RaidBattleID == 0 && row.m_ConsecutiveBattleID > 0 && row.m_TreasureboxLotID > 0;
    });
    const std::string before = server.DataFolder() + "/before";
    int64_t requestId = 600;
    const auto claim = [&] {
        return server
            .Send(Local_Battle::Get_Treasure_Box_Consecutive,
                  {.treasureBoxLotId = series->m_TreasureboxLotID, .requestId = ++requestId})
            .TreasureBoxId;
    };
    // Three kinds of box: six battles that all drew alike by chance would come once in 729 runs.
    for (int battle = 0; battle < 6; ++battle) {
        Begin(series->m_ID);
        // The clock of a server started again stands where it stood.
        server.CopyStoreTo(before);
        Later(0);
        const int box = claim();
        ASSERT_NE(box, 0);
        server.PutStoreBackFrom(before);
        Later(0);
        EXPECT_EQ(claim(), box);
    }
}

// A won raid pays the battle points that the raid table promised for its stage, whatever fell, as the result tells a
// won raid from a lost one by them: the stage's own, halved for each retreat from it, and never below 10 after one.
TEST_F(ServerClaims, AWonRaidPaysWhatTheRaidTablePromisedForItsStage) {
    const cpu_battle_list::Ptr raid =
        FirstBattle([](const CpuBattleRow& row) { return row.m_RaidBattleID > 0 && row.m_RaidBattleID / 100 == 1; });
    const auto second = cpu_battle_list_raid_battle::Get(102);
    ASSERT_NE(second, nullptr);
    // A card that fell from a party of the second stage, at its level there.
    cpu_party_list::Ptr party;
    for (int slot = 0; slot < cpu_battle_list::kSlotCount && !party; ++slot) {
        if (second->m_Reference[slot] == cpu_battle_list_raid_battle::eReference::PartyID)
            party = cpu_party_list::Get(second->m_Party[slot]);
    }
    ASSERT_NE(party, nullptr);
    struct Case {
        const char* what;
        RaidRewardBody claim;
        int paid;
    };
    const Case cases[] = {
        {"the fort's first stage, nothing fallen", {.battleId = 101, .requestId = 91}, 10},
        {"its second stage, a card fallen",
         {.cardIds = {party->m_LeaderID}, .cardLvs = {party->m_LeaderLv}, .battleId = 102, .requestId = 92},
         20},
        {"the second stage after one retreat", {.retireCnt = 1, .battleId = 102, .requestId = 93}, 10},
        {"the first stage after one retreat, raised to 10", {.retireCnt = 1, .battleId = 101, .requestId = 94}, 10},
        {"the second stage after many", {.retireCnt = 40, .battleId = 102, .requestId = 95}, 10},
    };
    int points = Holdings().player.battlePoint;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Begin(raid->m_ID);
        const RDHLocal_RaidGetreward paid = server.Send(Local_Raid::Getreward, each.claim);
        ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
        EXPECT_EQ(paid.battle_point, each.paid);
        points += each.paid;
        EXPECT_EQ(paid.battle_point_total, points);
    }
    EXPECT_EQ(Holdings().player.battlePoint, points);
}

}  // namespace
}  // namespace tw
