#pragma once

#include "engine/Component.h"

namespace tw {

/// Lets the driver look at the navigator before the tutorial's steps open his speech window: once the master data is
/// there it has him speak a line of his table, as a step of the tutorial does, follows the chain of lines as the
/// player touches, and closes the window at its end. Only the preview scenes hold it.
class NavigatorPreview : public Component {
    COMPONENT(NavigatorPreview, Component);

protected:
    void Awake() override;
    void Update() override;

private:
    /// The first line, an id of the navigator's table.
    int m_MessageID = 10001;
    bool m_bOpened = false;
};

}  // namespace tw
