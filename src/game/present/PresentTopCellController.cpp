/*
 * Fills one list cell from a present; PresentTopListController calls it again with another entry
 * whenever the list is laid out anew.
 */
#include "game/present/PresentTopCellController.h"

#include "game/present/PresentReceipt.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(PresentTopCellController) {
    BINDS(m_LabelTitle, m_LabelReward, m_MaterialObject, m_SpriteMaterialIcon, m_LabelMaterialNum, m_LabelTime);
}

void PresentTopCellController::UpdateData(const RDHTypes::PresentBox& present) {
    m_LabelTitle->SetText(present.title);
    m_LabelTime->SetText(LimitText(present));
    const bool currency = IsCurrencyRow(present.kind);
    // Cells are reused, so both halves are switched on every call; otherwise a currency's icon
    // could stay beside the next present's reward text.
    m_MaterialObject->SetActive(currency);
    m_LabelReward->Object()->SetActive(!currency);
    if (currency) {
        m_SpriteMaterialIcon->SetSpriteName(CurrencyIcon(present.kind));
        m_LabelMaterialNum->SetText(std::to_string(present.amount));
    } else {
        m_LabelReward->SetText(RewardText(present));
    }
}

}  // namespace tw
