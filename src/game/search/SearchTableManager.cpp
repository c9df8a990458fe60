// The search screen: its set-up, the chain of loads when it opens, the tabs, the choice of a search and the ways out.
#include "game/search/SearchTableManager.h"

#include "engine/SceneObject.h"
#include "game/cards/UnitIcon.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/MissionData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/gear/GearWindow.h"
#include "game/master/CardData.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/search/SearchShared.h"
#include "game/search/SearchTableDetailController.h"
#include "game/search/SearchTableList.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScrollDirectionController.h"
#include "messages/battle_flow.h"
#include "messages/search.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using eState = SearchTableManager::eState;
using eAnswer = SearchScreen::eAnswer;
using SearchOpen = SearchManager::OpenType;

// Counts as covered when there is no load animation at all; otherwise the wait in eWaitLoadAnim
// would never end and the deck could not be sent.
bool IsCovered() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

}  // namespace

DEFINE_COMPONENT(SearchTableManager) {
    BINDS(m_TouchBlocker, m_Edit, m_RyoLabel, m_TapText, m_FoundTapArea, m_Detail, m_List, m_Tabs, m_TabRow,
          m_ReturnButton);
    HANDLERS(OnClickListButton, OnLongTouchListButton, OnClickEntryButton, OnClickCancelButton, OnClickForceClearButton,
             OnClickRyouButton, OnClickTab, OnClickCloseButton, OnClickReturnButton, OnClickFoundTapArea);
}

SearchTableManager::SearchTableManager() = default;

void SearchTableManager::Awake() {
    Instance = Ref<SearchTableManager>(this);
    // The modal gets its blocker before the reward flow is built with that modal.
    m_Modal.SetBlocker(m_TouchBlocker);
    m_SearchReward = std::make_unique<SearchReward>(m_Modal, m_Edit, m_RyoLabel);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // The screen registers itself and then starts out hidden.
    Object()->SetActive(false);
}

void SearchTableManager::OnDestroy() {
    // Clears Instance only while it still points here, so a newer screen that has already taken
    // its place is not lost.
    if (Instance.Get() == this) Instance = {};
}

// Puts the screen back to rest without destroying its object. The selected search and the single
// search id are left alone, unlike in DestructForReturnTitle.
void SearchTableManager::Delete() {
    if (m_SearchReward) m_SearchReward->Destroy();
    m_Modal.End();
    m_State = eState::eMain;
    m_Answer = eAnswer::eNone;
}

void SearchTableManager::DestructForReturnTitle() {
    ResetSearchID();
    SearchShared::Searches().ResetSelectedData();
    if (m_SearchReward) m_SearchReward->Destroy();
    Object()->Destroy();
    // Makes sure that Instance is empty on return, whenever the engine makes its own call. A
    // second call finds that Instance no longer equals this and changes nothing.
    OnDestroy();
}

// ---- Setting up ----

void SearchTableManager::Setup() {
    SearchShared::Searches().ResetSelectedData();
    m_State = eState::eWaitGetStatusList;
    m_Answer = eAnswer::eNone;
    m_Modal.End();
    kit::ShowBusy(true);
    KickGetStatusList();
    // Holds touches back while the status list is on its way; BackToMain takes the blocker down
    // again.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    if (m_SearchReward) m_SearchReward->Setup();
    ShowRyo();
    DisableTapText();
    // Has to be set before the tabs and the list are built below, because both read it: one to
    // light the right tab, the other to choose the searches.
    m_eOpenType = SearchOpen::eNormal;
    m_SearchSkip = false;
    m_SkipSearchID = -1;
    // Until the server's list comes, the screen shows what the device knows, with nothing picked.
    SetupTabsAndDetail();
    RebuildList(true);
    const std::array<GameMessage::eID, 2> labels = {Msg::SearchTableTab_Normal, Msg::SearchTableTab_Special};
    // Bounded by both arrays, so a scene with fewer or more tabs than captions is handled without
    // reading past either.
    for (size_t i = 0; i < m_Tabs.size() && i < labels.size(); ++i) {
        if (m_Tabs[i]) m_Tabs[i]->SetLabel(GameMessage::Get(labels[i]));
    }
}

void SearchTableManager::ShowRyo() {
    if (m_RyoLabel) m_RyoLabel->SetText(std::to_string(PlayerData().ryo));
}

void SearchTableManager::EnableTapText(Vector3 pos) {
    if (!m_TapText) return;
    m_TapText->Object()->SetActive(true);
    // The prompt stays in the plane of the effects; only its place on the screen follows the position.
    m_TapText->Object()->SetLocalPosition({pos.x, pos.y, m_TapText->Object()->LocalPosition().z});
    m_TapText->SetText(GameMessage::Get(Msg::SearchText_Tap));
}

void SearchTableManager::DisableTapText() {
    if (m_TapText) m_TapText->Object()->SetActive(false);
}

// Records the answer and lifts the busy display, nothing more: the state stays as it is and the
// screen is not hidden here.
void SearchTableManager::Leave(eAnswer answer) {
    kit::ShowBusy(false);
    m_Answer = answer;
}

// The `next` state decides what follows once the message is closed: eEntryError goes back to the
// main state, while eErrorGetChallengeList leaves the screen.
void SearchTableManager::ShowError(const std::string& text, eState next) {
    m_Modal.OpenMessage(text);
    m_State = next;
}

void SearchTableManager::CommonError(const RDHBase& reply) {
    // The busy display is lifted first, so that it does not stay up while the message waits for
    // the player.
    kit::ShowBusy(false);
    ShowError(SearchShared::ErrorText(reply));
}

// The common way back from a message. The tab, close, return and entry buttons act only in eMain,
// so setting the state last opens them again after the modal and the blocker are gone.
void SearchTableManager::BackToMain() {
    m_Modal.End();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
}

// Null means that the search has no limited mission; OnClickListButton treats that as attempts
// without limit.
std::shared_ptr<MissionData> SearchTableManager::ChallengeMissionOf(int searchID) const {
    return UserDataManager::Instance().GetMissionManager().GetLimitChallengeMissionDataOfSearch(searchID);
}

// ---- The list and the tabs ----

void SearchTableManager::RebuildList(bool scrollReset) {
    // A single search needs neither of the manager's lists, so they are not rebuilt, and the
    // scroll position is not kept.
    if (IsSingle()) {
        if (m_List) m_List->Setup(singleSearchID);
        if (m_Detail) m_Detail->UpdateData(nullptr);
        return;
    }
    // Read before anything is rebuilt, because the list's Setup sends the panel back to the top.
    // The value is put back afterwards, or 0 when the caller wants the top.
    const float position = scrollReset || !m_List ? 0 : m_List->GetPosScrollBar();
    // Both lists have to be ready before m_List->Setup(-1), which takes its cell count and
    // contents from the open-type list.
    SearchShared::Searches().CreateSearchDataList();
    SearchShared::Searches().CreateOpenTypeList(m_eOpenType);
    if (m_List) {
        m_List->Setup(-1);
        m_List->SetPosScrollBar(position);
    }
    // The panel returns to its hint, but the manager's selected search is not dropped here; a
    // caller that wants it gone, such as OnClickTab, resets it itself.
    if (m_Detail) m_Detail->UpdateData(nullptr);
}

void SearchTableManager::UpdateTabDisp() {
    for (size_t i = 0; i < m_Tabs.size(); ++i) {
        if (!m_Tabs[i]) continue;
        m_Tabs[i]->Object()->SetActive(true);
        // The enum value serves as the index, so m_Tabs has to be bound in the order of the
        // OpenType values. The captions in Setup rely on the same order, normal first.
        i == static_cast<size_t>(m_eOpenType) ? m_Tabs[i]->Enable() : m_Tabs[i]->Disable();
    }
}

// The tabs and the return button exclude each other: a single search has nothing to switch between
// but a list to go back to.
void SearchTableManager::SetupTabsAndDetail() {
    if (m_TabRow) m_TabRow->SetActive(!IsSingle());
    if (m_ReturnButton) m_ReturnButton->SetActive(IsSingle());
    if (!IsSingle()) UpdateTabDisp();
    if (m_Detail) m_Detail->UpdateData(nullptr);
}

void SearchTableManager::OnClickTab(Ref<SceneObject> tab) {
    if (m_State != eState::eMain || !tab) return;
    // Only the exact object name "Special" picks the special tab; a tab with a different name
    // counts as normal.
    const SearchOpen type = tab->Name() == "Special" ? SearchOpen::eSpecial : SearchOpen::eNormal;
    // A press on the tab already open changes nothing, so the selection and the scroll position
    // survive it.
    if (type == m_eOpenType) return;
    m_eOpenType = type;
    UpdateTabDisp();
    // The selection goes before UpdateSearchInfoTab, which draws the page of the manager's
    // selected search and would otherwise show the one from the old tab.
    SearchShared::Searches().ResetSelectedData();
    if (m_Detail) m_Detail->UpdateSearchInfoTab();
    RebuildList(true);
}

void SearchTableManager::OnClickListButton(Ref<SceneObject> cell) {
    // In single mode the pressed cell is not looked at, as there is just one search it could mean.
    const auto search = IsSingle() ? SearchShared::Searches().GetData(singleSearchID)
                                   : (m_List ? m_List->GetPushedButtonData(cell) : nullptr);
    if (!search) return;
    SearchShared::Searches().SetSelectedData(search);
    const auto mission = ChallengeMissionOf(search->m_eID);
    // Highlights the cell, fills the panel and then calls FetchMissingDrops for the search. It
    // relies on the selection made above, because the info tab reads the search from the manager.
    // It captures by reference and so must not outlive this call.
    const auto showDetail = [&] {
        if (m_List)
            IsSingle() ? m_List->ForceUpdateSelectedDisp(search->m_eID) : m_List->UpdateSelectedDisp(search.get());
        if (m_Detail) {
            m_Detail->UpdateData(search.get());
            m_Detail->UpdateSearchInfoTab();
        }
        FetchMissingDrops(search->m_eID);
    };
    // While attempts are left, or none are counted, the state decides: a battle asks for
    // confirmation, a finished search asks the server for its status, and the others show their
    // details.
    if (!mission || mission->GetData(MissionManager::kChallengesLeft) > 0) {
        switch (search->m_eState) {
            case SearchData::State::Battle:
                if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
                return OpenBattleConfirm();
            case SearchData::State::End:
            case SearchData::State::GetReward: return KickGetStatus();
            default: return showDetail();
        }
    }
    showDetail();
    // The mission cannot be null here, since a null one took the branch above. With 0 attempts and
    // 0 increases left a message explains it; with 0 attempts and 1 increase the player is offered
    // more.
    if (mission->GetData(MissionManager::kIncreasesLeft) < 1) {
        return ShowError(GameMessage::Get(Msg::NotIncreaseLimitChallengeNum, GameMessage::eKeyword::STR1, "探索"));
    }
    OpenIncreaseConfirm();
}

void SearchTableManager::OnLongTouchListButton(Ref<SceneObject> icon) {
    if (m_State != eState::eMain || !m_Detail || !CommanderDetailController::Instance) return;
    // The icon is tried as a commander first and as gear second; if it is neither, the touch is
    // ignored.
    const UnitIcon* held = m_Detail->GetPushButtonCardIcon(icon);
    if (!held) {
        const std::shared_ptr<GearData> gear = m_Detail->GetPushButtonGearData(icon);
        if (!gear || !GearWindow::Instance) return;
        GearWindow::Instance->UpdateData(gear);
        m_Modal.Open(*GearWindow::Instance);
        m_State = eState::eGearDetailWindowCloseWait;
        return;
    }
    // An icon without a card, or with a card id of 0, opens nothing.
    if (!held->cardData() || held->cardData()->cardID <= 0) return;
    if (m_Edit) m_Edit->SetActive(false);
    // The window gets its own copy of the card, so refilling the panel's icon later does not
    // change what the window shows.
    CommanderDetailController::Instance->UpdateData(std::make_shared<CardData>(*held->cardData()));
    CommanderDetailController::Instance->Disp();
    m_State = eState::eCardDetailWindowCloseWait;
}

void SearchTableManager::UpdateCardDetail() {
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    // Waits until the window answers eBack. If the window no longer exists, the code goes on to
    // bring m_Edit back and return to the main state instead of waiting for an answer that cannot
    // come.
    if (detail && detail->GetAnswer() != CommanderDetailController::eAnswer::eBack) return;
    if (detail) detail->Hide();
    if (m_Edit) m_Edit->SetActive(true);
    m_State = eState::eMain;
}

void SearchTableManager::UpdateGearDetail() {
    // The window keeps showing its gear, and puts its picture up once it arrives, until it is sent back.
    const auto answer = m_Modal.Answer(*GearWindow::Instance, [](GearWindow& window) {
        if (window.GetAnswer() == GearWindow::eAnswer::eBack) return true;
        window.Disp();
        return false;
    });
    if (answer) m_State = eState::eMain;
}

// ---- Ways out ----

void SearchTableManager::OnClickCloseButton() {
    if (m_State != eState::eMain) return;
    SearchShared::Searches().ResetSelectedData();
    ResetSearchID();
    Leave(eAnswer::eClose);
}

// Ends like the close button and differs only in the answer.
void SearchTableManager::OnClickReturnButton() {
    if (m_State != eState::eMain) return;
    SearchShared::Searches().ResetSelectedData();
    ResetSearchID();
    Leave(eAnswer::eReturnList);
}

void SearchTableManager::OnClickFoundTapArea() {
    // The tap is passed on only while the clear effect is waiting on its banner; at other moments
    // it is dropped.
    if (m_State != eState::eSearchClearEffect || !m_SearchReward->IsWaitingOnBanner()) return;
    if (ScrollDirectionController::Instance) ScrollDirectionController::Instance->OnClickCollider();
}

void SearchTableManager::OnClickEntryButton() {
    if (m_State != eState::eMain || !SearchShared::Searches().GetSelectedData()) return;
    const auto level = LevelParam::Get(PlayerData().level);
    const auto& player = GlobalData::GetInstance().playerGet;
    // Without player data the extra capacity counts as 0. A level maximum of 100 with 20 extra
    // makes a limit of 120; when the level has no master row, the check is skipped.
    const int extra = player ? player->extraCommanderCapacity : 0;
    if (level && OwnedCards().GetCardNum() > level->commander_max + extra) {
        return ShowError(GameMessage::Get(Msg::SearchText_CardFull), eState::eEntryError);
    }
    // The sortie does not start here: UpdateMain gives the answer once the fade has covered the
    // screen.
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    m_State = eState::eWaitLoadAnim;
}

// ---- The frame ----

void SearchTableManager::UpdateMain() {
    // This and the time limit run in every state, so the panel keeps counting behind windows and
    // waits. Without a selected search the panel is handed null.
    SearchShared::Searches().UpdateCastle();
    if (m_Detail) m_Detail->UpdateTimeLimitText(SearchShared::Searches().GetSelectedData().get());
    switch (m_State) {
        case eState::eGetListEnd: UpdateGetListEnd(); break;
        case eState::eWaitFirstListError: UpdateFirstListError(); break;
        case eState::eCommonError: UpdateCommonError(); break;
        case eState::eErrorGetChallengeList:
            // The counts of the limited searches are missing: the screen cannot be trusted, so the lord goes home.
            if (m_Modal.MessageDone()) Leave(eAnswer::eReturn);
            break;
        case eState::eEntryError:
            // BackToMain leaves the selected search as it is, so the player returns to the same
            // choice after the message.
            if (m_Modal.MessageDone()) BackToMain();
            break;
        case eState::eSearchStarted: UpdateMessageToMain(); break;
        case eState::eCardDetailWindowCloseWait: UpdateCardDetail(); break;
        case eState::eGearDetailWindowCloseWait: UpdateGearDetail(); break;
        case eState::eWaitLoadAnim:
            // The state does not change, so the same answer is set again each frame until the
            // state is changed from elsewhere.
            if (IsCovered()) m_Answer = eAnswer::eSortie;
            break;
        case eState::eSearchClearEffect: UpdateSearchClearEffect(); break;
        case eState::eBattleConfirm: UpdateBattleConfirm(); break;
        case eState::eCancelConfirm: UpdateCancelConfirm(); break;
        case eState::eForceClearConfirm: UpdateForceClearConfirm(); break;
        case eState::eIncreaseChallengeNumConfirm: UpdateIncreaseConfirm(); break;
        case eState::eGemShopFlowShortRyo:
        case eState::eGemShopFlowClickRyo:
        case eState::eGemShopFlowShortRyoFromInreaseNum: UpdateGemShopFlows(); break;
        default: break;  // The waits for replies, and the main state, where the buttons act.
    }
}

// Runs each frame in eSearchStarted and does nothing until the message has been closed.
void SearchTableManager::UpdateMessageToMain() {
    if (m_Modal.MessageDone()) BackToMain();
}

}  // namespace tw
