#pragma once

#include "engine/Ref.h"

namespace tw {

class SceneObject;

/// How a busy sign fades in and out with the tweens of group 70 on its object: hidden, fading in, shown, fading out.
/// The sign reports the end of each tween to End.
class IndicatorFade {
public:
    static constexpr int kTweenGroup = 70;

    /// A sign fades in only while it is hidden or on its way out.
    bool MayShow() const { return m_hidden || m_hiding; }
    void Show(const Ref<SceneObject>& object);
    /// Fades out, unless it is hidden or doing so already; false then.
    bool Hide(const Ref<SceneObject>& object);
    /// True when the tween that ended has hidden the sign.
    bool End();

    bool IsHidden() const { return m_hidden; }
    bool IsShown() const { return m_shown; }

private:
    bool m_hiding = false;
    bool m_hidden = true;
    bool m_shown = false;
};

}  // namespace tw
