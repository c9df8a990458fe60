/*
 * Plays whole turns without a window and checks what they leave in the history, the reply and the
 * units. A case places units, posts acts with Post and calls Resolve, which starts the turn
 * through LocalBattle, waits for the reply and keeps the history of the turn just played. Find
 * then looks up an act in that history, and RecordOf looks up a unit's state in the reply. East
 * plays the first turn and the sides alternate, so effects on West's own turn need a second
 * Resolve. A few cases drive LocalBattle or TurnResolver directly to look at a step between start
 * and reply.
 */
#include "game/rules/turn/TurnResolver.h"

#include <gmock/gmock.h>

#include "Headless.h"
#include "RulesFixture.h"
#include "game/rules/AI.h"

namespace tw {
namespace {

namespace C = SkillColumn;

// A record of a lasting effect names the skill by its user's slot, so each skill here is a card's own first one.
constexpr int kHealer = 5000, kBuffer = 2000, kBlaster = 13000, kPoisoner = 3000, kSealer = 14000;
constexpr int kHeal = 28001, kBuff = 14001, kBlast = 13001, kPoison = 15001, kSeal = 12001;

// Resolve, Find and lastHistory belong together: Find reads the history that the latest Resolve
// stored, so it may not be called before the first one.
class TurnResolverTest : public RulesFixture {
protected:
    TurnResolverTest() {
        // Replaces the game's skills with five whose results are easy to predict. StateChange 128
        // is the poison bit, 1 << 7, and 1 is the skill seal. A ChangeRateNormal of 1 makes the
        // ailment certain, so these cases do not depend on the random seed.
        UseSkills({
            SkillLine({{C::ID, "28001"}, {C::Type, "3"}, {C::Soldier, "0.2"}, {C::AreaID, "1000"}}),
            SkillLine({{C::ID, "14001"}, {C::Attack, "1.5"}, {C::Turn, "1"}, {C::AreaID, "1000"}}),
            SkillLine({{C::ID, "13001"}, {C::TargetType, "2"}, {C::DamageRate, "1"}, {C::AreaID, "500"}}),
            SkillLine({{C::ID, "15001"},
                       {C::TargetType, "2"},
                       {C::StateChange, "128"},
                       {C::ChangeRateNormal, "1"},
                       {C::PoisonDecreaseRate, "0.1"},
                       {C::Turn, "3"},
                       {C::AreaID, "500"}}),
            SkillLine({{C::ID, "12001"},
                       {C::TargetType, "2"},
                       {C::StateChange, "1"},
                       {C::ChangeRateNormal, "1"},
                       {C::Turn, "2"},
                       {C::AreaID, "500"}}),
        });
        // Makes the history for turn 1. A case that moves turnCount must call CurrentTurn again,
        // because the list is sized for the turn that is current at the time of the call.
        CurrentTurn();
    }

    /// Resolves the current turn as posted so far; the computer thinks only on its own turns.
    RDHBattleGetturninfo Resolve() {
        RDHBattleGetturninfo reply;
        // Copies the reply before the view takes it in. The callback refers to this call's local
        // variable, and the next Resolve puts its own in its place.
        view.beforeTakeIn = [&](const RDHBattleGetturninfo& r) { reply = r; };
        local.VSCPU_Getturninfo(true);
        AwaitReply(local);
        // The battle has moved on by the time AwaitReply returns, so the turn just played is one
        // behind: after turn 1, turnCount is 2 and the history is at index 1.
        lastHistory = battle.turnHistories[battle.turnCount - 1];
        return reply;
    }

    // Posts to the battle itself with an empty path, so the unit acts from where it stands. Going
    // through `local` instead would also save. For a skill, actParam carries the skill's ID.
    void Post(const BattleUnit& unit, GameServer::eAct act, GridCell cell, int skill = 0) {
        const glm::ivec2 at = cell;
        battle.VSCPU_Setact(unit.userID, unit.deckID, {},
                            std::make_shared<RDHTypes::ActData>(
                                RDHTypes::ActData{.actParam = skill, .y = at.y, .act = act, .x = at.x}));
    }

    /// The first record of the last turn made by the unit with this act.
    const RDHTypes::BattleHistory* Find(const BattleUnit& unit, GameServer::eAct act) const {
        for (const auto& action : lastHistory->actions) {
            // An action may have no act, so the pointer is tested before its kind is compared.
            if (action->playerId == unit.userID && action->deckId == unit.deckID && action->act &&
                action->act->act == act)
                return action.get();
        }
        // Null tells a case that the act was not recorded, which some cases expect.
        return nullptr;
    }

    // The unit must be in the reply, since the result of the search is dereferenced unchecked. The
    // reference points into `reply` and lives no longer than it does.
    const RDHTypes::BattleUnitData& RecordOf(const RDHBattleGetturninfo& reply, const BattleUnit& unit) const {
        return *std::ranges::find_if(
            reply.units, [&](const RDHTypes::BattleUnitData& d) { return unit.IsSameUnit(d.playerId, d.deck_id); });
    }

    // Declared in the order of need: `local` is built from `view`, and both refer to the battle of
    // the base class. The shared pointer keeps the last history readable even if the battle drops
    // it.
    std::shared_ptr<TurnHistory> lastHistory;
    HeadlessView view{battle};
    LocalBattle local{battle, view};
};

TEST_F(TurnResolverTest, AHealLandsAndCountsForTheNextTurn) {
    BattleUnit& healer = AddUnit(BattleUtil::eCorps::East, kHealer, {2, 2}, 300);
    // AddUnit keeps the card's own maximum if that is higher than the soldiers given, so it is set
    // here to fix the amount: 0.2 * 500 = 100, which takes 300 to 400.
    healer.maxHP = 500;
    Post(healer, GameServer::eAct::Skill, {2, 2}, kHeal);
    const auto reply = Resolve();
    const RDHTypes::BattleHistory* heal = Find(healer, GameServer::eAct::Skill);
    ASSERT_TRUE(heal && heal->results && heal->results->size() == 1u);
    EXPECT_EQ(heal->results->front().damage, 100);
    EXPECT_EQ(heal->results->front().remainHp, 400);
    EXPECT_EQ(RecordOf(reply, healer).hp, 400);
    EXPECT_EQ(RecordOf(reply, healer).sp, 0) << "spent, and East gains its point only after West's turn";
}

TEST_F(TurnResolverTest, ABuffRunsOutAfterItsTurns) {
    BattleUnit& user = AddUnit(BattleUtil::eCorps::East, kBuffer, {2, 2});
    AddUnit(BattleUtil::eCorps::West, kCard, {11, 11});
    Post(user, GameServer::eAct::Skill, {2, 2}, kBuff);
    // The temporary reply lives until the end of the full expression, so reading through the
    // returned reference is valid within this one statement.
    EXPECT_GT(RecordOf(Resolve(), user).statusChange->atk, 1) << "the first turn after it";
    EXPECT_EQ(RecordOf(Resolve(), user).statusChange->atk, 0) << "gone after its one turn";
}

TEST_F(TurnResolverTest, PoisonBitesOnTheTurnOfItsBearer) {
    using GameServer::eAct;
    BattleUnit& user = AddUnit(BattleUtil::eCorps::East, kPoisoner, {2, 2});
    BattleUnit& victim = AddUnit(BattleUtil::eCorps::West, kCard, {11, 11}, 500);
    // Keeps the victim where it is, so that its own turn is about the poison and not about an
    // advance.
    victim.GetAI().AIType = cpu_battle_list::eAIType::NoMove;
    Post(user, eAct::Skill, {11, 11}, kPoison);
    const auto first = Resolve();
    EXPECT_EQ(RecordOf(first, victim).statusChange->poison, 1);
    EXPECT_FALSE(Find(victim, eAct::Poison)) << "not on the enemy's turn";
    Resolve();
    const RDHTypes::BattleHistory* bite = Find(victim, eAct::Poison);
    ASSERT_TRUE(bite);
    // The skill's decrease rate of 0.1 is taken from the maximum, not from the soldiers left. With
    // a maximum of 500 the bite is 50.
    EXPECT_EQ(bite->results->front().damage, victim.maxHP / 10);
}

TEST_F(TurnResolverTest, AReflectedAttackHurtsTheAttackerAndNamesTheDefender) {
    BattleUnit& attacker = AddUnit(BattleUtil::eCorps::East, kCard, {2, 2}, 500);
    BattleUnit& mirror = AddUnit(BattleUtil::eCorps::West, kCard, {2, 3}, 400);
    mirror.GetStatusChange().reflect_attack = 1;
    // A counterattack would cost the attacker soldiers too, and the last check needs the reflected
    // damage to be its only loss.
    mirror.GetStatusChange().disable_counter = 1;
    Post(attacker, GameServer::eAct::Attack, {2, 3});
    Resolve();
    const RDHTypes::BattleHistory* attack = Find(attacker, GameServer::eAct::Attack);
    ASSERT_TRUE(attack && attack->results && attack->results->size() >= 2u);
    const RDHTypes::ActResult& hit = (*attack->results)[0];
    // The second result mixes two units: its IDs name the defender that threw the attack back,
    // while damage and remainHp belong to the attacker. A reader that looks up the unit by these
    // IDs would take the soldiers from the wrong side.
    const RDHTypes::ActResult& back = (*attack->results)[1];
    EXPECT_EQ(hit.remainHp, 400) << "the defender loses nothing";
    EXPECT_EQ(back.statusChange->reflect_num, 1);
    EXPECT_TRUE(mirror.IsSameUnit(back.playerId, back.deckId));
    EXPECT_EQ(back.remainHp, 500 - back.damage);
    EXPECT_EQ(attacker.HP, 500 - back.damage);
}

TEST_F(TurnResolverTest, AReflectedSkillFallsOnItsUser) {
    // The user needs enough soldiers to live through its own blast; otherwise remainHp would stop
    // short of 5000 minus the damage.
    BattleUnit& user = AddUnit(BattleUtil::eCorps::East, kBlaster, {2, 2}, 5000);
    BattleUnit& mirror = AddUnit(BattleUtil::eCorps::West, kCard, {8, 8}, 3000);
    user.maxHP = 5000;
    mirror.GetStatusChange().reflect_skill = 1;
    Post(user, GameServer::eAct::Skill, {8, 8}, kBlast);
    Resolve();
    const RDHTypes::BattleHistory* blast = Find(user, GameServer::eAct::Skill);
    ASSERT_TRUE(blast && blast->results);
    ASSERT_EQ(blast->results->size(), 2u);
    const RDHTypes::ActResult& onMirror = (*blast->results)[0];
    const RDHTypes::ActResult& back = (*blast->results)[1];
    EXPECT_EQ(onMirror.remainHp, 3000) << "the mirror loses nothing";
    // Unlike a reflected attack, a reflected skill names the unit that is hurt, here the user. The
    // mirror's result still shows the full damage although its soldiers stay at 3000.
    EXPECT_TRUE(user.IsSameUnit(back.playerId, back.deckId));
    EXPECT_EQ(back.statusChange->reflect_num, 1);
    EXPECT_EQ(back.damage, onMirror.damage);
    EXPECT_EQ(back.remainHp, 5000 - back.damage);
}

TEST_F(TurnResolverTest, AScapegoatDrawsTheSkillAndTakesTheOthersShare) {
    using BattleUtil::eCorps;
    BattleUnit& user = AddUnit(eCorps::East, kBlaster, {2, 2});
    BattleUnit& goat = AddUnit(eCorps::West, kCard, {8, 8}, 5000);
    BattleUnit& other = AddUnit(eCorps::West, kCard, {9, 9}, 5000);
    goat.maxHP = other.maxHP = 5000;
    goat.GetStatusChange().scapegoat = 1;
    Post(user, GameServer::eAct::Skill, {8, 8}, kBlast);
    Resolve();
    const RDHTypes::BattleHistory* blast = Find(user, GameServer::eAct::Skill);
    ASSERT_TRUE(blast && blast->results);
    // invSG marks on the act that a scapegoat was involved. The result list then holds the goat
    // alone, and the unit at (9, 9) neither appears in it nor loses soldiers.
    EXPECT_EQ(blast->act->invSG, 1);
    ASSERT_EQ(blast->results->size(), 1u);
    EXPECT_TRUE(goat.IsSameUnit(blast->results->front().playerId, blast->results->front().deckId));
    EXPECT_EQ(other.HP, 5000);
}

TEST_F(TurnResolverTest, ASurvivorKeepsOneSoldierAndCountersAfterwards) {
    using GameServer::eAct;
    BattleUnit& attacker = AddUnit(BattleUtil::eCorps::East, kCard, {2, 2}, 500);
    BattleUnit& stubborn = AddUnit(BattleUtil::eCorps::West, kCard, {2, 3}, 1);
    // A rate of 1 makes survival certain, and with a single soldier any hit would otherwise be
    // deadly.
    stubborn.GetStatusChange().survive_rate = 1;
    Post(attacker, eAct::Attack, {2, 3});
    const auto reply = Resolve();
    const RDHTypes::BattleHistory* attack = Find(attacker, eAct::Attack);
    ASSERT_TRUE(attack && attack->results);
    EXPECT_EQ(attack->results->front().statusChange->survive, 1);
    EXPECT_EQ(attack->results->front().remainHp, 1);
    EXPECT_EQ(RecordOf(reply, stubborn).hp, 1);
    // The counter is an Attack record of its own, made by the defender in the same turn, so Find
    // is asked for the defender here.
    const RDHTypes::BattleHistory* counter = Find(stubborn, eAct::Attack);
    ASSERT_TRUE(counter) << "a survivor next to its attacker strikes back";
    EXPECT_TRUE(attacker.IsSameUnit(counter->results->front().playerId, counter->results->front().deckId));
}

TEST_F(TurnResolverTest, ARevivingUnitComesBackWithOneSoldierAndWithoutItsCharm) {
    BattleUnit& attacker = AddUnit(BattleUtil::eCorps::East, kCard, {2, 2}, 500);
    BattleUnit& charmed = AddUnit(BattleUtil::eCorps::West, kCard, {2, 3}, 1);
    charmed.GetStatusChange().revive = 1;
    Post(attacker, GameServer::eAct::Attack, {2, 3});
    const auto reply = Resolve();
    // The return is recorded as a separate Revive act of the fallen unit, after which both the
    // reply and the unit itself must show it alive.
    const RDHTypes::BattleHistory* revival = Find(charmed, GameServer::eAct::Revive);
    ASSERT_TRUE(revival);
    EXPECT_EQ(revival->results->front().remainHp, 1);
    EXPECT_EQ(revival->results->front().statusChange->revive, 0);
    EXPECT_EQ(RecordOf(reply, charmed).hp, 1);
    EXPECT_FALSE(charmed.isDeadTSafe());
}

// Here the return comes from the unit's gear and not from a status effect, so what is used up is
// reviveGearFlg, which goes from 1 to 0 in the reply.
TEST_F(TurnResolverTest, AReviveCharmStandsItsUnitAgainOnce) {
    BattleUnit& attacker = AddUnit(BattleUtil::eCorps::East, kCard, {2, 2}, 500);
    BattleUnit& charmed = AddUnit(BattleUtil::eCorps::West, kCard, {2, 3}, 1);
    charmed.gearID = 9001001;  // 毘沙門天の護符
    charmed.gearLV = 1;
    charmed.reviveGearFlg = 1;
    Post(attacker, GameServer::eAct::Attack, {2, 3});
    const auto reply = Resolve();
    const RDHTypes::BattleHistory* revival = Find(charmed, GameServer::eAct::Revive);
    ASSERT_TRUE(revival);
    EXPECT_EQ(revival->results->front().remainHp, 1);
    EXPECT_EQ(RecordOf(reply, charmed).hp, 1);
    EXPECT_EQ(RecordOf(reply, charmed).revive_gear_flg, 0) << "the charm is spent";
}

TEST_F(TurnResolverTest, ASealedUserKeepsItsSkillActWithoutResults) {
    BattleUnit& user = AddUnit(BattleUtil::eCorps::East, kBlaster, {2, 2});
    AddUnit(BattleUtil::eCorps::West, kCard, {9, 9});
    user.GetStatusChange().seal_skill = 1;
    user.skillpoint = 4;
    Post(user, GameServer::eAct::Skill, {9, 9}, kBlast);
    Resolve();
    const RDHTypes::BattleHistory* skill = Find(user, GameServer::eAct::Skill);
    // The list must exist and be empty: the sealed skill stays in the history as an act that did
    // nothing, and code that walks its results needs no null check.
    ASSERT_TRUE(skill && skill->results);
    EXPECT_TRUE(skill->results->empty());
}

TEST_F(TurnResolverTest, ADefeatedComputerUnitDropsAndTheStoreOutgrowsAHundredTurns) {
    using BattleUtil::eCorps;
    auto row = std::make_shared<CpuBattleRow>();
    row->m_DropFactor = 1000;
    row->m_DropZeniType = 1;
    battle.settings.currentCPUBattle = row;
    battle.settings.regulation->turn_max = 200;
    // Turn 151 is odd and so East's, like turn 1, and it lies below the limit of 200 set above.
    // The history has to be made again for it, as the constructor prepared turn 1 only.
    battle.turnCount = 151;
    CurrentTurn();
    BattleUnit& attacker = AddUnit(eCorps::East, kCard, {2, 2}, 5000);
    AddUnit(eCorps::West, kCard, {2, 3}, 1);
    // Leaves West with a unit on the field after the other one falls.
    AddUnit(eCorps::West, kCard, {11, 11}, 100);
    Post(attacker, GameServer::eAct::Attack, {2, 3});
    Resolve();
    const RDHTypes::BattleHistory* attack = Find(attacker, GameServer::eAct::Attack);
    ASSERT_TRUE(attack);
    ASSERT_EQ(attack->drops.size(), 1u);
    EXPECT_GT(attack->drops[0].zeni, 0);
    // The store is indexed by turn number, so reaching index 151 takes at least 152 entries.
    ASSERT_GT(std::ssize(battle.dropData_vsCPU), 151);
    ASSERT_TRUE(battle.dropData_vsCPU[151]);
    EXPECT_EQ(battle.dropData_vsCPU[151]->front().ryo, attack->drops[0].zeni) << "the store's ryo holds coin";
}

TEST_F(TurnResolverTest, HitsBeyondTheCertainOnesLandOnlyByTheirChance) {
    for (const char* rate : {"0", "1"}) {
        SCOPED_TRACE(rate);
        UseSkills({SkillLine({{C::ID, "13001"},
                              {C::TargetType, "2"},
                              {C::DamageRate, "0.1"},
                              {C::AreaID, "500"},
                              {C::AttackNum, "2"},
                              {C::AttackNumMax, "4"},
                              {C::AttackNumMaxRate, rate}})});
        // Resolve has moved the battle on, so the second round clears the units and histories and
        // goes back to turn 1, where East acts first.
        battle.units.Delete();
        battle.turnCount = 1;
        battle.turnHistories.clear();
        CurrentTurn();
        BattleUnit& user = AddUnit(BattleUtil::eCorps::East, kBlaster, {2, 2});
        // With this many soldiers the target outlasts all four hits, so none is missing because it
        // fell early.
        AddUnit(BattleUtil::eCorps::West, kCard, {9, 9}, 100000);
        Post(user, GameServer::eAct::Skill, {9, 9}, kBlast);
        Resolve();
        const RDHTypes::BattleHistory* blast = Find(user, GameServer::eAct::Skill);
        ASSERT_TRUE(blast && blast->results);
        ASSERT_EQ(blast->results->size(), 4u);
        for (int hit = 0; hit < 4; ++hit) {
            // The first two hits are certain and the other two depend on the rate: "0" gives two
            // hits and two misses, "1" gives four hits. A miss still takes its place in the
            // results, marked by MISS_DAMAGE. Building a std::string compares the text and not the
            // pointers.
            const bool lands = hit < 2 || rate == std::string("1");
            EXPECT_EQ((*blast->results)[hit].damage == BattleUtil::MISS_DAMAGE, !lands) << hit;
        }
    }
}

TEST_F(TurnResolverTest, TheSortPutsTheEnemysAttacksBeforeTheOthers) {
    using GameServer::eAct;
    BattleUnit& east = AddUnit(BattleUtil::eCorps::East, kCard, {2, 2});
    BattleUnit& enemy = AddUnit(BattleUtil::eCorps::Enemy, kCard, {5, 5});
    // The target's y serves as a label for the order of posting: 1 and 3 from the enemy, 2 from
    // East. Sorting gives 1, 3, 2, so the enemy's acts come first and keep their own order. The
    // battle's posted list is emptied by it.
    Post(enemy, eAct::Attack, {1, 1});
    Post(east, eAct::Attack, {1, 2});
    Post(enemy, eAct::Attack, {1, 3});
    TurnHistory sorted;
    TurnResolver(battle).SortHistory(sorted);
    ASSERT_EQ(sorted.actions.size(), 3u);
    EXPECT_EQ(sorted.actions[0]->act->y, 1);
    EXPECT_EQ(sorted.actions[1]->act->y, 3);
    EXPECT_EQ(sorted.actions[2]->act->y, 2);
    EXPECT_TRUE(battle.actionHistories.empty());
}

TEST_F(TurnResolverTest, ATowersAttackHitsTheUnitsThatItAimedAt) {
    auto tower = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::East, eUnitType::Yagura, nullptr);
    // AddUnit makes units from cards, so a tower is built by hand. Its ID must differ from those
    // of the computer's units, which AddUnit counts up from kPlayer + 100.
    tower->userID = kPlayer + 150;
    tower->attack = 400;
    tower->maxHP = tower->HP = 900;
    tower->SetGridPos({4, 4});
    BattleUnit& building = battle.units.Add(tower);
    BattleUnit& target = AddUnit(BattleUtil::eCorps::West, kCard, {4, 6}, 500);
    // Makes room for one action, whose act is then filled in and posted through VSCPU_SetTowerAct
    // instead of Post.
    building.InitCurrentTowerAction(1);
    *building.currentTowerAction[0]->act = {.y = 6, .act = GameServer::eAct::Attack, .x = 4};
    battle.VSCPU_SetTowerAct(building);
    Resolve();
    const RDHTypes::BattleHistory* shot = Find(building, GameServer::eAct::Attack);
    ASSERT_TRUE(shot && shot->results && !shot->results->empty());
    EXPECT_TRUE(target.IsSameUnit(shot->results->front().playerId, shot->results->front().deckId))
        << "not the tower's own cell";
}

TEST_F(TurnResolverTest, AFailureInAStepPublishesAFailedReply) {
    battle.settings.vsCPU = false;
    // With vsCPU off, whether an ailment lands is asked of this callback instead of being settled
    // by chance, so the seal skill leads the resolver into the exception.
    battle.settings.isRecordOfPlayingSkill = [](const RDHTypes::StatusChangeRecord&) -> bool {
        throw std::runtime_error("no playback");
    };
    BattleUnit& user = AddUnit(BattleUtil::eCorps::East, kSealer, {2, 2});
    AddUnit(BattleUtil::eCorps::West, kCard, {9, 9});
    Post(user, GameServer::eAct::Skill, {9, 9}, kSeal);
    // Started by hand and not through Resolve, because the loading state has to be seen before the
    // reply is awaited. The exception must come out as the view's failure text, end the loading
    // and count as no reply.
    local.VSCPU_Getturninfo(true);
    EXPECT_TRUE(view.loading);
    AwaitReply(local);
    EXPECT_EQ(view.failure, "no playback");
    EXPECT_FALSE(view.loading);
    EXPECT_EQ(view.replies, 0);
}

TEST_F(TurnResolverTest, APlayersTowerThatPostsAtNightIsSavedOnTheMainThread) {
    battle.settings.regulation->environment = GameServer::eBattleEnvironment::Night;
    auto tower = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::East, eUnitType::Tower, nullptr);
    tower->userID = kPlayer + 150;
    tower->SetGridPos({4, 4});
    battle.units.Add(tower);
    AddUnit(BattleUtil::eCorps::West, kCard, {11, 11});
    local.VSCPU_Getturninfo(true);
    // Checked before AwaitReply, which is where the main thread takes in the result; the save may
    // happen only from there.
    EXPECT_EQ(view.saves, 0) << "never on the worker";
    AwaitReply(local);
    EXPECT_EQ(view.saves, 1);
}

TEST_F(TurnResolverTest, AnActCommandedBeforeTheBattleWasLeftIsKeptAndCountsOnceWhenItIsTakenUp) {
    using BattleUtil::eCorps;
    BattleUnit& walker = AddUnit(eCorps::East, kCard, {2, 2});
    // Both units have the player's user ID, so the deck ID of 1 is what tells this one from the
    // walker.
    BattleUnit& idle = AddUnit(eCorps::East, kCard, {3, 3}, 500, 1);
    AddUnit(eCorps::West, kCard, {11, 11});
    // Goes through `local` and not through Post, since the save at the moment of the command is
    // part of what is checked.
    local.VSCPU_Setact(walker.userID, walker.deckID, {{.y = 3, .x = 2}, {.y = 4, .x = 2}},
                       std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.act = GameServer::eAct::Wait}));
    EXPECT_EQ(view.saves, 1) << "kept at once, also in a battle by day";

    // Started again: nothing is posted yet, and the turn's start puts every unit back on its record.
    battle.actionHistories.clear();
    for (BattleUnit* unit : battle.units.unitList()) unit->ClearTurnHistory();
    // The act has to come back from what the battle still holds after the clearing.
    // SpendPostedActs then marks the unit as moved and puts it at the end of its path, so the
    // player cannot command it twice.
    RepostTurnActs(battle);
    SpendPostedActs(battle);
    EXPECT_TRUE(walker.enteredMove);
    EXPECT_EQ(walker.GetGridPos(), GridCell(2, 4));
    EXPECT_EQ(walker.gridPosBeforeMove, GridCell(2, 2)) << "the turn still began where it stood";
    EXPECT_FALSE(idle.enteredMove || idle.enteredAction);
    RepostTurnActs(battle);
    EXPECT_EQ(battle.actionHistories.size(), 1u) << "taken up once";

    Resolve();
    const auto walks = std::ranges::count_if(
        lastHistory->actions, [&](const auto& action) { return walker.IsSameUnit(action->playerId, action->deckId); });
    // Two records would mean that the act was taken from both the kept turn and the posted list.
    EXPECT_EQ(walks, 1);
    EXPECT_EQ(walker.GetGridPos(), GridCell(2, 4)) << "the next turn starts where the walk ended";
}

// Uses no fixture, so it loads the tables itself. The trace adds the seed to a failure message,
// which is enough to play the same battle again.
TEST(SeededBattles, KeepTheirInvariants) {
    LoadMasterData();
    constexpr int kSeeds = 24;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_TRUE(PlaySeededBattle(seed, ReportToTest));
    }
}

TEST_F(TurnResolverTest, ABuildRaisesATowerOnItsGroundThatStandsAfterItsTurnsAndNowhereElse) {
    using BattleUtil::eCorps;
    using GameServer::eAct;
    const GridCell ground(3, 3);
    std::vector<int> chips(kSize * kSize, BattleMapObject::ePlain1);
    // Row 3, column 3 of a map 12 wide is index 3 * 12 + 3 = 39. The map made by the fixture is
    // plain throughout and has no ground for a tower, so it is replaced.
    chips[3 * kSize + 3] = BattleMapObject::eTowerArea1;
    ASSERT_TRUE(battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(kSize, kSize, chips)));
    ASSERT_EQ(battle.map.getMapData(ground), BattleMapObject::eTowerArea1);
    BattleUnit& builder = AddUnit(eCorps::East, kCard, ground);
    BattleUnit& elsewhere = AddUnit(eCorps::East, kCard, {5, 5}, 500, 1);
    AddUnit(eCorps::West, kCard, {10, 10});
    Post(builder, eAct::Tower, ground);
    Post(elsewhere, eAct::Tower, {5, 5});
    const auto reply = Resolve();

    ASSERT_EQ(reply.initial_towers.size(), 1u);
    const RDHTypes::TowerData& tower = reply.initial_towers.front();
    EXPECT_EQ(GridCell(tower.x, tower.y), ground);
    ASSERT_TRUE(builder.JobRow());
    const int span = builder.JobRow()->m_buildingSpan;
    EXPECT_EQ(tower.buildRemain, span) << "as long as the builder's job takes";
    EXPECT_EQ(tower.belonging, 1);
    EXPECT_EQ(tower.playerId, builder.userID);
    EXPECT_EQ(reply.towers.size(), 1u);
    EXPECT_NE(Find(builder, eAct::Tower), nullptr);
    EXPECT_EQ(Find(elsewhere, eAct::Tower), nullptr) << "no tower goes up off its ground";
    EXPECT_EQ(RecordOf(reply, builder).hp, 500) << "building costs no soldiers";
    EXPECT_FALSE(battle.IsInTower(ground)) << "not finished yet";

    // A second build on the same ground is called off; the tower is finished after its turns.
    Post(builder, eAct::Tower, ground);
    RDHBattleGetturninfo later = Resolve();
    EXPECT_EQ(later.initial_towers.size(), 1u);
    // The Resolve above counts as the first turn, so the loop adds span - 1 more. With a span of
    // 4, buildRemain goes from 4 to 3 there and reaches 0 after three further turns; the turns of
    // both sides count.
    for (int turn = 1; turn < span; ++turn) later = Resolve();
    ASSERT_EQ(later.initial_towers.size(), 1u);
    EXPECT_EQ(later.initial_towers.front().buildRemain, 0);
    EXPECT_TRUE(battle.IsInTower(ground)) << "the unit on it now stands in a tower";
}

}  // namespace
}  // namespace tw
