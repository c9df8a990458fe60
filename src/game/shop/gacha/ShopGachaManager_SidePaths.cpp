// The gacha screen's pages: the selected gacha's information page and its probability page, shown over the screen
// while the town's building atlases make room for the web view.
#include "game/core/SoundManager.h"
#include "game/core/assets/MemoryController.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/GachaRateWebViewWindow.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "game/shop/gacha/ShopGachaTicketTableWindow.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/exchange.h"

namespace tw {
namespace {

using eProcess = MemoryController::eProcess;

bool IsCovered() {
    return !LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn();
}

void PlayDecide() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eDecide);
}

}  // namespace

void ShopGachaManager::OnClickGachaDetailButton() {
    const ShopGachaDispData* row = SelectedRow();
    if (m_State != eState::eMain || !row || row->GachaUrl.empty()) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(false);
    m_State = eState::eInitialInfoUnloadResources;
}

void ShopGachaManager::OnClickGachaRateButton() {
    if (m_State != eState::eMain || !SelectedRow()) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(false);
    m_State = eState::eGachaRateUnloadResources;
}

/// Frees the town's building atlases under the cover, then opens the page.
void ShopGachaManager::UpdateUnloadResources() {
    if (!IsCovered()) return;
    if (MemoryController::Instance) MemoryController::Instance->UnloadUnusedResources(eProcess::OpenWebViewWindow);
    const ShopGachaDispData* row = SelectedRow();
    if (m_State == eState::eInitialInfoUnloadResources) {
        openWebViewWindowGachaInfo(row ? row->GachaUrl : "");
    } else {
        openWebViewWindowGachaRate();
    }
}

// Only a web address goes to the web view: the list comes from the server, and anything else is no page of its site.
void ShopGachaManager::openWebViewWindowGachaInfo(const std::string& url) {
    if (!m_CastleInitialInfoWindow || !ShopGachaList::IsWebAddress(url)) {
        m_State = eState::eInitialInfo;
        return UpdatePageClosed();
    }
    m_CastleInitialInfoWindow->SetDispState(CastleInitialInfoWindow::eDispState::eGachaInfo);
    m_CastleInitialInfoWindow->SetGachaInfoURL(url);
    m_Modal.Open(*m_CastleInitialInfoWindow, clsCommonDefine::UiFrontGame);
    m_CastleInitialInfoWindow->SetWebViewHorizontalAdjuster(true);
    m_State = eState::eInitialInfo;
    PlayDecide();
}

void ShopGachaManager::openWebViewWindowGachaRate() {
    const ShopGachaDispData* row = SelectedRow();
    if (!m_GachaRateWebViewWindow || !row) {
        m_State = eState::eGachaRate;
        return UpdatePageClosed();
    }
    m_Modal.Open(
        *m_GachaRateWebViewWindow, [&] { m_GachaRateWebViewWindow->Open(*row); }, clsCommonDefine::UiFrontGame);
    m_State = eState::eGachaRate;
    PlayDecide();
}

void ShopGachaManager::UpdateInitialInfo() {
    using eAnswer = CastleInitialInfoWindow::eAnswer;
    if (m_Modal.Answer(*m_CastleInitialInfoWindow, {eAnswer::eClose})) UpdatePageClosed();
}

void ShopGachaManager::UpdateGachaRate() {
    using eAnswer = GachaRateWebViewWindow::eAnswer;
    if (m_Modal.Answer(*m_GachaRateWebViewWindow, {eAnswer::eClose})) UpdatePageClosed();
}

/// The screen stays covered and blocked until the town's atlases are there again.
void ShopGachaManager::UpdatePageClosed() {
    m_Modal.HideDimmerForNow();
    if (MemoryController::Instance && MemoryController::Instance->IsUnloadResources()) {
        MemoryController::Instance->LoadResources();
        kit::ShowBusy(true);
        m_State = eState::eLoadResources;
        return;
    }
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    m_State = eState::eLoadResources;
}

void ShopGachaManager::UpdateLoadResources() {
    if (MemoryController::Instance && MemoryController::Instance->IsLoading()) return;
    if (LoadAnimManager::Instance && IsCovered()) {
        kit::ShowBusy(false);
        LoadAnimManager::Instance->FadeOut(true);
    }
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) return;
    kit::ShowBusy(false);
    m_Modal.End();
    m_State = eState::eMain;
}

// ---- The tickets ----

/// Every kind of gacha ticket that the player's items hold, at 0 too; without any held, a message says so.
void ShopGachaManager::OnClickGachaTicketListButton() {
    if (m_State != eState::eMain || !m_GachaTicketTableWindow) return;
    const std::vector<RDHTypes::DeckItem> tickets =
        ShopGachaTicketTableWindow::HeldTickets([&](int itemId) -> const RDHTypes::DeckItem* {
            const auto held = std::ranges::find(m_HeldItems, itemId, &RDHTypes::DeckItem::itemId);
            return held == m_HeldItems.end() ? nullptr : &*held;
        });
    if (tickets.empty()) {
        m_Modal.OpenMessage(GameMessage::Get(Msg::GachaPlayShortTicket), clsCommonDefine::UiFrontGame);
        m_State = eState::eWaitNotHaveTicketError;
        return;
    }
    m_GachaTicketTableWindow->Setup(tickets);
    m_Modal.Open(*m_GachaTicketTableWindow, clsCommonDefine::UiFrontGame);
    m_State = eState::eWaitCloseGachaTicketTableWindow;
}

void ShopGachaManager::UpdateTicketTable() {
    const bool done = m_State == eState::eWaitNotHaveTicketError
                          ? m_Modal.MessageDone()
                          : m_Modal.Answer(*m_GachaTicketTableWindow).has_value();
    if (done) m_State = eState::eMain;
}

}  // namespace tw
