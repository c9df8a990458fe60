// The prefecture that the ally lists are narrowed to: one button for none and one for each prefecture. The choice
// counts only with the decide button.
#pragma once

#include <utility>
#include <vector>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Sprite;

class FriendTableSortSelectWindow : public CommonWindowController {
    COMPONENT(FriendTableSortSelectWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eDecide, eClose };

    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    eAnswer GetAnswer() { return std::exchange(m_Answor, eAnswer::eNone); }
    int GetSelectedPref() const { return m_SerectedPref; }
    /// Marks the button of a prefecture, or the first one for none (-1).
    void SetSelectedPref(int pref);
    void OnClickButton(Ref<SceneObject> button);

protected:
    void BeforeOpen() override { m_Answor = eAnswer::eNone; }
    void BeforeClose() override { m_Answor = eAnswer::eNone; }

private:
    eAnswer m_Answor = eAnswer::eNone;
    int m_SerectedPref = -1;
    std::vector<Ref<SceneObject>> m_ButtonArray;
    std::vector<Ref<Sprite>> m_SpriteButtonBackArray;
};

}  // namespace tw
