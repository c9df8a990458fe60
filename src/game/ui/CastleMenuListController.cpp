/*
 * Runs the fixed steps of a hub page around its hooks, and shows the hint of the stored state
 * again after a delete and on each enable.
 */
#include "game/ui/CastleMenuListController.h"

#include <algorithm>

#include "game/ui/ListArrowController.h"

namespace tw {

DEFINE_COMPONENT(ListHintLine) {}

DEFINE_COMPONENT(CastleMenuListController) {
    SETTINGS(m_Terop, m_ArrowController, m_ServedStates);
}

void CastleMenuListController::Setup(eState state) {
    // Stored before the hook runs, so AfterSetup can already read the new state.
    m_StateMem = state;
    AfterSetup(state);
    ShowHint(state);
}

void CastleMenuListController::Delete() {
    AfterDelete();
    ShowHint(m_StateMem);
}

void CastleMenuListController::OnEnable() {
    Super::OnEnable();
    // Before the first Setup this passes eMax.
    ShowHint(m_StateMem);
    AfterOnEnable();
}

bool CastleMenuListController::IsServe(eState state) const {
    return std::find(m_ServedStates.begin(), m_ServedStates.end(), state) != m_ServedStates.end();
}

void CastleMenuListController::ShowHint(eState state) {
    if (m_Terop) m_Terop->UpdateText(state);
}

}  // namespace tw
