#pragma once

#include "engine/Component.h"
#include "game/ui/IndicatorFade.h"

namespace tw {

class Sprite;

/// The small busy sign shown while requests and loads run: a radial sprite that fills and empties once a second. It
/// fades in and out with tween group 70, whose end its tweener reports to OnTweenEnd.
class LoadingIndicater : public Component {
    COMPONENT(LoadingIndicater, Component);

public:
    static constexpr int kTweenGroup = IndicatorFade::kTweenGroup;

    /// The first indicator; a second one destroys itself.
    static inline Ref<LoadingIndicater> Instance;

    /// Only while hidden or hiding: fades in, with the spin from its start when `bResetTime` is set.
    void Activate(bool bResetTime);
    /// Fades out, unless it is hidden or doing so already.
    void Deactivate();
    void OnTweenEnd();

    bool IsHide() const { return m_fade.IsHidden(); }
    bool IsDisp() const { return m_fade.IsShown(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Spin();

    Ref<Sprite> m_sprite;
    float mSec = 0;
    IndicatorFade m_fade;
};

}  // namespace tw
