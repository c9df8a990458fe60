/*
 * Writes the chosen ally's record and the squad totals handed in with it straight into the labels;
 * the component stores neither, so another choice of helper needs another UpdateData.
 */
#include "game/lobby/sortie/BattleHelperInfo.h"

#include "game/cards/UnitIcon.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BattleHelperInfo) {
    BINDS(m_Icon, m_LabelName, m_LabelLevel, m_LableSoldier, m_LableAttack, m_LableDefense, m_LableIntelligence);
    SETTINGS(m_SpriteIcon);
}

void BattleHelperInfo::UpdateData(const RDHTypes::Friendship& data, const HelperUnitData& unitdata) {
    // The ally's own lead commander, as his rows show him.
    const CardPtr lord = ShownCommander(data);
    m_Icon->Set(lord->cardID, lord->lv, false, lord->limitBreakNum, lord->premiumLimitBreakNum,
                lord->superpremiumLimitBreakNum, lord->arousal, 0);
    m_LabelName->SetPlainText(data.name);
    m_LabelLevel->SetText("城主レベル : " + std::to_string(data.level));
    const std::pair<const Ref<Label>*, int> totals[] = {{&m_LableSoldier, unitdata.soldier()},
                                                        {&m_LableAttack, unitdata.attack()},
                                                        {&m_LableDefense, unitdata.defense()},
                                                        {&m_LableIntelligence, unitdata.intelligence()}};
    // Each label is switched on before it is written, so the totals appear even when the panel had
    // them hidden.
    for (const auto& [label, value] : totals) {
        (*label)->Object()->SetActive(true);
        (*label)->SetText(std::to_string(value));
    }
    // Slots of this array may be empty, so each is tested before its object is switched on.
    for (const Ref<Sprite>& icon : m_SpriteIcon) {
        if (icon) icon->Object()->SetActive(true);
    }
}

}  // namespace tw
