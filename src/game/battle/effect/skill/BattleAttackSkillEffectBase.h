// The shared effect of most area skills (meteor, tornado, cannon, explosion, blizzard, javelin and the others): one
// class for all of them, each template supplying its particle systems. The skill's effect id picks the colouring and
// the adjustments of the short form; the particles' start delays follow the caller's delay. It ends only when it is
// deactivated.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"

namespace tw {

class AudioSource;

class BattleAttackSkillEffectBase : public SkillAnimEffect {
    COMPONENT(BattleAttackSkillEffectBase, SkillAnimEffect);

public:
    using eEffect = BattleSkillParam::eAttackSkillEffectID;

    /// Sets the effect up once, right after creation, at the world point `pos`. Without a skill row (the flash, the
    /// dust cloud, the castle's fall) it only delays its particles. `ignore` lists the systems that keep their own
    /// colour; `delay` is added to every system's start delay.
    void SetParams(Vector3 pos, const skillfx::Skill* elem, int atk_num, bool colorChangeInUpdate,
                   std::optional<std::vector<int>> ignore, float delay);
    /// Recolours the live particles, for the effects that colour themselves each frame.
    void SetParticleColor();
    void Deactivate() override;

    eEffect effectID() const { return m_effectID; }
    bool delayAttackSkill() const { return m_delayAttackSkill; }

protected:
    void Update() override;

private:
    bool Ignored(int index) const;
    void ColourSystems(skillfx::eTint tint, Color color);
    void ApplyShortForm();
    void ApplyFullForm();

    bool m_colorChangeInUpdate = false;
    std::optional<std::vector<int>> m_ignoreIndex;
    std::shared_ptr<const skillfx::Skill> m_skillElem;
    bool m_delayAttackSkill = false;
    int m_atkNum = 0;
    eEffect m_effectID = eEffect::None;
    Ref<AudioSource> m_ShotSESource;
};

/// Over a unit whose protection stops a skill's status change; two more systems burst when the protection breaks.
class PreventEffect : public BattleAttackSkillEffectBase {
    COMPONENT(PreventEffect, BattleAttackSkillEffectBase);

public:
    void SetParams(Vector3 pos, const skillfx::Skill* elem, float delay, bool break_tol);
};

}  // namespace tw
