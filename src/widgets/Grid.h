#pragma once

#include <vector>

#include "engine/Component.h"

namespace tw {

class Label;

/// Lays its children out in lines, from its own origin to the right and downwards. It does so when it is loaded, when
/// it starts and on request.
class Grid : public Component {
    COMPONENT(Grid, Component);

public:
    /// The direction in which one line runs.
    enum class Arrangement { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    /// 0 puts all cells in one line.
    int maxPerLine = 0;
    float cellWidth = 200;
    float cellHeight = 200;
    /// By name instead of in tree order.
    bool sorted = false;
    bool hideInactive = true;
    /// Centres the first line on the origin.
    bool centered = false;
    /// Asks for a layout in the next update.
    bool repositionNow = false;

    virtual void Reposition();
    static bool SortByName(const Ref<SceneObject>& a, const Ref<SceneObject>& b);

    void FinishLoading() override { Reposition(); }

protected:
    void Start() override { Reposition(); }
    void Update() override;

    /// The children that get a place, in order.
    std::vector<Ref<SceneObject>> Cells() const;
    void Place(SceneObject& cell, float column, float lineOffset) const;
    /// Lets an enclosing draggable panel measure its content again.
    void FinishLayout();
};

ENUM_NAMES(Grid::Arrangement, Horizontal, Vertical);

/// The lines above which section titles stand. Each boundary is a section's last slot or first empty slot, after a
/// leading 0; the last line returned is the one after the last section.
std::vector<int> GetSplitLineArray(const std::vector<int>& splitDataIndexArray, int cellsPerLine);

/// A grid that leaves room for a title above each section. The titles are not its children.
class UIGridEx : public Grid {
    COMPONENT(UIGridEx, Grid);

public:
    int splitOffsetY = 0;
    int splitHeight = 0;
    std::vector<int> splitDataIndexArray;
    std::vector<Ref<Label>> splitTitleArray;

    void Reposition() override;
};

}  // namespace tw
