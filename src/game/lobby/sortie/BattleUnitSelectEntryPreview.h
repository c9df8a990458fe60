#pragma once

#include "engine/Component.h"

namespace tw {

/// Prepares the entry of a battle against the computer as the battle table does when the lord picks one, so that the
/// castle can open the sortie selection for it before the table is there: the row `battleID`, or the first plain
/// battle that takes a helper. With `autoSelect` the device setting of the automatic deck choice is switched on, as
/// the settings screen would. With `single` the entry is a one-to-one battle on the server instead, taking three decks.
class BattleUnitSelectEntryPreview : public Component {
    COMPONENT(BattleUnitSelectEntryPreview, Component);

public:
    int battleID = 0;
    bool autoSelect = false;
    bool single = false;

protected:
    void Awake() override;

private:
    void PrepareSingle();
};

}  // namespace tw
