/*
 * Runs a short timed slide: Start picks the target, each UpdateMain moves the panel a step, and
 * the finished flag then stays up until ResetFinished.
 */
#include "widgets/DragFit.h"

#include <cmath>

#include "engine/Time.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

void DragFit::SetDraggablePanel(UIDraggablePanel& panel) {
    m_DraggablePanel = &panel;
    if (const Ref<Panel> clipping = panel.GetPanel()) m_InitClipRange = clipping->ClipRange();
}

float DragFit::Remainder(Vector3 position) const {
    // fmod keeps the sign of the distance, so with cells of 100 and base 0, both 230 and -230
    // slide towards the base, to 200 and -200.
    return m_CellHeight == 0 ? 0 : std::fmod(position.x - m_BaseLocalPosition.x, m_CellHeight);
}

void DragFit::Start(Vector3 source) {
    m_CurrentPos = m_SrcPos = source;
    m_DstPos = {source.x - Remainder(source), source.y, source.z};
    m_fTimer = 0;
    m_bStart = true;
    m_Offset = Vector3(0);
}

void DragFit::UpdateMain() {
    if (!m_bStart) return;
    m_fTimer += Time::Delta();
    float t = m_fTimer / FIT_TIME;
    if (t > 1) {
        m_bStart = false;
        m_bFinished = true;
        // Clamping makes the last step land exactly on the target.
        t = 1;
    }
    const Vector3 position = m_SrcPos * (1 - t) + m_DstPos * t;
    m_Offset = m_CurrentPos - position;
    m_CurrentPos = position;
    if (m_DraggablePanel) m_DraggablePanel->SetPos(position);
}

void DragFit::ResetFinished() {
    if (m_DraggablePanel) {
        if (const Ref<Panel> panel = m_DraggablePanel->GetPanel()) {
            panel->SetClipRange({0, m_InitClipRange.y, m_InitClipRange.z, m_InitClipRange.w});
        }
    }
    m_bFinished = false;
}

}  // namespace tw
