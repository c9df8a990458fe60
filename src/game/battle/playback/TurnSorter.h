// The play order of one turn's acts: which are played, in which list, and which attacks play together.
#pragma once

#include <memory>
#include <vector>

#include "game/api/records/Battle.h"

namespace tw {

class Battle;

/// One turn's acts, sorted by what plays them. Every list keeps the recorded order and shares the records with the
/// turn history, so steps built from them see later edits of a stored act.
struct SortedActions {
    using Action = std::shared_ptr<RDHTypes::BattleHistory>;
    using List = std::vector<Action>;

    /// What no list took: avoids, tower builds, towers' attacks that started no group, attacks without results.
    List allActions;
    /// Acts that carry a comment.
    List sortedEtcActions;
    /// Moves of the corps whose turn it is, and moves of every other unit.
    List sortedMoveActions, sortedIncubationMoveActions;
    List sortedReviveActions, sortedBuildActions, sortedTranferActions, sortedDoomCancelActions, sortedPoisonActions;
    // Filled only when the acts are animated.
    List sortedSkillActions, sortedRangeAttackActions, sortedEnemyAttackActions;
    /// Groups of attacks; the attacks of one group play side by side.
    std::vector<List> sortedAttackParallelActions;
};

/// Sorts a copy of turn `turn`'s acts. Skills and attacks are sorted only `withAttacks` (in the modes that animate
/// them), and otherwise stay in `allActions`.
///
/// Attacks on one target form one group, unless the target acted later in the turn (then its own acts follow one by
/// one) or one of them fells it: that finishing attack plays alone after the group, so that the others are seen to
/// land first. Histories name units that stand on the board; an act of an unknown unit sorts as no corps' and no
/// tower's.
SortedActions SortActions(const Battle& battle, int turn, const SortedActions::List& actions, bool withAttacks);

}  // namespace tw
