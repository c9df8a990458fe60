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
    const bool gear = m_eSelectButton == SelectButton::eGearSelect;
    CommonWindowController& window = gear ? static_cast<CommonWindowController&>(*m_SortGear) : *m_ConditionWindow;
    if (IsFullyOpen(window)) {
        // A second tap closes the window as it is; the condition window forgets what was switched in it.
        if (!gear) m_ConditionWindow->Cancel();
        m_ListModal.Dismiss();
        return;
    }
    if (window.isOpen()) return;
    if (gear) {
        m_SortGear->SetSortState(m_SortGearState);
    } else {
        m_ConditionWindow->SetSortState(m_SortState);
        m_ConditionWindow->SetFilterRarityArray(m_IconListCard->Order().GetFilterRarityState());
        m_ConditionWindow->SetFilterJobArray(m_IconListCard->Order().GetFilterJobState());
    }
    m_ListModal.Open(window);
}

bool UnitEditManager::IsAnyListWindowOpen() const {
    const bool gearShown = GearWindow::Instance && GearWindow::Instance->isOpen();
    return m_ConditionWindow->isOpen() || m_SortGear->isOpen() || gearShown;
}

// The windows put their switches back as they close, so a decision is taken from them as they answer.
void UnitEditManager::HandleListWindowAnswers() {
    using Answer = ConditionWindowController::eAnswer;
    m_ListModal.Answer(*m_ConditionWindow, [this](ConditionWindowController& window) {
        const Answer answer = window.GetAnswer();
        if (answer == Answer::eDecide) {
            m_SortState = window.GetSelectedSortState();
            m_SortType = window.GetSortType();
            m_IconListCard->Order().SetFilterRarityState(window.GetFilterRarityState());
            m_IconListCard->Order().SetFilterJobState(window.GetFilterJobState());
            m_IconListCard->Sort(m_SortState, m_SortType);
            RefreshLists();
            updateSelectDisp(kCenterObject, m_Decks.GetCurrentPage());
        } else if (answer == Answer::eClose) {
            window.Cancel();
        }
        return answer;
    });
    using GearAnswer = UnitEditGearSortSelectController::eAnswer;
    m_ListModal.Answer(*m_SortGear, [this](UnitEditGearSortSelectController& window) {
        const GearAnswer answer = window.GetAnswor();
        if (answer == GearAnswer::eDecide) {
            m_SortGearState = window.GetSelectedSortState();
            m_IconListGear->Sort(m_SortGearState, false);
            RefreshLists();
            updateSelectDisp(kCenterObject, m_Decks.GetCurrentPage());
        }
        return answer;
    });
    // The gear window keeps showing its gear until it is sent back.
    if (GearWindow::Instance) {
        m_ListModal.Answer(*GearWindow::Instance, [](GearWindow& window) {
            if (window.GetAnswer() == GearWindow::eAnswer::eBack) return true;
            window.Disp();
            return false;
        });
    }
}

void UnitEditManager::OpenGearWindow(const GearPtr& gear) {
    if (!gear || !GearWindow::Instance || GearWindow::Instance->isOpen()) return;
    GearWindow::Instance->UpdateData(gear);
    m_ListModal.Open(*GearWindow::Instance);
}

}  // namespace tw
