/*
 * Checks the panel that shows what a patrol brought home: a row of icons that pop up one after
 * another, and a text that lists the finds. A fixture builds the panel from scene text and the
 * loaded master tables. The tests hand cards and a result to Setup, read the lines, places and
 * card bindings it leaves, then call PlayCardAnim and step frames. The end of one icon's tween
 * starts the next, commanders before gear, until IsEnd holds. Setup has to come first, since it
 * fills the row that PlayCardAnim walks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/SceneObject.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/GearParam.h"
#include "game/search/SearchCardController.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using CardState = SearchCardController::State;
using Cards = std::vector<std::shared_ptr<CardData>>;

/// The panel as the search screen's scene lays it out, with five commander icons and two gear icons.
struct CardPanelWorld : testing::Test, Driving {
    // The master tables are loaded before a card or gear is made, as Card and Gear take their ids
    // from them. The icons start inactive, so an active icon later means that the panel has shown
    // it.
    CardPanelWorld() {
        LoadMasterData();
        std::string icons;
        for (int i = 1; i <= 5; ++i) {
            icons += "<Object name=\"Card" + std::to_string(i) +
                     R"(" bind="m_UnitIconArray" script="UnitIcon" active="false">
                  <Sprite name="Chara" bind="m_spriteChara" size="76 76"/>
                  <Sprite name="Frame" bind="m_spriteFrame" sprite="white" size="82 82"/>
                  <LightText name="Level" bind="m_labelLv" size="16"/>
                  <Add component="TweenScale" group="0" from="0.2 0.2 1" to="1 1 1" duration="0.3"
                       end="callbackEndAnim"/>
                </Object>)";
        }
        for (int i = 1; i <= 2; ++i) {
            icons += "<Object name=\"Gear" + std::to_string(i) +
                     R"(" bind="m_GearIconArray" script="GearIcon" active="false">
                  <Sprite name="Icon" bind="m_SpriteIcon" atlas="none" size="72 72"/>
                  <Sprite name="Frame" bind="m_SpriteFrame" sprite="white" size="84 84"/>
                  <Add component="TweenScale" group="0" from="0.2 0.2 1" to="1 1 1" duration="0.3"
                       end="callbackEndAnim"/>
                </Object>)";
        }
        Scenes::LoadText("Panel", R"(
            <UIRoot name="Root" layer="12">
              <Object name="Found" script="SearchCardController">
                <Object name="Icons" bind="m_IconRow">)" +
                                      icons + R"(</Object>
                <Text name="Lines" bind="m_GetCardText" size="18" width="600"/>
                <ScrollBar name="Bar" bind="m_ScrollBar" size="20 120"/>
              </Object>
            </UIRoot>)");
        Frames();
    }

    static SearchCardController& Panel() { return *World::Find("Found")->GetComponent<SearchCardController>(); }
    static Ref<SceneObject> Icon(std::string_view name) { return World::Find("Found/Icons/" + std::string(name)); }
    static std::string Lines() { return World::Find("Found/Lines")->GetComponent<Label>()->Text(); }
    // Takes the first row of the wanted rarity, so the tests depend on no particular card id.
    // Gives null when the table has no such row; Setup passes over null cards, so a test that
    // relies on the card has to check it.
    static std::shared_ptr<CardData> Card(int rarity) {
        const auto row = CardParam::First([&](const CardRow& r) { return r.m_Rarity == rarity; });
        return row ? std::make_shared<CardData>(row->m_EnumValue, 1) : nullptr;
    }
    // Falls back to gear id 0 when no row has gear level 1, so a test asserts on the id before it
    // counts on a gear line.
    static RDHTypes::DeckGear Gear() {
        const auto row = GearParam::First([](const GearRow& r) { return r.m_GearLevel == 1; });
        return {.gearId = row ? row->m_EnumValue : 0, .level = 1};
    }
    /// Lets the icon that pops up now finish its tween.
    static void Pop() { Frames(12); }
};

TEST_F(CardPanelWorld, CommandersThenGearPopUpInOneRowAndEveryFindHasALine) {
    // Food brings a line but no icon, which is why four lines go with three icons below.
    RDHTypes::SearchResultData result{.food = 300};
    result.gears = {Gear()};
    ASSERT_NE(result.gears[0].gearId, 0);
    // The empty entry takes neither a line nor a place in the row, so cards[2] lands on Card2 and
    // not on Card3.
    const Cards cards = {Card(CardParam::eRarity_N), nullptr, Card(CardParam::eRarity_R)};
    Panel().Setup(cards, result);
    EXPECT_EQ(Panel().GetState(), CardState::eAnimeCard);
    EXPECT_EQ(Panel().GetLineCount(), 4) << "two commanders, the rice and the gear";
    // Icons stand 100 apart, with gear directly after the last commander. Places 0, 100 and 200
    // have their middle at 100, so the row itself moves by -100.
    EXPECT_EQ(Icon("Card1")->LocalPosition().x, 0);
    EXPECT_EQ(Icon("Card2")->LocalPosition().x, 100);
    EXPECT_EQ(Icon("Gear1")->LocalPosition().x, 200);
    EXPECT_EQ(World::Find("Found/Icons")->LocalPosition().x, -100) << "the row of three stands centred";
    EXPECT_FALSE(World::Find("Found/Bar")->IsActive()) << "four lines need no scroll bar";
    EXPECT_EQ(Panel().CardOfIcon(Icon("Card2")), cards[2]) << "the icon keeps its own card past the empty entry";

    Panel().PlayCardAnim();
    EXPECT_TRUE(Icon("Card1")->IsActive());
    EXPECT_FALSE(Icon("Card2")->IsActive());
    // Twelve frames outlast the 0.3 second tween, about nine frames at thirty a second, but fall
    // short of two tweens. One Pop therefore moves the row on by a single icon.
    Pop();
    EXPECT_TRUE(Icon("Card2")->IsActive());
    EXPECT_FALSE(Icon("Gear1")->IsActive());
    Pop();
    EXPECT_EQ(Panel().GetState(), CardState::eAnimeGear);
    EXPECT_TRUE(Icon("Gear1")->IsActive());
    EXPECT_FALSE(Icon("Gear2")->IsActive());
    Pop();
    EXPECT_TRUE(Panel().IsEnd());
}

TEST_F(CardPanelWorld, ASixthCommanderHasALineButNoIconAndTheLinesScroll) {
    Cards cards;
    // Six separate objects made from the same table row: their ids are equal, so the pointer
    // comparison below is what tells them apart.
    for (int i = 0; i < 6; ++i) cards.push_back(Card(CardParam::eRarity_N));
    cards.push_back(std::make_shared<CardData>(-1, 1));
    cards.push_back(std::make_shared<CardData>(0, 1));
    Panel().Setup(cards, {});
    EXPECT_EQ(Panel().GetLineCount(), 6) << "cards with id -1 or 0 are left out";
    EXPECT_TRUE(World::Find("Found/Bar")->IsActive());
    for (int i = 1; i <= 5; ++i) {
        const auto icon = Icon("Card" + std::to_string(i));
        EXPECT_EQ(Panel().CardOfIcon(icon), cards[static_cast<size_t>(i - 1)]);
    }
    Panel().PlayCardAnim();
    // Pop number i ends icon i and starts icon i + 1. After four pops the fifth icon is still
    // growing, and the pop behind the loop ends it.
    for (int i = 1; i < 5; ++i) {
        Pop();
        EXPECT_EQ(Panel().GetState(), CardState::eAnimeCard) << "after icon " << i;
    }
    Pop();
    EXPECT_TRUE(Panel().IsEnd()) << "no gear: the panel ends after the fifth commander";
}

TEST_F(CardPanelWorld, RaritiesAndArousalAreLabelled) {
    EXPECT_EQ(SearchCardController::RarityLabel(6), "SSSR");
    EXPECT_EQ(SearchCardController::RarityLabel(7), "UR");
    EXPECT_EQ(SearchCardController::RarityLabel(10), "");
    auto card = Card(CardParam::eRarity_N);
    ASSERT_TRUE(card);
    // Arousal has to be set before Setup, which builds the lines; the value 1 shows as a plus
    // after the rarity.
    card->arousal = 1;
    Panel().Setup({card}, {});
    EXPECT_NE(Lines().find(" N+"), std::string::npos) << Lines();
}

TEST_F(CardPanelWorld, EveryAmountFoundNamesItsCurrencyAsTheTownDoes) {
    // The lines follow the panel's own order, not that of the fields: food, zeni, ryo, card_exp,
    // exp, battle_point. Line breaks stand between them, with none after the last.
    Panel().Setup({}, {.exp = 20, .card_exp = 40, .zeni = 100, .food = 300, .ryo = 5, .battle_point = 2});
    EXPECT_EQ(Lines(),
              "米を300手に入れた\n両を100手に入れた\n宝玉を5手に入れた\n武将経験値を40手に入れた\n"
              "経験値を20手に入れた\n黄金を2手に入れた")
        << "coin is 両, as on the town's purse and every other reward";
    EXPECT_EQ(Panel().GetState(), CardState::eIdle) << "amounts alone bring no icon";
}

TEST_F(CardPanelWorld, NothingFoundOrUnknownGearEndsAtOnce) {
    RDHTypes::SearchResultData result;
    result.gears = {{.gearId = 999999, .level = 1}};
    Panel().Setup({}, result);
    EXPECT_EQ(Panel().GetState(), CardState::eIdle);
    // The count stays 0 although the text is not blank: the notice for an empty result is no find.
    EXPECT_EQ(Panel().GetLineCount(), 0) << "gear that the tables lack gets no line";
    EXPECT_EQ(Lines(), "今回は何も見つかりませんでした") << "the panel says so";
    EXPECT_FALSE(Icon("Gear1")->IsActive());
    // With no icon to wait for, playing reaches the end within the call, without a frame in
    // between.
    Panel().PlayCardAnim();
    EXPECT_TRUE(Panel().IsEnd());
}

}  // namespace
}  // namespace tw
