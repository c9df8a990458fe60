#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace tw {

/// A rectangle of an effect picture, in fractions of the picture from its top left, which is turned into coordinates
/// of the effect atlas that holds the picture at its first read. A template writes "spark 0 0 1 1".
class UVRect {
public:
    UVRect() = default;
    UVRect(float u, float v, float uSize, float vSize) : m_u(u), m_v(v), m_uSize(uSize), m_vSize(vSize) {}
    /// These two take the picture's place at once and never again.
    explicit UVRect(const std::string& texture) { SetTexture(texture); }
    UVRect(const std::string& texture, float u, float v, float uSize, float vSize);

    /// Takes the picture's place from the effect manager now; the whole atlas for no picture.
    void SetTexture(const std::string& texture);
    const std::string& texture() const { return m_texture; }

    // The writers keep the place in the atlas.
    void u(float value) { m_u = value; }
    void v(float value) { m_v = value; }
    void uSize(float value) { m_uSize = value; }
    void vSize(float value) { m_vSize = value; }

    float baseU() const { return Check().m_u; }
    float baseV() const { return Check().m_v; }
    float baseUSize() const { return Check().m_uSize; }
    float baseVSize() const { return Check().m_vSize; }
    Vector2 baseUV() const { return {baseU(), baseV()}; }
    Vector2 baseUVSize() const { return {baseUSize(), baseVSize()}; }
    float baseX() const { return baseU(); }
    float baseY() const { return baseV(); }
    float baseWidth() const { return baseUSize(); }
    float baseHeight() const { return baseVSize(); }
    Vector2 baseXY() const { return baseUV(); }
    Vector2 baseXYSize() const { return baseUVSize(); }

    /// In the atlas, from its lower left: (calcU, calcV) is the top left corner, and the sizes reach the bottom right.
    float calcU() const { return m_u * Check().m_baseUVRect.width + m_baseUVRect.x; }
    float calcV() const { return 1 - (m_v * Check().m_baseUVRect.height + m_baseUVRect.y); }
    float calcUSize() const { return m_uSize * Check().m_baseUVRect.width; }
    float calcVSize() const { return -(m_vSize * Check().m_baseUVRect.height); }
    Vector2 calcUV() const { return {calcU(), calcV()}; }
    Vector2 calcUVSize() const { return {calcUSize(), calcVSize()}; }
    float calcX() const { return calcU(); }
    float calcY() const { return calcV(); }
    float calcWidth() const { return calcUSize(); }
    float calcHeight() const { return calcVSize(); }
    Vector2 calcXY() const { return calcUV(); }
    Vector2 calcXYSize() const { return calcUVSize(); }

    /// The same rectangle, mirrored left to right and top to bottom as asked.
    std::shared_ptr<UVRect> Create(bool revRL, bool revTB) const;

    /// (0, 0, 0, 0) without a picture, shared.
    static const std::shared_ptr<UVRect>& zero();

    FIELDS(m_texture, m_u, m_v, m_uSize, m_vSize);

private:
    const UVRect& Check() const;

    std::string m_texture;
    float m_u = 0;
    float m_v = 0;
    float m_uSize = 0;
    float m_vSize = 0;
    mutable Rect m_baseUVRect{0, 0, 1, 1};
    mutable bool m_rebased = false;
};

}  // namespace tw
