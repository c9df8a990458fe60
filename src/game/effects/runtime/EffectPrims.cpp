// The components that show the primitives of a template.
#include "game/effects/runtime/EffectPrimBillboard.h"
#include "game/effects/runtime/EffectPrimCircle.h"
#include "game/effects/runtime/EffectPrimLine.h"
#include "game/effects/runtime/EffectPrimSphere.h"

namespace tw {
namespace {

// Adds the message when the condition fails and carries on, so one validation pass can report
// several problems.
void Require(bool holds, const char* problem, std::vector<std::string>& problems) {
    if (!holds) problems.emplace_back(problem);
}

}  // namespace

DEFINE_COMPONENT(EffectPrimLine) {
    SETTINGS(m_originalData, m_picture);
}

void EffectPrimLine::Build(const EffectRenderers& renderers) {
    // A copy, because the loop below rewrites texture coordinates while m_originalData must keep
    // its fractions of the picture; building again from altered data would apply the picture
    // twice.
    std::vector<PrimLineBuilder::LineData> lines = m_originalData;
    if (!m_picture.texture().empty()) {
        const Vector2 corner = m_picture.calcUV(), size = m_picture.calcUVSize();
        for (auto& line : lines) {
            for (auto& point : line.lineVertex) {
                // A fraction of the picture becomes a place in the atlas: with corner (0.5, 0.25)
                // and size (0.25, 0.5), the point (0.5, 1) lands on (0.625, 0.75).
                point.uv = corner + point.uv * size;
                // An extent along v rather than a position, so it is scaled but not shifted: 0.2
                // with a size.y of 0.5 becomes 0.1.
                point.v_width *= size.y;
            }
        }
    }
    if (m_primLineBuilder.Construct(renderers, lines)) m_primLineBuilder.SetEnabled(true);
}

void EffectPrimLine::ValidateData(std::vector<std::string>& problems) const {
    Require(!m_originalData.empty(), "m_originalData needs a line", problems);
    // With no lines at all the loop adds nothing, so only the message above appears.
    for (const auto& line : m_originalData) Require(!line.lineVertex.empty(), "a line has no points", problems);
}

DEFINE_COMPONENT(EffectPrimCircle) {
    SETTINGS(m_originalData);
}

void EffectPrimCircle::Build(const EffectRenderers& renderers) {
    // Sized to the template up front, so builder i stays matched to entry i even when an earlier
    // Construct fails, and the references taken in the loop stay valid.
    m_builders.resize(m_originalData.size());
    for (size_t i = 0; i < m_originalData.size(); ++i) {
        const Circle& entry = m_originalData[i];
        PrimCircleBuilder& builder = m_builders[i];
        if (builder.Construct(renderers, entry.circle, entry.vertexCount, entry.circleAngle, entry.circleRate)) {
            builder.SetEnabled(true);
        }
    }
}

void EffectPrimCircle::ValidateData(std::vector<std::string>& problems) const {
    Require(!m_originalData.empty(), "m_originalData needs a circle", problems);
    for (const Circle& entry : m_originalData) {
        Require(entry.vertexCount >= 2, "an arc needs at least 2 points", problems);
        Require(entry.circleRate >= 0, "the drawn part of an arc is negative", problems);
        Require(!entry.circle.empty(), "an arc has no circles", problems);
    }
}

DEFINE_COMPONENT(EffectPrimBillboard) {
    SETTINGS(m_originalData);
}

void EffectPrimBillboard::Build(const EffectRenderers& renderers) {
    if (m_primBillboard.Construct(renderers, m_originalData)) m_primBillboard.SetEnabled(true);
}

void EffectPrimBillboard::ValidateData(std::vector<std::string>& problems) const {
    Require(!m_originalData.empty(), "m_originalData needs a billboard", problems);
}

DEFINE_COMPONENT(EffectPrim2DBillboard) {
    SETTINGS(m_originalData);
}

void EffectPrim2DBillboard::Build(const EffectRenderers& renderers) {
    m_builders.resize(m_originalData.size());
    for (size_t i = 0; i < m_originalData.size(); ++i) {
        Prim2DBillboardBuilder& builder = m_builders[i];
        // A failed group keeps its place in m_builders, unconstructed, and the base class's update
        // passes over it.
        if (!builder.Construct(renderers, m_originalData[i].m_billboardData)) continue;
        // The centre is set before the group is switched on, so that it is not enabled about
        // another centre first.
        builder.SetCenter(m_originalData[i].m_center);
        builder.SetEnabled(true);
    }
}

void EffectPrim2DBillboard::ValidateData(std::vector<std::string>& problems) const {
    Require(!m_originalData.empty(), "m_originalData needs a group", problems);
    for (const auto& group : m_originalData) Require(!group.m_billboardData.empty(), "a group is empty", problems);
}

DEFINE_COMPONENT(EffectPrimSphere) {
    SETTINGS(m_originalData);
}

void EffectPrimSphere::Build(const EffectRenderers& renderers) {
    m_builders.resize(m_originalData.size());
    for (size_t i = 0; i < m_originalData.size(); ++i) {
        const Sphere& group = m_originalData[i];
        PrimSphereBuilder& builder = m_builders[i];
        if (builder.Construct(renderers, group.sphere, group.divideCountV, group.divideCountH, group.angleV,
                              group.angleH)) {
            builder.SetEnabled(true);
        }
    }
}

void EffectPrimSphere::ValidateData(std::vector<std::string>& problems) const {
    Require(!m_originalData.empty(), "m_originalData needs a sphere group", problems);
    for (const Sphere& group : m_originalData) {
        // One message covers both counts: 2 rows by 1 segment passes, 1 by 8 and 2 by 0 do not.
        Require(group.divideCountV >= 2 && group.divideCountH >= 1, "a sphere needs 2 rows and 1 segment", problems);
        // The ranges are pointers, so an entry can hold null despite the defaults in Sphere.
        Require(group.angleV && group.angleH, "a sphere needs both angle ranges", problems);
        Require(!group.sphere.empty(), "a sphere group is empty", problems);
    }
}

}  // namespace tw
