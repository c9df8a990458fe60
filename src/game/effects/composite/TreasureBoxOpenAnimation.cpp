/*
 * Dresses a treasure box in the pictures of a given atlas and plays its opening clip. SetTexture
 * and Play both run Start first, so they may be called in either order and before the engine has
 * started the component. Progress is read from the clip's state, which Play renews.
 */
#include "game/effects/composite/TreasureBoxOpenAnimation.h"

#include "engine/SceneObject.h"
#include "engine/anim/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/Helper.h"
#include "widgets/Atlas.h"

namespace tw {

DEFINE_COMPONENT(TreasureBoxOpenAnimation) {
    BINDS(m_TreasureBoxSkinnedMeshRendererA, m_TreasureBoxSkinnedMeshRendererB);
}

void TreasureBoxOpenAnimation::Start() {
    // Runs once, whoever calls first. A second run after painting would take the painted meshes
    // for the scene's own.
    if (m_bStarted) return;
    m_bStarted = true;
    m_Animation = Object()->GetComponentInChildren<Animation>(Search::IncludeInactive);
    if (m_TreasureBoxSkinnedMeshRendererA) m_BodyMesh = m_TreasureBoxSkinnedMeshRendererA->GetMesh();
    if (m_TreasureBoxSkinnedMeshRendererB) m_LidMesh = m_TreasureBoxSkinnedMeshRendererB->GetMesh();
}

void TreasureBoxOpenAnimation::Paint(MeshRenderer& renderer, const std::shared_ptr<const Mesh>& mesh,
                                     const Atlas& atlas, const char* sprite) {
    const AtlasSprite* picture = atlas.GetSprite(sprite);
    const std::shared_ptr<Material>& material = atlas.GetMaterial();
    if (!picture || !mesh || !material || !material->texture) return;
    // The atlas's rectangles run down from its top left; texture coordinates run up from the bottom left.
    const Vector2 size = material->texture->Size();
    // On a 1024 by 512 texture, a picture at (256, 128) of 256 by 128 gives from = (0.25, 0.5) and
    // span = (0.25, 0.25), so the mesh's corner (1, 1) lands on (0.5, 0.75).
    const Vector2 from{picture->outer.x / size.x, 1 - (picture->outer.y + picture->outer.height) / size.y};
    const Vector2 span{picture->outer.width / size.x, picture->outer.height / size.y};
    // The scene's mesh is copied and stays as it was, so the next atlas is again mapped from the
    // full 0 to 1 range and not from coordinates already moved.
    auto painted = std::make_shared<Mesh>(*mesh);
    for (Vector2& uv : painted->uv) uv = from + uv * span;
    renderer.SetMesh(std::move(painted));
    renderer.OwnMaterial().texture = material->texture;
}

void TreasureBoxOpenAnimation::SetTexture(const std::shared_ptr<Atlas>& atlas) {
    Start();
    // The body's picture decides for the whole box: without it the lid isn't painted either, even
    // if the atlas has one for it.
    if (!atlas || !atlas->GetSprite(SPRITE_BODY)) return;
    if (m_TreasureBoxSkinnedMeshRendererA) Paint(*m_TreasureBoxSkinnedMeshRendererA, m_BodyMesh, *atlas, SPRITE_BODY);
    if (m_TreasureBoxSkinnedMeshRendererB) Paint(*m_TreasureBoxSkinnedMeshRendererB, m_LidMesh, *atlas, SPRITE_LID);
}

void TreasureBoxOpenAnimation::Play() {
    Start();
    m_State = m_Animation ? Helper::InterpolateAnimation(*m_Animation, CLIP_NAME, 0, WrapMode::ClampForever) : nullptr;
    if (!m_State) return;
    m_State->time = 0;
    m_State->speed = 1;
    // Poses the box at time 0 at once, so it doesn't show an earlier pose until the animation next
    // advances.
    m_Animation->Sample();
}

float TreasureBoxOpenAnimation::NormalizedTime() const {
    // Without its clip the box counts as opened, so that the tab goes on.
    if (!m_State || m_State->Length() <= 0) return 1;
    return m_State->time / m_State->Length();
}

}  // namespace tw
