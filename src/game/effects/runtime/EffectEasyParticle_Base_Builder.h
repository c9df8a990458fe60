#pragma once

#include "game/effects/runtime/BillboardParticles.h"
#include "game/effects/runtime/Prim2DBillboardBuilder.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

/// The slot that the world and screen particles share.
struct EffectEasyParticleParam : EasyParticle::SlotBase {
    /// In the world, or from the centre of a screen cloud.
    Vector3 pos{0};
    Vector3 velocity{0};
    float rotSpeed = 0;
    float gravity = 0;
    float accelerationRate = 0;
};

/// The rule that the world and screen particles share.
struct EffectEasyParticleRule : EasyParticle::RuleBase {
    /// Degrees: in the world from the emitter's forward axis, on the screen from its up axis.
    RangeF birthAngle;
    /// Units a second along the direction of birth.
    RangeF velocty;
    /// Taken from the velocity's y every second.
    RangeF gravity;
    /// The velocity grows by this share every second.
    RangeF accelerationRate;
    bool notFadeFlg = false;
    /// Of every quad, in the world.
    PrimQuadBuilder::TYPE type = PrimQuadBuilder::TYPE::XY;
    /// Called for every living particle after its move, with its place before the move.
    std::function<void(Vector3 oldPos, EffectEasyParticleParam& param)> controler;
    FIELDS(birthRate, birthRadius, birthRadiusScale, birthAngle, birthWidth, deadWidth, birthHeight, deadHeight,
           velocty, rotSpeed, gravity, accelerationRate, lifeSpanSec, isBlink, blinkSpanSec, notFadeFlg, color, UV,
           type);
};

/// Particles that fly freely: each step draws a quad where its particle stood and then moves it.
template <class Billboard>
class FlyingParticles : public EasyParticle::BillboardPool<EffectEasyParticleRule, EffectEasyParticleParam, Billboard> {
protected:
    void Step(int i, float t) override {
        EffectEasyParticleParam& slot = this->m_param[i];
        const Color color = this->Shade(slot, EasyParticle::kFadeOutThird, !this->m_rule->notFadeFlg);
        // The drawn position lags the simulated one by a move.
        this->m_billboard.SetPos(i, slot.pos);
        this->Show(i, t, slot.rotSpeed, color);
        const Vector3 old = slot.pos;
        slot.pos += slot.velocity * t;
        slot.velocity *= 1 + t * slot.accelerationRate;
        slot.velocity.y -= t * slot.gravity;
        if (this->m_rule->controler) this->m_rule->controler(old, slot);
    }
};

/// World particles, drawn as camera-facing quads. They keep their world positions after birth.
class EffectEasyParticle_Base_Builder : public FlyingParticles<PrimBillboardBuilder> {
public:
    using InitParam = EasyParticle::InitParam;

    /// The emitter for the next request.
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }

protected:
    void Birth(int i) override;

private:
    Vector3 m_pos{0};
    Vector3 m_rot{0};
};

/// Particles in the plane of the screen around a centre that may move; moving it moves them all.
class EffectEasyParticle_2DBase_Builder : public FlyingParticles<Prim2DBillboardBuilder> {
public:
    using InitParam = EasyParticle::InitParam;

    /// From the next step.
    void SetCenterPos(const Vector3& pos) { m_centerPos = pos; }
    Vector3 GetCenterPos() const { return m_centerPos; }

protected:
    void Birth(int i) override;
    bool AfterStep(int living) override;

private:
    Vector3 m_centerPos{0};
};

}  // namespace tw
