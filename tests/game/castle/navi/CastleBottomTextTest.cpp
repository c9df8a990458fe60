/*
 * Checks the hint line at the bottom of the castle screens: which message a state picks, how the
 * line scrolls, and that the navigator's speech box leaves its band free. TextOf maps list states,
 * castle states and building kinds to message ids without touching the scene. UpdateText puts the
 * text into the label, measures it and sets the position tween from that width and the screen's
 * size, which is why the scrolling test sets the size first.
 */
#include <gmock/gmock.h>

#include "game/castle/navi/CastleBottomTextController.h"
#include "game/title/CharaMessage.h"
#include "messages/castle_hints.h"
#include "messages/common.h"
#include "support/MasterData.h"
#include "support/SpeakingNavigator.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using T = CastleBottomTextController;
using L = CastleList::eState;
using K = clsCastleManage::eState;
using ItemKind = BuildingParam::eBuildingItem;

struct BottomText : testing::Test, Driving {
    BottomText() {
        LoadMasterData();
        Scenes::LoadText("Hint", R"(<UIRoot name="Screen" layer="17"><CastleBottomText/></UIRoot>)");
        Frames(2);
    }
    static T& Line() { return *World::Find("BottomText")->GetComponent<T>(); }
    static SceneObject& Text() { return *World::Find("BottomText/Clip/Text"); }
    static TweenPosition& Tween() { return *Text().GetComponent<TweenPosition>(); }
    // The label reports its size relative to its font, so the factor turns it into the units that
    // the tween's positions use.
    static float Width() { return Text().GetComponent<Label>()->RelativeSize().x * T::kFontUnits; }
};

TEST_F(BottomText, StatesPickTheirHintsAndEverythingElseTheTownsText) {
    EXPECT_EQ(T::TextOf(L::eShopTop, false), Msg::BottomText_ShopTop);
    EXPECT_EQ(T::TextOf(L::eShopRyo, false), Msg::BottomText_ShopJewel);
    EXPECT_EQ(T::TextOf(L::eFriendSearch, false), Msg::BottomText_FriendSearchResult);
    EXPECT_EQ(T::TextOf(L::eQuestBuildingShop, false), Msg::BottomText_ShopTop);
    EXPECT_EQ(T::TextOf(L::eFriendMailSendList, false), Msg::BottomText_MailSendList);
    // States without a hint fall back to the town's text, and so does the end marker eMax.
    for (const L quiet : {L::eShopSPItem, L::eShopDeck, L::eFriendMailSend, L::eBattleTable, L::eLordTop,
                          L::eSpecialityBuildingShop, L::eRaidTable, L::eMax}) {
        EXPECT_EQ(T::TextOf(quiet, false), Msg::Castle) << static_cast<int>(quiet);
    }
    // The rankings opened from the consecutive battles say so, on both of their pages.
    EXPECT_EQ(T::TextOf(L::eRankingTop, false), Msg::BottomText_RankingTop);
    EXPECT_EQ(T::TextOf(L::eRankingList, false), Msg::BottomText_RankingTable);
    EXPECT_EQ(T::TextOf(L::eRankingTop, true), Msg::BottomText_ConsecutiveRanking);
    EXPECT_EQ(T::TextOf(L::eRankingList, true), Msg::BottomText_ConsecutiveRanking);
    // The consecutive battle flag changes the ranking pages only; the shop keeps its own hint.
    EXPECT_EQ(T::TextOf(L::eShopTop, true), Msg::BottomText_ShopTop);

    EXPECT_EQ(T::TextOf(K::Profile), Msg::BottomText_Profile);
    EXPECT_EQ(T::TextOf(K::GearSale), Msg::BottomText_GearSale);
    EXPECT_EQ(T::TextOf(K::InitProfile), Msg::Castle) << "the states that open a screen have no hint of their own";
    EXPECT_EQ(T::TextOf(K::Main), Msg::Castle);

    EXPECT_EQ(T::TextOf(ItemKind::eCastle), Msg::BottomText_ShopCastle);
    EXPECT_EQ(T::TextOf(ItemKind::eCommerce), Msg::BottomText_ShopCommerce);
    EXPECT_EQ(T::TextOf(ItemKind::eStore), Msg::Castle);
    EXPECT_EQ(T::TextOf(ItemKind::eBattle), Msg::Castle);
    // A value outside the enumeration must also fall back instead of failing.
    EXPECT_EQ(T::TextOf(static_cast<ItemKind>(99)), Msg::Castle);
}

TEST_F(BottomText, ANewTextIsInViewAtOnceAndScrollsUntilItHasLeft) {
    Screen::SetSize(960, 640);
    Line().UpdateText("城下の建築は順調です");
    const float w = Width();
    // Guards the checks below: with an empty label they would hold for a width of 0 and say
    // nothing of the text's length.
    ASSERT_GT(w, 100);
    // Half of 960 is 480, and 20 more put the start outside the edge.
    EXPECT_FLOAT_EQ(Tween().from.x, 500);
    EXPECT_FLOAT_EQ(Tween().to.x, -500 - w);
    // The way from 500 to -500 - w is 1000 + w units long, covered at 80 units a second: a text
    // 200 wide takes 15 seconds.
    EXPECT_FLOAT_EQ(Tween().duration, (1000 + w) / 80);
    EXPECT_FLOAT_EQ(Text().LocalPosition().x, -300) << "800 units in, without waiting for the delay";
    Frames(15);
    EXPECT_FLOAT_EQ(Text().LocalPosition().x, -300) << "it holds for the start delay";
    Frames(30);
    EXPECT_LT(Text().LocalPosition().x, -300);

    // A screen twice as wide as high scrolls from beyond its own edges, and a second text starts over.
    Screen::SetSize(1280, 640);
    Line().UpdateText(CastleList::eState::eShopTop);
    EXPECT_EQ(Text().GetComponent<Label>()->Text(), GameMessage::Get(Msg::BottomText_ShopTop));
    // Half of 1280 plus the same 20 gives 660, and 800 units further in the text begins at -460.
    EXPECT_FLOAT_EQ(Tween().from.x, 660);
    EXPECT_FLOAT_EQ(Tween().to.x, -660 - Width());
    EXPECT_FLOAT_EQ(Text().LocalPosition().x, -460);
}

// While the navigator speaks over a castle screen, his box stands above the hint's band, so that the band and its
// line are not half hidden under the box's lower edge.
TEST(BottomTextUnderTheNavigator, TheSpeechBoxStandsClearAboveTheBand) {
    Driving driving;
    LoadMasterData();
    // The sizes differ in shape as well, from 1.5 to 1.775 times as wide as high, because the
    // layout depends on the proportions.
    for (const auto& [width, height] : {std::pair{960, 640}, std::pair{1136, 640}, std::pair{1280, 800}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Screen::SetSize(width, height);
        Scenes::LoadText("Hint", R"(
            <Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>
            <UIRoot name="Screen" layer="17"><CastleBottomText/></UIRoot>
            <UIRoot name="Overlays" layer="17" script="SharedOverlays" layouts="CharaMessage"/>)");
        driving.Frames(2);
        const Rect box = SpeechBoxSaying(driving, "援軍を頼む武将を選びましょう。");
        const Rect band = World::Find("BottomText/Band")->GetComponent<Sprite>()->ScreenRect();
        EXPECT_GT(band.height, 0);
        // Screen rectangles grow upwards from y, so box.y is the box's lower edge and y plus
        // height is the band's upper one.
        EXPECT_GE(box.y, band.y + band.height) << "the box's lower edge lies on the band";
        EXPECT_GE(box.y, 0);
        // Each size loads its scene anew, so the objects of the last one must be gone before
        // World::Find looks them up by name.
        World::Clear();
    }
}

}  // namespace
}  // namespace tw
