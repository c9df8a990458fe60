// Pictures drawn as the convex outline of what they cover: the outline encloses every covered pixel, and the screen
// shows the same as with the whole rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Graphics.h"
#include "engine/render/Outline.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

bool Encloses(std::span<const Vector2> polygon, Vector2 point) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x) < -1e-3f) return false;
    }
    return true;
}

TEST(Outline, TheHullDropsInnerAndStraightPointsAndFewerCornersStillEncloseIt) {
    EXPECT_EQ(ConvexHull({{0, 0}, {2, 0}, {1, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 2}}),
              (std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(ConvexHull({{0, 0}, {1, 1}, {2, 2}}).size(), 2u) << "all on one line";

    std::vector<Vector2> circle;
    for (int i = 0; i < 40; ++i) {
        const float angle = float(i) * 2 * std::numbers::pi_v<float> / 40;
        circle.push_back({10 * std::cos(angle), 10 * std::sin(angle)});
    }
    const std::vector<Vector2> octagon = WithFewerCorners(circle, 8, 0.1f);
    EXPECT_EQ(octagon.size(), 8u);
    for (const Vector2& point : circle) EXPECT_TRUE(Encloses(octagon, point)) << point.x << "," << point.y;
    EXPECT_LT(DoubleArea(octagon), DoubleArea(circle) * 1.06f);
    const std::vector<Vector2> loose = WithFewerCorners(circle, 3, 0.01f);
    EXPECT_GT(loose.size(), 3u) << "stops at its share of added area";
    EXPECT_LE(DoubleArea(loose), DoubleArea(circle) * 1.01f);
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(WithFewerCorners(square, 3, 10), square) << "no two neighbours of an edge of a square meet";
}

TEST(Outline, CuttingToARectangleKeepsWhatIsInside) {
    const std::vector<Vector2> diamond{{0, -2}, {2, 0}, {0, 2}, {-2, 0}};
    const std::vector<Vector2> cut = CutToRect(diamond, {-1, -3, 4, 6});
    EXPECT_FLOAT_EQ(DoubleArea(cut) / 2, 8 - 2 * 0.5f) << "the left corner is cut off";
    for (const Vector2& corner : cut) EXPECT_GE(corner.x, -1);
    EXPECT_EQ(CutToRect(diamond, {-2, -2, 4, 4}).size(), 4u) << "wholly inside";
    EXPECT_TRUE(CutToRect(diamond, {3, 3, 1, 1}).empty());
}

TEST(Outline, CuttingToAConvexPolygonKeepsWhatIsInsideIt) {
    const std::vector<Vector2> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    struct Case {
        std::vector<Vector2> convex;
        float area;
    };
    // The lower right half; a triangle wholly inside; a square beyond; a house whose roof cuts the top corners.
    for (const Case& c :
         {Case{{{0, 0}, {4, 0}, {4, 4}}, 8}, Case{{{1, 1}, {3, 1}, {2, 3}}, 2},
          Case{{{5, 0}, {6, 0}, {6, 1}, {5, 1}}, 0}, Case{{{-1, -1}, {5, -1}, {5, 2}, {2, 5}, {-1, 2}}, 15}}) {
        const std::vector<Vector2> cut = CutToPolygon(square, c.convex);
        EXPECT_FLOAT_EQ(DoubleArea(cut) / 2, c.area) << c.convex.size() << " corners";
        for (const Vector2& corner : cut) {
            EXPECT_TRUE(Encloses(c.convex, corner));
            EXPECT_TRUE(Encloses(square, corner));
        }
    }
    EXPECT_TRUE(IsInsideConvex(square, {4, 2})) << "on an edge";
    EXPECT_FALSE(IsInsideConvex(square, {4.01f, 2}));
    EXPECT_FALSE(IsInsideConvex({}, {0, 0}));
}

constexpr int kSide = 64;

/// A diamond whose alpha fades to nothing at its edges, in the middle of a clear square; a neighbour above it in the
/// sheet comes to the square's very edge, so that filtering carries a little of it into the square.
Image DiamondSheet() {
    Image sheet(kSide, kSide + 8);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float inside = 1 - (std::abs(x + 0.5f - 32) / 24 + std::abs(y + 0.5f - 36) / 14);
            if (inside > 0)
                sheet.At(x, y + 8) = {200, uint8_t(4 * x), uint8_t(4 * y), uint8_t(std::min(255.f, inside * 900))};
        }
    }
    for (int x = 20; x < 44; ++x) sheet.At(x, 7) = {255, 255, 255, 255};
    return sheet;
}

struct OutlinedDrawing : testing::Test {
    OutlinedDrawing() {
        Window::OpenOffscreen();
        Screen::SetSize(240, 160);
        root = Scenes::LoadText("Outlines", R"(
            <UIRoot name="Root" layer="5"/>
            <Camera name="Ui" layers="5" script="UICamera"/>)");
        World::Step();
    }
    ~OutlinedDrawing() override { World::Clear(); }

    /// Both as the outline and whole; the first draw teaches the texture which pixels it covers.
    std::pair<Image, Image> DrawnBothWays(const std::function<void(bool)>& outline) {
        outline(true);
        Graphics::Capture();
        const Image outlined = Graphics::Capture();
        const size_t triangles = Graphics::Prepare().Indices().size();
        outline(false);
        const Image whole = Graphics::Capture();
        EXPECT_NE(Graphics::Prepare().Indices().size(), triangles) << "drawn as an outline";
        return {outlined, whole};
    }

    Ref<SceneObject> root;

    static int LargestDifference(const Image& a, const Image& b) {
        int largest = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            const Pixel p = a.pixels[i], q = b.pixels[i];
            for (const int d : {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}) largest = std::max(largest, std::abs(d));
        }
        return largest;
    }
};

TEST_F(OutlinedDrawing, ASpriteShowsWhatItsWholeRectangleShowsAtAnySizeAndTurn) {
    auto material = std::make_shared<Material>();
    material->texture = std::make_shared<Texture>("Diamonds", DiamondSheet());
    const auto atlas = std::make_shared<Atlas>(material);
    atlas->AddSprite("diamond", {0, 8, kSide, kSide});
    const Ref<Sprite> sprite = SceneObject::Create("Diamond", root)->AddComponent<Sprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("diamond");
    sprite->SetColor({1, 1, 1, 0.8f});
    struct Case {
        float size;
        float turn;
        Vector2 at;
    };
    // Shrunk, as it is, grown, turned, and off the pixel grid.
    for (const Case& c :
         {Case{25, 0, {0, 0}}, Case{64, 0, {0.5f, 0}}, Case{150, 0, {0.3f, 0.7f}}, Case{90, 30, {-0.25f, 0.4f}}}) {
        sprite->SetSize({c.size, c.size});
        sprite->Object()->SetLocalEulerAngles({0, 0, c.turn});
        sprite->Object()->SetLocalPosition({c.at, 0});
        const auto [outlined, whole] = DrawnBothWays([&](bool on) { atlas->SetOutlined(on); });
        // Interpolated over other triangles, a texture coordinate may round another way, and a pixel by one step.
        EXPECT_LE(LargestDifference(outlined, whole), 1) << "size " << c.size << ", turn " << c.turn;
    }
}

TEST_F(OutlinedDrawing, AHalvedPictureIsOutlinedWithWhatItsHalvingSpreads) {
    auto material = std::make_shared<Material>();
    // A hard-edged wedge whose edges fall inside the pixels of the halved picture.
    Image block(kSide, kSide);
    for (int y = 21; y < 43; ++y)
        for (int x = 17; x < 17 + y - 19; ++x) block.At(x, y) = {90, 160, 250, 255};
    material->texture = std::make_shared<Texture>("Block", std::move(block), 2.0f);
    // Never drawn at more than one pixel to a unit: uploaded at half its size.
    material->texture->SetLargestScreenScale([] { return 1.0f; });
    const auto atlas = std::make_shared<Atlas>(material);
    atlas->AddSprite("block", {0, 0, kSide / 2, kSide / 2});
    const Ref<Sprite> sprite = SceneObject::Create("Block", root)->AddComponent<Sprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("block");
    sprite->SetSize({150, 150});
    const auto [outlined, whole] = DrawnBothWays([&](bool on) { atlas->SetOutlined(on); });
    EXPECT_LE(LargestDifference(outlined, whole), 1);
}

TEST_F(OutlinedDrawing, ParticlesShowWhatTheirWholeQuadsShow) {
    Image picture(kSide, kSide);
    const Image sheet = DiamondSheet();
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) picture.At(x, y) = sheet.At(x, y + 8);
    const auto outlined = std::make_shared<Texture>("Puff", picture);
    // A picture that repeats is drawn whole; with clear edges it looks the same.
    const auto whole = std::make_shared<Texture>("Puff", picture);
    whole->SetRepeats(true);
    const Ref<SceneObject> object = SceneObject::Create("Puffs", root);
    const Ref<ParticleSystem> system = object->AddComponent<ParticleSystem>();
    const Ref<ParticleSystemRenderer> renderer = object->AddComponent<ParticleSystemRenderer>();
    auto material = std::make_shared<Material>();
    renderer->SetMaterial(material);
    system->SetRateOverTime(0);
    system->Pause();
    std::vector<Particle> particles;
    for (int i = 0; i < 5; ++i) {
        particles.push_back({.position = {-90.3f + 41 * float(i), 7.6f * float(i) - 20, 0},
                             .velocity = {float(i), 1, 0},
                             .startSize = 12 + 25 * float(i),
                             .color = {255, 230, 200, uint8_t(120 + 30 * i)},
                             .remainingLifetime = 1,
                             .startLifetime = 1});
    }
    system->SetParticles(particles);
    const auto [withOutline, withWhole] = DrawnBothWays([&](bool on) { material->texture = on ? outlined : whole; });
    EXPECT_LE(LargestDifference(withOutline, withWhole), 1);
}

/// A square that is opaque but for its edges, which fade over three pixels.
Image SoftSquare() {
    Image square(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int edge = std::min({x, y, 31 - x, 31 - y});
            square.At(x, y) = {40, uint8_t(4 * x), 150, uint8_t(std::min(255, 85 * edge))};
        }
    }
    return square;
}

TEST_F(OutlinedDrawing, WhatOpaqueSpritesHideWhollyIsLeftOutAndNothingElse) {
    const auto backdrop = std::make_shared<Material>();
    backdrop->texture = std::make_shared<Texture>("Backdrop", Image(4, 4, Pixel{230, 220, 90, 255}));
    const auto wall = std::make_shared<Atlas>(backdrop);
    wall->AddSprite("wall", {0, 0, 4, 4});
    const Ref<Sprite> behind = SceneObject::Create("Backdrop", root)->AddComponent<Sprite>();
    behind->SetAtlas(wall);
    behind->SetSpriteName("wall");
    // The screen is 640 units high: 4 to a pixel here.
    behind->SetSize({960, 640});
    behind->SetDepth(-1);

    auto material = std::make_shared<Material>();
    material->texture = std::make_shared<Texture>("Tiles", SoftSquare());
    const auto atlas = std::make_shared<Atlas>(material);
    atlas->AddSprite("tile", {0, 0, 32, 32});
    // A panel that clips to the screen's edges, where the tiles' covers then end.
    const Ref<SceneObject> clipped = SceneObject::Create("Clipped", root);
    const Ref<Panel> panel = clipped->AddComponent<Panel>();
    panel->SetClipping(Clipping::Hard);
    panel->SetClipRange({0, 0, 960, 640});
    std::vector<Ref<Sprite>> tiles;
    for (int i = 0; i < 80; ++i) {
        tiles.push_back(SceneObject::Create("Tile", root)->AddComponent<Sprite>());
        tiles.back()->SetAtlas(atlas);
        tiles.back()->SetSpriteName("tile");
        tiles.back()->SetSize({192, 192});
    }
    struct Case {
        float pitch;
        float alpha;
        float turn;
        bool clipped;
        bool hides;
    };
    // The opaque middles, 39 pixels wide, overlap; they meet, but filtering softens the seams; they leave gaps; the
    // tiles are faded; they are turned; they are clipped to the screen. Bands of rows find less of the opaque middle
    // down than across, 30 pixels.
    for (const Case& c : {Case{28, 1, 0, false, true}, Case{38, 1, 0, false, false}, Case{42, 1, 0, false, false},
                          Case{28, 0.9f, 0, false, false}, Case{28, 1, 10, false, false}, Case{28, 1, 0, true, true}}) {
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Vector2 at = 4.0f * Vector2(-120 + c.pitch * float(i % 10), -80 + c.pitch * float(i / 10));
            tiles[i]->Object()->SetParent(c.clipped ? clipped : root);
            tiles[i]->Object()->SetLocalPosition({at, 0});
            tiles[i]->Object()->SetLocalEulerAngles({0, 0, c.turn});
            tiles[i]->SetColor({1, 1, 1, c.alpha});
        }
        // The first draw teaches the texture which of its pixels are opaque.
        atlas->SetOutlined(true);
        Graphics::Capture();
        const Image hiding = Graphics::Capture();
        const std::vector<Batcher::Call>& calls = Graphics::Prepare().Calls();
        const bool drawsBackdrop = std::ranges::any_of(
            calls, [&](const Batcher::Call& call) { return call.state.texture == backdrop->texture.get(); });
        const std::string what =
            fmt::format("pitch {}, alpha {}, turn {}, clipped {}", c.pitch, c.alpha, c.turn, c.clipped);
        EXPECT_EQ(drawsBackdrop, !c.hides) << what;
        atlas->SetOutlined(false);
        EXPECT_EQ(LargestDifference(hiding, Graphics::Capture()), 0) << what;
    }
}

TEST_F(OutlinedDrawing, ASpriteDrawsOnlyItsShownPartAndCoversOnlyThere) {
    auto material = std::make_shared<Material>();
    material->texture = std::make_shared<Texture>("Diamonds", DiamondSheet());
    const auto atlas = std::make_shared<Atlas>(material);
    atlas->AddSprite("diamond", {0, 8, kSide, kSide});
    atlas->SetOutlined(true);
    const Ref<Sprite> sprite = SceneObject::Create("Diamond", root)->AddComponent<Sprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("diamond");
    sprite->SetSize({600, 600});
    Graphics::Capture();
    const Image whole = Graphics::Capture();
    // The lower half of its bounds, which run from -300 to 300 units: 75 pixels each way of the middle.
    sprite->SetShownParts({{{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}});
    const Image lower = Graphics::Capture();
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 240; ++x) {
            // Rows from the top: the middle of the sprite is row 80.
            if (y > 81) {
                EXPECT_LE(std::abs(lower.At(x, y).g - whole.At(x, y).g), 1) << x << "," << y;
            } else if (y < 79) {
                EXPECT_EQ(lower.At(x, y), (Pixel{0, 0, 0, 255})) << x << "," << y;
            }
        }
    }
}

/// A picture whose every pixel differs from its neighbours, so that a tile drawn from the wrong place shows.
Image BackdropPicture() {
    Image picture(120, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x) picture.At(x, y) = {uint8_t(2 * x), uint8_t(3 * y), uint8_t(x * y), 255};
    return picture;
}

TEST_F(OutlinedDrawing, APictureWithACoveredTestLeavesOutItsHiddenTilesAndDrawsTheRestAsBefore) {
    auto material = std::make_shared<Material>();
    material->texture = std::make_shared<Texture>("Backdrop", BackdropPicture());
    const auto atlas = std::make_shared<Atlas>(material);
    atlas->AddSprite("backdrop", {0, 0, 120, 80});
    const Ref<Sprite> backdrop = SceneObject::Create("Backdrop", root)->AddComponent<Sprite>();
    backdrop->SetAtlas(atlas);
    backdrop->SetSpriteName("backdrop");
    backdrop->SetSize({960, 640});
    const Image whole = Graphics::Capture();
    const size_t wholeIndices = Graphics::Prepare().Indices().size();

    backdrop->SetCoveredTest([](std::span<const Vector3, 4>) { return false; });
    EXPECT_EQ(LargestDifference(Graphics::Capture(), whole), 0) << "in rows of tiles";

    // What lies wholly left of the middle is hidden: tiles of 60 units, 15 pixels, half of them.
    backdrop->SetCoveredTest([](std::span<const Vector3, 4> corners) {
        return std::ranges::all_of(corners, [](const Vector3& corner) { return corner.x <= 0; });
    });
    const Image half = Graphics::Capture();
    EXPECT_EQ(Graphics::Prepare().Indices().size(), 9 * wholeIndices) << "a rectangle for each row of tiles";
    for (int y = 0; y < 160; ++y) {
        for (int x = 0; x < 240; ++x) {
            const Pixel expected = x < 120 ? Pixel{0, 0, 0, 255} : whole.At(x, y);
            EXPECT_EQ(half.At(x, y), expected) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace tw
