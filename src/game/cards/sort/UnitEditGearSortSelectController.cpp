/*
 * Lets one gear sort key be marked at a time and holds an answer until the owner reads it. A key
 * click only changes the mark and the remembered key, while the decide and close buttons only set
 * the answer.
 */
#include "game/cards/sort/UnitEditGearSortSelectController.h"

#include <array>
#include <string_view>
#include <utility>

#include "game/cards/sort/SortKeyButtons.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

using S = UnitEditGearListSort;

constexpr std::array<std::pair<std::string_view, S::eSortState>, 5> kKeys{{
    {"ButtonName", S::eName},
    {"ButtonKind", S::eKind},
    {"ButtonGet", S::eGet},
    {"ButtonAll", S::eSkillAll},
    {"ButtonNone", S::eName},
}};

}  // namespace

DEFINE_COMPONENT(UnitEditGearSortSelectController) {
    BINDS(m_SpriteButtonBackArray, m_Blocker);
    SETTINGS(m_SpriteButtonLabelArray);
    HANDLERS(OnClickButton);
}

void UnitEditGearSortSelectController::SetSortState(eSortState state) {
    // The backing is found by key, not by the clicked button: "ButtonNone" lights the backing of
    // eName, as "ButtonName" does.
    SortKeyButtons::Mark(m_SpriteButtonBackArray, state - m_SpriteButtonBackArrayOffset);
    m_SelectedSortState = state;
}

void UnitEditGearSortSelectController::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    const std::string& name = button->Name();
    for (const auto& [buttonName, key] : kKeys) {
        if (buttonName == name) return SetSortState(key);
    }
    if (name == "ButtonClose") m_Answor = eAnswer::eClose;
    if (name == "ButtonDecide") m_Answor = eAnswer::eDecide;
}

void UnitEditGearSortSelectController::BeforeOpen() {
    // Clicks are taken in any window state, so an answer may be left from before this opening; it
    // is dropped here.
    m_Answor = eAnswer::eNone;
    m_Blocker->SetActive(true);
}

void UnitEditGearSortSelectController::BeforeClose() {
    m_Answor = eAnswer::eNone;
}

void UnitEditGearSortSelectController::JustClose() {
    m_Blocker->SetActive(false);
    // An offset lasts for one opening, and it has to be set before SetSortState, which uses it to
    // find the backing.
    m_SpriteButtonBackArrayOffset = 0;
}

}  // namespace tw
