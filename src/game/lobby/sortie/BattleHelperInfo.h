// The chosen battle helper on the sortie screen: the ally's lead commander, the ally's name and castle-lord level, and
// the squad's soldiers, attack, defence and intelligence.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/api/records/Social.h"

namespace tw {

class Label;
class Sprite;
class UnitIcon;

class BattleHelperInfo : public Component {
    COMPONENT(BattleHelperInfo, Component);

public:
    /// The squad's totals, as the ally's record gives them.
    struct HelperUnitData {
        int soldier = 0, attack = 0, defense = 0, intelligence = 0;
    };

    Ref<UnitIcon> m_Icon;
    Ref<Label> m_LabelName, m_LabelLevel;
    Ref<Label> m_LableSoldier, m_LableAttack, m_LableDefense, m_LableIntelligence;
    /// What stands beside the four totals.
    std::vector<Ref<Sprite>> m_SpriteIcon;

    static HelperUnitData TotalsOf(const RDHTypes::Friendship& data);
    void UpdateData(const RDHTypes::Friendship& data, const HelperUnitData& unitdata);
};

}  // namespace tw
