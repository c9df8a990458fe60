/*
 * Shows a texture, or a plain coloured rectangle, through a material made on first use. An unset
 * m_material means not made yet, while one set to null means draw nothing.
 */
#include "widgets/Picture.h"

#include "engine/render/Material.h"
#include "widgets/Painter.h"

namespace tw {

DEFINE_COMPONENT(Picture) {
    SETTINGS(m_texture, m_region);
}

const std::shared_ptr<Material>& Picture::GetMaterial() const {
    if (!m_material) {
        auto material = std::make_shared<Material>();
        if (!m_texture.empty()) material->texture = Texture::Load(m_texture);
        material->name = m_texture;
        m_material = std::move(material);
    }
    return *m_material;
}

std::shared_ptr<Texture> Picture::GetTexture() const {
    const std::shared_ptr<Material>& material = GetMaterial();
    return material ? material->texture : nullptr;
}

void Picture::SetTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        // A null that counts as set: resetting the optional instead would make GetMaterial load
        // the named texture again.
        m_material = std::shared_ptr<Material>();
        return;
    }
    auto material = std::make_shared<Material>();
    material->name = texture->Name();
    material->texture = std::move(texture);
    m_material = std::move(material);
}

void Picture::SetMaterial(std::shared_ptr<Material> material) {
    m_material = std::move(material);
}

void Picture::FitToPicture() {
    const std::shared_ptr<Texture> texture = GetTexture();
    if (!texture) return;
    const Vector2 size = Size();
    // A region half as wide and of full height fits a 200 by 100 texture to 100 by 100. The signs
    // below keep a mirrored picture mirrored.
    const Vector2 whole = texture->Size() * m_region.Size();
    SetSize({size.x < 0 ? -whole.x : whole.x, size.y < 0 ? -whole.y : whole.y});
}

void Picture::Paint(Painter& painter) const {
    const std::shared_ptr<Material>& material = GetMaterial();
    // A named texture that is missing draws nothing; no texture at all draws the colour.
    if (!material || (!material->texture && !m_texture.empty())) return;
    // The region counts from the top and uv from the bottom: y 0 with height 0.25 becomes 0.75.
    const Rect uv{m_region.x, 1 - m_region.y - m_region.height, m_region.width, m_region.height};
    painter.Quad(*material, LocalBounds(), uv, GetColor());
}

void Picture::FinishLoading() {
    if (Object()->LocalScale() == Vector3(1)) FitToPicture();
}

void Picture::Validate(std::vector<std::string>& problems) const {
    if (!m_texture.empty() && !Texture::Load(m_texture)) problems.push_back("there is no texture " + m_texture);
}

}  // namespace tw
