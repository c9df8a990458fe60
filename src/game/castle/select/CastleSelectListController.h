#pragma once

#include <vector>

#include "game/castle/select/CastleSelectDetailData.h"
#include "game/ui/ListControler.h"

namespace tw {

class CastleSelectIconController;
class Grid;
class Label;

/// The lord's towns in the town selection, four to a line in a fixed set of twelve cells: first the towns of the
/// lord's level, then the bought ones, which are numbered from 3 on. The marked town's cell is greyed and reads
/// "選択中".
class CastleSelectListController : public ListControler {
    COMPONENT(CastleSelectListController, ListControler);

public:
    static constexpr int CELLNUM_ICON = 12;
    static constexpr int CELLHEIGHT_ICON = 105;
    static constexpr int CELLMAXPERLINE_ICON = 4;
    static constexpr int CELLCHANGEOFFSET_ICON = -105;
    static constexpr Vector4 CLIPRANGE{0, 0, 220, 210};
    /// The id of the first bought town: the levels give at most three.
    static constexpr int FIRST_BOUGHT_TOWN_ID = 3;
    static constexpr const char* SELECTED_TEXT = "選択中";

    /// The town id at a place of the list, for a level that gives `levelTowns` towns.
    static int TownIDAt(int place, int levelTowns) {
        return place < levelTowns ? place : place - levelTowns + FIRST_BOUGHT_TOWN_ID;
    }

    /// Takes the owned towns afresh and fills the cells.
    void SetUp();
    void UpdateCell() override;
    /// Greys the marked town's cell and enables the others.
    void UpdateSelectedDisp();
    /// "owned/most", when the layout has the label.
    void UpdateNumText();
    /// Every cell shown, enabled and prepared again.
    void Delete();
    void SetSelectedTownID(int id) { m_SelectedTownID = id; }
    int GetSelectedTownID() const { return m_SelectedTownID; }

    /// The figures of the cell whose object is `button`, or null.
    const CastleSelectDetailData* GetPressedDetailData(const Ref<SceneObject>& button) const;
    /// The same for the object that takes a greyed cell's touches.
    const CastleSelectDetailData* GetPressedDetailDataForDisable(const Ref<SceneObject>& object) const;

    const std::vector<Ref<CastleSelectIconController>>& GetIcons() const { return m_ButtonIconArray; }

private:
    int DataIndexOf(int cell) const { return CELLMAXPERLINE_ICON * GetCurrentLoopNum() + cell; }

    Ref<Grid> m_GridIcon;
    std::vector<Ref<CastleSelectIconController>> m_ButtonIconArray;
    Ref<Label> m_LabelIconNum;
    std::vector<CastleSelectDetailData> m_DataList;
    int m_SelectedTownID = -1;
    int m_MaxTownNum = 0;
    int m_CurrentTownNum = 0;
};

}  // namespace tw
