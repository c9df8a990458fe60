// Lets the driver look at the town's direction window, which no flow of the town opens: once the town is set up it
// fills and opens the window for the first building of the town that turns to more than one side, and stands in for
// the town screen: it closes the window once the window has an answer.
#pragma once

#include "engine/Component.h"

namespace tw {

class BuildDirectionSelectWindow;

class CastleWindowsPreview : public Component {
    COMPONENT(CastleWindowsPreview, Component);

protected:
    void Update() override;

private:
    void Show();
    /// Closes the window shown once it answers.
    void Poll();

    Ref<BuildDirectionSelectWindow> m_Window;
    bool m_bDone = false;
};

}  // namespace tw
