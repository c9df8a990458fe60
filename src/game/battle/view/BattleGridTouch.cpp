/*
 * Each handler passes one input event straight to m_Grid, which keeps the drag and pinch state.
 */
#include "game/battle/view/BattleGridTouch.h"

#include "engine/input/Input.h"
#include "game/battle/view/BattleGridManager.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(BattleGridTouch) {
    SETTINGS(m_Grid, m_OnTap);
    HANDLERS(OnPress, OnScroll, OnClick);
}

void BattleGridTouch::OnPress(bool down) {
    if (down) {
        // Holds off the grid's pull back over the map until release.
        m_Grid->OnPressBG();
    } else {
        m_Grid->OnReleaseBG();
    }
}

void BattleGridTouch::OnScroll(float notches) {
    m_Grid->OnWheelBG(notches, Input::PointerPosition());
}

void BattleGridTouch::OnClick() {
    const UITouch* touch = UICamera::CurrentTouch();
    // The cell may lie off the map, so m_OnTap's receiver has to test it.
    if (touch) m_OnTap(m_Grid->ScreenPosToGridPos(touch->pos));
}

}  // namespace tw
