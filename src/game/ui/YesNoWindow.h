#pragma once

#include <array>
#include <string>

#include "game/master/GameMessage.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class Sprite;

/// What the two yes/no windows share: a text under a subtitle, a yes and a no button whose captions are pictures, and a
/// touch blocker that is up while the window is open. The buttons must be named "ButtonYes" and "ButtonNo", since the
/// click handlers tell them apart by name.
class YesNoWindow : public CommonWindowController {
    COMPONENT(YesNoWindow, CommonWindowController);

public:
    enum class eButtonText { eYes, eNo };
    static constexpr std::array<const char*, 2> SPRITE_NAME_BUTTON_TEXT = {"UI_main_text_121", "UI_main_text_122"};

    void SetSubTitle(const std::string& text);
    void SetSubTitle(GameMessage::eID id);
    void SetText(const std::string& text);
    void SetText(GameMessage::eID id);
    /// Gives a button the caption picture of `id`.
    void SetYesButtonText(eButtonText id);
    void SetNoButtonText(eButtonText id);
    /// The two buttons, for a guide that points at one and greys the other.
    const Ref<SceneObject>& YesButton() const { return m_ButtonYes; }
    const Ref<SceneObject>& NoButton() const { return m_ButtonNo; }

protected:
    void BeforeOpen() override;
    void JustClose() override;

    Ref<SceneObject> m_ButtonYes;
    Ref<SceneObject> m_ButtonNo;
    Ref<Label> m_Text;
    Ref<Label> m_LabelSubTitle;
    Ref<Sprite> m_SpriteYesButtonText;
    Ref<Sprite> m_SpriteNoButtonText;
    Ref<SceneObject> m_TouchBlocker;
};

ENUM_NAMES(YesNoWindow::eButtonText, eYes, eNo);

}  // namespace tw
