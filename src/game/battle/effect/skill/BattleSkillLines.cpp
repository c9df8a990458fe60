/*
 * Lays out four effects that follow a facing or an area: each SetParam places the object, arranges
 * its systems and picks a colour. The thrust rush, the rising line and the wave line go on working
 * on their live systems in Update, while the extra-bold laser is complete once SetParam returns.
 * The wave and the laser use the facing as a table index, so the rows must keep the order of
 * eDirection, and eNone has to be ruled out before the lookup. A start colour of the skill's own,
 * any value but -1, switches off the tinting in the three Updates.
 */
#include "game/battle/effect/skill/BattleSkillLines.h"

#include <array>

#include "game/rules/BattleUtil.h"

namespace tw {

using eArea = BattleSkillParam::eArea;

DEFINE_COMPONENT(BattleSkillThrustRush) {}
DEFINE_COMPONENT(BattleSkillRiseLine) {}
DEFINE_COMPONENT(BattleSkillWaveLine) {}
DEFINE_COMPONENT(BattleSkillExtraBoldLaser) {}

namespace {

/// The per-particle tint of the thrust rush and the start colour of the rising line.
const skillfx::TintTable kStrongTint{skillfx::Rgb(255, 64, 64), skillfx::Rgb(255, 255, 64), skillfx::Rgb(64, 255, 64),
                                     skillfx::Rgb(64, 64, 255)};

// Replaces the rotation rather than adding to it, so repeated calls do not build up. An empty
// reference is passed over.
void TurnAboutView(const Ref<SceneObject>& object, float degrees) {
    if (object) object->SetLocalEulerAngles({0, 0, degrees});
}

// Adds to the position the object already has, which keeps the template's own offset but makes
// repeated calls build up.
void MoveBy(const Ref<SceneObject>& object, Vector3 offset) {
    if (object) object->SetLocalPosition(object->LocalPosition() + offset);
}

}  // namespace

// ---- The thrust rush

void BattleSkillThrustRush::SetParam(Vector3 pos, eDirection dir, const skillfx::Skill* elem, int atk_num) {
    Object()->SetPosition(pos);
    // Left and right facings mirror each other: 55 and 305 add up to a full turn, as do 125 and
    // 235. The two left ones are also lowered a little.
    switch (dir) {
        case eDirection::eLT: MoveBy(m_rootParticle, {0, -0.3f, 0}), TurnAboutView(m_rootParticle, 55); break;
        case eDirection::eRT: TurnAboutView(m_rootParticle, 305); break;
        case eDirection::eRB: TurnAboutView(m_rootParticle, 235); break;
        case eDirection::eLB: MoveBy(m_rootParticle, {0, -0.1f, 0}), TurnAboutView(m_rootParticle, 125); break;
        case eDirection::eNone: break;
    }
    if (!elem) return;
    m_particleStartColor = skillfx::ParticleStartColor(*elem);
    m_effectColor = skillfx::ChooseTint(*elem, atk_num);
    if (m_effectColor != skillfx::eTint::None)
        skillfx::SetStartColor(m_particles, skillfx::EffectColor(m_effectColor, 255));
}

void BattleSkillThrustRush::Update() {
    // SetParam coloured the particles yet to be born; this tints the ones already alive, on every
    // frame.
    if (m_particleStartColor != -1 || m_effectColor == skillfx::eTint::None) return;
    skillfx::TintLive(m_particles, kStrongTint[m_effectColor], m_scratch);
}

// ---- The rising line

std::pair<BattleSkillRiseLine::eShape, int> BattleSkillRiseLine::ShapeOf(int areaID) {
    // The second value is the length that SetParam scales by. A size of 3 gives 3 for a line, 7
    // for a cross and 10 for a Vatu. A patch takes an areaID below 300 as the number itself, and
    // otherwise 5 for a size of 3.
    const int size = BattleSkillParam::AreaSize(areaID);
    switch (BattleSkillParam::AreaType(areaID)) {
        case eArea::Line:
        case eArea::Cannon:
        case eArea::BoldLine:
        case eArea::Blast:
        case eArea::Hammer: return {eShape::Line, size};
        case eArea::Cross:
        case eArea::BoldCross: return {eShape::Cross, 2 * size + 1};
        case eArea::Vatu:
        case eArea::BoldVatu: return {eShape::Vatu, 3 * size + 1};
        default: return {eShape::Patch, areaID < 300 ? areaID : 2 * size - 1};
    }
}

void BattleSkillRiseLine::SetParam(Vector3 pos, eDirection dir, int areaID, const skillfx::Skill* elem, int atk_num) {
    Object()->SetPosition(pos);
    const auto [shape, n] = ShapeOf(areaID);
    const float len = static_cast<float>(n);
    // The extent of a patch; without a skill it counts as 1.
    const int e =
        elem ? BattleUtil::GetScaleFromAreaID(elem->m_AreaID, {0, 0}, {}, BattleSkillParam::eSPAreaID::None) : 1;
    const bool patch = shape == eShape::Patch;
    for (const Ref<ParticleSystem>& system : m_particles) {
        if (!system) continue;
        // A patch of extent 3 is 2 wide with room for 96 particles; a line of length 3 is 1.05
        // wide with room for 32.
        system->Object()->SetLocalScale(patch ? Vector3(static_cast<float>(e - 1) * 0.75f + 0.5f, 1, 0)
                                              : Vector3(len * 0.35f, 0.3f, 0));
        system->SetMaxParticles(patch ? e * 24 + 24 : n * 8 + 8);
    }
    if (const Ref<ParticleSystem> main = System(0)) {
        // Builds on the limit and scale that the loop has just set, so it has to come after it. A
        // line of length 3 goes from 32 to 80 particles; a patch of extent 3 and length 5 goes
        // from 96 to 176 here and to 416 below.
        main->SetMaxParticles(main->maxParticles() + n * 16);
        const Vector3 scale = main->Object()->LocalScale();
        // Mirrors the main system left to right and gives it back the depth that the loop set to
        // 0.
        main->Object()->SetLocalScale({-scale.x, scale.y, 1});
        if (patch) main->SetMaxParticles(main->maxParticles() + n * 48);
    }
    const auto place = [](const Ref<ParticleSystem>& system, float x, float y) {
        if (system) system->Object()->SetLocalPosition({x, y, 0});
    };
    // A patch has no direction: its root is only raised, and `dir` is ignored.
    if (patch) {
        if (m_rootParticle) m_rootParticle->SetLocalPosition({0, 0.7f, 0});
    } else if (m_rootParticle && dir != eDirection::eNone) {
        // The shift for lines longer than two cells, to the left in `m` and to the right in `o`. A
        // length of 5 gives -0.6 and 0.6; up to a length of 2 both are held at 0.
        const float m = std::min((len - 2) * -0.2f, 0.0f);
        const float o = std::max((len - 2) * 0.2f, 0.0f);
        float turn = 0;
        Vector3 at{0};
        // Only the two upper facings tell the shapes apart. Where the shift also moves the root up
        // or down, it does so by half as much as sideways: a plain line of length 5 facing eRT
        // lands at (0.6, 1.05).
        switch (dir) {
            case eDirection::eLT:
                if (shape == eShape::Cross) {
                    turn = 155, at = {-0.2f, -0.1f, 0}, place(System(0), -0.3f, 0.3f);
                } else if (shape == eShape::Vatu) {
                    turn = 90, at = {-0.4f, 0.3f, 0}, place(System(0), -0.7f, 0.4f), place(System(1), 0, -0.4f);
                } else {
                    turn = 155, at = {m - 0.3f, 0.3f, 0}, place(System(0), -0.3f, 0.3f);
                }
                break;
            case eDirection::eRT:
                if (shape == eShape::Cross) {
                    turn = 30, at = {-0.2f, 0.6f, 0};
                } else if (shape == eShape::Vatu) {
                    turn = 0, at = {0.6f, 0.6f, 0};
                } else {
                    turn = 30, at = {o, 0.5f * o + 0.75f, 0};
                }
                place(System(0), -0.3f, -1.1f);
                break;
            case eDirection::eRB: turn = 155, at = {o, -0.5f * o - 0.15f, 0}, place(System(0), -0.3f, 0.3f); break;
            case eDirection::eLB: turn = 210, at = {m, 0.5f * m - 0.2f, 0}, place(System(0), 0.3f, 0.1f); break;
            case eDirection::eNone: break;
        }
        TurnAboutView(m_rootParticle, turn);
        m_rootParticle->SetLocalPosition(at);
    }
    // The layout is finished by now, so an effect without a skill is still placed and merely goes
    // uncoloured.
    if (!elem) return;
    m_particleStartColor = skillfx::ParticleStartColor(*elem);
    m_effectColor = skillfx::ChooseTint(*elem, atk_num);
}

void BattleSkillRiseLine::Update() {
    // The rising line tints its systems' start colour, so that each new particle rises in the skill's colour.
    if (m_particleStartColor != -1 || m_effectColor == skillfx::eTint::None) return;
    // Systems that are not live are passed over.
    for (const Ref<ParticleSystem>& system : m_particles)
        if (skillfx::Live(system)) system->SetStartColor(kStrongTint[m_effectColor]);
}

// ---- The wave line

namespace {

/// The wave's velocity by facing, in world units a second.
constexpr std::array<Vector3, 4> kWaveVelocity{{{-1.92f, 1.02f, 0}, {1.9f, 1, 0}, {1.9f, -1, 0}, {-1.9f, -1, 0}}};
/// Seconds the wave takes for each cell, by its length 0 to 8.
constexpr std::array<float, 9> kGridInterval{0, 0.135f, 0.135f, 0.135f, 0.135f, 0.145f, 0.15f, 0.15f, 0.135f};
constexpr Vector3 kSailDrift{-0.6f, 0, 0};
constexpr int kLongestStoppedWave = 7;

}  // namespace

// For a size of 3 the wave covers 3 cells as a line, 5 as a hammer and 4 for any other area.
int BattleSkillWaveLine::GridNum(int areaID) {
    const int size = BattleSkillParam::AreaSize(areaID);
    switch (BattleSkillParam::AreaType(areaID)) {
        case eArea::Line:
        case eArea::Cannon:
        case eArea::BoldLine: return size;
        case eArea::Hammer: return size + 2;
        default: return size + 1;
    }
}

float BattleSkillWaveLine::RollSeconds(int gridNum) {
    if (gridNum < 0 || gridNum >= std::ssize(kGridInterval)) return 0;
    return static_cast<float>(gridNum) * kGridInterval[static_cast<size_t>(gridNum)];
}

void BattleSkillWaveLine::SetParam(Vector3 pos, eDirection dir, int areaID, const skillfx::Skill* elem, int atk_num) {
    Object()->SetPosition(pos);
    if (m_rootParticle) m_rootParticle->SetLocalPosition({0, 0.25f, 0});
    m_dir = dir;
    // Update reads the skill on later frames, so the effect keeps its own copy rather than the
    // caller's pointer.
    m_skillElem = elem ? std::make_shared<const skillfx::Skill>(*elem) : nullptr;
    // An attack number beyond the skill's own count belongs to its delayed part: with a count of
    // 3, the fourth attack takes the delayed colour in Update.
    m_delayAttackSkill = elem && elem->m_AttackNum < atk_num;
    m_gridNum = GridNum(areaID);
    // eNone has no row in the table, so the velocity stays as it was.
    if (dir != eDirection::eNone) m_velocity = kWaveVelocity[static_cast<size_t>(dir)];
    if (dir == eDirection::eRB || dir == eDirection::eLB)
        if (const Ref<ParticleSystem> sail = System(ParticleIndex_Sail)) sail->SetStartSize(0.15f);
}

void BattleSkillWaveLine::Update() {
    if (const Ref<ParticleSystem> wave = System(ParticleIndex_Velocity); skillfx::Live(wave)) {
        // The wave rolls for its length and then stands; a long one keeps rolling, and one past 8 cells keeps the
        // template's own motion.
        const bool rolling = m_gridNum < 9 && wave->time() < RollSeconds(m_gridNum);
        // A wave of 5 cells moves for 0.725 seconds and is then held at zero on every frame. One
        // of 8 moves for 1.08 seconds and is then left alone, so its particles keep the speed they
        // had. From 9 on nothing is rewritten.
        if (rolling || m_gridNum <= kLongestStoppedWave) {
            const Vector3 velocity = rolling ? m_velocity : Vector3(0);
            skillfx::Rewrite(*wave, m_scratch, [&](Particle& p, int) { p.velocity = velocity; });
        }
    }
    // Only the two right facings override the sail's motion; the left ones keep the template's.
    if (m_dir == eDirection::eRT || m_dir == eDirection::eRB)
        if (const Ref<ParticleSystem> sail = System(ParticleIndex_Sail); skillfx::Live(sail))
            skillfx::Rewrite(*sail, m_scratch, [](Particle& p, int) { p.velocity = kSailDrift; });
    if (!m_skillElem) return;
    const skillfx::eTint tint = m_delayAttackSkill ? m_skillElem->m_DelayEffectColor : m_skillElem->m_EffectColor;
    if (tint != skillfx::eTint::None && skillfx::ParticleStartColor(*m_skillElem) == -1)
        skillfx::SetStartColor(m_particles, skillfx::EffectColor(tint, 255));
}

// ---- The extra-bold laser

namespace {

// A local position and local Euler angles in degrees. In the table below, the first two systems of
// the eRT row mirror those of the eLT row: x changes sign and a yaw of 270 becomes 90.
struct BeamPart {
    Vector3 position, rotation;
};
/// By facing, then by system.
constexpr std::array<std::array<BeamPart, 4>, 4> kBeamParts{{
    {{{{-0.2f, 0.3f, 0}, {331, 270, 0}},
      {{-0.35f, 0.55f, 0}, {331, 270, 0}},
      {{0, 0.1f, 0}, {0, 0, 108}},
      {{-0.1f, 0.2f, 0}, {20, 150, 0}}}},
    {{{{0.2f, 0.3f, 0}, {331, 90, 0}},
      {{0.35f, 0.55f, 0}, {331, 90, 0}},
      {{0, 0.1f, 0}, {0, 0, 0}},
      {{0.1f, 0.2f, 0}, {20, 205, 0}}}},
    {{{{0.1f, 0.15f, 0}, {31, 90, 0}},
      {{0.4f, 0.1f, 0}, {31, 90, 0}},
      {{0, 0.2f, 0}, {0, 0, 300}},
      {{0.1f, 0.15f, 0}, {350, 200, 0}}}},
    {{{{-0.1f, 0.15f, 0}, {31, 270, 0}},
      {{-0.4f, 0.1f, 0}, {31, 270, 0}},
      {{0, 0.2f, 0}, {0, 0, 180}},
      {{-0.1f, 0.15f, 0}, {350, 25, 0}}}},
}};
// The paler set, for every system but the one at index 1, which takes the deeper set below.
const skillfx::TintTable kBeamLight{skillfx::Rgb(255, 83, 83), skillfx::Rgb(255, 255, 83), skillfx::Rgb(83, 255, 83),
                                    skillfx::Rgb(83, 83, 255)};
const skillfx::TintTable kBeamDeep{skillfx::Rgb(255, 64, 64), skillfx::Rgb(255, 255, 64), skillfx::Rgb(64, 255, 64),
                                   skillfx::Rgb(64, 64, 255)};

}  // namespace

void BattleSkillExtraBoldLaser::SetParam(Vector3 pos, eDirection dir, int, const skillfx::Skill* elem, int atk_num) {
    Object()->SetPosition(pos);
    if (dir != eDirection::eNone) {
        const auto& parts = kBeamParts[static_cast<size_t>(dir)];
        // Bounded by both sizes: an effect with fewer than four systems uses only the first
        // entries of its row, and a system beyond the fourth keeps the template's place.
        for (size_t i = 0; i < parts.size() && i < m_particles.size(); ++i) {
            if (!m_particles[i]) continue;
            m_particles[i]->Object()->SetLocalPosition(parts[i].position);
            m_particles[i]->Object()->SetLocalEulerAngles(parts[i].rotation);
        }
    }
    if (!elem) return;
    const skillfx::eTint tint = skillfx::ChooseTint(*elem, atk_num);
    // Without a tint the systems keep the template's colours; this also keeps eTint::None from
    // being looked up in the two tables.
    if (tint == skillfx::eTint::None) return;
    for (int i = 0; i < std::ssize(m_particles); ++i)
        if (const Ref<ParticleSystem>& system = m_particles[static_cast<size_t>(i)])
            system->SetStartColor(i == 1 ? kBeamDeep[tint] : kBeamLight[tint]);
}

}  // namespace tw
