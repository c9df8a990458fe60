#pragma once

#include <memory>
#include <optional>
#include <string>

#include "widgets/Widget.h"

namespace tw {

class Material;
class Texture;

/// A whole texture, or without one a plain rectangle of the widget's colour. A scene file names a built-in texture,
/// `texture="Texture/Title/sky"`, and the picture takes its size unless `size` gives one.
class Picture : public Widget {
    COMPONENT(Picture, Widget);

public:
    std::shared_ptr<Texture> GetTexture() const;
    /// After this, a null texture draws nothing.
    void SetTexture(std::shared_ptr<Texture> texture);
    /// For another shader or queue. The material's texture is the one shown.
    void SetMaterial(std::shared_ptr<Material> material);

    /// The part shown, in fractions of the texture from its top left.
    Rect Region() const { return m_region; }
    void SetRegion(Rect region) { m_region = region; }
    void FitToPicture();

    void Paint(Painter& painter) const override;
    void FinishLoading() override;
    void Validate(std::vector<std::string>& problems) const override;

private:
    const std::shared_ptr<Material>& GetMaterial() const;

    std::string m_texture;
    Rect m_region{0, 0, 1, 1};
    mutable std::optional<std::shared_ptr<Material>> m_material;
};

}  // namespace tw
