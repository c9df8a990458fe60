#pragma once

#include <functional>

#include "engine/Ref.h"
#include "game/cards/deck/UnitEditDetailWindowController.h"
#include "game/master/CardData.h"

namespace tw {

class ScreenModal;
class SceneObject;

/// The small card of a commander that the lord touched long on a card screen's list, and from its detail button the
/// large commander panel over the hidden screen, which comes back to the small card when it closes. The screen opens
/// it with the card and calls Update every frame until it answers: eBack, or eUnitEdit where the window offers the
/// deck editor. A favourite flip, which the window has already had the server agree to, is the card's own flag
/// turning; `flipped` then runs, for the screen to follow it.
class CommanderPopup {
public:
    using eAnswer = UnitEditDetailWindowController::eAnswer;

    void Open(ScreenModal& modal, UnitEditDetailWindowController& window, Ref<SceneObject> screen, CardPtr card,
              std::function<void(const CardPtr&)> flipped = {});
    /// One frame; eNone while the small card or the large panel is up.
    eAnswer Update();
    bool IsOpen() const { return m_Card != nullptr; }

private:
    eAnswer UpdateWindow();
    void UpdatePanel();

    ScreenModal* m_Modal = nullptr;
    Ref<UnitEditDetailWindowController> m_Window;
    Ref<SceneObject> m_Screen;
    CardPtr m_Card;
    std::function<void(const CardPtr&)> m_Flipped;
    bool m_bPanel = false;
};

}  // namespace tw
