// What the layered rocket and the smiling-face rocket do alike: the tail rises from a random start near the locator,
// and where it ends the burst goes off, whose record (place, size, colour and remaining life) lights the scene while
// it is young.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"
#include "game/effects/runtime/EffectHelper.h"

namespace tw {

/// A burst as a light sees it. Only the rocket writes it.
struct SkyRocketBurstRecord {
    /// From the burst until its record runs out.
    bool isAlive = false;
    Vector3 pos{0};
    float size = 0;
    float lifeSpanSec = 0;
    /// 1 at the burst, falling to 0.
    float lifeSpanRate = 0;
    Color flashColor = Color::Clear();
};

/// `Burst` is the builder of what the rocket opens into; its rule gives the burst's life, size and colour.
template <class Burst>
class SkyRocketLauncher : public EffectBuilderBase {
public:
    using BurstRule = typename Burst::Rule;
    using BurstParam = SkyRocketBurstRecord;

    struct Rule {
        /// The box round the launch centre in which a rocket starts.
        Vector3 birthRange{0};
        /// Degrees of tilt from the vertical.
        RangeF birthAngle;
        /// The length of the flight.
        RangeF burstHeight;
        std::vector<std::shared_ptr<EffectDirection_SkyRocketTail_Builder::Rule>> tailRule;
        std::vector<std::shared_ptr<BurstRule>> fireworksRule;
        FIELDS(birthRange, birthAngle, burstHeight, tailRule, fireworksRule);
    };

    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// The same record for the builder's whole life.
    const BurstParam& GetBurst() const { return m_burstParam; }
    const EffectDirection_SkyRocketTail_Builder& Tail() const { return m_tail; }

    /// Launches a rocket; false while one is up, and for a rule without a tail or a burst.
    bool Request() override {
        if (m_isAlive || !m_constructed || !m_rule || m_rule->tailRule.empty() || m_rule->fireworksRule.empty()) {
            return false;
        }
        const Rule& rule = *m_rule;
        Vector3 start, end;
        SkyRocketFlight::Launch(m_pos, rule.birthRange, rule.birthAngle, rule.burstHeight, start, end);
        m_tail.SetRule(SkyRocketFlight::Pick(rule.tailRule));
        m_tail.SetPos(start, end);
        m_tail.Request();
        m_isAlive = true;
        return true;
    }

    void Update() {
        if (!m_isAlive) return;
        const bool tailAlive = m_tail.IsAlive();
        if (tailAlive) {
            const bool rising = m_tail.IsRising();
            m_tail.Update();
            if (rising && !m_tail.IsRising() && !m_fireworks.IsAlive()) GoOff();
        }
        m_fireworks.Update();
        if (m_burstParam.isAlive) {
            m_burstParam.lifeSpanRate -= EffectHelper::GetRateDelta(m_burstParam.lifeSpanSec);
            if (m_burstParam.lifeSpanRate > 0) return;
            m_burstParam.isAlive = false;
        }
        if (!tailAlive && !m_fireworks.IsAlive()) Kill();
    }

    bool Kill() override {
        if (!m_isAlive) return false;
        m_tail.Kill();
        m_fireworks.Kill();
        m_burstParam.isAlive = false;
        m_isAlive = false;
        return true;
    }

    void Dest() {
        m_tail.Dest();
        m_fireworks.Dest();
    }

protected:
    /// The colour that the burst lights the scene with.
    virtual Color FlashColorOf(const BurstRule& rule) const = 0;

    /// The tail on the additive set, then the burst by `constructBurst`. Nothing of the rocket is drawn with the
    /// decal set; it only has to be there.
    template <class InitParam, class ConstructBurst>
    bool ConstructRocket(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive,
                         const InitParam& initParam, ConstructBurst constructBurst) {
        if (effectRendererDecal.empty() || effectRendererAdditive.empty()) return false;
        if (!m_tail.Construct(effectRendererAdditive, initParam.m_flashPtclCount, initParam.m_lineVertexCount,
                              initParam.m_lineHistoryCount) ||
            !constructBurst()) {
            return false;
        }
        m_burstParam = {};
        m_constructed = true;
        return true;
    }

    EffectDirection_SkyRocketTail_Builder m_tail;
    Burst m_fireworks;
    BurstParam m_burstParam;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    bool m_constructed = false;

private:
    /// The record of a burst lives a fifth less than its particles.
    static constexpr float kBurstRecordShare = 0.8f;

    // The burst goes off at the flight's planned end, not at the head's last drawn place.
    void GoOff() {
        Vector3 start, burst;
        m_tail.GetPos(start, burst);
        const std::shared_ptr<BurstRule>& rule = SkyRocketFlight::Pick(m_rule->fireworksRule);
        m_fireworks.SetRule(rule);
        m_fireworks.SetPos(burst);
        m_fireworks.Request();
        m_burstParam.isAlive = true;
        m_burstParam.lifeSpanSec = rule->lifeSpanSec * kBurstRecordShare;
        m_burstParam.lifeSpanRate = 1;
        m_burstParam.pos = burst;
        m_burstParam.size = rule->basicSize;
        m_burstParam.flashColor = FlashColorOf(*rule);
    }
};

}  // namespace tw
