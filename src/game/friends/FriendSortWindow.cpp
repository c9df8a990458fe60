/*
 * Keeps the marked kind, m_SelecteSortType, apart from the kind in force, m_SelectedSortType.
 * Decide copies the first to the second, and JustClose reports the answer with the kind in force.
 */
#include "game/friends/FriendSortWindow.h"

#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(FriendSortWindow) {
    BINDS(m_SpriteButtonArray, m_LabelSortNameArray);
    BUTTONS(OnClickButton, ButtonTime, ButtonLevel, ButtonClose, ButtonSortAsc, ButtonSortDesc);
}

void FriendSortWindow::Open(ClosedWindow closed) {
    m_ClosedWindowCallback = std::move(closed);
    // Puts the mark back on the kind in force, dropping one left by a window closed without a
    // decision.
    setSortType(m_SelectedSortType);
    CommonWindowController::Open();
    m_Answor = eAnswer::eNone;
}

std::string FriendSortWindow::GetSortName() const {
    const auto index = static_cast<size_t>(m_SelectedSortType);
    return index < m_LabelSortNameArray.size() ? m_LabelSortNameArray[index]->Text() : "";
}

void FriendSortWindow::setSortType(eSortType type) {
    // All go off first, so at most one stays marked.
    for (const Ref<Sprite>& sprite : m_SpriteButtonArray) sprite->SetSpriteName(SPRITENAME_BUTTON_OFF);
    const auto index = static_cast<size_t>(type);
    if (index < m_SpriteButtonArray.size()) m_SpriteButtonArray[index]->SetSpriteName(SPRITENAME_BUTTON_ON);
    m_SelecteSortType = type;
}

void FriendSortWindow::OnButtonClose() {
    m_Answor = eAnswer::eClose;
    Close();
}

void FriendSortWindow::Decide(eAnswer answer) {
    m_SelectedSortType = m_SelecteSortType;
    m_Answor = answer;
    Close();
}

void FriendSortWindow::JustClose() {
    // The callback is taken out before it runs, so it may open the window again with a new one.
    ClosedWindow closed = std::exchange(m_ClosedWindowCallback, nullptr);
    if (closed) closed(m_Answor, m_SelectedSortType);
}

}  // namespace tw
