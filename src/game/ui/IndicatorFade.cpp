#include "game/ui/IndicatorFade.h"

#include "widgets/UITweener.h"

namespace tw {

void IndicatorFade::Show(const Ref<SceneObject>& object) {
    m_hiding = false;
    m_hidden = false;
    PlayTween(object, true, kTweenGroup);
}

bool IndicatorFade::Hide(const Ref<SceneObject>& object) {
    // A hidden sign has nothing to fade; playing its fade-out again would keep a tween running for callers that ask
    // once a frame, and the screen would never settle.
    if (m_hiding || m_hidden) return false;
    m_hiding = true;
    PlayTween(object, false, kTweenGroup);
    m_shown = false;
    return true;
}

bool IndicatorFade::End() {
    if (!m_hiding) {
        m_shown = true;
        return false;
    }
    m_hiding = false;
    m_hidden = true;
    return true;
}

}  // namespace tw
