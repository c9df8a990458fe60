#pragma once

#include "engine/Component.h"

namespace tw {

class BattleGridManager;

/// Passes the touches of the map's background to the grid: press and release, and the wheel as a pinch about the
/// pointer. A tap goes to `m_OnTap` with the cell under the finger.
class BattleGridTouch : public Component {
    COMPONENT(BattleGridTouch, Component);

private:
    void OnPress(bool down);
    void OnScroll(float notches);
    void OnClick();

    Ref<BattleGridManager> m_Grid;
    Handler m_OnTap;
};

}  // namespace tw
