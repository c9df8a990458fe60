// The charge skills, the rush and the charge that goes through: the attacker winds up, runs its route to the target
// with a trail of dust and force behind it, strikes every target on the way at its arrival and then runs on to the
// cell where it ends its turn, or stays. The attacker's figure itself runs; the playback shows the hits' numbers once
// the effect says they have landed, so that they come exactly when the charge strikes.
#pragma once

#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleUnitObject;

class BattleChargeSkillEffect : public SkillAnimEffect {
    COMPONENT(BattleChargeSkillEffect, SkillAnimEffect);

public:
    enum class eState { Ready = 0, Run = 1, Damage = 2, Return = 3, End = 4 };

    /// The wind-up, when its run speeds up, the longest a run may take, the pause after the hit and when the trail
    /// stops in it.
    static constexpr float kWindUpSeconds = 1.0f, kSpeedUpSeconds = 0.5f, kRunLimitSeconds = 3.0f;
    static constexpr float kPauseSeconds = 1.5f, kTrailStopSeconds = 0.5f;
    /// A charge over an area this large or larger (the size part of its area id) draws its parts smaller.
    static constexpr int kLargeArea = 9;

    /// One target of the charge, in target order, the first being the main one. `struck` is false for the attacker
    /// itself and for a target that throws the skill back: it takes no hit.
    struct Target {
        BattleUnit* unit = nullptr;
        Vector3 world{0};
        bool struck = true;
    };

    /// Sets the charge up once, right after creation. `tracks` are where the run starts, where it ends beside the
    /// target and where the attacker finally stands, and `points` their places in the world. Without a unit's figure
    /// (a gallery), `standIn` is the object that runs.
    void SetParam(const std::vector<GridCell>& tracks, const std::vector<Vector3>& points, const skillfx::Skill* elem,
                  BattleUnit* attacker, eDirection dir, std::vector<Target> targets,
                  const Ref<SceneObject>& standIn = {});
    /// Ends the charge at once, as for a skipped skill: the attacker stands where its route ends. The effect stays
    /// until it is deactivated.
    void SetEndState();
    void Deactivate() override;

    eState state() const { return m_state; }
    /// The charge has struck: its hits are due to be shown.
    bool dispDamage() const { return m_dispDamage; }
    /// Whether the target at this place has been struck by now.
    bool HitShown(size_t target) const { return m_dispDamage && target < m_targets.size() && m_targets[target].struck; }
    /// The copies of the impact for the targets after the first, in target order.
    const std::vector<Ref<SceneObject>>& impacts() const { return m_newObject; }

protected:
    void Update() override;

private:
    Ref<BattleUnitObject> Figure() const;
    /// Runs from track `from` to track `to`; false when they are the same cell and nothing runs.
    bool StartRun(size_t from, size_t to, bool accele, bool sound);
    bool Running() const;
    void MoveStandIn(float seconds);
    void FollowRunner();
    void OrientParts();
    void Arrive();
    void Finish();
    void EndRun();
    void PlaceIcon(GridCell cell) const;

    eState m_state = eState::End;
    float m_StateCnt = 0;
    bool m_dispDamage = false;
    bool m_speedUp = true;
    bool m_stopChargeEffect = false;
    const skillfx::Skill* m_skillElem = nullptr;
    BattleSkillParam::eAttackSkillEffectID m_effectID{};
    BattleUnit* m_attacker = nullptr;
    std::vector<Target> m_targets;
    eDirection m_dir = eDirection::eNone;
    std::vector<GridCell> m_tracks;
    std::vector<Vector3> m_points;
    std::vector<Ref<SceneObject>> m_newObject;
    /// The stand-in's run: from where to where, and how far along.
    Ref<SceneObject> m_standIn;
    Vector3 m_runFrom{0}, m_runTo{0};
    float m_runDone = 1, m_runSeconds = 0;
};

}  // namespace tw
