#pragma once

#include <array>
#include <memory>

#include "game/effects/runtime/PrimBuilder.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

/// What the two billboard builders share: one quad per billboard, at vertices 4i (left top), 4i + 1 (right top),
/// 4i + 2 (left bottom) and 4i + 3 (right bottom), and the billboards themselves, which are shared with whoever gave
/// them. The two differ in how they lay the corners out.
class PrimQuadBuilder : public PrimBuilder {
public:
    /// How a quad faces the camera; the screen-plane builder ignores it.
    enum class TYPE { XY, X, Y, NONE };
    /// Where a quad hangs from its position; `MAX` is placed like `CENTER`.
    enum class ANCHOR { CENTER, TOP, BOTTOM, MAX };

    struct BillboardData : PrimElement {
        TYPE type = TYPE::XY;
        ANCHOR anchor = ANCHOR::CENTER;
        Vector3 pos{0};
        /// Half the quad's width and half its height.
        float width = 0;
        float height = 0;
        /// Degrees.
        float rot = 0;
        bool isFixedRotAspect = false;
        std::shared_ptr<UVRect> UV = std::make_shared<UVRect>();
        Color colorLT;
        Color colorRT;
        Color colorLB;
        Color colorRB;
        FIELDS(type, anchor, pos, width, height, rot, isFixedRotAspect, UV, colorLT, colorRT, colorLB, colorRB);
    };
    using Billboards = std::vector<std::shared_ptr<BillboardData>>;

    /// Fresh billboards. False, reserving nothing, without renderers or billboards.
    bool Construct(const EffectRenderers& effectRenderer, int billboardCount);
    /// These very billboards, which the builder's flags are then written into.
    bool Construct(const EffectRenderers& effectRenderer, const Billboards& billboardData);

    void SetRot(int index, float value) { Store(index, &BillboardData::rot, value, Change::Vertices); }
    void SetWidth(int index, float value) { Store(index, &BillboardData::width, value, Change::Vertices); }
    void SetHeight(int index, float value) { Store(index, &BillboardData::height, value, Change::Vertices); }
    void SetFixedRotAspectFlg(int index, bool value) {
        Store(index, &BillboardData::isFixedRotAspect, value, Change::Vertices);
    }
    void SetUV(int index, std::shared_ptr<UVRect> value) {
        Store(index, &BillboardData::UV, std::move(value), Change::UVs);
    }
    void SetColor(int index, const Color& value);
    /// Left top, right top, left bottom, right bottom.
    void SetColor(int index, std::span<const Color> value);
    /// Corner 0 is the left top, 1 the right top, 2 the left bottom and any other the right bottom.
    void SetColor(int index, int colorIndex, const Color& value);
    void SetAlpha(int index, float value);
    void SetAlpha(int index, std::span<const float> value);
    void SetAlpha(int index, int colorIndex, float value);

    Vector3 GetPos(int index) const { return m_billboardData[index]->pos; }
    float GetRot(int index) const { return m_billboardData[index]->rot; }
    int m_billboardCount() const { return static_cast<int>(m_billboardData.size()); }
    const BillboardData& Billboard(int index) const { return *m_billboardData[index]; }

    /// Puts every corner at the origin once an update runs through.
    virtual void Minimize() = 0;
    virtual void Update() = 0;

protected:
    template <class T>
    void Store(int index, T BillboardData::*field, T value, Change kind) {
        (*m_billboardData[index]).*field = std::move(value);
        Mark(*m_billboardData[index], kind);
    }
    void MarkEveryColor() override { MarkAll(std::span(m_billboardData), Change::Colors); }
    Color& Corner(int index, int colorIndex);
    /// Writes the corners of every billboard whose flag is set, then the coordinates and the colours.
    void Rebuild(const Vector3& facing);
    /// The four corners of a billboard, in vertex order.
    virtual std::array<Vector3, 4> Corners(const BillboardData& billboard) const = 0;
    static Vector3 Roll(const Vector3& v, const Vector3& axis, float degrees);

    Billboards m_billboardData;
    Vector3 m_backUpCameraDir{9999};
};

ENUM_NAMES(PrimQuadBuilder::TYPE, XY, X, Y, NONE);
ENUM_NAMES(PrimQuadBuilder::ANCHOR, CENTER, TOP, BOTTOM, MAX);

}  // namespace tw
