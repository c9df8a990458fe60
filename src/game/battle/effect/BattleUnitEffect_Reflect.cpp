/*
 * Sets the ward up for one of two occasions, chosen by `addEfect`: granted by a skill, or sending
 * something back. Both grow the emitters by the zoom and tint the dome; the return then cuts the
 * display down to dome and glow and ends without words, while the grant goes on to lay out its
 * texts. Clock, emitters and labels belong to the base, whose Skip later reads the delays laid out
 * here.
 */
#include "game/battle/effect/BattleUnitEffect_Reflect.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "game/battle/effect/BattleStatusChangeTexts.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/master/GameMessage.h"
#include "messages/skill_window.h"

namespace tw {

DEFINE_COMPONENT(BattleUnitEffect_Reflect) {}

namespace {

/// The dome, the glow under it, and the flash that is drawn larger than the rest.
constexpr size_t kDome = 2, kGlow = 3, kFlash = 5;
/// The glow fades half a second before the dome.
constexpr float kGlowShorter = 0.5f;
constexpr float kFlashGrowth = 1.5f;
/// The words follow half a second after the ward, one after another.
constexpr float kFirstTextDelay = 0.5f, kTextStep = 0.95f;

}  // namespace

std::optional<Color> BattleUnitEffect_Reflect::TintOf(bool skills, bool attacks) {
    if (skills && attacks) return COLOR_REFLECT_BOTH;
    if (skills) return COLOR_REFLECT_SKILL;
    if (attacks) return COLOR_REFLECT_ATTACK;
    return std::nullopt;
}

void BattleUnitEffect_Reflect::SetParam(Vector3 pos, float zoom_scale, const BattleSkillParam::Element* elem,
                                        const RDHTypes::StatusChange& sc, bool addEfect, float waitTime) {
    m_StateCnt = 0;
    Object()->SetPosition(pos);
    // The zoom multiplies what an emitter holds at the moment, so a second set-up on the same
    // object grows it again. At zoom 0.8 the flash's size takes 0.8 * 1.5 = 1.2, the other sizes
    // 0.8.
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Ref<ParticleSystem>& emitter = m_particles[i];
        if (!emitter) continue;
        emitter->SetStartSize(emitter->startSize() * zoom_scale * (i == kFlash ? kFlashGrowth : 1));
        emitter->SetGravityModifier(emitter->gravityModifier() * zoom_scale);
        emitter->SetStartSpeed(emitter->startSpeed() * zoom_scale);
        emitter->Object()->SetLocalScale(emitter->Object()->LocalScale() * zoom_scale);
    }
    const auto emitter = [&](size_t i) { return i < m_particles.size() ? m_particles[i] : Ref<ParticleSystem>{}; };
    bool skills = false, attacks = false;
    if (!addEfect) {
        // A wait of 2 seconds gives the dome 2 and the glow 1.5.
        if (const Ref<ParticleSystem> dome = emitter(kDome)) dome->SetStartLifetime(waitTime);
        if (const Ref<ParticleSystem> glow = emitter(kGlow)) glow->SetStartLifetime(waitTime - kGlowShorter);
        for (const size_t hidden : {size_t{4}, kFlash})
            if (const Ref<ParticleSystem> e = emitter(hidden)) e->Object()->SetActive(false);
        skills = sc.reflect_skill == 1;
        attacks = sc.reflect_attack == 1;
    } else if (elem) {
        skills = elem->m_ReflectSkill == 1;
        attacks = elem->m_ReflectAttack == 1;
    }
    if (const std::optional<Color> tint = TintOf(skills, attacks); tint && emitter(kDome))
        emitter(kDome)->SetStartColor(*tint);
    if (m_rootParticle) m_rootParticle->SetLocalPosition({0, 0.4f * zoom_scale, 0});
    // Stands before the return below, so that the form without words also forgets earlier delays
    // and Skip answers -1.
    HideTexts();
    if (!addEfect) return;
    ScaleTexts(zoom_scale);
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    if ((mgr && mgr->isSimpleIndirectSkillEffect()) || !elem) return;
    size_t index = 0;
    const auto say = [&](GameMessage::eID id, Color color) {
        // With both words the delays are 0.5 and 1.45 seconds. A ward against blows alone puts its
        // word at index 0, so that it too starts at 0.5.
        FloatText(index, GameMessage::Get(id), color, POWERUP_LABELPOS_FROM, POWERUP_LABELPOS_TO,
                  kTextStep * static_cast<float>(index) + kFirstTextDelay);
        ++index;
    };
    if (elem->m_ReflectSkill != 0) say(Msg::BattleText_UseSkill_Reflect_Skill, StatusChangeTexts::LABELCOLOR_OFFSET);
    if (elem->m_ReflectAttack != 0) say(Msg::BattleText_UseSkill_Reflect_Attack, BattleStatusText::LABELCOLOR_UP);
    PlayTexts();
}

}  // namespace tw
