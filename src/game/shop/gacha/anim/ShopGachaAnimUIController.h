// The prompt of the draw's swipe: a hand that shows the stroke, over a sensor that takes it.
#pragma once

#include <utility>

#include "engine/Component.h"

namespace tw {

class Sprite;

/// Shown while the clip waits for the swipe that opens the doors. Any release on the sensor counts.
class ShopGachaAnimUIController : public Component {
    COMPONENT(ShopGachaAnimUIController, Component);

public:
    /// The tween group of the hand's stroke.
    static constexpr int TWEEN_GROUP = 10;

    /// Hides the prompt until it is wanted.
    void Setup();
    /// Shows the prompt and starts the hand's stroke from its beginning.
    void EnableSwipeObject();
    void DisableSwipeObject();
    /// Bound to the release of the sensor.
    void OnReleaseSencer() { m_bReleaseSencer = true; }
    /// Whether the sensor was released since the last call.
    bool IsReleraseSencer() { return std::exchange(m_bReleaseSencer, false); }

private:
    Ref<Sprite> m_SpriteHand;
    bool m_bReleaseSencer = false;
};

}  // namespace tw
