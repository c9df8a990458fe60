#pragma once

#include "engine/Component.h"

namespace tw {

class UnitEditManager;

/// Opens the deck editor by itself, as the castle does when the lord picks deck editing: it sets the editor up once
/// its object is shown (and the gear icons have come), runs it every frame, and when it hands back a move state sends
/// the decks, waits for the server and closes the screen.
class UnitEditPreview : public Component {
    COMPONENT(UnitEditPreview, Component);

protected:
    void Update() override;

private:
    enum class eState { eWait, eRun, eLeave };

    Ref<UnitEditManager> m_Editor;
    eState m_State = eState::eWait;
    bool m_bGearRequested = false;
};

}  // namespace tw
