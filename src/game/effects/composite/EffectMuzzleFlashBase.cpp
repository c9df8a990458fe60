/*
 * Runs a pool of flashes, each a builder with its own quad mesh and its own life. The component's
 * Update first asks for a new flash, then advances the builders, and ends the effect once none of
 * them lives. A builder's Request draws the random values and fixes the pose; its Update rebuilds
 * the corners and colours from the falling life rate. The quads keep one order throughout: blades
 * first, then the partition, then the ring.
 */
#include "game/effects/composite/EffectMuzzleFlashBase.h"

#include "game/core/Helper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {

bool EffectMuzzleFlash_BaseBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    m_overlapCount = initParam.m_overlapCount < 1 ? 2 : initParam.m_overlapCount;
    m_usePartition = initParam.m_usePartition;
    getRate = EffectHelper::Get_GetRateRoutine(initParam.m_moveType, false);
    // Two blades with a partition make 4 quads: the blades are 0 and 1, the partition 2 and the
    // ring 3.
    const int quads = m_overlapCount + (m_usePartition ? PARTITION_COUNT + RING_COUNT : 0);
    if (!m_mesh.Reserve(effectRenderer, quads)) return false;
    m_param = {};
    return true;
}

void EffectMuzzleFlash_BaseBuilder::SetQuad(int quad, const std::array<Vector3, 4>& corners, const Color& color) {
    m_mesh.SetQuad(quad, corners);
    m_mesh.SetQuadColor(quad, color);
}

bool EffectMuzzleFlash_BaseBuilder::Request() {
    // The checks for empty lists also keep the modulo by list size below from dividing by zero.
    if (m_isAlive || !m_mesh.IsConstructed() || !m_rule || m_rule->UV.empty() || m_rule->color.empty()) return false;
    const Rule& rule = *m_rule;
    // The flash keeps this copy of the pose, so later SetPos and SetRot calls do not move it while
    // it runs.
    m_param.pos = m_pos;
    m_param.rot = Euler(m_rot);
    m_param.lifeSpanRate = 1;
    // The draws come in this order: life, width, length, colour, picture.
    m_param.lifeSpanSec = rule.lifeSpanSec.GetRandom();
    m_param.width = rule.widthRange.GetRandom();
    m_param.length = rule.lengthRange.GetRandom();
    m_param.color = Helper::GetIRandom() % static_cast<int>(rule.color.size());
    const UVRect& blade = *rule.UV[Helper::GetIRandom() % static_cast<int>(rule.UV.size())];
    for (int u = 0; u < m_overlapCount; ++u) m_mesh.SetQuadUV(u, blade);
    if (m_usePartition) {
        m_mesh.SetQuadUV(m_overlapCount, *rule.partitionUV);
        m_mesh.SetQuadUV(m_overlapCount + 1, *rule.ringUV);
    }
    m_mesh.SetEnabled(true);
    m_mesh.Push(PrimBuilder::Change::UVs);
    m_isAlive = true;
    return true;
}

void EffectMuzzleFlash_BaseBuilder::Update() {
    if (!m_isAlive) return;
    // g shapes the growth alone; colour and alpha follow the plain rate.
    const float g = getRate(m_param.lifeSpanRate);
    const float step = EffectHelper::GetRateDelta(m_param.lifeSpanSec);
    if (m_param.lifeSpanRate < 0) {
        Kill();
    } else {
        const float w = (1 - g) * m_param.width;
        const float d = (1 - g) * m_param.length;
        // The index was drawn from this list in Request, so the list must not shrink while a flash
        // runs.
        Color color = m_rule->color[m_param.color].GetReverseLerp(m_param.lifeSpanRate);
        // This factor stays at 1 until the last third of the life; at a rate of 0.1 it is 0.3.
        color.a *= std::clamp(3 * m_param.lifeSpanRate, 0.0f, 1.0f);
        const Quaternion& rot = m_param.rot;
        const Vector3& pos = m_param.pos;
        // A blade reaches to both sides of the barrel, so half a turn is enough to fan them: 3
        // blades stand at 0, 60 and 120 degrees. Over a full turn, 2 blades would lie in the same
        // plane.
        for (int u = 0; u < m_overlapCount; ++u) {
            const Quaternion r =
                rot * AngleAxis(static_cast<float>(u) * 180 / static_cast<float>(m_overlapCount), {0, 0, 1});
            SetQuad(u,
                    {r * Vector3(0, w, d) + pos, r * Vector3(0, w, 0) + pos, r * Vector3(0, -w, d) + pos,
                     r * Vector3(0, -w, 0) + pos},
                    color);
        }
        if (m_usePartition) {
            // The partition's side is 1.5w and the ring's twice that, 3w.
            const float c = 0.75f * w;
            const std::array<Vector3, 4> corners{Vector3(c, c, 0), Vector3(-c, c, 0), Vector3(c, -c, 0),
                                                 Vector3(-c, -c, 0)};
            const Vector3 ahead = rot * Vector3(0, 0, d / 5);
            std::array<Vector3, 4> partition, ring;
            for (int k = 0; k < 4; ++k) {
                partition[k] = rot * corners[k] + ahead + pos;
                ring[k] = 2.0f * (rot * corners[k]) + pos;
            }
            SetQuad(m_overlapCount, partition, color);
            Color ringColor = Lerp(color, Color::White(), 0.5f);
            // The ring replaces the blades' alpha with its own: 0.5 down to a rate of about 0.58,
            // 0.375 at 0.5 and nothing from 0.25 on, so it vanishes before the blades.
            ringColor.a = 0.5f * std::clamp(3 * (m_param.lifeSpanRate - 0.25f), 0.0f, 1.0f);
            SetQuad(m_overlapCount + 1, ring, ringColor);
        }
        m_mesh.Push(PrimBuilder::Change::Vertices);
        m_mesh.Push(PrimBuilder::Change::Colors);
    }
    m_param.lifeSpanRate -= step;
}

bool EffectMuzzleFlash_BaseBuilder::Kill() {
    if (!m_isAlive) return false;
    m_param.lifeSpanRate = 0;
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    m_isAlive = false;
    return true;
}

void EffectMuzzleFlash_BaseBuilder::Dest() {
    m_mesh.Dest();
}

DEFINE_COMPONENT(EffectMuzzleFlashBase) {
    SETTINGS(m_material, m_muzzleFlashCount, m_initParam, m_rule, m_isAutoResume);
}

void EffectMuzzleFlashBase::Awake() {
    if (m_muzzleFlashCount < 0) return;
    const EffectRenderers renderers = FindRenderers(m_material);
    for (int i = 0; i < m_muzzleFlashCount; ++i) {
        auto& builder = *m_builder.emplace_back(std::make_unique<EffectMuzzleFlash_BaseBuilder>());
        builder.Construct(renderers, m_initParam);
        builder.SetRule(m_rule);
    }
    FindLocatorComponentsAndSetting();
}

void EffectMuzzleFlashBase::Update() {
    // Requesting before the loop gives a new flash its first update in the same frame.
    if (m_isAutoResume || IsActive()) Request();
    if (!IsAlive()) return;
    int living = 0;
    for (const auto& builder : m_builder) {
        builder->Update();
        if (builder->IsAlive()) ++living;
    }
    // This also clears m_isActive, so from here Update asks for another flash only with
    // m_isAutoResume or after a new activation.
    if (living == 0) KillRequest();
}

bool EffectMuzzleFlashBase::Request() {
    // Without its locator the effect never plays.
    if (std::ssize(m_transLocator) < GetLocatorCount()) return false;
    const auto free = std::ranges::find_if(m_builder, [](const auto& b) { return !b->IsAlive(); });
    if (free == m_builder.end()) return false;
    const SceneObject& locator = *GetLocator(0);
    const Vector3 pos = locator.Position(), rot = ToEuler(locator.Rotation());
    (*free)->SetPos(pos.x, pos.y, pos.z);
    (*free)->SetRot(rot.x, rot.y, rot.z);
    if (!(*free)->Request()) return false;
    m_isAlive = true;
    return true;
}

bool EffectMuzzleFlashBase::KillRequest() {
    // Cleared ahead of the alive check, so that an activation is dropped even when no flash is
    // running.
    m_isActive = false;
    if (!IsAlive()) return false;
    m_isAlive = false;
    for (const auto& builder : m_builder) builder->Kill();
    return true;
}

bool EffectMuzzleFlashBase::Kill() {
    KillRequest();
    return EffectBase::Kill();
}

void EffectMuzzleFlashBase::Dest() {
    for (const auto& builder : m_builder) builder->Dest();
}

void EffectMuzzleFlashBase::Validate(std::vector<std::string>& problems) const {
    EffectBase::Validate(problems);
    ValidateMaterials(m_material, problems);
    if (m_muzzleFlashCount < 1) problems.emplace_back("m_muzzleFlashCount needs a flash at least");
    if (!m_rule || m_rule->UV.empty() || m_rule->color.empty()) {
        problems.emplace_back("m_rule needs pictures and colours");
    } else if (m_rule->lifeSpanSec.min <= 0 || m_rule->lifeSpanSec.max <= 0) {
        problems.emplace_back("m_rule.lifeSpanSec must be above 0");
    }
}

}  // namespace tw
