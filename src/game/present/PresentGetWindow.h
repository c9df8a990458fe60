// The receipt of a take: first the currencies counting up from the player's values, then a page for each thing that
// was opened, then the names of the commanders and items. Each part waits for its taps; the window answers once all
// have been shown.
#pragma once

#include <memory>
#include <utility>

#include "game/present/PresentReceipt.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Atlas;
class PresentGetImageAndText;
class PresentGetParams;
class PresentGetTextScrollController;

class PresentGetWindow : public CommonWindowController {
    COMPONENT(PresentGetWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eDone };
    enum class State { Idle, ParamsOpen, ParamsCloseWait, ImageOpen, ImageCloseWait, TextOpen, TextCloseWait, Close };

    /// Prepares the parts from the player's values before the take is applied. False when there is nothing to
    /// show, and then the window is not to be opened.
    bool SetPresentList(const PresentList& taken, const RDHPresent_BoxTake* take, const RDHPresent_BoxTake_Many* many);
    /// Done once every part has been tapped through.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// The tap on the window, which goes to the part on show.
    void OnClickButton();

    void SetAtlasBGEffect(std::shared_ptr<Atlas> atlas);
    bool IsClose() const { return m_State == State::Idle; }
    State GetState() const { return m_State; }

protected:
    void UpdateMain() override;
    /// A window closed before its receipt was read through, as when the box is put away under it, starts afresh:
    /// the next take does not go on from the part it had reached.
    void JustClose() override;

private:
    Ref<PresentGetParams> m_PresentGetParams;
    Ref<PresentGetImageAndText> m_PresentGetImageAndText;
    Ref<PresentGetTextScrollController> m_PresentGetTextScrollController;

    Receipt m_Receipt;
    State m_State = State::Idle;
    eAnswer m_Answer = eAnswer::eNone;
};

ENUM_NAMES(PresentGetWindow::eAnswer, eNone, eDone);
ENUM_NAMES(PresentGetWindow::State, Idle, ParamsOpen, ParamsCloseWait, ImageOpen, ImageCloseWait, TextOpen,
           TextCloseWait, Close);

}  // namespace tw
