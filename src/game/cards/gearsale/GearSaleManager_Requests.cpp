// The sale's questions, its request and what the reply changes.
#include "base/Json.h"
#include "game/api/GearApi.h"
#include "game/cards/UnitEditGearListController.h"
#include "game/cards/gearsale/GearSaleManager.h"
#include "game/data/GearManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/gear_sale.h"
#include "widgets/Button.h"

namespace tw {

namespace {

using Answer = ConfirmWindow::eAnswer;

}  // namespace

void GearSaleManager::OpenQuestion(GameMessage::eID text, GameMessage::eID title, eState next) {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetText(GameMessage::Get(text));
    confirm.SetSubTitle(GameMessage::Get(title));
    m_Modal.OpenConfirm(ScreenModal::eLayer::UiFrontGame);
    m_State = next;
}

// Coins above the level's cap are lost, so passing it is asked first.
void GearSaleManager::OnClickDecideButton() {
    if (!IsMain() || m_Slots.IsEmpty()) return;
    const int64_t total = m_Slots.SaleMoney();
    const LevelParam::Ptr level = LevelParam::Get(PlayerData().level);
    const int64_t cap = level ? level->trade_max : 0;
    if (cap >= PlayerData().zeni + total) {
        OpenQuestion(Msg::GearSale_Confirm, Msg::GearSale_ConfirmTitle, eState::eWaitConfirm);
    } else {
        OpenQuestion(Msg::GearSale_Limit, Msg::GearSale_LimitTitle, eState::eWaitMoneyCaution);
    }
}

void GearSaleManager::UpdateWaitQuestion() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    if (*answer != Answer::eYes) {
        m_State = eState::eMain;
        return;
    }
    KickGearSale();
}

void GearSaleManager::KickGearSale() {
    GearSaleBody body;
    for (const GearPtr& gear : m_Slots.Filled()) body.manageIds.push_back(gear->managementID);
    body.zeniTotal = static_cast<int>(PlayerData().zeni);
    // Each piece of a stack may be sold with the same body: the id tells a new sale from this one sent again.
    body.requestId = m_SaleRequestId.For(JsonMapper::ToJson(body));
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_State = eState::eWaitCommanderSale;
    GameServer::Gear::Sell(Bind(this, &GearSaleManager::CallbackGearSale), body, GameServer::eRetry::None);
}

void GearSaleManager::CallbackGearSale(const RDHGearSell& reply) {
    kit::ShowBusy(false);
    const bool transport = reply.IsErrorHappened();
    m_SaleRequestId.Answered(reply.GetResult() == GameServer::eResult::ERROR);
    if (transport && KWwww::Instance().error() == KWwww::eError::Timeout) {
        // The server is taken to have sold the gear whose answer never came.
        PlayerData().AddZeni(m_Slots.SaleMoney());
        return LeaveToTitle(Msg::GearSale_Timeout);
    }
    if (!transport && reply.GetResult() == GameServer::eResult::COMMANDER_MANAGEID_NOT_EXIST) {
        PlayerData().AddZeni(m_Slots.SaleMoney());
        return LeaveToTitle(Msg::GearSale_NotExist);
    }
    if (transport || !reply.Succeeded()) {
        OpenQuestion(Msg::GearSale_Retry, Msg::GearSale_RetryTitle, eState::eErrorGearSale);
        return;
    }
    m_Modal.End();
    PlayerData().UpdateZeni(reply.zeniTotal);
    // The server takes one piece for each slot; a gear with pieces left stays, as it will after a restart.
    for (const GearPtr& gear : m_Slots.Filled()) {
        if (--gear->count <= 0) OwnedGear().Remove(gear);
    }
    // The save follows the removal, so that it never holds both the coins and the sold gear.
    LocalSaveDataManager::Instance().SaveBoth();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
    m_Slots.Clear();
    CreateSortieGearArray();
    RebuildList();
    UpdateUnitsDisp();
}

void GearSaleManager::UpdateErrorGearSale() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    if (*answer == Answer::eYes) {
        KickGearSale();
        return;
    }
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
}

void GearSaleManager::LeaveToTitle(GameMessage::eID text) {
    m_Modal.OpenMessage(GameMessage::Get(text), ScreenModal::eLayer::UiFrontGame);
    m_State = eState::eErrorNotExistGearSale;
}

void GearSaleManager::UpdateErrorNotExistGearSale() {
    if (!m_Modal.MessageDone()) return;
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_NextMoveState = MOVE_TITLE;
    m_State = eState::eWaitLoadAnim;
}

}  // namespace tw
