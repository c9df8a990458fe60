// Asks whether to take one present, with its message.
#pragma once

#include <utility>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class UIDraggablePanel;
namespace RDHTypes {
struct PresentBox;
}

class PresentTopInfoWindow : public CommonWindowController {
    COMPONENT(PresentTopInfoWindow, CommonWindowController);

public:
    // eNone means that no button has been pressed yet; the list page goes on towards the take only
    // for eDecide.
    enum class eAnswer { eNone, eDecide, eCancel };

    void UpdateData(const RDHTypes::PresentBox& present);
    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    // The press is only stored here; PresentTopListController::UpdateDetail acts on it.
    void OnButtonDecide() { m_Answer = eAnswer::eDecide; }
    void OnButtonCancel() { m_Answer = eAnswer::eCancel; }

protected:
    void BeforeOpen() override;
    // A press that was not read is dropped here, so it cannot answer for the next present.
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

private:
    Ref<Label> m_LabelInfo;
    Ref<UIDraggablePanel> m_DraggablePanel;
    eAnswer m_Answer = eAnswer::eNone;
};

ENUM_NAMES(PresentTopInfoWindow::eAnswer, eNone, eDecide, eCancel);

}  // namespace tw
