#pragma once

#include <vector>

#include "game/cards/enpower/CardEnpowerRules.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Sprite;

/// The options of the automatic material choice: level 1 only or any level, and whether rare cards may be taken. It
/// works on its own copy of the options; the screen takes them on "ButtonDecide" and forgets them on "ButtonClose".
class CardEnpowerAutoStateSelectWindow : public CommonWindowController {
    COMPONENT(CardEnpowerAutoStateSelectWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    /// Shows these options and keeps a copy of them.
    void SetFlgArray(const EnpowerRules::AutoOptions& flags);
    const EnpowerRules::AutoOptions& GetFlgArray() const { return m_FlgArray; }
    /// "Button1" to "Button4" change the options; "ButtonDecide" and "ButtonClose" answer.
    void OnClickButton(Ref<SceneObject> button);
    /// The answer, cleared by reading.
    eAnswer GetAnswer();

protected:
    void BeforeOpen() override;
    void BeforeClose() override;
    void JustClose() override;

private:
    void Refresh();

    std::vector<Ref<Sprite>> m_SpriteButtonArray;
    Ref<SceneObject> m_Blocker;
    EnpowerRules::AutoOptions m_FlgArray = EnpowerRules::kDefaultAutoOptions;
    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw
