// A frame whose first calls draw as in the frame before copies what they drew then, and draws only the rest anew.
#include <gtest/gtest.h>

#include <functional>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace tw {
namespace {

constexpr int kLayer = 21;
constexpr Pixel kGreen{0, 200, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

struct RepeatedFramesTest : testing::Test {
    RepeatedFramesTest() {
        Window::OpenOffscreen();
        Screen::SetSize(160, 90);
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->SetLayers({kLayer});
        camera->Object()->SetLocalPosition({0, 0, -5});
    }
    ~RepeatedFramesTest() override { World::Clear(); }

    /// A square of the picture, drawn in `queue`, `side` world units wide; the view is 2 high and 3.56 wide.
    static Ref<MeshRenderer> Square(const char* name, std::shared_ptr<Texture> texture, int queue, float side) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        object->SetLayer(kLayer);
        object->SetLocalScale({side, side, 1});
        const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>();
        material->texture = std::move(texture);
        material->queue = queue;
        renderer->SetMaterial(std::move(material));
        return renderer;
    }

    /// Whether the frame copied the calls that it began with from the frame before.
    static bool CopiesItsFirstCalls() {
        const std::vector<Graphics::CallTime> calls = Graphics::DrawTimingEachCall();
        return !calls.empty() && calls.front().texture.ends_with(", kept");
    }
};

TEST_F(RepeatedFramesTest, TheBoardIsDrawnOnceAndWhatMovesOverItAnewInEveryFrame) {
    Square("Board", std::make_shared<Texture>("Board", Image(4, 4, kGreen)), 3000, 4);
    const Ref<MeshRenderer> piece = Square("Piece", std::make_shared<Texture>("Piece", Image(4, 4, kBlue)), 3100, 0.4f);
    for (int frame = 0; frame < 5; ++frame) {
        const float x = -1 + 0.4f * float(frame);
        piece->Object()->SetLocalPosition({x, 0, 0});
        const Image image = Graphics::Capture();
        // The piece's centre in pixels, 45 of them to a unit.
        const int column = 80 + int(x * 45);
        EXPECT_EQ(image.At(column, 45), kBlue) << "frame " << frame;
        EXPECT_EQ(image.At(column - 18, 45), kGreen) << "where the piece was in the frame before, frame " << frame;
        EXPECT_EQ(image.At(column, 10), kGreen) << "frame " << frame;
    }
    EXPECT_TRUE(CopiesItsFirstCalls());
}

struct Change {
    const char* what;
    /// Makes the board, which fills the view, and returns what changes it.
    std::function<std::function<void()>(const Ref<MeshRenderer>& board)> make;
};

std::shared_ptr<Material> Showing(std::shared_ptr<Texture> texture) {
    auto material = std::make_shared<Material>();
    material->texture = std::move(texture);
    return material;
}

float s_pixelsPerUnit = 1;

TEST_F(RepeatedFramesTest, AChangeToWhatWasCopiedShowsInTheNextFrame) {
    const Change changes[] = {
        {"moved",
         [](const Ref<MeshRenderer>& board) {
             board->SetMaterial(Showing(std::make_shared<Texture>("Board", Image(4, 4, kGreen))));
             return [board] { board->Object()->SetLocalPosition({1, 0, 0}); };
         }},
        {"recoloured",
         [](const Ref<MeshRenderer>& board) {
             board->SetMaterial(Showing(std::make_shared<Texture>("Board", Image(4, 4, kGreen))));
             return [board] { board->OwnMaterial().color = Color(1, 0, 0, 1); };
         }},
        {"a picture pasted into its page",
         [](const Ref<MeshRenderer>& board) {
             const std::shared_ptr<Texture> page = Texture::WhitePage("Page", 4, 4);
             page->Paste(Image(4, 4, {255, 255, 255, 255}), 0, 0);
             board->SetMaterial(Showing(page));
             return [page] { page->Paste(Image(2, 2, {255, 255, 255, 0}), 0, 0); };
         }},
        {"its picture made to repeat",
         [](const Ref<MeshRenderer>& board) {
             Image halves(2, 1, {255, 0, 0, 255});
             halves.At(1, 0) = kGreen;
             const auto texture = std::make_shared<Texture>("Halves", std::move(halves));
             board->SetMaterial(Showing(texture));
             board->OwnMaterial().tiling = {2, 1};
             return [texture] { texture->SetRepeats(true); };
         }},
        {"its picture needed at a larger size",
         [](const Ref<MeshRenderer>& board) {
             Image corners(2, 2, {255, 0, 0, 255});
             corners.At(1, 0) = {0, 255, 0, 255};
             corners.At(0, 1) = {0, 0, 255, 255};
             const auto texture = std::make_shared<Texture>("Corners", std::move(corners), 2.0f);
             texture->SetLargestScreenScale([] { return s_pixelsPerUnit; });
             board->SetMaterial(Showing(texture));
             return [] { s_pixelsPerUnit = 2; };
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        s_pixelsPerUnit = 1;
        const Ref<MeshRenderer> board = Square("Board", nullptr, Material::kDefaultQueue, 4);
        const std::function<void()> apply = change.make(board);
        Graphics::Capture();
        Graphics::Capture();
        ASSERT_TRUE(CopiesItsFirstCalls());
        const Image before = Graphics::Capture();
        apply();
        const Image after = Graphics::Capture();
        EXPECT_TRUE(after.pixels != before.pixels);
        // Drawn anew into the copy, and then copied.
        EXPECT_TRUE(Graphics::Capture().pixels == after.pixels);
        EXPECT_TRUE(Graphics::Capture().pixels == after.pixels);
        board->Object()->Destroy();
        World::Step();
    }
    s_pixelsPerUnit = 1;
}

}  // namespace
}  // namespace tw
