#include "game/mission/QuestTopListController.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/api/MissionApi.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionReward.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/MissionParam.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using eResult = GameServer::eResult;
using eTab = CastleList::eTabState;
using Success = MissionManager::eSuccessState;

constexpr const char* kTitleSprite = "UI_main_text_030";
constexpr const char* kNetworkError = "通信エラーが発生しました";
constexpr const char* kNetworkRetry = "通信エラーが発生しました。\nリトライしますか？";
constexpr const char* kRetryQuestion = "\nリトライしますか？";
constexpr const char* kAlreadyCollected = "すでに報酬を受け取り済みです。";

MissionManager& Missions() {
    return UserDataManager::Instance().GetMissionManager();
}

bool IsCleared(int state) {
    return state == Success::eWaitComplete || state == Success::eConplete;
}

bool IsPostPending(int state) {
    return state == Success::eWaitSNS || state == Success::eWaitTwitter || state == Success::eWaitFaceBook;
}

int StateOf(const std::map<int, int>& states, int id) {
    const auto found = states.find(id);
    return found == states.end() ? Success::eNotStart : found->second;
}

/// What the reward brought, one line a kind.
std::string RewardText(const RDHMissionGetreward& reply) {
    std::string text = "報酬を受け取りました。";
    const std::pair<const char*, int> amounts[] = {{"両", reply.gainedZeni},
                                                   {"兵糧", reply.gainedKome},
                                                   {"宝玉", reply.gainedRyo},
                                                   {"戦功", reply.gainedBattlePoint}};
    for (const auto& [name, amount] : amounts) {
        if (amount > 0) text += fmt::format("\n{} +{}", name, amount);
    }
    if (!reply.commander.empty()) text += fmt::format("\n武将 {}人", reply.commander.size());
    if (!reply.gear.empty()) text += fmt::format("\n装備 {}個", reply.gear.size());
    if (reply.buildingId != -1 || reply.bgId != -1 || reply.effectId != -1) text += "\n新しいアイテムが追加されました";
    return text;
}

bool ErrorPressed() {
    return ErrorWindow::Instance && ErrorWindow::Instance->IsPushButton();
}

}  // namespace

// ---- A cell

DEFINE_COMPONENT(QuestTopCellController) {
    BINDS(m_LabelTitle, m_LabelExplain, m_LabelState, m_ObjectState, m_ObjectClear);
}

void QuestTopCellController::SetMission(int missionID, int successState) {
    m_MissionID = missionID;
    const MissionParam::Ptr row = MissionParam::Get(missionID);
    if (m_LabelTitle) m_LabelTitle->SetText(row ? row->m_Name : std::string());
    if (m_LabelExplain) m_LabelExplain->SetText(row ? row->m_Explain : std::string());
    const char* state = IsCleared(successState) ? "達成" : IsPostPending(successState) ? "報酬受取済" : "進行中";
    if (m_LabelState) m_LabelState->SetText(state);
    if (m_ObjectState) m_ObjectState->SetActive(!IsCleared(successState));
    if (m_ObjectClear) m_ObjectClear->SetActive(IsCleared(successState));
}

// ---- The list

DEFINE_COMPONENT(QuestTopListController) {
    BINDS(m_ButtonArray, m_BadgeYellow, m_BadgePink, m_TouchBlocker);
    HANDLERS(OnClickButton);
}

QuestTopListController::Listing QuestTopListController::CreateMissionList(const MissionManager& missions, eTabState tab,
                                                                          MissionManager::eCategory filter) {
    Listing listing;
    std::vector<int> ids = MissionManager::GetKeyList();
    std::ranges::sort(ids);
    const std::map<int, int>& states = missions.GetMissionSuccessDictionary();
    const auto take = [&](int id, const MissionRow& row) {
        const bool limited = row.m_LimitPeriodID > 0;
        (limited ? listing.special : listing.normal) += 1;
        if (tab == (limited ? eTab::ePink : eTab::eYellow)) listing.ids.push_back(id);
    };
    // Cleared first, then under way, each in id order; a cleared mission is listed even when the table hides it.
    for (const int id : ids) {
        const MissionParam::Ptr row = MissionParam::Get(id);
        if (row && IsCleared(StateOf(states, id))) take(id, *row);
    }
    for (const int id : ids) {
        const MissionParam::Ptr row = MissionParam::Get(id);
        // TODO(mission): leave out of the badges a mission whose progress rows name a building still locked.
        if (row && row->m_bDispFlg && StateOf(states, id) == Success::eStarted) take(id, *row);
    }
    if (tab == eTab::eBlue) {
        for (const int id : ids) {
            if (MissionParam::Get(id) && IsPostPending(StateOf(states, id))) listing.ids.push_back(id);
        }
    }
    if (filter != MissionManager::eCategory::eAll) {
        std::erase_if(listing.ids,
                      [&](int id) { return MissionManager::IsFilter(MissionParam::Get(id)->m_ConditionID, filter); });
    }
    return listing;
}

void QuestTopListController::AfterSetup(CastleList::eState state) {
    if (m_TabState == eTab::eMax) m_TabState = eTab::eYellow;
    if (state != CastleList::eState::eQuestTop) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    m_Answer = eAnswer::eNone;
    BuildList();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    KickGetChallengeList();
}

void QuestTopListController::AfterDelete() {
    m_TabState = eTab::eMax;
    m_State = eState::eMain;
    if (!m_DraggablePanel) return;
    m_DraggablePanel->restrictWithinPanel = true;
    m_DraggablePanel->dragEffect = UIDraggablePanel::DragEffect::MomentumAndSpring;
}

void QuestTopListController::BuildList() {
    Missions().CreateMissionList();
    const Listing listing = CreateMissionList(Missions(), m_TabState, m_FilterType);
    m_MissionIDList = listing.ids;
    if (m_BadgeYellow) m_BadgeYellow->SetNum(listing.normal, true);
    if (m_BadgePink) m_BadgePink->SetNum(listing.special, true);
}

void QuestTopListController::ShowList() {
    SetupRoop(static_cast<int>(m_MissionIDList.size()), CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET,
              CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, 0);
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
    if (!m_ArrowController) return;
    if (static_cast<int>(m_MissionIDList.size()) >= ARROW_MIN_SHOWN) {
        m_ArrowController->Disp();
    } else {
        m_ArrowController->Hide();
        m_ArrowController->HideTop();
        m_ArrowController->HideBottom();
    }
}

void QuestTopListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    QuestTopCellController& cell = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_MissionIDList.size());
    cell.Object()->SetActive(shown);
    if (!shown) return;
    const int id = m_MissionIDList[static_cast<size_t>(dataIndex)];
    cell.SetMission(id, StateOf(Missions().GetMissionSuccessDictionary(), id));
}

void QuestTopListController::OnChangeTab(eTabState tab) {
    if (tab == m_TabState) return;
    m_TabState = tab;
    BuildList();
    ShowList();
}

// ---- The tries of the limited missions, fetched as the page opens

void QuestTopListController::KickGetChallengeList() {
    m_State = eState::eWaitGetChallengeList;
    GameServer::Mission::Get_Challenge_List(
        [self = Ref<QuestTopListController>(this)](RDHMissionGet_Challenge_List& reply) {
            if (self) self->CallbackGetChallengeList(reply);
        },
        GameServer::eRetry::None);
}

void QuestTopListController::CallbackGetChallengeList(RDHMissionGet_Challenge_List& reply) {
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        kit::ShowBusy(false);
        OpenMessage(kNetworkError, eState::eErrorGetChallengeList);
        return;
    }
    for (const RDHTypes::MissionChallengeData& tries : reply.list) {
        const MissionManager::Record record = Missions().GetLimitChallengeMissionData(tries.id);
        if (!record) continue;
        record->SetData(MissionParam::e_LimitChallengeNum, tries.challengeNum);
        record->SetData(MissionParam::e_IncreaseNum, tries.increaseNum);
    }
    ShowList();
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    kit::ShowBusy(false);
    BackToMain(false);
}

// ---- A tap

void QuestTopListController::OnClickButton(Ref<SceneObject> button) {
    if (m_State != eState::eMain) return;
    const auto found = std::ranges::find_if(m_ButtonArray, [&](const auto& cell) { return cell->Object() == button; });
    if (found == m_ButtonArray.end()) return;
    const int data = GetDataIndex(static_cast<int>(found - m_ButtonArray.begin()));
    if (data < 0 || data >= static_cast<int>(m_MissionIDList.size())) return;
    m_SelectedMissionID = m_MissionIDList[static_cast<size_t>(data)];
    const MissionParam::Ptr row = MissionParam::Get(m_SelectedMissionID);
    if (!row) return;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    const int state = Missions().GetSuccessState(m_SelectedMissionID);
    if (IsCleared(state)) return AskForReward();
    // TODO(mission): the detail window with the progress rows and the jump, and the post of a rewarded mission.
    OpenMessage(row->m_Name + "\n" + row->m_Explain, eState::eCompleteDetail);
}

void QuestTopListController::AskForReward() {
    const MissionParam::Ptr row = MissionParam::Get(m_SelectedMissionID);
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetSubTitle(row->m_Name);
        ConfirmWindow::Instance->SetText(
            fmt::format("任務「{}」を達成しました。\n報酬を受け取りますか？", row->m_Name));
        ConfirmWindow::Instance->Open(kTitleSprite);
    }
    m_State = eState::eConfirm;
}

// ---- The clear and the reward

void QuestTopListController::KickMissionClear() {
    m_State = eState::eWaitMissionClear;
    GameServer::Mission::Clear(
        [self = Ref<QuestTopListController>(this)](LevelReply& reply) {
            if (self) self->CallbackMissionClear(reply);
        },
        {.missionId = m_SelectedMissionID}, GameServer::eRetry::None);
}

void QuestTopListController::KickMissionGetReward() {
    m_State = eState::eWaitMissionGetReward;
    GameServer::Mission::Getreward(
        [self = Ref<QuestTopListController>(this)](RDHMissionGetreward& reply) {
            if (self) self->CallbackMissionGetReward(reply);
        },
        {.missionId = m_SelectedMissionID}, GameServer::eRetry::None);
}

void QuestTopListController::CallbackMissionClear(LevelReply& reply) {
    if (reply.IsErrorHappened()) return OpenRetry(kNetworkRetry, eState::eErrorMissionClear);
    const eResult result = reply.GetResult();
    if (result == eResult::SUCCESS) {
        PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
        player.level = reply.lv;
        player.exp = reply.exp;
        player.ryo += reply.lvupRyo;
    } else if (result != eResult::MISSION_ALREADY_CLEARED) {
        return OpenRetry(eResultExtension::ToMessageString(result) + kRetryQuestion, eState::eErrorMissionClear);
    }
    Missions().Compleate(m_SelectedMissionID);
    KickMissionGetReward();
}

void QuestTopListController::CallbackMissionGetReward(RDHMissionGetreward& reply) {
    if (reply.IsErrorHappened()) return OpenRetry(kNetworkRetry, eState::eErrorMissionGetReward);
    const eResult result = reply.GetResult();
    if (result == eResult::MISSION_NOT_CLEARED) return KickMissionClear();
    if (result == eResult::MISSION_REWARD_ALREADY_COLLECTED) {
        // Nothing of the reward is paid again; only what it opened is put right.
        kit::ShowBusy(false);
        UserDataManager& user = UserDataManager::Instance();
        Missions().GetReward(m_SelectedMissionID);
        user.GetBuildingLockManager().CorrectMissionClear(m_SelectedMissionID);
        user.GetBGManager().CorrectMissionClear(m_SelectedMissionID);
        if (LocalSaveDataManager::IsExistInstance()) {
            LocalSaveDataManager::Instance().Save(0);
            LocalSaveDataManager::Instance().SaveSystem();
        }
        return OpenMessage(kAlreadyCollected, eState::eErrorGotReward);
    }
    if (result != eResult::SUCCESS) {
        return OpenRetry(eResultExtension::ToMessageString(result) + kRetryQuestion, eState::eErrorMissionGetReward);
    }
    kit::ShowBusy(false);
    // TODO(mission): the card presentation, the reward gauge and the banner of opened items.
    ApplyMissionReward(UserDataManager::Instance(), m_SelectedMissionID, reply);
    if (UserDataManager::Instance().GetCardManager().NeedSetAutoFavorite()) {
        m_State = eState::eWaitSetAutoFavorites;
        KickFavorites();
        return;
    }
    OpenMessage(RewardText(reply), eState::eReward);
}

void QuestTopListController::KickFavorites() {
    kit::ShowBusy(true);
    UserDataManager::Instance().GetCardManager().KickFavorites(
        [self = Ref<QuestTopListController>(this)](RDHBase& reply) {
            if (!self) return;
            kit::ShowBusy(false);
            // A refusal without a transport error is a failure too.
            if (reply.IsErrorHappened() || !reply.Succeeded()) {
                self->OpenMessage(kNetworkError, eState::eErrorSetAutoFavorites);
                return;
            }
            self->OpenMessage("報酬を受け取りました。\n新しい武将が加わりました。", eState::eReward);
        });
}

// ---- Windows

void QuestTopListController::OpenRetry(const std::string& text, eState errorState) {
    kit::ShowBusy(false);
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetText(text);
        ConfirmWindow::Instance->SetSubTitle("エラー");
        ConfirmWindow::Instance->Open(kTitleSprite);
    }
    m_State = errorState;
}

void QuestTopListController::OpenMessage(const std::string& text, eState state) {
    if (ErrorWindow::Instance) {
        ErrorWindow::Instance->SetText(text);
        ErrorWindow::Instance->Open(kTitleSprite);
    }
    m_State = state;
}

void QuestTopListController::AfterUpdateMain() {
    switch (m_State) {
        case eState::eConfirm: return UpdateConfirm();
        case eState::eErrorMissionClear:
        case eState::eErrorMissionGetReward: return UpdateRetry();
        case eState::eErrorGetChallengeList:
        case eState::eCompleteDetail:
        case eState::eErrorGotReward:
        case eState::eErrorSetAutoFavorites:
        case eState::eReward: return UpdateMessage();
        case eState::eWaitGetChallengeList:
        case eState::eMain:
        case eState::eWaitMissionClear:
        case eState::eWaitMissionGetReward:
        case eState::eWaitSetAutoFavorites: return;
    }
}

void QuestTopListController::UpdateConfirm() {
    if (!ConfirmWindow::Instance) return BackToMain(false);
    const ConfirmWindow::eAnswer answer = ConfirmWindow::Instance->GetAnswer();
    if (answer == ConfirmWindow::eAnswer::eNone) return;
    ConfirmWindow::Instance->Close();
    if (answer != ConfirmWindow::eAnswer::eYes) return BackToMain(false);
    kit::ShowBusy(true);
    if (Missions().GetSuccessState(m_SelectedMissionID) == Success::eConplete) {
        KickMissionGetReward();
    } else {
        KickMissionClear();
    }
}

void QuestTopListController::UpdateRetry() {
    const ConfirmWindow::eAnswer answer = ConfirmWindow::Instance->GetAnswer();
    if (answer == ConfirmWindow::eAnswer::eNone) return;
    ConfirmWindow::Instance->Close();
    if (answer != ConfirmWindow::eAnswer::eYes) return BackToMain(true);
    kit::ShowBusy(true);
    if (m_State == eState::eErrorMissionClear) {
        KickMissionClear();
    } else {
        KickMissionGetReward();
    }
}

void QuestTopListController::UpdateMessage() {
    if (!ErrorPressed()) return;
    ErrorWindow::Instance->Close();
    switch (m_State) {
        case eState::eErrorGetChallengeList: return KickGetChallengeList();
        case eState::eErrorSetAutoFavorites: m_State = eState::eWaitSetAutoFavorites; return KickFavorites();
        case eState::eCompleteDetail: return BackToMain(false);
        default: return BackToMain(true);
    }
}

void QuestTopListController::BackToMain(bool rebuild) {
    if (rebuild) {
        BuildList();
        ShowList();
    }
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
}

}  // namespace tw
