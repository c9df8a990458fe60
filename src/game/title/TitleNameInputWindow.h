#pragma once

#include <utility>

#include "game/ui/NameInputWindow.h"

namespace tw {

/// The lord's name. Its buttons call OnClickButton, and the answer is chosen by the button's name.
class TitleNameInputWindow : public NameInputWindow {
    COMPONENT(TitleNameInputWindow, NameInputWindow);

public:
    enum class eAnswer { eNone, eComplete };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnClickButton(Ref<SceneObject> button);

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }

    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw
