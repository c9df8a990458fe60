#include "game/battle/effect/BattleUnitEffect_ChangeScoutArea.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/master/BattleTypes.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleUnit.h"
#include "messages/skill_window.h"
#include "widgets/Label.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitEffect_ChangeScoutArea) {
    BINDS(m_rootParticle, m_rootExplain, m_particles, m_LabelEffect);
}

namespace {

using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;
constexpr auto& kSights = BattleUtil::VISIBLEAREA_HIERARCHY_INSKILL;
constexpr int kExplainGroup = 170;
/// The emitters of a widening, and the one of a narrowing.
constexpr size_t kWidenEmitters = 2, kNarrowEmitter = 2;
/// The text rises over this long, after half a second.
constexpr float kLabelDelay = 0.5f, kLabelSeconds = 1.5f;

}  // namespace

ScoutAreaSteps::ScoutAreaSteps(int currentArea, int skillArea) {
    for (int i = 0; i < std::ssize(kSights); ++i) {
        if (kSights[static_cast<size_t>(i)] == currentArea) m_currentIndex = i;
        if (kSights[static_cast<size_t>(i)] != skillArea) continue;
        if (i == 0) {
            m_EndIndex = 0;
            continue;
        }
        m_EndIndex = i + 1;
        break;
    }
    const float T = CHANGE_EFFECT_TIME;
    if (widens()) {
        // Each sight up to the new one in turn, the present one first at 1 s.
        const float step = m_EndIndex > 1 ? T / static_cast<float>(m_EndIndex - 1) : 0;
        for (int j = 0; j < m_EndIndex; ++j)
            m_ChangeCnt.push_back(j < m_currentIndex ? 0 : step * static_cast<float>(j - m_currentIndex) + 1);
        return;
    }
    // Down to the narrowest; a unit that already has it has no step to take.
    if (m_currentIndex == 0) {
        m_currentIndex = -1;
        return;
    }
    m_ChangeCnt.resize(static_cast<size_t>(m_currentIndex) + 1);
    for (int j = m_currentIndex; j >= 0; --j)
        m_ChangeCnt[static_cast<size_t>(j)] =
            T / static_cast<float>(m_currentIndex) * static_cast<float>(m_currentIndex - j) + 1;
}

std::optional<int> ScoutAreaSteps::Take(float seconds) {
    const bool open = widens() ? m_currentIndex < m_EndIndex : m_currentIndex >= 0;
    if (!open || m_currentIndex >= std::ssize(m_ChangeCnt) ||
        seconds < m_ChangeCnt[static_cast<size_t>(m_currentIndex)])
        return std::nullopt;
    const int sight = kSights[static_cast<size_t>(m_currentIndex)];
    m_currentIndex += widens() ? 1 : -1;
    return sight;
}

void BattleUnitEffect_ChangeScoutArea::SetParam(Vector3 pos, float zoom_scale, BattleUnit& unit,
                                                const BattleSkillParam::Element& elem, eDispUnitEffect eff) {
    m_StateCnt = 0;
    m_unit = unit.weak_from_this();
    Object()->SetPosition(pos);
    const bool narrows = eff == eDispUnitEffect::ScoutAreaNarrow;
    bool first = true;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Ref<ParticleSystem>& emitter = m_particles[i];
        if (!emitter) continue;
        const bool used = narrows ? i == kNarrowEmitter : i < kWidenEmitters;
        emitter->Object()->SetActive(used);
        if (!used) continue;
        emitter->SetStartSize(emitter->startSize() * zoom_scale);
        emitter->SetGravityModifier(emitter->gravityModifier() * zoom_scale);
        emitter->SetStartSpeed(emitter->startSpeed() * zoom_scale);
        if (first) emitter->Object()->SetLocalScale(emitter->Object()->LocalScale() * zoom_scale);
        first = false;
    }
    if (m_rootParticle) m_rootParticle->SetLocalPosition({0, 0.3f * zoom_scale, 0});
    for (const Ref<Label>& label : m_LabelEffect)
        if (label) label->Object()->SetActive(false);
    float z = zoom_scale;
    if (m_rootExplain) {
        z = std::max(zoom_scale, 0.75f);
        m_rootExplain->SetLocalScale({z, z, 1});
    }
    m_steps = ScoutAreaSteps(unit.scoutArea(), elem.m_ScoutArea);
    LayOutLabel(elem, eff, z);
}

void BattleUnitEffect_ChangeScoutArea::LayOutLabel(const BattleSkillParam::Element& elem, eDispUnitEffect eff,
                                                   float z) {
    // Only the narrowest sight and one wider than the second say so.
    const bool narrowed = eff == eDispUnitEffect::ScoutAreaNarrow && elem.m_ScoutArea == 1;
    const bool widened = eff == eDispUnitEffect::ScoutAreaExtend && elem.m_ScoutArea > 2;
    if ((!narrowed && !widened) || m_LabelEffect.empty() || !m_LabelEffect.front() || !m_rootExplain) return;
    const Ref<Label>& label = m_LabelEffect.front();
    const Ref<SceneObject> object = label->Object();
    object->SetActive(true);
    label->SetText(GameMessage::Get(narrowed ? Msg::BattleText_UseSkill_NarrowScoutArea
                                             : Msg::BattleText_UseSkill_ExtendScoutArea));
    label->SetColor(narrowed ? BattleStatusText::LABELCOLOR_DOWN : BattleStatusText::LABELCOLOR_UP);
    if (const Ref<TweenPosition> move = object->GetComponent<TweenPosition>()) {
        move->from = (narrowed ? POWERDOWN_LABELPOS_FROM : POWERUP_LABELPOS_FROM) * z;
        move->to = (narrowed ? POWERDOWN_LABELPOS_TO : POWERUP_LABELPOS_TO) * z;
        move->duration = kLabelSeconds;
        move->forwardDelay = move->reverceDelay = kLabelDelay;
        move->ForceReset(true);
    }
    if (const Ref<TweenAlpha> fade = object->GetComponent<TweenAlpha>()) {
        fade->duration = kLabelSeconds;
        fade->forwardDelay = fade->reverceDelay = kLabelDelay;
        fade->ForceReset(true);
    }
    label->SetAlpha(0);
    PlayTween(m_rootExplain, true, kExplainGroup);
}

void BattleUnitEffect_ChangeScoutArea::Start() {
    AnimEffectBase::Start();
    // The emitters start once the effect stands over its unit, so that nothing is born where it was made.
    for (const Ref<ParticleSystem>& emitter : m_particles)
        if (emitter && emitter->Object()->IsActiveInTree()) emitter->Play(false);
}

void BattleUnitEffect_ChangeScoutArea::Update() {
    m_StateCnt += Time::Delta();
    const std::optional<int> sight = m_steps.Take(m_StateCnt);
    if (!sight) return;
    const auto unit = m_unit.lock();
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    // The fog of the unit's side, with the unit seeing as far as this step.
    if (unit && mgr) mgr->UpdateVisibleMap(unit->corps, false, {unit.get()}, *sight);
}

void BattleUnitEffect_ChangeScoutArea::Deactivate() {
    AnimEffectBase::Deactivate();
    for (const Ref<ParticleSystem>& emitter : m_particles)
        if (emitter) emitter->Stop();
}

}  // namespace tw
