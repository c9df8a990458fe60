#pragma once

#include "engine/Component.h"

namespace tw {

class Sprite;

/// The small busy sign shown while requests and loads run: a radial sprite that fills and empties once a second. It
/// fades in and out with tween group 70, whose end its tweener reports to OnTweenEnd.
class LoadingIndicater : public Component {
    COMPONENT(LoadingIndicater, Component);

public:
    static constexpr int kTweenGroup = 70;

    /// The first indicator; a second one destroys itself.
    static inline Ref<LoadingIndicater> Instance;

    /// Only while hidden or hiding: fades in, with the spin from its start when `bResetTime` is set.
    void Activate(bool bResetTime);
    /// Fades out, unless it is doing so already.
    void Deactivate();
    void OnTweenEnd();

    bool IsHide() const { return m_bHide; }
    bool IsDisp() const { return m_bDisp; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Spin();

    Ref<Sprite> m_sprite;
    float mSec = 0;
    bool m_bHiding = false;
    bool m_bHide = true;
    bool m_bDisp = false;
};

}  // namespace tw
