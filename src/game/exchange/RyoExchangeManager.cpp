/*
 * Runs the gem exchange as a state machine that UpdateMain steps once per call. Setup starts it at
 * the icon loading; the list request follows, and its reply fills the frame's tabs and leads
 * through the loading fade to eMain, where the frame itself takes over. A failed request shows a
 * message and then leaves by way of m_MoveState, which GetMoveState reports to the owner. The gem
 * shop flow takes over the updates while it runs, and hands them back to eMain when it ends.
 */
#include "game/exchange/RyoExchangeManager.h"

#include <fmt/format.h>

#include "game/api/ShopApi.h"
#include "game/core/assets/SharedIcons.h"
#include "game/exchange/ExchangeItem.h"
#include "game/exchange/ExchangeLists.h"
#include "game/net/GameServer.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(RyoExchangeManager) {
    BINDS(m_EditObject, m_Frame, m_CastleEstateDispController, m_TouchBlocker);
    SETTINGS(m_bShownAtLoad);
    HANDLERS(OnClickRyouButton, OnClickReturnButton, OnClickCloseButton);
}

void RyoExchangeManager::Awake() {
    Instance = Ref<RyoExchangeManager>(this);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void RyoExchangeManager::OnDestroy() {
    // The comparison keeps an older screen that is destroyed late from clearing the reference to a
    // newer one.
    if (Instance.Get() == this) Instance = {};
}

void RyoExchangeManager::DestructForReturnTitle() {
    Object()->Destroy();
    Instance = {};
}

void RyoExchangeManager::Setup() {
    exchange::EnsureHeldItems();
    m_Frame->Modal().End();
    m_Frame->Setup(exchange::eCurrency::Gems, {}, m_TouchBlocker, m_CastleEstateDispController);
    m_CastleEstateDispController->Setup();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // The state is eLoadTexture whether or not anything had to load, so icons already there pass
    // through the same step on the next update.
    const bool loading = SharedIcons::Load();
    if (loading) kit::ShowBusy(true);
    m_State = eState::eLoadTexture;
    m_MoveState = MOVE_NONE;
}

void RyoExchangeManager::Delete() {
    m_State = eState::eMain;
    m_MoveState = MOVE_NONE;
}

void RyoExchangeManager::UpdateMain() {
    switch (m_State) {
        case eState::eLoadTexture: return UpdateLoadTexture();
        case eState::eGetListRequest: return KickGetList();
        case eState::eWaitOpenLoadAnim: return UpdateWaitOpenLoadAnim();
        case eState::eGetListError: return UpdateGetListError();
        case eState::eShortRyo:
        case eState::eWaitRyoShop: return UpdateGemShop();
        case eState::eMain:
            m_Frame->UpdateMain();
            if (m_Frame->TakeEvent() == ExchangeShopFrame::eEvent::eShortRyo) {
                // The shortage's question, the age question and the shop's own cover are the flow's; the frame
                // leaves it the dimmer.
                m_Frame->Modal().LeaveDimmer();
                m_GemShopFlow.Open(m_EditObject, m_CastleEstateDispController->GetRyoLabel(), true,
                                   [self = Ref<RyoExchangeManager>(this)] {
                                       if (self) self->CallbackReturnBack();
                                   });
                m_State = eState::eShortRyo;
            }
            return;
        case eState::eGetListResponseWait:
        case eState::eOnClickReturnButton:
        case eState::eOnClickCloseButton: return;
    }
}

void RyoExchangeManager::UpdateLoadTexture() {
    // Asked again on each update until the icons are built. The list is requested only after that,
    // so the tabs are never filled before the icons are ready.
    if (!SharedIcons::BuildWhenLoaded()) return;
    m_State = eState::eGetListRequest;
}

void RyoExchangeManager::KickGetList() {
    // The state moves on before the request goes out, so a reply handled at once is not
    // overwritten, and the next update does not send a second request.
    m_State = eState::eGetListResponseWait;
    kit::ShowBusy(true);
    GameServer::Ryo_Shop::Get_List(Bind(this, &RyoExchangeManager::CallbackGetList), GameServer::eRetry::None);
}

void RyoExchangeManager::CallbackGetList(RDHRyo_ShopGet_List& reply) {
    kit::ShowBusy(false);
    // A reply marked as failed counts as ERROR without its own result being read, so both kinds of
    // failure take the message path below.
    const GameServer::eResult result = reply.IsErrorHappened() ? GameServer::eResult::ERROR : reply.GetResult();
    if (result != GameServer::eResult::SUCCESS) {
        m_Frame->Modal().OpenMessage(
            fmt::format("商品の取得に失敗しました。\nエラーコード:{}", static_cast<int>(result)));
        m_State = eState::eGetListError;
        return;
    }
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    // The tab passed is eBuilding, index 1, not the limited shop at index 0.
    m_Frame->SetTabs(exchange::GemTabs(reply.shops), static_cast<int>(eTab::eBuilding), true);
    m_State = eState::eWaitOpenLoadAnim;
}

void RyoExchangeManager::UpdateWaitOpenLoadAnim() {
    // Without a load animation there is nothing to wait for. The touch blocker raised in Setup
    // comes down only here, once the fade is over.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) return;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
}

void RyoExchangeManager::UpdateGetListError() {
    if (!m_Frame->Modal().MessageDone()) return;
    // MOVE_LIST sends the player back to the list, since the screen has no goods to show.
    m_State = eState::eMain;
    m_MoveState = MOVE_LIST;
}

// Serves both ways into the gem shop, from a shortage and from the gem count. The gem display is
// refreshed at the end because the visit may have changed the holding.
void RyoExchangeManager::UpdateGemShop() {
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    m_Frame->Modal().End();
    m_CastleEstateDispController->UpdateDisp();
    m_State = eState::eMain;
}

void RyoExchangeManager::CallbackReturnBack() {
    m_Frame->RefreshCells();
}

void RyoExchangeManager::OnClickRyouButton() {
    // The gem count leads to the gem shop from wherever the screen is.
    m_GemShopFlow.OpenNoConfirm(
        m_EditObject, m_CastleEstateDispController->GetRyoLabel(),
        [self = Ref<RyoExchangeManager>(this)] {
            if (self) self->CallbackReturnBack();
        },
        true);
    m_State = eState::eWaitRyoShop;
}

void RyoExchangeManager::OnClickReturnButton() {
    // Leaving needs both the screen and its frame at rest. The new state then fails this same
    // test, so a second tap on either button cannot change the chosen destination.
    if (m_State != eState::eMain || !m_Frame->IsMain()) return;
    m_State = eState::eOnClickReturnButton;
    m_MoveState = MOVE_LIST;
}

void RyoExchangeManager::OnClickCloseButton() {
    if (m_State != eState::eMain || !m_Frame->IsMain()) return;
    m_State = eState::eOnClickCloseButton;
    m_MoveState = MOVE_MAIN;
}

}  // namespace tw
