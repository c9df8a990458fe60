/*
 * Checks the town's banner carousel from the parsing of a banner name, through the list built for
 * a given time, to the sprites on screen. The plain tests call the static parsing and list
 * functions directly. The Carousel tests put a login in the global data, request the atlas from a
 * local asset server, run frames, then read state, strip and dots back from the scene. The loader
 * and the global data are singletons shared by the tests, so the fixture resets the loader before
 * and after each test.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/api/PlayerApi.h"
#include "game/castle/banner/CastleBanner.h"
#include "game/castle/banner/CastleBannerLoader.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/GlobalData.h"
#include "game/data/SystemDataManager.h"
#include "platform/Clock.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Type = CastleBanner::BannerInfoType;

// The period runs from a day ago to a day ahead, so a banner counts as current unless a test moves
// one of its ends.
RDHTypes::TownBanner Banner(std::string name, int kind = 1, std::string value = "") {
    const DateTime now = Clock::JapanNow();
    return {.name = std::move(name),
            .kind = kind,
            .value = std::move(value),
            .start_at = now - TimeSpan::FromDays(1),
            .end_at = now + TimeSpan::FromDays(1)};
}

TEST(TownBanners, NamesGiveVersionNumberAndBundleAndBadOnesAreLeftOut) {
    const std::optional<TownBannerName> name = TownBannerName::Parse("5_2_event");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->version, 5);
    EXPECT_EQ(name->number, 2);
    EXPECT_EQ(name->bundle, "event");
    // Banner numbers start at 1 and atlas sprites at 0, so number 2 gives the suffix 0001, padded
    // to four digits.
    EXPECT_EQ(CastleBanner::SpriteNameOf("event", 2), "event0001");
    EXPECT_FALSE(TownBannerName::Parse("5_2")->bundle) << "the bundle part may be missing";
    // A name needs a numeric version and number. The bundle part may not hold a slash, a backslash
    // or "..", so a name from the server cannot lead to another folder.
    for (const char* bad : {"5", "5_x_event", "v_2_event", "5_2_../Title", "5_2_a/b", "5_2_a\\b", "5_2_..", ""}) {
        EXPECT_FALSE(TownBannerName::Parse(bad)) << bad;
    }
}

TEST(TownBanners, TheListHoldsTheBannersInTheirPeriodByNumber) {
    const DateTime now = Clock::JapanNow();
    RDHTypes::TownBanner over = Banner("1_4_event");
    over.end_at = now - TimeSpan::FromMinutes(1);
    RDHTypes::TownBanner coming = Banner("1_5_event");
    coming.start_at = now + TimeSpan::FromMinutes(1);
    // Of the seven entries three stay: 4 is over, 5 has not begun, "1_x_event" has no number and
    // "1_6_../up" has a bad bundle. The input order 3, 1, 2 shows that the list is sorted. Kind 2
    // becomes a web view with the value as its address, kind 3 the point exchange.
    const std::vector<CastleBanner::BannerInfo> list =
        CastleBanner::MakeBannerList({Banner("1_3_event", 3), Banner("1_1_event"), over, Banner("1_x_event"), coming,
                                      Banner("1_2_event", 2, "https://example.com/news"), Banner("1_6_../up")},
                                     now);
    std::vector<int> numbers;
    for (const auto& banner : list) numbers.push_back(banner.number);
    EXPECT_THAT(numbers, testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(list[1].type, Type::eWebView);
    EXPECT_EQ(list[1].url, "https://example.com/news");
    EXPECT_EQ(list[2].type, Type::ePointExchange);
}

/// The carousel with the asset services, against an asset server that holds a banner atlas of four cells.
struct Carousel : testing::Test {
    Carousel() {
        LoadMasterData();
        SystemDataManager::Create();
        CastleBannerLoader::GetInstance().Reset();
        // The last path part is the bundle in names such as "1_3_test", and the sprite names begin
        // with it too.
        m_assets.Put("Banner/test", MakeBundle({{"test.png", MakePng(512, 512)}}));
        Scenes::LoadText("Banner", AssetServicesXml("MemoryController") + R"(
            <UIRoot name="Town" layer="21"><CastleBanner initialInfoWindow="InitialInfo"/></UIRoot>
            <UIRoot name="Front" layer="19"><InfoWebViewWindow/></UIRoot>)");
    }
    ~Carousel() override {
        CastleBannerLoader::GetInstance().Reset();
        World::Clear();
    }

    // This changes only the stored login. A carousel that already shows a list takes the new one
    // when a test calls Setup.
    static void Login(std::vector<RDHTypes::TownBanner> banners) {
        RDHPlayerLogin login;
        login.town_banners = std::move(banners);
        GlobalData::GetInstance().SetPlayerLogin(login);
    }
    /// Frames with the loader's step, as its object runs it.
    static void Run(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * Time::kFramesPerSecond); ++frame) {
            // Waiting for the transfers first lets a download finish between two frames, so the
            // tests count game time and do not depend on how fast the server answers. The loader
            // is updated before the world, so the screen sees its result in the same frame.
            Http::WaitUntilIdle(std::chrono::seconds(10));
            CastleBannerLoader::GetInstance().Update();
            World::Step();
        }
    }
    static CastleBanner& Screen() { return *CastleBanner::Instance; }
    static std::vector<std::string> Strip() {
        std::vector<std::string> names;
        for (int i = 0; i < 5; ++i) {
            names.push_back(World::Find("Banner" + std::to_string(i))->GetComponent<Sprite>()->SpriteName());
        }
        return names;
    }
    static int ShownDots() {
        int shown = 0;
        for (int i = 0; i < 10; ++i) shown += World::Find("Dot" + std::to_string(i))->IsActive();
        return shown;
    }
    static bool Blocked() { return World::Find("CastleBanner/TouchBlocker")->IsActive(); }
    static void Page(const char* name) {
        Screen().Object()->SendMessage("OnClickBannerPagingButton", World::Find(name));
    }

    // As a member, the server exists before the constructor's body fills it and outlasts the
    // destructor's body, which resets the loader and clears the world.
    AssetServer m_assets;
};

TEST_F(Carousel, BannersShowInNumberOrderAndStepByButtonOrAfterTenIdleSeconds) {
    Login({Banner("1_3_test"), Banner("1_1_test"), Banner("1_2_test")});
    CastleBannerLoader::GetInstance().LoadRequest();
    Run(1);
    ASSERT_EQ(Screen().GetState(), CastleBanner::eState::eMain);
    EXPECT_FALSE(Screen().IsFreeBanner());
    // The middle slot, 2, holds the current banner and slot i holds index (current + i - 2) modulo
    // the count. With index 0 of three, slot 0 gets -2, which wraps to 1 and shows test0001.
    EXPECT_THAT(Strip(), testing::ElementsAre("test0001", "test0002", "test0000", "test0001", "test0002"));
    EXPECT_EQ(ShownDots(), 3);
    EXPECT_FALSE(Blocked());

    Page("ButtonNext");
    EXPECT_TRUE(Blocked()) << "while the strip moves";
    Run(0.5f);
    EXPECT_EQ(Screen().GetCurrentIndex(), 1);
    EXPECT_EQ(Strip()[2], "test0001");
    Page("ButtonBack");
    Run(0.5f);
    Page("ButtonBack");
    Run(0.5f);
    EXPECT_EQ(Screen().GetCurrentIndex(), 2) << "back from the first is the last";

    // With the half second above, ten seconds have passed since the last press and the index still
    // holds. The extra second then takes it on, and the step from 2 wraps to 0.
    Run(9.5f);
    EXPECT_EQ(Screen().GetCurrentIndex(), 2);
    Run(1.0f);
    EXPECT_EQ(Screen().GetCurrentIndex(), 0) << "ten idle seconds step on";
}

TEST_F(Carousel, AShorterListBringsTheIndexBackAndOneBannerFillsTheWholeStrip) {
    Login({Banner("1_1_test"), Banner("1_2_test"), Banner("1_3_test")});
    CastleBannerLoader::GetInstance().LoadRequest();
    Run(1);
    Page("ButtonBack");
    Run(0.5f);
    ASSERT_EQ(Screen().GetCurrentIndex(), 2);

    // Index 2 does not exist in a list of one, so Setup has to bring it back to 0. The banner's
    // number is still 2, which is why its sprite is test0001 and not test0000.
    Login({Banner("1_2_test")});
    Screen().Setup();
    Run(0.5f);
    EXPECT_EQ(Screen().GetCurrentIndex(), 0);
    EXPECT_THAT(Strip(), testing::ElementsAre("test0001", "test0001", "test0001", "test0001", "test0001"));
    Page("ButtonNext");
    Run(0.5f);
    EXPECT_EQ(Strip()[2], "test0001");
    EXPECT_EQ(ShownDots(), 1);
}

TEST_F(Carousel, WithoutABannerOrItsAtlasTheBuiltInBannerLeadsToTheGacha) {
    const auto expectFree = [] {
        EXPECT_EQ(Screen().GetState(), CastleBanner::eState::eMain);
        EXPECT_TRUE(Screen().IsFreeBanner());
        EXPECT_THAT(Strip(), testing::Each(std::string(CastleBanner::FREE_BANNER_SPRITE_NAME)));
        EXPECT_EQ(ShownDots(), 1);
        EXPECT_FALSE(Blocked());
        // The size is asserted before the first entry is read. A failed ASSERT leaves only this
        // lambda, and the test itself goes on.
        ASSERT_EQ(Screen().GetBannerList().size(), 1u);
        EXPECT_EQ(Screen().GetBannerList()[0].type, Type::eGacha);
    };
    Login({});
    Run(0.2f);
    expectFree();

    // A name without its bundle, before any atlas was loaded: nothing will come.
    Login({Banner("1_1")});
    CastleBannerLoader::GetInstance().LoadRequest();
    Screen().Setup();
    Run(0.2f);
    expectFree();

    // An atlas that does not arrive.
    m_assets.SetDown(true);
    Login({Banner("2_1_test")});
    CastleBannerLoader::GetInstance().LoadRequest();
    Screen().Setup();
    // One second short of the patience the screen must still be waiting. The two seconds after it
    // pass the limit by one, and the built-in banner takes over.
    Run(CastleBanner::SEC_ATLAS_PATIENCE - 1);
    EXPECT_EQ(Screen().GetState(), CastleBanner::eState::eBannerLoadWait);
    Run(2);
    expectFree();
}

TEST_F(Carousel, OnlyAWebPageIsOpened) {
    Login({});
    Run(0.2f);
    // A refused address must leave the carousel usable, in its main state and with the touch
    // blocker off.
    Screen().OpenInitialInfoWindow("file:///etc/passwd");
    EXPECT_EQ(Screen().GetState(), CastleBanner::eState::eMain);
    EXPECT_FALSE(Blocked());
    Screen().OpenInitialInfoWindow("https://example.com/news");
    EXPECT_EQ(Screen().GetState(), CastleBanner::eState::eInitialInfo);
}

}  // namespace
}  // namespace tw
