// The gem balance: the gems given and the gems bought, apart.
#pragma once

#include <utility>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
struct RDHPlayerGet;

class OtherHougyokuInfoWindow : public CommonWindowController {
    COMPONENT(OtherHougyokuInfoWindow, CommonWindowController);

public:
    enum class eAnswerState { eNone, eClose };

    // Copies the counts into the labels as text, so the reply is not needed afterwards.
    void SetupData(const RDHPlayerGet& reply);
    // Reading clears the answer, so one press of the confirm button is reported once.
    eAnswerState GetAnswer() { return std::exchange(m_AnswerState, eAnswerState::eNone); }
    void OnButtonConfirm() { m_AnswerState = eAnswerState::eClose; }

protected:
    // Cleared on opening and on closing, so a press that nobody read cannot answer for the next
    // showing.
    void BeforeOpen() override { m_AnswerState = eAnswerState::eNone; }
    void BeforeClose() override { m_AnswerState = eAnswerState::eNone; }

private:
    Ref<Label> m_TextExplain;
    Ref<Label> m_LabelFreeNum;
    Ref<Label> m_LabelPayedNum;
    eAnswerState m_AnswerState = eAnswerState::eNone;
};

ENUM_NAMES(OtherHougyokuInfoWindow::eAnswerState, eNone, eClose);

}  // namespace tw
