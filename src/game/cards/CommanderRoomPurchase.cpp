/*
 * Runs the purchase as a small state machine that Update advances by one step per frame. Start
 * goes to the limit message or, through Ask, to the offer; a yes leads either to Kick and the
 * server or to the gem shop, which returns to Ask. While the request is out, Update only waits,
 * and the reply callback moves the flow on to eDone. The terms, the bought room and the gems live
 * in the shared session and player data, which TakeReply refreshes.
 */
#include "game/cards/CommanderRoomPurchase.h"

#include <fmt/format.h>

#include "game/api/PlayerApi.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/cards.h"

namespace tw {

using Answer = ConfirmWindow::eAnswer;

namespace {

// Counts as zero while the session holds no player record.
int BoughtRoom() {
    const GlobalData& session = GlobalData::GetInstance();
    return session.playerGet ? session.playerGet->extraCommanderCapacity : 0;
}

std::string ConfirmText(int price, int step, int capacity) {
    return fmt::format("【武将所持数拡張】\n宝玉を{}個使って武将の所持数を\n{}増やしますか？\n（現在の所持数：{}）",
                       price, step, capacity);
}

}  // namespace

bool CommanderRoomPurchase::IsAtLimit() {
    return BoughtRoom() >= GlobalData::GetInstance().GetCommanderExtraLimit();
}

std::string CommanderRoomPurchase::OfferText() {
    const GlobalData& session = GlobalData::GetInstance();
    const auto level = LevelParam::Get(PlayerData().level);
    // The room shown is the level's own maximum plus what was bought: a maximum of 50 with 10
    // bought reads 60. A level without a row counts as 0.
    return ConfirmText(session.GetCommanderExtraCost(), session.GetCommanderExtraAddNum(),
                       (level ? level->commander_max : 0) + BoughtRoom());
}

bool CommanderRoomPurchase::TakeReply(const RDHPlayerIncrease_Commander_Capacity& reply) {
    if (reply.IsErrorHappened()) return false;
    GlobalData& session = GlobalData::GetInstance();
    // The terms are taken before the success test, so a refused purchase still renews the price
    // and step that the next offer shows. A reply with an error changes nothing.
    session.UpdateCommanderExtra(reply.commanderExtra);
    if (!reply.Succeeded()) return false;
    if (session.playerGet) session.playerGet->extraCommanderCapacity = reply.extraCommanderCapacity;
    PlayerData().ryo = reply.Ryo();
    return true;
}

void CommanderRoomPurchase::Start(ScreenModal& modal, Ref<SceneObject> screen, std::function<void()> bought) {
    m_Modal = &modal;
    m_Screen = std::move(screen);
    m_Bought = std::move(bought);
    if (IsAtLimit()) {
        m_Modal->OpenMessage(GameMessage::Get(Msg::Shop_Error_Card_Limit));
        m_Step = eStep::eLimit;
        return;
    }
    Ask();
}

void CommanderRoomPurchase::Ask() {
    // The text is built anew at each Ask, so an offer that returns after the gem shop shows the
    // current terms.
    ConfirmWindow::Instance->SetText(OfferText());
    // The window is shared: after the gem shop it still carries the subtitle of the pack that was bought.
    ConfirmWindow::Instance->SetSubTitle("");
    m_Modal->OpenConfirm();
    m_Step = eStep::eConfirm;
}

bool CommanderRoomPurchase::Update() {
    switch (m_Step) {
        case eStep::eLimit:
            if (!m_Modal->MessageDone()) return false;
            m_Step = eStep::eNone;
            return true;
        case eStep::eConfirm: {
            const auto answer = m_Modal->Answer(*ConfirmWindow::Instance, {Answer::eYes});
            if (!answer) return false;
            if (*answer != Answer::eYes) {
                m_Step = eStep::eNone;
                return true;
            }
            // Exactly enough gems will do: at a price of 100, a lord with 100 goes on to Kick, and
            // one with 99 goes to the gem shop.
            if (PlayerData().ryo < GlobalData::GetInstance().GetCommanderExtraCost()) {
                // The gem shop lifts the dimmer itself.
                m_Modal->LeaveDimmer();
                m_GemShopFlow.Open(m_Screen, {}, true);
                m_Step = eStep::eShop;
                return false;
            }
            Kick();
            return false;
        }
        case eStep::eShop:
            m_GemShopFlow.UpdateMain();
            if (!m_GemShopFlow.IsEnd()) return false;
            // Bought or not, the lord comes back to the offer.
            m_Modal->End();
            Ask();
            return false;
        // The reply arrives outside Update, so this state carries the end of the flow to the next
        // frame, where the screen is told.
        case eStep::eDone: m_Step = eStep::eNone; return true;
        // While waiting, the reply alone moves the step on. An idle flow answers false too, so
        // true is reported once per run.
        case eStep::eWait:
        case eStep::eNone: return false;
    }
    return false;
}

void CommanderRoomPurchase::Kick() {
    kit::ShowBusy(true);
    // Set before the request goes out; set afterwards, it could overwrite the eDone of a reply
    // that came during the call.
    m_Step = eStep::eWait;
    // The flow lives in its screen's component: while the screen's object lives, so does this.
    GameServer::Player::Increase_Commander_Capacity(
        [this, alive = m_Screen](RDHPlayerIncrease_Commander_Capacity& reply) {
            // The busy sign is taken down before the check on the screen, so it goes away even
            // when the screen has gone. No member may be touched until that check has passed.
            kit::ShowBusy(false);
            if (!alive) return;
            // Success or not, the flow ends here; the difference is that `bought` runs only after
            // a success, when the session already holds the new room.
            if (TakeReply(reply) && m_Bought) m_Bought();
            m_Modal->End();
            m_Step = eStep::eDone;
        },
        GameServer::eRetry::DialogCancel);
}

}  // namespace tw
