/*
 * Checks how the event character's pictures are named and how repeated loads are refused. A face
 * request fills a slot, an icon request takes a list of characters, and a release forgets both, so
 * the same requests count as new again. Each test begins with master data, asset services and an
 * initialized character, and ends by clearing the world.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/navi/CastleEventChara.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using E = eEmission;

struct EventChara : testing::Test {
    EventChara() {
        LoadMasterData();
        LoadAssetServices("Assets");
        m_Chara.Initialize();
    }
    ~EventChara() override { World::Clear(); }

    CastleEventChara m_Chara;
};

TEST_F(EventChara, FilesAreNamedByTwoDigitsAndTheFacesSuffix) {
    EXPECT_EQ(CastleEventChara::FaceFile(E::eHappy, 3), "UI_navi_cha_03_good");
    EXPECT_EQ(CastleEventChara::FaceFile(E::eJoy, 3), "UI_navi_cha_03_fun") << "the glad face is the plain one";
    EXPECT_EQ(CastleEventChara::FaceFile(E::eSuprise, 12), "UI_navi_cha_12_shork");
    EXPECT_EQ(CastleEventChara::IconFile(7), "UI_navi_cha_07_icon");
}

TEST_F(EventChara, EachFaceIsAskedForOnceUntilReleasedButTheGladFaceEveryTime) {
    EXPECT_TRUE(m_Chara.IsEndChara()) << "nothing asked for";
    EXPECT_TRUE(m_Chara.IsEndIcon());
    EXPECT_TRUE(m_Chara.LoadChara(E::eHappy, 3));
    EXPECT_FALSE(m_Chara.LoadChara(E::eHappy, 3));
    EXPECT_FALSE(m_Chara.IsEndChara());
    EXPECT_TRUE(m_Chara.LoadChara(E::eJoy, 3));
    EXPECT_TRUE(m_Chara.LoadChara(E::eJoy, 3));
    EXPECT_FALSE(m_Chara.LoadChara(E::eNormal, 3)) << "the glad face filled the plain face's slot";

    EXPECT_TRUE(m_Chara.LoadIcon({12, 12, 5}));
    EXPECT_FALSE(m_Chara.LoadIcon({12, 12, 5}));
    // Character 5 was in the list before and 8 is new: one new entry is enough for the call to
    // report a load.
    EXPECT_TRUE(m_Chara.LoadIcon({5, 8}));

    m_Chara.ReleaseAll();
    EXPECT_TRUE(m_Chara.IsEndChara());
    EXPECT_TRUE(m_Chara.IsEndIcon());
    // This very request was refused above, so a true here shows that the release emptied the slot.
    EXPECT_TRUE(m_Chara.LoadChara(E::eHappy, 3));
    EXPECT_TRUE(m_Chara.LoadIcon({12}));
}

}  // namespace
}  // namespace tw
