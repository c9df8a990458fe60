#pragma once

#include "engine/Component.h"
#include "game/api/records/Gear.h"
#include "game/master/GearData.h"

namespace tw {

class Sprite;

/// A small gear icon in a screen's layout: the gear's picture in the frame of its rank. Screens that list what a
/// reward or an expedition brings show gear through it, and read the gear back to open the gear window.
class GearIcon : public Component {
    COMPONENT(GearIcon, Component);

public:
    /// Shows the gear of a wire record (its id and level). A gear that the tables lack leaves the sprites as they
    /// were and clears the gear.
    void SetupIcon(const RDHTypes::DeckGear& gearInfo);
    const GearPtr& GetGearData() const { return m_GearData; }
    void Clear() { m_GearData = nullptr; }

    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteFrame;

private:
    GearPtr m_GearData;
};

}  // namespace tw
