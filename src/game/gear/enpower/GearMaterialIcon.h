#pragma once

#include "engine/Component.h"
#include "game/master/GearData.h"

namespace tw {

class Sprite;

/// A gear's small icon in the frame of its rank, in a material slot of the generation page or under a dragging
/// finger. Without gear it hides itself.
class GearMaterialIcon : public Component {
    COMPONENT(GearMaterialIcon, Component);

public:
    void UpdateData(const GearPtr& gear);
    /// Greys the icon while its gear is dragged away.
    void SetActiveDisp(bool active);
    const GearPtr& Gear() const { return m_Gear; }

    Ref<Sprite> m_SpriteGearIcon;
    Ref<Sprite> m_SpriteGearIconFrame;

private:
    GearPtr m_Gear;
};

}  // namespace tw
