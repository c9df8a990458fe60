// What a battle resolved on the device brought is granted by the server: the dropped cards, the battle's own card, a
// raid's rewards, the use of a limited challenge and a series' treasure box. The card claims go out together; each
// answer completes its own claim, and the result callback runs once, when the last answer is in.
#include <algorithm>
#include <random>

#include "game/battle/flow/BattleMainManager.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/MissionData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/cpu_battle_list.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"

namespace tw {
namespace {

using eRetry = GameServer::eRetry;
using eJob = CardParam::eJobType;

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

constexpr const char* kClaimFailed = "褒美の受け取りに失敗しました。\nもう一度受け取りますか？";
constexpr const char* kClaimAgain = "受け取る";
constexpr const char* kClaimWithout = "あきらめる";

/// Waits for the answer to the question whether a refused claim is to be sent again.
class PROC_AskClaimAgain : public ProcessBase {
public:
    PROC_AskClaimAgain(std::function<void()> again, std::function<void()> without)
        : m_again(std::move(again)), m_without(std::move(without)) {}
    bool isFinished() const override { return m_answered; }
    std::string ToString() const override { return "AskClaimAgain"; }

protected:
    void Init() override {
        // With no window to ask in, the claim is given up rather than sent again without end.
        if (!ConfirmWindow::Instance) return Answer(ConfirmWindow::eAnswer::eNo);
        if (CommonBlackBoardController::Instance)
            CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
        ConfirmWindow::Instance->SetText(kClaimFailed);
        ConfirmWindow::Instance->SetButtonText(kClaimAgain, kClaimWithout);
        ConfirmWindow::Instance->Open("UI_main_text_030");
    }
    /// A turn's change can abort the question before it is answered. The claim is then neither granted nor given
    /// up, and the chain of claims would wait on it for ever: it is sent again, as a yes would, and a new refusal asks
    /// again once the steps run.
    void Abort() override {
        ProcessBase::Abort();
        if (m_answered) return;
        if (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) ConfirmWindow::Instance->CloseImmediate();
        Answer(ConfirmWindow::eAnswer::eYes);
    }
    void ExecLocal() override {
        if (m_answered || !ConfirmWindow::Instance) return;
        const ConfirmWindow::eAnswer answer = ConfirmWindow::Instance->GetAnswer();
        if (answer == ConfirmWindow::eAnswer::eNone) return;
        ConfirmWindow::Instance->Close();
        Answer(answer);
    }

private:
    void Answer(ConfirmWindow::eAnswer answer) {
        m_answered = true;
        if (ConfirmWindow::Instance) ConfirmWindow::Instance->ResetButtonText();
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        (answer == ConfirmWindow::eAnswer::eYes ? m_again : m_without)();
    }

    std::function<void()> m_again, m_without;
    bool m_answered = false;
};

}  // namespace

int64_t BattleFlowState::NewClaimId() {
    // Drawn from the system, not the game's seeded source: a replayed run must not reuse an id that the server has
    // already answered.
    static std::random_device device;
    const uint64_t id = (uint64_t{device()} << 32) | device();
    return static_cast<int64_t>(id >> 2) + 1;
}

void BattleMainManager::KeyClaims() {
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (slot && slot->claimKey == 0) slot->claimKey = NewClaimId();
}

int64_t BattleMainManager::ClaimId(eClaimPlace place, int index) {
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    // New ids stay below a quarter of the largest, which leaves room for the places after a key.
    if (!slot || slot->claimKey == 0) return NewClaimId();
    return slot->claimKey + static_cast<int>(place) + index;
}

RDHTypes::BattleRecord BattleMainManager::CalcTotalRecord(bool win) const {
    RDHTypes::BattleRecord record;
    record.count = 1;
    record.win = win ? 1 : 0;
    if (win) {
        for (const BattleUnit* unit : m_battle->GetEnemyList(m_ownCorps)) {
            if (!unit || !unit->isDead()) continue;
            ++record.kill;
            switch (unit->jobType) {
                case eJob::eArcher: ++record.archerKill; break;
                case eJob::eLancer: ++record.spearKill; break;
                case eJob::eCavalry: ++record.horseKill; break;
                case eJob::eArtillery: ++record.gunKill; break;
                default: break;
            }
        }
    }
    for (const auto& history : m_battle->turnHistories) {
        if (!history) continue;
        for (const auto& action : history->actions) {
            if (!action || !action->act || action->act->act != GameServer::eAct::Skill) continue;
            if (!action->results || action->results->empty()) continue;
            const BattleUnit* unit = m_battle->units.GetUnit(action->playerId, action->deckId);
            if (unit && unit->corps == m_ownCorps) ++record.skill;
        }
    }
    return record;
}

void BattleMainManager::ReportWin(int battleId) {
    // The server counts the win for the missions of won battles; nothing waits for its answer, and a report that it
    // does not take, of a battle that it did not see begin, changes nothing that the lord has.
    using GameServer::eResult;
    GameServer::Local_Battle::Won(nullptr, {.battleId = battleId}, eRetry::DialogRetry,
                                  {eResult::BATTLE_LOCAL_NOT_EXIST, eResult::BATTLE_NOT_FINISHED});
}

void BattleMainManager::SendCardClaim(const CardClaim& claim) {
    GameServer::Local_Battle::Getcard_With_Level(
        Bind(this, [this, id = claim.requestId](CommandersReply& reply) { CallbackGetcard(reply, id); }),
        {.cardArousals = {claim.arousal},
         .partyId = claim.partyId,
         .cardIds = {claim.cardId},
         .cardLvs = {claim.level},
         .requestId = claim.requestId},
        eRetry::DialogRetry);
}

void BattleMainManager::SendBattleCardClaim(const BattleCardClaim& claim) {
    GameServer::Local_Battle::Getbattlecard(
        Bind(this, [this, id = claim.requestId](CommandersReply& reply) { CallbackGetBattleCard(reply, id); }),
        {.cardArousals = {claim.arousal},
         .cardIds = {claim.cardId},
         .battleId = claim.battleId,
         .requestId = claim.requestId},
        eRetry::DialogRetry);
}

void BattleMainManager::SendRaidRewardClaim() {
    const auto regulation = BattleEntryInfo::regulation();
    const BattleUtil::RaidData raid = Player().GetRaidData(regulation ? regulation->rb_id : 0);
    const auto& row = m_battle->settings.currentCPUBattle;
    const auto stage = row ? cpu_battle_list_raid_battle::GetByLevel(row->m_RaidBattleID, raid.level) : nullptr;
    RaidRewardBody body{.gearIds = m_CPU_DropGearList,
                        .retireCnt = raid.lose_cnt,
                        .battleId = stage ? stage->m_ID : 0,
                        .requestId = ClaimId(eClaimPlace::RaidReward)};
    for (const CardClaim& claim : m_getCardList) {
        body.cardIds.push_back(claim.cardId);
        body.cardLvs.push_back(claim.level);
    }
    GameServer::Local_Raid::Getreward(Bind(this, &BattleMainManager::CallbackGetReward), body, eRetry::DialogRetry);
}

void BattleMainManager::AskClaimAgain(Callback again, Callback without) {
    ShowLoading(false);
    PushProc(std::make_shared<PROC_AskClaimAgain>(std::move(again), std::move(without)));
}

void BattleMainManager::CallbackGetcard(CommandersReply& reply, int64_t requestId) {
    if (m_mode == eMode::None) return;
    const auto claim = std::ranges::find(m_getCardList, requestId, &CardClaim::requestId);
    if (claim == m_getCardList.end()) return;
    if (!reply.Succeeded()) {
        // The refused claim granted nothing: it is sent again, or given up, and the chain goes on.
        return AskClaimAgain([this, again = *claim] { SendCardClaim(again); },
                             [this, requestId] { CloseClaim(m_getCardList, requestId); });
    }
    m_CPU_DropCardList.insert(m_CPU_DropCardList.end(), reply.commanders.begin(), reply.commanders.end());
    CloseClaim(m_getCardList, requestId);
}

void BattleMainManager::CallbackGetBattleCard(CommandersReply& reply, int64_t requestId) {
    if (m_mode == eMode::None) return;
    const auto claim = std::ranges::find(m_getbattleCardList, requestId, &BattleCardClaim::requestId);
    if (claim == m_getbattleCardList.end()) return;
    ShowLoading(false);
    if (!reply.Succeeded()) {
        return AskClaimAgain([this, again = *claim] { SendBattleCardClaim(again); },
                             [this, requestId] { CloseClaim(m_getbattleCardList, requestId); });
    }
    m_CPU_RewardCardList.insert(m_CPU_RewardCardList.end(), reply.commanders.begin(), reply.commanders.end());
    CloseClaim(m_getbattleCardList, requestId);
}

template <class Claim>
void BattleMainManager::CloseClaim(std::vector<Claim>& claims, int64_t requestId) {
    // Given up or answered once already, a claim is not closed twice, nor the chain finished again.
    if (std::erase_if(claims, [requestId](const Claim& claim) { return claim.requestId == requestId; }) == 0) return;
    FinishCardClaims();
}

void BattleMainManager::FinishCardClaims() {
    m_rdhBattleGetresultData.dropCommanders = m_CPU_DropCardList;
    m_rdhBattleGetresultData.rewardCommanders = m_CPU_RewardCardList;
    if (!m_getCardList.empty() || !m_getbattleCardList.empty()) return;
    // Every won battle of a limited challenge uses one of its tries, with or without a battle card.
    const auto regulation = BattleEntryInfo::regulation();
    const bool won = m_rdhBattleGetresultData.result == GameServer::eBattleResult::Win;
    m_challengeMissionData = won && regulation
                                 ? UserDataManager::Instance().GetMissionManager().GetLimitChallengeMissionDataOfBattle(
                                       regulation->battle_id)
                                 : nullptr;
    if (!m_challengeMissionData) {
        ShowLoading(false);
        return ExeResultCallback();
    }
    ShowLoading(true);
    VSCPU_DecreaseChallengeNum();
}

void BattleMainManager::CallbackGetReward(RDHLocal_RaidGetreward& reply) {
    if (m_mode == eMode::None) return;
    ShowLoading(false);
    if (!reply.Succeeded()) {
        // Nothing was granted: claimed again, or left with no reward booked.
        return AskClaimAgain([this] { SendRaidRewardClaim(); },
                             [this] {
                                 m_getCardList.clear();
                                 m_CPU_DropGearList.clear();
                                 m_rdhBattleGetresultData.rewardBattlePoint = 0;
                                 ExeResultCallback();
                             });
    }
    // The window counts the award up from what the lord held before it; the booking then takes the server's total,
    // which the result built on the device could not know, so that the battle menu does not go on showing the old one.
    Player().UpdateBattlePoint(reply.battle_point_total - reply.battle_point);
    m_rdhBattleGetresultData.battlePointTotal = reply.battle_point_total;
    m_getCardList.clear();
    m_CPU_DropGearList.clear();
    m_rdhBattleGetresultData.dropCommanders = reply.commanders;
    m_rdhBattleGetresultData.dropGears = reply.gears;
    m_rdhBattleGetresultData.rewardBattlePoint = reply.battle_point;
    ExeResultCallback();
}

void BattleMainManager::VSCPU_DecreaseChallengeNum() {
    GameServer::Mission::Decrease_Challenge_Num(Bind(this, &BattleMainManager::CallbackDecreaseChallengeNum),
                                                {.missionId = m_challengeMissionData->GetID(),
                                                 .endAt = LocalClock::GetNowTime().ToString("yyyy-MM-dd HH:mm:ss")},
                                                eRetry::None);
}

void BattleMainManager::CallbackDecreaseChallengeNum(RDHMissionDecrease_Challenge_Num& reply) {
    if (m_mode == eMode::None) return;
    ShowLoading(false);
    if (reply.Succeeded() && m_challengeMissionData) {
        m_challengeMissionData->SetData(MissionManager::kChallengesLeft, reply.challengeNum);
    }
    LocalSaveDataManager::Instance().Save(0);
    m_challengeMissionData.reset();
    ExeResultCallback();
}

void BattleMainManager::ExeResultCallback() {
    const auto& row = m_battle->settings.currentCPUBattle;
    const bool won = m_rdhBattleGetresultData.result == GameServer::eBattleResult::Win;
    if (!won || !row || row->m_ConsecutiveBattleID < 1) {
        if (m_getresultCallback) m_getresultCallback(m_rdhBattleGetresultData);
        return;
    }
    ShowLoading(true);
    GameServer::Local_Battle::Get_Treasure_Box_Consecutive(
        Bind(this, &BattleMainManager::CallbackGetTreasureConsecutive),
        {.treasureBoxLotId = row->m_TreasureboxLotID, .requestId = ClaimId(eClaimPlace::TreasureBox)},
        eRetry::DialogRetry);
}

void BattleMainManager::CallbackGetTreasureConsecutive(RDHLocal_BattleGet_Treasure_Box_Consecutive& reply) {
    if (m_mode == eMode::None) return;
    ShowLoading(false);
    if (reply.Succeeded()) m_rdhBattleGetresultData.treasureBoxId = reply.TreasureBoxId;
    const auto& row = m_battle->settings.currentCPUBattle;
    if (!row || row->m_NextBattleID != 0) {
        if (m_getresultCallback) m_getresultCallback(m_rdhBattleGetresultData);
        return;
    }
    // The series' last battle: its turns over the whole series are its record.
    ShowLoading(true);
    GameServer::Local_Battle::Clear_All_Consecutive(
        Bind(this, &BattleMainManager::CallbackClearConsecutive),
        {.turn = Player().consecutiveTurn + turnCount_fixed(), .consecutiveBattleId = row->m_ConsecutiveBattleID},
        eRetry::DialogRetry);
}

void BattleMainManager::CallbackClearConsecutive(RDHBase& reply) {
    if (m_mode == eMode::None) return;
    ShowLoading(false);
    const auto& row = m_battle->settings.currentCPUBattle;
    if (reply.Succeeded() && row) {
        const int turn = Player().consecutiveTurn + turnCount_fixed();
        GlobalData::GetInstance().SetConsecutiveTurn(row->m_ConsecutiveBattleID, turn, true);
        GlobalData::GetInstance().SetConsecutiveTurn(row->m_ConsecutiveBattleID, turn, false);
    }
    if (m_getresultCallback) m_getresultCallback(m_rdhBattleGetresultData);
}

}  // namespace tw
