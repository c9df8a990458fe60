/*
 * Checks how a battle gets its cards' picture bundles, first as a plain list of picture ids and
 * then by running the loading step against an asset server. For the second part the fixture builds
 * a small scene with the manager and its downloader, and Load drives network, world and step frame
 * by frame. Steps find the manager through a static pointer, which has to be set before a step
 * runs and cleared afterwards.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/rules/turn/RulesFixture.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

using GenericStepsTest = RulesFixture;

// Reads the expected id from the card table instead of fixing it here; the card must be in the
// table, since the result is used unchecked.
int Picture(int cardID) {
    return CardParam::Get(cardID)->m_CardTextureID;
}

TEST_F(GenericStepsTest, TheBundleListNamesEachPictureOnceInTheOrderMet) {
    BattleUnit& first = AddUnit(BattleUtil::eCorps::East, 1000, {1, 1});
    // The first unit gives 1000 and 8000; card 0 is an empty slot and the second 1000 a repeat.
    // The second unit adds only 10000, because 8000 is already listed.
    first.deckCards = {{.cardId = 1000}, {.cardId = 8000}, {.cardId = 0}, {.cardId = 1000}};
    BattleUnit& second = AddUnit(BattleUtil::eCorps::West, 10000, {5, 5});
    second.deckCards = {{.cardId = 10000}, {.cardId = 8000}};
    const std::vector<int> list = PROC_CardABLoading::BundleList({&first, &second});
    EXPECT_EQ(list, (std::vector<int>{Picture(1000), Picture(8000), Picture(10000)}));
    EXPECT_TRUE(PROC_CardABLoading::BundleList({}).empty());
}

/// A battle's controller with its bundle downloader, and an asset server that holds one card's bundle.
class BundleLoadingTest : public testing::Test {
protected:
    BundleLoadingTest() {
        LocalSaveDataManager::Create();
        UserDataManager::Create();
        // The row for id 7, whose folder and name together make Card/Card7, the path under which
        // the test puts its file.
        ABVersionParam::Load("card,7,Card/,Card7,1,0,10\n");
        Scenes::LoadText("Services", R"(<Object script="CommonAssetBundle"/>)");
        // Only the downloader is bound: the board's parts, which go unbound, play no part in loading bundles.
        const Log::ExpectedErrors unboundBoard;
        const Ref<SceneObject> battle = Scenes::LoadText("BattleMaster", R"(
            <Object script="BattleMainManager">
              <Object name="ABLoader" bind="m_ABLoader" script="SpecifiedAssetBundleDownloader"/>
            </Object>)");
        m_manager = battle->GetComponent<BattleMainManager>();
        ProcessBase::s_battleMgr = m_manager;
        World::Step();
    }
    ~BundleLoadingTest() override {
        // Reset before the world is cleared, so that no later step reaches this battle's manager.
        ProcessBase::s_battleMgr = nullptr;
        World::Clear();
    }

    /// Runs the card's loading step until it ends or the frames run out; returns the requests made.
    size_t Load(PROC_ABLoading& step) {
        const size_t before = m_server.Requests().size();
        for (int frame = 0; frame < 20 && !step.isFinished(); ++frame) {
            // Transfers are finished before each frame, so the limit of 20 counts steps of the
            // logic and does not depend on network speed.
            Http::WaitUntilIdle(std::chrono::seconds(10));
            World::Step();
            step.Exec();
        }
        return m_server.Requests().size() - before;
    }

    SaveFolder m_saves;
    AssetServer m_server;
    Ref<BattleMainManager> m_manager;
};

TEST_F(BundleLoadingTest, ALostBundleIsFetchedOnceMoreAndThenLeavesForTheTownButAFailedConnectionWaits) {
    m_server.SetDown(true);
    PROC_ABLoading offline({7});
    // One request and no second one within the 20 frames: the step neither ends nor repeats the
    // request by itself.
    EXPECT_EQ(Load(offline), 1u);
    EXPECT_FALSE(offline.isFinished()) << "a connection may come back: the step waits on the retry";
    EXPECT_NE(m_manager->GetMoveState(), BattleController::MOVE_CASTLE);
    m_server.SetDown(false);

    // The download succeeds but the content cannot be loaded. That makes two requests, the first
    // and one repeat, before the step gives up.
    m_server.Put("Card/Card7", "no bundle at all");
    PROC_ABLoading damaged({7});
    EXPECT_EQ(Load(damaged), 2u);
    EXPECT_TRUE(damaged.isFinished());
    EXPECT_EQ(m_manager->GetMoveState(), BattleController::MOVE_CASTLE) << "the error window leads to the town";
}

}  // namespace
}  // namespace tw
