#include "widgets/Panel.h"

namespace tw {

DEFINE_COMPONENT(Panel) {
    SETTINGS(m_alpha, m_depth, m_clip, m_clipping, m_softness, m_queue, m_materialQueues);
}

void Panel::FinishLoading() {
    m_alpha = Clamp01(m_alpha);
    // A scene file that gives a clip range means it to clip.
    if (m_clipping == Clipping::None && (m_clip.z > 0 || m_clip.w > 0)) m_clipping = Clipping::Hard;
}

}  // namespace tw
