// Lets the driver look at the town's building windows before the town screen opens them: once the town is set up it
// fills and opens the window that `show` names, for the first building of the town (or the one of `buildingID`),
// and stands in for the town screen: it closes the window once the window has an answer.
#pragma once

#include "engine/Component.h"
#include "game/ui/CastleListState.h"

namespace tw {
class CommonWindowController;
}

namespace tw {

class CastleWindowsPreview : public Component {
    COMPONENT(CastleWindowsPreview, Component);

public:
    /// The answer of the last window that the preview closed, for the driver to read.
    static inline int s_LastAnswer = -1;

    enum class eShow { Menu, Selected, Info, Rotation, Destruct, Range, Extention, ReduceTime, Direction, Hub };

protected:
    void Update() override;

private:
    void Show();
    /// Closes the window shown once it answers.
    void Poll();

    eShow m_Show = eShow::Menu;
    Ref<CommonWindowController> m_Window;
    int m_BuildingID = 0;
    CastleList::eState m_HubState = CastleList::eState::eShopTop;
    bool m_bDone = false;
};

ENUM_NAMES(CastleWindowsPreview::eShow, Menu, Selected, Info, Rotation, Destruct, Range, Extention, ReduceTime,
           Direction, Hub);

}  // namespace tw
