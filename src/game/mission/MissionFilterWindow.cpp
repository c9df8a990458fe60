/*
 * Lets the player pick a mission category and keeps the answer until the owner asks for it. The
 * decide and close buttons only record an answer, so the owner must poll GetAnswor and then call
 * Close with the fitting flag.
 */
#include "game/mission/MissionFilterWindow.h"

#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(MissionFilterWindow) {
    BINDS(m_SpriteButtonArray, m_LabelButtonArray, m_TouchBlocker);
    BUTTONS(OnClickButton, ButtonAll, ButtonBuilding, ButtonFriend, ButtonPoint, ButtonSearch, ButtonBattle,
            ButtonOther, ButtonClose, ButtonDecide);
}

void MissionFilterWindow::Open(eCategory type) {
    m_PrevFilterType = type;
    setFilterType(type);
    CommonWindowController::Open();
}

void MissionFilterWindow::Close(bool cancel) {
    if (cancel) setFilterType(m_PrevFilterType);
    CommonWindowController::Close();
}

std::string MissionFilterWindow::GetSelectedFilterButtonName(eCategory type) const {
    const auto index = static_cast<size_t>(type);
    // A negative category turns into a huge index and fails the same test.
    if (index >= m_LabelButtonArray.size() || !m_LabelButtonArray[index]) return std::string();
    return m_LabelButtonArray[index]->Text();
}

void MissionFilterWindow::setFilterType(eCategory type) {
    for (size_t i = 0; i < m_SpriteButtonArray.size(); ++i) {
        if (!m_SpriteButtonArray[i]) continue;
        // The category is the index of its button, so selecting one also switches the others off.
        m_SpriteButtonArray[i]->SetSpriteName(i == static_cast<size_t>(type) ? SPRITENAME_BUTTON_ON
                                                                             : SPRITENAME_BUTTON_OFF);
    }
    m_FilterType = type;
}

void MissionFilterWindow::BeforeOpen() {
    // Drops an answer left from before, so that a new opening starts undecided.
    m_Answor = eAnswer::eNone;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void MissionFilterWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
}

}  // namespace tw
