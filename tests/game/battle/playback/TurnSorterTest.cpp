/*
 * Records the acts of one turn by hand and checks which lists SortActions puts them in, and in
 * what order. Act both returns an act and appends it to the turn, so the order of the calls is the
 * recorded order, and Sort hands over the whole turn. The expectations compare the shared
 * pointers, so they prove that the very same act arrived. An act that fits no list is expected in
 * allActions, while an attack without results is expected nowhere.
 */
#include "game/battle/playback/TurnSorter.h"

#include <gmock/gmock.h>

#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

/// Turn 1 is East's. East has two units, West three and a tower, which are hit and fall as each case needs.
class TurnSorterTest : public RulesFixture {
protected:
    using Action = SortedActions::Action;
    using List = SortedActions::List;

    // The last argument is the deck number. Hit and Act name a unit only by its user and deck
    // number, so the numbers must differ within a side, though a and x may both have 1.
    TurnSorterTest()
        : a(AddUnit(BattleUtil::eCorps::East, kCard, {1, 1}, 500, 1)),
          b(AddUnit(BattleUtil::eCorps::East, kCard, {1, 2}, 500, 2)),
          x(AddUnit(BattleUtil::eCorps::West, kCard, {5, 5}, 500, 1)),
          y(AddUnit(BattleUtil::eCorps::West, kCard, {5, 6}, 500, 2)),
          tower(AddUnit(BattleUtil::eCorps::West, kCard, {8, 8}, 500, 3)) {
        tower.UnitType = eUnitType::Tower;
    }

    /// An act of `actor`, added to the turn.
    Action Act(const BattleUnit& actor, GameServer::eAct code, std::vector<RDHTypes::ActResult> results = {},
               std::string message = {}, std::vector<RDHTypes::TrackData> tracks = {}) {
        // Empty results are stored as no results at all, which is how the test of dropped attacks
        // makes its act. Tracks stay empty unless given, and an act with a track counts as a move.
        auto action = std::make_shared<RDHTypes::BattleHistory>(
            RDHTypes::BattleHistory{.playerId = actor.userID,
                                    .deckId = actor.deckID,
                                    .tracks = std::move(tracks),
                                    .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.act = code}),
                                    .results = results.empty() ? std::nullopt : std::optional(std::move(results)),
                                    .message = std::move(message)});
        acts.push_back(action);
        return action;
    }
    // The remaining soldiers are given by hand and not worked out from the damage, so a test has
    // to keep its own running total. A remainder of 0 marks the blow that fells the unit.
    static RDHTypes::ActResult Hit(const BattleUnit& unit, int damage, int remainHp, int reflect = 0) {
        return {
            .playerId = unit.userID,
            .deckId = unit.deckID,
            .damage = damage,
            .remainHp = remainHp,
            .statusChange = std::make_shared<RDHTypes::StatusChange>(RDHTypes::StatusChange{.reflect_num = reflect})};
    }
    SortedActions Sort(bool withAttacks = true) { return SortActions(battle, 1, acts, withAttacks); }

    BattleUnit &a, &b, &x, &y, &tower;
    List acts;
};

TEST_F(TurnSorterTest, CommentsMovesAndCodesGoToTheirLists) {
    using GameServer::eAct;
    using testing::ElementsAre;
    // This wait and the next differ in what they carry: a message without a track makes a comment,
    // a track without a message makes a move.
    const Action comment = Act(a, eAct::Wait, {}, "参る！");
    const Action own = Act(b, eAct::Wait, {}, "", {{1, 1}, {2, 2}});
    // One act, two lists: its track puts it among the moves and its result among the attacks, so
    // it is expected twice below.
    const Action moveAndHit = Act(a, eAct::Attack, {Hit(x, 50, 450)}, "", {{1, 2}});
    // A move by West while the turn is East's, which is why it is kept apart from the two moves
    // above.
    const Action other = Act(y, eAct::CollideEnemy, {}, "", {{6, 5}});
    const Action revive = Act(x, eAct::Revive, {Hit(x, -1, 200)});
    const Action build = Act(b, eAct::Tower);
    const Action transfer = Act(tower, eAct::Transfer);
    const Action doom = Act(y, eAct::DoomCancel);
    const Action poison = Act(x, eAct::Poison, {Hit(x, 30, 170)});
    const Action avoid = Act(y, eAct::Avoid);

    const SortedActions sorted = Sort();
    EXPECT_THAT(sorted.sortedEtcActions, ElementsAre(comment));
    EXPECT_THAT(sorted.sortedMoveActions, ElementsAre(own, moveAndHit));
    EXPECT_THAT(sorted.sortedIncubationMoveActions, ElementsAre(other));
    EXPECT_THAT(sorted.sortedReviveActions, ElementsAre(revive));
    EXPECT_THAT(sorted.sortedBuildActions, ElementsAre(build));
    EXPECT_THAT(sorted.sortedTranferActions, ElementsAre(transfer));
    EXPECT_THAT(sorted.sortedDoomCancelActions, ElementsAre(doom));
    EXPECT_THAT(sorted.sortedPoisonActions, ElementsAre(poison));
    // The move's attack is played as an attack as well.
    EXPECT_THAT(sorted.sortedAttackParallelActions, ElementsAre(ElementsAre(moveAndHit)));
    EXPECT_THAT(sorted.allActions, ElementsAre(avoid));
}

TEST_F(TurnSorterTest, AttacksOnOneTargetPlayTogetherAndTheFinishingBlowAlone) {
    using GameServer::eAct;
    using testing::ElementsAre;
    // x goes from 500 to 400, 300 and 200 and stays standing, so its three attackers form one
    // group even though the hit on y was recorded between them. The tower may join because the
    // group already exists.
    const Action first = Act(a, eAct::Attack, {Hit(x, 100, 400)});
    const Action onOther = Act(a, eAct::Attack, {Hit(y, 100, 400)});
    const Action second = Act(b, eAct::Attack, {Hit(x, 100, 300)});
    const Action towerHit = Act(tower, eAct::Attack, {Hit(x, 100, 200)});
    // y has 400 left after the first hit and loses them all here. It does nothing later in the
    // turn, so the blow is split from onOther's group and played by itself.
    const Action felling = Act(b, eAct::Attack, {Hit(y, 400, 0)});

    const SortedActions sorted = Sort();
    EXPECT_THAT(sorted.sortedAttackParallelActions,
                ElementsAre(ElementsAre(first, second, towerHit), ElementsAre(onOther), ElementsAre(felling)));
    EXPECT_THAT(sorted.allActions, testing::IsEmpty());
}

TEST_F(TurnSorterTest, ATargetThatActsLaterKeepsItsGroupWhole) {
    using GameServer::eAct;
    using testing::ElementsAre;
    const Action first = Act(a, eAct::Attack, {Hit(x, 100, 400)});
    // Again 400 of 400, but x still acts afterwards. Splitting the blow off would let x fall
    // before its own attack, so it stays in the group.
    const Action felling = Act(b, eAct::Attack, {Hit(x, 400, 0)});
    // A counter of the target is recorded as its own attack.
    const Action counter = Act(x, eAct::Attack, {Hit(b, 50, 450)});

    EXPECT_THAT(Sort().sortedAttackParallelActions, ElementsAre(ElementsAre(first, felling), ElementsAre(counter)));
}

TEST_F(TurnSorterTest, AReflectedFellingBlowIsNoFinishingAttack) {
    const Action first = Act(a, GameServer::eAct::Attack, {Hit(x, 100, 400)});
    // The same numbers as a finishing blow, 500 to 400 to 0. Only the reflection count of 1
    // differs, and it keeps both attacks in one group.
    const Action reflected = Act(b, GameServer::eAct::Attack, {Hit(x, 400, 0, 1)});

    EXPECT_THAT(Sort().sortedAttackParallelActions, testing::ElementsAre(testing::ElementsAre(first, reflected)));
}

TEST_F(TurnSorterTest, TowersStartNoGroupAndAttacksWithoutResultsAreDropped) {
    using GameServer::eAct;
    // With no group on a to join, the tower's attack stays unsorted.
    const Action towerFirst = Act(tower, eAct::Attack, {Hit(a, 50, 450)});
    Act(x, eAct::Attack);
    const Action enemy = Act(y, eAct::Attack, {Hit(b, 50, 450)});
    // Changed after the act was recorded. An act holds only numbers, so the side is read from the
    // unit when the turn is sorted.
    y.corps = BattleUtil::eCorps::Enemy;

    const SortedActions sorted = Sort();
    EXPECT_THAT(sorted.sortedEnemyAttackActions, testing::ElementsAre(enemy));
    EXPECT_THAT(sorted.sortedAttackParallelActions, testing::IsEmpty());
    // The tower's attack being the sole entry also proves that x's attack without results was not
    // left over here.
    EXPECT_THAT(sorted.allActions, testing::ElementsAre(towerFirst));
}

TEST_F(TurnSorterTest, SkillsAndAttacksStayUnsortedWhenNotAnimated) {
    using GameServer::eAct;
    using testing::ElementsAre;
    const Action skill = Act(a, eAct::Skill, {Hit(x, 100, 400)});
    const Action range = Act(b, eAct::RangeAttack, {Hit(x, 100, 300)});
    const Action attack = Act(a, eAct::Attack, {Hit(y, 100, 400)});

    const SortedActions animated = Sort();
    EXPECT_THAT(animated.sortedSkillActions, ElementsAre(skill));
    EXPECT_THAT(animated.sortedRangeAttackActions, ElementsAre(range));
    // Sorted a second time from the same acts. Nothing may be lost to the first call, and the
    // unsorted acts have to keep their recorded order for the log.
    const SortedActions logged = Sort(false);
    EXPECT_THAT(logged.sortedSkillActions, testing::IsEmpty());
    EXPECT_THAT(logged.sortedAttackParallelActions, testing::IsEmpty());
    EXPECT_THAT(logged.allActions, ElementsAre(skill, range, attack));
}

}  // namespace
}  // namespace tw
