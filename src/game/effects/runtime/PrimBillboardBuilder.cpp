/*
 * Turns billboard data into the four corners of camera-facing quads, for two builders. Each Update
 * reads the current effect camera, stores the axes or frame that Corners needs, and then calls
 * Rebuild, so the camera state must be set before that call. PrimBillboardBuilder works with
 * world-space axes chosen by type; Prim2DBillboardBuilder lays quads out in the camera's frame and
 * maps them to the world around one centre. Without a drawing renderer or a camera, an update
 * leaves everything as it was.
 */
#include "game/effects/runtime/PrimBillboardBuilder.h"

#include "engine/render/Camera.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/Prim2DBillboardBuilder.h"

namespace tw {

void PrimBillboardBuilder::SetType(int index, TYPE value) {
    if (m_billboardData[index]->type != value) Store(index, &BillboardData::type, value, Change::Vertices);
}

void PrimBillboardBuilder::SetAnchor(int index, ANCHOR value) {
    if (m_billboardData[index]->anchor != value) Store(index, &BillboardData::anchor, value, Change::Vertices);
}

void PrimBillboardBuilder::SetPos(int index, const Vector3& value) {
    if (!NearlyEqual(m_billboardData[index]->pos, value)) Store(index, &BillboardData::pos, value, Change::Vertices);
}

void PrimBillboardBuilder::Update() {
    if (!IsDrawing()) return;
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    if (!camera) return;
    const Matrix4 worldToCamera = camera->WorldToCamera();
    m_right = RowOf(worldToCamera, 0);
    m_up = RowOf(worldToCamera, 1);
    m_view = RowOf(worldToCamera, 2);
    Rebuild(m_view);
}

std::array<Vector3, 4> PrimBillboardBuilder::Corners(const BillboardData& b) const {
    Vector3 w, h, axis;
    // Type X keeps the width on world x and tilts only the height towards the camera, type Y keeps
    // the height on world y, and the default ignores the camera. The roll axis follows the same
    // choice.
    switch (b.type) {
        case TYPE::XY: w = m_right * b.width, h = m_up * b.height, axis = m_view; break;
        case TYPE::X: w = {b.width, 0, 0}, h = m_up * b.height, axis = {0, m_view.y, m_view.z}; break;
        case TYPE::Y: w = m_right * b.width, h = {0, b.height, 0}, axis = {m_view.x, 0, m_view.z}; break;
        default: w = {b.width, 0, 0}, h = {0, b.height, 0}, axis = {0, 0, 1}; break;
    }
    if (b.rot != 0) {
        w = Roll(w, axis, b.rot);
        h = Roll(h, axis, b.rot);
    }
    // The height vector is already rolled here, so the anchored edge keeps its middle at pos
    // whatever the roll.
    const Vector3 q = b.anchor == ANCHOR::TOP ? b.pos - h : b.anchor == ANCHOR::BOTTOM ? b.pos + h : b.pos;
    // Width and height are half extents: width 2 and height 1 at the origin reach from -2 to 2 and
    // from -1 to 1, and a TOP anchor shifts the latter to -2 to 0. The order is top left, top
    // right, bottom left, bottom right.
    return {q - w + h, q + w + h, q - w - h, q + w - h};
}

void PrimBillboardBuilder::Minimize() {
    for (int i = 0; i < m_billboardCount(); ++i) {
        SetPos(i, Vector3(0));
        SetWidth(i, 0);
        SetHeight(i, 0);
    }
    Update();
}

void Prim2DBillboardBuilder::SetCenter(const Vector3& center) {
    if (NearlyEqual(m_center, center)) return;
    m_center = center;
    MarkAll(std::span(m_billboardData), Change::Vertices);
}

void Prim2DBillboardBuilder::Update() {
    if (!IsDrawing() || !enabled()) return;
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    if (!camera) return;
    m_frame = camera->CameraToWorld();
    const Vector3 change = RowOf(m_frame, 2);
    // The centre replaces the camera's own position, so only its rotation is left: with an
    // unturned camera and the centre at (10, 0, 0), an offset of (1, 0, 0) lands at (11, 0, 0).
    m_frame[3] = Vector4(m_center, 1);
    Rebuild(change);
}

std::array<Vector3, 4> Prim2DBillboardBuilder::Corners(const BillboardData& b) const {
    Vector3 w(b.width, 0, 0), h(0, b.height, 0);
    if (b.rot != 0) {
        w = Roll(w, {0, 0, 1}, b.rot);
        h = Roll(h, {0, 0, 1}, b.rot);
    }
    const auto map = [&](const Vector3& p) { return Vector3(m_frame * Vector4(p, 1)); };
    return {map(b.pos - w + h), map(b.pos + w + h), map(b.pos - w - h), map(b.pos + w - h)};
}

void Prim2DBillboardBuilder::Minimize() {
    for (int i = 0; i < m_billboardCount(); ++i) {
        SetPos(i, Vector3(0));
        SetRot(i, 0);
        SetWidth(i, 0);
        SetHeight(i, 0);
    }
    // While the builder is disabled this writes nothing, and the collapsed quads wait for an
    // update after it is enabled.
    Update();
}

}  // namespace tw
