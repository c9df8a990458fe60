/*
 * Keeps two separate states: the lit filter, changed by the job buttons, and the answer, set by
 * decide or close. Opening and closing reset the answer but not the filter, so the last choice
 * survives until setFilterType changes it.
 */
#include "game/shop/gacha/GachaFilterWindow.h"

#include <array>
#include <utility>

#include "engine/SceneObject.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using eFilterType = GachaFilterWindow::eFilterType;

constexpr std::array<std::pair<const char*, eFilterType>, 7> kButtons = {{
    {"ButtonAll", eFilterType::eAll},
    {"ButtonLancer", eFilterType::eLancer},
    {"ButtonArcher", eFilterType::eArcher},
    {"ButtonCavalry", eFilterType::eCavalry},
    {"ButtonArtillery", eFilterType::eArtillery},
    {"ButtonNinja", eFilterType::eNinja},
    {"ButtonGunCavalry", eFilterType::eGunCavalry},
}};

}  // namespace

DEFINE_COMPONENT(GachaFilterWindow) {
    BINDS(m_SpriteButtonArray, m_LabelButtonArray);
    HANDLERS(OnClickButton);
}

// Sprites are matched by position, so the array must follow the order of eFilterType: eArcher is 2
// and lights the third sprite, turning the others off.
void GachaFilterWindow::setFilterType(eFilterType type) {
    for (size_t i = 0; i < m_SpriteButtonArray.size(); ++i) {
        const bool isOn = static_cast<int>(i) == static_cast<int>(type);
        if (m_SpriteButtonArray[i])
            m_SpriteButtonArray[i]->SetSpriteName(isOn ? SPRITENAME_BUTTON_ON : SPRITENAME_BUTTON_OFF);
    }
    m_FilterType = type;
}

std::string GachaFilterWindow::GetSelectedFilterButtonName(eFilterType type) const {
    // A negative value becomes a huge size_t and fails the bounds check, giving an empty caption.
    const auto index = static_cast<size_t>(type);
    return index < m_LabelButtonArray.size() && m_LabelButtonArray[index] ? m_LabelButtonArray[index]->Text() : "";
}

void GachaFilterWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    const std::string& name = button->Name();
    for (const auto& [buttonName, type] : kButtons) {
        // Picking a job leaves without an answer, so the player can change the choice before
        // deciding.
        if (name == buttonName) return setFilterType(type);
    }
    if (name == "ButtonClose") m_Answor = eAnswer::eClose;
    if (name == "ButtonDecide") m_Answor = eAnswer::eDecide;
}

void GachaFilterWindow::BeforeOpen() {
    m_Answor = eAnswer::eNone;
}

void GachaFilterWindow::BeforeClose() {
    m_Answor = eAnswer::eNone;
}

}  // namespace tw
