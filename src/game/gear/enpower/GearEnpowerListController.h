#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/gear/GearIconGridList.h"
#include "game/gear/enpower/GearEnpowerRules.h"

namespace tw {

class GearCountGauge;
class Label;
class Sprite;

/// What the list marks on its cells: the one picked gear, or in the generation tab the kinds among the materials.
enum class eGearListMark { eSingle, eMaterials };

/// One cell of the enhancement screen's gear list: the gear's icon in its rank's frame, its level, the gauge of its
/// pieces, and the marks of new gear, of gear that a deck wears and of gear with extra abilities.
class GearEnpowerListCellController : public Component {
    COMPONENT(GearEnpowerListCellController, Component);

public:
    void UpdateParameter(const GearInfoPtr& info, bool worn, bool isNew);
    /// Greys the icon and shows the caption of the selection, "選択" or the materials taken of the kind.
    void SetActiveState(bool selected, const std::string& caption);
    const GearInfoPtr& Info() const { return m_GearInfo; }

    Ref<Sprite> m_SpriteNewIcon;
    Ref<Label> m_LabelParam;
    Ref<Label> m_LabelSelect;
    Ref<Sprite> m_SpriteGearIconFrame;
    Ref<Sprite> m_SpriteGearIcon;
    Ref<GearCountGauge> m_GearCountGauge;
    Ref<Sprite> m_SpriteSortieBG;
    Ref<Sprite> m_ExtraAbilityIcon;

private:
    GearInfoPtr m_GearInfo;
};

/// The scrolling list of the player's gear on the enhancement screen, one cell for each kind held, over a ring of
/// cells. It only shows the selection: the screen owns the picked gear and the material slots, and hands them over.
class GearEnpowerListController : public GearIconGridList {
    COMPONENT(GearEnpowerListController, GearIconGridList);

public:
    static constexpr int CELLHEIGHT_ICON = 130;
    static constexpr int CELLMAXPERLINE_ICON = 4;
    static constexpr int CELLCHANGEOFFSET_ICON = 200;

    /// Lists the owned gear in `sort`'s order and redraws. Unless `resetSelect`, the selected gear stays selected,
    /// found again by its management id wherever the new order puts it.
    void Setup(eGearSortType sort, bool resetSelect);
    using GearIconGridList::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;

    /// Selects the cell of a touched object and clears the new mark of its kind; null when it is no cell or is empty.
    GearInfoPtr Select(const Ref<SceneObject>& cell);
    /// Draws every cell unselected; the selection itself stays.
    void UnSelectAll();
    /// The gear of a touched object; null when it is no cell of this list.
    GearInfoPtr GetGearInfo(const Ref<SceneObject>& cell) const;
    const std::vector<GearInfoPtr>& List() const { return m_GearInfoList; }
    /// The selected gear; null for none.
    GearInfoPtr Selected() const;

    void SetMark(eGearListMark mark) { m_Mark = mark; }
    /// The screen's material slots, filled from the front; an empty slot ends them.
    void SetSelectMaterialDataArray(std::vector<GearPtr>* materials) { m_SelectMaterialDataArray = materials; }
    int GetSelectMaterialCount() const;
    int GetSelectMaterialCount(int gearID) const;
    /// Ends the panel's own drag, so that an icon can be dragged out of the list.
    void ForceDragEnd();

    static constexpr int CELLNUM_ICON = 28;
    /// The first cell's place, from the top centre of the list's panel, and the distance between columns.
    static constexpr Vector2 FIRST_CELL{-168, -CELLHEIGHT_ICON / 2.0f};
    static constexpr float CELL_WIDTH = 112;

private:
    Ref<GearEnpowerListCellController> Cell(int cellIndex) const;
    void DrawMarks(GearEnpowerListCellController& cell, int dataIndex) const;

    std::vector<GearInfoPtr> m_GearInfoList;
    /// The selected gear's management id; 0 for none.
    int m_SelectManagementID = 0;
    eGearListMark m_Mark = eGearListMark::eSingle;
    std::vector<GearPtr>* m_SelectMaterialDataArray = nullptr;
    /// The text that stands in the list while the lord holds no gear.
    Ref<SceneObject> m_EmptyText;
};

}  // namespace tw
