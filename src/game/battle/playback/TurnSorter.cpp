/*
 * Sorts one turn's acts into the lists from which they are played. Sort copies the acts and runs
 * the copy through filters in a fixed order, so an act goes to the first filter that takes it out.
 * Comments and moves are the exception: such an act can be listed there and still remain for a
 * later filter. The attacks left at the end are grouped by target in GroupAttacks. The lists hold
 * shared pointers, and sorting rearranges these without changing the acts themselves.
 */
#include "game/battle/playback/TurnSorter.h"

#include <algorithm>
#include <optional>

#include "game/rules/Battle.h"
#include "game/rules/turn/HistoryReading.h"

namespace tw {
namespace {

using Action = SortedActions::Action;
using List = SortedActions::List;

// A record without act data matches no code.
bool HasCode(const RDHTypes::BattleHistory& action, GameServer::eAct code) {
    return action.act && action.act->act == code;
}

/// Appends to `into` every action that `take` accepts, and removes from `from` those that `remove` accepts as well.
template <typename Take, typename Remove>
void Pass(List& from, List& into, Take take, Remove remove) {
    std::erase_if(from, [&](const Action& action) {
        if (!take(*action)) return false;
        // Added before `remove` is asked, so an act can stand in `into` and still stay in `from`
        // for a later filter.
        into.push_back(action);
        return remove(*action);
    });
}

/// Moves every action that `take` accepts out of `from`, keeping the order.
template <typename Take>
void Move(List& from, List& into, Take take) {
    Pass(from, into, take, [](const RDHTypes::BattleHistory&) { return true; });
}

// Good for one call of Sort, which moves the result out of the sorter; SortActions makes a new one
// each time.
class Sorter {
public:
    Sorter(const Battle& battle, int turn) : m_battle(battle), m_turn(turn) {}

    SortedActions Sort(const List& actions, bool withAttacks) {
        using GameServer::eAct;
        using HistoryReading::ActOf;
        m_out.allActions = actions;
        List& all = m_out.allActions;
        // A commented act is listed here and leaves the rest only if it is a plain wait without
        // tracks. A commented tower build thus appears both here and among the builds.
        Pass(
            all, m_out.sortedEtcActions, [](const auto& a) { return !a.message.empty(); },
            [](const auto& a) { return HasCode(a, eAct::Wait) && a.tracks.empty(); });
        // Must come before the waits are erased: a unit that only moved is recorded as a wait with
        // tracks and would be lost.
        SortMoves();
        std::erase_if(all, [](const Action& a) { return ActOf(*a) == eAct::Wait; });
        Move(all, m_out.sortedReviveActions, [](const auto& a) { return ActOf(a) == eAct::Revive; });
        Move(all, m_out.sortedBuildActions, [](const auto& a) { return ActOf(a) == eAct::Tower; });
        Move(all, m_out.sortedTranferActions, [](const auto& a) { return ActOf(a) == eAct::Transfer; });
        Move(all, m_out.sortedDoomCancelActions, [](const auto& a) { return ActOf(a) == eAct::DoomCancel; });
        Move(all, m_out.sortedPoisonActions, [](const auto& a) { return ActOf(a) == eAct::Poison; });
        // The enemy corps' attacks are taken out before the grouping, so GroupAttacks sees those
        // of the other corps and of unknown units.
        if (withAttacks) {
            Move(all, m_out.sortedSkillActions, [](const auto& a) { return ActOf(a) == eAct::Skill; });
            Move(all, m_out.sortedRangeAttackActions, [](const auto& a) { return ActOf(a) == eAct::RangeAttack; });
            Move(all, m_out.sortedEnemyAttackActions,
                 [this](const auto& a) { return ActOf(a) == eAct::Attack && CorpsOf(a) == BattleUtil::eCorps::Enemy; });
            GroupAttacks();
        }
        return std::move(m_out);
    }

private:
    const BattleUnit* UnitOf(const RDHTypes::BattleHistory& action) const {
        return m_battle.units.GetUnit(action.playerId, action.deckId);
    }
    // An empty result equals no corps, so a move by an unknown unit lands in the list for units
    // not on turn.
    std::optional<BattleUtil::eCorps> CorpsOf(const RDHTypes::BattleHistory& action) const {
        const BattleUnit* unit = UnitOf(action);
        return unit ? std::optional(unit->corps) : std::nullopt;
    }
    bool ByTower(const RDHTypes::BattleHistory& action) const {
        const BattleUnit* unit = UnitOf(action);
        return unit && unit->UnitType == eUnitType::Tower;
    }

    void SortMoves() {
        const BattleUtil::eCorps acting = m_battle.GetTurnCorps(m_turn);
        std::erase_if(m_out.allActions, [&](const Action& action) {
            if (action->tracks.empty()) return false;
            (CorpsOf(*action) == acting ? m_out.sortedMoveActions : m_out.sortedIncubationMoveActions)
                .push_back(action);
            // A wait or a collision has nothing more to play than its move. Other acts with tracks
            // stay, so a unit that moves and then attacks is in a move list and in an attack list.
            return HasCode(*action, GameServer::eAct::Wait) || HasCode(*action, GameServer::eAct::CollideEnemy);
        });
    }

    /// Groups the attacks on one target, scanning from the front; see SortActions.
    void GroupAttacks() {
        List& all = m_out.allActions;
        // `h` advances only past an act that starts no group. Otherwise the act is erased at `h`
        // and the next one slides into its place, so every pass either advances or shortens the
        // list.
        for (std::size_t h = 0; h < all.size();) {
            // A tower's attack does not start a group, but it can still join one through onTarget,
            // which does not ask who attacks.
            if (HistoryReading::ActOf(*all[h]) != GameServer::eAct::Attack || ByTower(*all[h])) {
                ++h;
                continue;
            }
            List group{all[h]};
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(h));
            if (!HistoryReading::HasResults(group.front())) continue;
            // The first result alone names the target, so an attack that hits several units is
            // grouped by the first of them.
            const RDHTypes::ActResult target = group.front()->results->front();
            const auto rest = all.begin() + static_cast<std::ptrdiff_t>(h);
            const auto onTarget = [&](const Action& a) {
                return HistoryReading::ActOf(*a) == GameServer::eAct::Attack && HistoryReading::HasResults(a) &&
                       HistoryReading::IsOn(a->results->front(), target.playerId, target.deckId);
            };
            const auto byTarget = [&](const Action& a) {
                return a->playerId == target.playerId && a->deckId == target.deckId;
            };
            TakeFrom(rest, group, onTarget);
            List ownActs;
            // The position is worked out again because the erase in TakeFrom may have invalidated
            // `rest`.
            TakeFrom(all.begin() + static_cast<std::ptrdiff_t>(h), ownActs, byTarget);
            // With acts of the target still to come, the felling attack stays in its group.
            // Without them it is split off: of attacks 1, 2 and 3, where 2 fells the target, 1 and
            // 3 play together and 2 follows alone.
            Action finishing = ownActs.empty() ? TakeFinishingAttack(group) : nullptr;

            // The group is empty when the finishing attack was its only member.
            if (!group.empty()) m_out.sortedAttackParallelActions.push_back(std::move(group));
            for (Action& own : ownActs) m_out.sortedAttackParallelActions.push_back({std::move(own)});
            if (finishing) m_out.sortedAttackParallelActions.push_back({std::move(finishing)});
        }
    }

    template <typename Take>
    void TakeFrom(List::iterator first, List& into, Take take) {
        List& all = m_out.allActions;
        // The partition gathers the taken acts at the back and keeps the order on both sides:
        // taking the capitals from a B c D gives a c B D, and the tail is then moved over as one
        // block.
        const auto kept = std::stable_partition(first, all.end(), [&](const Action& a) { return !take(a); });
        into.insert(into.end(), kept, all.end());
        all.erase(kept, all.end());
    }

    /// The first attack of the group with a felling result that was not reflected, taken out of the group.
    static Action TakeFinishingAttack(List& group) {
        const auto fells = [](const RDHTypes::ActResult& r) {
            // Zero hit points alone are not enough, since a hit without damage felled nobody. A
            // result with 30 damage, 0 points left and a reflect_num of 1 does not count either.
            return r.remainHp < 1 && r.damage > 0 && (!r.statusChange || r.statusChange->reflect_num == 0);
        };
        const auto it = std::ranges::find_if(
            group, [&](const Action& a) { return a->results && std::ranges::any_of(*a->results, fells); });
        if (it == group.end()) return nullptr;
        // Copied before the erase, which would leave the iterator invalid.
        Action finishing = *it;
        group.erase(it);
        return finishing;
    }

    const Battle& m_battle;
    int m_turn;
    SortedActions m_out;
};

}  // namespace

SortedActions SortActions(const Battle& battle, int turn, const SortedActions::List& actions, bool withAttacks) {
    return Sorter(battle, turn).Sort(actions, withAttacks);
}

}  // namespace tw
