/*
 * Keeps which prefecture button is marked by swapping the back sprites, and stores the number it
 * stands for. A click either records an answer or moves the mark. GetAnswer hands an answer out
 * once, while the chosen number stays for GetSelectedPref.
 */
#include "game/friends/FriendTableSortSelectWindow.h"

#include <algorithm>

#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(FriendTableSortSelectWindow) {
    BINDS(m_ButtonArray, m_SpriteButtonBackArray);
    HANDLERS(OnClickButton);
}

void FriendTableSortSelectWindow::SetSelectedPref(int pref) {
    for (const Ref<Sprite>& back : m_SpriteButtonBackArray) back->SetSpriteName(SPRITENAME_BUTTON_OFF);
    // Button 0 stands for -1, so pref 12 lights back 13. A pref outside the array lights none but
    // is still stored.
    const int index = pref + 1;
    if (index >= 0 && index < static_cast<int>(m_SpriteButtonBackArray.size())) {
        m_SpriteButtonBackArray[static_cast<size_t>(index)]->SetSpriteName(SPRITENAME_BUTTON_ON);
    }
    m_SerectedPref = pref;
}

void FriendTableSortSelectWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    if (button->Name() == "ButtonClose") {
        m_Answor = eAnswer::eClose;
        return;
    }
    if (button->Name() == "ButtonDecide") {
        m_Answor = eAnswer::eDecide;
        return;
    }
    const auto found = std::ranges::find(m_ButtonArray, button);
    if (found != m_ButtonArray.end()) SetSelectedPref(static_cast<int>(found - m_ButtonArray.begin()) - 1);
}

}  // namespace tw
