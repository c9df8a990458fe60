// Lets the driver look at the login bonus window before the castle's notices open it: once the town is set up it
// fills the window from the session's login reply and player record, and opens it over the dimmer.
#pragma once

#include "engine/Component.h"

namespace tw {

class CastleLoginBonusWindow;

class CastleLoginBonusPreview : public Component {
    COMPONENT(CastleLoginBonusPreview, Component);

protected:
    void Update() override;

private:
    Ref<CastleLoginBonusWindow> m_Window;
    bool m_bStarted = false;
    bool m_bOpened = false;
};

}  // namespace tw
