/*
 * Loads the list of gem packs, runs the menu that shows it and leads to a web page and back.
 * KickShopGetList asks the server, and OnShopList turns the reply into eReady or eError for the
 * owner to read. While the menu is open, UpdateMain moves m_State on by at most one step a call.
 * The way to the page frees resources under a cover and loads them again before eMain returns. The
 * touch blocker is on during each of these waits.
 */
#include "game/shop/CommonChargeMenu.h"

#include "game/api/ShopApi.h"
#include "game/core/assets/MemoryController.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/shop/ShopRyoListControler.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/gems.h"
#include "platform/Settings.h"
#include "widgets/Label.h"

namespace tw {
DEFINE_COMPONENT(CommonChargeMenu) {
    BINDS(m_TouchBlocker, m_RyoList, m_Param, m_InitialInfoWindow, m_LabelInitialInfo);
    HANDLERS(OnClickCloseButton, OnClickFundSettlementButton);
}

void CommonChargeMenu::Awake() {
    Instance = this;
}

void CommonChargeMenu::KickShopGetList() {
    m_State = eState::eWaitShopGetList;
    kit::ShowBusy(true);
    m_TouchBlocker->SetActive(true);
    // The reply comes later, so the callback tests its reference to the menu before using it. A
    // transport error and any result other than SUCCESS count as the same failure.
    GameServer::Shop::Get_List(
        [self = Ref<CommonChargeMenu>(this)](RDHShopGet_List& reply) {
            if (self)
                self->OnShopList(reply.IsErrorHappened() || reply.GetResult() != GameServer::eResult::SUCCESS,
                                 reply.shopItems);
        },
        GameServer::eRetry::DialogCancel);
}

void CommonChargeMenu::OnShopList(bool failed, const std::vector<RDHTypes::ShopItem>& items) {
    // The busy sign and the blocker go first, on both outcomes, so a failed request doesn't leave
    // the screen locked. The list is then left as it was.
    kit::ShowBusy(false);
    m_TouchBlocker->SetActive(false);
    if (failed) {
        m_State = eState::eError;
        m_AnswerState = eAnswerState::eError;
        return;
    }
    m_RyoList->SetItemList(items);
    m_State = eState::eReady;
    m_AnswerState = eAnswerState::eReady;
}

void CommonChargeMenu::Setup() {
    m_State = eState::eIdle;
    m_RyoList->Setup(CastleList::eState::eShopRyo);
    m_LabelInitialInfo->SetText(GameMessage::Get(Msg::FundSettlementButton));
}

void CommonChargeMenu::OnClickCloseButton() {
    // Counts only in eMain, so the menu can't be closed while the web page is on its way in or
    // out.
    if (m_State == eState::eMain) m_AnswerState = eAnswerState::eBack;
}

void CommonChargeMenu::OnClickFundSettlementButton() {
    if (m_State != eState::eMain) return;
    // The menu's own blocker keeps the packs from touches; the cover's would lie over the page's close button too.
    m_TouchBlocker->SetActive(true);
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(false);
    m_State = eState::eUnloadResources;
}

void CommonChargeMenu::UpdateMain() {
    LoadAnimManager* cover = LoadAnimManager::Instance.Get();
    MemoryController* memory = MemoryController::Instance.Get();
    switch (m_State) {
        case eState::eMain:
            m_RyoList->UpdateMain();
            // The answer is read straight after the list's own update, so a changed gem count
            // shows in the same frame.
            if (m_RyoList->GetAnswer() == static_cast<int>(ShopRyoListControler::eAnswer::eUpdateRyo) && m_Param) {
                m_Param->UpdateDisp();
            }
            return;
        case eState::eUnloadResources:
            // Resources are unloaded only after the cover has finished fading in. Without a cover
            // the step goes on at once.
            if (cover && !cover->IsEndFadeIn()) return;
            if (memory) memory->UnloadUnusedResources(MemoryController::eProcess::OpenWebViewWindow);
            m_State = eState::eWaitOpenWebView;
            return;
        case eState::eWaitOpenWebView:
            // The page is named by the message table and lies on the game's site, whose address is a setting.
            m_InitialInfoWindow->SetDispState(CastleInitialInfoWindow::eDispState::eGachaInfo);
            // The address is set before Open. With no site setting, it is only the text of the
            // message table.
            m_InitialInfoWindow->SetGachaInfoURL(Settings::Find("site_url").value_or("") +
                                                 GameMessage::Get(Msg::FundSettlementURL));
            m_InitialInfoWindow->SetWebViewHorizontalAdjuster(true);
            m_InitialInfoWindow->Open();
            if (CommonBlackBoardController::Instance) {
                CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiFrontGame);
            }
            m_State = eState::eWaitWebView;
            return;
        case eState::eWaitWebView:
            // Waits for the unloading as well as for the player: a page closed early is noticed
            // only once the unloading is done, so that loading never starts in the middle of it.
            if (memory && !memory->IsUnloadResources()) return;
            if (m_InitialInfoWindow->GetAnswer() != CastleInitialInfoWindow::eAnswer::eClose) return;
            kit::ShowBusy(true);
            if (memory) memory->LoadResources();
            m_InitialInfoWindow->Close();
            m_State = eState::eLoadResources;
            return;
        case eState::eLoadResources:
            // The cover stays until loading is over, and only then do the busy sign and the black
            // board go.
            if (memory && memory->IsLoading()) return;
            kit::ShowBusy(false);
            if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
            if (cover) cover->FadeOut(true);
            m_State = eState::eWaitOpenLoadAnim;
            return;
        case eState::eWaitOpenLoadAnim:
            if (cover && !cover->IsEndFadeOut()) return;
            // Releases the blocker that OnClickFundSettlementButton set, and only after the cover
            // has faded out; with eMain the list and both buttons work again.
            m_TouchBlocker->SetActive(false);
            m_State = eState::eMain;
            return;
        default: return;
    }
}

// Clears the eReady left by the list request, so that the owner next reads only what the player
// does. The state is eMain already, but the blocker holds touches off until JustOpen.
void CommonChargeMenu::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    m_State = eState::eMain;
    if (m_Param) m_Param->Setup();
    m_TouchBlocker->SetActive(true);
}

void CommonChargeMenu::JustOpen() {
    m_TouchBlocker->SetActive(false);
}

// eIdle stops UpdateMain and makes both buttons do nothing while the menu closes; the cleared
// answer keeps an eBack from being read twice.
void CommonChargeMenu::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
    m_State = eState::eIdle;
    m_TouchBlocker->SetActive(true);
}

void CommonChargeMenu::JustClose() {
    m_TouchBlocker->SetActive(false);
    if (m_RyoList) m_RyoList->EndQuestion();
}

}  // namespace tw
