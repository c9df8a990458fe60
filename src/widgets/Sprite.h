#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "widgets/Atlas.h"
#include "widgets/Widget.h"

namespace tw {

class Material;

/// `Auto` is `Sliced` for a picture with borders and `Simple` for any other.
enum class SpriteType { Auto, Simple, Sliced, Tiled, Filled };
ENUM_NAMES(SpriteType, Auto, Simple, Sliced, Tiled, Filled);

/// From the left, from the bottom, or clockwise from the top. Inverting gives the opposite way.
/// Radial fans out from the centre over a whole turn, Radial180 from the middle of the lower edge over a half turn from
/// the left, Radial90 from the lower left corner over a quarter turn from the top.
enum class FillDirection { Horizontal, Vertical, Radial, Radial180, Radial90 };
ENUM_NAMES(FillDirection, Horizontal, Vertical, Radial, Radial180, Radial90);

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

    /// Whether a part of the picture lies wholly under what is drawn over it, from the part's corners in the world,
    /// counter-clockwise from its lower left.
    using CoveredTest = std::function<bool(std::span<const Vector3, 4> corners)>;
    /// Has a simple picture without an outline drawn in tiles, leaving out those that `covered` tells cannot show. None
    /// draws the whole picture.
    void SetCoveredTest(CoveredTest covered) { m_covered = std::move(covered); }
    /// Convex quadrilaterals of the world, counter-clockwise, along which what covers the picture still lets a trace
    /// of it through, such as the anti-aliased seams between opaque pieces.
    using Seams = std::function<std::vector<std::array<Vector3, 4>>()>;
    /// Has the picture drawn along `seams` too wherever the covered test leaves tiles out. The picture must be opaque
    /// there, since it may be drawn twice where a seam crosses a tile that is drawn.
    void SetSeams(Seams seams) { m_seams = std::move(seams); }
    /// Draws only the parts of a simple picture inside convex polygons, counter-clockwise in fractions of the sprite's
    /// bounds from the lower left, for a picture whose rest what is drawn over it hides wholly. None draws all of it.
    void SetShownParts(std::vector<std::vector<Vector2>> polygons) {
        m_shownParts = std::move(polygons);
        m_shownCut = {};
    }
    const std::vector<std::vector<Vector2>>& ShownParts() const { return m_shownParts; }

    Rect LocalBounds() const override;
    void Paint(Painter& painter) const override;
    void FinishLoading() override;
    void Validate(std::vector<std::string>& problems) const override;

private:
    /// The whole rectangle, or the outline that the atlas gives.
    void PaintSimple(Painter& painter, const Atlas& atlas, const AtlasSprite& picture, Rect area, Rect uv) const;
    /// The tiles of a simple picture that the covered test leaves showing, a run of them in a row as one rectangle.
    void PaintUncovered(Painter& painter, const Atlas& atlas, const AtlasSprite& picture, Rect area, Rect uv) const;
    bool IsCovered(Rect part) const;
    /// A convex polygon in fractions of `area`, with the same part of the picture.
    void PaintFan(Painter& painter, const Material& material, std::span<const Vector2> polygon, Rect area,
                  Rect uv) const;
    /// The seams inside the bounds, in fractions of `area`.
    std::vector<std::vector<Vector2>> SeamsIn(Rect area) const;
    /// The outline cut to the shown parts, and the opaque parts that lie wholly in one of them, in fractions of
    /// `area`, a rectangle of the bounds: made again only when the outline, its opaque parts or the area change, since
    /// a board of chips cuts the same few pictures in every frame.
    struct ShownCut {
        std::vector<Vector2> outline;
        std::vector<Rect> opaqueParts;
        Rect area;
        std::vector<std::vector<Vector2>> pieces;
        std::vector<Rect> covers;
    };
    const ShownCut& ShownCutOf(const std::vector<Vector2>& outline, std::span<const Rect> opaqueParts, Rect area) const;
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
    CoveredTest m_covered;
    Seams m_seams;
    std::vector<std::vector<Vector2>> m_shownParts;
    mutable ShownCut m_shownCut;
};

}  // namespace tw
