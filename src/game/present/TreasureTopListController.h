// The treasure boxes won in battle, the second tab of the present box: a box is opened with a tap, or all of them at
// once, and what they held is counted in the same receipt window and applied to the lord's data as presents are.
#pragma once

#include "game/present/PresentTopListController.h"

namespace tw {

class Label;
class Sprite;

/// One box: its kind's name and picture, and until when it can be opened.
class TreasureTopCellController : public Component {
    COMPONENT(TreasureTopCellController, Component);

public:
    void UpdateData(const RDHTypes::PresentBox& box);

    /// "受取期間 M月D日 H時M分", without leading zeros.
    static std::string LimitText(const DateTime& expireAt);

private:
    Ref<Label> m_LabelTitle;
    Ref<Label> m_LabelLimit;
    Ref<Sprite> m_SpriteTreasureIcon;
};

class TreasureTopListController : public PresentTopListController {
    COMPONENT(TreasureTopListController, PresentTopListController);

public:
    static constexpr int CELLNUM = 16;
    static constexpr int CELLHEIGHT = 200;
    static constexpr int CELLMAXPERLINE = 4;
    static constexpr int CELLCHANGEOFFSET = 100;
    static constexpr float CELLWIDTH = 200;

    using CastleMenuListController::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void OnChangeTab(eTabState tab) override;

protected:
    PresentList& List() override;
    CastleList::eState ServedState() const override { return CastleList::eState::eTreasureTop; }
    bool IsTreasure() const override { return true; }
    int CellCount() const override { return static_cast<int>(m_TreasureCellArray.size()); }
    int DataIndexOf(const Ref<SceneObject>& cell) const override;
    void LayOutCells() override;

private:
    std::vector<Ref<TreasureTopCellController>> m_TreasureCellArray;
};

}  // namespace tw
