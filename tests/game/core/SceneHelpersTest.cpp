/*
 * Checks the helpers that scene scripts build on: rounding, colour codes and deep copies, objects
 * kept single by name, moves between layers, button tints, waiting and delays, and the drag that
 * swaps cards between two decks. Scenes come from short XML texts, and where a script does its
 * work on a frame the test steps the world before it looks. The base fixture clears the world
 * after each test; the one for swaps adds a screen, two decks and counters for the callbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/scene/BehaviourExtension.h"
#include "game/core/scene/ClassExtensions.h"
#include "game/core/scene/SceneHelpers.h"
#include "game/core/scene/SwapManager.h"
#include "widgets/Button.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

struct Card {
    int id = 0;
    std::vector<int> skills;
    FIELDS(id, skills);
};
using Deck = std::vector<std::shared_ptr<Card>>;

// The cards get the ids first and first + 1. The first card alone has a skill, equal to its id, so
// a swap can be followed by the id and by the list.
Deck MakeDeck(int first) {
    return {std::make_shared<Card>(Card{first, {first}}), std::make_shared<Card>(Card{first + 1, {}})};
}

class SceneHelpers : public testing::Test {
protected:
    ~SceneHelpers() override { World::Clear(); }
};

TEST_F(SceneHelpers, RoundingCodesAndCopies) {
    // Halves go to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(ClassExtensions::Round({2.5f, 3.5f, -2.5f}), Vector3(2, 4, -2));
    EXPECT_EQ(ClassExtensions::Code(Color{1, 0, 0, 1}), "FF0000FF");
    // 0xDBFF and 0xDC00 are the two sides of the border between the surrogate ranges.
    EXPECT_TRUE(ClassExtensions::isHighSurrogate(0xDBFF) && !ClassExtensions::isHighSurrogate(0xDC00));
    EXPECT_TRUE(ClassExtensions::isLowSurrogate(0xDC00) && ClassExtensions::isLowSurrogate(0xDFFF));

    const auto card = std::make_shared<Card>(Card{1, {10, 20}});
    const auto copy = ClassExtensions::Clone(card);
    copy->skills.push_back(30);
    EXPECT_NE(copy, card);
    EXPECT_THAT(card->skills, testing::ElementsAre(10, 20)) << "the copy has its own list";
}

TEST_F(SceneHelpers, TheFirstObjectOfANameIsKeptAndTheRestAreDestroyed) {
    const Ref<SceneObject> first = Scenes::LoadText("A", R"(<Object name="Keeper" script="AtachSingleton"/>)");
    const Ref<SceneObject> second = Scenes::LoadText("B", R"(<Object name="Keeper" script="AtachSingleton"/>)");
    const Ref<SceneObject> other = Scenes::LoadText("C", R"(<Object name="Other" script="AtachSingleton"/>)");
    // The surplus object goes once its script has had a frame; Keeper from scene A was loaded
    // first and stays.
    World::Step();
    EXPECT_TRUE(first && other);
    EXPECT_FALSE(second);
}

TEST_F(SceneHelpers, ALayoutMovesToTheGameLayersAndBackAsTheRulesSay) {
    const Ref<SceneObject> root = Scenes::LoadText("Layers", R"(
        <Object name="Root" layer="10">
          <Object name="Effect" layer="11"/>
          <Object name="Front" layer="14"/>
          <Panel name="High" layer="12"/>
        </Object>)");
    // Three layers rise by five: 10 to 15, 14 to 19 and, on the panel, 12 to 17. Layer 11 is left
    // as it is.
    clsUiRenderSupport::DispOn(root);
    EXPECT_EQ(root->Layer(), 15);
    EXPECT_EQ(root->Find("Effect")->Layer(), 11);
    EXPECT_EQ(root->Find("Front")->Layer(), 19);
    EXPECT_EQ(root->Find("High")->Layer(), 17);
    clsUiRenderSupport::DispOff(root);
    EXPECT_EQ(root->Layer(), 10);
    EXPECT_EQ(root->Find("High")->Layer(), 12);
    EXPECT_EQ(root->Find("Front")->Layer(), 19) << "only the root and the panels go back";
    // An empty reference must be accepted without effect.
    clsUiRenderSupport::DispOn({});
}

TEST_F(SceneHelpers, AButtonIsTintedOnlyOnceItsColliderChanges) {
    const Ref<SceneObject> root = Scenes::LoadText("Tint", R"(
        <UIRoot name="Root" layer="16">
          <Object name="Holder" script="AtachChangeButtonColor">
            <Sprite name="Mark" sprite="white" size="20" color="#ff0000"/>
            <Button name="Go" bind="m_Button" size="100 40">出陣</Button>
          </Object>
        </UIRoot>)");
    World::Step();
    const Ref<Sprite> mark = root->FindRecursive("Mark")->GetComponent<Sprite>();
    EXPECT_EQ(mark->GetColor(), Color::FromBytes(255, 0, 0)) << "nothing is tinted before a change";
    // Switching touch off changes the collider, and the script picks that up on the next step.
    root->FindRecursive("Go")->GetComponent<Button>()->SetTouchable(false);
    World::Step();
    EXPECT_EQ(mark->GetColor(), Color::Grey());
    root->FindRecursive("Go")->GetComponent<Button>()->SetTouchable(true);
    World::Step();
    // White and not the red of the layout: the tint replaces the sprite's own colour and does not
    // bring it back.
    EXPECT_EQ(mark->GetColor(), Color::White());
}

TEST_F(SceneHelpers, WaitingMayActAtOnceButADelayNeverDoes) {
    const Ref<SceneObject> object = SceneObject::Create("Owner");
    // The routines need a component as their owner, and a panel will do.
    Component& owner = *object->AddComponent<Panel>();
    int waited = 0, delayed = 0;
    (void)BehaviourExtension::Waiting(
        owner, [] { return true; }, [&] { ++waited; });
    (void)BehaviourExtension::Delay(owner, 0, [&] { ++delayed; });
    // The condition already held, so the action ran inside the call itself. A delay of 0 still
    // waits for a frame.
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(delayed, 0);
    World::Step();
    World::Step();
    EXPECT_EQ(delayed, 1);
}

class SwapOfDecks : public SceneHelpers {
protected:
    SwapOfDecks() {
        m_root = Scenes::LoadText("Swap", R"(
            <Object name="Screen" script="SwapManager">
              <Object name="Item" at="10 20"/>
            </Object>)");
        m_swap = m_root->GetComponent<SwapManager>();
        m_swap->onStartSwapCallback = [this] { ++m_starts; };
        m_swap->onEndSwapCallback = [this] { ++m_ends; };
    }

    Ref<SceneObject> m_root;
    Ref<SwapManager> m_swap;
    Deck m_first = MakeDeck(1);
    Deck m_second = MakeDeck(5);
    int m_starts = 0, m_ends = 0;
};

TEST_F(SwapOfDecks, ASwapGivesEachRowCopiesOfTheOthersCards) {
    m_swap->OnStartSwap(m_root->Find("Item"), 3, {}, false);
    EXPECT_EQ(m_swap->state(), SwapManager::eState::eStart);
    // Child 0 is the item itself, so the copy that follows the finger is child 1.
    const Ref<SceneObject> copy = m_root->Child(1);
    EXPECT_EQ(copy->Layer(), 17);
    EXPECT_EQ(copy->Position(), m_root->Find("Item")->Position());
    EXPECT_EQ(copy->GetComponent<Panel>()->Depth(), 3);
    EXPECT_TRUE(copy->GetComponent<DragObject>());

    // Kept for the comparison below, because the ids would agree whether the card was copied or
    // merely moved.
    const auto formerSecond = m_second[0];
    // Both decks are rewritten in place: the first now holds 5 and 6, the second 1 and 2.
    m_swap->SwapItem(m_first, m_second);
    EXPECT_EQ(m_swap->state(), SwapManager::eState::eSwapItem);
    EXPECT_EQ(m_first[0]->id, 5);
    EXPECT_EQ(m_second[1]->id, 2);
    EXPECT_NE(m_first[0], formerSecond) << "a copy";
    m_swap->OnEndSwap();
    EXPECT_EQ(m_swap->state(), SwapManager::eState::eEnd);
    EXPECT_EQ(m_starts, 1);
    EXPECT_EQ(m_ends, 1);
    World::Step();
    EXPECT_FALSE(copy);
}

TEST_F(SwapOfDecks, ARefusedSwapIsUndoneAndAPauseEndsTheDrag) {
    // Answering true marks the swap as refused. The error callback then runs within SwapItem and
    // swaps the decks back.
    m_swap->onEndSwapItemCallback = [] { return true; };
    m_swap->onEndSwapItemErrorCallback = [this] { m_swap->SwapItemError(m_first, m_second); };
    m_swap->OnStartSwap(m_root->Find("Item"), 0, {}, false);
    m_swap->SwapItem(m_first, m_second);
    EXPECT_EQ(m_swap->state(), SwapManager::eState::eSwapItemError);
    EXPECT_EQ(m_first[0]->id, 1);
    EXPECT_THAT(m_first[0]->skills, testing::ElementsAre(1));
    EXPECT_EQ(m_second[0]->id, 5);
    // The start is counted once for OnStartSwap and once more while the refused swap is undone.
    EXPECT_EQ(m_starts, 2);
    m_swap->OnApplicationPauseProc(true);
    EXPECT_EQ(m_swap->state(), SwapManager::eState::eEnd);
    EXPECT_EQ(m_ends, 1);
}

TEST_F(SwapOfDecks, TheLeftEdgeAreaLeavesOutItsRightEdge) {
    const SwapManager::Area left = m_swap->leftArea();
    EXPECT_TRUE(left.Contains({0, 0}));
    EXPECT_FALSE(left.Contains({left.width, 10}));
    // The left area ends before its own width, and the right one already covers four times that
    // width.
    EXPECT_TRUE(m_swap->rightArea().Contains({left.width * 4, 10}));
}

}  // namespace
}  // namespace tw
