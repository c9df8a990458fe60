/*
 * Sets up three skill effects whose spread, size or particle rate grows with the area scale that
 * BattleUtil works out. Each SetParam turns the scale into transforms and emission rates first,
 * and picks a tint only when there is a skill row. The fire snare and the thunderbolt store their
 * tint and recolour living particles in Update, while the four-direction shot colours its systems
 * once and needs no Update. The fire snare also keeps a timetable of sounds that its Update works
 * through.
 */
#include "game/battle/effect/skill/BattleSkillAreaBursts.h"

#include "base/Random.h"
#include "game/core/SoundManager.h"
#include "game/rules/BattleUtil.h"

namespace tw {

DEFINE_COMPONENT(BattleSkillFireSnare) {
    BINDS(m_burnChild);
}
DEFINE_COMPONENT(BattleSkillFourDirShot) {}
DEFINE_COMPONENT(BattleSkillThunderBolt) {
    BINDS(m_bolts);
}

namespace {

const skillfx::TintTable kFireTint{skillfx::Rgb(255, 64, 64), skillfx::Rgb(255, 255, 64), skillfx::Rgb(64, 255, 64),
                                   skillfx::Rgb(64, 64, 255)};
const skillfx::TintTable kBoltTint{skillfx::Rgb(255, 32, 32), skillfx::Rgb(128, 255, 32), skillfx::Rgb(32, 255, 32),
                                   skillfx::Rgb(96, 96, 255)};
/// A flare whose system starts at once still sounds a moment later.
constexpr float kFirstFlare = 0.1f;

int AreaScale(int areaID, GridCell cell, std::span<const GridCell> targets, BattleSkillParam::eSPAreaID spArea) {
    return BattleUtil::GetScaleFromAreaID(areaID, cell, targets, spArea);
}

}  // namespace

// ---- The fire snare

const std::array<BattleSkillFireSnare::Pattern, 6> BattleSkillFireSnare::BURST_POS_PATTERN{{
    {{{-0.3f, 1}, {-1, -0.2f}, {1, 1}, {1, 0}}},
    {{{1, 0.2f}, {-1, 0.7f}, {0.35f, 1.2f}, {-1, 0}}},
    {{{-1, 0}, {1.1f, 0.7f}, {-0.5f, 1.1f}, {1, 0}}},
    {{{1.1f, 0.9f}, {-0.3f, 0.8f}, {-1, 0.1f}, {1, 0}}},
    {{{0.5f, 1.1f}, {-1, 0.9f}, {1.2f, 0.2f}, {-1, 0}}},
    {{{-1.1f, 0}, {-0.5f, 1}, {1, 1}, {1, 0}}},
}};

// Any scale outside 1 to 3, with 0 among them, uses the pattern's full distances.
float BattleSkillFireSnare::Spread(int scale) {
    switch (scale) {
        case 1: return 0.25f;
        case 2: return 0.5f;
        case 3: return 0.75f;
        default: return 1;
    }
}

void BattleSkillFireSnare::SetParam(Vector3 pos, int areaID, GridCell targetCell, std::span<const GridCell> targets,
                                    BattleSkillParam::eSPAreaID spArea, const skillfx::Skill* elem, int atk_num) {
    Object()->SetPosition(pos);
    m_pattern = skillfx::Dice().Range(0, 6);
    // The product is cut down to a whole number: an area scale of 3 at a zoom of 0.8 gives 2.4, so
    // 2, and the fires stand at half the pattern's distances. The point (-0.3, 1) then becomes
    // (-0.15, 0.5).
    const int scale =
        static_cast<int>(static_cast<float>(AreaScale(areaID, targetCell, targets, spArea)) * skillfx::Zoom());
    const float k = Spread(scale);
    const Pattern& pattern = BURST_POS_PATTERN[static_cast<size_t>(m_pattern)];
    for (size_t i = 0; i < m_burnChild.size() && i < pattern.size(); ++i)
        if (m_burnChild[i]) m_burnChild[i]->SetLocalPosition({pattern[i] * k, 0});
    // Without a skill row the fires are placed but no sounds are scheduled, as the timetable is
    // filled only below.
    if (!elem) return;
    m_particleStartColor = skillfx::ParticleStartColor(*elem);
    m_effectColor = skillfx::ChooseTint(*elem, atk_num);
    m_color = kFireTint[m_effectColor];
    // Each flare sounds when its system starts: one entry more than the fires, for the first burst under them.
    m_SEPlayTime.assign(m_burnChild.size() + 1, 0);
    for (size_t i = 0; i < m_SEPlayTime.size(); ++i) {
        const Ref<ParticleSystem> system = System(static_cast<int>(i));
        const float start = system ? system->startDelay() : 0;
        // An entry of 0 means already sounded to Update, so a system that starts without delay
        // needs a time above 0 or its flare would stay silent.
        m_SEPlayTime[i] = start == 0 ? kFirstFlare : start;
    }
    // The timetable counts from this call, so the clock is reset together with it.
    m_waitCnt = 0;
}

void BattleSkillFireSnare::Update() {
    if (m_particleStartColor == -1 && m_effectColor != skillfx::eTint::None)
        skillfx::TintLive(m_particles, m_color, m_scratch);
    m_waitCnt += Time::Delta();
    // The divisor drops for each entry whether or not it sounds, which ties the value to the
    // entry's place: 1/5 for the first, then 1/4, 1/3, 1/2 and 1. It fits the five entries that
    // four fires give; a sixth would divide by zero.
    float divisor = 5;
    for (float& at : m_SEPlayTime) {
        if (at != 0 && m_waitCnt >= at) {
            if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::Attack3, 1, 1 / divisor);
            // Clearing the entry makes each flare sound once.
            at = 0;
        }
        --divisor;
    }
}

void BattleSkillFireSnare::Deactivate() {
    SkillAnimEffect::Deactivate();
    if (m_loopSe && SoundManager::Instance) SoundManager::Instance->StopSeMulti(m_loopSe);
}

// ---- The four-direction shot

void BattleSkillFourDirShot::SetParam(int, int areaID, GridCell targetCell, std::span<const GridCell> targets,
                                      BattleSkillParam::eSPAreaID spArea, const skillfx::Skill* elem, int atk_num) {
    const int n =
        static_cast<int>(static_cast<float>(AreaScale(areaID, targetCell, targets, spArea)) * skillfx::Zoom());
    // The width beyond a single cell drives the scale. With n at 3 it is 2, so the hit system is
    // scaled to 1.7 by 1.125 and emits at a rate of 148.
    const float wide = static_cast<float>(n - 1);
    if (const Ref<ParticleSystem> hit = System(HIT_INDEX)) {
        hit->Object()->SetLocalScale({wide * 0.6f + 0.5f, (wide * 0.5f + 0.5f) * 0.75f, 0});
        hit->SetRateOverTime(static_cast<float>(n * 28 + 64));
    }
    // All eight systems below HIT_INDEX are hidden before three are shown again, so the result
    // doesn't depend on what was visible before. It has to precede the tinting, which skips hidden
    // systems.
    for (int i = 0; i <= 7; ++i) skillfx::Show(System(i), false);
    for (const int i : {1, 4, 5}) skillfx::Show(System(i), true);
    if (!elem) return;
    const skillfx::eTint tint = skillfx::ChooseTint(*elem, atk_num);
    if (tint == skillfx::eTint::None) return;
    for (const Ref<ParticleSystem>& system : m_particles)
        if (skillfx::Shown(system)) system->SetStartColor(skillfx::EffectColor(tint, 255));
}

// ---- The thunderbolt

void BattleSkillThunderBolt::SetParam(int areaID, Vector2 targetPos, std::span<const GridCell> targets,
                                      BattleSkillParam::eSPAreaID spArea, const skillfx::Skill* elem, int atk_num) {
    const int a = AreaScale(areaID, targetPos, targets, spArea);
    // An area scale of 1 gives 0.5 and each further step adds 0.5: a scale of 3 gives 1.5 wide,
    // 1.125 high and a rate of 30. The zoom plays no part here, unlike in the other two effects.
    const float b = static_cast<float>(a - 1) * 0.5f + 0.5f;
    if (const Ref<ParticleSystem> area = System(kAreaSystem)) {
        area->Object()->SetLocalScale({b, 0.75f * b, 0});
        area->SetRateOverTime(static_cast<float>(a * 6 + 12));
    }
    // The tint is cleared before the branch below, so that a plain bolt isn't recoloured in Update
    // with the colour of an earlier skill.
    m_effectColor = skillfx::eTint::None;
    m_color = Color::White();
    // A missing entry yields an empty reference instead of an index out of range.
    const auto bolt = [this](size_t i) { return i < m_bolts.size() ? m_bolts[i] : Ref<SceneObject>(); };
    if (!elem) {
        // The plain bolt over one unit.
        Object()->SetPosition({targetPos, 0});
        skillfx::Show(bolt(0), false);
        skillfx::Show(bolt(1), true);
        if (bolt(1)) bolt(1)->SetLocalPosition({0.1f, 0.47f, 0});
        return;
    }
    m_particleStartColor = skillfx::ParticleStartColor(*elem);
    // With a skill row only the choice of bolt and its tint are set; the object's position is left
    // as it is.
    skillfx::Show(bolt(0), true);
    skillfx::Show(bolt(1), false);
    m_effectColor = skillfx::ChooseTint(*elem, atk_num);
    m_color = kBoltTint[m_effectColor];
}

// Particles are recoloured every frame because new ones keep being born in the system's own
// colour.
void BattleSkillThunderBolt::Update() {
    if (m_particleStartColor == -1 && m_effectColor != skillfx::eTint::None)
        skillfx::TintLive(m_particles, m_color, m_scratch);
}

}  // namespace tw
