#include <gtest/gtest.h>

#include "game/master/cpu_building_unit.h"
#include "game/rules/AI.h"
#include "turn/RulesFixture.h"

namespace tw {
namespace {

using eAIType = BattleUnit::eAIType;

/// The computer's side (West) thinks on its own turn, with the plain AI or the strong one. Level 1 chooses the
/// nearest target and never tries a skill, so each decision below follows from the cells alone.
class AITest : public RulesFixture, public testing::WithParamInterface<bool> {
protected:
    AITest() {
        battle.settings.strongAI = GetParam();
        battle.turnCount = 2;  // West's turn.
    }

    BattleUnit& Computer(GridCell cell, eAIType type, int deckID = 0) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, kCard, cell, 500, deckID);
        unit.GetAI().AIType = type;
        return unit;
    }

    BattleUnit& Player(GridCell cell) { return AddUnit(BattleUtil::eCorps::East, kCard, cell, 5000); }

    /// Prepares the side as the resolver does, lets the unit think and gives the cell at which it ends.
    GridCell Decide(BattleUnit& unit, BattleUtil::eCorps side = BattleUtil::eCorps::West) {
        for (BattleUnit* each : battle.units.unitList()) {
            each->ClearTurnHistory();
            if (each->AIType() == eAIType::NoMove) {
                each->GetAttackRange(true);
            } else {
                each->GetAllAttackRange(*each->GetMovableArea(true, true), true);
            }
            each->HPinAI = each->HP;
            each->DeadinAI = each->isDeadTSafe();
        }
        battle.strongAI.ThinkStart(side);
        unit.GetAI().Think();
        const auto& tracks = unit.currentAction->tracks;
        return tracks.empty() ? unit.GetGridPos() : GridCell(tracks.back().x, tracks.back().y);
    }

    GameServer::eAct ActOf(const BattleUnit& unit) const {
        const auto& act = unit.currentAction->act;
        return act ? act->act : GameServer::eAct::Wait;
    }

    void WallIn(glm::ivec2 cell) {
        std::vector<int> chips(kSize * kSize, BattleMapObject::ePlain1);
        for (glm::ivec2 step : kStraightSteps) {
            const glm::ivec2 wall = cell + step;
            chips[wall.y * kSize + wall.x] = BattleMapObject::eWall1;
        }
        ASSERT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(kSize, kSize, chips)));
    }
};

TEST_P(AITest, AnAdvancingUnitWalksTowardTheNearestEnemy) {
    BattleUnit& unit = Computer({9, 9}, eAIType::Advance);
    Player({1, 1});
    Player({2, 11});
    const GridCell end = Decide(unit);
    EXPECT_LT(GetGridDistance(end, {2, 11}, false), GetGridDistance({9, 9}, {2, 11}, false));
    EXPECT_LE(GetGridDistance(end, {9, 9}, false), unit.MovePower());
    EXPECT_NE(ActOf(unit), GameServer::eAct::Attack) << "nobody is in reach";
}

/// At night a unit sees only what its side's scouts see. The plain AI goes only for the enemies in sight on most turns
/// and for any on the others, so an enemy far beyond sight is walked toward on some turns and not on the rest; the
/// strong one knows where every enemy stands and walks toward the nearest each turn.
TEST_P(AITest, AnAdvancingUnitInTheDarkStillWalksTowardAnEnemyOutOfSight) {
    using BattleUtil::eCorps;
    battle.settings.regulation->environment = GameServer::eBattleEnvironment::Night;
    BattleUnit& unit = Computer({10, 10}, eAIType::Advance);
    Player({1, 1});
    battle.InitVisibleMap();
    battle.UpdateVisibleMap(eCorps::East);
    battle.UpdateVisibleMap(eCorps::West);
    ASSERT_FALSE(battle.IsVisibleMap({1, 1}, eCorps::West)) << "the enemy must stand in the dark";

    constexpr int kTurns = 40;
    int walked = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        if (Decide(unit) != GridCell(10, 10)) ++walked;
    }
    if (GetParam()) {
        EXPECT_EQ(walked, kTurns);
    } else {
        EXPECT_GT(walked, kTurns / 5);
        EXPECT_LT(walked, kTurns);
    }
}

/// A raid's computer units are of their own corps; at night they see what their side's scouts see, as East or West
/// would, and go for the lord beside them.
TEST_P(AITest, ARaidsComputerUnitSeesTheLordBesideItAtNightAndAttacks) {
    using BattleUtil::eCorps;
    battle.settings.regulation->rb_id = 1;
    battle.settings.regulation->environment = GameServer::eBattleEnvironment::Night;
    BattleUnit& unit = AddUnit(eCorps::Enemy, kCard, {5, 5});
    unit.GetAI().AIType = eAIType::Advance;
    Player({5, 6});
    Player({11, 11});
    battle.InitVisibleMap();
    battle.UpdateVisibleMap(eCorps::East);
    battle.UpdateVisibleMap(eCorps::West);
    EXPECT_TRUE(battle.IsVisibleMap({5, 6}, eCorps::Enemy));
    EXPECT_FALSE(battle.IsVisibleMap({11, 11}, eCorps::Enemy)) << "the far lord stands in the dark";
    EXPECT_TRUE(battle.IsVisibleMap({11, 11}, eCorps::East)) << "the player's own map stays his";

    Decide(unit, eCorps::Enemy);
    ASSERT_EQ(ActOf(unit), GameServer::eAct::Attack);
    EXPECT_EQ(unit.currentAction->act->x, 5);
    EXPECT_EQ(unit.currentAction->act->y, 6);
}

TEST_P(AITest, AnAdvancingUnitBesideAnEnemyAttacksIt) {
    BattleUnit& unit = Computer({5, 5}, eAIType::Advance);
    Player({5, 6});
    Decide(unit);
    ASSERT_EQ(ActOf(unit), GameServer::eAct::Attack);
    EXPECT_EQ(unit.currentAction->act->x, 5);
    EXPECT_EQ(unit.currentAction->act->y, 6);
}

TEST_P(AITest, APatrolStaysInItsAreaAndWaitsWithoutPrey) {
    BattleUnit& unit = Computer({9, 9}, eAIType::Patrol);
    Player({1, 1});
    const GridCell end = Decide(unit);
    EXPECT_NE(ActOf(unit), GameServer::eAct::Attack);
    if (GetParam()) {
        EXPECT_EQ(end, GridCell(9, 9)) << "the strong AI lets a patrol without prey stand";
        EXPECT_TRUE(unit.currentAction->tracks.empty());
    } else {
        EXPECT_TRUE(unit.GetMovableArea()->Covers(end));
    }
}

TEST_P(AITest, AStandingUnitNeverMovesButStrikesWhatItReaches) {
    BattleUnit& unit = Computer({5, 5}, eAIType::NoMove);
    Player({9, 9});
    EXPECT_EQ(Decide(unit), GridCell(5, 5));
    EXPECT_TRUE(unit.currentAction->tracks.empty());
    EXPECT_NE(ActOf(unit), GameServer::eAct::Attack);

    Player({6, 5});
    EXPECT_EQ(Decide(unit), GridCell(5, 5));
    EXPECT_TRUE(unit.currentAction->tracks.empty());
    ASSERT_EQ(ActOf(unit), GameServer::eAct::Attack);
    EXPECT_EQ(unit.currentAction->act->x, 6);
    EXPECT_EQ(unit.currentAction->act->y, 5);
}

TEST_P(AITest, AWalledInUnitStaysPut) {
    WallIn({9, 9});
    BattleUnit& unit = Computer({9, 9}, eAIType::Advance);
    Player({2, 2});
    EXPECT_EQ(Decide(unit), GridCell(9, 9));
    for (const auto& track : unit.currentAction->tracks) EXPECT_EQ(GridCell(track.x, track.y), GridCell(9, 9));
    EXPECT_NE(ActOf(unit), GameServer::eAct::Attack);
}

TEST_P(AITest, HeadquartersDecideNothing) {
    auto head = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, eUnitType::Headquarters, nullptr);
    head->SetGridPos({10, 10});
    BattleUnit& unit = battle.units.Add(std::move(head));
    Player({10, 11});
    unit.InitCurrentTowerAction(2);
    unit.GetAI().Think();
    EXPECT_TRUE(unit.currentTowerAction.empty());
}

TEST_P(AITest, AWatchtowerPostsOneAttackForWhatItReachesAndNoneOtherwise) {
    auto row = cpu_building_unit::Get(2);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->m_Range, 3);
    auto tower = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, eUnitType::Yagura, row);
    tower->SetupMembers(1, eAIType::NoMove);  // As a battle places its buildings.
    tower->HP = tower->maxHP;
    tower->SetGridPos({8, 8});
    BattleUnit& unit = battle.units.Add(std::move(tower));

    BattleUnit& far = Player({1, 1});
    Decide(unit);
    EXPECT_TRUE(unit.currentTowerAction.empty());

    far.SetGridPos({8, 6});
    Decide(unit);
    ASSERT_EQ(unit.currentTowerAction.size(), 1u);
    const auto& act = unit.currentTowerAction[0]->act;
    ASSERT_TRUE(act);
    EXPECT_EQ(act->act, GameServer::eAct::Attack);
    EXPECT_EQ(act->x, 8);
    EXPECT_EQ(act->y, 6);
}

INSTANTIATE_TEST_SUITE_P(BothAIs, AITest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Strong" : "Plain"; });

}  // namespace
}  // namespace tw

namespace tw {
namespace {

class AISkillChanceTest : public RulesFixture {};

TEST_F(AISkillChanceTest, FollowsTheLevelAndIsFixedForThePlayersSide) {
    battle.turnCount = 2;  // West's turn.
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, kCard, {5, 5});
    AI& ai = unit.GetAI();
    for (const auto& [level, chance] : {std::pair{1, 0.0f}, {3, 0.3f}, {5, 0.8f}, {9, 1.0f}, {13, 0.0f}, {45, 0.4f}}) {
        ai.setAIParam(level, eAIType::Advance);
        EXPECT_FLOAT_EQ(ai.SkillChance(), chance) << "level " << level;
    }
    battle.turnCount = 1;  // The player's turn.
    EXPECT_FLOAT_EQ(ai.SkillChance(), 0.3f);
    battle.turnCount = 2;
    BattleUnit& own = AddUnit(BattleUtil::eCorps::East, kCard, {1, 1});
    own.GetAI().setAIParam(9, eAIType::Advance);
    EXPECT_FLOAT_EQ(own.GetAI().SkillChance(), 0.3f);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

class AIChooseSkillTest : public RulesFixture {};

TEST_F(AIChooseSkillTest, ASkillWithoutARowIsNeverAffordable) {
    ASSERT_TRUE(BattleSkillParam::GetByIntelligence(1001, 0));
    auto row = std::make_shared<CpuBuildingRow>(*cpu_building_unit::Get(2));
    row->m_BattleSkillID = {-1, 1001, -1, -1, -1};
    row->m_UseRateSkill1 = 1;  // It would always take the first, could it pay for it.
    auto tower = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, eUnitType::Yagura, row);
    tower->SetupMembers(1, eAIType::NoMove);
    tower->skillpoint = 1000;
    BattleUnit& unit = battle.units.Add(std::move(tower));
    EXPECT_EQ(unit.GetAI().ChooseSkill(), 1001);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

constexpr int kRushSkill = 45001;  ///< Runs three cells in a line from the cell beside its user at which it is aimed.

class AISkillAimTest : public RulesFixture {};

/// The line runs away from where its user stands, so the aim must be judged from there, wherever on the map the two
/// units meet: straight ahead it reaches the enemy, off to the side it reaches nobody.
TEST_F(AISkillAimTest, AChargeIsAimedOnlyAlongALineThatMeetsTheEnemy) {
    const auto charge = BattleSkillParam::GetByIntelligence(kRushSkill, 0);
    ASSERT_TRUE(charge);
    ASSERT_EQ(BattleSkillParam::AreaType(charge->m_AreaID), BattleSkillParam::eArea::Line);
    BattleUnit& user = AddUnit(BattleUtil::eCorps::West, kCard, {0, 0});
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::East, kCard, {0, 0});
    struct Case {
        GridCell user, enemy;
        std::optional<GridCell> aim;
    };
    const Case cases[] = {
        {{2, 5}, {2, 7}, GridCell(2, 6)},  // Two cells ahead, toward the middle of the map.
        {{9, 9}, {6, 9}, GridCell(8, 9)},  // Three cells ahead, away from it.
        {{2, 5}, {3, 6}, std::nullopt},    // Diagonal: on no line.
        {{1, 10}, {2, 11}, std::nullopt},  // Diagonal, in a corner.
        {{5, 5}, {5, 9}, std::nullopt},    // Straight ahead, one cell too far.
    };
    for (const Case& c : cases) {
        user.SetGridPos(c.user);
        enemy.SetGridPos(c.enemy);
        const std::optional<GridCell> aim = user.GetAI().IsUseSkill(charge);
        EXPECT_EQ(aim, c.aim) << "from (" << c.user.x << ", " << c.user.y << ") on (" << c.enemy.x << ", " << c.enemy.y
                              << ")";
    }
}

}  // namespace
}  // namespace tw
