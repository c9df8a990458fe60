/*
 * Checks how a card's rarity picks the words and the ornaments of the reveal. The first part
 * builds the text controller from scene text and takes it through SetRarity, Prepare,
 * PlayTextTween and End for one rarity after another, with Frames letting the tweens run out. The
 * second asks ShopGachaAnim::OrnamentsOf directly and needs no scene. The two group the rarities
 * differently: XR has the words of SR but none of its ornaments.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/master/CardParam.h"
#include "game/shop/gacha/ShopGachaAnim.h"
#include "game/shop/gacha/anim/ShopGachaAnimTweenController.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using Texts = ShopGachaAnimTweenController;

struct ShopGachaAnimTextsTest : testing::Test, Driving {
    ShopGachaAnimTextsTest() {
        // Repeat makes Text1 to Text4, as i counts from 0, and binds each to the field of its
        // number. The controller's object and the texts start inactive, so a text that shows later
        // was switched on by the controller.
        Scenes::LoadText("Texts", R"(
            <Object name="Texts" script="ShopGachaAnimTweenController" active="false">
              <Repeat count="4">
                <Sprite name="Text{i + 1}" bind="m_SpriteText{i + 1}" atlas="none" active="false">
                  <Add component="TweenAlpha" group="10" from="0" to="1" duration="0.2" end="OnTweenEnd"/>
                </Sprite>
              </Repeat>
            </Object>)");
        Frames(1);
    }
    static Texts& Controller() { return *World::Find("Texts")->GetComponent<Texts>(); }
    static bool Shown(const char* name) { return World::Find(name)->IsActive(); }
};

TEST_F(ShopGachaAnimTextsTest, EachRarityShowsItsOwnWords) {
    // The controller's groups do not follow the card's rarities by name: HR falls into eSRare, and
    // SR shares eSSRare with XR. Text3 and Text4 show for every row; text1 and text2 tell whether
    // the other two join them.
    struct Case {
        int rarity;
        Texts::eRarity group;
        bool text1, text2;
        const char* word3;
    } const cases[] = {
        {CardParam::eRarity_N, Texts::eRarity::eNormal, false, true, Texts::SPRITENAME_NORMAL2},
        {CardParam::eRarity_HN, Texts::eRarity::eNormal, false, true, Texts::SPRITENAME_NORMAL2},
        {CardParam::eRarity_R, Texts::eRarity::eRare, false, false, Texts::SPRITENAME_RARE1},
        {CardParam::eRarity_HR, Texts::eRarity::eSRare, false, true, Texts::SPRITENAME_SRARE2},
        {CardParam::eRarity_SR, Texts::eRarity::eSSRare, true, true, Texts::SPRITENAME_SSRARE3},
        {CardParam::eRarity_XR, Texts::eRarity::eSSRare, true, true, Texts::SPRITENAME_SSRARE3},
    };
    for (const Case& c : cases) {
        Controller().SetRarity(c.rarity);
        EXPECT_EQ(Controller().GetRarity(), c.group) << c.rarity;
        Controller().Prepare();
        // Prepare leaves all four hidden, so a pass cannot inherit a text from the rarity before
        // it.
        for (const char* name : {"Text1", "Text2", "Text3", "Text4"}) EXPECT_FALSE(Shown(name));
        Controller().PlayTextTween();
        EXPECT_TRUE(Controller().IsPlayTween());
        EXPECT_EQ(Shown("Text1"), c.text1) << c.rarity;
        EXPECT_EQ(Shown("Text2"), c.text2) << c.rarity;
        EXPECT_TRUE(Shown("Text3"));
        EXPECT_TRUE(Shown("Text4"));
        EXPECT_EQ(World::Find("Text3")->GetComponent<Sprite>()->SpriteName(), c.word3);
        // The tween's 0.2 seconds are six frames at 30 a second, which leaves two to spare for its
        // end to be noticed.
        Frames(8);
        EXPECT_FALSE(Controller().IsPlayTween()) << c.rarity;
        Controller().End();
        EXPECT_FALSE(World::Find("Texts")->IsActive());
    }
    Controller().SetRarity(CardParam::eRarity_R);
    // Neither Prepare nor a play comes in between, so the places have to be right as soon as
    // SetRarity returns.
    EXPECT_EQ(World::Find("Texts")->LocalPosition().x, Texts::RARE_TEXTPOS.x);
    EXPECT_EQ(World::Find("Text4")->LocalPosition().x, Texts::RARE_SPRITETEXT4_POS.x);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST(ShopGachaAnimOrnaments, EachRarityShowsItsOrnaments) {
    using Ornaments = ShopGachaAnim::Ornaments;
    // The ornaments do not simply add up with the rarity: R has a alone, HR has b alone and SR has
    // both. XR and the value -1 get none.
    const std::pair<int, Ornaments> cases[] = {
        {CardParam::eRarity_N, {}},
        {CardParam::eRarity_HN, {.a = true}},
        {CardParam::eRarity_R, {.a = true}},
        {CardParam::eRarity_HR, {.b = true}},
        {CardParam::eRarity_SR, {.a = true, .b = true}},
        {CardParam::eRarity_UR, {.a = true, .b = true}},
        {CardParam::eRarity_XR, {}},
        {-1, {}},
    };
    for (const auto& [rarity, shown] : cases) EXPECT_EQ(ShopGachaAnim::OrnamentsOf(rarity), shown) << rarity;
}

}  // namespace
}  // namespace tw
