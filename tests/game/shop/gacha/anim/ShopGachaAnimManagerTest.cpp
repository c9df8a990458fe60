#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/screens/CommanderDetailView.h"
#include "game/shop/gacha/ShopGachaAnimManager.h"
#include "game/shop/gacha/anim/ShopGachaAnimUIController.h"
#include "support/GachaClipXml.h"
#include "widgets/Driving.h"

namespace tw {
namespace {

using eState = ShopGachaAnimManager::eState;

/// Stands for the commander detail: it records whom it showed, and its back button is pressed by the test.
class DetailStandIn : public CommanderDetailView {
    COMPONENT(DetailStandIn, CommanderDetailView);

public:
    void ShowCommander(const CardPtr& card) override {
        shown.push_back(card->cardID);
        isUp = true;
    }
    void ShowCommanderWithPicture(const CardPtr& card, AssetTicket) override { ShowCommander(card); }
    // A press counts once: exchange hands it over and clears it, so it cannot also close the
    // detail of a later card.
    bool ReadBack() override { return std::exchange(back, false); }
    void HideCommander() override { isUp = false; }
    void PressBack() override { back = true; }

    // The ids in the order they were shown, repeats included. HideCommander leaves the list alone,
    // so a test that makes two passes over one scene clears it itself.
    std::vector<int> shown;
    bool isUp = false;
    bool back = false;

protected:
    void Awake() override { Instance = Ref<CommanderDetailView>(this); }
};

DEFINE_COMPONENT(DetailStandIn) {}

/// The presentation with a clip of no keyframes, which runs on its own time, and the detail beside it.
struct ShopGachaAnimManagerTest : testing::Test, Driving {
    ShopGachaAnimManagerTest() {
        // ClipXml is given the bind attribute that ties the clip to the manager's m_Anim. Detail
        // stands beside Reveal and not under Layer, because Layer is switched off while the detail
        // is up.
        const std::string scene = R"(
            <Object name="Root" script="SoundManager">
              <Object name="Detail" script="DetailStandIn"/>
              <Object name="Reveal" script="ShopGachaAnimManager">
                <Object name="Layer" bind="m_AnimLayer">
                  <Object name="ShortBG" bind="m_ShortBG"><Sprite name="BG" bind="m_SpriteBG" atlas="none"/></Object>
                  <Object name="ButtonSkip" bind="m_SkipObject"/>
                  <Object name="Swipe" script="ShopGachaAnimUIController" bind="m_UIController">
                    <Sprite name="Hand" bind="m_SpriteHand" atlas="none"/>
                  </Object>
                  <Label name="Count" bind="m_LabelCount"/>)" +
                                  testing_clip::ClipXml(R"(bind="m_Anim")") + "</Object></Object></Object>";
        Scenes::LoadText("Reveal", scene);
        Frames(1);
    }
    ~ShopGachaAnimManagerTest() override { World::Clear(); }

    static ShopGachaAnimManager& Reveal() { return *ShopGachaAnimManager::Instance; }
    static DetailStandIn& Detail() { return *World::Find("Detail")->GetComponent<DetailStandIn>(); }

    /// Queues one card of each id, with the detail flag of the new ones.
    static void Queue(const std::vector<std::pair<int, bool>>& cards) {
        // Setup goes first, then the cards in the order they are to play. Each card is a new
        // CardData on which only the id is set.
        Reveal().Setup();
        for (const auto& [id, isNew] : cards) {
            const auto card = std::make_shared<CardData>();
            card->cardID = id;
            Reveal().SetCardData(card, isNew);
        }
    }
    /// Steps the presentation until it reaches `state`, at most 40 seconds.
    void RunUntil(eState state) {
        // The state is looked at before each step, so a state already reached costs no step, and a
        // play must have left the state that is waited for. Running out of frames is not reported
        // here; callers check the state or the shown ids afterwards.
        for (int frame = 0; frame < 1200 && Reveal().GetState() != state; ++frame) {
            Reveal().UpdateMain();
            Frames(1);
        }
    }
};

TEST_F(ShopGachaAnimManagerTest, ABatchOpensTheDetailOnlyForItsNewCommandersAndGoesOnWhenItIsLeft) {
    // 1001 plays through without stopping, 1002 is flagged new and stops the batch at its detail,
    // and 1003 runs on to eIdle. A list with the single id 1002 thus covers both of the others.
    Queue({{1001, false}, {1002, true}, {1003, false}});
    Reveal().ShortPlay();
    RunUntil(eState::eCommanderDetail);
    ASSERT_EQ(Reveal().GetState(), eState::eCommanderDetail);
    EXPECT_EQ(Detail().shown, std::vector<int>{1002});
    EXPECT_FALSE(World::Find("Layer")->IsActive()) << "the clip steps aside for the detail";

    Detail().PressBack();
    RunUntil(eState::eIdle);
    EXPECT_EQ(Reveal().GetState(), eState::eIdle);
    EXPECT_FALSE(Detail().isUp);
    EXPECT_EQ(Detail().shown, std::vector<int>{1002}) << "the third card, not new, shows no detail";
}

TEST_F(ShopGachaAnimManagerTest, TheOnlyCardOpensItsDetailWhetherItRunsToItsEndOrIsSkipped) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "to its end");
        Detail().shown.clear();
        // The flag is false, so what opens the detail is that the card is alone, not that it is
        // new.
        Queue({{1001, false}});
        Reveal().Play();
        RunUntil(eState::eWaitSwipe);
        ASSERT_EQ(Reveal().GetState(), eState::eWaitSwipe) << "the full play waits for the swipe";
        // Letting go of the touch is the swipe that moves a full play on from eWaitSwipe. The
        // tests that use ShortPlay get to the rest of the clip without it.
        World::Find("Swipe")->GetComponent<ShopGachaAnimUIController>()->OnReleaseSencer();
        RunUntil(eState::ePlayRest);
        if (skip) Reveal().OnClickSkipButton();
        // The skipped pass gets this one step only, so a skip has to lead to the detail within a
        // single UpdateMain. The other pass goes on stepping until the rest of the clip has run.
        Reveal().UpdateMain();
        if (!skip) RunUntil(eState::eCommanderDetail);
        ASSERT_EQ(Reveal().GetState(), eState::eCommanderDetail);
        EXPECT_EQ(Detail().shown, std::vector<int>{1001});
        Detail().PressBack();
        RunUntil(eState::eIdle);
        EXPECT_EQ(Reveal().GetState(), eState::eIdle);
    }
}

TEST_F(ShopGachaAnimManagerTest, ASkipInABatchEndsItWithoutAnyDetail) {
    Queue({{1001, true}, {1002, true}, {1003, true}});
    Reveal().ShortPlay();
    RunUntil(eState::ePlayRest);
    Reveal().OnClickSkipButton();
    // The click changes the state itself, before any UpdateMain. All three cards are new and could
    // have opened the detail, yet the skip drops the whole queue.
    EXPECT_EQ(Reveal().GetState(), eState::eWaitTextureDelete);
    RunUntil(eState::eIdle);
    EXPECT_EQ(Reveal().GetState(), eState::eIdle);
    EXPECT_TRUE(Detail().shown.empty());
    EXPECT_EQ(Reveal().QueuedCards(), 0u);
}

TEST_F(ShopGachaAnimManagerTest, AShownCardThatIsNotGotRunsThroughWithoutItsDetailUnlikeTheOnlyCardOfADraw) {
    for (const bool dummy : {false, true}) {
        SCOPED_TRACE(dummy ? "a shown card" : "a drawn card");
        Detail().shown.clear();
        Reveal().Setup();
        const auto card = std::make_shared<CardData>();
        card->cardID = 1001;
        if (dummy) {
            Reveal().SetDummyCardData(card, ABVersionParam::Element{}, 5);
            Reveal().ShortPlayDummy();
        } else {
            Reveal().SetCardData(card, false);
            Reveal().ShortPlay();
        }
        // The drawn card is not new but alone, so it stops at its detail, while the dummy goes
        // straight through to eIdle. In the dummy's pass the RunUntil further down finds eIdle
        // already there and steps nothing.
        RunUntil(dummy ? eState::eIdle : eState::eCommanderDetail);
        EXPECT_EQ(Detail().shown, dummy ? std::vector<int>{} : std::vector<int>{1001});
        if (!dummy) Detail().PressBack();
        RunUntil(eState::eIdle);
        EXPECT_EQ(Reveal().GetState(), eState::eIdle);
    }
}

}  // namespace
}  // namespace tw
