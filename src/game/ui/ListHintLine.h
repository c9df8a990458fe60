// The hint line that a page of the hub's menu window fills from its list state.
#pragma once

#include <string>

#include "engine/Component.h"
#include "game/ui/CastleListState.h"

namespace tw {

/// A one-line hint along the bottom of a screen. The pages know it only by this, so that pages of any feature can
/// share the town's line.
class ListHintLine : public Component {
    COMPONENT(ListHintLine, Component);

public:
    /// Shows the text of a list state, restarting the line's scroll.
    virtual void UpdateText(CastleList::eState state) = 0;
    /// Shows a text of its own, as the screens of the castle's sub-scenes do.
    virtual void UpdateText(const std::string& text) = 0;
};

}  // namespace tw
