// The two skill animations made once for each struck target, staggered by a start wait. The ricochet: a glowing trail
// bounces between the edges of a screen-sized box about the skill's target cell, leaving a mark at every bounce, and
// then flies onto its target, which shakes. The multi-way shot: up to ten shots at the target, one after another.
#pragma once

#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"

namespace tw {

class Template;
class TrailRenderer;
class TweenPosition;
class BattleSkillRicochet;

/// The bouncing light of a ricochet, on a child of the ricochet's object. Its position tween carries it along one leg
/// at a time; the end of a leg chooses the next.
class BattleSkillRicochet_Trail : public Component {
    COMPONENT(BattleSkillRicochet_Trail, Component);

public:
    enum class eTweenState { toR, toL, toU, toD, toHit, End };

    /// Starts the bouncing towards `hitPos`, a point in the trail's own parent space, where it strikes at last.
    void Init(const Ref<BattleSkillRicochet>& parent, Vector3 hitPos);
    /// The end of the next leg: a point on one of the box's edges, never the edge of the leg before except on the
    /// first leg.
    Vector3 CalcNextPos(bool first);
    /// Hears that a leg's tween has ended.
    void onTweenEnd();

    eTweenState state() const { return m_tweenState; }
    bool started() const { return m_bUpdate; }
    /// The bounce box in the parent's space: right, left, upper and lower edge.
    float WIDTH_R = 1.5f, WIDTH_L = -1.5f, HEIGHT_U = 1.6f, HEIGHT_D = -0.4f;
    float m_playTime = 1.5f;

protected:
    /// Takes the position tween and the trail renderer on its own object.
    void Awake() override;
    void Update() override;

private:
    void NextLeg(Vector3 to);

    float m_trailTime = 0.6f;
    float m_tweenDuration = 0.2f;
    Ref<BattleSkillRicochet> m_parent;
    Ref<TweenPosition> m_tween;
    Ref<TrailRenderer> m_trail;
    eTweenState m_tweenState = eTweenState::toR;
    Vector3 m_hitPos{0};
    float m_waitTime = 0;
    float m_stateTime = 0;
    bool m_bUpdate = false;
};

class BattleSkillRicochet : public SkillAnimEffect {
    COMPONENT(BattleSkillRicochet, SkillAnimEffect);

public:
    /// The strike's particles, moved to the hit as the last leg begins.
    static constexpr int kStrikeSystem = 1;

    /// Stands at the world point `centerPos`; the trail strikes the world point `hitPos` and shakes `target`'s figure
    /// after waiting `startWait` seconds.
    void SetParam(Vector3 centerPos, Vector3 hitPos, BattleUnit* target, float startWait);
    /// Leaves a mark at a bounce, at a point of this object's space.
    void AddImpactObject(Vector3 localPos);
    /// Shakes the target, when it is still on the board.
    void Strike();
    void Deactivate() override;

    const Ref<BattleSkillRicochet_Trail>& trail() const { return m_trail; }
    size_t impactCount() const { return m_listImpact.size(); }
    std::shared_ptr<BattleUnit> target() const { return m_target.lock(); }

protected:
    void Update() override;

private:
    void StartTrail();

    Ref<BattleSkillRicochet_Trail> m_trail;
    std::shared_ptr<Template> m_impactTemplate;
    std::weak_ptr<BattleUnit> m_target;
    /// In this object's space.
    Vector3 m_HitPos{0};
    std::vector<Ref<SceneObject>> m_listImpact;
    float m_startWait = 0;
};

class BattleSkillMultiWay : public SkillAnimEffect {
    COMPONENT(BattleSkillMultiWay, SkillAnimEffect);

public:
    static constexpr int ParticleMax = 10;
    static constexpr float EFFECT_POSITION_OFFSET_X = 50;
    static constexpr float EFFECT_POSITION_OFFSET_Y = 200;
    static constexpr float EFFECT_POSITION_RANDOM_OFFSET_RANGE = 20;

    /// At the world point `pos`, `attackNum` shots (ten at most) after `wait` seconds; a crossing area scatters and
    /// shrinks them under a root of `scale`.
    void SetParam(Vector3 pos, float scale, int attackNum, float wait, const skillfx::Skill* elem);
    int attackMax() const { return m_attackMax; }
    float awakeTime() const { return m_AwakeCnt; }

protected:
    void Update() override;

private:
    float m_particlePauseTime = 0.2f;
    float m_StateCnt = 0;
    float m_AwakeCnt = 0;
    int m_attackMax = 0;
    skillfx::eTint m_effectColor = skillfx::eTint::None;
    Color m_color{1, 1, 1, 1};
    int m_particleStartColor = -1;
};

}  // namespace tw
