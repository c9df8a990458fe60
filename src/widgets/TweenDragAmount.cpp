/*
 * Scrolls a UIDraggablePanel by blending two drag amounts, of which only x and y are passed on.
 */
#include "widgets/Tweens.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(TweenDragAmount) {
    SETTINGS(from, to, m_DraggablePanel);
}

Ref<TweenDragAmount> TweenDragAmount::Begin(const Ref<SceneObject>& object, float duration) {
    Ref<TweenDragAmount> tweener = UITweener::Begin<TweenDragAmount>(object, duration);
    if (duration <= 0) {
        tweener->Sample(1, true);
        tweener->SetEnabled(false);
    }
    return tweener;
}

void TweenDragAmount::OnUpdate(float factor, bool) {
    // The panel is looked up once and then kept; while none is found, each update looks again and
    // does nothing.
    if (!m_DraggablePanel) m_DraggablePanel = GetComponent<UIDraggablePanel>();
    if (!m_DraggablePanel) return;
    const Vector3 amount = from * (1 - factor) + to * factor;
    m_DraggablePanel->SetDragAmount(amount.x, amount.y, false);
}

}  // namespace tw
