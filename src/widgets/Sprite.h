#pragma once

#include <memory>
#include <optional>
#include <string>

#include "widgets/Atlas.h"
#include "widgets/Widget.h"

namespace tw {

class Material;

/// `Auto` is `Sliced` for a picture with borders and `Simple` for any other.
enum class SpriteType { Auto, Simple, Sliced, Tiled, Filled };
ENUM_NAMES(SpriteType, Auto, Simple, Sliced, Tiled, Filled);

/// From the left, from the bottom, or clockwise from the top. Inverting gives the opposite way.
enum class FillDirection { Horizontal, Vertical, Radial };
ENUM_NAMES(FillDirection, Horizontal, Vertical, Radial);

/// A picture of an atlas. In a scene file it takes its picture's size unless `size` gives one. An unknown name, or no
/// atlas, draws nothing.
class Sprite : public Widget {
    COMPONENT(Sprite, Widget);

public:
    /// The common atlas until another, or none, is set.
    std::shared_ptr<Atlas> GetAtlas() const;
    void SetAtlas(std::shared_ptr<Atlas> atlas);

    /// Changing the picture keeps the size.
    const std::string& SpriteName() const { return m_sprite; }
    void SetSpriteName(std::string name) { m_sprite = std::move(name); }
    /// Null while the atlas has no such picture.
    const AtlasSprite* GetAtlasSprite() const;

    /// Gives the sprite the size of its picture's rectangle, and keeps it mirrored if it was. Without a picture nothing
    /// changes.
    void FitToPicture();
    /// Sets the picture and takes its size, as word pictures need.
    void ShowPicture(std::string name);

    /// Never `Auto`.
    SpriteType DrawType() const;
    void SetDrawType(SpriteType type) { m_type = type; }

    /// How much of a filled sprite is drawn. Always from 0 to 1.
    float FillAmount() const { return m_fill; }
    void SetFillAmount(float amount) { m_fill = Clamp01(amount); }
    void SetFillDirection(FillDirection direction) { m_fillDirection = direction; }
    bool IsFillInverted() const { return m_invert; }
    void SetFillInverted(bool invert) { m_invert = invert; }

    Rect LocalBounds() const override;
    void Paint(Painter& painter) const override;
    void FinishLoading() override;
    void Validate(std::vector<std::string>& problems) const override;

private:
    /// The whole rectangle, or the outline that the atlas gives.
    void PaintSimple(Painter& painter, const Atlas& atlas, const AtlasSprite& picture, Rect area, Rect uv) const;
    void PaintSliced(Painter& painter, const Material& material, const AtlasSprite& picture, Rect bounds,
                     Vector2 textureSize) const;
    void PaintTiled(Painter& painter, const Material& material, const AtlasSprite& picture, Rect bounds,
                    Vector2 textureSize) const;
    void PaintFilled(Painter& painter, const Material& material, Rect area, Rect uv) const;

    std::optional<std::shared_ptr<Atlas>> m_atlas;
    std::string m_sprite;
    SpriteType m_type = SpriteType::Auto;
    float m_fill = 1;
    FillDirection m_fillDirection = FillDirection::Horizontal;
    bool m_invert = false;
};

}  // namespace tw
