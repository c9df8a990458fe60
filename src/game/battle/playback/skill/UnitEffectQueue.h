// The presentations that follow a skill's hits, one kind at a time on every target: healed or drained soldiers,
// cancelled states, raised and lowered values and tolerances, narrowed ranges, scouting, effect turns, reflection.
#pragma once

#include <vector>

#include "game/api/records/StatusChange.h"
#include "game/master/BattleSkillParam.h"

namespace tw {

class UnitEffectQueue {
public:
    using eDispUnitEffect = BattleSkillParam::eDispUnitEffect;

    /// What the list of a skill depends on besides its row.
    struct Context {
        bool simple = false;          ///< The short presentation of the controller.
        bool simpleIndirect = false;  ///< Its short form of effects without damage.
        bool fogOfWar = false;        ///< The regulation's environment is 1.
        bool userAlive = true;
        /// The statuses that the targets have after the skill.
        std::vector<RDHTypes::StatusChange> targetStatuses;
    };

    /// The first call lists the presentations of the skill and gives the first; each later call the next one, and
    /// NoDispEffect once all have been given. `wait` becomes the length of the kind given, a tenth longer for the
    /// last one, and is left alone at the end.
    eDispUnitEffect Update(const BattleSkillParam::Element& skill, const Context& context, float& wait);

    bool built() const { return m_built; }
    /// The kind given last; NoDispEffect before the first and after the end.
    eDispUnitEffect Current() const;
    /// The kind given before the last; NoDispEffect when there is none.
    eDispUnitEffect Previous() const;
    const std::vector<eDispUnitEffect>& kinds() const { return m_kinds; }
    const std::vector<float>& waits() const { return m_waits; }

private:
    void Build(const BattleSkillParam::Element& skill, const Context& context);

    std::vector<eDispUnitEffect> m_kinds;
    std::vector<float> m_waits;
    int m_index = 0;
    bool m_built = false;
};

/// The soldiers of a target after a heal of `amount`. A heal may pass the maximum only with `overMax` (up to the
/// maximum times `overRate`), and a target that was over its maximum already returns to `hpAtStart`.
int RecoveredHP(int hp, int amount, int maxHP, bool overMax, float overRate, int hpAtStart);

}  // namespace tw
