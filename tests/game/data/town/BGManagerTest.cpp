/*
 * Drives a BGManager through level-ups, mission and present rewards, marking as seen and buying,
 * then reads back which backgrounds and effects are open, new, owned or waiting to be announced.
 * The first three tests use the fixture's own manager. The last one uses the manager inside
 * UserDataManager, so that its lists pass through the user's JSON save.
 */
#include "game/data/town/BGManager.h"

#include <gmock/gmock.h>

#include "game/api/MissionApi.h"
#include "game/api/PresentApi.h"
#include "game/data/UserDataManager.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

// The tables' own rows: background 1 opens at level 1, 2 at level 5, 3 only as a reward; the blossoms (1001) open at
// level 3 and the snow (2001) only as a reward.
constexpr int kGreen = 1, kAutumn = 2, kSnow = 3, kBlossoms = 1001, kSnowfall = 2001;

class Scenery : public testing::Test {
protected:
    // Members are built before this body runs, so m_scenery exists before LoadFreshLord is called.
    Scenery() { LoadFreshLord(); }

    BGManager m_scenery;
};

TEST_F(Scenery, LevelsOpenInTableOrderAndOnlyLaterOpeningsAreAnnounced) {
    using testing::ElementsAre;
    m_scenery.OnLevelUp(1);
    EXPECT_TRUE(m_scenery.IsOpendBG(kGreen));
    EXPECT_THAT(m_scenery.GetNotNotifiedBGArray(), testing::IsEmpty()) << "what opens at the start goes unmentioned";

    m_scenery.OnLevelUp(5);
    EXPECT_THAT(m_scenery.GetNotNotifiedBGArray(), ElementsAre(kAutumn));
    EXPECT_THAT(m_scenery.GetNotNotifiedEffectList(), ElementsAre(kBlossoms));
    EXPECT_FALSE(m_scenery.IsOpendBG(kSnow)) << "no level opens a reward";

    // Reaching the same level twice must not queue the background again, or the list would read 2,
    // 2.
    m_scenery.OnLevelUp(5);
    EXPECT_THAT(m_scenery.GetNotNotifiedBGArray(), ElementsAre(kAutumn)) << "opened once";
    m_scenery.CrearNotNotifiedBGList();
    EXPECT_THAT(m_scenery.GetNotNotifiedBGArray(), testing::IsEmpty());
}

TEST_F(Scenery, RewardsOpenOnlyWhatHasARow) {
    RDHMissionGetreward mission;
    // No row has the id -1, yet the effect in the same reward must still open.
    mission.bgId = -1;
    mission.effectId = kSnowfall;
    m_scenery.OnGetMissionReward(mission);
    EXPECT_FALSE(m_scenery.IsOpendBG(-1));
    EXPECT_TRUE(m_scenery.IsOpendEffect(kSnowfall));

    RDHPresent_BoxTake_Many presents;
    presents.bgIds = {kSnow, 999, kAutumn};
    m_scenery.OnGetPresent(presents);
    EXPECT_TRUE(m_scenery.IsOpendBG(kSnow));
    EXPECT_FALSE(m_scenery.IsOpendBG(999));
    EXPECT_TRUE(m_scenery.IsOpendBG(kAutumn)) << "an id without a row does not stop the rest";
    EXPECT_THAT(m_scenery.GetNotNotifiedBGArray(), testing::IsEmpty()) << "rewards are not announced";
}

TEST_F(Scenery, AnOpenedEntryIsNewUntilTheShopShowsItAndIsOwnedOnce) {
    m_scenery.OnLevelUp(5);
    // Level 5 opens backgrounds 1 and 2, both new. Marking 2 as old twice must lower the count
    // once, to 1 and not 0.
    EXPECT_EQ(m_scenery.GetNewBGNum(), 2);
    m_scenery.MarkOldBG(kAutumn);
    m_scenery.MarkOldBG(kAutumn);
    EXPECT_EQ(m_scenery.GetNewBGNum(), 1);
    EXPECT_TRUE(m_scenery.IsOldBG(kAutumn));

    m_scenery.AddBG(kAutumn);
    m_scenery.AddBG(kAutumn);
    EXPECT_EQ(m_scenery.GetOwnBGNum(), 1);
    EXPECT_EQ(m_scenery.GetNewBGNum(), 1) << "buying is not looking";
}

TEST_F(Scenery, TheUserSaveKeepsEveryList) {
    UserDataManager& user = UserDataManager::Instance();
    user.GetBGManager().OnLevelUp(5);
    user.GetBGManager().AddBG(kGreen);
    user.GetBGManager().MarkOldEffect(kBlossoms);
    user.GetBGManager().AddEffect(kBlossoms);
    const std::string save = user.ExportJson(true);

    // Without a renewed user the lists would still be in memory, and the checks could pass even if
    // the import restored nothing.
    UserDataManager::Create();
    user.ImportJson(save);
    const BGManager& scenery = user.GetBGManager();
    EXPECT_TRUE(scenery.IsOwnBG(kGreen));
    EXPECT_TRUE(scenery.IsOwnEffect(kBlossoms));
    EXPECT_TRUE(scenery.IsOldEffect(kBlossoms));
    EXPECT_THAT(scenery.GetNotNotifiedBGArray(), testing::ElementsAre(kAutumn));
    // The blossoms are the one effect open at level 5 and were marked old, which leaves 0.
    // Background 1 is owned but was never marked old, so it still counts as new beside background
    // 2.
    EXPECT_EQ(scenery.GetNewEffectNum(), 0);
    EXPECT_EQ(scenery.GetNewBGNum(), 2);
}

}  // namespace
}  // namespace tw
