#pragma once

#include <string>

#include "game/master/GameMessage.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;

/// What the windows with a single button share: a text, a title picture, the button's caption picture, a touch blocker
/// that is up while the window is open, and a press that is read once.
class OneButtonWindow : public CommonWindowController {
    COMPONENT(OneButtonWindow, CommonWindowController);

public:
    void SetText(const std::string& text);
    /// Only the text; no paging and no sizing.
    void SetText(GameMessage::eID id);

    using CommonWindowController::Open;
    /// Opens with this title picture; "UI_main_text_030" is the usual one.
    void Open(const std::string& spriteNameTitle);

    /// Whether the button was pressed while the window is open. Every read clears the press.
    bool IsPushButton();
    /// Hides the button of a message that must not be dismissed; the next opening shows it again.
    void SetButtonVisible(bool visible);
    /// The look of the load-failure dialog: the text in the game font at `pos` and `size`, another caption, and the
    /// button at `buttonPos`, without its sinking when pressed. It is not undone afterwards.
    void SetTextInfo_forLoadFailedDialog(const std::string& text, Vector3 pos, float size,
                                         const std::string& spriteName, Vector3 buttonPos);

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

    Ref<Label> m_LabelText;
    Ref<Button> m_Button;
    Ref<Label> m_LabelText_GFont;
    Ref<Sprite> m_ButtonText;
    Ref<Sprite> m_Title;
    Ref<SceneObject> m_TouchBlocker;
    bool m_bPushButton = false;
};

}  // namespace tw
