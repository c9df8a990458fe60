/*
 * Lists the ryo packs sold for this platform and carries one purchase at a time through a state
 * machine. AfterSetup obtains the packs and ShowPacks lays them out; a click then leads through
 * Prepare_Purchase, Get_Payload, a confirm window and PurchaseService to a closing message. Server
 * replies move m_State on in their callbacks, while AfterUpdateMain polls the window, the store
 * and the message. m_SelectedIndex and m_PayLoad carry the choice from step to step, and m_Answer
 * holds the outcome: back after a failed list request, or updated ryo after a purchase.
 */
#include "game/shop/ShopRyoListControler.h"

#include <fmt/format.h>

#include "game/api/ShopApi.h"
#include "game/core/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "platform/services/PurchaseService.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using eOutcome = PurchaseService::eOutcome;

constexpr const char* kTitle = "UI_main_text_030";
// Serves both a declined question and a cancellation reported by the store.
constexpr const char* kCancelled = "購入を中止しました。";
constexpr const char* kFailed = "購入に失敗しました。";
constexpr const char* kSucceeded = "購入に成功しました。";

}  // namespace

DEFINE_COMPONENT(ShopRyoCellController) {
    BINDS(m_LabelCostNum, m_LabelRyoNum);
}

void ShopRyoCellController::SetRyo(int ryo) {
    m_LabelRyoNum->SetText(fmt::format("{}個", ryo));
}

void ShopRyoCellController::SetCost(int cost) {
    m_LabelCostNum->SetText(fmt::format("{}円", cost));
}

DEFINE_COMPONENT(ShopRyoListControler) {
    BINDS(m_ButtonArray, m_TouchBlocker);
    SETTINGS(m_bWindow);
    HANDLERS(OnClickButton);
}

// Keeps the packs for PLATFORM alone, in the given order, so positions in m_ItemList need not
// match those in itemArray.
void ShopRyoListControler::SetItemList(const std::vector<RDHTypes::ShopItem>& itemArray) {
    m_ItemList.clear();
    for (const RDHTypes::ShopItem& item : itemArray) {
        if (item.platform == PLATFORM) m_ItemList.push_back(item);
    }
}

void ShopRyoListControler::AfterSetup(CastleList::eState state) {
    if (state != CastleList::eState::eShopRyo) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    m_Answer = eAnswer::eNone;
    // In window mode no request is sent: the packs must already have come through SetItemList, and
    // an empty list simply shows no cells.
    if (m_bWindow) {
        ShowPacks();
        return;
    }
    kit::ShowBusy(true);
    // Clicks are ignored in this state, since OnClickButton acts only in eMain, which ShowPacks
    // sets once the cells are filled.
    m_State = eState::eWaitShopGetList;
    GameServer::Shop::Get_List(
        [self = Ref<ShopRyoListControler>(this)](RDHShopGet_List& reply) {
            if (!self) return;
            if (reply.IsErrorHappened() || reply.GetResult() != GameServer::eResult::SUCCESS) {
                self->m_Answer = eAnswer::eBack;
                return;
            }
            self->SetItemList(reply.shopItems);
            self->ShowPacks();
            kit::ShowBusy(false);
            if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
        },
        GameServer::eRetry::DialogCancel);
}

void ShopRyoListControler::ShowPacks() {
    SetupRoop(static_cast<int>(m_ItemList.size()), CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE,
              ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, CELLWIDTH);
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
    m_State = eState::eMain;
    if (!m_ArrowController) return;
    m_ArrowController->Show(static_cast<int>(m_ItemList.size()) > ARROW_MAX_HIDDEN);
}

void ShopRyoListControler::AfterDelete() {
    m_Answer = eAnswer::eNone;
    EndQuestion();
    if (!m_DraggablePanel) return;
    m_DraggablePanel->restrictWithinPanel = true;
    m_DraggablePanel->dragEffect = UIDraggablePanel::DragEffect::MomentumAndSpring;
}

void ShopRyoListControler::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    ShopRyoCellController& cell = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    // A cell can stand past the end of the list: with 3 packs, data index 2 is the last one shown
    // and 3 hides its cell.
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_ItemList.size());
    cell.Object()->SetActive(shown);
    if (!shown) return;
    cell.SetRyo(m_ItemList[static_cast<size_t>(dataIndex)].quantity);
    cell.SetCost(m_ItemList[static_cast<size_t>(dataIndex)].price);
}

// ---- a purchase

void ShopRyoListControler::OnClickButton(Ref<SceneObject> button) {
    if (m_State != eState::eMain) return;
    const auto found = std::ranges::find_if(m_ButtonArray, [&](const auto& cell) { return cell->Object() == button; });
    if (found == m_ButtonArray.end()) return;
    // A cell's place in the array is not its pack's place in the list, so the index is translated
    // at the click and checked again before use.
    const int pack = GetDataIndex(static_cast<int>(found - m_ButtonArray.begin()));
    if (pack < 0 || pack >= static_cast<int>(m_ItemList.size())) return;
    m_SelectedIndex = pack;
    KickPreparePurchase();
}

void ShopRyoListControler::KickPreparePurchase() {
    // The blocker stays up through the question and the message, when the busy sign is down, until
    // BackToMain or UpdateMessage lowers it.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    // Leaving eMain before the request goes out makes OnClickButton drop a second click. The same
    // state covers both server requests, Prepare_Purchase and Get_Payload.
    m_State = eState::eWaitShopGetPayLoad;
    GameServer::Shop::Prepare_Purchase(
        [self = Ref<ShopRyoListControler>(this)](RDHBase& reply) {
            if (self) self->OnPrepared(reply.IsErrorHappened() || reply.GetResult() != GameServer::eResult::SUCCESS);
        },
        {.productId = m_ItemList[static_cast<size_t>(m_SelectedIndex)].productId, .platform = PLATFORM},
        GameServer::eRetry::DialogCancel);
}

void ShopRyoListControler::OnPrepared(bool failed) {
    // A menu closed meanwhile asks nothing more.
    if (m_State != eState::eWaitShopGetPayLoad) return;
    if (failed) return BackToMain();
    m_State = eState::eWaitShopGetPayLoad;
    GameServer::Shop::Get_Payload(
        [self = Ref<ShopRyoListControler>(this)](RDHShopGet_Payload& reply) {
            if (self)
                self->OnPayload(reply.IsErrorHappened() || reply.GetResult() != GameServer::eResult::SUCCESS,
                                reply.payload);
        },
        GameServer::eRetry::DialogCancel);
}

// On a phone the platform's store shows its own sheet; the desktop store asks here, and takes no money.
void ShopRyoListControler::OnPayload(bool failed, const std::string& payload) {
    if (m_State != eState::eWaitShopGetPayLoad) return;
    if (failed) return BackToMain();
    // Kept until the player says yes, when UpdateStoreSheet passes it to BuyProduct with the
    // product ID.
    m_PayLoad = payload;
    kit::ShowBusy(false);
    const RDHTypes::ShopItem& pack = m_ItemList[static_cast<size_t>(m_SelectedIndex)];
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetSubTitle(pack.name.empty() ? std::string("宝玉の購入") : pack.name);
        ConfirmWindow::Instance->SetText(
            fmt::format("宝玉{}個を{}円で購入しますか？\n（この版では代金はかかりません）", pack.quantity, pack.price));
        ConfirmWindow::Instance->Open(kTitle);
    }
    m_State = eState::eWaitStoreSheet;
}

// A menu that closes while a purchase is being asked, as when a battle takes the screen, takes the question with it,
// and the answers on their way for it: nobody would answer it over the next screen.
void ShopRyoListControler::EndQuestion() {
    switch (m_State) {
        case eState::eWaitStoreSheet:
            if (ConfirmWindow::Instance) ConfirmWindow::Instance->CloseImmediate();
            break;
        case eState::eSuccess:
        case eState::eErrorShopParchaseProduct:
            // The message of a purchase made or given up goes unread; what was bought stays bought.
            m_Message.Withdraw();
            // UpdateMessage normally does this after the message is dismissed; it will not run for
            // this purchase once the state is back to eMain.
            PurchaseService::Release();
            break;
        // No window is open yet; the change to eMain is what makes OnPrepared and OnPayload drop a
        // reply that then arrives.
        case eState::eWaitShopGetPayLoad: break;
        // The list request, the idle list and a purchase already handed to the store hold no open
        // question or message, so their state stays.
        default: return;
    }
    BackToMain();
}

void ShopRyoListControler::BackToMain() {
    kit::ShowBusy(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
}

void ShopRyoListControler::AfterUpdateMain() {
    switch (m_State) {
        case eState::eWaitStoreSheet: return UpdateStoreSheet();
        case eState::eWaitShopParchaseProduct: return UpdatePurchase();
        case eState::eSuccess: return UpdateMessage(true);
        case eState::eErrorShopParchaseProduct: return UpdateMessage(false);
        // These three move on by a server reply or a click, so there is nothing to poll.
        case eState::eWaitShopGetList:
        case eState::eMain:
        case eState::eWaitShopGetPayLoad: return;
    }
}

void ShopRyoListControler::UpdateStoreSheet() {
    const ConfirmWindow::eAnswer answer = ConfirmWindow::Instance->GetAnswer();
    if (answer == ConfirmWindow::eAnswer::eNone) return;
    ConfirmWindow::Instance->Close();
    // Any answer but yes counts as declined, and BuyProduct is not called.
    if (answer != ConfirmWindow::eAnswer::eYes) {
        m_Message.Open(kCancelled);
        m_State = eState::eErrorShopParchaseProduct;
        return;
    }
    kit::ShowBusy(true);
    PurchaseService::BuyProduct(m_ItemList[static_cast<size_t>(m_SelectedIndex)].productId, m_PayLoad);
    m_State = eState::eWaitShopParchaseProduct;
}

void ShopRyoListControler::UpdatePurchase() {
    switch (PurchaseService::GetOutcome()) {
        case eOutcome::Cancelled:
            kit::ShowBusy(false);
            m_Message.Open(kCancelled);
            m_State = eState::eErrorShopParchaseProduct;
            return;
        case eOutcome::Failed:
        case eOutcome::NotSupported:
            kit::ShowBusy(false);
            m_Message.Open(kFailed);
            m_State = eState::eErrorShopParchaseProduct;
            return;
        case eOutcome::Succeeded:
            kit::ShowBusy(false);
            // The store's figure is the new total and replaces the balance: with 50 held and 170
            // returned the player has 170, not 220. Without a figure the balance stays as it was,
            // yet success is still reported.
            if (const auto ryo = PurchaseService::GetRyo())
                UserDataManager::Instance().GetPlayerDataManager().ryo = *ryo;
            m_Message.Open(kSucceeded);
            m_State = eState::eSuccess;
            return;
        case eOutcome::None:
        case eOutcome::Waiting: return;
    }
}

void ShopRyoListControler::UpdateMessage(bool success) {
    if (!m_Message.Dismissed()) return;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    PurchaseService::Release();
    m_State = eState::eMain;
    if (!success) return;
    // Set only once the success message is dismissed, although UpdatePurchase has stored the new
    // balance earlier.
    m_Answer = eAnswer::eUpdateRyo;
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eGetRyo, 1, 1);
}

}  // namespace tw
