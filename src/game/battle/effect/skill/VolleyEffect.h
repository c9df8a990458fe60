// The three arrow skills in one animation: the volley (rows of arrows from two fixed sides), the random arrows (from
// random points about the target) and the fan (a group of four arrows from four sides for each hit, which stick in the
// ground for a moment). Every arrow is an arrow effect of its own, launched at set-up with its own delay; the
// animation watches them land, makes each target react, and ends by itself once its arrows are done.
#pragma once

#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/GridCell.h"

namespace tw {

class VolleyEffect : public AnimEffectBase {
    COMPONENT(VolleyEffect, AnimEffectBase);

public:
    using eEffect = BattleSkillParam::eAttackSkillEffectID;
    static constexpr int ARROW_MAX = 25;
    int WHOLE_ARROW_MAX = 180;
    int ONSHOT_ARROW_NUM = 4;

    /// Aims at `tarPos`, the skill's target cell; `damage` holds each target's hits. A volley or random arrows share
    /// at most 180 arrows among the targets, 25 each at most; a fan throws four for every hit.
    void SetParams(GridCell tarPos, BattleUnit* attacker, const std::vector<BattleUnit*>& targets,
                   const skillfx::Skill* elem, eEffect effID, const std::vector<std::vector<int>>& damage);
    /// Which hits of target `i` the fan has shown as their arrows landed; empty past the targets.
    std::vector<bool> GetDispDamage(int i) const;
    void Deactivate() override;

    int arrowNum() const { return m_ArrowNum; }
    /// The arrows still flying at target `i`.
    const std::vector<AssetTicket>& arrows(int i) const { return m_effList[static_cast<size_t>(i)]; }

    /// Lets the battle's sprite effects draw arrows over this board: its atlases, the units' scale, the board's grid
    /// step and its water. The battle fills it before its first volley.
    static void FillSpriteStage(const Ref<SceneObject>& board);

protected:
    void Update() override;

private:
    AssetTicket AddArrow(GridCell tarPos, BattleUnit& target, float delay, int index, eEffect effID);
    void Land(size_t target, size_t arrow);

    int m_ArrowNum = 0;
    std::vector<std::vector<int>> m_damage;
    std::vector<std::vector<bool>> m_dispDamage;
    std::shared_ptr<const skillfx::Skill> m_elem;
    eEffect m_effID = eEffect::Area_Volley;
    std::vector<std::vector<AssetTicket>> m_effList;
    std::weak_ptr<BattleUnit> m_attacker;
    std::vector<std::weak_ptr<BattleUnit>> m_targets;
    /// Where the arrows fly: the board that the targets stand on.
    Ref<SceneObject> m_board;
};

}  // namespace tw
