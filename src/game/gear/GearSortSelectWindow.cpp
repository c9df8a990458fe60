/*
 * Keeps a chosen order and a pending answer, both set by button clicks that are told apart by the
 * button's name. Order buttons only move the highlight, so the player may change his mind until he
 * decides. The answer waits until the screen reads it or the window opens or closes again.
 */
#include "game/gear/GearSortSelectWindow.h"

#include <array>
#include <string_view>

#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

// A name's position is cast to eGearSortType, so this sequence must follow the enum's values, as
// must m_SpriteButtonArray and m_LabelSortNameArray.
constexpr std::array<std::string_view, 5> kOrderButtons{"ButtonID", "ButtonLevel", "ButtonKind", "ButtonRank",
                                                        "ButtonGet"};

}  // namespace

DEFINE_COMPONENT(GearSortSelectWindow) {
    BINDS(m_SpriteButtonArray, m_LabelSortNameArray);
    HANDLERS(OnClickButton);
}

void GearSortSelectWindow::Open(eGearSortType type) {
    SetSortType(type);
    CommonWindowController::Open();
}

void GearSortSelectWindow::SetSortType(eGearSortType type) {
    for (size_t i = 0; i < m_SpriteButtonArray.size(); ++i) {
        m_SpriteButtonArray[i]->SetSpriteName(i == static_cast<size_t>(type) ? SPRITENAME_BUTTON_ON
                                                                             : SPRITENAME_BUTTON_OFF);
    }
    m_SelectedSortType = type;
}

std::string GearSortSelectWindow::GetSortName() const {
    const auto index = static_cast<size_t>(m_SelectedSortType);
    return index < m_LabelSortNameArray.size() ? m_LabelSortNameArray[index]->Text() : std::string();
}

void GearSortSelectWindow::OnClickButton(Ref<SceneObject> button) {
    if (!button) return;
    const std::string& name = button->Name();
    if (name == "ButtonDecide") {
        m_Answor = eAnswer::eDecide;
    } else if (name == "ButtonClose") {
        m_Answor = eAnswer::eClose;
    } else if (const auto found = std::ranges::find(kOrderButtons, name); found != kOrderButtons.end()) {
        SetSortType(static_cast<eGearSortType>(found - kOrderButtons.begin()));
    }
}

// Highlights the order kept from before, and drops an old answer that would otherwise be read as
// one to this opening.
void GearSortSelectWindow::BeforeOpen() {
    SetSortType(m_SelectedSortType);
    m_Answor = eAnswer::eNone;
}

}  // namespace tw
