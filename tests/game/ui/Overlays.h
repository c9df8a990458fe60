// The shared overlays over a screen with one large button, driven with the fingers as the window would.
#pragma once

#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/ui/CommonWindowController.h"
#include "widgets/Driving.h"
#include "widgets/UICamera.h"

namespace tw {

/// Hears the taps that get through to the screen behind the overlays.
class BehindScreen : public Component {
    COMPONENT(BehindScreen, Component);

public:
    static inline int s_taps = 0;

private:
    void OnClickBehind() { ++s_taps; }
};

struct Overlays : Driving {
    /// Loads the screen and the shared overlays as the game lays them out, and lets their first update switch them off.
    explicit Overlays(std::string_view extra = "") {
        BehindScreen::s_taps = 0;
        Scenes::LoadText("Overlays", fmt::format(R"(
            <Camera name="CameraLow" layers="15" depth="1" script="UICamera"/>
            <Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>
            <Camera name="CameraEnd" layers="19" depth="6" script="UICamera"/>
            <UIRoot name="Screen" layer="15">
              <BehindScreen name="Behind"><Button name="BehindButton" size="1400 900" click="OnClickBehind"/></BehindScreen>
              {}
            </UIRoot>
            <SharedOverlays name="Overlays"/>
            <UIRoot name="Front" layer="19"/>)",
                                                 extra));
        Frames(2);
    }

    /// Runs frames until the window reaches the state, for at most two seconds.
    static bool WaitFor(const CommonWindowController& window, CommonWindowController::eWindowState state) {
        for (int i = 0; i < 60 && window.GetWindowState() != state; ++i) Frames();
        return window.GetWindowState() == state;
    }

    /// The middle of an object's touchable part, in units from the middle of the screen.
    static Vector2 Centre(const Ref<SceneObject>& object) {
        const std::optional<Rect> rect = UICamera::TouchRect(object);
        if (!rect) return {9999, 9999};
        return (rect->Center() - Screen::Size() / 2.0f) * UIRoot::PixelSizeAdjustment();
    }
};

}  // namespace tw
