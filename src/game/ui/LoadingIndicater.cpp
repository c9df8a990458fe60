#include "game/ui/LoadingIndicater.h"

#include <cmath>

#include "base/MathFunc.h"
#include "game/core/clsUiRenderSupport.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(LoadingIndicater) {
    BINDS(m_sprite);
    HANDLERS(OnTweenEnd);
}

void LoadingIndicater::Awake() {
    if (Instance) {
        Object()->Destroy();
        return;
    }
    Instance = this;
}

void LoadingIndicater::Start() {
    clsUiRenderSupport::DispOn(Object());
}

void LoadingIndicater::Update() {
    Spin();
}

// It fills in one second and empties in the next, turning the other way, so it seems to chase its own tail.
void LoadingIndicater::Spin() {
    const bool evenSecond = static_cast<int64_t>(std::floor(mSec)) % 2 == 0;
    m_sprite->SetFillInverted(evenSecond);
    m_sprite->SetFillAmount(MathFunc::PingPong(mSec, 1));
    mSec += Time::UnscaledDelta();
}

void LoadingIndicater::Activate(bool bResetTime) {
    if (!m_fade.MayShow()) return;
    if (bResetTime) mSec = 0;
    Spin();
    m_fade.Show(Object());
}

void LoadingIndicater::Deactivate() {
    m_fade.Hide(Object());
}

void LoadingIndicater::OnTweenEnd() {
    m_fade.End();
}

}  // namespace tw
