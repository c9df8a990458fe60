/*
 * Checks the store of entered battles: two slots, normal and single, one of them current, and
 * their way into the player record and back. The regulation's rb_id and the slot's vsCPU flag
 * decide which part of the record a normal-slot battle uses: field, siege, computer or raid. Most
 * tests follow one pattern, which is to fill a slot, store it, clear the slot without touching the
 * record as a restart would, then load and compare. Decks and maps go through BattleDataManager,
 * whose map list is the same object as the store's cache.
 */
#include "game/data/BattleEntryInfo.h"

#include "game/data/BattleDataManager.h"
#include "game/data/GlobalData.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

using B = BattleEntryInfo;

// The slots and the choice of the current one are static and outlive a test, so both are reset
// before and after each one. Clear(false, false) empties a slot but leaves the player record
// alone, which is why the tests also use it to play a restart. Ending on SwitchNormal matters
// because the tests start from the normal slot.
struct BattleStore : MissionWorld {
    BattleStore() {
        B::normal().Clear(false, false);
        B::single().Clear(false, false);
        B::SwitchNormal();
    }
    ~BattleStore() override {
        B::normal().Clear(false, false);
        B::single().Clear(false, false);
        B::SwitchNormal();
    }
    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
    static BattleDataManager& Stored() { return UserDataManager::Instance().GetBattleDataManager(); }

    /// Enters a battle against the computer in the normal slot, with one fetched turn for each of `turns` numbers.
    static void EnterComputerBattle(int id, int turns, int localTurn) {
        BattleEntryInfo::BattleInfo& slot = B::normal();
        slot.regulation->id = id;
        slot.regulation->battle_id = id;
        slot.regulation->type = 3;
        slot.vsCPU = true;
        slot.isEntry = true;
        slot.localTurn = localTurn;
        slot.turnHistories.emplace();
        for (int turn = 0; turn < turns; ++turn) {
            auto history = std::make_shared<TurnHistory>();
            // Each turn carries its own index, so that a test can tell after loading which turn it
            // got back.
            history->playedActionLengh = turn;
            // One unit is enough to tell a turn stored with its units from one stored without
            // them.
            history->initial_units.push_back({});
            slot.turnHistories->push_back(history);
        }
        // Index 2 is an arbitrary filled place in the drop table; the loading test looks for the
        // drop at the same index.
        slot.dropData_vsCPU[2] = std::vector<DropData_vsCPU>{{.partyID = 1, .cardID = 1000}};
    }
};

TEST_F(BattleStore, SwitchesDoNotNestAndANewSlotIsEmpty) {
    EXPECT_FALSE(B::isEntry());
    EXPECT_EQ(B::deckIDs(), std::vector<int>{0});
    B::SwitchSingle();
    B::RevertSwitch();
    EXPECT_EQ(B::current(), &B::normal());
    B::SwitchSingle();
    B::SwitchNormal();
    // The last switch went from normal to single, so the first revert leads to normal. A second
    // revert stays there and does not walk back to the earlier single.
    B::SwitchSingle();
    B::RevertSwitch();
    EXPECT_EQ(B::current(), &B::normal()) << "the revert goes back one switch only";
    B::RevertSwitch();
    EXPECT_EQ(B::current(), &B::normal());
}

TEST_F(BattleStore, CountsTurnsByTheClockAndGivesThemToTheSides) {
    auto rule = B::regulation();
    rule->battle_start_date = kMonday;
    rule->start_date = kMonday.AddDays(-1);
    rule->turn_time = 60;
    rule->side_first = GameServer::eSideFirst::East;
    // With 60 seconds a turn, seconds 0 to 59 are turn 1 and second 60 opens turn 2. One second
    // before the start is turn 0, so the count must not round towards turn 1.
    const struct {
        TimeSpan offset;
        int turn;
    } cases[] = {{TimeSpan(), 1}, {TimeSpan(0, 0, 59), 1}, {TimeSpan(0, 1, 0), 2}, {-TimeSpan(0, 0, 1), 0}};
    for (const auto& c : cases) {
        SetNow(kMonday + c.offset);
        EXPECT_EQ(B::nowTurn(), c.turn) << c.offset.ToString();
    }
    // A turn length of zero gives turn 0 instead of a division by zero.
    rule->turn_time = 0;
    EXPECT_EQ(B::nowTurn(), 0);

    // With East first, odd turns belong to side 1 and even ones to side 2. Side 2 therefore plays
    // turn 2 here, and turn 1 once West is first.
    EXPECT_EQ(B::GetTurnSide(1), 1);
    EXPECT_EQ(B::GetTurnSide(2), 2);
    B::SetBattleEntrySide(2);
    EXPECT_TRUE(B::IsMyTurn(2));
    rule->side_first = GameServer::eSideFirst::West;
    EXPECT_TRUE(B::IsMyTurn(1));

    using BattleUtil::eCorps;
    EXPECT_EQ(B::GetPlayerTurnNum(eCorps::West, 3), 2) << "West first: turns 1 and 3";
    EXPECT_EQ(B::GetEnemyTurnNum(eCorps::West, 3), 1);
    rule->side_first = GameServer::eSideFirst::East;
    // With East first, turns 1 and 3 are East's, so of three turns West has one and its enemy two.
    // At turn 0 nobody has played yet.
    EXPECT_EQ(B::GetPlayerTurnNum(eCorps::West, 3), 1);
    EXPECT_EQ(B::GetEnemyTurnNum(eCorps::West, 3), 2);
    EXPECT_EQ(B::GetPlayerTurnNum(eCorps::East, 0), 0);

    rule->turn_time = 60;
    // Turn 0 is the time from start_date to battle_start_date. Turn 1 runs from second 1 to second
    // 61, so its end lies one second after nowTurn goes over to 2.
    EXPECT_EQ(B::getTurnStartTime(0), kMonday.AddDays(-1));
    EXPECT_EQ(B::getTurnEndTime(0), kMonday);
    EXPECT_EQ(B::getTurnStartTime(1), kMonday + TimeSpan(0, 0, 1));
    EXPECT_EQ(B::getTurnEndTime(1), kMonday + TimeSpan(0, 1, 1));
}

TEST_F(BattleStore, EnteredBattlesSurviveARestartInTheirPartsOfThePlayerRecord) {
    B::SetRegulation(std::make_shared<RDHTypes::BattleRegulation>());
    B::regulation()->id = 42;
    B::regulation()->battle_end_date = kMonday.AddDays(1);
    B::SetBattleEntrySide(1);
    B::SetIsEntry(true);
    B::SwitchSingle();
    B::regulation()->battle_id = 7;
    B::regulation()->type = B::kSingleBattleType;
    B::current()->deckIDs = {2, 3};
    B::SetIsEntry(true);
    // One store call writes both slots: the single slot is current, yet the normal slot's id 42
    // reaches the record too.
    B::StoreToPlayerData();
    EXPECT_EQ(Player().battleRegulation.id, 42);
    EXPECT_EQ(Player().battleRegulation_single.battle_id, 7);

    B::normal().Clear(false, false);
    B::single().Clear(false, false);
    B::LoadFromPlayerData();
    EXPECT_EQ(B::current(), &B::single()) << "the current slot stays current";
    EXPECT_TRUE(B::single().isEntry);
    EXPECT_EQ(B::single().deckIDs, (std::vector<int>{2, 3}));
    EXPECT_TRUE(B::normal().isEntry);
    // Only id was set for this battle, not battle_id, and battleFieldId still gives 42.
    EXPECT_EQ(B::normal().battleFieldId(), 42);
    EXPECT_EQ(B::normal().battleEntrySide, 1);
    EXPECT_EQ(B::normal().regulation->battle_end_date, kMonday.AddDays(1));
}

// A lord may take part in a united siege while his field battle runs. The siege takes the normal slot while it is
// played, but its part of the record is its own: the field battle outlives a restart and the siege's end.
TEST_F(BattleStore, AFieldBattleLeftForASiegeOutlivesTheSiegeAndARestart) {
    const auto enter = [](int id, int rb_id) {
        B::SwitchNormal();
        B::Clear(false, false);
        B::regulation()->id = id;
        // A non-zero rb_id without the computer flag makes the battle a united siege; with 0 it is
        // a field battle.
        B::regulation()->rb_id = rb_id;
        B::SetBattleEntrySide(1);
        B::SetIsEntry(true);
        B::StoreToPlayerData();
    };
    enter(42, 0);
    B::current()->localTurn = 5;
    // The turn has to be stored before the siege is entered, because entering clears the normal
    // slot and the 5 would be lost with it.
    B::StoreToPlayerData();
    enter(77, 77);
    EXPECT_EQ(Player().battleRegulation.id, 42) << "the field battle stays stored";
    EXPECT_EQ(Player().localTurn, 5);
    EXPECT_EQ(Player().battleRegulation_siege.id, 77);

    B::normal().Clear(false, false);
    B::LoadFromPlayerData();
    EXPECT_EQ(B::normal().battleFieldId(), 77) << "after a restart the siege that was played comes first";
    EXPECT_TRUE(B::isUnitedSiege());

    // The siege's end empties the slot into its own part, and the store takes up the field battle again.
    B::Clear(true, true);
    // The siege part is empty now, so this load finds no siege to put first and falls back to
    // field battle 42 with its turn 5.
    B::LoadFromPlayerData();
    EXPECT_EQ(Player().battleRegulation_siege.id, 0);
    EXPECT_TRUE(B::normal().isEntry);
    EXPECT_EQ(B::normal().battleFieldId(), 42);
    EXPECT_EQ(B::normal().localTurn, 5);
    EXPECT_FALSE(B::isUnitedSiege());
}

// An older game kept the siege in the field battle's part: it is still read as the siege, and forgetting it leaves no
// battle behind in either part.
TEST_F(BattleStore, ASiegeThatAnOlderGameKeptInTheFieldPartIsReadAndForgottenAsASiege) {
    // The siege is written by hand into the field part, with the siege part left empty. The
    // non-zero rb_id is what lets the load know it for a siege.
    Player().battleRegulation.id = 77;
    Player().battleRegulation.rb_id = 77;
    Player().battleEntrySide = 2;
    Player().localHistory = 3;
    B::LoadFromPlayerData();
    EXPECT_TRUE(B::isEntry() && B::isUnitedSiege());
    EXPECT_EQ(B::normal().battleEntrySide, 2);
    EXPECT_EQ(B::normal().localHistory, 3);
    // Both parts must end up empty: if the field part kept id 77, the next load would bring the
    // forgotten siege back.
    B::Clear(true, false);
    B::LoadFromPlayerData();
    EXPECT_FALSE(B::isEntry());
    EXPECT_EQ(Player().battleRegulation.id, 0);
    EXPECT_EQ(Player().battleRegulation_siege.id, 0);
}

TEST_F(BattleStore, ClearingARaidStoresTheEmptySlotIntoTheRaidPartBeforeItForgetsTheComputer) {
    Player().battleRegulation_raid.battle_id = 9;
    Player().battleRegulation_raid.rb_id = 3;
    Player().entryDeckIndex_raid = {1};
    // The flag tells the raid part from the siege part: the siege test makes the same Clear(true,
    // true) call without it and empties battleRegulation_siege. If Clear dropped the flag before
    // storing, the raid's battle 9 would stay in the record.
    B::SetVsCPU(true);
    B::Clear(true, true);
    EXPECT_EQ(Player().battleRegulation_raid.battle_id, 0);
    EXPECT_TRUE(Player().entryDeckIndex_raid.empty());
    EXPECT_FALSE(Player().vsCPU);
    EXPECT_FALSE(B::vsCPU());
}

TEST_F(BattleStore, AFreshRecordLoadsAsNoBattleInEitherSlot) {
    B::LoadFromPlayerData();
    const BattleEntryInfo::BattleInfo& slot = B::normal();
    EXPECT_FALSE(slot.isEntry);
    EXPECT_FALSE(slot.vsCPU);
    // Without a battle there is no turn list at all, whereas the drop table keeps its 101 places
    // and a slot's deck ids default to a single 0.
    EXPECT_FALSE(slot.turnHistories);
    EXPECT_EQ(slot.dropData_vsCPU.size(), 101U);
    EXPECT_FALSE(slot.battleEntryDecks);
    EXPECT_FALSE(B::single().isEntry);
    EXPECT_EQ(B::single().deckIDs, std::vector<int>{0});
    ASSERT_NE(B::mapDataList(), nullptr) << "the store always has a map cache";
}

TEST_F(BattleStore, AComputerBattleKeepsTwoTurnsBeforeItsLocalTurnItsDropsDecksAndMaps) {
    // Eight turns with local turn 5: the units are kept from turn 5 - 2 = 3 onwards, so turns 3 to
    // 7 have them and 0 to 2 do not.
    EnterComputerBattle(12, 8, 5);
    auto card = std::make_shared<CardData>();
    card->cardID = 1000;
    B::normal().battleEntryDecks = std::vector<BattleDataManager::Deck>{std::vector{card}};
    B::mapDataList()->push_back({.mapId = 4});
    B::StoreToPlayerData();
    ASSERT_TRUE(Player().turnHistories_vsCPU);
    // The older turns keep their places in the list, so an index still means the same turn.
    ASSERT_EQ(Player().turnHistories_vsCPU->size(), 8U);
    for (int turn = 0; turn < 8; ++turn) {
        EXPECT_EQ((*Player().turnHistories_vsCPU)[turn].initial_units.has_value(), turn >= 3) << turn;
    }
    EXPECT_TRUE(Player().vsCPU);
    EXPECT_EQ(Stored().mapDataList, B::mapDataList()) << "the stored battle data shares the store's map cache";

    B::normal().Clear(false, false);
    EXPECT_TRUE(Stored().mapDataList->empty()) << "clearing a slot empties the shared cache";
    // The clear above emptied the list that the record shares, so the map is put back by hand to
    // stand for what a save would have held.
    Stored().mapDataList->push_back({.mapId = 4});
    B::LoadFromPlayerData();
    const BattleEntryInfo::BattleInfo& slot = B::normal();
    EXPECT_TRUE(slot.vsCPU);
    EXPECT_TRUE(slot.isEntry);
    ASSERT_TRUE(slot.turnHistories);
    // Turns stored without units come back as null pointers, so code that walks this list has to
    // check each entry.
    for (int turn = 0; turn < 8; ++turn) EXPECT_EQ((*slot.turnHistories)[turn] != nullptr, turn >= 3) << turn;
    EXPECT_EQ((*slot.turnHistories)[6]->playedActionLengh, 6);
    ASSERT_TRUE(slot.dropData_vsCPU[2]);
    EXPECT_EQ((*slot.dropData_vsCPU[2])[0].cardID, 1000);
    ASSERT_TRUE(slot.battleEntryDecks);
    EXPECT_EQ((*(*slot.battleEntryDecks)[0])[0]->cardID, 1000);
    EXPECT_EQ(B::mapDataList()->at(0).mapId, 4);

    B::ClearPlayerData();
    EXPECT_EQ(Player().battleRegulation_vsCPU.id, 0);
    EXPECT_FALSE(Player().turnHistories_vsCPU);
    EXPECT_FALSE(Stored().battleEntryDecks);
    EXPECT_FALSE(Player().vsCPU);
}

TEST_F(BattleStore, AServerResolvedBattleEmptiesTheComputersTurnsButKeepsItsRegulation) {
    Player().battleRegulation_vsCPU.id = 0;
    // The name marks the computer's regulation: if the store overwrote that part with the slot's
    // own, the mark would be gone.
    Player().battleRegulation_vsCPU.name = "kept";
    Player().turnHistories_vsCPU = std::vector<TurnHistoryStructure>(3);
    // The slot's computer flag is off, so the battle goes to the field part and the three turns
    // stored above are emptied.
    B::regulation()->id = 40;
    B::SetIsEntry(true);
    B::StoreToPlayerData();
    ASSERT_TRUE(Player().turnHistories_vsCPU);
    EXPECT_TRUE(Player().turnHistories_vsCPU->empty()) << "an empty list, not none";
    EXPECT_EQ(Player().dropData_vsCPU.size(), 101U);
    EXPECT_EQ(Player().battleRegulation_vsCPU.name, "kept");
    EXPECT_EQ(Player().battleRegulation.id, 40);
}

TEST_F(BattleStore, AComputerBattleInTheFieldPartMovesToTheComputersPart) {
    Player().battleRegulation.id = 8;
    Player().battleRegulation.type = 4;
    Player().battleEntrySide = 2;
    // The flag in the record is on while the battle lies in the field part. Loading moves
    // regulation and entry side across and empties their old place, so that the battle is not
    // found twice.
    Player().vsCPU = true;
    B::LoadFromPlayerData();
    EXPECT_TRUE(B::normal().vsCPU);
    EXPECT_EQ(Player().battleRegulation_vsCPU.id, 8);
    EXPECT_EQ(Player().battleEntrySide_vsCPU, 2);
    EXPECT_EQ(Player().battleRegulation.id, 0) << "the field-battle part is emptied";
    EXPECT_EQ(Player().battleEntrySide, 0);
}

TEST_F(BattleStore, ARaidKeepsCardIdsAndLevelsAndItsHelperTakesTheAllysStateOnLoading) {
    EnterComputerBattle(20, 2, 0);
    // The computer flag together with a non-zero rb_id makes this a raid, so the store writes the
    // raid part and the raid decks, which hold id and level per place.
    B::normal().regulation->rb_id = 6;
    auto card = std::make_shared<CardData>();
    card->cardID = 2000;
    card->lv = 30;
    B::normal().battleEntryDecks =
        std::vector<BattleDataManager::Deck>{std::vector<std::shared_ptr<CardData>>{card, nullptr}};
    B::StoreToPlayerData();
    ASSERT_TRUE(Stored().battleEntryDecks_raid);
    const auto& saved = *(*Stored().battleEntryDecks_raid)[0];
    EXPECT_EQ(saved[0].level, 30);
    EXPECT_EQ(saved[1].cardID, 0);
    EXPECT_EQ(Player().battleRegulation_raid.id, 20);

    auto helper = std::make_shared<RDHTypes::Friendship>();
    helper->playerId = 77;
    Player().battleHelper_raid = helper;
    // A copy with the same player id 77 but state 2, so the state seen after loading can only come
    // from the friend list.
    auto ally = std::make_shared<RDHTypes::Friendship>(*helper);
    ally->state = GameServer::eFriendState{2};
    GlobalData::GetInstance().friendList = {ally};
    B::normal().Clear(false, false);
    B::LoadFromPlayerData_Raid();
    const BattleEntryInfo::BattleInfo& slot = B::normal();
    EXPECT_TRUE(slot.vsCPU);
    EXPECT_TRUE(slot.isEntry);
    ASSERT_TRUE(slot.battleEntryDecks);
    const auto& deck = *(*slot.battleEntryDecks)[0];
    EXPECT_EQ(deck[0]->lv, 30);
    EXPECT_EQ(deck[1]->cardID, 0) << "an empty place loads as an empty card";
    // Compares pointers: the loaded helper is the very object from the raid part, with its state
    // updated in place.
    EXPECT_EQ(Player().battleHelper, helper);
    EXPECT_EQ(helper->state, GameServer::eFriendState{2});
    // The friend list is global and the fixture does not reset it, so the ally would otherwise
    // stay for later tests.
    GlobalData::GetInstance().friendList.clear();

    // Gives the computer's part an id of its own, so that it shows whether the clearing reaches
    // beyond the raid part.
    Player().battleRegulation_vsCPU.id = 5;
    B::ClearPlayerData();
    EXPECT_EQ(Player().battleRegulation_raid.id, 0) << "a raid in the normal slot empties the raid part";
    EXPECT_EQ(Player().battleRegulation_vsCPU.id, 5) << "and leaves the computer's";
}

// The claims of an ended battle are sent again with the same ids after a restart only if its key comes back with it,
// and a running battle resolves its turn as it would have only if its draws do, and a raid gives the lord the unit he
// would have had only if its line does; once its result is taken, the next battle must neither answer to the old
// claims nor draw on from the old battle, nor stand in its line.
TEST_F(BattleStore, ABattlesClaimKeyDrawsAndLineSurviveARestartUntilItsResultIsTaken) {
    constexpr uint64_t kDraws = 0xF00DFACE12345678;  // all 64 bits, the highest set, through the record's signed number
    const BattleUtil::RaidActingLine line{
        .places = {{.user_id = 7, .deck_id = 2, .speed = 9}, {.user_id = 7, .deck_id = 1, .speed = -1}},
        .dice = static_cast<int64_t>(kDraws),
        .openedTurn = 3};
    for (const bool raid : {false, true}) {
        SCOPED_TRACE(raid ? "a local raid" : "a battle against the computer");
        EnterComputerBattle(20, 2, 2);
        // The rb_id picks the part: 6 stores to the raid part, 0 to the computer's. The load
        // further down has to be the matching one.
        B::normal().regulation->rb_id = raid ? 6 : 0;
        B::normal().claimKey = 4711;
        B::normal().randomState = kDraws;
        if (raid) B::normal().actingLine = line;
        B::StoreToPlayerData();
        B::normal().Clear(false, false);
        EXPECT_EQ(B::normal().claimKey, 0) << "a cleared slot has no key";
        EXPECT_FALSE(B::normal().randomState) << "nor draws";
        EXPECT_FALSE(B::normal().actingLine) << "nor line";
        raid ? B::LoadFromPlayerData_Raid() : B::LoadFromPlayerData();
        EXPECT_EQ(B::normal().claimKey, 4711);
        EXPECT_EQ(B::normal().randomState, kDraws);
        // A battle against the computer was given no line, so it must load none; only the raid
        // expects its line back.
        EXPECT_EQ(B::normal().actingLine, raid ? std::optional(line) : std::nullopt);

        // This empties the current slot's key, draws and line as well as the record, so no
        // separate Clear is needed before the checks.
        B::ClearPlayerData();
        EXPECT_EQ(B::normal().claimKey, 0);
        EXPECT_FALSE(B::normal().randomState);
        EXPECT_FALSE(B::normal().actingLine);
        // Both loads run whatever the kind of battle, so a leftover in either part would show up
        // in the slot.
        B::LoadFromPlayerData_Raid();
        B::LoadFromPlayerData();
        EXPECT_EQ(B::normal().claimKey, 0) << "the taken result's key is not saved";
        EXPECT_FALSE(B::normal().randomState) << "nor its draws";
        EXPECT_FALSE(B::normal().actingLine) << "nor its line";
        // Leaves an empty slot for the second pass of the loop, which plays the raid.
        B::normal().Clear(false, false);
    }
}

TEST_F(BattleStore, PlayersAreAddedToANewListAndAStrangerHasNoCommanders) {
    BattleEntryInfo::BattleInfo& slot = B::normal();
    slot.AddPlayerData({.playerId = 5, .townCommander = {1, 2, 3}});
    EXPECT_EQ(slot.playerData.size(), 1u);
    EXPECT_EQ(slot.GetCommanderInfo(5), (std::vector<int>{1, 2, 3}));
    // An unknown player id gives three zeros, not an empty list, so a caller can still index the
    // three places.
    EXPECT_EQ(slot.GetCommanderInfo(6), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace tw
