// Buying with gems from the deck editor: one more deck, or room for more commanders.
#include <fmt/format.h>

#include "game/api/PlayerApi.h"
#include "game/cards/CommanderRoomPurchase.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/deck/UnitEditManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/ConfirmWindow.h"
#include "messages/cards.h"

namespace tw {

namespace {

using Answer = ConfirmWindow::eAnswer;

std::string DeckConfirmText(int price, int decks) {
    return fmt::format("【部隊追加】\n宝玉を{}個使って部隊を1つ増やしますか？\n（現在の部隊数：{}）", price, decks);
}

}  // namespace

// ---- One more deck ----

void UnitEditManager::OnClickDeckIncleaseButton() {
    if (m_State != eState::eMain || IsFriend()) return;
    const GlobalData& session = GlobalData::GetInstance();
    if (session.GetDeckNum() >= session.GetMaxDeckNum()) {
        OpenError(GameMessage::Get(Msg::Shop_Error_Deck_Limit), eState::eErrorNormal);
        return;
    }
    QueueConfirm(DeckConfirmText(session.GetAddDeckCost(), session.GetDeckNum()));
    m_State = eState::eConfirmAddDeckLimit;
}

// A purchase asked in the shared confirmation: no goes back to the page, yes with too few gems opens the gem shop in
// `shortOfGems`, and yes with enough sends it and waits in `waiting`.
void UnitEditManager::AnswerPurchase(int cost, eState shortOfGems, void (UnitEditManager::*send)(), eState waiting) {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    if (*answer != Answer::eYes) {
        m_State = eState::eMain;
        return;
    }
    if (PlayerData().ryo < cost) {
        // The gem shop lifts the dimmer itself.
        m_Modal.LeaveDimmer();
        m_GemShopFlow.Open(Object(), {}, true);
        m_State = shortOfGems;
        return;
    }
    kit::ShowBusy(true);
    (this->*send)();
    m_State = waiting;
}

// Both the purchase and the question about the shop are asked in the shared confirmation: the state tells which.
void UnitEditManager::UpdateConfirmAddDeckLimit() {
    AnswerPurchase(GlobalData::GetInstance().GetAddDeckCost(), eState::eGemShopFlow, &UnitEditManager::kickAddDeck,
                   eState::eWaitAddDeckLimit);
}

void UnitEditManager::kickAddDeck() {
    // The page's edits that were not committed go, so that the new model starts from what was kept.
    if (m_Decks.RevertUnitFilledArray(PlayerData())) RefreshLists();
    GameServer::Player::Increase_Deck_Capacity(
        [self = Ref<UnitEditManager>(this)](RDHPlayerIncrease_Deck_Capacity& reply) {
            if (!self) return;
            self->callbackAddDeck(reply.IsErrorHappened(), static_cast<int>(reply.GetResult()), reply.GetNetErrorMsg(),
                                  reply.extraDeckCapacity, reply.Ryo());
        },
        GameServer::eRetry::None);
}

// From the gem shop, bought or not, the player comes back to the offer.
void UnitEditManager::UpdateGemShopFlow() {
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    const GlobalData& session = GlobalData::GetInstance();
    QueueConfirm(DeckConfirmText(session.GetAddDeckCost(), session.GetDeckNum()));
    m_State = eState::eConfirmAddDeckLimit;
}

void UnitEditManager::callbackAddDeck(bool transportFailed, int result, const std::string& netError,
                                      int extraDeckCapacity, int gems) {
    kit::ShowBusy(false);
    if (transportFailed || result != 0) {
        std::string text = GameMessage::Get(Msg::ShopGachaErrorMessage) + std::to_string(result);
        if (!netError.empty()) text += "\n" + netError;
        OpenError(text, eState::eAddDeckError);
        return;
    }
    GlobalData& session = GlobalData::GetInstance();
    if (session.playerGet) session.playerGet->extraDeckCapacity = extraDeckCapacity;
    PlayerDataManager& player = PlayerData();
    // The pages committed by a flick are kept with the new deck.
    m_Decks.Store(player);
    player.UpdateDeckCapacity();
    player.ryo = gems;
    m_Decks.createDeckData(player, session.GetDeckNum(), false, IsTutorial(), nullptr);
    updatePageIndicater();
    updateDeckNum();
    m_IconListCard->SetSortieCardArray(m_Decks.CreateSortieCardArray());
    m_IconListCard->UpdateSelectedDisp();
    UpdateUnitsDisp(false);
    LocalSaveDataManager::Instance().Save();
    OpenError(GameMessage::Get(Msg::AddDeckSuccess, GameMessage::eKeyword::NUM1, std::to_string(session.GetDeckNum())),
              eState::eDeckAddEnd);
}

// ---- Room for more commanders ----

void UnitEditManager::OnClickLimitIncleaseButton() {
    if (m_State != eState::eMain || IsFriend()) return;
    if (CommanderRoomPurchase::IsAtLimit()) {
        OpenError(GameMessage::Get(Msg::Shop_Error_Card_Limit), eState::eCardLimitOver);
        return;
    }
    QueueConfirm(CommanderRoomPurchase::OfferText());
    m_State = eState::eConfirmLimitInclease;
}

void UnitEditManager::UpdateConfirmLimitInclease() {
    AnswerPurchase(GlobalData::GetInstance().GetCommanderExtraCost(), eState::eShortRyo,
                   &UnitEditManager::KickLimitInclease, eState::eWaitLimitInclease);
}

void UnitEditManager::KickLimitInclease() {
    GameServer::Player::Increase_Commander_Capacity(
        [self = Ref<UnitEditManager>(this)](RDHPlayerIncrease_Commander_Capacity& reply) {
            kit::ShowBusy(false);
            if (!self) return;
            if (CommanderRoomPurchase::TakeReply(reply)) {
                self->m_IconListCard->SetUp(self->m_SortState);
                self->m_IconListCard->Sort(self->m_SortState, self->m_SortType);
            }
            self->m_Modal.End();
            self->m_State = eState::eMain;
        },
        GameServer::eRetry::DialogCancel);
}

void UnitEditManager::UpdateShortRyo() {
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    m_Modal.End();
    m_State = eState::eMain;
    OnClickLimitIncleaseButton();
}

}  // namespace tw
