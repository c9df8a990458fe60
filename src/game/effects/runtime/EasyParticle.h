// What the easy particle kits share: the rule of birth and ageing, the slot record, and a pool that emits into its free
// slots, ages them and dies when none lives. Each kit adds its motion and its shape.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/Ranges.h"
#include "game/effects/runtime/EffectBuilderBase.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMaterial.h"
#include "game/effects/runtime/UVRect.h"

namespace tw::EasyParticle {

/// The pool size of a kit.
struct InitParam : EffectBuilderBase::InitParamBase {
    int m_particleCount = 0;
    FIELDS(m_particleCount);
};

/// The fields of every kit's rule. The builder holds the rule by reference, so that a change reaches the next
/// request or step.
struct RuleBase {
    /// The share of the pool born by each request: 1 gives the whole pool at once, 1/n one particle a call.
    float birthRate = 0;
    RangeF birthRadius;
    Vector3 birthRadiusScale{1};
    RangeF birthWidth;
    RangeF deadWidth;
    RangeF birthHeight;
    RangeF deadHeight;
    /// Degrees a second; none keeps the quads' rotation.
    std::optional<RangeF> rotSpeed;
    RangeF lifeSpanSec;
    bool isBlink = false;
    /// Half the period of a blink.
    RangeF blinkSpanSec;
    /// Each particle takes one entry at random.
    std::vector<ColorSet> color;
    std::vector<std::shared_ptr<UVRect>> UV;
};

/// What every slot holds. A slot whose `lifeSpanRate` is 0 or less is free.
struct SlotBase {
    float birthWidth = 0;
    float deadWidth = 0;
    float birthHeight = 0;
    float deadHeight = 0;
    /// The life that remains, from 1 at birth down to 0.
    float lifeSpanRate = 0;
    float lifeSpanSec = 0;
    /// 0 for no blink.
    float blinkSpanSec = 0;
    float blinkSpanRate = 0;
    /// Into the rule's colours, which living particles keep reading.
    int color = 0;
};

/// The fade of the world and screen kits over the last third of a life, and of the confetti over the last tenth.
inline constexpr float kFadeOutThird = 3;
inline constexpr float kFadeOutTenth = 10;

/// How many to bear in a request: the whole part of the rate times the pool, or one by chance below 1.
int BirthCount(float birthRate, int poolSize);
/// A direction on the unit sphere, from +z turned by two angles drawn from a half turn either way.
Vector3 RandomDirection();
/// An entry of a list of that length, picked at random.
int RandomIndex(size_t length);
/// Draws the sizes, life, colour and blink of a birth.
void Bear(const RuleBase& rule, SlotBase& slot);
/// Lowers the life rate by this frame's share; false when the particle died.
bool Age(SlotBase& slot);
/// Fades in over the first tenth of the life and out over the last part.
float Fade(float rate, float fadeOut);
/// Steps the blink and gives its factor: a triangle wave, dark at its turns.
float Blink(SlotBase& slot);
float WidthOf(const SlotBase& slot);
float HeightOf(const SlotBase& slot);
Color ColorOf(const RuleBase& rule, const SlotBase& slot);

/// What is wrong with a rule that a template gives.
void Validate(const RuleBase* rule, const InitParam& init, std::vector<std::string>& problems);

/// A pool of slots with the kits' life cycle: dead after construction, alive after any request, and dead again after
/// a step in which nothing lived, or after Kill.
template <class RuleT, class ParamT>
class Pool : public EffectBuilderBase {
public:
    using Rule = RuleT;
    using Param = ParamT;
    using ParticleControlDelegate = std::function<void(Vector3 oldPos, Param& param)>;

    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    const std::vector<Param>& Params() const { return m_param; }
    int m_ptclCount() const { return static_cast<int>(m_param.size()); }
    bool IsConstructed() const { return m_constructed; }

    /// Bears into free slots from index 0 on; a living particle is never replaced. False, bearing nothing, without a
    /// pool or a rule with pictures.
    bool Request() override {
        if (!m_constructed || !m_rule || m_rule->UV.empty()) return false;
        const int due = BirthCount(m_rule->birthRate, m_ptclCount());
        if (due > 0) {
            int born = 0;
            for (int i = 0; i < m_ptclCount() && born < due; ++i) {
                if (m_param[i].lifeSpanRate > 0) continue;
                m_param[i] = {};
                Bear(*m_rule, m_param[i]);
                Birth(i);
                ++born;
            }
            AfterBirths();
        }
        m_isAlive = true;
        return true;
    }

    void Update() {
        if (!m_isAlive) return;
        const float t = EffectHelper::GetRateDelta(1);
        int living = 0;
        for (int i = 0; i < m_ptclCount(); ++i) {
            Param& slot = m_param[i];
            if (slot.lifeSpanRate <= 0) continue;
            if (!Age(slot)) {
                Park(i);
                continue;
            }
            Step(i, t);
            ++living;
        }
        if (!AfterStep(living)) Kill();
    }

    bool Kill() override {
        if (!m_isAlive) return false;
        for (Param& slot : m_param) slot.lifeSpanRate = 0;
        Collapse();
        m_isAlive = false;
        return true;
    }

protected:
    bool Allocate(int count) {
        m_param.assign(std::max(count, 0), Param{});
        m_constructed = true;
        return true;
    }
    /// Fills slot i after the shared draws.
    virtual void Birth(int i) = 0;
    /// Once a request has born what it could.
    virtual void AfterBirths() {}
    /// Slot i died this frame.
    virtual void Park(int i) = 0;
    /// Draws and moves slot i, which still lives.
    virtual void Step(int i, float t) = 0;
    /// After a step; false kills the builder.
    virtual bool AfterStep(int living) = 0;
    /// Kill's collapse of every shape.
    virtual void Collapse() = 0;

    std::vector<Param> m_param;
    std::shared_ptr<Rule> m_rule;
    bool m_constructed = false;
};

}  // namespace tw::EasyParticle
