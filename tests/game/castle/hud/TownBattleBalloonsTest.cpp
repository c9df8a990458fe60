/*
 * Calls the town's SetBalloonBattleActive and checks what it clears away: entries whose battle has
 * no real end date, and raids that are over or gone. Entries live twice, in the static
 * BattleEntryInfo slots and in the player's record, and StoreToPlayerData carries the first into
 * the second. The slots outlast a test, so the fixture clears them on both sides of it.
 */
#include "engine/World.h"
#include "game/castle/BuildingObject.h"
#include "game/castle/CastleMainManager.h"
#include "game/data/BattleEntryInfo.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

using B = BattleEntryInfo;

/// The town's choice of battle balloons, on a town screen without a layout: what it does to the battle store and the
/// player record.
struct TownBattleBalloons : MissionWorld {
    TownBattleBalloons() {
        B::normal().Clear(false, false);
        B::single().Clear(false, false);
        B::SwitchNormal();
        BuildingObject::CreateConnectDictionary();
        m_town = SceneObject::Create("Town")->AddComponent<CastleMainManager>();
    }
    ~TownBattleBalloons() override {
        B::normal().Clear(false, false);
        B::single().Clear(false, false);
        World::Clear();
        BuildingObject::CreateConnectDictionary();
    }
    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }

    Ref<CastleMainManager> m_town;
};

TEST_F(TownBattleBalloons, AnEntryThatTheServerLeftWithoutAnEndIsForgotten) {
    B::single().regulation->battle_id = 4;
    // The first and the last day of the year 9999 are both taken as a missing end; the normal
    // entry below uses the last.
    B::single().regulation->battle_end_date = DateTime(9999, 1, 1);
    B::single().isEntry = true;
    B::StoreToPlayerData();
    // Shows that the entry reached the record, since the 0 expected after the call would otherwise
    // prove nothing.
    ASSERT_EQ(Player().battleRegulation_single.battle_id, 4);
    m_town->SetBalloonBattleActive(true);
    EXPECT_FALSE(B::single().isEntry);
    EXPECT_EQ(Player().battleRegulation_single.battle_id, 0);
    EXPECT_EQ(B::current(), &B::normal()) << "the current slot is put back";

    // The normal slot is told apart by id, where the single slot uses battle_id.
    B::normal().regulation->id = 3;
    B::normal().regulation->battle_end_date = DateTime(9999, 12, 31);
    B::normal().isEntry = true;
    B::StoreToPlayerData();
    m_town->SetBalloonBattleActive(true);
    EXPECT_FALSE(B::normal().isEntry);
    EXPECT_EQ(Player().battleRegulation.id, 0);
}

TEST_F(TownBattleBalloons, ARaidWhoseTimeIsUpIsClosed) {
    Player().battleRegulation_raid.battle_id = 2;
    Player().battleRegulation_raid.rb_id = 6;
    // One second in the past is enough for the raid to count as over.
    Player().battleRegulation_raid.rb_limit_time = LocalClock::GetNowTime() - TimeSpan(0, 0, 1);
    ASSERT_TRUE(Player().AddRaidData(6, 1, true, 3, 0));
    m_town->SetBalloonBattleActive(true);
    EXPECT_FALSE(Player().GetRaidData(6).open);
    EXPECT_EQ(Player().GetRaidData(6).deck_index, 0);
    EXPECT_EQ(Player().battleRegulation_raid.battle_id, 0);

    // Without a raid, a deck index that was left behind is let go.
    Player().entryDeckIndex_raid = {2};
    // The call before has set the raid's battle_id to 0, so this one runs without a raid.
    m_town->SetBalloonBattleActive(true);
    EXPECT_TRUE(Player().entryDeckIndex_raid.empty());
}

}  // namespace
}  // namespace tw
