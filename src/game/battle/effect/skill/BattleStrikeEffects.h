// Three skill animations that strike a target from its attacker: an arrow that flies from the attacker through its
// target or into it; an image of the attacker that steps out behind its target, slides in, strikes and fades, the
// target's numbers coming with the blow; and a burst of single shots that crack the screen's glass, a muzzle flash and
// a report for each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/master/GridCell.h"

namespace tw {

class AudioSource;
class Atlas;
class Sprite;
class TweenPosition;

class BattleBowSkillEffect : public SkillAnimEffect {
    COMPONENT(BattleBowSkillEffect, SkillAnimEffect);

public:
    /// The arrow ends this far above its aim, at a unit's chest, in the template's units.
    static constexpr float kChest = 0.08f;

    /// From the world point `from` (the attacker) at the world point `pos` (the target): `penetrate` flies through
    /// it and far beyond, else the arrow sticks in it.
    void SetParam(Vector3 pos, const skillfx::Skill* elem, Vector3 from, bool penetrate);
    /// How long the arrow flies.
    float flightSeconds() const;

private:
    Ref<TweenPosition> Flight() const;
};

class BattleBackStabSkillEffect : public SkillAnimEffect {
    COMPONENT(BattleBackStabSkillEffect, SkillAnimEffect);

public:
    /// The image slides in at this second, the blow lands at the next, the image fades between the two after and
    /// the effect ends at the last.
    static constexpr float kSlideAt = 1.0f, kStrikeAt = 2.5f, kFadeFrom = 4.0f, kFadeUntil = 4.5f, kEndAt = 6.0f;
    /// Each hit comes this long after the blow, the next ones this much later.
    static constexpr float kFirstHit = 0.3f, kHitStep = 0.1f;

    /// Someone in the back stab: where it stands in the world, which way it faces, how it is drawn.
    struct Figure {
        Vector3 world{0};
        eDirection facing = eDirection::eNone;
        std::shared_ptr<Atlas> atlas;
        std::string sprite;
        /// How large its picture stands in the world; none leaves the image at the template's size.
        Vector2 size{0};
    };

    /// Behind `target` (the one in the battle), `damage` holding one value for each hit, which the effect deals.
    void SetParam(Vector3 pos, BattleUnit& attacker, BattleUnit& target, std::vector<int> damage);
    /// The same over pictures alone, dealing nothing (a gallery).
    void SetParam(const Figure& attacker, const Figure& target, std::vector<int> damage);
    /// Deals at once the hits still due, as for a skipped attack.
    void DealRemainingHits();
    void Deactivate() override;

    /// The hits dealt so far, and whether the blow's numbers have all come.
    int hitsDealt() const { return m_hitsDealt; }
    bool dispDamage() const { return m_dispDamage; }
    /// The image's picture for the target's facing: the attacker's frame of the facing's idle or attack pose.
    static std::string PoseSprite(const std::string& attackerSprite, eDirection facing, bool attack);

protected:
    void Update() override;

private:
    void DealDue();
    Ref<Sprite> Image() const;

    float m_StateCnt = 0;
    bool m_dispDamage = false, m_slid = false, m_faded = false, m_soundPlayed = false;
    int m_hitsDealt = 0;
    bool m_noDamage = false;
    std::vector<int> m_damage;
    BattleUnit* m_attacker = nullptr;
    BattleUnit* m_target = nullptr;
    eDirection m_dir = eDirection::eNone;
    std::string m_attackerSprite;
};

class BattleBulletholeSkillEffect : public SkillAnimEffect {
    COMPONENT(BattleBulletholeSkillEffect, SkillAnimEffect);

public:
    static constexpr float SE_INTERVAL = 0.15f;
    static constexpr float SE_PITCH = 0.5f;
    /// The attacker takes aim this long before the first shot.
    static constexpr float kAimSeconds = 0.5f;

    /// `attacker` fires at the cell `tarPos`; without one (a gallery) the shots crack the glass all the same.
    void SetParams(Vector3 pos, const skillfx::Skill* elem, BattleUnit* attacker, GridCell tarPos);
    void Deactivate() override;
    int shotsFired() const { return m_SeNum; }
    int shots() const { return m_atkNum; }

protected:
    void Update() override;

private:
    void Fire();

    BattleUnit* m_attacker = nullptr;
    GridCell m_tarPos{0};
    int m_SeNum = 0;
    int m_atkAnimIndex = 0;
    int m_atkNum = 0;
    float m_stateCnt = 0;
    float m_waitDelay = 0;
    std::vector<Ref<AudioSource>> m_SeList;
};

}  // namespace tw
