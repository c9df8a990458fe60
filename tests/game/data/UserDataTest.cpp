/*
 * Covers the player's data in memory: the sections for cards, gear, decks, coin and location,
 * their export and import, and the session values that the server sends at login. The sections are
 * reached through UserDataManager and the session through GlobalData, and both are shared by the
 * whole process, so the fixture resets them before each test. Exports are compared as text, in one
 * test down to exact bytes, since files that players already have must stay readable. The rest
 * checks rules on small hand-made decks, cards and tables.
 */
#include <gmock/gmock.h>

#include "base/Json.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/UserDataStrings.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CardParam.h"
#include "game/master/LevelParam.h"
#include "game/master/TownRecord.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_special_busho.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/TableText.h"

namespace tw {
namespace {

// A gunner and a lancer, a sword for anyone and a spear for lancers.
constexpr int kNobunaga = 1000, kKatsuie = 2000;
constexpr int kSword = 1001001, kSpear = 2001001;

// Copies of one commander share the id and are told apart by manageID.
CardPtr Card(int id, int manageID) {
    return std::make_shared<CardData>(id, 3, CardProgress{}, manageID);
}

GearPtr Gear(int id, int manageID, int count = 1) {
    return std::make_shared<GearData>(
        RDHTypes::DeckGear{.manageId = manageID, .gearId = id, .count = count, .level = 1});
}

// The session is emptied by hand because LoadFreshLord may leave values in it from an earlier
// test.
class UserData : public testing::Test {
protected:
    UserData() {
        LoadFreshLord();
        m_session = {};
    }

    // Bound once and still used after a test calls Create, so the tests count on Create renewing
    // the instance in place.
    UserDataManager& m_user = UserDataManager::Instance();
    GlobalData& m_session = GlobalData::GetInstance();
};

TEST_F(UserData, EverySectionSurvivesAnExport) {
    OwnedCards().Add(Card(kNobunaga, 1));
    OwnedGear().Add(Gear(kSword, 7));
    OwnedGear().GetGearDataByManageId(7)->extraAbilities = {{20, 1}};
    PlayerData().unitDataArray = {{OwnedCards().GetCardDataByManageId(1), nullptr}};
    // More than 32 bits can hold, so a narrower number anywhere on the way would show.
    PlayerData().zeni = 5'000'000'000;
    PlayerData().cpuBattleClear[9999] = true;
    PlayerData().AddFavoriteFriend(12);
    PlayerData().AddRaidData(100, 2, true, 1, 0);
    const std::string saved = m_user.ExportJson(true);

    UserDataManager::Create();
    m_user.ImportJson(saved);
    // Exporting again compares all sections at once, including those that have no check of their
    // own below.
    EXPECT_EQ(m_user.ExportJson(true), saved);
    EXPECT_EQ(PlayerData().GetCommanderName(0), "織田信長");
    // An empty slot is saved as a default card and so doesn't come back as null.
    EXPECT_EQ(*PlayerData().unitDataArray[0][1], CardData());
    EXPECT_TRUE(PlayerData().cpuBattleClear.at(9999) && PlayerData().IsFavoriteFriend(12));
    EXPECT_TRUE(OwnedCards().IsNewCard(1) && OwnedCards().IsGotCard(kNobunaga) && OwnedGear().IsNewGear(7));
    // The ability was set on gear 1001001 and is found through 1001003, so the lookup goes by the
    // kind of gear and not by the exact id.
    EXPECT_EQ(OwnedGear().GetExtraAbilities(kSword + 2).at(0).value, 20);
    // The counts make a member that is added or dropped fail here, even where the export and the
    // import agree with each other.
    EXPECT_EQ(JsonMapper::ReadMembers(saved).size(), 45u);
    EXPECT_EQ(JsonMapper::ReadMembers(PlayerData().ExportJson(true)).size(), 85u);
}

// The save file's bytes are the format: a faster writer or cipher must give exactly these. (The acting order of a
// stored local raid, which an older file lacks and reads as none, is the player record's newest field.)
TEST_F(UserData, AFullSaveKeepsItsExactBytes) {
    UserDataManager::Create();
    const auto& rows = CardParam::GetAll();
    for (int card = 0; card < 40; ++card) {
        // Forty cards with levels and manage ids from 1 to 40. The remainder starts over at the
        // first row if the table has fewer rows.
        OwnedCards().Add(
            std::make_shared<CardData>(rows[card % rows.size()]->m_EnumValue, 1 + card, CardProgress{}, card + 1));
    }
    OwnedGear().Add(Gear(kSword, 7));
    PlayerData().unitDataArray = {{OwnedCards().GetCardDataByManageId(1), nullptr}};
    PlayerData().zeni = 5'000'000'000;
    m_user.GetCastleDataManager(0).ImportBinary(TownRecord::ShowcaseTown().Encode());
    // A fixed time, because the default depends on the clock and would give other bytes on each
    // run.
    m_user.GetLocationManager().SetTransTime(DateTime::FromTicks(638'000'000'000'000'000));
    const std::string json = m_user.ExportJson(true);
    EXPECT_THAT(json, testing::HasSubstr(R"("battleEntryDecks":null,"battleEntryDecks_raid":null)"))
        << "no decks are kept";
    const std::string file = Crypto::EncryptDes(json, "testkey!", "testkey!");
    // The plain size comes before the hashes, as it says more about a difference than they do.
    EXPECT_EQ(json.size(), 239'569u);
    EXPECT_EQ(Crypto::Sha256Hex(json), "08ce9ffbbb3e94560ad35a37b5998f01999c5cce8694026d1853d90ecf9fac8b");
    EXPECT_EQ(Crypto::Sha256Hex(file), "f083b9b3cc06d67a5ff7b629d6914d080460ee509ebb0c6cda98a17a3bc0755b");
    // The file itself: the same text as one JSON line with its version, written and encrypted in pieces.
    const std::string saved = LocalSaveDataManager::EncryptRecord(m_user, "testkey!");
    // ToJson makes the exported text into one quoted and escaped string, which is how the file
    // carries it.
    const std::string line = std::string(R"({"version":)") + std::to_string(LocalSaveDataManager::GetVersion()) +
                             R"(,"data":)" + JsonMapper::ToJson(json) + "}\n";
    EXPECT_EQ(Crypto::DecryptDes(saved, "testkey!", "testkey!"), line);
    EXPECT_EQ(Crypto::Sha256Hex(saved), "aa3f60f039bda35082d563959bb755ee4f0b858b6f3cf51d9955957e69fe6097");
}

// A stored local raid's acting order goes through the save whole; a save from before it was kept has none, and the
// raid builds its line afresh.
TEST_F(UserData, ARaidsStoredLineSurvivesTheSaveAndAnOlderSaveHasNone) {
    const BattleUtil::RaidActingLine line{
        .places = {{.user_id = 7, .deck_id = 2, .speed = 9}, {.user_id = 7, .deck_id = 0, .speed = -1}},
        .dice = -5,
        .openedTurn = 3};
    PlayerData().actingLine_raid = line;
    const std::string saved = PlayerData().ExportJson(true);
    // Cleared first, so that the line can come from nowhere but the text.
    PlayerData().actingLine_raid.reset();
    PlayerData().ImportJson(saved);
    EXPECT_EQ(PlayerData().actingLine_raid, line);
    // A line is in place at this point, so the import has to remove it when the text has none.
    PlayerData().ImportJson(R"({"exp":3})");
    EXPECT_FALSE(PlayerData().actingLine_raid);
}

TEST_F(UserData, WhatASaveLacksReadsAsZero) {
    SystemDataManager::Instance().ImportJson(R"({"playerID":3})");
    // A new record has the music on. A member that the text lacks therefore doesn't keep its
    // default but becomes false or 0.
    EXPECT_FALSE(SystemDataManager::Instance().bgmON);
    PlayerData().ImportJson(R"({"exp":3})");
    EXPECT_EQ(PlayerData().level, 0);
    // 2.10.0 counts as older than 2.7.2, as it does when compared character by character, where 1
    // sorts before 7.
    EXPECT_TRUE(UserDataStrings{.appversion = "2.10.0"}.IsOlderThan("2.7.2"));
}

TEST_F(UserData, TheServersCopyLeavesOutTurnsThatItDoesNotNeed) {
    using testing::HasSubstr;
    // With false the export is the server's copy. Without a battle_id it has null for the turns,
    // and with one it has the list. The local copy below holds the raid's turns even though no
    // raid is on.
    EXPECT_THAT(PlayerData().ExportJson(false), HasSubstr(R"("turnHistories_vsCPU":null)"));
    PlayerData().battleRegulation_vsCPU.battle_id = 5;
    EXPECT_THAT(PlayerData().ExportJson(false), HasSubstr(R"("turnHistories_vsCPU":[)"));
    EXPECT_THAT(PlayerData().ExportJson(false), HasSubstr(R"("turnHistories_raid":null)"));
    EXPECT_THAT(PlayerData().ExportJson(true), HasSubstr(R"("turnHistories_raid":[)"));
}

TEST_F(UserData, CoinStopsAtTheCapOfTheLevel) {
    const int cap = LevelParam::Get(1)->trade_max;
    PlayerData().UpdateZeni(cap - 100);
    PlayerData().AddZeni(500);
    // 500 added to cap - 100 would pass the cap by 400, so the sum stops at the cap.
    EXPECT_EQ(PlayerData().zeni, cap);
    PlayerData().level = 999;
    PlayerData().AddZeni(500);
    // At level 999 the first level's cap no longer applies, and the 500 are added in full.
    EXPECT_EQ(PlayerData().zeni, cap + 500);
}

TEST_F(UserData, BoughtDecksAreAppended) {
    PlayerData().unitDataArray = {{Card(kNobunaga, 1)}};
    m_session.playerGet = std::make_shared<RDHTypes::Player>(RDHTypes::Player{.extraDeckCapacity = 2});
    PlayerData().UpdateDeckCapacity();
    // Five decks that everyone has and the two extra ones. The new decks go to the end with six
    // slots each, and deck 0 keeps its commander.
    ASSERT_EQ(PlayerData().unitDataArray.size(), 7u);
    EXPECT_EQ(PlayerData().unitDataArray[6].size(), 6u);
    EXPECT_TRUE(m_session.IsEnableDeck(0));
    // Deck 1 exists but is empty, while -1 and 7 lie outside the seven decks.
    for (int deckNo : {-1, 1, 7}) EXPECT_FALSE(m_session.IsEnableDeck(deckNo));
}

TEST_F(UserData, ACopyIsNewOnlyWhileAnotherCopyStillIs) {
    CardManager& cards = OwnedCards();
    cards.Add(Card(kNobunaga, 1));
    cards.Add(Card(kNobunaga, 2));
    cards.Add(Card(kKatsuie, 3));
    EXPECT_EQ(cards.GetNewCardNum(), 3);
    cards.MarkOldCard(2);
    cards.Add(Card(kNobunaga, 4));
    // The one left is card 3. Marking copy 2 takes the mark from copy 1 as well, so copy 4 finds
    // no copy that is still new.
    EXPECT_EQ(cards.GetNewCardNum(), 1);

    cards.Clear();
    cards.Import(std::vector<RDHTypes::DeckCard>{{.manageId = 1, .cardId = kNobunaga, .level = 1}});
    EXPECT_EQ(cards.GetNewCardNum(), 0) << "the marked card is no longer the player's";
    // Clear empties the cards but not the record of commanders ever owned, so kKatsuie still
    // counts.
    EXPECT_EQ(cards.GetGotCardNum(), 2);

    // Commanders that the server holds count as ever owned, on a device that never saw them drawn.
    cards.Clear();
    cards.Import(std::vector<RDHTypes::DeckCard>{{.manageId = 5, .cardId = kNobunaga, .level = 1},
                                                 {.manageId = 6, .cardId = 1000999, .level = 1}});
    EXPECT_TRUE(cards.IsGotCard(1000999));
    EXPECT_EQ(cards.GetGotCardNum(), 3);
}

TEST_F(UserData, GearOfOneKindIsOneEntry) {
    GearManager& gear = OwnedGear();
    gear.Add(Gear(kSword, 1));
    gear.Add(Gear(kSword, 2, 5));
    EXPECT_EQ(gear.GetGearNum(), 1);
    // The second Add updates the entry to the count it brings. It doesn't add up to 6.
    EXPECT_EQ(gear.GetGearDataByManageId(1)->count, 5);

    gear.Remove(Gear(kSword, 1));
    gear.Add(Gear(kSword, 3));
    EXPECT_EQ(gear.GetGearNum(), 1);
    // Gear that was owned before isn't new when it returns, even with another manage id.
    EXPECT_EQ(gear.GetNewGearNum(), 0);
}

TEST_F(UserData, DecksAreFlaggedForGearThatNobodyOrTheWrongLeaderCarries) {
    using testing::ElementsAre;
    EXPECT_THAT(m_user.IsInvalidEquipGears(), ElementsAre(false));
    OwnedGear().Add(Gear(kSpear, 1));
    const RDHTypes::Deck equipped{.gear_manageid = 1};
    // By index: a lancer may carry the spear, a gunner may not, deck 2 has an empty leader, deck 3
    // has no gear entry and deck 4 has no row of units. Each of the first two faulty cases sets
    // one flag in one list. The results are as long as this array, which is longer than that of
    // the units.
    OwnedGear().GetDeckArray() = {equipped, equipped, equipped, std::nullopt, equipped};
    PlayerData().unitDataArray = {{Card(kKatsuie, 1)}, {Card(kNobunaga, 2)}, {CardData::Empty()}, {}};
    EXPECT_THAT(m_user.IsInvalidEquipGears(), ElementsAre(false, true, false, false, false));
    EXPECT_THAT(m_user.IsEmptyUnitEquipGears(), ElementsAre(false, false, true, false, false));
}

TEST_F(UserData, PlayerIdsAreScrambledBothWays) {
    const auto mask = static_cast<uint32_t>(Settings::GetNumber("player_id_mask"));
    // Bit 0 of the id moves to bit 22, which is 4194304, and the mask is applied after that.
    EXPECT_EQ(SystemDataManager::Scramble(1), 4194304 ^ mask);
    // Setting the low 24 bits on top of the mask gives an upper bound for a scrambled id.
    EXPECT_LT(mask | 0xFFFFFF, 1'000'000'000u) << "an id must fit nine digits";
    // Ids have 24 bits, and the last one here is the largest of them.
    for (uint32_t id : {0u, 1u, 123456u, (1u << 24) - 1}) {
        EXPECT_EQ(SystemDataManager::DescramblePlayerID(SystemDataManager::Scramble(id)), id);
    }
}

TEST_F(UserData, TheSessionAnswersSafelyWithShortOrMissingValues) {
    EXPECT_FALSE(m_session.IsOpenCPUStrongAI());
    m_session.SetPlayerLogin(
        JsonMapper::ToObject<RDHPlayerLogin>(R"({"flag":131072,"param":[1,2,3,4,5,6,7],"deckExtra":[30,1,5]})"));
    EXPECT_TRUE(m_session.IsOpenCPUStrongAI());
    EXPECT_FALSE(m_session.IsOpenRanking());
    // The value is missing from what the login sent, and -1 is the answer for that.
    EXPECT_EQ(m_session.GetIncreaseChallengeNum(), -1);
    EXPECT_EQ(CardData(kNobunaga, 1, {.arousal = 1}).cost, 29);

    m_session.UpdateDeckExtra({});
    // An empty list doesn't reduce the number of decks to nothing: the limit is then 10.
    EXPECT_EQ(m_session.GetMaxDeckNum(), 10);
    m_session.SetDeckStatus({eDeckStatus::InBattle, eDeckStatus::OnSearch});
    EXPECT_TRUE(m_session.IsBattling(0) && m_session.IsSearch(1));
    // Deck numbers before the first and after the last status count as neither fighting nor
    // searching.
    EXPECT_FALSE(m_session.IsBattling(-1) || m_session.IsSearch(2));
}

TEST_F(UserData, ASeriesKeepsItsFewestTurns) {
    m_session.SetPlayerLogin({});
    // 12 replaces 15, and the later 14 doesn't replace 12. The false variant of the same series is
    // kept apart and still has no value.
    for (int turns : {15, 12, 14}) m_session.SetConsecutiveTurn(1, turns, true);
    EXPECT_EQ(m_session.GetConsecutiveTurn(1, true), 12);
    EXPECT_EQ(m_session.GetConsecutiveTurn(1, false), -1);
}

TEST_F(UserData, ADeckOfTheLastBattleMayDrawOnAllOfItsDecks) {
    PlayerData().unitDataArray = {
        {Card(kNobunaga, 1), Card(kKatsuie, 2)}, {Card(kNobunaga, 1), Card(kKatsuie, 3)}, {nullptr}};
    PlayerData().cpuLastBattleUnitDataArray = {{{.managementID = 1}}, {{.managementID = 2}}, {}};
    // Deck 0 holds cards 1 and 2, which fought in two different decks, and that is enough.
    EXPECT_TRUE(m_session.IsCPULastBattleExistDeck(0));
    // Deck 1 fails because card 3 wasn't in the battle, and deck 2 has no commander. The other two
    // numbers are out of range.
    for (int deckNo : {-1, 1, 2, 3}) EXPECT_FALSE(m_session.IsCPULastBattleExistDeck(deckNo));
}

TEST_F(UserData, OpenRaidsAndSiegesNameTheSpecialCommanders) {
    // Column 1 is the battle and column 34 the raid that it belongs to, so raid 100 leads to
    // battle 801 and raid 200 to 802.
    cpu_battle_list::Load(TableLine({{0, "x"}, {1, "801"}, {34, "100"}}) +
                          TableLine({{0, "x"}, {1, "802"}, {34, "200"}}));
    cpu_special_busho::Load("x,1,0,4,3000\nx,2,801,0,1000\nx,3,802,0,2000\n");
    m_session.SetPlayerLogin(JsonMapper::ToObject<RDHPlayerLogin>(R"({"special_busho_types":[4]})"));
    EXPECT_TRUE(PlayerData().AddRaidData(100, 1, true, 0, 0));
    EXPECT_TRUE(PlayerData().AddRaidData(200, 1, false, 0, 0));
    // Raid 200 is known already, so the call is refused and its earlier false stands. That keeps
    // battle 802 and its commander 2000 out of the lists below.
    EXPECT_FALSE(PlayerData().AddRaidData(200, 1, true, 0, 0));
    m_session.InitSPBushoList();
    EXPECT_THAT(m_session.m_CPUBattleIDList, testing::ElementsAre(801));
    // 1000 comes through the open battle 801, and 3000 through type 4 from the login.
    EXPECT_THAT(m_session.m_SPBushoList, testing::ElementsAre(1000, 3000));
}

}  // namespace
}  // namespace tw
