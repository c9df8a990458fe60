/*
 * Turns clicks in the statistic window into a chosen state and a pending answer. Statistic buttons
 * change only the state and its lights, while the decide and close buttons leave an answer that
 * the owner polls with GetAnswer.
 */
#include "game/cards/deck/UnitEditAutoSelectController.h"

#include <array>
#include <string_view>

#include "widgets/Sprite.h"

namespace tw {

namespace {

// The position in this list is the state, so "ButtonDefence" gives 2. The bound sprites must
// follow the same order, and the spelling must match the scene objects' names.
constexpr std::array<std::string_view, 4> kButtons{"ButtonSoldier", "ButtonAttack", "ButtonDefence",
                                                   "ButtonInteligence"};

}  // namespace

DEFINE_COMPONENT(UnitEditAutoSelectController) {
    BINDS(m_SpriteButtonBackArray, m_Blocker);
    HANDLERS(OnClickButton);
}

void UnitEditAutoSelectController::OnClickButton(Ref<SceneObject> button) {
    const std::string& name = button->Name();
    if (const auto found = std::ranges::find(kButtons, name); found != kButtons.end()) {
        SetAutoState(static_cast<int>(found - kButtons.begin()));
    } else if (name == "ButtonDecide") {
        m_Answer = eAnswer::eDecide;
    } else if (name == "ButtonClose") {
        m_Answer = eAnswer::eClose;
    }
}

void UnitEditAutoSelectController::SetAutoState(int state) {
    // A state outside the array turns every button off and is still stored.
    for (size_t i = 0; i < m_SpriteButtonBackArray.size(); ++i) {
        m_SpriteButtonBackArray[i]->SetSpriteName(static_cast<int>(i) == state ? SPRITENAME_BUTTON_ON
                                                                               : SPRITENAME_BUTTON_OFF);
    }
    m_State = state;
}

UnitEditAutoSelectController::eAnswer UnitEditAutoSelectController::GetAnswer() {
    return std::exchange(m_Answer, eAnswer::eNone);
}

void UnitEditAutoSelectController::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    if (m_Blocker) m_Blocker->SetActive(true);
}

void UnitEditAutoSelectController::BeforeClose() {
    // An answer not yet read is dropped here, so it has to be polled before the window starts to
    // close.
    m_Answer = eAnswer::eNone;
}

void UnitEditAutoSelectController::JustClose() {
    // The blocker goes only after closing has ended, not when it begins.
    if (m_Blocker) m_Blocker->SetActive(false);
}

}  // namespace tw
