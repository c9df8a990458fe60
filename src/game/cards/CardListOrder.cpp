/*
 * Keeps a sort key and a direction for a commander list and carries them between the list, its
 * condition window and the key label. The filters live in the list's own order object, so they are
 * copied into the window when it opens and back on a decision. Attach must run before the other
 * methods, which use its three references unchecked.
 */
#include "game/cards/CardListOrder.h"

#include "game/cards/UnitEditListController.h"
#include "game/cards/sort/ConditionWindowController.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Label.h"

namespace tw {

void CardListOrder::Attach(Ref<UnitEditListController> list, Ref<ConditionWindowController> window,
                           Ref<Label> keyLabel) {
    m_List = list;
    m_Window = window;
    m_KeyLabel = keyLabel;
}

void CardListOrder::SetUpList() const {
    m_List->SetUp(m_Key);
    m_KeyLabel->SetPlainText(UnitEditListSort::SORTTYPE[m_Key]);
}

void CardListOrder::SortList() const {
    m_List->Sort(m_Key, m_Direction);
}

void CardListOrder::OpenWindow(ScreenModal& modal) const {
    m_Window->SetSortState(m_Key);
    m_Window->SetFilterRarityArray(m_List->Order().GetFilterRarityState());
    m_Window->SetFilterJobArray(m_List->Order().GetFilterJobState());
    modal.Open(*m_Window);
}

bool CardListOrder::TakeAnswer(ScreenModal& modal, const std::function<void()>& rebuild) {
    using Answer = ConditionWindowController::eAnswer;
    const auto answer = modal.Answer(*m_Window, [&](ConditionWindowController& window) {
        const Answer given = window.GetAnswer();
        // Key, direction and filters are all stored before rebuild runs, so the new layout can
        // read the complete order.
        if (given == Answer::eDecide) {
            m_Key = window.GetSelectedSortState();
            m_Direction = window.GetSortType();
            m_List->Order().SetFilterRarityState(window.GetFilterRarityState());
            m_List->Order().SetFilterJobState(window.GetFilterJobState());
            rebuild();
            m_KeyLabel->SetPlainText(UnitEditListSort::SORTTYPE[m_Key]);
        } else if (given == Answer::eClose) {
            window.Cancel();
        }
        return given;
    });
    // True for a close as well, although only a decision changes the order.
    return answer.has_value();
}

}  // namespace tw
