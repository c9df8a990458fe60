/*
 * Fills in the cost label of the ability pages and, on the granting page, the opening text that
 * stays until something else replaces it.
 */
#include "game/gear/enpower/GearExtraAbilityPage.h"

#include "game/gear/enpower/GearInfoParameter.h"
#include "game/master/GameMessage.h"
#include "messages/gear_enpower.h"
#include "widgets/Label.h"

namespace tw {

namespace {

constexpr Color kShortColor{1, 0, 0, 1};

}  // namespace

DEFINE_COMPONENT(GearExtraAbilityPage) {
    BINDS(m_GearInfoParam, m_LabelCost);
}

void GearExtraAbilityPage::SetCost(int cost, int battlePoint) {
    m_LabelCost->SetPlainText(std::to_string(cost));
    // Exactly enough points count as enough: a cost of 300 is white with 300 points and red with
    // 299.
    m_LabelCost->SetColor(battlePoint < cost ? kShortColor : Color::White());
}

DEFINE_COMPONENT(GearGrantExtraAbilityController) {
    SETTINGS(m_LabelExplain);
}

void GearGrantExtraAbilityController::Start() {
    if (m_LabelExplain) m_LabelExplain->SetPlainText(GameMessage::Get(Msg::NotGrantExtraAbilityMessage));
}

DEFINE_COMPONENT(GearResetExtraAbilityController) {}

}  // namespace tw
