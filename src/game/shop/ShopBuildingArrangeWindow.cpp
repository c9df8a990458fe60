/*
 * Runs a choice in two steps over a grid of type buttons and a pair of order buttons. Pressing a
 * type only moves the highlight and changes m_ArrangeType; pressing an order settles both, hands
 * them to the stored callback and closes. Closing without an order puts back the last settled type
 * from m_preArrangeType. A button's position in its array is its enum value, so the bound arrays
 * must follow the enum order.
 */
#include "game/shop/ShopBuildingArrangeWindow.h"

#include <algorithm>

#include "game/ui/CommonBlackBoardController.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// The index of `button` in `buttons`, or -1.
template <size_t N>
int IndexOf(const std::array<Ref<SceneObject>, N>& buttons, const Ref<SceneObject>& button) {
    const auto found = std::ranges::find(buttons, button);
    return found == buttons.end() ? -1 : static_cast<int>(found - buttons.begin());
}

}  // namespace

DEFINE_COMPONENT(ShopBuildingArrangeWindow) {
    BINDS(m_ButtonTypeArray, m_SpriteTypeArray, m_LabelTypeArray, m_ButtonOrderArray, m_Blocker);
    HANDLERS(OnClickTypeButton, OnClickOrderButton, OnClickCloseButton);
}

// Places are counted by shown buttons, not by enum value, so hidden types leave no gaps. The fifth
// offered type has shown = 4, thus column 1 and row 1, and lands at (-140 + 140, 173 - 80) = (0,
// 93).
void ShopBuildingArrangeWindow::Setup(std::span<const eArrangeType> activeType) {
    int shown = 0;
    for (size_t i = 0; i < kTypeCount; ++i) {
        const Ref<SceneObject>& button = m_ButtonTypeArray[i];
        if (!button) continue;
        const bool active = std::ranges::find(activeType, static_cast<eArrangeType>(i)) != activeType.end();
        button->SetActive(active);
        if (!active) continue;
        const Vector2 place = POSITION_FIRST_BUTTON_TYPE +
                              Vector2{POSITION_SPACE_BUTTON_TYPE.x * static_cast<float>(shown % BUTTON_TYPE_COLUMN),
                                      POSITION_SPACE_BUTTON_TYPE.y * static_cast<float>(shown / BUTTON_TYPE_COLUMN)};
        button->SetLocalPosition({place, button->LocalPosition().z});
        ++shown;
    }
}

void ShopBuildingArrangeWindow::Open(DecideCallback decide) {
    UpdateHighlight();
    onDecide = std::move(decide);
    CommonWindowController::Open();
}

// Both type fields are set, so closing the window later without a decision returns to this type.
void ShopBuildingArrangeWindow::SetArrange(eArrangeType arrangeType, eSortOrder sortOrder) {
    m_ArrangeType = arrangeType;
    m_preArrangeType = arrangeType;
    m_SortOrder = sortOrder;
    UpdateHighlight();
}

std::string ShopBuildingArrangeWindow::GetSelectedArrangeName() const {
    const Ref<Label>& label = m_LabelTypeArray[static_cast<size_t>(m_ArrangeType)];
    return label ? label->Text() : std::string();
}

void ShopBuildingArrangeWindow::OnClickTypeButton(Ref<SceneObject> button) {
    const int index = IndexOf(m_ButtonTypeArray, button);
    if (index < 0) return;
    m_ArrangeType = static_cast<eArrangeType>(index);
    UpdateHighlight();
}

void ShopBuildingArrangeWindow::OnClickOrderButton(Ref<SceneObject> button) {
    const int index = IndexOf(m_ButtonOrderArray, button);
    if (index < 0) return;
    // Settled before the callback runs, so the callback may itself call SetArrange without being
    // overwritten here.
    m_preArrangeType = m_ArrangeType;
    m_SortOrder = static_cast<eSortOrder>(index);
    if (onDecide) onDecide(m_ArrangeType, m_SortOrder);
    Close();
}

void ShopBuildingArrangeWindow::OnClickCloseButton() {
    // The highlight can stay stale here because Open refreshes it before the window shows again.
    m_ArrangeType = m_preArrangeType;
    Close();
}

void ShopBuildingArrangeWindow::BeforeOpen() {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiFrontGame);
    if (m_Blocker) m_Blocker->SetActive(true);
}

void ShopBuildingArrangeWindow::JustClose() {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (m_Blocker) m_Blocker->SetActive(false);
}

void ShopBuildingArrangeWindow::UpdateHighlight() {
    for (size_t i = 0; i < kTypeCount; ++i) {
        if (!m_SpriteTypeArray[i]) continue;
        const bool chosen = i == static_cast<size_t>(m_ArrangeType);
        m_SpriteTypeArray[i]->SetSpriteName(chosen ? SPRITENAME_BUTTON_ON : SPRITENAME_BUTTON_OFF);
    }
}

}  // namespace tw
