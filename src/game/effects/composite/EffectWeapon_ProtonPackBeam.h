// A bundle of lightning bolts from a start locator to an end locator, alive for as long as it stays activated: a flare
// of turning rays at the end, a middle point that lags when the ends move, wanders, sags and may struggle, pulses that
// travel along the beam, and a ring of glows that slides along it when asked.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectConcentrateRay.h"
#include "game/effects/catalogue/EffectLightning.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

class EffectWeapon_ProtonPackBeam_Builder : public EffectBuilderBase,
                                            public SingleRenderers<EffectWeapon_ProtonPackBeam_Builder> {
public:
    static constexpr int RAY_UNIT_COUNT = 8;
    static constexpr int ABSORB_BILLBOARD_COUNT = 8;
    static constexpr int PARTICLE_UNIT_COUNT = 3;

    struct AttackData {
        EffectEasyParticle_2DBase_Builder particle;
        std::shared_ptr<EffectEasyParticleRule> particleRule = std::make_shared<EffectEasyParticleRule>();
        /// 0 at the start, 1 at the end.
        float rate = 0;
        float rateSign = 1;
        /// World units a second.
        float speed = 0;
        bool isAlive = false;
        bool isReached = false;
    };

    struct Rule {
        /// The beam's thickness, which sets every size.
        float width = 0;
        float returnRate = 0;
        float maxDistance = 0;
        float moveRateSpeed = 1;
        float fadeSpeed = 0;
        float flashWidthScale = 1;
        float detourLevel = 0.2f;
        float detourMax = 2;
        std::vector<std::shared_ptr<UVRect>> uvRect;
        std::vector<ColorSet> color;
        std::vector<std::shared_ptr<UVRect>> flashUVRect;
        std::vector<ColorSet> flashColor;
        std::vector<std::shared_ptr<UVRect>> headUVRect;
        std::vector<Color> headColor;
        std::vector<std::shared_ptr<UVRect>> particleUVRect;
        std::vector<ColorSet> particleColor;
        float absorbFadeSpeed = 0.2f;
        float absorbSlideSpeed = 3;
        std::shared_ptr<UVRect> absorbUVRect;
        Color absorbColor;
        bool struggleFlg = false;
        FIELDS(width, returnRate, maxDistance, moveRateSpeed, fadeSpeed, flashWidthScale, detourLevel, detourMax,
               uvRect, color, flashUVRect, flashColor, headUVRect, headColor, particleUVRect, particleColor,
               absorbFadeSpeed, absorbSlideSpeed, absorbUVRect, absorbColor, struggleFlg);
    };

    bool Construct(const EffectRenderers& effectRenderer, int lightningCount, int jointCount, int controlPointCount,
                   bool flashFlg, int attackCount = 1);
    using SingleRenderers<EffectWeapon_ProtonPackBeam_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(float sx, float sy, float sz, float ex, float ey, float ez) {
        m_startPos = {sx, sy, sz};
        m_endPos = {ex, ey, ez};
    }
    void SetAbsorbFlg(bool flg) { m_absorbFlg = flg; }

    /// The first free slot, or -1 when every one is in use.
    int AttackRequest(bool isFromStart, float size, float speed);
    /// False for an id that is no slot.
    bool AttackIsAlive(int id) const;
    bool AttackIsReached(int id) const;
    bool AttackKill(int id);
    bool AttackKill();

    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const std::vector<Vector3>& Path() const { return m_path; }
    float AttackRate(int id) const { return m_attack[id]->rate; }
    float AbsorbAlphaRate() const { return m_absorbAlphaRate; }
    const PrimBillboardBuilder& Absorb() const { return m_primBillboard; }

private:
    /// The point of the bolts' centre line at `rate`, 0 at the start and 1 at the end.
    Vector3 PointAt(float rate) const;
    Vector3 NewWanderPoint() const;
    /// A beam already drawn: its middle is drawn back towards the line between its ends, no farther than the rule
    /// lets it stray. Returns how far the detour bends it.
    Vector3 FollowEnds(const Rule& rule, Vector3 mid);
    /// A beam's first request: the bolts and the head take the rule's looks, and the middle starts its wander at `mid`.
    void StartLooks(const Rule& rule, Vector3 mid);
    /// The beam's middle wanders along a spline through random points, taking a new one each time it reaches the next.
    void Wander(const Rule& rule);
    /// Moves each travelling pulse along the beam, spraying where it is; the count of pulses whose sparks still live.
    int MovePulses(float t);
    /// The glow that slides along the beam while it absorbs, fading in while it does and out when it stops.
    void SlideAbsorbGlow(const Rule& rule, float t);
    bool IsSlot(int id) const { return id >= 0 && id < std::ssize(m_attack); }

    EffectLightningLineBuilder m_lightning;
    std::shared_ptr<EffectLightningLineBuilder::Rule> m_lightningRule =
        std::make_shared<EffectLightningLineBuilder::Rule>();
    EffectConcentrateRay2DBuilder m_ray;
    std::shared_ptr<ConcentrateRay2DRule> m_rayRule = std::make_shared<ConcentrateRay2DRule>();
    PrimBillboardBuilder m_primBillboard;
    std::vector<std::unique_ptr<AttackData>> m_attack;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_startPos{0};
    Vector3 m_endPos{0};
    Vector3 m_middlePos{0};
    std::vector<Vector3> m_path;
    std::array<Vector3, 4> m_middlePosPath{};
    float m_middlePosRate = 0;
    float m_absorbRate = 0;
    float m_absorbAlphaRate = 0;
    bool m_absorbFlg = false;
    bool m_constructed = false;
};

class EffectWeapon_ProtonPackBeam : public RuledComposite<EffectWeapon_ProtonPackBeam_Builder, 2, false> {
    COMPONENT(EffectWeapon_ProtonPackBeam, RuledComposite);

public:
    /// Always true once the effect can play, whatever the builder answered.
    bool Request() override;

    int AttackRequest(bool isFromStart, float size, float speed) {
        return m_builder.AttackRequest(isFromStart, size, speed);
    }
    bool AttackIsAlive(int id) const { return m_builder.AttackIsAlive(id); }
    bool AttackIsReached(int id) const { return m_builder.AttackIsReached(id); }
    bool AttackKill(int id) { return m_builder.AttackKill(id); }
    bool AttackKill() { return m_builder.AttackKill(); }
    void SetAbsorbFlg(bool flg) { m_builder.SetAbsorbFlg(flg); }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_lightningCount = 4;
    int m_jointCount = 8;
    int m_controlPointCount = 4;
    int m_attackCount = 4;
    bool m_flashFlg = true;
};

}  // namespace tw
