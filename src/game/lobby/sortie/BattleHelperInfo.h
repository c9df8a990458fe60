// The chosen battle helper on the sortie screen: the ally's lead commander, the ally's name and castle-lord level, and
// the squad's soldiers, attack, defence and intelligence as HelperUnitData counts them.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/api/records/Social.h"
#include "game/cards/detail/HelperUnitData.h"

namespace tw {

class Label;
class Sprite;
class UnitIcon;

class BattleHelperInfo : public Component {
    COMPONENT(BattleHelperInfo, Component);

public:
    Ref<UnitIcon> m_Icon;
    Ref<Label> m_LabelName, m_LabelLevel;
    Ref<Label> m_LableSoldier, m_LableAttack, m_LableDefense, m_LableIntelligence;
    /// What stands beside the four totals.
    std::vector<Ref<Sprite>> m_SpriteIcon;

    void UpdateData(const RDHTypes::Friendship& data, const HelperUnitData& unitdata);
};

}  // namespace tw
