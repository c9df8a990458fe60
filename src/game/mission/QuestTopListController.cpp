#include "game/mission/QuestTopListController.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Text.h"
#include "game/api/MissionApi.h"
#include "game/core/assets/SharedIcons.h"
#include "game/core/screens/FeatureScreens.h"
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
#include "game/mission/QuestTopShared.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/shop/ShopBuildingListControler.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleBadgeController.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ItemParam.h"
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

}  // namespace

// ---- The list

DEFINE_COMPONENT(QuestTopListController) {
    BINDS(m_ButtonArray, m_BadgeYellow, m_BadgePink, m_TouchBlocker, m_DetailWindow, m_FilterWindow, m_FilterLabel,
          m_LabelEmpty, m_TwitterAccess);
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
    m_bSetupSinceJump = true;
    BuildList();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // The reward icons of commanders and gear come from the shared icon atlases, those of gacha tickets from the
    // held items' atlases.
    ItemParam::Ensure();
    const bool loading = SharedIcons::Load() || !ItemParam::Instance->IsEndLoad();
    if (loading) kit::ShowBusy(true);
    m_State = eState::eLoadTexture;
}

void QuestTopListController::UpdateLoadTexture() {
    if (!SharedIcons::BuildWhenLoaded() || (ItemParam::Instance && !ItemParam::Instance->IsEndLoad())) return;
    kit::ShowBusy(false);
    KickGetChallengeList();
}

void QuestTopListController::AfterDelete() {
    // A detail or the filter open as the menu closes goes with it, as the ally search's windows do.
    m_Modal.Dismiss();
    m_TabState = eTab::eMax;
    m_State = eState::eMain;
    if (!m_DraggablePanel) return;
    m_DraggablePanel->restrictWithinPanel = true;
    m_DraggablePanel->dragEffect = UIDraggablePanel::DragEffect::MomentumAndSpring;
}

void QuestTopListController::BuildList() {
    QuestTop::Missions().CreateMissionList();
    if (m_FilterWindow) m_FilterType = m_FilterWindow->GetSelectedFilterType();
    Listing listing = CreateMissionList(QuestTop::Missions(), m_TabState, m_FilterType);
    m_MissionIDList = std::move(listing.ids);
    m_MissionDataDictionary = std::move(listing.records);
    m_ExistRewardBuilding = listing.existRewardBuilding;
    if (m_BadgeYellow) m_BadgeYellow->SetNum(listing.normal, true);
    if (m_BadgePink) m_BadgePink->SetNum(listing.special, true);
}

void QuestTopListController::ShowList(int arrowsFrom) {
    SetupRoop(static_cast<int>(m_MissionIDList.size()), CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET,
              CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, 0);
    if (m_LabelEmpty) m_LabelEmpty->Object()->SetActive(m_MissionIDList.empty());
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
    if (!m_ArrowController) return;
    m_ArrowController->Show(static_cast<int>(m_MissionIDList.size()) >= arrowsFrom);
}

void QuestTopListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    QuestTopCellController& cell = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_MissionIDList.size());
    cell.Object()->SetActive(shown);
    if (!shown) return;
    const int id = m_MissionIDList[static_cast<size_t>(dataIndex)];
    // A record whose progress moved since it was built is built again.
    if (const MissionManager::Record progress = QuestTop::Missions().SeachMissionData(id);
        progress && progress->isChangeValue()) {
        m_MissionDataDictionary.insert_or_assign(id, QuestTopDispData(id));
        progress->SetChangeValue(false);
    }
    const auto record = m_MissionDataDictionary.find(id);
    cell.SetBGEffectAtlas(m_AtlasBGEffect);
    cell.SetMissionID(id, record == m_MissionDataDictionary.end() ? nullptr : &record->second);
    cell.SetEventCharaIcon(EventIconOf(id));
}

void QuestTopListController::OnChangeTab(eTabState tab) {
    if (tab == m_TabState) return;
    m_TabState = tab;
    RebuildAndShow();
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
        OpenMessage(kConnectionErrorText, eState::eErrorGetChallengeList);
        return;
    }
    for (const RDHTypes::MissionChallengeData& tries : reply.list) {
        const MissionManager::Record record = QuestTop::Missions().GetLimitChallengeMissionData(tries.id);
        if (!record) continue;
        record->SetData(MissionParam::e_LimitChallengeNum, tries.challengeNum);
        record->SetData(MissionParam::e_IncreaseNum, tries.increaseNum);
    }
    // The list waits for the icons of the characters who present some of its missions.
    if (LoadEventCharaIcons(true, eState::eWaitLoadEventCharaIconMenu)) return;
    ShowList(ARROW_MIN_SHOWN_AT_OPENING);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    kit::ShowBusy(false);
    BackToMain(false);
}

bool QuestTopListController::IsClosable() {
    // The states whose windows go with the menu (the detail, the filter, a message of the list's loading); in the
    // others the navigator stands or is about to, and a menu closed under it left it over the town where nothing
    // answered its buttons any more.
    static constexpr eState kClosable[] = {eState::eLoadTexture,
                                           eState::eWaitGetChallengeList,
                                           eState::eErrorGetChallengeList,
                                           eState::eMain,
                                           eState::eCompleteDetail,
                                           eState::eSelectFilterType,
                                           eState::eWaitLoadEventCharaIconMenu,
                                           eState::eWaitLoadEventCharaIcon,
                                           eState::eWaitLoadBGEffectAsset};
    return std::ranges::find(kClosable, m_State) != std::end(kClosable);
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
    const int state = QuestTop::Missions().GetSuccessState(m_SelectedMissionID);
    if (IsPostPending(state)) {
        if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
        if (LoadEventChara(eEmission::eHappy, eState::eWaitLoadTweetConfirmEventChara)) return;
        return AskForPost();
    }
    if (IsCleared(state)) {
        if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
        if (LoadEventChara(eEmission::eHappy, eState::eWaitLoadConfirmEventChara)) return;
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
    // The reward's reading keeps the dimmer for the detail that follows it, and a jump to the check-in keeps it for
    // the location window that the town opens next.
    const MissionParam::Ptr selected = MissionParam::Get(m_SelectedMissionID);
    const bool toLocation =
        selected && JumpOf(selected->m_ConditionID, selected->m_ClearCPUBattleIDList) == eAnswer::eJumpGPS;
    const auto answer = toLocation ? m_Modal.Answer(*m_DetailWindow, {Detail::eReward, Detail::eJump})
                                   : m_Modal.Answer(*m_DetailWindow, {Detail::eReward});
    if (!answer) return;
    m_State = eState::eMain;
    if (*answer == Detail::eReward && NavigatorWindow::Instance) {
        if (LoadEventChara(eEmission::eNormal, eState::eWaitLoadEventChara)) return;
        return OpenNaviDetail();
    }
    if (*answer == Detail::eReward) return m_Modal.End();
    if (*answer != Detail::eJump) return;
    const MissionParam::Ptr row = MissionParam::Get(m_SelectedMissionID);
    if (!row || (row->m_ConditionID == kSearchCondition && StartSearchLesson())) return;
    Jump(row->m_ConditionID);
}

bool QuestTopListController::StartSearchLesson() {
    if (!TutorialMainManager::IsStartSearchTutorial()) return false;
    // The detail has closed and taken its dimmer and blocker with it: the lesson dims the list itself and holds its
    // touches until the lord has heard it out, and the list takes them again after.
    TutorialMainManager::StartChapterRun(UserDataManager::Instance().GetPlayerDataManager().searchTutorialState);
    return true;
}

void QuestTopListController::OpenNaviDetail() {
    m_CharaWindow = NavigatorWindow::Instance;
    if (!m_CharaWindow) return BackToMain(false);
    m_CharaWindow->SetMissionID(m_SelectedMissionID, true);
    Navi(NavigatorWindow::eDispState::eMissionDetail);
    m_CharaWindow->Disp(clsCommonDefine::eLayer::UiFrontGame);
    m_State = eState::eDetail;
}

void QuestTopListController::UpdateDetail() {
    m_CharaWindow->UpdateMain();
    const NavigatorWindow::eWindowState window = m_CharaWindow->GetWindowState();
    if (window == NavigatorWindow::eWindowState::eOpen &&
        m_CharaWindow->GetAnswer() == NavigatorWindow::eAnswer::eConfirm) {
        m_CharaWindow->Hide();
    }
    if (window != NavigatorWindow::eWindowState::eClose) return;
    ReleaseEventChara();
    // Back to the detail while the mission is still under way.
    if (QuestTop::Missions().GetSuccessState(m_SelectedMissionID) == Success::eStarted) return OpenDetail();
    m_Modal.End();
    m_State = eState::eMain;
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
        case kSearchCondition: return eAnswer::eJumpSearchTable;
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
        case eAnswer::eJumpSearchTable: {
            // The search screen opens on the search that the chosen row names.
            const std::vector<int>& searches = row->m_ClearSearchIDList;
            if (selectedRow >= 0 && selectedRow < std::ssize(searches))
                SearchScreen::singleSearchID = searches[selectedRow];
            break;
        }
        case eAnswer::eJumpGPS:
            // The dimmer stays for the town, which takes it over; the list takes touches again.
            m_Modal.LeaveDimmer();
            m_Modal.End();
            break;
        default: break;
    }
    m_Answer = jump;
    m_JumpState = jump;
    m_JumpScrollValue = GetScrollValue();
    m_bSetupSinceJump = false;
}

void QuestTopListController::ReturnFromJump() {
    // The page still runs while the hub leaves for the jump's screen; the jump is kept until the page is set up
    // again for the lord's return.
    if (m_JumpState == eAnswer::eNone || !m_bSetupSinceJump) return;
    const eAnswer jump = std::exchange(m_JumpState, eAnswer::eNone);
    if (jump != eAnswer::eJumpSearchTable) return;
    // A search sent from the search screen moves the missions' counts: the list is built again from them, and stands
    // where the lord left it rather than at its top.
    BuildList();
    ShowList();
    // Where the list stood is kept as a distance, so that it holds even if the list has grown or shrunk since.
    const float total = GetTotalScrollValue();
    if (total > 0) SetPosScrollBar(std::clamp(m_JumpScrollValue, 0.0f, total) / (total + kJumpOvershoot));
    for (int cell = 0; cell < std::ssize(m_ButtonArray); ++cell) UpdateCell(cell, GetDataIndex(cell));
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
    RebuildAndShow();
}

void QuestTopListController::UpdateMessage() {
    if (!m_Message.Dismissed()) return;
    if (m_State == eState::eErrorGetChallengeList) return KickGetChallengeList();
    BackToMain(true);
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
