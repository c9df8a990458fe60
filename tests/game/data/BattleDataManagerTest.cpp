/*
 * Checks how battle data goes out as JSON texts and comes back. Most tests fill one
 * BattleDataManager, export it and import the texts into a second one, so that what is found there
 * can only have come through the texts. The last test takes the longer way through the whole user
 * save and the shared UserDataManager instance. Between them they pin down which entries are
 * dropped, which are filled in, and that an import adds to what is there.
 */
#include <gmock/gmock.h>

#include "game/data/BattleDataManager.h"
#include "game/data/UserDataManager.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

using Texts = BattleDataManager::Texts;

// Sets just the mission id and the win counter. The tests later read that counter as m_count[1],
// so they also hold WinNum to index 1.
StartedBattleMissionStructure Record(int missionID, int won) {
    StartedBattleMissionStructure record;
    record.m_missionID = missionID;
    record.m_count[static_cast<int>(BattleDataManager::eBattleRecordType::WinNum)] = won;
    return record;
}

TEST(BattleData, DecksAreWrittenUpToTheFirstMissingOneAndEmptyPlacesComeBackAsCardsOfIdZero) {
    BattleDataManager data;
    auto card = std::make_shared<CardData>();
    card->cardID = 1000;
    card->lv = 12;
    // The gap is at index 1, so the deck at index 2 is lost although it holds a card, and one deck
    // is written.
    data.battleEntryDecks = std::vector<BattleDataManager::Deck>{std::vector<std::shared_ptr<CardData>>{card, nullptr},
                                                                 std::nullopt, std::vector{card}};
    // The second place has id 0 but level 5, to show that the level is dropped with the card: it
    // is written as level 0.
    data.battleEntryDecks_raid = std::vector<BattleDataManager::RaidDeck>{
        std::vector<BattleUtil::UnitCardData>{{1000, 12}, {0, 5}}, std::nullopt};
    const Texts texts = data.ExportJson();
    // Both optionals are dereferenced below, so the test has to stop here if either is missing.
    ASSERT_TRUE(texts.deckJson && texts.raidDeckJson);
    ASSERT_EQ(texts.deckJson->size(), 1U) << "the decks after the missing one are not written";
    ASSERT_EQ(texts.raidDeckJson->size(), 1U);
    EXPECT_THAT((*texts.raidDeckJson)[0], testing::HasSubstr("\"cardID\":0,\"level\":0"))
        << "a place without a card keeps no level";

    BattleDataManager back;
    back.ImportJson(texts);
    ASSERT_EQ(back.battleEntryDecks->size(), 1U);
    const auto& deck = *(*back.battleEntryDecks)[0];
    ASSERT_EQ(deck.size(), 2U);
    EXPECT_EQ(deck[0]->cardID, 1000);
    EXPECT_EQ(deck[0]->lv, 12);
    ASSERT_NE(deck[1], nullptr) << "an empty place is a card of id 0, not a missing card";
    EXPECT_EQ(deck[1]->cardID, 0);
    const auto& raid = *(*back.battleEntryDecks_raid)[0];
    EXPECT_EQ(raid[0].level, 12);
    EXPECT_EQ(raid[1].level, 0);
}

TEST(BattleData, WithoutListsNothingIsWrittenAndAnImportLeavesTheFieldsAsTheyWere) {
    BattleDataManager data;
    const Texts texts = data.ExportJson();
    EXPECT_TRUE(texts.mapJson.empty());
    EXPECT_FALSE(texts.deckJson);
    EXPECT_FALSE(texts.raidDeckJson);
    // Default texts hold no map text and no decks. The import must accept them and must not create
    // a map list: the pointer stays null.
    data.ImportJson({});
    EXPECT_EQ(data.mapDataList, nullptr);
    EXPECT_FALSE(data.battleEntryDecks);
    EXPECT_TRUE(data.cpuRecordList.empty());
}

TEST(BattleData, MapsAndRecordsAreAppendedAndTheFirstRecordOfAMissionIsTheOneFound) {
    BattleDataManager data;
    data.mapDataList = std::make_shared<std::vector<BattleMapDataStructure>>(
        std::vector{BattleMapDataStructure{{1, 2, 3, 4, 5, 6}, 2, 7, 31, 3}});
    data.cpuRecordList = {Record(44, 1), Record(45, 2)};
    const Texts texts = data.ExportJson();
    EXPECT_EQ(data.GetCpuRecord(9).m_missionID, 0) << "a mission without a record gives the empty one";

    BattleDataManager back;
    back.ImportJson(texts);
    // The second import of the same texts shows the appending: one map twice gives 2, two records
    // twice give 4.
    back.ImportJson(texts);
    ASSERT_EQ(back.mapDataList->size(), 2U);
    EXPECT_EQ((*back.mapDataList)[0].mapdata, (std::vector{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ((*back.mapDataList)[0].mapId, 31);
    EXPECT_EQ(back.cpuRecordList.size(), 4U) << "records are appended, not merged";
    EXPECT_EQ(back.GetCpuRecord(45).m_count[1], 2);
    EXPECT_THAT(texts.recordJson, testing::HasSubstr("\"m_missionID\":44"));
}

TEST(BattleData, TheSectionTravelsInTheUserSaveUnderItsFourEntries) {
    LoadFreshLord();
    BattleDataManager& data = UserDataManager::Instance().GetBattleDataManager();
    data.cpuRecordList = {Record(44, 3)};
    data.mapDataList =
        std::make_shared<std::vector<BattleMapDataStructure>>(std::vector{BattleMapDataStructure{{0}, 1, 2, 5, 1}});
    data.battleEntryDecks =
        std::vector<BattleDataManager::Deck>{std::vector<std::shared_ptr<CardData>>{std::make_shared<CardData>()}};
    // The raid decks were not set here, yet their entry is still expected by name in the save.
    const std::string save = UserDataManager::Instance().ExportJson(true);
    for (const char* entry :
         {"\"battleMapData\"", "\"battleEntryDecks\"", "\"battleEntryDecks_raid\"", "\"cpuRecordData\""})
        EXPECT_THAT(save, testing::HasSubstr(entry));

    UserDataManager::Create();
    UserDataManager::Instance().ImportJson(save);
    // Fetched again after Create instead of reusing the earlier reference, so the values read are
    // those of the instance that imported the save.
    const BattleDataManager& back = UserDataManager::Instance().GetBattleDataManager();
    EXPECT_EQ(back.GetCpuRecord(44).m_count[1], 3);
    ASSERT_NE(back.mapDataList, nullptr);
    EXPECT_EQ((*back.mapDataList)[0].mapId, 5);
    ASSERT_TRUE(back.battleEntryDecks);
    EXPECT_EQ(back.battleEntryDecks->size(), 1U);
}

}  // namespace
}  // namespace tw
