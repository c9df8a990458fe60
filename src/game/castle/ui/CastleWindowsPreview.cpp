/*
 * Update waits for the town's setup, calls Show once, and from the next frame on just polls the
 * window.
 */
#include "game/castle/ui/CastleWindowsPreview.h"

#include "engine/World.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/ui/BuildDirectionSelectWindow.h"

namespace tw {

DEFINE_COMPONENT(CastleWindowsPreview) {}

void CastleWindowsPreview::Update() {
    const auto town = CastleMainManager::Instance;
    if (!town || !town->IsSetupEnd()) return;
    if (m_bDone) return Poll();
    // Set before the search, so a town without a fitting building is not searched again every
    // frame.
    m_bDone = true;
    Show();
}

void CastleWindowsPreview::Poll() {
    // Close is called from eOpen alone, so it is not repeated while the window is in another
    // state.
    if (!m_Window || m_Window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
    if (m_Window->GetAnswerState() != BuildDirectionSelectWindow::eAnswerState::eNone) m_Window->Close();
}

void CastleWindowsPreview::Show() {
    for (const auto& candidate : CastleMainManager::Instance->GetObjectManager()->GetObjectArray()) {
        const auto row = candidate ? BuildingParam::Get(candidate->GetID()) : BuildingParam::Ptr();
        // A building with m_RotateDirection 1 has nothing to choose; 2 is the least that
        // qualifies.
        if (!row || !row->m_bRotate || row->m_RotateDirection <= 1) continue;
        m_Window = World::FindComponent<BuildDirectionSelectWindow>(Search::IncludeInactive);
        if (!m_Window) return;
        m_Window->SetupData(candidate);
        m_Window->Open();
        return;
    }
}

}  // namespace tw
