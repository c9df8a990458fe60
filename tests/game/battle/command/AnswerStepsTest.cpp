/*
 * Feeds hand-made server replies straight into the callbacks of the battle's waiting steps, then
 * checks what each reply was allowed to change. The fixture gives every such test a fresh battle
 * screen with one fallen unit of the player's, so a changed HP, gem count or turn can only come
 * from the reply. Refused replies still carry usable values, which shows that a step judges a
 * reply before it reads it. Two plain tests need no screen: one for picking the history id after a
 * siege revival, one for the texts of the acts.
 */
#include <gtest/gtest.h>

#include "game/battle/BattleScreenFixture.h"
#include "game/battle/command/ContinueSteps.h"
#include "game/battle/command/InfoSteps.h"
#include "game/battle/command/TurnRegetSteps.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;

// Traced for lord 7: 55 belongs to lord 9 and 56 is not a revival, so 57 is the first match and
// the answer is 57 - 1 = 56; the later 58 is not used. With no match the answer is the last taken
// id less one, 50 - 1 = 49.
TEST(SiegeContinue, TheSiegeIsAskedAgainFromJustBeforeTheOwnRevival) {
    const auto entry = [](int id, int uid, int act) {
        RDHTypes::WTBHistory history{.id = id, .uid = uid};
        history.act = std::make_shared<RDHTypes::ActData>();
        history.act->act = static_cast<GameServer::eAct>(act);
        return history;
    };
    // Another lord's revival, and the own unit's move, come first and count for nothing.
    const std::vector<RDHTypes::WTBHistory> histories{entry(55, 9, 4), entry(56, 7, 0), entry(57, 7, 4),
                                                      entry(58, 7, 4)};
    EXPECT_EQ(HistoryBeforeRevival(50, 7, histories), 56);
    EXPECT_EQ(HistoryBeforeRevival(50, 8, histories), 49) << "without the revival, the one before the last taken";
    EXPECT_EQ(HistoryBeforeRevival(50, 7, {}), 49);
}

/// The battle screen on its own, with the player's unit fallen, for the answers of the steps that wait on the server.
struct AnswerStepTest : BattleScreenFixture {
    AnswerStepTest() {
        // The unit's userID below must equal this id for it to be the player's own.
        manager->battle().settings.playerID = 1000;
        auto unit = std::make_shared<BattleUnit>(manager->battle(), BattleUtil::eCorps::East, 101001);
        unit->userID = 1000;
        unit->maxHP = 800;
        unit->HP = 0;
        // The unit manager takes over the unit; this pointer only borrows it and must not outlive
        // the screen.
        own = &manager->GetUnitManager().Add(std::move(unit));
        UserDataManager::Instance().GetPlayerDataManager().ryo = 30;
    }

    BattleUnit* own = nullptr;
};

TEST_F(AnswerStepTest, OnlyATakenContinueSpendsGemsAndRaisesTheUnit) {
    const struct {
        eResult code;
        bool taken;
    } answers[] = {{eResult::BATTLE_CONTINUE_NOT_RETIRED, false}, {eResult::ERROR, false}, {eResult::SUCCESS, true}};
    for (const auto& answer : answers) {
        // HP and gems are set anew for each answer, so one case cannot colour the next.
        own->HP = 0;
        UserDataManager::Instance().GetPlayerDataManager().ryo = 30;
        PROC_ConfirmOneMore step;
        RDHWtbCont reply;
        reply.resultCode = answer.code;
        // Refused replies carry 15 as well: a step that read the gems before the code would show
        // 15 instead of 30.
        reply.limitedRyo = 15;
        step.CallbackContinue(reply);
        EXPECT_EQ(own->HP, answer.taken ? 800 : 0) << static_cast<int>(answer.code);
        EXPECT_EQ(UserDataManager::Instance().GetPlayerDataManager().ryo, answer.taken ? 15 : 30)
            << "an empty refused reply would have set the gems to nothing";
        step.Abort();
    }
}

TEST_F(AnswerStepTest, ARetireThatFailsIsToldAndOfferedAgain) {
    // Without a siege there is no continue to offer: the step retires at once.
    manager->SetMode(BattleMode::ConfirmContinue, false);
    // Shared, because the queue holds the step while the test goes on looking at its state.
    const auto step = std::make_shared<PROC_ConfirmOneMore>();
    manager->PushProcBackground(1, step, 0);
    manager->steps().RunBackground();
    // The refusal means something only while a retire is awaited, so the test stops here
    // otherwise.
    ASSERT_EQ(step->localState(), PROC_ConfirmOneMore::eLocalState::WaitRetire);
    RDHBase refused;
    refused.resultCode = eResult::ERROR;
    step->CallbackRetire(refused);
    // Here no window can open, so the retire is sent again at once: the step never stands waiting for nothing.
    EXPECT_EQ(step->localState(), PROC_ConfirmOneMore::eLocalState::WaitRetire)
        << "a silent failure would leave the player waiting for ever";
    EXPECT_FALSE(step->isFinished());
    step->Abort();
}

TEST_F(AnswerStepTest, ARefusedTurnKeepsTheTurnBeforeAndEndsTheStep) {
    // The slots must exist before a turn is stored, since turns index this list directly.
    manager->battle().turnHistories.resize(BattleMainManager::TURN_SLOTS);
    manager->m_turnInfo.turn = 4;
    manager->m_turnCount = 4;
    const struct {
        eResult code;
        int turn;
    } refusals[] = {
        {eResult::ERROR, 5}, {eResult::BATTLE_NOT_ENTRY, 5}, {eResult::SUCCESS, 101}, {eResult::SUCCESS, -1}};
    for (const auto& refusal : refusals) {
        PROC_PlayActions_GetTurnInfo step(false);
        RDHBattleGetturninfo reply;
        reply.resultCode = refusal.code;
        reply.turn = refusal.turn;
        step.CallbackGetTurnInfo(reply);
        // A refusal must still finish the step, and turn 4 stays in both places that hold it.
        EXPECT_TRUE(step.isFinished()) << static_cast<int>(refusal.code) << " " << refusal.turn;
        EXPECT_EQ(manager->m_turnInfo.turn, 4);
        EXPECT_EQ(manager->m_turnCount, 4);
    }

    PROC_PlayActions_GetTurnInfo step(false);
    RDHBattleGetturninfo reply;
    // No result code is set here: the reply's default has to count as accepted.
    reply.turn = 5;
    reply.history.push_back(std::make_shared<RDHTypes::BattleHistory>());
    step.CallbackGetTurnInfo(reply);
    EXPECT_TRUE(step.isFinished());
    EXPECT_EQ(manager->m_turnInfo.turn, 5);
    EXPECT_EQ(manager->m_turnCount, 5);
    // Stops the test on an empty slot, which the next line would dereference.
    ASSERT_TRUE(manager->battle().turnHistories[5]);
    EXPECT_EQ(manager->battle().turnHistories[5]->actions.size(), 1u);
}

TEST(ActText, EachActReadsAsThePlayerKnowsIt) {
    using enum GameServer::eAct;
    const struct {
        GameServer::eAct act;
        const char* text;
    } acts[] = {{Wait, " 待機 "},  {Attack, " 攻撃 "},    {RangeAttack, " 攻撃 "},
                {Avoid, " 回避 "}, {Skill, "スキル発動"}, {Tower, ""}};
    for (const auto& act : acts) EXPECT_EQ(ActTextOf(act.act).text, act.text) << static_cast<int>(act.act);
    // Compared exactly, so the colours must be written as these same floats: 235/255 here and
    // 151/255 below.
    EXPECT_EQ(ActTextOf(Skill).color.g, 0.9215686f);
    EXPECT_EQ(ActTextOf(Wait).color.g, 0.5921569f);
}

TEST_F(AnswerStepTest, TheInformationTakesOnlyAnAcceptedTurnThatTheStoreKeeps) {
    auto& histories = manager->battle().turnHistories;
    histories.assign(BattleMainManager::TURN_SLOTS, nullptr);
    manager->SetCurrentUnit(own);
    own->enteredAction = true;
    const struct {
        eResult code;
        int turn;
        bool stored;
    } answers[] = {{eResult::ERROR, 3, false},
                   {eResult::SUCCESS, 101, false},
                   {eResult::SUCCESS, -2, false},
                   {eResult::SUCCESS, 3, true}};
    for (const auto& answer : answers) {
        // Emptied each time, so a filled slot can only come from this reply.
        histories[3] = nullptr;
        PROC_OnClickInfo step(false);
        RDHBattleGetturninfo reply;
        reply.resultCode = answer.code;
        reply.turn = answer.turn;
        // Every reply brings an entry, so a refusal is never down to an empty history.
        reply.history.push_back(std::make_shared<RDHTypes::BattleHistory>());
        step.CallbackGetTurnInfo(&reply);
        EXPECT_EQ(histories[3] != nullptr, answer.stored) << static_cast<int>(answer.code) << " " << answer.turn;
        // A turn such as 101 must not make the store grow to fit it; looking at slot 3 alone would
        // miss that.
        EXPECT_EQ(histories.size(), static_cast<size_t>(BattleMainManager::TURN_SLOTS));
    }
}

}  // namespace
}  // namespace tw
