#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/effects/composite/TreasureBoxOpenAnimation.h"
#include "widgets/Atlas.h"
#include "widgets/Driving.h"

namespace tw {
namespace {

struct TreasureBoxTest : testing::Test, Driving {
    TreasureBoxTest() {
        Scenes::LoadText("Box", R"(
            <Object name="Box" script="TreasureBoxOpenAnimation" m_TreasureBoxSkinnedMeshRendererA="Body"
                    m_TreasureBoxSkinnedMeshRendererB="Lid">
              <MeshRenderer name="Body"/>
              <MeshRenderer name="Lid"/>
            </Object>)");
        Frames(1);
    }
    static TreasureBoxOpenAnimation& Box() { return *World::Find("Box")->GetComponent<TreasureBoxOpenAnimation>(); }
    static MeshRenderer& Renderer(const char* name) { return *World::Find(name)->GetComponent<MeshRenderer>(); }
};

// Every kind shares the meshes: each kind's atlas holds the body and the lid where its packer put them.
TEST_F(TreasureBoxTest, TheMeshesTakeTheirPicturesFromWhereTheKindsAtlasHoldsThem) {
    auto material = std::make_shared<Material>();
    material->texture = std::make_shared<Texture>("Kind", Image(200, 100));
    const auto atlas = std::make_shared<Atlas>(material);
    atlas->AddSprite(TreasureBoxOpenAnimation::SPRITE_BODY, Rect{100, 0, 100, 50});
    atlas->AddSprite(TreasureBoxOpenAnimation::SPRITE_LID, Rect{0, 50, 50, 50});
    Box().SetTexture(atlas);
    // The quad's corners run from (0, 0) to (1, 1) over its own picture.
    const Mesh& body = *Renderer("Body").GetMesh();
    EXPECT_EQ(body.uv[0], Vector2(0.5f, 0.5f));
    EXPECT_EQ(body.uv[2], Vector2(1, 1));
    const Mesh& lid = *Renderer("Lid").GetMesh();
    EXPECT_EQ(lid.uv[0], Vector2(0, 0));
    EXPECT_EQ(lid.uv[2], Vector2(0.25f, 0.5f));
    EXPECT_EQ(Renderer("Body").SharedMaterial()->texture, material->texture);
    // A second kind starts again from the meshes' own coordinates, and a kind without the pictures changes nothing.
    const auto whole = std::make_shared<Atlas>(material);
    whole->AddSprite(TreasureBoxOpenAnimation::SPRITE_BODY, Rect{0, 0, 200, 100});
    whole->AddSprite(TreasureBoxOpenAnimation::SPRITE_LID, Rect{0, 0, 200, 100});
    Box().SetTexture(whole);
    EXPECT_EQ(Renderer("Body").GetMesh()->uv[0], Vector2(0, 0));
    Box().SetTexture(std::make_shared<Atlas>(material));
    EXPECT_EQ(Renderer("Body").GetMesh()->uv[2], Vector2(1, 1));
    EXPECT_EQ(Box().NormalizedTime(), 1) << "a box without its clip counts as opened";
}

}  // namespace
}  // namespace tw
