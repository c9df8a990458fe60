/*
 * Measures how friend rows, the own-id window and the inbox look once real scene objects have
 * settled over the asset services. The fixture loads a lord and the screen, then steps frames
 * until the small icons have ended. Each test then fills a page or opens a window, lets further
 * frames pass and compares screen rectangles or atlases. The icon loaders are singletons shared
 * between tests, so the fixture releases them before it clears the world.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendSearchWindow.h"
#include "game/friends/FriendTableListController.h"
#include "support/AssetServer.h"
#include "support/FreshLord.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kNobunaga = 1000;

// One separating axis is enough, and edges that merely touch count as apart: a rectangle from 0 to
// 10 and another starting at 10 pass, since 10 <= 10.
bool Apart(const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

// Shared edges count as inside, so a rectangle lies inside an equal one.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// A name that isn't found gives a default rectangle instead of failing here, so a test that could
// pass on one has to check the size or the object first. A label wins over a sprite on the same
// object; an object without a label must carry a sprite.
Rect RectOf(const Ref<SceneObject>& root, std::string_view name) {
    const Ref<SceneObject> object = root->FindRecursive(name);
    if (!object) return {};
    if (const auto label = object->GetComponent<Label>()) return label->ScreenRect();
    return object->GetComponent<Sprite>()->ScreenRect();
}

float Middle(const Rect& rect) {
    return rect.y + rect.height / 2;
}

/// The page of people and the ally windows over the asset services, entered from a town without a lord of its own:
/// the commanders' icons were loaded with the town, but nothing built their atlases.
struct FriendIcons : testing::Test, Driving {
    // The lord has to be loaded before the screen, which is entered with his data in place.
    FriendIcons() {
        LoadFreshLord();
        LoadScreenOverAssets("Friends", "List", 17, 4, "<FriendTablePage/><FriendWindows/>");
        StepWithDownloads(1);
        SmallIconLoader::GetInstance().LoadAll();
        // The limit of 120 frames keeps a load that doesn't finish from hanging the run; the test
        // that depends on the icons asserts IsEnd() itself.
        for (int frame = 0; frame < 120 && !SmallIconLoader::GetInstance().IsEnd(); ++frame) StepWithDownloads(1);
    }
    ~FriendIcons() override {
        SmallIconLoader::GetInstance().Release();
        GearIconLoader::GetInstance().Release();
        World::Clear();
    }

    /// A lord found by a search, as the first row of the page shows him once it has settled.
    static Ref<SceneObject> ShowFoundLord() {
        // The page may still be inactive at this point, hence the search that includes inactive
        // objects.
        FriendTableListController& page = *World::FindComponent<FriendTableListController>(Search::IncludeInactive);
        auto lord = std::make_shared<RDHTypes::Friendship>();
        lord->playerId = 2;
        lord->name = "尾張のうつけ";
        lord->level = 48;
        lord->commanderId = kNobunaga;
        lord->commanderLevel = 1;
        // The lord goes into the page before Setup, so the search list already has him when it is
        // set up.
        page.AddFriend(lord);
        page.Setup(CastleList::eState::eFriendSearch);
        const Ref<SceneObject> row = World::Find("FriendTable/FriendList/List/Top/ClippingArea/Cells/Friend0");
        // A missing row skips the waiting and is returned as null, which the callers catch with an
        // assertion. Otherwise 60 frames pass, each followed by one update of the page driven by
        // hand.
        for (int frame = 0; row && frame < 60; ++frame) {
            StepWithDownloads(1);
            static_cast<CastleMenuListController&>(page).UpdateMain();
        }
        return row;
    }

    /// Two received letters, the first unread and the second read, as the inbox's first rows show them.
    static std::pair<Ref<SceneObject>, Ref<SceneObject>> ShowInbox() {
        FriendTableListController& page = *World::FindComponent<FriendTableListController>(Search::IncludeInactive);
        std::vector<FriendTableListController::MailPtr> mails;
        // The unread letter is pushed first with id 1 and the read one second with id 2. The
        // returned pair relies on this order: Friend0 is taken as the unread row and Friend1 as
        // the read one.
        for (const bool read : {false, true}) {
            auto mail = std::make_shared<RDHTypes::Mail>();
            mail->playerId = 2;
            mail->id = read ? 2 : 1;
            mail->name = "尾張のうつけ";
            mail->level = 48;
            mail->commanderId = kNobunaga;
            mail->commanderLevel = 1;
            mail->isRead = read;
            mails.push_back(mail);
        }
        // The vector is moved into the page, so it must not be used after this call.
        page.SetMailArray(std::move(mails));
        page.Setup(CastleList::eState::eFriendMailReceive);
        const std::string cells = "FriendTable/FriendList/List/Top/ClippingArea/Cells/";
        for (int frame = 0; frame < 60; ++frame) {
            StepWithDownloads(1);
            static_cast<CastleMenuListController&>(page).UpdateMain();
        }
        return {World::Find(cells + "Friend0"), World::Find(cells + "Friend1")};
    }

    // As a member it is constructed before the fixture's constructor body and destroyed after the
    // destructor body, so it outlives both the loading and the clearing of the world.
    AssetServer m_assets;
};

TEST_F(FriendIcons, TheLordsFoundBySearchShowTheirCommandersFaces) {
    // These two lines pin the starting state: the icons are in, yet not all atlases exist. If the
    // atlases were already built, the test would no longer show that displaying a row gets its
    // face an atlas.
    ASSERT_TRUE(SmallIconLoader::GetInstance().IsEnd());
    ASSERT_FALSE(SmallIconLoader::GetInstance().IsCreatedAtlasAll());
    const Ref<SceneObject> row = ShowFoundLord();
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->IsActiveInTree()) << "the row shows once the icons are in";
    const Ref<Sprite> face = row->FindRecursive("Chara")->GetComponent<Sprite>();
    EXPECT_TRUE(face->GetAtlas()) << "an empty frame in place of the commander";
    // Comparing with the loader's own icon for the same commander catches a face that has an
    // atlas, but a wrong one.
    EXPECT_EQ(face->GetAtlas(), SmallIconLoader::GetInstance().GetIcon(kNobunaga));
}

TEST_F(FriendIcons, ALordsNameAndLevelStayOnHisRowsPlateOnTheLinesBesideThem) {
    const Ref<SceneObject> row = ShowFoundLord();
    ASSERT_TRUE(row && row->IsActiveInTree());
    const Rect plate = RectOf(row, "Plate");
    for (const char* name : {"Name", "Level", "Login"}) {
        EXPECT_TRUE(Inside(RectOf(row, name), plate)) << name << " runs over the edge of the row";
    }
    // The login text serves as the reference line; the middles of the two labels may differ by up
    // to 4 units.
    EXPECT_NEAR(Middle(RectOf(row, "Level")), Middle(RectOf(row, "Login")), 4) << "the level sinks to the plate's edge";
}

// The player's own id is written in when the window opens, after the file laid the window out.
TEST_F(FriendIcons, TheOwnIdStandsBesideItsCaptionAndNotOverIt) {
    // The id has to be set before Open, which is when the window writes it into its label.
    SystemDataManager::Instance().playerID = 123456;
    FriendSearchWindow& window = *World::FindComponent<FriendSearchWindow>(Search::IncludeInactive);
    window.Open();
    Frames(30);
    const Rect caption = RectOf(window.Object(), "OwnCaption");
    const Rect id = RectOf(window.Object(), "OwnID");
    // An empty rectangle could count as apart from the caption, so the width is checked before the
    // position.
    ASSERT_GT(id.width, 0) << "no id was written";
    EXPECT_TRUE(Apart(caption, id)) << "the number lies over あなたのID";
    EXPECT_LT(caption.x, id.x);
}

// The inbox tells an unread letter from a read one by its envelope, a picture of the common atlas.
TEST_F(FriendIcons, AnUnreadLetterWearsASealedEnvelopeAndAReadOneAnOpenedOne) {
    const auto [unread, read] = ShowInbox();
    ASSERT_TRUE(unread && read && unread->IsActiveInTree() && read->IsActiveInTree());
    const Ref<Sprite> sealed = unread->FindRecursive("Mail")->GetComponent<Sprite>();
    const Ref<Sprite> opened = read->FindRecursive("Mail")->GetComponent<Sprite>();
    ASSERT_TRUE(sealed->Object()->IsActiveInTree() && opened->Object()->IsActiveInTree());
    // Both pictures are checked for presence first: if just one were missing, the inequality below
    // would still hold.
    EXPECT_TRUE(sealed->GetAtlasSprite()) << "the unread mark has no picture";
    EXPECT_TRUE(opened->GetAtlasSprite()) << "the read mark has no picture";
    EXPECT_NE(sealed->GetAtlasSprite(), opened->GetAtlasSprite());
    // The overlap checks use the unread row's envelope alone.
    const Rect mark = RectOf(unread, "Mail");
    EXPECT_TRUE(Inside(mark, RectOf(unread, "Plate")));
    for (const char* name : {"Name", "Level", "Login", "IntroductionLabel"}) {
        EXPECT_TRUE(Apart(mark, RectOf(unread, name))) << "the envelope lies over " << name;
    }
}

}  // namespace
}  // namespace tw
