/*
 * Fills the balance window with its explanation and the two gem counts from a player reply.
 */
#include "game/social/OtherHougyokuInfoWindow.h"

#include "game/api/PlayerApi.h"
#include "game/master/GameMessage.h"
#include "messages/other.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(OtherHougyokuInfoWindow) {
    BINDS(m_TextExplain, m_LabelFreeNum, m_LabelPayedNum);
    BUTTONS(OnClickButton, ButtonConfirm);
}

void OtherHougyokuInfoWindow::SetupData(const RDHPlayerGet& reply) {
    m_TextExplain->SetText(GameMessage::Get(Msg::InfoOtherHougyokuExplain));
    // limitedRyo holds the gems given, unlimitedRyo the gems bought; swapping them would misstate
    // the balance.
    m_LabelFreeNum->SetText(std::to_string(reply.player.limitedRyo));
    m_LabelPayedNum->SetText(std::to_string(reply.player.unlimitedRyo));
}

}  // namespace tw
