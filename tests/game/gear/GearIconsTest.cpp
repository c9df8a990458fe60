/*
 * Checks how a gear turns into something on screen: the names computed for icons, frames and
 * abilities, the shared icon pages, the icon widget and the loader of large pictures. The fixture
 * fills the gear and bundle tables and a local asset server before it starts the asset services,
 * so the loaders work from that data. Loading runs frame by frame: a test asks, steps frames until
 * the loader reports its end, and then takes the atlases. The icon loader is a single shared
 * instance, so the fixture empties it after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearIcon.h"
#include "game/gear/GearUtil.h"
#include "game/gear/LargeGearIconLoader.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/TableText.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using LoadState = LargeGearIconLoader::LoadState;

TEST(GearUtil, NamesTheIconsFramesAndAbilities) {
    // The thousands of the icon number choose the page and the remainder the cell, and the name
    // repeats the page in its last four digits at 256 a page: 1005 gives 01 and 256 + 5 = 0261,
    // 2017 gives 02 and 512 + 17 = 0529.
    for (const auto& [texture, name] : {std::pair{0, "SmallGear_000000"},
                                        {5, "SmallGear_000005"},
                                        {255, "SmallGear_000255"},
                                        {1005, "SmallGear_010261"},
                                        {2017, "SmallGear_020529"}}) {
        EXPECT_EQ(GearUtil::CreateGearIconTextureName(texture), name);
    }
    // Ranks 0 to 3 have frames of their own; a rank outside that range, such as 7 or -1, takes the
    // frame of rank 0, so the name is usable whatever the table holds.
    for (const auto& [rank, name] : {std::pair{0, "SmallGear_flame_C"},
                                     {1, "SmallGear_flame_B"},
                                     {2, "SmallGear_flame_A"},
                                     {3, "SmallGear_flame_S"},
                                     {7, "SmallGear_flame_C"},
                                     {-1, "SmallGear_flame_C"}}) {
        EXPECT_EQ(GearUtil::CreateGearIconFrameTextureName(rank), name) << rank;
    }
    EXPECT_EQ(GearUtil::CreateGearIconFrameTextureName(nullptr, true), "SmallGear_flame_C");
    // An index just past the last name, 5 for abilities and 12 for kinds, gives an empty string
    // and does not read beyond the names.
    EXPECT_EQ(GearUtil::GetExtraAbilityParamName(4), "機敏さ");
    EXPECT_EQ(GearUtil::GetExtraAbilityParamName(5), "");
    EXPECT_EQ(GearUtil::GetKindName(11), "兵器");
    EXPECT_EQ(GearUtil::GetKindName(12), "");
}

// A negative number brings its own minus, so the plus is added for zero and above only; adding it
// regardless would give +-3.
TEST(GearUtil, AnAbilityValueCarriesOneSign) {
    EXPECT_EQ(GearUtil::GetExtraAbilityText(1, 3), "武力+3");
    EXPECT_EQ(GearUtil::GetExtraAbilityText(1, -3), "武力-3");
    EXPECT_EQ(GearUtil::GetExtraAbilityText(0, 0), "兵力+0");
}

/// The asset services over a local asset server, with gear whose icons lie on two pages.
class GearIcons : public testing::Test {
protected:
    // kLegacySword has no row in the gear table, yet the loader must resolve it to the sword;
    // kUnknown has no row and resolves to nothing.
    static constexpr int kSword = 1001001, kLegacySword = 1004, kHorse = 6001001, kUnknown = 5005001;
    static constexpr int kIconPage = 2048;

    GearIcons() {
        // The sword has three levels that share one picture; the horse one level on the second page; the spear a
        // second level without a picture.
        const auto row = [](int id, int level, int levelMax, int icon, int picture) {
            // The keys are column numbers of the gear table. Columns not named here stay unset,
            // among them the rank in column 8, so these gears get the C frame.
            return TableLine({{1, std::to_string(id)},
                              {2, "x"},
                              {3, std::to_string(level)},
                              {4, std::to_string(levelMax)},
                              {44, std::to_string(icon)},
                              {45, std::to_string(picture)}});
        };
        // Icons 3, 4 and 9 belong to page 0, and 1007 to page 1. The last argument refers to the
        // second column of the bundle table, where 999999 is absent on purpose.
        GearParam::Load(row(kSword, 1, 3, 3, 910000) + row(kSword + 1, 2, 3, 4, 910000) +
                        row(kSword + 2, 3, 3, 4, 910000) + row(kHorse, 1, 1, 1007, 910001) +
                        row(2001001, 1, 2, 9, 910001) + row(2001002, 2, 2, 9, 999999));
        // The last column is the size that fileSize() reports, 330 for the icons.
        ABVersionParam::Load(
            "icons,900000,Other/,SmallGear,1,1,330\nsword,910000,LargeGear/,Sword,1,0,50\n"
            "horse,910001,LargeGear/,Horse,1,0,50\n");
        const std::string page = MakePng(kIconPage, kIconPage);
        // Both pages travel in one bundle, so a single download brings them together.
        m_server.Put("SmallGear/SmallGear", MakeBundle({{"SmallGear_00.png", page}, {"SmallGear_01.png", page}}));
        for (const std::string name : {"Sword", "Horse"}) {
            m_server.Put("LargeGear/" + name, MakeBundle({{name + ".png", MakePng(256, 256)}}));
        }
        LoadAssetServices("Services");
        StepWithDownloads(1);
    }
    ~GearIcons() override {
        // The loader outlives the fixture; pages left in it would make the next test's check for
        // an empty loader fail.
        Icons().Release();
        World::Clear();
    }

    static GearIconLoader& Icons() { return GearIconLoader::GetInstance(); }
    // Sixty frames bound the wait, so a download that never ends fails here and does not hang the
    // run. CreateAtlas comes last because it can take pages only once they have arrived.
    static void LoadIcons() {
        Icons().LoadCastle();
        for (int frame = 0; frame < 60 && !Icons().IsEnd(); ++frame) StepWithDownloads(1);
        ASSERT_TRUE(Icons().IsEnd());
        Icons().CreateAtlas();
    }
    // Loading() has to be called each frame, as it moves the loader on from one picture to the
    // next; the step after it lets the download it asked for proceed.
    static void LoadLarge(LargeGearIconLoader& loader, int gear) {
        loader.LoadStart(gear);
        for (int frame = 0; frame < 120 && !loader.IsLoadEnd(); ++frame) {
            loader.Loading();
            StepWithDownloads(1);
        }
    }

    AssetServer m_server;
};

TEST_F(GearIcons, AGearAndLevelFindTheirPageOnceThePagesAreTaken) {
    EXPECT_FALSE(Icons().IsEnd()) << "nothing asked for yet";
    // Taking the pages too early must leave the loader able to take them later, which the same
    // call inside LoadIcons shows.
    Icons().CreateAtlas();
    EXPECT_FALSE(Icons().GetIcon(kSword, 1)) << "no pages before they arrive";

    LoadIcons();
    EXPECT_EQ(Icons().fileSize(), 330);
    const auto first = Icons().GetIcon(kSword, 1);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->GetSprite(GearUtil::CreateGearIconTextureName(3)));
    EXPECT_EQ(Icons().GetIcon(kSword, 0), first) << "level 0 counts as 1";
    EXPECT_EQ(Icons().GetIcon(kLegacySword, 3), first) << "the old id stands for the sword";
    const auto second = Icons().GetIcon(kHorse, 1);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // Icon 1007 is cell 7 of page 1, so its name there is SmallGear_010263.
    EXPECT_TRUE(second->GetSprite(GearUtil::CreateGearIconTextureName(1007)));
    EXPECT_FALSE(Icons().GetIcon(kUnknown, 1));
    EXPECT_FALSE(Icons().GetIcon(GearPtr()));

    EXPECT_EQ(Icons().GetAdminIcon(), first);
    EXPECT_EQ(Icons().GetAdminSpriteName(), "SmallGear_000255");
    Icons().CreateAtlas();
    EXPECT_EQ(Icons().GetIcon(kHorse, 1), second) << "a second take adds nothing";

    Icons().Release();
    EXPECT_FALSE(Icons().IsEnd());
    EXPECT_FALSE(Icons().GetAdminIcon());
    EXPECT_EQ(Icons().GetAdminSpriteName(), "");
}

TEST_F(GearIcons, WithoutTheBundleRowThereIsNothingToWaitFor) {
    // This replaces the fixture's table, and the icons' row 900000 goes with it. The loader must
    // then report its end, or a caller waiting on IsEnd would wait for ever.
    ABVersionParam::Load("sword,910000,LargeGear/,Sword,1,0,50\n");
    Icons().LoadCastle();
    EXPECT_TRUE(Icons().IsEnd());
    Icons().CreateAtlas();
    EXPECT_FALSE(Icons().GetIcon(kSword, 1));
}

TEST_F(GearIcons, AnIconTakesItsPageBeforeItsNameAndAnUnknownGearChangesNothing) {
    LoadIcons();
    const Ref<SceneObject> root = SceneObject::Create("Icon");
    const Ref<GearIcon> icon = root->AddComponent<GearIcon>();
    icon->m_SpriteIcon = SceneObject::Create("Picture", root)->AddComponent<Sprite>();
    icon->m_SpriteFrame = SceneObject::Create("Frame", root)->AddComponent<Sprite>();

    icon->SetupIcon({.manageId = 7, .gearId = kSword, .level = 2});
    // Level 2 has icon 4, not the 3 of level 1, so a widget that ignored the level would fail on
    // the name below.
    EXPECT_EQ(icon->m_SpriteIcon->GetAtlas(), Icons().GetIcon(kSword, 2));
    EXPECT_EQ(icon->m_SpriteIcon->SpriteName(), "SmallGear_000004");
    // A sprite is found only if the name exists in the atlas held at that moment, so this proves
    // that page and name belong together.
    EXPECT_TRUE(icon->m_SpriteIcon->GetAtlasSprite());
    EXPECT_EQ(icon->m_SpriteFrame->SpriteName(), "SmallGear_flame_C");
    ASSERT_TRUE(icon->GetGearData());
    EXPECT_EQ(icon->GetGearData()->level, 2);
    EXPECT_EQ(icon->GetGearData()->managementID, 7);

    icon->SetupIcon({.gearId = kUnknown, .level = 1});
    EXPECT_FALSE(icon->GetGearData());
    EXPECT_EQ(icon->m_SpriteIcon->SpriteName(), "SmallGear_000004") << "the sprites stay as they were";
    // The unknown gear has already emptied the data, so a known one is set first to give Clear
    // something to remove.
    icon->SetupIcon({.gearId = kHorse, .level = 1});
    icon->Clear();
    EXPECT_FALSE(icon->GetGearData());
}

TEST_F(GearIcons, LevelsThatShareAPictureShareOneRequest) {
    LargeGearIconLoader loader;
    LoadLarge(loader, kSword);
    ASSERT_TRUE(loader.IsLoadEnd());
    // Exactly one request for three levels: the picture number 910000 is the same in all three
    // rows.
    EXPECT_THAT(m_server.Requests(), testing::ElementsAre("LargeGear/Sword"));
    std::shared_ptr<Atlas> atlases[3];
    std::optional<ABVersionRow> record;
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(loader.GetLoadInfo(level, atlases[level - 1], record)) << level;
        EXPECT_EQ(record->m_FileName, "Sword");
    }
    EXPECT_EQ(atlases[0], atlases[2]);
    EXPECT_TRUE(atlases[0]->GetSprite("Sword0000"));
    std::shared_ptr<Atlas> untouched;
    // A level past the last returns false and leaves the caller's atlas pointer alone.
    EXPECT_FALSE(loader.GetLoadInfo(4, untouched, record));
    EXPECT_FALSE(untouched);
    loader.Unload();
    // A second Unload must do nothing. The test still holds the atlas, so the missing sprite shows
    // that unloading empties the atlas itself and does not merely drop the loader's reference.
    loader.Unload();
    EXPECT_FALSE(atlases[0]->GetSprite("Sword0000")) << "unloading frees the shared picture";
}

TEST_F(GearIcons, AGearOfOneLevelEndsAfterOnePictureAndALevelWithoutOneIsSkipped) {
    LargeGearIconLoader loader;
    EXPECT_EQ(loader.GetLoadState(), LoadState::Idle);
    LoadLarge(loader, kHorse);
    EXPECT_TRUE(loader.IsLoadEnd());

    // The spear's second level names a picture that the bundle table lacks: the loading ends all the same.
    loader.Unload();
    LoadLarge(loader, 2001001);
    ASSERT_TRUE(loader.IsLoadEnd());
    std::shared_ptr<Atlas> atlas;
    std::optional<ABVersionRow> record;
    EXPECT_TRUE(loader.GetLoadInfo(1, atlas, record));
    // The atlas still holds level 1's picture here, so callers must go by the return value and not
    // by the pointer.
    EXPECT_FALSE(loader.GetLoadInfo(2, atlas, record));

    loader.LoadStart(kUnknown);
    loader.Loading();
    EXPECT_TRUE(loader.IsLoadEnd()) << "a gear without rows has nothing to load";
}

}  // namespace
}  // namespace tw
