#include "game/mission/QuestTopListController.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "game/api/MissionApi.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/social/TwitterAccess.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionReward.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/GameMessage.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/mission/MissionFilterWindow.h"
#include "game/mission/QuestTopCellController.h"
#include "game/mission/QuestTopDetailWindow.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/shop/ShopBuildingListControler.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/castle_navi.h"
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
constexpr const char* kPostReward = "{0}ガチャPを手に入れました。";
constexpr const char* kPostQuestion = "任務の達成を投稿しますか？\n投稿するとガチャPがもらえます。";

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

// ---- The list

DEFINE_COMPONENT(QuestTopListController) {
    BINDS(m_ButtonArray, m_BadgeYellow, m_BadgePink, m_TouchBlocker, m_DetailWindow, m_FilterWindow, m_FilterLabel,
          m_TwitterAccess);
    HANDLERS(OnClickButton, OnClickFilterButton);
}

void QuestTopListController::Awake() {
    CastleMenuListController::Awake();
    m_Modal.SetBlocker(m_TouchBlocker);
}

QuestTopListController::Listing QuestTopListController::CreateMissionList(const MissionManager& missions, eTabState tab,
                                                                          MissionManager::eCategory filter) {
    Listing listing;
    std::vector<int> ids = MissionManager::GetKeyList();
    std::ranges::sort(ids);
    const std::map<int, int>& states = missions.GetMissionSuccessDictionary();
    const auto listed = [&](const MissionRow& row) {
        // The atlas of background and effect icons serves their rewards as well as the buildings'.
        if (row.m_RewardBuildingID > 0 || row.m_RewardBGID > 0 || row.m_RewardEffectID > 0) {
            listing.existRewardBuilding = true;
        }
        return tab == (row.m_LimitPeriodID > 0 ? eTab::ePink : eTab::eYellow);
    };
    const auto count = [&](const MissionRow& row) {
        (row.m_LimitPeriodID > 0 ? listing.special : listing.normal) += 1;
    };
    // Cleared first, then under way, each in id order; a cleared mission is listed even when the table hides it.
    for (const int id : ids) {
        const MissionParam::Ptr row = MissionParam::Get(id);
        if (!row || !IsCleared(StateOf(states, id))) continue;
        if (listed(*row)) listing.ids.push_back(id);
        count(*row);
    }
    for (const int id : ids) {
        const MissionParam::Ptr row = MissionParam::Get(id);
        if (!row || !row->m_bDispFlg || StateOf(states, id) != Success::eStarted) continue;
        QuestTopDispData record(id);
        // A mission whose thing to build is still locked is listed, but is nothing the lord can act on yet.
        if (!QuestTopCellController::IsNotOpendBuilding(&record)) count(*row);
        if (listed(*row)) {
            listing.ids.push_back(id);
            listing.records.emplace(id, std::move(record));
        }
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
    if (m_FilterWindow) m_FilterType = m_FilterWindow->GetSelectedFilterType();
    Listing listing = CreateMissionList(Missions(), m_TabState, m_FilterType);
    m_MissionIDList = std::move(listing.ids);
    m_MissionDataDictionary = std::move(listing.records);
    m_ExistRewardBuilding = listing.existRewardBuilding;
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
    // A record whose progress moved since it was built is built again.
    if (const MissionManager::Record progress = Missions().SeachMissionData(id);
        progress && progress->isChangeValue()) {
        m_MissionDataDictionary.insert_or_assign(id, QuestTopDispData(id));
        progress->SetChangeValue(false);
    }
    const auto record = m_MissionDataDictionary.find(id);
    cell.SetMissionID(id, record == m_MissionDataDictionary.end() ? nullptr : &record->second);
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
    if (found == m_ButtonArray.end() || (*found)->IsExpired()) return;
    const int data = GetDataIndex(static_cast<int>(found - m_ButtonArray.begin()));
    if (data < 0 || data >= static_cast<int>(m_MissionIDList.size())) return;
    m_SelectedMissionID = m_MissionIDList[static_cast<size_t>(data)];
    if (!MissionParam::Get(m_SelectedMissionID)) return;
    const int state = Missions().GetSuccessState(m_SelectedMissionID);
    if (IsPostPending(state)) {
        if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
        return AskForPost();
    }
    if (IsCleared(state)) {
        if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
        return AskForReward();
    }
    if (state == Success::eStarted) OpenDetail();
}

// ---- The detail of a started mission, and the jump to where it is worked on

void QuestTopListController::OpenDetail() {
    if (!m_DetailWindow) return;
    auto record = m_MissionDataDictionary.find(m_SelectedMissionID);
    if (record == m_MissionDataDictionary.end()) {
        record = m_MissionDataDictionary.emplace(m_SelectedMissionID, QuestTopDispData(m_SelectedMissionID)).first;
    }
    m_DetailWindow->UpdateData(record->second);
    m_Modal.Open(*m_DetailWindow);
    m_State = eState::eCompleteDetail;
}

void QuestTopListController::UpdateCompleteDetail() {
    using Detail = QuestTopDetailWindow::eAnswer;
    const auto answer = m_Modal.Answer(*m_DetailWindow);
    if (!answer) return;
    m_State = eState::eMain;
    if (*answer != Detail::eJump) return;
    if (const MissionParam::Ptr row = MissionParam::Get(m_SelectedMissionID)) Jump(row->m_ConditionID);
}

QuestTopListController::eAnswer QuestTopListController::JumpOf(int condition, const std::vector<int>& cpuBattles) {
    switch (condition) {
        case 601:
        case 603:
        case 604:
        // The single battles are fought from the battle table too, not from the building shop.
        case 605: return eAnswer::eJumpBattleTable;
        case 602: {
            const int first = cpuBattles.empty() ? 0 : cpuBattles.front();
            const cpu_battle_list::Ptr battle = first > 0 ? cpu_battle_list::Get(first) : nullptr;
            return battle && battle->m_RaidBattleID > 0 ? eAnswer::eJumpRaidTable : eAnswer::eJumpBattleTable;
        }
        case 503:
        case 505:
        case 553:
        case 555: return eAnswer::eJumpGPS;
        case 301: return eAnswer::eJumpFriendSearch;
        case 302:
        case 352:
        // Visits are made from the ally list, as likes are.
        case 303: return eAnswer::eJumpFriendList;
        case 701: return eAnswer::eJumpSearchTable;
        case 801: return eAnswer::eJumpOther;
        default: return eAnswer::eJumpShop;
    }
}

void QuestTopListController::Jump(int condition) {
    const MissionParam::Ptr row = MissionParam::Get(m_SelectedMissionID);
    const int selectedRow = m_DetailWindow ? m_DetailWindow->GetSelectedIndex() : 0;
    const eAnswer jump = JumpOf(condition, row->m_ClearCPUBattleIDList);
    switch (jump) {
        case eAnswer::eJumpShop:
            ShopBuildingListControler::SetMissionID(m_SelectedMissionID);
            ShopBuildingListControler::SetConditionIndex(selectedRow);
            break;
        case eAnswer::eJumpRaidTable:
            RaidTableScreen::opening = {.missionID = m_SelectedMissionID,
                                        .conditionIndex = BattleTableOpening::ConditionIndex_All,
                                        .targetBattleID = 0};
            break;
        case eAnswer::eJumpBattleTable: {
            int index = selectedRow;
            if (condition == 604) index = BattleTableOpening::ConditionIndex_Consecutive;
            if (condition == 603) index = BattleTableOpening::ConditionIndex_EW;
            if (condition == 602 || condition == 605) index = BattleTableOpening::ConditionIndex_All;
            BattleTableScreen::opening = {
                .missionID = m_SelectedMissionID, .conditionIndex = index, .targetBattleID = 0, .initSelected = true};
            break;
        }
        case eAnswer::eJumpSearchTable:
            // TODO(search): hand the search of the selected row to the search screen before it opens.
            break;
        default: break;
    }
    m_Answer = jump;
}

// ---- The filter

void QuestTopListController::OnClickFilterButton() {
    if (m_State != eState::eMain || !m_FilterWindow) return;
    const MissionManager::eCategory current = m_FilterType;
    m_Modal.Open(*m_FilterWindow, [this, current] { m_FilterWindow->Open(current); });
    m_State = eState::eSelectFilterType;
}

void QuestTopListController::UpdateSelectFilterType() {
    using Filter = MissionFilterWindow::eAnswer;
    const auto answer = m_Modal.Answer(*m_FilterWindow, [](MissionFilterWindow& window) {
        const Filter read = window.GetAnswor();
        // Closing without deciding puts the category that was in force back.
        if (read != Filter::eNone) window.Close(read == Filter::eClose);
        return read;
    });
    if (!answer) return;
    m_State = eState::eMain;
    if (*answer != Filter::eDecide) return;
    m_FilterType = m_FilterWindow->GetSelectedFilterType();
    if (m_FilterLabel) m_FilterLabel->SetText(m_FilterWindow->GetSelectedFilterButtonName());
    BuildList();
    ShowList();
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

// ---- The post about a rewarded mission

void QuestTopListController::AskForPost() {
    const MissionParam::Ptr row = MissionParam::Get(m_SelectedMissionID);
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetSubTitle(row ? row->m_Name : std::string());
        ConfirmWindow::Instance->SetText(kPostQuestion);
        ConfirmWindow::Instance->Open(kTitleSprite);
    }
    m_State = eState::eTweet;
}

void QuestTopListController::UpdatePostQuestion() {
    if (!ConfirmWindow::Instance) return BackToMain(true);
    const ConfirmWindow::eAnswer answer = ConfirmWindow::Instance->GetAnswer();
    if (answer == ConfirmWindow::eAnswer::eNone) return;
    ConfirmWindow::Instance->Close();
    if (answer != ConfirmWindow::eAnswer::eYes || !m_TwitterAccess) return BackToMain(true);
    const MissionParam::Ptr row = MissionParam::Get(m_SelectedMissionID);
    m_TwitterAccess->SetPostText(Text::Format(GameMessage::Get(Msg::MissionTweet), row ? row->m_Name : std::string()));
    m_TwitterAccess->InitAndPost();
    m_State = eState::eWaitTweet;
}

void QuestTopListController::UpdateWaitTweet() {
    const TwitterAccess::eState posted = m_TwitterAccess->GetState();
    if (posted == TwitterAccess::eState::eSuccess) {
        m_TwitterAccess->End();
        kit::ShowBusy(true);
        KickMissionPost();
    } else if (posted == TwitterAccess::eState::eError) {
        m_TwitterAccess->End();
        AskForPost();
    }
}

void QuestTopListController::KickMissionPost() {
    m_State = eState::eWaitMissionPost;
    GameServer::Mission::Post(
        [self = Ref<QuestTopListController>(this)](FriendPointReply& reply) {
            if (self) self->CallbackMissionPost(reply);
        },
        {.missionId = m_SelectedMissionID, .sns_post = 1}, GameServer::eRetry::DialogRetryAll);
}

void QuestTopListController::CallbackMissionPost(FriendPointReply& reply) {
    // The busy sign goes on every outcome, and the mission ends only once the server has paid for the post: a failed
    // report leaves it waiting for its post, to be offered again.
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) return AskForPost();
    Missions().UseTwitter(m_SelectedMissionID);
    Missions().UseFaceBook(m_SelectedMissionID);
    UserDataManager::Instance().GetPlayerDataManager().friendPoint = reply.friendPoint;
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
    OpenMessage(Text::Format(kPostReward, reply.gainedFriendPoint), eState::eDispRewardGachaP);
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
        case eState::eCompleteDetail: return UpdateCompleteDetail();
        case eState::eSelectFilterType: return UpdateSelectFilterType();
        case eState::eTweet: return UpdatePostQuestion();
        case eState::eWaitTweet: return UpdateWaitTweet();
        case eState::eConfirm: return UpdateConfirm();
        case eState::eErrorMissionClear:
        case eState::eErrorMissionGetReward: return UpdateRetry();
        case eState::eErrorGetChallengeList:
        case eState::eDispRewardGachaP:
        case eState::eErrorGotReward:
        case eState::eErrorSetAutoFavorites:
        case eState::eReward: return UpdateMessage();
        case eState::eWaitGetChallengeList:
        case eState::eMain:
        case eState::eWaitMissionClear:
        case eState::eWaitMissionGetReward:
        case eState::eWaitSetAutoFavorites:
        case eState::eWaitMissionPost: return;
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
        // After the reward, and after the reward was found taken already: the offer to post about it.
        case eState::eReward:
        case eState::eErrorGotReward: return AskForPost();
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
