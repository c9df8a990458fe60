/*
 * Checks the way from draw items to pixels: a list of quads goes through a batcher that merges
 * them into calls, and a capture shows what GL draws. The fixture places a camera that sees a
 * single layer, and several tests just compare the textures of the resulting calls, in order,
 * without drawing. Others put renderers into the world and read pixels back. Texture packing,
 * scaling, hit tests and damaged files are covered too. The world and the content path are shared
 * between tests, which clear or put back what they change.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/TemporaryFolder.h"

namespace tw {
namespace {

// The fixture's camera is given the game layer alone, so whatever lies on the edit layer must stay
// out of the calls and the picture.
constexpr int kGameLayer = 21;
constexpr int kEditLayer = 9;

std::shared_ptr<Texture> Plain(const char* name, Pixel colour) {
    return std::make_shared<Texture>(name, Image(4, 4, colour));
}

Material With(const std::shared_ptr<Texture>& texture, int queue = Material::kDefaultQueue) {
    Material material;
    material.texture = texture;
    material.queue = queue;
    return material;
}

/// A square of side 0.2 world units.
std::array<Vertex, 4> Square(Vector2 center, float z = 0) {
    // Texture coordinates are 0 or 1 by the side of the centre on which a corner lies. The lower
    // left corner has to stay the first, as the overlap test finds its items by it.
    const auto at = [&](float x, float y) { return Vertex{{center.x + x, center.y + y, z}, {x > 0, y > 0}, {}}; };
    return {at(-0.1f, -0.1f), at(-0.1f, 0.1f), at(0.1f, 0.1f), at(0.1f, -0.1f)};
}

struct DrawingTest : testing::Test {
    DrawingTest() {
        // The view is 320 by 180, so pixel (160, 90) is its middle. The camera stands at z -5 and
        // looks towards greater z, which makes an object at z -1 nearer than one at 0.
        Screen::SetSize(320, 180);
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->SetLayers({kGameLayer});
        camera->Object()->SetLocalPosition({0, 0, -5});
    }
    ~DrawingTest() override { World::Clear(); }

    /// The textures of the calls that the camera makes, in order.
    std::vector<const Texture*> Calls() {
        // A fresh batcher for each question, so that nothing is left over from an earlier list.
        Batcher batcher;
        batcher.AddPass(*camera, list);
        std::vector<const Texture*> textures;
        for (const Batcher::Call& call : batcher.Calls()) textures.push_back(call.state.texture);
        return textures;
    }

    Ref<Camera> camera;
    DrawList list;
    std::shared_ptr<Texture> red = Plain("Red", {255, 0, 0, 255});
    std::shared_ptr<Texture> blue = Plain("Blue", {0, 0, 255, 255});
};

TEST_F(DrawingTest, ItemsThatDoNotOverlapShareCallsAcrossAtlasesAndThoseThatDoKeepTheirOrder) {
    // Centres 0.3 apart leave gaps of 0.1 between squares of side 0.2. No square covers another,
    // so the three reds may be drawn together before the three blues.
    for (int i = 0; i < 6; ++i) list.AddQuad(With(i % 2 ? blue : red), {kGameLayer}, Square({i * 0.3f - 0.8f, 0}));
    EXPECT_EQ(Calls(), (std::vector<const Texture*>{red.get(), blue.get()}));

    list.Clear();
    // With centres 0.05 apart all three overlap. Merging the two reds would put the last one under
    // the blue, so three calls must remain.
    for (int i = 0; i < 3; ++i) list.AddQuad(With(i % 2 ? blue : red), {kGameLayer}, Square({i * 0.05f, 0}));
    EXPECT_EQ(Calls(), (std::vector<const Texture*>{red.get(), blue.get(), red.get()}));

    // The same through a perspective camera, with one item reaching behind it, which may cover anything.
    camera->SetFieldOfView(32.5f);
    list.Clear();
    for (int i = 0; i < 6; ++i) list.AddQuad(With(i % 2 ? blue : red), {kGameLayer}, Square({i * 0.3f - 0.8f, 0}, 1));
    EXPECT_EQ(Calls(), (std::vector<const Texture*>{red.get(), blue.get()}));
    std::array<Vertex, 4> across = Square({2, 2});
    // The camera is at z -5, so this corner lies behind it and the square has no usable outline on
    // the screen. It must count as overlapping everything: it cannot join the earlier reds, and
    // the blue added after it cannot join the earlier blues.
    across[0].position.z = -8;
    list.AddQuad(With(red), {kGameLayer}, across);
    list.AddQuad(With(blue), {kGameLayer}, Square({0.7f, 0.7f}));
    EXPECT_EQ(Calls(), (std::vector<const Texture*>{red.get(), blue.get(), red.get(), blue.get()}));
}

// Whatever the batcher merges, two items that overlap are drawn in their order: by queue, then as they were added.
TEST_F(DrawingTest, BatchingNeverReordersItemsThatOverlap) {
    constexpr int kItems = 300;
    const std::shared_ptr<Texture> textures[] = {red, blue, Texture::White()};
    // The fixed seed gives the same 300 squares on each run, so a failure can be repeated.
    Random random(7);
    std::vector<Vector2> centers;
    std::vector<int> queues;
    std::map<std::pair<float, float>, int> itemAt;
    for (int i = 0; i < kItems; ++i) {
        const float x = random.Range(-1.6f, 1.6f);
        const float y = random.Range(-0.9f, 0.9f);
        centers.emplace_back(x, y);
        // The key is compared exactly, without a tolerance. That works because Square computes the
        // corner from the same numbers, and the batcher is expected to hand positions on
        // unchanged; otherwise the lookup below throws.
        itemAt[{x - 0.1f, y - 0.1f}] = i;
        queues.push_back(random.Range(0, 2) == 0 ? 2000 : 3000);
        // The upper bound is exclusive for whole numbers, so this picks index 0, 1 or 2.
        const int texture = random.Range(0, 3);
        list.AddQuad(With(textures[texture], queues.back()), {kGameLayer, queues.back()}, Square(centers.back()));
    }
    // A second camera of the same layer makes a second pass over what the first left behind.
    const Ref<Camera> second = SceneObject::Create("Second")->AddComponent<Camera>();
    second->SetLayers({kGameLayer});
    second->Object()->SetLocalPosition({0.3f, 0, -5});
    // A later frame batches the same alike, whatever the earlier one left behind.
    Batcher batcher;
    batcher.AddPass(*camera, list);
    batcher.AddPass(*second, list);
    const size_t firstFrameCalls = batcher.Calls().size();
    // The same batcher is used again on purpose: state that outlived Clear would show as extra
    // passes or as another number of calls.
    batcher.Clear();
    batcher.AddPass(*camera, list);
    batcher.AddPass(*second, list);
    ASSERT_EQ(batcher.Passes().size(), 2U);
    EXPECT_EQ(batcher.Calls().size(), firstFrameCalls);

    for (const Batcher::Pass& pass : batcher.Passes()) {
        // An item that the pass leaves out keeps -1. One at x -1.6 ends at -1.5, for example,
        // while the second camera's view begins near -1.48.
        std::vector<int> drawnAt(kItems, -1);
        int sequence = 0;
        for (size_t call = pass.firstCall; call < pass.endCall; ++call) {
            const Batcher::Call& drawn = batcher.Calls()[call];
            // Each square takes six indices, two triangles, so every sixth index starts a new
            // item.
            for (uint32_t i = 0; i < drawn.indexCount; i += 6) {
                // The first corner of each square lies 0.1 below and left of its centre.
                const Vector3 corner = batcher.Vertices()[batcher.Indices()[drawn.firstIndex + i]].position;
                drawnAt[itemAt.at({corner.x, corner.y})] = sequence++;
            }
        }
        // Without this bound of 150 calls for 300 items, a batcher that merged nothing would pass
        // the order check below.
        ASSERT_LT(pass.endCall - pass.firstCall, size_t{kItems} / 2) << "the batcher merges calls at all";
        for (int a = 0; a < kItems; ++a) {
            for (int b = a + 1; b < kItems; ++b) {
                const Vector2 apart = glm::abs(centers[a] - centers[b]);
                // Two squares of side 0.2 overlap when their centres are less than 0.2 apart on
                // both axes. Other pairs may be drawn in either order.
                if (apart.x >= 0.2f || apart.y >= 0.2f || drawnAt[a] < 0 || drawnAt[b] < 0) continue;
                // Item a was added before b, so it comes first when the queues are equal. With a
                // in queue 3000 and b in 2000, b must be drawn first.
                const bool aFirst = queues[a] <= queues[b];
                EXPECT_EQ(drawnAt[a] < drawnAt[b], aFirst) << a << " and " << b;
            }
        }
    }
}

TEST_F(DrawingTest, ACameraDrawsOnlyItsLayersAndByQueueBeforeTheOrderOfAdding) {
    // The red is added first but has the later queue, so the blue must come out ahead of it.
    list.AddQuad(With(red, 3000), {kGameLayer, 3000}, Square({0, 0}));
    list.AddQuad(With(blue, 2000), {kGameLayer, 2000}, Square({0, 0}));
    list.AddQuad(With(Texture::White()), {kEditLayer}, Square({0, 0}));
    EXPECT_EQ(Calls(), (std::vector<const Texture*>{blue.get(), red.get()}));
}

// The camera sees x from -1.78 to 1.78 and y from -1 to 1. A clip that reaches beyond all of that, softness and all,
// cuts nothing that is drawn: the item is drawn as if it had none, in one call with its unclipped neighbours.
TEST_F(DrawingTest, AClipBeyondWhatTheCameraSeesIsDroppedAndAnyOtherKept) {
    // Gives one entry for each call, true if that call still carries a clip. A dropped clip lets
    // both squares share one call, {false}; a kept one splits them into {false, true}.
    const auto clipped = [&](ClipArea clip) {
        list.Clear();
        list.AddQuad(With(red), {kGameLayer}, Square({-1, 0}));
        // Across the right edge of the view, and so not well inside any of these clips.
        list.AddQuad(With(red), {kGameLayer, Material::kDefaultQueue, clip}, Square({1.75f, 0}));
        Batcher batcher;
        batcher.AddPass(*camera, list);
        std::vector<bool> clips;
        for (const Batcher::Call& call : batcher.Calls()) clips.push_back(call.state.clip != ClipArea());
        return clips;
    };
    EXPECT_EQ(clipped({.min = {-1.8f, -1.1f}, .max = {1.8f, 1.1f}}), std::vector<bool>{false});
    // The softness takes 1 from each side, which still leaves full strength out to 2, beyond the
    // 1.78 that the camera sees.
    EXPECT_EQ(clipped({.min = {-3, -3}, .max = {3, 3}, .softness = {1, 1}}), std::vector<bool>{false});
    EXPECT_EQ(clipped({.min = {-1.8f, -1.1f}, .max = {1.7f, 1.1f}}), (std::vector<bool>{false, true}))
        << "it cuts the item where the camera sees it";
    // Here the soft edge starts at 1.8 - 0.1 = 1.7, inside the view, although the clip itself ends
    // outside it.
    EXPECT_EQ(clipped({.min = {-1.8f, -1.1f}, .max = {1.8f, 1.1f}, .softness = {0.1f, 0}}),
              (std::vector<bool>{false, true}))
        << "its soft edge fades what the camera sees";
    camera->SetFieldOfView(32.5f);
    EXPECT_EQ(clipped({.min = {-1.8f, -1.1f}, .max = {1.8f, 1.1f}}), (std::vector<bool>{false, true}))
        << "a perspective camera keeps every clip";
}

TEST_F(DrawingTest, MaterialsAreSharedUntilAnObjectAsksForItsOwnCopy) {
    const auto shared = std::make_shared<Material>(With(red));
    shared->name = "Red";
    const Ref<MeshRenderer> first = SceneObject::Create("First")->AddComponent<MeshRenderer>();
    const Ref<MeshRenderer> second = SceneObject::Create("Second")->AddComponent<MeshRenderer>();
    first->SetMaterial(shared);
    second->SetMaterial(shared);
    // The first request makes the copy and later ones return it, so the black must not reach the
    // material that the first object still shares.
    second->OwnMaterial().color = Color::Black();
    EXPECT_EQ(first->SharedMaterial(), shared);
    EXPECT_EQ(second->SharedMaterial()->name, "Red (Instance)");
    EXPECT_EQ(&second->OwnMaterial(), second->SharedMaterial().get()) << "one copy for each object";
    EXPECT_EQ(shared->color, Color::White());
}

TEST_F(DrawingTest, PackingCopiesEachPicturePixelForPixelAndTellsWhereItWent) {
    const auto wide = std::make_shared<Texture>("Wide", Image(8, 2, {0, 255, 0, 255}));
    // The empty slot in the middle must keep its index, so that places line up with the list that
    // was passed in; it gets an empty place.
    const Texture::Packed packed = Texture::Pack("Icons", {red, nullptr, wide});
    ASSERT_EQ(packed.places.size(), 3U);
    EXPECT_EQ(packed.places[1], Rect());
    const Image page = packed.texture->ReadPixels();
    for (const auto& [index, colour] : {std::pair(0, Pixel{255, 0, 0, 255}), std::pair(2, Pixel{0, 255, 0, 255})}) {
        const Rect place = packed.places[index];
        // Places count from the lower left, pixels from the top left.
        const int x = static_cast<int>(place.x * page.width);
        // The place's upper edge is measured from the bottom, so it is taken from 1 to get the
        // pixel row counted from the top.
        const int top = static_cast<int>((1 - place.Max().y) * page.height);
        EXPECT_EQ(page.At(x, top), colour) << index;
        EXPECT_EQ(place.width * page.width, index == 0 ? 4 : 8);
    }
}

// The effects' atlas may be packed from a picture that another scene drew, and so let go of, long before.
TEST_F(DrawingTest, AGamePictureLetGoAtItsUploadIsPackedWithItsPixels) {
    Window::OpenOffscreen();
    const std::shared_ptr<Texture> glow = Texture::Load("Texture/Effect/fx_glow");
    ASSERT_TRUE(glow);
    // Read before Bind uploads the picture, to have something to compare with once its pixels are
    // let go.
    const Image before = glow->ReadPixels();
    glow->Bind();
    // Counts the errors logged from here on: packing has to get the pixels back without reporting
    // one.
    const Log::ExpectedErrors errors;
    const Image page = Texture::Pack("Effects", {glow}, 0).texture->ReadPixels();
    EXPECT_EQ(errors.Count(), 0);
    ASSERT_GE(page.width, before.width);
    int same = 0;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) same += page.At(x, y) == before.At(x, y);
    }
    EXPECT_EQ(same, before.width * before.height);
}

TEST_F(DrawingTest, MeshesKnowTheirBoundsAndTrailsFollowTheirObject) {
    Mesh mesh;
    mesh.vertices = {{-1, 2, 0}, {3, 4, 5}};
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.bounds.Min(), Vector3(-1, 2, 0));
    EXPECT_EQ(mesh.bounds.Max(), Vector3(3, 4, 5));

    const Ref<SceneObject> comet = SceneObject::Create("Comet");
    comet->SetLayer(kGameLayer);
    const Ref<TrailRenderer> trail = comet->AddComponent<TrailRenderer>();
    trail->SetDuration(1);
    for (int frame = 0; frame < 10; ++frame) {
        // Moved before the step, so that each of the ten frames leaves the trail another place,
        // from 0 to 0.9.
        comet->SetLocalPosX(frame * 0.1f);
        World::Step();
    }
    const Batcher& batcher = Graphics::Prepare();
    ASSERT_EQ(batcher.Calls().size(), 1U);
    // Ten places make nine pieces of two triangles, 54 indices.
    EXPECT_EQ(batcher.Calls()[0].indexCount, 9 * 6U) << "a strip between the ten places it passed";
    // 40 frames are about 1.33 seconds, longer than the trail's duration of 1.
    for (int frame = 0; frame < 40; ++frame) World::Step();
    EXPECT_TRUE(Graphics::Prepare().Calls().empty()) << "a trail fades out when its object rests";
}

TEST_F(DrawingTest, SoftwareGlDrawsByQueueAndThroughAPerspectiveCamera) {
    camera->SetFieldOfView(32.5f);
    const auto square = [&](const char* name, const std::shared_ptr<Texture>& texture, int queue, float x) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(kGameLayer);
        object->SetLocalPosition({x, 0, 0});
        const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMaterial(std::make_shared<Material>(With(texture, queue)));
        return object;
    };
    square("Front", red, 3100, 0);
    // It is nearer to the camera, but its queue of 3000 comes before the 3100 of the red one. The
    // middle pixel therefore tells whether queue or depth decides.
    square("Nearer", blue, 3000, 0)->SetLocalPosZ(-1);
    const Ref<SceneObject> back = square("Back", blue, 3000, 0.9f);
    back->SetLocalEulerAngles({0, 60, 0});  // turned away, which a two-sided material still draws
    // It has the highest queue and a place of its own, so nothing but its layer can keep it out of
    // the picture.
    const Ref<SceneObject> hidden = square("Edit", red, 3200, -0.9f);
    hidden->SetLayer(kEditLayer);

    const Image image = Graphics::Capture();
    ASSERT_EQ(image.width, 320);
    EXPECT_EQ(image.At(160, 90), (Pixel{255, 0, 0, 255})) << "the later queue covers the earlier, even from behind";
    // At a distance of 5 this field of view shows about 62 pixels to a unit, so x 0.9 lies some 55
    // pixels from the middle.
    const Pixel right = image.At(160 + 55, 90);
    EXPECT_EQ(right, (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(image.At(160 - 55, 90), (Pixel{0, 0, 0, 255})) << "edit layers are never drawn";
    EXPECT_EQ(image.At(5, 5), (Pixel{0, 0, 0, 255}));
}

// At file scope because the function given to the texture captures nothing. The test sets it back
// to 1 when it is done.
float s_screenScale = 1;

TEST_F(DrawingTest, APictureKeepsOnlyThePixelsThatTheScreenShowsAndMoreWhenItGrows) {
    camera->SetFieldOfView(32.5f);
    // Two pixels to a unit, each corner another colour.
    Image corners(2, 2);
    corners.At(0, 0) = {255, 0, 0, 255};
    corners.At(1, 0) = {0, 255, 0, 255};
    corners.At(0, 1) = {0, 0, 255, 255};
    corners.At(1, 1) = {255, 255, 255, 255};
    // Two pixels to a unit make the picture one unit wide, about 62 pixels on the screen.
    const auto texture = std::make_shared<Texture>("Corners", std::move(corners), 2.0f);
    texture->SetLargestScreenScale([] { return s_screenScale; });
    const Ref<SceneObject> square = SceneObject::Create("Square");
    square->SetLayer(kGameLayer);
    square->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(With(texture)));
    const auto samples = [] {
        const Image image = Graphics::Capture();
        // Each point lies 15 pixels from the middle on both axes, well inside one quarter of the
        // square: upper left, upper right, lower left, lower right.
        return std::vector{image.At(145, 75), image.At(175, 75), image.At(145, 105), image.At(175, 105)};
    };

    // One pixel to a unit is all the screen needs: the four become their mean.
    const std::vector<Pixel> halved = samples();
    // Each colour channel is 255 in two of the four corners, so its mean is 127.5, rounded to 128.
    for (const Pixel& pixel : halved) EXPECT_EQ(pixel, (Pixel{128, 128, 128, 255}));

    // The same texture must now bring back the pixels that the first capture did without, as
    // neither it nor its material is replaced.
    s_screenScale = 2;
    const std::vector<Pixel> whole = samples();
    EXPECT_NE(whole[0], whole[1]);
    EXPECT_NE(whole[0], whole[3]);
    EXPECT_NE(whole[1], whole[2]);
    s_screenScale = 1;
}

TEST_F(DrawingTest, APictureUploadedOnceStillAnswersHitTestsWithoutItsBytes) {
    Image picture(2, 2, {255, 255, 255, 255});
    // The upper right pixel becomes a hole.
    picture.At(1, 0).a = 0;
    const auto texture = Texture::FromBytes("Holed", picture.ToPng());
    ASSERT_TRUE(texture);
    const Ref<SceneObject> square = SceneObject::Create("Square");
    square->SetLayer(kGameLayer);
    square->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(With(texture)));
    // The capture draws the texture and so uploads it; the hit tests must come after it to show
    // that they do not need the picture's bytes.
    Graphics::Capture();

    EXPECT_TRUE(texture->CoversAt({0.5f, 0.5f}));
    // Hit tests count in pixels from the top left, so this point falls in pixel (1, 0), the hole.
    // The one below it, in (1, 1), is covered.
    EXPECT_FALSE(texture->CoversAt({1.5f, 0.5f}));
    EXPECT_TRUE(texture->CoversAt({1.5f, 1.5f}));
    EXPECT_FALSE(texture->CoversAt({2.5f, 0.5f})) << "outside";
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST(DamagedPicture, IsNoPictureAndOneOfTheGamesOwnIsAnErrorThatNamesItsFile) {
    const std::string png = Image(16, 16, {255, 255, 255, 255}).ToPng();
    ASSERT_TRUE(Texture::FromBytes("Whole", png));
    // The cuts lose just the last byte, half of the file, or all but 40 bytes, which still hold
    // the whole PNG header of 33. A readable header or complete pixel data is thus not enough.
    for (const size_t kept : {png.size() - 1, png.size() / 2, size_t{40}}) {
        SCOPED_TRACE(kept);
        EXPECT_FALSE(Texture::FromBytes("Cut", png.substr(0, kept)));
    }

    const TemporaryFolder content;
    const std::string before = Paths::Content();
    // The content folder is a setting of the whole process, so the old one is kept and put back at
    // the end for the tests that follow.
    Paths::SetContent(content.Path());
    Files::CreateFolder(content / "resources/Atlas");
    Files::Write(content / "resources/Atlas/Cut.png", png.substr(0, png.size() / 2));
    EXPECT_FALSE(Texture::Load("Atlas/Absent")) << "a picture that is not there is no error of its own";
    try {
        // Load takes a name without folder or extension and looks below resources for the .png.
        // The error must give that full path, not the short name.
        Texture::Load("Atlas/Cut");
        ADD_FAILURE() << "a damaged picture of the game's own loads";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(content / "resources/Atlas/Cut.png"), std::string::npos)
            << error.what();
    }
    Paths::SetContent(before);
}

}  // namespace
}  // namespace tw
