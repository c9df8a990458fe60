/*
 * Checks what is drawn, and in which order, when sprites, panels, clips and culling components are
 * combined. The fixture builds an atlas on a plain white texture and a root object, the tests hang
 * sprites below that root, and Stacking turns the tree into a draw list or a list of entries.
 * Results are read back in UI units with the root's middle at 0, 0. The world is global, so the
 * fixture clears it after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/Material.h"
#include "widgets/ChildCulling.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Stacking.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

/// Turns down every child named "Far".
class FarCulling : public ChildCulling {
    COMPONENT(FarCulling, ChildCulling);

public:
    // Neither the clip nor the position matters here; the answer depends on the child alone. The
    // returned function captures nothing, so it may outlive this call.
    MayShow ShownIn(const ClipArea&, Vector3) const override {
        return [](const SceneObject& child) { return child.Name() != "Far"; };
    }
};
DEFINE_COMPONENT(FarCulling) {}

struct PaintingTest : testing::Test {
    PaintingTest() {
        auto material = std::make_shared<Material>();
        material->texture = std::make_shared<Texture>("Sheet", Image(100, 100, {255, 255, 255, 255}));
        atlas = std::make_shared<Atlas>(material);
        // A 40 by 20 frame with borders of 10 at the sides and 5 at the top and bottom.
        atlas->AddSprite({"frame", {0, 0, 40, 20}, {10, 5, 20, 10}});
        // Without an inner rectangle the dot comes out as one quad, where the frame gives nine, so
        // a test can count dots by counting quads.
        atlas->AddSprite("dot", {50, 50, 10, 10});
        root = SceneObject::Create("Root");
        root->AddComponent<UIRoot>();
    }
    ~PaintingTest() override { World::Clear(); }

    // The name serves both as the object's name and as the sprite's name in the atlas, so it must
    // be frame or dot. A test that needs another object name renames the object afterwards.
    Ref<Sprite> AddSprite(const Ref<SceneObject>& parent, std::string_view name, Vector2 size, int depth = 0) {
        const Ref<Sprite> sprite = SceneObject::Create(std::string(name), parent)->AddComponent<Sprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(std::string(name));
        sprite->SetSize(size);
        sprite->SetDepth(depth);
        return sprite;
    }

    /// The corners of each drawn quad in UI units, as its lower left and upper right.
    std::vector<Rect> Quads() {
        list.Clear();
        Stacking::PaintAll(list);
        std::vector<Rect> quads;
        for (const DrawList::Item& item : list.Items()) {
            // Six indices are two triangles, which make one quad for plain and sliced sprites. The
            // radial fills are checked through the item's own bounds instead.
            for (uint32_t i = 0; i < item.indexCount; i += 6) {
                const auto& vertices = list.Vertices();
                const auto& indices = list.Indices();
                Vector2 min(1e9f), max(-1e9f);
                for (uint32_t k = 0; k < 6; ++k) {
                    const Vector2 at(vertices[indices[item.firstIndex + i + k]].position);
                    min = glm::min(min, at / UIRoot::kUnit);
                    max = glm::max(max, at / UIRoot::kUnit);
                }
                // Rounding removes the float error of the division, so callers can compare whole
                // units exactly.
                quads.push_back(Rect::FromCorners(glm::round(min), glm::round(max)));
            }
        }
        return quads;
    }

    std::shared_ptr<Atlas> atlas;
    Ref<SceneObject> root;
    DrawList list;
};

TEST_F(PaintingTest, ASlicedSpriteKeepsItsBordersAtAnySize) {
    AddSprite(root, "frame", {200, 100});
    const std::vector<Rect> quads = Quads();
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0], Rect(-100, -50, 10, 5)) << "the lower left corner";
    // The frame spans -100 to 100 and -50 to 50. Taking off 10 at either side and 5 above and
    // below leaves 180 by 90.
    EXPECT_EQ(quads[4], Rect(-90, -45, 180, 90)) << "the middle stretches";
    EXPECT_EQ(quads[8], Rect(90, 45, 10, 5)) << "the upper right corner";

    // Smaller than its borders, the borders shrink together.
    root->Child(0)->SetLocalScale({10, 100, 1});
    // Each axis shrinks on its own. A width of 10 cannot hold two borders of 10, so each gets 5,
    // while a height of 100 still has room for 5 and 5.
    EXPECT_EQ(Quads()[0], Rect(-5, -50, 5, 5));
}

TEST_F(PaintingTest, AFilledSpriteDrawsOnlyItsShare) {
    const Ref<Sprite> bar = AddSprite(root, "dot", {100, 20});
    bar->SetDrawType(SpriteType::Filled);
    bar->SetFillAmount(0.25f);
    // A quarter of 100 is 25 units: from -50 to -25 as it stands, from 25 to 50 when inverted.
    EXPECT_THAT(Quads(), testing::ElementsAre(Rect(-50, -10, 25, 20)));
    bar->SetFillInverted(true);
    EXPECT_THAT(Quads(), testing::ElementsAre(Rect(25, -10, 25, 20)));

    bar->SetFillDirection(FillDirection::Radial);
    bar->SetFillInverted(false);
    bar->SetFillAmount(0.25f);
    list.Clear();
    Stacking::PaintAll(list);
    ASSERT_EQ(list.Items().size(), 1u);
    EXPECT_EQ(list.Items()[0].indexCount, 6u) << "a quarter turn from the top is two triangles";
    EXPECT_NEAR(list.Items()[0].min.x, 0, 1e-6f);
    EXPECT_NEAR(list.Items()[0].max.y / UIRoot::kUnit, 10, 1e-3f);

    // A half turn about the lower edge's middle begins at the left; inverted, it ends at the right.
    const auto extent = [&](FillDirection direction, float amount, bool inverted) {
        bar->SetFillDirection(direction);
        bar->SetFillAmount(amount);
        bar->SetFillInverted(inverted);
        list.Clear();
        Stacking::PaintAll(list);
        // ASSERT_EQ would not compile here: it returns without a value, and this lambda returns a
        // pair.
        EXPECT_EQ(list.Items().size(), 1u);
        return std::pair(list.Items()[0].min / UIRoot::kUnit, list.Items()[0].max / UIRoot::kUnit);
    };
    EXPECT_NEAR(extent(FillDirection::Radial180, 0.5f, false).second.x, 0, 1e-3f) << "the left half";
    EXPECT_NEAR(extent(FillDirection::Radial180, 0.5f, true).first.x, 0, 1e-3f) << "the right half";
    EXPECT_NEAR(extent(FillDirection::Radial180, 1, false).first.x, -50, 1e-3f);
    // A quarter turn about the lower left corner begins at the top: a quarter of it reaches the top edge short of
    // the middle.
    const auto [low, high] = extent(FillDirection::Radial90, 0.25f, false);
    EXPECT_NEAR(low.x, -50, 1e-3f);
    // The angle is taken on a square that is then stretched to 100 by 20. A quarter of 90 degrees
    // is 22.5, whose tangent of 0.414 times the width is 41.4, so the top edge is met at about
    // -8.6.
    EXPECT_NEAR(high.x, -50 + 50 * 2 * std::tan(glm::radians(22.5f)), 0.01f);
    EXPECT_NEAR(extent(FillDirection::Radial90, 0.25f, true).first.y, -10, 1e-3f) << "it ends along the lower edge";
}

TEST_F(PaintingTest, PanelsKeepTheirWidgetsTogetherByDepthAndFadeAndClipThem) {
    const Ref<SceneObject> back = SceneObject::Create("Back", root);
    const Ref<Panel> backPanel = back->AddComponent<Panel>();
    backPanel->SetAlpha(0.5f);
    backPanel->SetClipping(Clipping::Hard);
    backPanel->SetClipRange({0, 0, 40, 40});
    AddSprite(back, "dot", {100, 10}, 5)->Object()->SetLocalPosX(-300);
    const Ref<SceneObject> front = SceneObject::Create("Front", root);
    front->AddComponent<Panel>()->SetDepth(1);
    AddSprite(front, "dot", {10, 10}, 0)->Object()->SetLocalPosX(300);
    AddSprite(root, "dot", {10, 10}, 3);

    // The loose sprite is at depth 3 among panels at depths 0 and 1; the deep sprite stays inside its panel.
    const std::vector<Stacking::Entry> order = Stacking::Gather();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].widget->Object()->Parent()->Name(), "Back");
    EXPECT_EQ(order[1].widget->Object()->Parent()->Name(), "Front");
    EXPECT_EQ(order[2].widget->Object()->Parent()->Name(), "Root");
    EXPECT_FLOAT_EQ(order[0].context.alpha, 0.5f);
    // The clip range is a centre and a size, so 40 wide about 0 ends at 20. The sprite at -300
    // lies far outside and is listed all the same: Gather hands the clip on without applying it.
    EXPECT_NEAR(order[0].context.clip.max.x / UIRoot::kUnit, 20, 1e-3f);
    EXPECT_EQ(order[1].context.clip, ClipArea{});
}

TEST_F(PaintingTest, ASpriteWhollyOutsideItsClipIsNotPaintedAndOneThatReachesIntoItIs) {
    const Ref<SceneObject> view = SceneObject::Create("View", root);
    const Ref<Panel> panel = view->AddComponent<Panel>();
    panel->SetClipping(Clipping::Hard);
    panel->SetClipRange({0, 0, 40, 40});
    const auto paintedAt = [&](float x, float degrees) {
        const Ref<Sprite> dot = AddSprite(view, "dot", {10, 10});
        dot->Object()->SetLocalPosX(x);
        dot->Object()->SetLocalEulerAngles({0, 0, degrees});
        list.Clear();
        Stacking::PaintAll(list);
        // Removed at once, or the next call would find this dot in the tree as well.
        dot->Object()->DestroyNow();
        return !list.Items().empty();
    };
    // The clip ends 20 from the middle; the dot reaches 5 from its own, or 7.07 turned by 45 degrees.
    EXPECT_FALSE(paintedAt(30, 0));
    EXPECT_FALSE(paintedAt(-25, 0)) << "touching the clip's edge from outside";
    EXPECT_TRUE(paintedAt(24, 0));
    EXPECT_TRUE(paintedAt(26, 45)) << "turned, a corner reaches in";
    EXPECT_FALSE(paintedAt(28, 45));
}

TEST_F(PaintingTest, TheDrawingLeavesOutWhatACullingComponentTurnsDownButTouchesAndListsDoNot) {
    const Ref<SceneObject> board = SceneObject::Create("Board", root);
    const Ref<FarCulling> culling = board->AddComponent<FarCulling>();
    AddSprite(board, "dot", {10, 10});
    const Ref<Sprite> far = AddSprite(board, "dot", {10, 10});
    far->Object()->SetName("Far");
    AddSprite(far->Object(), "dot", {10, 10});
    EXPECT_EQ(Quads().size(), 1u) << "the far child and all it holds are left out";
    // Gather passes over the culling, so it still lists the near dot, the far one and the one
    // below it.
    EXPECT_EQ(Stacking::Gather().size(), 3u);
    culling->SetEnabled(false);
    EXPECT_EQ(Quads().size(), 3u);
}

}  // namespace
}  // namespace tw
