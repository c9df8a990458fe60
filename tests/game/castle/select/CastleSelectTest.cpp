#include <gmock/gmock.h>

#include <cmath>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/model/CastleDataManager.h"
#include "game/castle/select/CastleLordSkillText.h"
#include "game/castle/select/CastlePlayerInfoController.h"
#include "game/castle/select/CastleSelectDetailData.h"
#include "game/castle/select/CastleSelectListController.h"
#include "game/castle/select/CastleSelectManager.h"
#include "game/castle/select/CastleSelectPreviewManager.h"
#include "game/core/LocalClock.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/master/LevelParam.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"

namespace tw {
namespace {

// Of the game's table: a farm (20 rice every 600 seconds, 4 cells), a bamboo grove for decoration, and the level-1
// storehouses of coins and rice.
constexpr int kFarm = 300001;
constexpr int kRiceStore = 201001;
constexpr int kCoinStore = 200001;

struct TownSelect : testing::Test, Driving {
    TownSelect() {
        LoadMasterData();
        UserDataManager::Create();
        Player().level = 1;
    }
    ~TownSelect() override { World::Clear(); }

    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
    static BuildingDataPtr Place(CastleDataManager& town, int id, eBuildingState state, DateTime next = {}) {
        auto building = std::make_shared<BuildingData>(
            BuildingDataStructure{.buildingID = id, .state = state, .nextProductTime = next});
        town.AddBuilding(building);
        return building;
    }
};

TEST(TownSelectList, TheLevelsTownsComeFirstAndTheBoughtOnesAreNumberedFromThree) {
    struct Case {
        int place, levelTowns, id;
    };
    for (const Case& c :
         {Case{0, 2, 0}, Case{1, 2, 1}, Case{2, 2, 3}, Case{3, 2, 4}, Case{1, 1, 3}, Case{3, 3, 3}, Case{5, 3, 5}}) {
        EXPECT_EQ(CastleSelectListController::TownIDAt(c.place, c.levelTowns), c.id)
            << "place " << c.place << " of a level with " << c.levelTowns;
    }
}

TEST(TownSelectPreview, ABuildingIsDrawnUnderThePanelOfItsSizeAndPlace) {
    EXPECT_EQ(CastleSelectPreviewManager::SpriteDepth(1, 0, 0), 60);
    EXPECT_EQ(CastleSelectPreviewManager::SpriteDepth(4, 10.5f, 3.9f), 44) << "places are truncated";
    EXPECT_EQ(CastleSelectPreviewManager::SpriteDepth(2, 29, 29), 1);
}

TEST_F(TownSelect, FiguresCountWhatProducesNowAndTheCellsThatAreLeft) {
    CastleDataManager town;
    Place(town, kFarm, eBuildingState::eIdle);
    Place(town, kFarm, eBuildingState::eSelected);
    Place(town, kFarm, eBuildingState::eWaitBuild);
    Place(town, kRiceStore, eBuildingState::eIdle);
    const CastleSelectDetailData figures(&town, 0);
    // Two farms produce, each 20 rice in 600 seconds; the one under construction counts only as a building.
    EXPECT_FLOAT_EQ(figures.m_MealProduct, 240);
    EXPECT_FLOAT_EQ(figures.m_CommerceProduct, 0);
    EXPECT_EQ(figures.m_MealBuildingNum, 3);
    const int side = LevelParam::Get(1)->grid_num;
    EXPECT_EQ(figures.m_EnptyGridNum, side * side - 3 * 4 - BuildingParam::Get(kRiceStore)->m_GridNum);

    // Buildings that stand outside the open square leave fewer than none.
    CastleDataManager crowded;
    for (int i = 0; i < side * side / 4 + 1; ++i) Place(crowded, kFarm, eBuildingState::eIdle);
    EXPECT_LT(CastleSelectDetailData(&crowded, 0).m_EnptyGridNum, 0);
}

// The entry into the screen credits what the picked town produced while nobody looked, up to what its pools hold;
// both pools full, nothing is worked out and the product times wait.
TEST_F(TownSelect, ProductionIsCaughtUpIntoThePoolsUpToTheirMaxima) {
    Scenes::LoadText("Store",
                     R"(<UIRoot name="Screen" layer="15"><Object name="Store" script="CastleStorehouse"/></UIRoot>)");
    Frames(1);
    CastleStorehouse& store = *CastleStorehouse::Instance;
    CastleDataManager town;
    const DateTime now = LocalClock::GetNowTime();
    const BuildingDataPtr farm = Place(town, kFarm, eBuildingState::eIdle, now.AddSeconds(-3 * 600 + 1));
    Place(town, kRiceStore, eBuildingState::eIdle);
    Place(town, kCoinStore, eBuildingState::eIdle);
    store.SetCastleData(&town);
    store.SetStorehouses(town.GetBuildingList());
    store.UpdateStoreMax(false);
    ASSERT_GT(store.GetKomePoolMax(), 100);

    CastleSelectManager::CatchUpProduction();
    EXPECT_EQ(store.GetKomePool(), 60) << "three cycles of 20";
    EXPECT_EQ(town.kome, 60) << "written into the town";
    EXPECT_GT(farm->NextProductTime(), now);

    // Nearly full: the pool takes what fits.
    town.kome = store.GetKomePoolMax() - 5;
    store.SetCastleData(&town);
    farm->SetNextProductTime(now.AddSeconds(-1));
    CastleSelectManager::CatchUpProduction();
    EXPECT_EQ(store.GetKomePool(), store.GetKomePoolMax());

    // Both full: the farm's time stays behind.
    town.zeni = store.GetZeniPoolMax();
    store.SetCastleData(&town);
    farm->SetNextProductTime(now.AddSeconds(-1));
    CastleSelectManager::CatchUpProduction();
    EXPECT_LT(farm->NextProductTime(), now);
}

TEST(TownSelectWire, CoinsAndRiceAreSentAsThirtyTwoBitNumbers) {
    EXPECT_EQ(CastleSelectManager::WireAmount(1234), 1234);
    EXPECT_EQ(CastleSelectManager::WireAmount(5'000'000'000), INT32_MAX);
    EXPECT_EQ(CastleSelectManager::WireAmount(-1), 0);
}

TEST_F(TownSelect, TheExperienceGaugeOfTheTopLevelStaysEmptyInsteadOfDividingByZero) {
    int top = 1;
    while (LevelParam::Get(top + 1)) ++top;
    const float ratio = CastlePlayerInfoController::ExpRatio(LevelParam::Get(top)->exp + 10, top);
    EXPECT_FALSE(std::isnan(ratio));
    if (LevelParam::Get(top)->exp_next == 0) {
        EXPECT_EQ(ratio, 0);
    }
    const LevelParam::Ptr first = LevelParam::Get(1);
    EXPECT_FLOAT_EQ(CastlePlayerInfoController::ExpRatio(first->exp + first->exp_next / 2, 1),
                    static_cast<float>(first->exp_next / 2) / static_cast<float>(first->exp_next));
}

// A lord not clever enough for the first level of the battle skill has none: the line says so, as it does for a lord
// without the skill.
TEST_F(TownSelect, ALordBelowTheFirstLevelOfHisBattleSkillHasNone) {
    CardParam::Ptr card;
    BattleSkillParam::Ptr first;
    for (const CardParam::Ptr& row : CardParam::GetAll()) {
        if (row->m_BattleSkill1 == -1) continue;
        const BattleSkillParam::Ptr skill = BattleSkillParam::GetSkillParam(row->m_BattleSkill1, 0);
        if (skill) {
            card = row;
            first = skill;
            break;
        }
    }
    ASSERT_TRUE(card);
    CardData lord;
    lord.cardID = card->m_EnumValue;
    lord.inteligence = first->m_LvIntelligence - 1;
    EXPECT_EQ(CastleLordSkillText::BattleSkill(lord).text, CastleLordSkillText::NO_BATTLE_SKILL);
    lord.inteligence = 100000;
    const LordSkillLine top = CastleLordSkillText::BattleSkill(lord);
    EXPECT_THAT(top.text, testing::StartsWith(first->m_Name + " Lv."));
    EXPECT_TRUE(top.bMax);
}

}  // namespace
}  // namespace tw
