// What the skill animations over the board share: the tint of a skill's row, the player's short form, the board's
// zoom, where a unit stands, and the few walks over a template's particle systems. Each animation keeps its own colour
// tables; only the rules that every one of them follows live here.
#pragma once

#include <span>
#include <vector>

#include "base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "game/effects/runtime/AnimEffectBase.h"
#include "game/master/BattleSkillParam.h"
#include "game/ui/PartShown.h"

namespace tw {

class BattleUnit;

namespace skillfx {

using Skill = BattleSkillParam::Element;
using eTint = BattleSkillParam::eEffectColor;
using Systems = std::vector<Ref<ParticleSystem>>;

/// A colour of 8-bit channels.
constexpr Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            static_cast<float>(a) / 255};
}

/// The colours of the four tints, in the order of `eEffectColor` from Red; white for None and anything else.
struct TintTable {
    Color red, yellow, green, blue;
    Color white = Rgb(255, 255, 255);
    Color operator[](eTint tint) const;
};

/// The tint of a use of the skill: the delayed attacks' colour once the use has more attacks than the row's own.
eTint ChooseTint(const Skill& skill, int attackCount);
/// The skill colour of a tint at this alpha (0 to 255): red, yellow, green or a sky blue; white for any other.
Color EffectColor(eTint tint, int alpha);
/// The row's particle start colour as an int 0xRRGGBB, -1 for none.
int ParticleStartColor(const Skill& skill);

/// The animations' own source of chance, apart from the shared one, so that showing a skill changes nothing else
/// that draws; a test may seed it.
Random& Dice();

/// The player's setting for the short form of skill effects.
bool Simple();
/// The settled zoom of the board, 1 outside a battle.
float Zoom();
/// One step of the board's grid along its x axis, in the units of `space`; a stand-in step outside a battle.
float GridStep(const SceneObject& space);
/// Where the unit's figure stands in the world, or the middle of its cell.
Vector3 WorldOf(const BattleUnit& unit);

/// Plays, stops or hides every system that exists.
void StopAll(const Systems& systems);
void SetStartColor(const Systems& systems, Color color);
/// The system exists, is switched on and plays: a walk over live particles visits only those.
bool Live(const Ref<ParticleSystem>& system);
bool Shown(const Ref<ParticleSystem>& system);
using PartShown::Show;

/// Rewrites every live particle of the system through `change`, using `scratch` so that a steady effect allocates
/// nothing.
template <class Change>
void Rewrite(ParticleSystem& system, std::vector<Particle>& scratch, Change&& change) {
    scratch.resize(static_cast<size_t>(system.particleCount()));
    const int count = system.GetParticles(scratch);
    for (int i = 0; i < count; ++i) change(scratch[static_cast<size_t>(i)], i);
    system.SetParticles(std::span<const Particle>(scratch.data(), static_cast<size_t>(count)));
}

/// The tint pass: every live particle of every playing system takes `color`.
void TintLive(const Systems& systems, Color color, std::vector<Particle>& scratch);

}  // namespace skillfx

/// The shape that the skill animations share: a particle part and a sprite part under the effect's object, and the
/// template's particle systems in a fixed order, which each animation addresses by index. Deactivation stops them.
class SkillAnimEffect : public AnimEffectBase {
    COMPONENT(SkillAnimEffect, AnimEffectBase);

public:
    void Deactivate() override;
    const skillfx::Systems& particles() const { return m_particles; }
    /// The system at this index, or none.
    Ref<ParticleSystem> System(int index) const;

protected:
    Ref<SceneObject> m_rootParticle;
    Ref<SceneObject> m_rootSprite;
    skillfx::Systems m_particles;
    /// For the walks over live particles.
    std::vector<Particle> m_scratch;
};

}  // namespace tw
