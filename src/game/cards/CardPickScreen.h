#pragma once

#include "game/cards/UnitEditListHost.h"
#include "game/cards/detail/CastleDragIconController.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/ui/ScreenKit.h"

namespace tw {

/// What the enhancement and sale screens share: a sub-scene of the castle that the commander list serves, whose cards
/// the lord picks by tap or by drag over a touch blocker, and that leaves for the title behind the load animation once
/// the client's cards no longer match the server's.
class CardPickScreen : public SubSceneScreen, public UnitEditListHost {
    COMPONENT(CardPickScreen, SubSceneScreen);

public:
    // Move states handed to the castle.

    static constexpr const char* TAB_SELECTED = "UI_main_window_menu_tab02";
    static constexpr const char* TAB_UNSELECTED = "UI_main_window_menu_tab03";

    int GetMoveState() const override { return m_MoveState; }
    bool IsScreenActive() const override;
    /// Gives a pressed cell its released look, for a pause of the application.
    void OnAppricationPauseForCommonManage();

protected:
    /// Registers the screen under its scene's name and with the commander list; the screen stays hidden until the
    /// castle opens it, unless its scene says it is shown at load.
    void Awake() override;
    void OnDestroy() override;
    virtual const char* SceneName() const = 0;
    virtual void ForgetInstance() = 0;
    /// Ends the press and any drag, giving what was pressed its look back.
    virtual void ForgetPress() = 0;

    /// Once the error's message is read, covers the screen and answers true: the screen then waits in
    /// UpdateWaitLoadAnim.
    bool CoverForTitle();
    /// Hands the castle the move chosen once the cover is down.
    void UpdateWaitLoadAnim();

    int m_MoveState = MOVE_NONE;
    int m_NextMoveState = MOVE_NONE;
    bool m_bShownAtLoad = false;
    Ref<SceneObject> m_PressedObject;
    CardDragIcon m_DragIcon;
    ScreenModal m_Modal;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_DragIconTemplate;
};

}  // namespace tw
