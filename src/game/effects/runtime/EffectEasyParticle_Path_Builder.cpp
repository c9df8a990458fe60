/*
 * Moves billboards along shared curves by computing each place afresh from the falling life rate,
 * so that paths and emitter offset may change under living particles.
 */
#include "game/effects/runtime/EffectEasyParticle_Path_Builder.h"

#include "base/MathFunc.h"
#include "base/Number.h"

namespace tw {

void EffectEasyParticle_Path_Builder::Birth(int i) {
    Param& slot = m_param[i];
    slot.birthOffset = EasyParticle::RandomDirection() * m_rule->birthRadius.GetRandom() * m_rule->birthRadiusScale;
    slot.deadOffset = EasyParticle::RandomDirection() * m_rule->deadRadius.GetRandom();
    slot.rotSpeed = m_rule->rotSpeed ? m_rule->rotSpeed->GetRandom() : 0;
    slot.usePath = m_path ? EasyParticle::RandomIndex(m_path->size()) : 0;
    m_billboard.SetUV(i, m_rule->UV[EasyParticle::RandomIndex(m_rule->UV.size())]);
    m_billboard.SetType(i, m_rule->type);
}

Vector3 EffectEasyParticle_Path_Builder::OnPath(int usePath, float rate) const {
    if (!m_path || m_path->empty()) return Vector3(0);
    const std::vector<Vector3>& points = (*m_path)[usePath % m_path->size()].point;
    if (points.empty()) return Vector3(0);
    const int last = static_cast<int>(points.size()) - 1;
    // Every stretch between two points takes the same share of the life, whatever its length. With
    // five points and a rate of 0.375, along is 2.5, so the place is halfway from point 2 to point
    // 3 on a curve shaped by points 1 and 4. The clamp repeats an end point where a neighbour is
    // missing.
    const float along = last * (1 - rate);
    const int e = Truncate(along);
    const auto at = [&](int k) { return points[std::clamp(k, 0, last)]; };
    return MathFunc::CatmullRom(at(e - 1), at(e), at(e + 1), at(e + 2), along - e);
}

void EffectEasyParticle_Path_Builder::Step(int i, float t) {
    Param& slot = m_param[i];
    const float r = slot.lifeSpanRate;
    const Vector3 offset = slot.deadOffset + (slot.birthOffset - slot.deadOffset) * r;
    const Color color = Shade(slot, EasyParticle::kFadeOutThird, true);
    // Read before SetPos overwrites it, because the slot stores no place.
    const Vector3 old = m_billboard.GetPos(i);
    m_billboard.SetPos(i, OnPath(slot.usePath, r) + offset + m_offset);
    Show(i, t, slot.rotSpeed, color);
    if (m_rule->controler) m_rule->controler(old, slot);
}

}  // namespace tw
