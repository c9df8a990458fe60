// The roster's range selection, the automatic scrolling that goes with it, and the scroll bar and panel controls.
#include <algorithm>

#include "engine/Time.h"
#include "game/cards/UnitEditListController.h"
#include "widgets/ScrollBar.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {

namespace {

/// The share of the screen's height, at the top and at the bottom, in which a touch scrolls the list.
constexpr float kScrollAreaShare = 0.25f;

// The selection lists hold card records of their own instead of sharing the list's pointers, which
// is why cards are matched by management id. Null stays null.
CardPtr Copy(const CardPtr& card) {
    return card ? std::make_shared<CardData>(*card) : nullptr;
}

std::vector<UnitEditListController::SelectInfoData> CopyList(
    const std::vector<UnitEditListController::SelectInfoData>& list) {
    std::vector<UnitEditListController::SelectInfoData> copy;
    for (const auto& entry : list) copy.emplace_back(Copy(entry.cardData), entry.isSelect);
    return copy;
}

// Entries without a card are passed over. The result is the list's end when the id is missing, so
// compare before using it.
template <class List>
auto FindEntry(List& list, int managementID) {
    return std::ranges::find_if(
        list, [&](const auto& entry) { return entry.cardData && entry.cardData->managementID == managementID; });
}

}  // namespace

// The range selection works on this copy. The decided list stays as it was until SelectDecide,
// which lets RevertSelectTemporary go back to it.
void UnitEditListController::StartSelect() {
    m_SelectInfoDataTempList = CopyList(m_SelectInfoDataList);
}

// Both ends are included and cut to the list: 3 to 9 with 8 cards touches 3 to 7, and a start
// after the end touches nothing. Switching off keeps the entry with isSelect false, which
// IsRosterTicked needs to override the decided tick; a card without an entry is added only when
// switching on.
void UnitEditListController::SelectTemporary(int startIndex, int endIndex, bool enable) {
    const auto& cards = m_Sort.GetCardList();
    for (int i = std::max(startIndex, 0); i <= endIndex && i < std::ssize(cards); ++i) {
        const CardPtr& card = cards[i];
        if (!card) continue;
        const auto found = FindEntry(m_SelectInfoDataTempList, card->managementID);
        if (found != m_SelectInfoDataTempList.end()) {
            found->isSelect = enable;
        } else if (enable) {
            m_SelectInfoDataTempList.emplace_back(Copy(card), true);
        }
    }
}

// The erase must come first: it leaves only entries that have a card and a partner in the decided
// list, so the loop after it can use both without a check. SelectTemporary removes no entry, so
// every decided card copied by StartSelect is still here to be restored.
void UnitEditListController::RevertSelectTemporary() {
    std::erase_if(m_SelectInfoDataTempList, [&](const SelectInfoData& entry) {
        return !entry.cardData ||
               FindEntry(m_SelectInfoDataList, entry.cardData->managementID) == m_SelectInfoDataList.end();
    });
    for (SelectInfoData& entry : m_SelectInfoDataTempList) {
        entry.isSelect = FindEntry(m_SelectInfoDataList, entry.cardData->managementID)->isSelect;
    }
}

// Entries switched off are dropped here. Emptying the temporary list makes IsRosterTicked answer
// from the decided list again.
void UnitEditListController::SelectDecide() {
    m_SelectInfoDataList.clear();
    for (const SelectInfoData& entry : m_SelectInfoDataTempList) {
        if (entry.isSelect) m_SelectInfoDataList.emplace_back(Copy(entry.cardData), true);
    }
    m_SelectInfoDataTempList.clear();
}

void UnitEditListController::ComputeScrollAreas() {
    // In the interface root's units, where the screen is 640 high with the origin at its centre, taken to the world.
    const float width = UIRoot::ViewSize().x;
    const float height = UIRoot::kHeight;
    // With a height of 640 this is 160, so the top area spans y 160 to 320 and the bottom one -320
    // to -160, both over the full width.
    const float quarter = height * kScrollAreaShare;
    const Ref<UIRoot> root = Object()->GetComponentInParent<UIRoot>();
    const auto toWorld = [&](Vector2 corner, Vector2 size) {
        const Vector3 low = root ? root->Object()->TransformPoint({corner, 0}) : Vector3(corner * UIRoot::kUnit, 0);
        const Vector3 high =
            root ? root->Object()->TransformPoint({corner + size, 0}) : Vector3((corner + size) * UIRoot::kUnit, 0);
        return Rect::FromCorners(Vector2(low), Vector2(high));
    };
    m_TopArea = toWorld({-width / 2, height / 2 - quarter}, {width, quarter});
    m_BottomArea = toWorld({-width / 2, -height / 2}, {width, quarter});
}

// Meant to be called over and over, as each call moves the speed one step. The speed builds up
// while the touch lies in an area whose end is not yet reached and dies down otherwise. Without
// accel the list therefore runs on in its last direction until the speed is gone.
void UnitEditListController::ScrollToWhile(bool accel) {
    bool moving = false;
    if (accel) {
        const Vector2 touch = Vector2(UIRoot::ScreenToWorld(UICamera::LastTouchPosition()));
        if (m_TopArea.Contains(touch) && !IsTopEnd()) {
            m_ScrollDirection = -1;
            moving = true;
        } else if (m_BottomArea.Contains(touch) && !IsBottomEnd()) {
            m_ScrollDirection = 1;
            moving = true;
        }
    }
    // With a m_MaxScrollTime of 0.5 and a frame of 0.1 the step is 0.2, so full speed takes five
    // frames. A time of 0 or less gives a step of 1: full speed or standstill at once.
    const float step = m_MaxScrollTime > 0 ? Time::Delta() / m_MaxScrollTime : 1;
    m_ScrollTime = std::clamp(m_ScrollTime + (moving ? step : -step), 0.0f, 1.0f);
    m_ScrollValue = m_ScrollAnimCurve.Evaluate(m_ScrollTime) * m_MaxScrollValue;
    if (m_ScrollValue <= 0) return;
    m_DraggablePanel->MoveRelative({0, m_ScrollValue * static_cast<float>(m_ScrollDirection), 0});
    // Only the end that the list moves to stops it: a list that leaves its top is still near the top at first.
    if (m_ScrollDirection < 0 ? IsTopEnd() : IsBottomEnd()) {
        m_DraggablePanel->RestrictWithinBounds(true);
        m_ScrollValue = 0;
    }
}

// Releases the panel only when it is held, so a call without a drag does nothing.
void UnitEditListController::ForceDragEnd() {
    if (m_DraggablePanel && m_DraggablePanel->IsPressed()) m_DraggablePanel->Press(false);
}

Ref<Panel> UnitEditListController::GetPanel() const {
    return m_DraggablePanel ? m_DraggablePanel->GetPanel() : nullptr;
}

void UnitEditListController::BackupScroll() {
    m_DraggablePanel->backupPanel();
}

void UnitEditListController::ResumeScroll() {
    m_DraggablePanel->resumePanel();
}

void UnitEditListController::ResetScroll() {
    m_DraggablePanel->resetPanel();
}

// The list is moved to the bar's value; in the split layout the title must then be placed anew to
// match.
void UnitEditListController::OnClickScrollBarSpriteBack() {
    if (!m_ScrollBar) return;
    SetPosScrollBar(m_ScrollBar->Value());
    if (m_isSplit) RepositionSplitTitle();
}

void UnitEditListController::OnDragScrollBarSpriteForward() {
    OnClickScrollBarSpriteBack();
}

}  // namespace tw
