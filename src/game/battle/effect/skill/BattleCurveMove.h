// A handful of small lights flying along curved paths from one point to another, each bent to a side by chance, with
// a flash and a burst where they land: a reflected skill flying back, healing drawn to a unit, a treasure rising. In
// comet mode one light flies fast and slows, with its tail. It ends when its creator deactivates it.
#pragma once

#include <vector>

#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class ParticleSystem;
class Random;
class Sprite;
class TrailRenderer;

class BattleCurveMove : public AnimEffectBase {
    COMPONENT(BattleCurveMove, AnimEffectBase);

public:
    /// Arrivals that have lit the target since the last Init, over all curve effects.
    static inline int m_CurveCnt = 0;
    /// Called by the skill step when it sets up.
    static void Init() { m_CurveCnt = 0; }

    /// `starPos` and `tarPos` are in the parent's space; `num` curves fly, at most one for each sprite.
    void SetParam(Vector3 starPos, Vector3 tarPos, Color trailColor, bool dispTrail, int num, bool dispTail,
                  float spd_coef);

    float speed() const { return SPEED; }
    float acceleration() const { return ACCELE; }
    /// The control point of curve i, which bends its path.
    Vector3 ControlPoint(int i) const { return m_ctrlPos.at(static_cast<size_t>(i)); }
    Vector3 StartPoint(int i) const { return m_fromPos.at(static_cast<size_t>(i)); }

protected:
    void Update() override;

private:
    /// Where curve i starts, a little off the start unless it draws a tail, and the control point that bends it.
    void PlanCurve(size_t i, Vector3 starPos, Vector3 tarPos, bool dispTrail, bool dispTail, Random& dice);
    /// Curve i's sprite, its trail or tail, and its speed and wait.
    void StartFlight(size_t i, Color trailColor, bool dispTrail, bool dispTail);
    /// The light and the particles where the curves land.
    void PlaceLanding(Vector3 tarPos, Color trailColor, bool dispTrail);
    void Arrive(size_t i);

    float SPEED = 1.0f;
    float ACCELE = 0.05f;
    Color TRAIL_COLOR{0.78431374f, 1, 0.654902f, 1};
    std::vector<Ref<Sprite>> m_sprite;
    Ref<Sprite> m_spriteLight;
    Ref<ParticleSystem> m_particle;
    std::vector<Ref<TrailRenderer>> m_trailRenderer;
    Vector3 m_toPos{0};
    std::vector<Vector3> m_fromPos, m_ctrlPos, m_prevPos;
    std::vector<float> m_timeCnt;
    float m_gridLen = 1;
    std::vector<float> m_dist, m_waitTime, m_speed;
    bool m_dispTrail = false;
    bool m_dispTail = false;
};

}  // namespace tw
