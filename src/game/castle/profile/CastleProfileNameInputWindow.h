#pragma once

#include <utility>

#include "game/ui/NameInputWindow.h"

namespace tw {

/// The profile's name field: it opens on the present name, set with SetInputText. Its buttons call OnClickButton,
/// and the answer is chosen by the button's name.
class CastleProfileNameInputWindow : public NameInputWindow {
    COMPONENT(CastleProfileNameInputWindow, NameInputWindow);

public:
    enum class eAnswer { eNone, eComplete, eClose };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnButtonDecide();
    void OnButtonClose();

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw
