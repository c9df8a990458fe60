// The steps that play a normal attack: one unit on its targets, with the back-stab of an attacker in ambush and the
// statuses that its gear inflicts, and the damage that a reflecting target sends back.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/battle/effect/BattleBackStabShow.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/units/BattleAttackShow.h"

namespace tw {

/// One unit's attack on its targets (the first is the main one) in the main queue. Each target is left with the
/// soldiers that the history recorded for it once the hit has landed, whether it was watched or skipped.
class PROC_AttackToTarget : public ProcessBase {
public:
    enum class eLocalState {
        CancelIncubation,
        WaitBackStabEffect,
        WaitDeploying,
        WaitAttacking,
        DispGearEffect,
        WaitCallUp,
        FinishedAttacking
    };
    /// Each hit of each target, by the target's unique id.
    using DamageList = std::map<int, std::vector<int>>;

    PROC_AttackToTarget(BattleUnit* unit, std::vector<BattleUnit*> targets, GridCell targetPos, DamageList damages,
                        std::shared_ptr<RDHTypes::BattleHistory> history);

    BattleState state() const override { return BattleState::WaitAttack; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedAttacking; }
    /// Ends the back-stab or the attack animation at once, with every hit dealt.
    void Skip();

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void StateToAttack();
    void CallUpAttacker();
    void BackStab();
    /// The crossed blades, and the triangle of troops out of the way, while two commanders of the sides fight.
    void ShowBattleAnimeIcon();
    /// The hit has landed: the targets take their soldiers, then the gear's statuses show or the members return.
    void EndOfHit();
    void DealHits();
    void SetTargetsStatusChange();
    void FinishCallUp();
    /// A main target that may neither counter nor attack shows that it would have struck back.
    void ShowNoCounter();
    /// The attacker's members are still on their way back into it.
    bool IsAttackerGathering() const;

    UnitHandle m_unit;
    std::vector<UnitHandle> m_targetList;
    GridCell m_targetPos;
    DamageList m_damageList;
    std::shared_ptr<RDHTypes::BattleHistory> m_history;
    std::map<int, RDHTypes::StatusChange> m_DicStatusChange;
    std::map<int, std::vector<RDHTypes::StatusChangeRecord>> m_DicStatusChangeRecord;
    eLocalState m_localState = eLocalState::WaitDeploying;
    float m_WaitSecond = 0;
    float m_stateCnt = 0;
    bool m_hitsDealt = false;
    /// The strikes, shots and hits on the board; none before the attack begins.
    std::unique_ptr<BattleAttackShow> m_show;
    std::unique_ptr<BattleBackStabShow> m_backStab;
};

/// Another player's attack on one target in the background queue of a united siege. The target is left with the
/// soldiers of its result once the hit has landed.
class PROC_AttackToTargetBackground : public ProcessBase {
public:
    using eLocalState = PROC_AttackToTarget::eLocalState;

    PROC_AttackToTargetBackground(BattleUnit* unit, BattleUnit* target, GridCell targetPos, RDHTypes::ActResult result,
                                  std::vector<int> damageList);
    BattleState state() const override { return BattleState::WaitAttack; }
    bool isFinished() const override { return m_localState == eLocalState::FinishedAttacking; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void StateToAttack();
    void EndOfHit();

    UnitHandle m_unit;
    UnitHandle m_target;
    GridCell m_targetPos;
    RDHTypes::ActResult m_result;
    std::vector<int> m_damageList;
    eLocalState m_localState = eLocalState::WaitAttacking;
    float m_WaitSecond = 0;
    float m_stateCnt = 0;
    bool m_hasStatusChange = false;
    /// The strike on the board; the target is left with its result's soldiers once it is done.
    std::unique_ptr<BattleAttackShow> m_show;
    std::unique_ptr<BattleBackStabShow> m_backStab;
};

/// The siege enemy's gauge on the status bar after a hit on its main keep, for 0.5 s.
class PROC_EnemyDamageBackground : public ProcessBase {
public:
    PROC_EnemyDamageBackground(int value, int max) : m_value(value), m_max(max) {}
    bool isFinished() const override { return m_cnt > 0.5f; }

protected:
    void Init() override;
    void ExecLocal() override;

private:
    int m_value;
    int m_max;
    float m_cnt = 0;
};

/// Damage that a unit which reflects attacks sends back onto its attacker: the effect, the flight, then the hit.
/// Steps built for a unit that already reflected in this act keep the timing and show nothing.
class PROC_ReflectAttack : public ProcessBase {
public:
    enum class eLocalState { DispEffect, ReflectAttack, DispDamage, FinishedReflect };

    PROC_ReflectAttack(BattleUnit* unit, BattleUnit* target, int damage, const std::vector<int>& reflectUnitIdList);
    ~PROC_ReflectAttack() override { EndFlight(); }

    bool isFinished() const override { return m_localState == eLocalState::FinishedReflect; }
    /// Hurries the step; a second tap within 0.5 s is ignored.
    void Skip();

protected:
    void Init() override;
    void ExecLocal() override;

private:
    void StartFlight();
    void EndFlight();
    void DealDamage();

    UnitHandle m_unit;
    UnitHandle m_target;
    eLocalState m_localState = eLocalState::DispEffect;
    float m_stateCnt = 0;
    float m_skipWaitCnt = 0;
    int m_damage = 0;
    bool m_dispDamage = false;
    bool m_repeat = false;
    /// The lights that fly the skill back, 0 when none.
    int m_flight = 0;
};

}  // namespace tw
