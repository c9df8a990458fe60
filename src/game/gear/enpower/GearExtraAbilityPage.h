#pragma once

#include "engine/Component.h"

namespace tw {

class GearInfoParameter;
class Label;

/// A page of the enhancement screen that works on a gear's extra abilities: the gear's panel in its full form and the
/// battle points that the page's action costs.
class GearExtraAbilityPage : public Component {
    COMPONENT(GearExtraAbilityPage, Component);

public:
    /// The cost in red while the player holds fewer points.
    void SetCost(int cost, int battlePoint);

    Ref<GearInfoParameter> m_GearInfoParam;
    Ref<Label> m_LabelCost;
};

/// The page that draws abilities; it asks for a gear until one is picked.
class GearGrantExtraAbilityController : public GearExtraAbilityPage {
    COMPONENT(GearGrantExtraAbilityController, GearExtraAbilityPage);

public:
    Ref<Label> m_LabelExplain;

protected:
    void Start() override;
};

/// The page that removes all abilities of a gear.
class GearResetExtraAbilityController : public GearExtraAbilityPage {
    COMPONENT(GearResetExtraAbilityController, GearExtraAbilityPage);
};

}  // namespace tw
