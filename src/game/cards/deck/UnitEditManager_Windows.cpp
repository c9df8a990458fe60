// The deck editor's sort windows and the gear window: the commander list is ordered and filtered in the condition
// window, the gear list in the gear sort window, and a long touch on a gear shows it in the game's gear window.
#include "game/cards/UnitEditGearListController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/deck/UnitEditManager.h"
#include "game/cards/sort/ConditionWindowController.h"
#include "game/cards/sort/UnitEditGearSortSelectController.h"
#include "game/gear/GearWindow.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

namespace {

using WindowState = CommonWindowController::eWindowState;

bool IsFullyOpen(const CommonWindowController& window) {
    return window.GetWindowState() == WindowState::eOpen;
}

}  // namespace

void UnitEditManager::OnClickSortButton() {
    if (m_State != eState::eMain) return;
    if (m_eSelectButton == SelectButton::eGearSelect) {
        if (IsFullyOpen(*m_SortGear)) {
            HideDimmer();
            m_SortGear->Close();
            return;
        }
        if (m_SortGear->isOpen()) return;
        ShowDimmer();
        m_SortGear->SetSortState(m_SortGearState);
        m_SortGear->Open();
        return;
    }
    if (IsFullyOpen(*m_ConditionWindow)) {
        HideDimmer();
        m_ConditionWindow->Cancel();
        m_ConditionWindow->Close();
        return;
    }
    if (m_ConditionWindow->isOpen()) return;
    ShowDimmer();
    m_ConditionWindow->SetSortState(m_SortState);
    m_ConditionWindow->SetFilterRarityArray(m_IconListCard->Order().GetFilterRarityState());
    m_ConditionWindow->SetFilterJobArray(m_IconListCard->Order().GetFilterJobState());
    m_ConditionWindow->Open();
}

bool UnitEditManager::IsAnyListWindowOpen() const {
    const bool gearShown = GearWindow::Instance && GearWindow::Instance->isOpen();
    return m_ConditionWindow->isOpen() || m_SortGear->isOpen() || gearShown;
}

void UnitEditManager::HandleListWindowAnswers() {
    using Answer = ConditionWindowController::eAnswer;
    if (IsFullyOpen(*m_ConditionWindow)) {
        switch (m_ConditionWindow->GetAnswer()) {
            case Answer::eDecide:
                m_SortState = m_ConditionWindow->GetSelectedSortState();
                m_SortType = m_ConditionWindow->GetSortType();
                // The window puts its switches back as it closes, so the list takes copies first.
                m_IconListCard->Order().SetFilterRarityState(m_ConditionWindow->GetFilterRarityState());
                m_IconListCard->Order().SetFilterJobState(m_ConditionWindow->GetFilterJobState());
                m_IconListCard->Sort(m_SortState, m_SortType);
                m_ConditionWindow->Close();
                HideDimmer();
                RefreshLists();
                updateSelectDisp(kCenterObject, m_Decks.GetCurrentPage());
                break;
            case Answer::eClose:
                HideDimmer();
                m_ConditionWindow->Cancel();
                m_ConditionWindow->Close();
                break;
            case Answer::eNone: break;
        }
    }
    using GearAnswer = UnitEditGearSortSelectController::eAnswer;
    if (IsFullyOpen(*m_SortGear)) {
        switch (m_SortGear->GetAnswor()) {
            case GearAnswer::eDecide:
                m_SortGearState = m_SortGear->GetSelectedSortState();
                m_IconListGear->Sort(m_SortGearState, false);
                m_SortGear->Close();
                HideDimmer();
                RefreshLists();
                updateSelectDisp(kCenterObject, m_Decks.GetCurrentPage());
                break;
            case GearAnswer::eClose:
                HideDimmer();
                m_SortGear->Close();
                break;
            case GearAnswer::eNone: break;
        }
    }
    if (GearWindow::Instance && IsFullyOpen(*GearWindow::Instance)) {
        if (GearWindow::Instance->GetAnswer() == GearWindow::eAnswer::eBack) {
            HideDimmer();
            GearWindow::Instance->Close();
        } else {
            GearWindow::Instance->Disp();
        }
    }
}

void UnitEditManager::OpenGearWindow(const GearPtr& gear) {
    if (!gear || !GearWindow::Instance || GearWindow::Instance->isOpen()) return;
    ShowDimmer();
    GearWindow::Instance->UpdateData(gear);
    GearWindow::Instance->Open();
}

}  // namespace tw
