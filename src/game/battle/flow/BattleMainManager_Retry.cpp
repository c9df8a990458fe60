// A battle against the computer fought again from its result: refused while the card box is full, the limited tries
// are used up or the battle's period is over; otherwise set up afresh, with a helper chosen from the allies where the
// battle allows one. And a lost battle continued from its result: the lord's side stands again and the battle goes on
// from its last recorded turn.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/hud/result/SelectHelperWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/LocalClock.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/MissionData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_flow.h"

namespace tw {
namespace {

constexpr const char* kDialogTitle = "UI_main_text_030";
constexpr int kClearCPUBattleCondition = 601;
constexpr int kClearCPUBattlesCondition = 602;
/// A boss raised by a continue comes back with 1 to this many soldiers, drawn like the battle's other chances.
constexpr int kRevivedBossMostHP = 30;
/// The pause between a continue and the turn that it goes on with.
constexpr float kContinueWaitSeconds = 2;

bool HasHelperDeck(const std::shared_ptr<RDHTypes::Friendship>& ally) {
    return ally && !ally->deck_ids.empty() && ally->deck_ids.front() > 0;
}

/// The lord's units stand again, whole, each on its own cell unless another unit, fallen or not, lies there. A fallen
/// boss of the other side rises too, with a handful of soldiers; the others stay where they fell.
void ReviveForContinue(Battle& battle, const std::vector<BattleUnit*>& own, BattleUtil::eCorps ownCorps) {
    BattleUnitManager& units = battle.units;
    for (BattleUnit* unit : own) {
        GridCell cell = unit->GetGridPos();
        if (units.GetUnitByGridPos(cell, unit->uniqueID, false, false))
            cell = unit->SearchEmptyPos(cell, false, 5, true, false);
        BattleUnitObject::Revive(*unit, cell, unit->maxHP, false);
    }
    for (BattleUnit* unit : battle.GetEnemyList(ownCorps)) {
        if (unit->isBoss && unit->isDeadTSafe())
            BattleUnitObject::Revive(*unit, unit->GetGridPos(), battle.RandomRangeTSafe(1, kRevivedBossMostHP), false);
    }
}

/// The turn that a continued battle goes on from: the start of its last recorded turn (`current` when none is), which
/// now begins with the units as they stand and the lord's side at its full strength.
int RewindToLastRecordedTurn(Battle& battle, int current, BattleUtil::eCorps ownCorps) {
    auto& histories = battle.turnHistories;
    int turn = current;
    for (int t = static_cast<int>(std::min<size_t>(histories.size(), BattleScreenConstants::TURN_SLOTS)) - 1; t >= 0;
         --t) {
        if (!histories[t]) continue;
        turn = t;
        break;
    }
    if (turn < std::ssize(histories) && histories[turn]) {
        TurnHistory& history = *histories[turn];
        history.initial_units = ReviveUnitRecords(battle, turn);
        std::vector<int>& hp = ownCorps == BattleUtil::eCorps::West ? history.west_hp : history.east_hp;
        if (hp.size() >= 2) hp[0] = hp[1];
    }
    return turn;
}

}  // namespace

void BattleMainManager::OnClickRetry() {
    const auto regulation = BattleEntryInfo::regulation();
    const auto& row = m_battle->settings.currentCPUBattle;
    const BattleResultWindow* window = BattleResultWindow::Instance.Get();
    if (!regulation || regulation->next_battle_id >= 1 || !row || !row->m_RetryFlag) return;
    if (m_mode != eMode::ResultConfirmation || !window || window->Object()->LocalScale().x != 1) return;
    const LevelParam::Ptr level = LevelParam::Get(PlayerData().level);
    const auto& extra = GlobalData::GetInstance().playerGet;
    const int capacity = (level ? level->commander_max : 0) + (extra ? extra->extraCommanderCapacity : 0);
    if (UserDataManager::Instance().GetCardManager().GetCardNum() > capacity) {
        return RefuseRetry("武将カード所持枠が一杯です。\n売却でカードを減らしてください。");
    }
    const auto mission = UserDataManager::Instance().GetMissionManager().GetLimitChallengeMissionDataOfBattle(
        BattleEntryInfo::battleFieldId());
    if (mission && mission->GetData(MissionManager::kChallengesLeft) < 1) {
        std::string text = GameMessage::Get(Msg::NotIncreaseLimitChallengeNum);
        if (const auto at = text.find("<STR1>"); at != std::string::npos) text.replace(at, 6, "合戦");
        return RefuseRetry(text);
    }
    if (row->m_reinforce) {
        ShowLoading(true);
        m_friendList.clear();
        GameServer::Friend::Get_Candidates(Bind(this, &BattleMainManager::CallbackFriendGetCandidate),
                                           GameServer::eRetry::DialogCancel);
        SetMode(eMode::WaitGetHelpers, true);
        return;
    }
    if (!IsThisCPUBattleClosed()) return StartRetry();
    RefuseRetry(GameMessage::Get(Msg::CPUBattleClosedMessage));
}

void BattleMainManager::RefuseRetry(const std::string& text) {
    if (BattleResultWindow::Instance) BattleResultWindow::Instance->Object()->SetLocalScale({0, 0, 1});
    m_RetryRefusal.Open(text, kDialogTitle);
}

bool BattleMainManager::IsThisCPUBattleClosed() const {
    const auto regulation = BattleEntryInfo::regulation();
    const int battle = regulation ? regulation->battle_id : 0;
    if (battle <= 0) return false;
    const DateTime now = LocalClock::GetNowTime();
    bool closed = false;
    for (const auto& row : MissionParam::GetAll()) {
        if (row->m_ConditionID != kClearCPUBattleCondition && row->m_ConditionID != kClearCPUBattlesCondition) continue;
        if (row->m_LimitPeriodID != 1 || !std::ranges::count(row->m_ClearCPUBattleIDList, battle)) continue;
        if (row->m_LimitStartDateTime <= now && now <= row->m_LimitEndDateTime) return false;
        closed = true;
    }
    return closed;
}

void BattleMainManager::CallbackFriendGetCandidate(CandidatesReply& reply) {
    if (m_mode == eMode::None) return;
    if (reply.Succeeded()) {
        for (const auto& candidate : reply.candidates) {
            if (HasHelperDeck(candidate)) m_friendList.push_back(candidate);
        }
    }
    GameServer::Friend::Get_List(Bind(this, &BattleMainManager::CallbackFriendGetList),
                                 GameServer::eRetry::DialogCancel);
}

void BattleMainManager::CallbackFriendGetList(RDHFriendGet_List& reply) {
    if (m_mode == eMode::None) return;
    // A failed list adds no ally: the candidates alone are offered.
    if (reply.Succeeded()) {
        for (const auto& ally : reply.friendships) {
            if (ally && ally->state == GameServer::eFriendState::Accepted && HasHelperDeck(ally))
                m_friendList.push_back(ally);
        }
    }
    const DateTime now = LocalClock::GetNowTime();
    std::vector<std::shared_ptr<RDHTypes::Friendship>> usable;
    for (const auto& helper : m_friendList) {
        if (SelectHelperWindow::IsUsableHelper(helper->playerId, now)) usable.push_back(helper);
    }
    // When every one helped within the hour, the record starts over and all are offered again.
    if (usable.empty()) {
        SelectHelperWindow::ClearHelperList();
        usable = m_friendList;
    }
    m_friendList = std::move(usable);
    ShowLoading(false);
    if (BattleResultWindow::Instance) BattleResultWindow::Instance->Object()->SetLocalScale({0, 0, 1});
    if (SelectHelperWindow::Instance) {
        SelectHelperWindow::Instance->UpdateInfo(m_friendList);
        SelectHelperWindow::Instance->Open();
    }
}

void BattleMainManager::OnClickSelectHelperClose() {
    SelectHelperWindow* helpers = SelectHelperWindow::Instance.Get();
    if (!helpers || helpers->Object()->LocalScale().x != 1 || m_mode == eMode::ResultConfirmation) return;
    helpers->Close();
    if (BattleResultWindow::Instance) BattleResultWindow::Instance->Object()->SetLocalScale({1, 1, 1});
    SetMode(eMode::ResultConfirmation, false);
}

void BattleMainManager::RefuseHelper() {
    if (BattleResultWindow::Instance && BattleResultWindow::Instance->isOpen()) BattleResultWindow::Instance->Close();
    m_RetryRefusal.Open(GameMessage::Get(Msg::CPUBattleClosedMessage), kDialogTitle);
}

void BattleMainManager::UpdateWaitGetHelpers() {
    // A helper picked after the battle's period closed is refused, and the result closed with it: once the refusal
    // is read, the confirmation goes on without its window, and so the battle is left. Another message, such as a
    // failed request's, leaves the helpers as they are.
    if (!m_RetryRefusal.Dismissed()) return;
    SetMode(eMode::ResultConfirmation, false);
}

void BattleMainManager::StartRetry() {
    if (SelectHelperWindow::Instance && SelectHelperWindow::Instance->isOpen()) SelectHelperWindow::Instance->Close();
    const auto& row = m_battle->settings.currentCPUBattle;
    if (!row) return;
    const int battle = row->m_ID;
    BattleEntryInfo::ClearPlayerData();
    m_turnCount = 0;
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    const auto regulation = BattleEntryInfo::regulation();
    BattleEntryInfo::Clear(slot && slot->turnHistories.has_value(), regulation && regulation->rb_id > 0);
    SetupBattle(battle);
    if (BattleResultWindow::Instance) {
        BattleResultWindow::Instance->Object()->SetLocalScale({1, 1, 1});
        if (BattleResultWindow::Instance->isOpen()) BattleResultWindow::Instance->Close();
    }
    if (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) ConfirmWindow::Instance->Close();
    FadeOut();
    SetMode(eMode::WaitFadeOut_NextBattle, true);
}

void BattleMainManager::OnClickRevive() {
    BattleResultWindow* window = BattleResultWindow::Instance.Get();
    if (m_mode != eMode::ResultConfirmation || !window || !window->isOpen()) return;
    window->openContinueDialog();
    window->ChangeState(BattleResultWindow::eDispState::eContinueConfirm);
}

void BattleMainManager::ContinueProc() {
    // The battle is no longer over: the mode changes before the window closes, so that closing it leads nowhere, and
    // a later end books its result afresh.
    isFinished = false;
    m_resultStored = false;
    m_raidLossKept = false;
    // Fought on, the battle is running again, and a later end claims afresh.
    if (BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current()) slot->claimKey = 0;
    SetMode(eMode::WaitProcess, true);
    if (BattleResultWindow::Instance && BattleResultWindow::Instance->isOpen()) BattleResultWindow::Instance->Close();
    kit::Undim();
    FadeOut();

    ReviveForContinue(*m_battle, GetPlayerUnit(), m_ownCorps);
    const int turn = RewindToLastRecordedTurn(*m_battle, m_turnCount, m_ownCorps);
    m_waitReviveTurn = m_battle->waitReviveTurn = turn;
    // The others sit that turn out, whoever's turn it is.
    for (BattleUnit* unit : m_battle->units.unitList()) {
        if (unit->userID != m_battle->settings.playerID && !unit->isDeadTSafe()) unit->noMoveCnt = 1;
    }
    m_battle->isFinished = false;
    Save();

    replayMode = eReplayMode::None;
    if (m_playerSettingController) m_playerSettingController->Init();
    // A raid's line names whom the lord commands, and his fallen units left it: raised, they stand in it again, or
    // the raid would go on with nobody he could command. The line stands where other battles show the row of his
    // units, which stays away.
    if (IsLocalRaid() && m_waitPlayerController) {
        if (m_bottomButtons) m_bottomButtons->SetActive(false);
        for (BattleUnit* unit : GetPlayerUnit()) {
            if (!unit->IsBuilding()) m_waitPlayerController->AddUnitIcon(*unit);
        }
    }
    PushProc(m_turnCount, std::make_shared<PROC_WaitTime>(kContinueWaitSeconds));
    if (m_battle->isMyTurn()) return PushCallback([this] { StartTurn(); });
    // On the other side's turn the device reports the turn as it now stands, and that turn then plays as usual. It
    // is asked once the curtain has closed, so that a battle that the report finds over already can open it again
    // on its result.
    PushCallback([this] {
        m_updateLocalTurn = false;
        GetTurnInfo();
    });
}

}  // namespace tw
