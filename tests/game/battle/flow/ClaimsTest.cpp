/*
 * Plays the server for the reward claims of BattleMainManager: each test fills the manager's lists
 * of open claims, calls its answer callbacks directly and looks at what reaches `results`. The
 * fixture puts the manager in WaitProcess with a won result before any answer is given. Refused
 * and failed answers leave work in the step queue, so those tests call RunSteps before they expect
 * the final result. Save data, battle entry and server requests live in static classes, so the
 * constructor sets them up anew and the destructor clears the requests.
 */
#include <gtest/gtest.h>

#include "game/battle/flow/BattleMainManager.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_battle_list.h"
#include "game/net/GameServer.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

RDHTypes::DeckCard Card(int manageId, int cardId) {
    RDHTypes::DeckCard card;
    card.manageId = manageId;
    card.cardId = cardId;
    card.level = 1;
    return card;
}

// The result code keeps its default, which the callbacks take as a grant.
CommandersReply Granted(std::vector<RDHTypes::DeckCard> cards) {
    CommandersReply reply;
    reply.commanders = std::move(cards);
    return reply;
}

// Carries no cards; a test that wants to see a refusal's cards ignored adds them itself.
CommandersReply Refused() {
    CommandersReply reply;
    reply.resultCode = GameServer::eResult::COMMANDER_MAX_COUNT;
    return reply;
}

/// A won battle against the computer whose claims are out; the test answers them as the server would.
class ClaimsTest : public testing::Test {
protected:
    ClaimsTest() {
        LocalSaveDataManager::Create();
        UserDataManager::Create();
        BattleEntryInfo::SwitchNormal();
        BattleEntryInfo::Clear(false, false);
        // The regulation must exist before battle_id is written through it; 31 is also the
        // battleId of the battle card claims below.
        BattleEntryInfo::current()->regulation = std::make_shared<RDHTypes::BattleRegulation>();
        BattleEntryInfo::current()->regulation->battle_id = 31;
        // The settings point at the fixture's own row, so a test can still change the row
        // afterwards, as the raid test does.
        manager.battle().settings.currentCPUBattle = row;
        manager.SetMode(BattleMode::WaitProcess, false);
        manager.m_rdhBattleGetresultData.result = GameServer::eBattleResult::Win;
        // Each call adds an entry, so the size of `results` tells how often the chain has ended,
        // not just whether it has.
        manager.m_getresultCallback = [this](const RDHBattleGetresult& result) { results.push_back(result); };
    }
    // One test ends with a claim sent again; without this its request would still be there for the
    // next test.
    ~ClaimsTest() override { GameServer::ClearAllRequest(); }

    /// Runs the step queue until its steps have ended.
    void RunSteps() {
        // The limit of five passes keeps a step that never ends from hanging the test, which then
        // fails on its expectations instead. An ended queue is not run at all.
        for (int frame = 0; frame < 5 && !manager.IsProcEnded(); ++frame) manager.steps().RunMain();
    }

    // Declared first, so it is built before the manager and destroyed after it.
    SaveFolder saves;
    std::shared_ptr<CpuBattleRow> row = std::make_shared<CpuBattleRow>();
    BattleMainManager manager;
    std::vector<RDHBattleGetresult> results;
};

TEST_F(ClaimsTest, TheResultComesOnceAfterTheLastClaimIsAnswered) {
    // Answers are matched to claims by request id: 3 is the battle card, 1 and 2 are the dropped
    // cards. The final result may come only when both lists are empty.
    manager.m_getbattleCardList = {{.cardId = 18000, .battleId = 31, .requestId = 3}};
    manager.m_getCardList = {{.partyId = 2, .cardId = 101000, .requestId = 1},
                             {.partyId = 2, .cardId = 102000, .requestId = 2}};

    auto battleCard = Granted({Card(7, 18000)});
    manager.CallbackGetBattleCard(battleCard, 3);
    auto first = Granted({Card(8, 101000)});
    manager.CallbackGetcard(first, 1);
    EXPECT_TRUE(results.empty()) << "a card claim is still open";
    auto second = Granted({Card(9, 102000)});
    manager.CallbackGetcard(second, 2);

    // Card 18000 came through CallbackGetBattleCard and is a reward; the other two came through
    // CallbackGetcard and are drops in the order answered, so index 1 holds manage id 9.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rewardCommanders.size(), 1u);
    ASSERT_EQ(results[0].dropCommanders.size(), 2u);
    EXPECT_EQ(results[0].dropCommanders[1].manageId, 9);
    auto late = Granted({Card(10, 103000)});
    manager.CallbackGetcard(late, 2);
    EXPECT_EQ(results.size(), 1u) << "an answer with no claim open is not taken";
}

TEST_F(ClaimsTest, ABattleCardAloneEndsTheChain) {
    manager.m_getbattleCardList = {{.cardId = 18000, .battleId = 31, .requestId = 3}};
    auto battleCard = Granted({Card(7, 18000)});
    manager.CallbackGetBattleCard(battleCard, 3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rewardCommanders.size(), 1u);
}

TEST_F(ClaimsTest, ARefusedClaimGrantsNothingAndMayBeGivenUp) {
    manager.m_getCardList = {{.partyId = 2, .cardId = 101000, .requestId = 1},
                             {.partyId = 2, .cardId = 102000, .requestId = 2}};
    auto refused = Refused();
    // A refusal with a card in it shows that the result code decides, not whether the list is
    // empty.
    refused.commanders = {Card(8, 101000)};
    manager.CallbackGetcard(refused, 1);
    EXPECT_EQ(manager.m_getCardList.size(), 2u) << "the refused claim waits for the player's answer";
    EXPECT_TRUE(manager.m_CPU_DropCardList.empty()) << "a refusal's cards are not taken";
    // The claims are out together: the second is answered while the question about the first waits, and closes its
    // own claim, not the first in the list.
    auto second = Granted({Card(9, 102000)});
    // Request 2 is the second entry; closing the front entry instead would lose card 101000, whose
    // question is still open.
    manager.CallbackGetcard(second, 2);
    ASSERT_EQ(manager.m_getCardList.size(), 1u);
    EXPECT_EQ(manager.m_getCardList.front().cardId, 101000);
    EXPECT_TRUE(results.empty());

    // With no window to ask in, the claim is given up, and the chain ends once.
    RunSteps();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(results[0].dropCommanders.size(), 1u);
    EXPECT_EQ(results[0].dropCommanders[0].cardId, 102000);
    auto late = Refused();
    // Request 1 has no claim any more. The steps are run once more because a wrongly queued
    // question would show its effect only there.
    manager.CallbackGetcard(late, 1);
    RunSteps();
    EXPECT_EQ(results.size(), 1u) << "an answer to a claim given up asks nothing and ends nothing";
}

TEST_F(ClaimsTest, ARefusedClaimWhoseQuestionIsSweptAwayUnansweredIsSentAgain) {
    manager.m_getCardList = {{.partyId = 2, .cardId = 101000, .requestId = 1}};
    auto refused = Refused();
    manager.CallbackGetcard(refused, 1);
    // Empties the requests first, so that a request found after the abort can only be the claim
    // sent again.
    GameServer::ClearAllRequest();
    ASSERT_FALSE(GameServer::IsHasRequest());
    // A turn's change aborts the steps while the question waits.
    manager.steps().AbortProc();
    EXPECT_TRUE(GameServer::IsHasRequest()) << "the claim goes to the server again";
    EXPECT_EQ(manager.m_getCardList.size(), 1u) << "and is not given up";
}

TEST_F(ClaimsTest, AFailedRaidRewardBooksNothing) {
    // Makes the battle a raid through the row shared with the manager. Its reward comes as one
    // answer through CallbackGetReward, which takes no request id, so the claim below names none.
    row->m_RaidBattleID = 1;
    manager.m_rdhBattleGetresultData.rewardBattlePoint = 10;
    manager.m_getCardList = {{.partyId = 2, .cardId = 101000}};
    manager.m_CPU_DropGearList = {5};
    RDHLocal_RaidGetreward refused;
    refused.resultCode = GameServer::eResult::BATTLE_LOCAL_RAID_GET_CARDS_FAILED;
    refused.commanders = {Card(8, 101000)};
    // The failure does not end the chain at once: `results` stays empty until the steps have run.
    // Then the 10 points, the gear and the claimed card are all gone from the result, and so is
    // the card sent with the refusal.
    manager.CallbackGetReward(refused);
    EXPECT_TRUE(results.empty());
    RunSteps();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].dropCommanders.empty());
    EXPECT_TRUE(results[0].dropGears.empty());
    EXPECT_EQ(results[0].rewardBattlePoint, 0);
}

TEST_F(ClaimsTest, NothingIsTakenOnceTheScreenHasGone) {
    manager.m_getbattleCardList = {{.cardId = 18000, .battleId = 31, .requestId = 3}};
    // Leaves WaitProcess while the claim is open. The answer fits the claim by its id, so only the
    // mode can be the reason that it stays in the list.
    manager.SetMode(BattleMode::None, false);
    auto battleCard = Granted({Card(7, 18000)});
    manager.CallbackGetBattleCard(battleCard, 3);
    EXPECT_EQ(manager.m_getbattleCardList.size(), 1u);
    EXPECT_TRUE(results.empty());
}

TEST_F(ClaimsTest, TheGrantedCardsAreBookedOnce) {
    RDHBattleGetresult result;
    result.result = GameServer::eBattleResult::Win;
    result.dropCommanders = {Card(8, 101000)};
    result.rewardCommanders = {Card(7, 18000)};
    CardManager& cards = UserDataManager::Instance().GetCardManager();
    // Counted beforehand, so the test does not depend on how many cards the user starts with.
    const int before = cards.GetCardNum();
    manager.CallbackGetResult(result);
    // The same result again: one drop and one reward make two cards, and a second booking would
    // show as four.
    manager.CallbackGetResult(result);
    EXPECT_EQ(cards.GetCardNum(), before + 2);
    EXPECT_TRUE(cards.GetCardDataByManageId(7));
    EXPECT_EQ(manager.m_GetTreasureNum, 2);
}

}  // namespace
}  // namespace tw
