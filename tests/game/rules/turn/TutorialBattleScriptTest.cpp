// The tutorial's written battle: which reply each turn gives, where its moves lead from either side, and what its
// strikes deal, on the content's own tutorial battle.
#include <gmock/gmock.h>

#include "ContentBattle.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CardParam.h"
#include "game/rules/turn/TutorialBattleScript.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using Script = TutorialBattleScript;

// The battle's row ID and the player's user ID are separate numbers that happen to be equal. The
// enemies are the users kPlayer + 100 and kPlayer + 101.
constexpr int kTutorialBattle = 1000;
constexpr int kPlayer = 1000;

// Tests ask the script directly through Reply or run whole turns through the local battle. Each
// test calls SetUp(bool) itself, because the side must be chosen before the units exist.
class TutorialBattleScriptTest : public testing::Test {
protected:
    // The battle row, cards and skills are looked up in the master data, so it has to be loaded
    // before any test sets up.
    TutorialBattleScriptTest() { LoadMasterData(); }

    /// The content's tutorial battle with the player's deck and an ally's, the player on the East or the West.
    void SetUp(bool west) {
        // A failed ASSERT here returns from this method only.
        const auto row = cpu_battle_list::Get(kTutorialBattle);
        ASSERT_TRUE(row) << "the content has no tutorial battle";
        SetUpComputerBattle(battle, row, false, 1);
        ASSERT_TRUE(LoadContentMap(battle.map, row->m_MapID));
        // The side and the scripted flag are set before CreateUnitsForVsCPU, which builds the
        // units from these settings.
        if (west) battle.settings.ownCorps = BattleUtil::eCorps::West;
        battle.settings.scripted = true;
        LocalSortie sortie{.playerName = "試し"};
        // The order gives the deck numbers: card 1000001 becomes deck 0, the unit that strikes and
        // uses the skill, and 8000 becomes deck 1, the ally.
        for (int card : {1000001, 8000}) sortie.decks.push_back({std::make_shared<CardData>(card, 1)});
        local.CreateUnitsForVsCPU(sortie);
    }
    // The framework calls this one before each test. It is empty so that only the version with a
    // side, called by the test, builds the battle.
    void SetUp() override {}

    // The unit must exist, as the pointer is dereferenced unchecked.
    BattleUnit& Unit(int userID, int deckID = 0) { return *battle.units.GetUnit(userID, deckID); }
    // Asking is not free of effects: it sets the skill points of the live units and, on the last
    // turn, ends the battle. It does not move units, so tests do that themselves where a later
    // turn depends on it.
    RDHBattleGetturninfo Reply(int turn) { return Script::Getturninfo(battle, false, turn, DateTime()); }
    static GridCell Track(const RDHTypes::BattleHistory& entry) {
        return {static_cast<float>(entry.tracks.at(0).x), static_cast<float>(entry.tracks.at(0).y)};
    }
    static GridCell At(const RDHTypes::BattleHistory& entry) {
        return {static_cast<float>(entry.act->x), static_cast<float>(entry.act->y)};
    }
    // Takes the first record of the player, which must be in the reply. That is exact for an
    // enemy, who has one unit, but would give just one of the player's two.
    const RDHTypes::BattleUnitData& Record(const RDHBattleGetturninfo& reply, int userID) {
        return *std::ranges::find(reply.units, userID, &RDHTypes::BattleUnitData::playerId);
    }

    // The view and the local battle refer to the battle, so it is declared first and destroyed
    // last.
    Battle battle;
    HeadlessView view{battle};
    LocalBattle local{battle, view};
};

TEST_F(TutorialBattleScriptTest, EachTurnGivesItsReplyAndOthersGiveDefaults) {
    SetUp(false);
    // turn asked, turn told, history, skill points given
    const struct {
        int turn, told;
        size_t entries;
        int points;
    } kTurns[] = {{1, 2, 2, 2}, {2, 3, 1, 5}, {3, 4, 1, 5}, {4, 5, 2, 0}};
    for (const auto& c : kTurns) {
        const RDHBattleGetturninfo reply = Reply(c.turn);
        EXPECT_EQ(reply.turn, c.told) << "turn " << c.turn;
        EXPECT_EQ(reply.history.size(), c.entries) << "turn " << c.turn;
        ASSERT_EQ(reply.units.size(), 4u);
        // The points are read from the battle's units, not from the reply, and are the same for
        // both sides.
        for (const BattleUnit* unit : battle.units.unitList()) EXPECT_EQ(unit->skillpoint, c.points);
    }
    EXPECT_TRUE(battle.isFinished) << "the last written turn ends the battle";
    // Past the last written turn, or with a negative one, the reply stays at its default values.
    for (const int turn : {5, 6, -1}) {
        const RDHBattleGetturninfo reply = Reply(turn);
        EXPECT_EQ(reply.turn, 0) << "turn " << turn;
        EXPECT_TRUE(reply.history.empty());
        EXPECT_TRUE(reply.units.empty());
    }
}

TEST_F(TutorialBattleScriptTest, OpeningAndTheCounter) {
    SetUp(false);
    // The second argument asks for the opening, which comes before any act and starts turn 1.
    const RDHBattleGetturninfo opening = Script::Getturninfo(battle, true, 0, DateTime());
    EXPECT_EQ(opening.turn, 1);
    EXPECT_TRUE(opening.history.empty());
    EXPECT_EQ(opening.units.at(0).hp_beforeRecovery, 0);
    EXPECT_EQ(opening.east_hp[0], opening.east_hp[1]) << "every unit at full strength";
    // A turn of 0 means the battle's own counter, so this gives the same reply as asking for turn
    // 2: one act by the second enemy.
    battle.turnCount = 2;
    const RDHBattleGetturninfo enemy = Reply(0);
    EXPECT_EQ(enemy.turn, 3);
    ASSERT_EQ(enemy.history.size(), 1u);
    EXPECT_EQ(enemy.history[0]->playerId, kPlayer + 101);
}

class TutorialBattleSides : public TutorialBattleScriptTest, public testing::WithParamInterface<bool> {};

TEST_P(TutorialBattleSides, MovesRunTheOtherWayForTheWest) {
    const bool west = GetParam();
    SetUp(west);
    // Mirrors both axes for the West: the enemy's advance of (3, -2) becomes (-3, 2).
    const float s = west ? -1.0f : 1.0f;
    const GridCell p1 = Unit(kPlayer, 1).GetGridPos();
    const GridCell e1 = Unit(kPlayer + 101).GetGridPos();

    const RDHBattleGetturninfo first = Reply(1);
    EXPECT_EQ(Track(*first.history.at(1)), p1 + GridCell(0, 2 * s));
    const RDHBattleGetturninfo enemy = Reply(2);
    const GridCell advanced = e1 + GridCell(3 * s, -2 * s);
    EXPECT_EQ(Track(*enemy.history.at(0)), advanced);
    EXPECT_EQ(At(*enemy.history.at(0)), advanced);
    EXPECT_EQ(GridCell(Record(enemy, kPlayer + 101).x, Record(enemy, kPlayer + 101).y), advanced)
        << "the record shows where the move leads";
    // The reply only tells of the move. The unit is put there by hand, since turn 4 works from the
    // cell where it stands.
    Unit(kPlayer + 101).SetGridPos(advanced);
    const RDHBattleGetturninfo last = Reply(4);
    // The first act moves the enemy one more cell, and the second must aim at that cell, not at
    // the one the unit still holds in the battle.
    EXPECT_EQ(Track(*last.history.at(0)), advanced + GridCell(0, -s));
    EXPECT_EQ(At(*last.history.at(1)), advanced + GridCell(0, -s)) << "the strike back aims at the new cell";
    EXPECT_EQ(Record(last, kPlayer + 101).deck_name, Unit(kPlayer + 101).userName);
}

// Runs the test for false and true, and names the runs East and West instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Sides, TutorialBattleSides, testing::Bool(),
                         [](const auto& info) { return info.param ? "West" : "East"; });

TEST_F(TutorialBattleScriptTest, StrikesDropsAndTheSkill) {
    SetUp(false);
    // A strike that defeats deals at least the written damage, and all that the target has.
    BattleUnit& e0 = Unit(kPlayer + 100);
    // With 150 soldiers the written 200 is the larger number; with 625 the damage grows to 625 so
    // that the unit is sure to fall.
    e0.HP = 150;
    EXPECT_EQ(Reply(1).history.at(0)->results->at(0).damage, 200);
    e0.HP = 625;
    const RDHBattleGetturninfo first = Reply(1);
    const auto& strike = *first.history.at(0);
    EXPECT_EQ(strike.act->act, GameServer::eAct::Attack);
    EXPECT_EQ(strike.results->at(0).damage, 625);
    EXPECT_EQ(strike.results->at(0).remainHp, 0);
    // The hp field tells the soldiers before the strike, remainHp those after it.
    EXPECT_EQ(strike.results->at(0).hp, 625);
    EXPECT_EQ(strike.drops.at(0).cardId, Script::kDroppedCard);
    EXPECT_EQ(Track(strike), Unit(kPlayer).GetGridPos() + GridCell(0, 2)) << "the lesson's move goes with the strike";

    BattleUnit& p0 = Unit(kPlayer);
    const RDHBattleGetturninfo skill = Reply(3);
    EXPECT_EQ(skill.history.at(0)->act->act, GameServer::eAct::Skill);
    // The script names the skill the unit really has, not a fixed ID.
    EXPECT_EQ(skill.history.at(0)->act->actParam, p0.GetBattleSkillID(0));
    EXPECT_EQ(skill.history.at(0)->act->deckCardId, 1000001);
    // The lesson's skill raises the whole side, as it says: the ally beside the first unit is raised with it.
    const auto& raised = *skill.history.at(0)->results;
    ASSERT_EQ(raised.size(), 2u);
    // The results come in this order, the user of the skill first and then the ally.
    const BattleUnit* reached[] = {&p0, &Unit(kPlayer, 1)};
    for (size_t i = 0; i < raised.size(); ++i) {
        const RDHTypes::ActResult& result = raised[i];
        const BattleUnit* unit = reached[i];
        EXPECT_EQ(battle.units.GetUnit(result.playerId, result.deckId), unit);
        // Raising attack costs no soldiers, so the remaining number is simply the unit's present
        // one.
        EXPECT_EQ(result.damage, 0);
        EXPECT_EQ(result.remainHp, unit->HP);
        EXPECT_FLOAT_EQ(result.statusChange->atk, 1.5f);
    }

    // An odd number shows the rounding: half of 301 is 150 in whole numbers, and both the damage
    // and the remainder are that half.
    p0.HP = 301;
    const RDHBattleGetturninfo last = Reply(4);
    const auto& hit = last.history.at(0)->results->at(0);
    EXPECT_EQ(hit.damage, 150);
    EXPECT_EQ(hit.remainHp, 150);
    EXPECT_EQ(hit.hp, 301);
    // The last blow follows the same rule as the first: 240 soldiers are fewer than the written
    // 250, so 250 is dealt.
    Unit(kPlayer + 101).HP = 240;
    EXPECT_EQ(Reply(4).history.at(1)->results->at(0).damage, 250);
    EXPECT_EQ(last.history.at(1)->drops.at(0).zeni, Script::kLastDropZeni);
}

TEST_F(TutorialBattleScriptTest, TheDeviceAnswersAtOnceAndTheTurnsLeaveTheUnitsWhereTheScriptPutThem) {
    SetUp(false);
    // False asks for the opening, true in the loop below for the next turn. The loading flag is
    // checked before waiting, because it would tell nothing once the reply is in.
    local.VSCPU_Getturninfo(false);
    EXPECT_FALSE(view.loading) << "no worker, no loading";
    AwaitReply(local);
    EXPECT_EQ(view.replies, 1);
    const GridCell p1 = Unit(kPlayer, 1).GetGridPos();
    for (int turn = 1; turn <= Script::kTurns; ++turn) {
        // Each reply is awaited before the next request, so that every turn is applied on top of
        // the one before.
        local.VSCPU_Getturninfo(true);
        AwaitReply(local);
    }
    EXPECT_TRUE(battle.isFinished);
    // The counter starts at 1 and each of the four written turns moves it on by one.
    EXPECT_EQ(battle.turnCount, 5);
    ASSERT_GE(battle.turnHistories.size(), 5u);
    EXPECT_EQ(battle.turnHistories[1]->actions.size(), 2u) << "the player's turn keeps its written acts";
    // Unlike the direct replies, this path applies the acts: the ally stays two cells further on,
    // and both enemies fall, the first in turn 1 and the second in turn 4.
    EXPECT_EQ(Unit(kPlayer, 1).GetGridPos(), p1 + GridCell(0, 2));
    EXPECT_TRUE(Unit(kPlayer + 100).isDeadTSafe());
    EXPECT_TRUE(Unit(kPlayer + 101).isDeadTSafe());
    EXPECT_FALSE(Unit(kPlayer).isDeadTSafe());
}

TEST_F(TutorialBattleScriptTest, TheFirstCommanderLeadsWithHisOwnSkillAndCanAffordItWhenTheLessonAsksForIt) {
    SetUp(false);
    // The written turns give the first unit its points and then have it raise its attack with its first skill: the
    // first commander's own skill, as every other battle gives it him, must be one that raises attack and costs no
    // more than those points, or the lesson would show another skill than the deck editor, or wait for ever.
    BattleUnit& first = Unit(kPlayer);
    // Works out the expected skill from the card's first skill and the unit's intelligence,
    // independently of the script.
    const auto own = BattleSkillParam::GetByIntelligence(CardParam::Get(1000001)->m_BattleSkill1, first.intelligence);
    ASSERT_TRUE(own);
    EXPECT_EQ(first.GetBattleSkillID(0), own->m_ID);
    EXPECT_GT(own->m_Attack, 1) << "the lesson raises the attack of the unit that uses " << own->m_Name;
    // The reply itself is not needed, only its effect of setting the points to 5.
    Reply(2);  // the points of the turn before the skill's
    EXPECT_GE(first.skillpoint, own->m_SkillPoint) << "the lesson would wait for a skill that cannot be used";
    const RDHBattleGetturninfo used = Reply(3);
    EXPECT_EQ(used.history.at(0)->act->actParam, own->m_ID);

    Battle other;
    HeadlessView otherView{other};
    LocalBattle otherLocal{other, otherView};
    // The list is kept in a variable because the iterator found below points into it.
    const auto ids = cpu_battle_list::GetIDList();
    const auto normal = std::ranges::find_if(
        ids, [](int id) { return cpu_battle_list::Get(id)->m_Type != cpu_battle_list::CPU_Tutorial; });
    ASSERT_NE(normal, ids.end());
    SetUpComputerBattle(other, cpu_battle_list::Get(*normal), false, 1);
    // The same commander goes out as the only deck, so he is deck 0 here as well.
    otherLocal.CreateUnitsForVsCPU(LocalSortie{.decks = {{std::make_shared<CardData>(1000001, 1)}}});
    const BattleUnit* elsewhere = other.units.GetUnit(other.settings.playerID, 0);
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->GetBattleSkill(0)->m_Name, own->m_Name) << "another battle keeps the commander's own skill";
}

}  // namespace
}  // namespace tw
