/*
 * Fills the quads of a card with windows of textures and cuts their meshes down where only a part
 * should show. Named finds the renderers by material and gives each its own copy, Map sets
 * texture, tiling and offset, and then hands over to Clip or Unclip. Clip keeps the uncut mesh in
 * a component on the renderer's object, and every later cut, restore or offset starts from that
 * mesh. ItemRule, FrameRule and IconCell compute window values in the texture fractions that Map
 * takes.
 */
#include "game/gear/anim/EnpowerAnimMaterials.h"

#include <cmath>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "widgets/Atlas.h"

namespace tw {

/// The mesh that a clipped renderer was given by its scene, from which every later clip is cut.
class EnpowerAnimWholeMesh : public Component {
    COMPONENT(EnpowerAnimWholeMesh, Component);

public:
    // Null if the renderer had no mesh at its first clip; Clip and Unclip then leave it alone.
    std::shared_ptr<const Mesh> mesh;
};

DEFINE_COMPONENT(EnpowerAnimWholeMesh) {}

namespace EnpowerAnimMaterials {

namespace {

constexpr std::string_view kInstanceSuffix = " (Instance)";
constexpr int kIconsPerPage = 1000;
constexpr int kIconColumns = 16;
constexpr float kIconCell = 1.0f / kIconColumns;

std::string_view BaseName(std::string_view name) {
    if (name.ends_with(kInstanceSuffix)) name.remove_suffix(kInstanceSuffix.size());
    return name;
}

/// The coordinates of a mesh's vertices, lowest and highest.
std::pair<Vector2, Vector2> UvBounds(const Mesh& mesh) {
    // The first vertex sets both bounds, so the zeros remain only for a mesh without coordinates.
    Vector2 low(0), high(0);
    for (size_t i = 0; i < mesh.uv.size(); ++i) {
        low = i == 0 ? mesh.uv[i] : glm::min(low, mesh.uv[i]);
        high = i == 0 ? mesh.uv[i] : glm::max(high, mesh.uv[i]);
    }
    return {low, high};
}

MeshRenderer* AsMesh(Renderer& renderer) {
    return dynamic_cast<MeshRenderer*>(&renderer);
}

// After a clip the renderer's own mesh is the cut one, so the kept mesh has to be preferred.
// Otherwise the offset in Map would depend on the previous clip.
std::shared_ptr<const Mesh> WholeMeshOf(MeshRenderer& renderer) {
    const Ref<EnpowerAnimWholeMesh> kept = renderer.Object()->GetComponent<EnpowerAnimWholeMesh>();
    return kept ? kept->mesh : renderer.GetMesh();
}

}  // namespace

bool IsNamed(const Renderer& renderer, std::string_view materialName) {
    return BaseName(renderer.SharedMaterial()->name) == BaseName(materialName);
}

std::vector<Ref<Renderer>> Named(const Ref<SceneObject>& tree, std::string_view materialName) {
    std::vector<Ref<Renderer>> found;
    if (!tree) return found;
    // Inactive children are searched too, so parts that are still hidden can be filled before they
    // show.
    for (const Ref<Renderer>& renderer : tree->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        if (!IsNamed(*renderer, materialName)) continue;
        // With its own copy, a renderer can get a texture and window without changing others that
        // use the same material.
        renderer->OwnMaterial();
        found.push_back(renderer);
    }
    return found;
}

void Map(Renderer& renderer, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
         const ClipRange* clipRange) {
    // Without a texture the part would be a white square; it is left out until it has one.
    renderer.SetEnabled(texture != nullptr);
    Material& material = renderer.OwnMaterial();
    // A scale of 0.9 with uv 0.25 and size 0.5 gives widen 0.1, tiling 0.6 and offset 0.2. The
    // window then runs from 0.2 to 0.8 instead of 0.25 to 0.75, about the same middle.
    const Vector2 widen = Vector2(1) - scale;
    material.texture = texture;
    material.tiling = size + widen;
    material.offset = uv - widen / 2.0f;
    // A window named past the texture's edge means the same window one period in, as a repeating texture shows it;
    // the texture itself is shared and does not repeat.
    if (MeshRenderer* const mesh = AsMesh(renderer); mesh && WholeMeshOf(*mesh)) {
        const Vector2 low = UvBounds(*WholeMeshOf(*mesh)).first * material.tiling + material.offset;
        // A lowest coordinate of 1.25 becomes 0.25, and -0.25 becomes 0.75. The small addition
        // makes a value that rounding left just below a whole number, such as 0.99999, count as
        // that number.
        material.offset -= glm::floor(low + Vector2(1e-4f));
    }
    // This comes after the tiling is set, because Clip reads it from the material. Without a
    // range, the cut of an earlier Map has to be undone.
    if (clipRange) {
        Clip(renderer, *clipRange);
    } else {
        Unclip(renderer);
    }
}

void Clip(Renderer& renderer, const ClipRange& clipRange) {
    MeshRenderer* const meshRenderer = AsMesh(renderer);
    if (!meshRenderer) return;
    Ref<EnpowerAnimWholeMesh> kept = renderer.Object()->GetComponent<EnpowerAnimWholeMesh>();
    // The mesh is kept at the first clip only. Taking it again later would store a mesh that is
    // already cut, and successive ranges could then only shrink the part.
    if (!kept) {
        kept = renderer.Object()->AddComponent<EnpowerAnimWholeMesh>();
        kept->mesh = meshRenderer->GetMesh();
    }
    if (!kept->mesh) return;
    const Mesh& whole = *kept->mesh;
    const Vector2 tiling = renderer.SharedMaterial()->tiling;
    const auto [uvLow, uvHigh] = UvBounds(whole);
    const Vector2 low(whole.bounds.Min()), high(whole.bounds.Max());
    // The quad's corners move along its sides to where the range cuts them; the coordinates follow.
    auto cut = std::make_shared<Mesh>(whole);
    const Vector2 rangeLow(clipRange.x, clipRange.y), rangeHigh(clipRange.z, clipRange.w);
    for (size_t i = 0; i < cut->vertices.size() && i < cut->uv.size(); ++i) {
        Vector2& uv = cut->uv[i];
        Vector3& at = cut->vertices[i];
        for (int axis = 0; axis < 2; ++axis) {
            const float span = uvHigh[axis] - uvLow[axis];
            // An axis without extent or tiling stays as it is, since both values are divisors
            // below.
            if (span <= 0 || tiling[axis] == 0) continue;
            // The inner maximum keeps the upper bound from falling below the lower one, which
            // std::clamp does not allow. A reversed range thus shrinks the quad to no width.
            const float tiled =
                std::clamp(uv[axis] * tiling[axis], rangeLow[axis], std::max(rangeLow[axis], rangeHigh[axis]));
            uv[axis] = tiled / tiling[axis];
            // The corner moves in proportion to its coordinate, so the picture is cut and not
            // squeezed. With tiling 0.5 and range 0.1 to 0.4, coordinates 0 and 1 become 0.2 and
            // 0.8, and a side from -1 to 1 shrinks to -0.6 to 0.6.
            at[axis] = low[axis] + (high[axis] - low[axis]) * (uv[axis] - uvLow[axis]) / span;
        }
    }
    // The copy still carries the bounds of the whole quad until they are computed from the moved
    // corners.
    cut->RecalculateBounds();
    meshRenderer->SetMesh(std::move(cut));
}

void Unclip(Renderer& renderer) {
    MeshRenderer* const meshRenderer = AsMesh(renderer);
    const Ref<EnpowerAnimWholeMesh> kept = renderer.Object()->GetComponent<EnpowerAnimWholeMesh>();
    if (meshRenderer && kept && kept->mesh) meshRenderer->SetMesh(kept->mesh);
}

Vector2 PixelSize(const Atlas& atlas) {
    const auto& material = atlas.GetMaterial();
    // ItemRule and FrameRule divide by this size, so a missing texture must not yield zero.
    if (!material || !material->texture) return Vector2(1);
    return {static_cast<float>(material->texture->PixelWidth()), static_cast<float>(material->texture->PixelHeight())};
}

Rect PixelRect(const Atlas& atlas, const AtlasSprite& sprite) {
    const auto& material = atlas.GetMaterial();
    // The sprite's rectangle is scaled by the texture's density to match the pixel size that
    // PixelSize returns.
    const float density = material && material->texture ? material->texture->Density() : 1;
    return {sprite.outer.x * density, sprite.outer.y * density, sprite.outer.width * density,
            sprite.outer.height * density};
}

Window ItemRule(const Atlas& atlas, const AtlasSprite& sprite) {
    const Vector2 texture = PixelSize(atlas);
    const Rect pixels = PixelRect(atlas, sprite);
    // The rectangle counts down from the top while v counts up from the foot, hence the
    // subtraction. At density 1 in a 1024 by 512 texture, a sprite at (10, 100) that is 64 high
    // gets the corner (11/1024, 349/512).
    return {{(pixels.x + 1) / texture.x, (texture.y - pixels.Max().y + 1) / texture.y},
            {pixels.width / texture.x, pixels.height / texture.y}};
}

Window FrameRule(const Atlas& atlas, const AtlasSprite& sprite) {
    const Vector2 texture = PixelSize(atlas);
    const Rect pixels = PixelRect(atlas, sprite);
    // For that same sprite u is 10/1024, as the left edge is not moved in here.
    return {{pixels.x / texture.x, (texture.y - pixels.Max().y + 1) / texture.y},
            {pixels.width / texture.x, pixels.height / texture.y}};
}

Vector2 IconCell(int iconTextureID) {
    // Icon 3018 gives cell 18, which is column 2 and row 1, so the corner is (0.125, 0.9375). Only
    // remainders from 0 to 255 lie on the page.
    const int cell = iconTextureID % kIconsPerPage;
    return {static_cast<float>(cell % kIconColumns) * kIconCell,
            1 - static_cast<float>(cell / kIconColumns) * kIconCell};
}

}  // namespace EnpowerAnimMaterials
}  // namespace tw
