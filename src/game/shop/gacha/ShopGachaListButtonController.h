#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/shop/gacha/ShopGachaDispData.h"

namespace tw {

class Label;
class Sprite;
class UIDraggablePanel;

/// The gacha list: one button per row, with the row's banner and, for gem gachas, the end of the offer, and a marker
/// on the selected row. Its cells are a fixed pool, as many as a list of gachas ever holds; rows beyond it are not
/// shown.
class ShopGachaListButtonController : public Component {
    COMPONENT(ShopGachaListButtonController, Component);

public:
    static constexpr int GACHA_LIST_CELL_NUM = 9;

    /// Fills the list from its top; while a tutorial runs only the first cell takes touches.
    void Setup(const std::vector<ShopGachaDispData>& rows, bool isTutorial);
    /// Selects the row of a cell and puts the marker there. A cell without a row selects the first row, or nothing
    /// when the list is empty.
    void SelectCell(int cellIndex);
    int selectedDataIndex() const { return m_SelectedDataIndex; }
    /// The pooled cell that is `cell`, or -1.
    int GetPushButtonIndex(const Ref<SceneObject>& cell) const;
    void SetScrollable(bool scrollable);
    const std::vector<Ref<SceneObject>>& Cells() const { return m_CellArray; }

    /// Whether a row's cell shows the end of its offer: for gem gachas with a banner.
    static bool IsActiveLabelEndAt(const ShopGachaDispData& row);

private:
    void SetDispData(const ShopGachaDispData& row, int cellIndex);
    void UpdateTargetMarker(bool isActive, int cellIndex);

    std::vector<Ref<SceneObject>> m_CellArray;
    std::vector<Ref<Sprite>> m_SpriteButtonArray;
    std::vector<Ref<Label>> m_LabelButtonArray;
    std::vector<Ref<Label>> m_LabelNameArray;
    Ref<SceneObject> m_TargetMarker;
    Ref<UIDraggablePanel> m_DraggablePanel;
    int m_SelectedDataIndex = 0;
    int m_RowCount = 0;
};

}  // namespace tw
