/*
 * Handles the clicks of the commander sort window: a key click moves the mark, and an answer click
 * stores the direction and an answer that the owner polls. Names are tried as sort keys, then by
 * the derived window, then as answer buttons.
 */
#include "game/cards/sort/UnitEditSortSelectController.h"

#include "game/cards/sort/SortKeyButtons.h"
#include "game/master/GameMessage.h"
#include "messages/gear.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(UnitEditSortSelectController) {
    BINDS(m_SpriteButtonBackArray, m_SpriteButtonLabelArray);
    SETTINGS(m_Blocker);
    HANDLERS(OnClickButton);
}

void UnitEditSortSelectController::SetSortState(eSortState state) {
    // With the offset at kSpecialSortOffset, eSkillCity lands on backing 0; a key below the offset
    // marks nothing.
    SortKeyButtons::Mark(m_SpriteButtonBackArray, state - m_SpriteButtonBackArrayOffset);
    m_SelectedSortState = state;
}

void UnitEditSortSelectController::OpenWithSpecialSortLabel() {
    for (int i = 0; i < kSpecialSortButtonNum && i < std::ssize(m_SpriteButtonLabelArray); ++i) {
        // The captions are read by counting up from the first message id, so the five ids have to
        // stay consecutive.
        m_SpriteButtonLabelArray[i]->SetPlainText(GameMessage::Get(Msg::LordSelectSortButton1 + i));
    }
    Open();
}

void UnitEditSortSelectController::OnClickButton(Ref<SceneObject> button) {
    if (m_WindowState != eWindowState::eOpen || !button) return;
    const std::string& name = button->Name();
    if (const auto key = SortKeyButtons::CommanderKeyOf(name)) {
        SetSortState(*key);
    } else if (OnClickOwnButton(name)) {
        return;
    } else if (name == "ButtonClose") {
        m_Answer = eAnswer::eClose;
    } else if (name == "ButtonDecide" || name == "ButtonDesc") {
        // The direction is written only together with a decision, so it survives closing and
        // reopening.
        m_SortType = 1;
        m_Answer = eAnswer::eDecide;
    } else if (name == "ButtonAsc") {
        m_SortType = -1;
        m_Answer = eAnswer::eDecide;
    }
}

void UnitEditSortSelectController::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    if (m_Blocker) m_Blocker->SetActive(true);
}

void UnitEditSortSelectController::BeforeClose() {
    // An answer not read before closing begins is lost.
    m_Answer = eAnswer::eNone;
}

void UnitEditSortSelectController::JustClose() {
    if (m_Blocker) m_Blocker->SetActive(false);
    m_SpriteButtonBackArrayOffset = 0;
}

}  // namespace tw
