#pragma once

#include "engine/Component.h"

namespace tw {

/// Opens one of the shared overlays on a sample screen, for looking at it: the scenes named "Sheet" and the overlay's
/// name hold one each. Nothing in the game uses it.
class UIKitSheet : public Component {
    COMPONENT(UIKitSheet, Component);

public:
    enum class eShow { Confirm, FitToText, Error, WaitConfirm, Banner, Balloons, Loading, LoadCover, List, Drawer };

protected:
    void Update() override;

private:
    void Place();
    void Show();
    void ShowBanner();
    void ShowBalloons();
    void ShowList();

    eShow m_show = eShow::Confirm;
    /// The windows switch themselves off in their first update, so they open after it.
    int m_frames = 0;
};

ENUM_NAMES(UIKitSheet::eShow, Confirm, FitToText, Error, WaitConfirm, Banner, Balloons, Loading, LoadCover, List,
           Drawer);

}  // namespace tw
