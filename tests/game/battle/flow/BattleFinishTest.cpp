/*
 * Checks what happens to a battle screen after its end: a finish that is begun twice, and a lost
 * raid that is taken up again. The raid's fixture builds the lost state by hand, in the Battle and
 * in its manager alike, because each keeps its own turn count, finished flag and awaited turn.
 * ContinueProc then changes units, flags and the turn's record at once, while the turn itself
 * begins only after frames have been played. The battle's entry is shared static state, so it is
 * cleared before and after each raid test.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleScreenFixture.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/BattleEntryInfo.h"
#include "game/rules/turn/Headless.h"

namespace tw {
namespace {

using BattleFinishTest = BattleScreenFixture;

// The result can answer again after the finish has begun, when the turns asked for it twice; the finish then starts
// over, and the time-up banner of its first start must not stay over the result window for good.
TEST_F(BattleFinishTest, AFinishBegunAgainTakesTheEndMessageThatStandsOffTheScreen) {
    manager->m_resultReason = GameServer::eBattleResultReason::Timeup;
    manager->SetEndMessageEffect();
    // Kept aside because the second call puts its own handler into the field. The last two
    // expectations can hold together only if that handler is a new one.
    const int first = manager->m_battleEndMessageEffHandler;
    ASSERT_TRUE(manager->IsPlayingEffect(first));

    manager->SetEndMessageEffect();
    Frames(2);
    EXPECT_FALSE(manager->IsPlayingEffect(first)) << "the first banner is gone";
    EXPECT_TRUE(manager->IsPlayingEffect(manager->m_battleEndMessageEffHandler)) << "the second one stands";
}

/// A local raid lost in its fourth turn, the lord's turn to come: his unit has fallen on a cell on which a fallen
/// enemy lies too, the raid's keep has fallen, and one of its defenders stands.
struct RaidContinueScreenTest : BattleScreenFixture {
    static constexpr int kCard = 101001;
    static constexpr int kTurn = 4;

    RaidContinueScreenTest() {
        using BattleUtil::eCorps;
        BattleEntryInfo::SwitchNormal();
        BattleEntryInfo::Clear(false, false);
        auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
        regulation->rb_id = 1;
        regulation->turn_max = 30;
        // West moves first, so in the turn that is under way the lord's move, on the East side,
        // still lies ahead.
        regulation->side_first = GameServer::eSideFirst::West;
        BattleEntryInfo::current()->regulation = regulation;
        BattleEntryInfo::current()->vsCPU = true;
        Battle& battle = manager->battle();
        const std::vector<int> plain(12 * 12, BattleMapObject::ePlain1);
        // EXPECT rather than ASSERT, which returns from its function and so cannot be used in a
        // constructor.
        EXPECT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(12, 12, plain)));
        // The loads that each frame of the battle waits for.
        SceneObject::Create("Assets")->AddComponent<DynamicAssetMaker>();
        battle.settings.regulation = regulation;
        battle.settings.vsCPU = true;
        // The same number as the lord's userID below, which makes his unit the player's own.
        battle.settings.playerID = 1000;
        battle.settings.ownCorps = eCorps::East;

        lord = &Add(eCorps::East, 1000, {5, 5}, 0);
        fallen = &Add(eCorps::Enemy, 2001, {5, 5}, 0);
        keep = &Add(eCorps::Enemy, 2002, {9, 9}, 0);
        // Sets the keep apart from the other fallen enemy: both have 0 HP, but only the keep is to
        // rise again.
        keep->isBoss = true;
        standing = &Add(eCorps::Enemy, 2003, {7, 5}, 300);

        // Turns index this list directly, so turn 4 needs five slots; the earlier ones stay null.
        battle.turnHistories.assign(kTurn + 1, nullptr);
        auto history = std::make_shared<TurnHistory>();
        // The record is taken after the units were added, so it holds the lord and the keep at 0
        // HP until ContinueProc rewrites them.
        for (const BattleUnit* unit : battle.units.unitList()) {
            const glm::ivec2 cell = unit->GetGridPos();
            history->initial_units.push_back({.playerId = unit->userID,
                                              .deck_id = unit->deckID,
                                              .x = cell.x,
                                              .y = cell.y,
                                              .hp = unit->HP,
                                              .hp_beforeRecovery = unit->HP});
        }
        // Each pair is the side's present and full HP. East has the lord alone, 0 of 500; West has
        // three units, 0 + 0 + 300 of 3 * 500.
        history->east_hp = {0, 500};
        history->west_hp = {300, 1500};
        battle.turnHistories[kTurn] = history;
        battle.turnCount = kTurn;
        battle.isFinished = true;
        manager->m_turnCount = kTurn;
        manager->isFinished = true;
    }
    ~RaidContinueScreenTest() override { BattleEntryInfo::Clear(false, false); }

    BattleUnit& Add(BattleUtil::eCorps corps, int user, GridCell cell, int hp) {
        auto unit = std::make_shared<BattleUnit>(manager->battle(), corps, kCard);
        unit->userID = user;
        unit->userName = "unit" + std::to_string(user);
        unit->maxHP = 500;
        unit->HP = hp;
        // Follows from the HP, so a unit added with 0 starts as fallen.
        unit->died = hp < 1;
        unit->SetGridPos(cell);
        return manager->GetUnitManager().Add(std::move(unit));
    }

    void Play(float seconds) {
        // One frame and one update for each thirtieth of a second. Rounding in the float countdown
        // may add a frame, so callers should keep clear of exact limits.
        for (float left = seconds; left > 0; left -= 1.0f / 30) {
            Frames();
            manager->UpdateMain();
        }
    }

    BattleUnit* lord = nullptr;
    BattleUnit* fallen = nullptr;
    BattleUnit* keep = nullptr;
    BattleUnit* standing = nullptr;
};

TEST_F(RaidContinueScreenTest, TheRaidStandsAgainAndGoesOnWithTheLordsTurnAfterAPause) {
    manager->ContinueProc();

    EXPECT_FALSE(manager->isFinished);
    EXPECT_FALSE(manager->battle().isFinished);
    EXPECT_EQ(lord->HP, lord->maxHP);
    EXPECT_NE(lord->GetGridPos(), GridCell(5, 5)) << "the fallen enemy's cell is taken";
    // The lord himself stands on this cell, so his uniqueID leaves him out of the search, and null
    // means that nobody else is there.
    EXPECT_EQ(manager->GetUnitManager().GetUnitByGridPos(lord->GetGridPos(), lord->uniqueID, false, false), nullptr);
    EXPECT_GE(keep->HP, 1);
    EXPECT_LE(keep->HP, 30);
    EXPECT_LT(fallen->HP, 1) << "an ordinary fallen enemy stays fallen";
    EXPECT_EQ(standing->noMoveCnt, 1);

    const TurnHistory& history = *manager->battle().turnHistories[kTurn];
    EXPECT_EQ(manager->m_waitReviveTurn, kTurn);
    EXPECT_EQ(manager->battle().waitReviveTurn, kTurn);
    EXPECT_EQ(history.east_hp[0], history.east_hp[1]) << "the lord's side at its full strength";
    // The keep's regained HP is not added to the side's total, which stays at the defender's 300.
    EXPECT_EQ(history.west_hp[0], 300);
    for (const RDHTypes::BattleUnitData& record : history.initial_units) {
        const int expected = record.playerId == lord->userID   ? lord->maxHP
                             : record.playerId == keep->userID ? keep->HP
                                                               : record.hp;
        EXPECT_EQ(record.hp, expected) << "the record of " << record.playerId;
    }

    // 1.5 s and then 2.5 s in all stand half a second to either side of the two-second wait.
    Play(1.5f);
    EXPECT_EQ(manager->mode(), BattleMode::WaitProcess) << "the raid waits two seconds";
    Play(1);
    EXPECT_NE(manager->mode(), BattleMode::WaitProcess);
    // -1 stands for no awaited turn; both copies must be reset.
    EXPECT_EQ(manager->m_waitReviveTurn, -1) << "the lord's turn has begun";
    EXPECT_EQ(manager->battle().waitReviveTurn, -1);
    EXPECT_EQ(standing->noMoveCnt, 0) << "the computer's units move again from his turn on";
}

}  // namespace
}  // namespace tw
