/*
 * Fills a fixed set of list cells from the display rows and keeps track of which one is selected.
 * Setup records the number of rows and draws the cells, and SelectCell then checks an index
 * against that number and moves the marker, so a new list needs Setup first. Banner pictures come
 * from the gacha screen's instance, which must have loaded them by then. A pressed object is
 * turned into an index by GetPushButtonIndex, whose result goes straight into SelectCell.
 */
#include "game/shop/gacha/ShopGachaListButtonController.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/input/BoxCollider.h"
#include "game/shop/gacha/ShopGachaManager.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(ShopGachaListButtonController) {
    BINDS(m_CellArray, m_SpriteButtonArray, m_LabelButtonArray, m_LabelNameArray, m_TargetMarker, m_DraggablePanel);
}

// The price is looked for in both draws, but the banner only in the single one. The tutorial's
// gacha costs gems yet has banner 0, so its end date stays hidden.
bool ShopGachaListButtonController::IsActiveLabelEndAt(const ShopGachaDispData& row) {
    const bool isGems = row.single().FirstRyo > 0 || row.single().NormalRyo > 0 || row.multi().FirstRyo > 0 ||
                        row.multi().NormalRyo > 0;
    return isGems && row.single().BannerID != 0;
}

void ShopGachaListButtonController::Setup(const std::vector<ShopGachaDispData>& rows, bool isTutorial) {
    // SelectCell relies on this count. The selection itself is not touched here, so the caller has
    // to select again after the list has changed.
    m_RowCount = static_cast<int>(rows.size());
    for (int cell = 0; cell < static_cast<int>(m_CellArray.size()); ++cell) {
        const bool hasRow = cell < m_RowCount;
        m_CellArray[cell]->SetActive(hasRow);
        if (hasRow) SetDispData(rows[cell], cell);
        if (const Ref<BoxCollider> collider = m_CellArray[cell]->GetComponent<BoxCollider>()) {
            // Set on every pass and for unused cells too, so that cells shut off during a tutorial
            // take touches again at the next Setup without one.
            collider->SetEnabled(!isTutorial || cell == 0);
        }
    }
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
}

void ShopGachaListButtonController::SetDispData(const ShopGachaDispData& row, int cellIndex) {
    const ShopGachaManager* screen = ShopGachaManager::Instance.Get();
    const int banner = row.Shown().BannerID;
    // The widget arrays may be shorter than the cell array, so each is checked on its own before
    // it is indexed.
    if (cellIndex < static_cast<int>(m_SpriteButtonArray.size()) && screen) {
        m_SpriteButtonArray[cellIndex]->SetAtlas(screen->BannerAtlas(banner));
        m_SpriteButtonArray[cellIndex]->SetSpriteName(screen->BannerSprite(banner));
    }
    if (cellIndex < static_cast<int>(m_LabelButtonArray.size())) {
        m_LabelButtonArray[cellIndex]->SetActive(IsActiveLabelEndAt(row));
        m_LabelButtonArray[cellIndex]->SetText(row.EndAt);
    }
    // The name stands on the cell too, so that a row whose picture is missing still says what it is.
    if (cellIndex < static_cast<int>(m_LabelNameArray.size())) {
        const bool hasPicture = screen && screen->BannerAtlas(banner);
        m_LabelNameArray[cellIndex]->SetActive(!hasPicture);
        m_LabelNameArray[cellIndex]->SetText(row.single().Name);
    }
}

void ShopGachaListButtonController::SelectCell(int cellIndex) {
    // With 12 rows and 9 cells the limit is 9; with 3 rows it is 3. Before the first Setup the
    // count is 0, so the marker is hidden and the index stays 0.
    const int cells = std::min(m_RowCount, static_cast<int>(m_CellArray.size()));
    if (cells <= 0) {
        m_SelectedDataIndex = 0;
        UpdateTargetMarker(false, 0);
        return;
    }
    const int cell = cellIndex >= 0 && cellIndex < cells ? cellIndex : 0;
    m_SelectedDataIndex = cell;
    UpdateTargetMarker(true, cell);
}

void ShopGachaListButtonController::UpdateTargetMarker(bool isActive, int cellIndex) {
    if (!m_TargetMarker) return;
    m_TargetMarker->SetActive(isActive);
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_CellArray.size())) return;
    // The local position is read before the change of parent and put back after it, so the marker
    // sits at the same offset in whichever cell it joins.
    const Vector3 at = m_TargetMarker->LocalPosition();
    m_TargetMarker->SetParent(m_CellArray[cellIndex]);
    m_TargetMarker->SetLocalPosition(at);
}

int ShopGachaListButtonController::GetPushButtonIndex(const Ref<SceneObject>& cell) const {
    const auto found = std::ranges::find(m_CellArray, cell);
    // The -1 for an unknown object is a valid argument to SelectCell, which then falls back to the
    // first row.
    return found == m_CellArray.end() ? -1 : static_cast<int>(found - m_CellArray.begin());
}

void ShopGachaListButtonController::SetScrollable(bool scrollable) {
    if (m_DraggablePanel) m_DraggablePanel->SetEnabled(scrollable);
}

}  // namespace tw
