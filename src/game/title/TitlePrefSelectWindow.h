#pragma once

#include <string>
#include <vector>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class Label;
class Sprite;
class TextInput;

/// The home prefecture, one button for each of the 47. Its buttons call OnClickButton, and the answer is chosen by the
/// button's name.
class TitlePrefSelectWindow : public CommonWindowController {
    COMPONENT(TitlePrefSelectWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };

    /// Returns the answer and forgets it.
    eAnswer GetAnswer() { return std::exchange(m_Answor, eAnswer::eNone); }
    void OnClickButton(Ref<SceneObject> button);

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    /// -1 for none.
    int GetSelectedPref() const { return m_SerectedPref; }
    /// Marks one prefecture. -1 marks none and makes the decide button grey and untouchable until one is touched.
    void SetSelectedPref(int pref);

protected:
    void BeforeOpen() override { m_Answor = eAnswer::eNone; }
    void BeforeClose() override { m_Answor = eAnswer::eNone; }

    std::vector<Ref<Button>> m_ButtonArray;
    std::vector<Ref<Sprite>> m_SpriteButtonBackArray;
    Ref<Button> m_ButtonDecide;
    int m_SerectedPref = -1;
    eAnswer m_Answor = eAnswer::eNone;
};

}  // namespace tw
