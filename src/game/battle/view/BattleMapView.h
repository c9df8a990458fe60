#pragma once

#include <string>

#include "engine/Component.h"
#include "game/rules/BattleMapData.h"

namespace tw {

class BattleGridManager;
class BattleMapChipManager;
class BattleObjectBuilder;
class Label;

/// Shows one of the game's battle maps on its own, to be scrolled, zoomed and tapped: it builds the map's chips as
/// the battle does, raises towers on its platforms, and names the cell that a tap finds.
class BattleMapView : public Component {
    COMPONENT(BattleMapView, Component);

public:
    /// Loads a map of the game's content with the chip costs that ship with it; false when there is no such map.
    static bool LoadMap(BattleMapData& map, int mapID);
    /// Builds the chips of a map onto the grid, from the farthest row and column to the nearest, so that nearer
    /// chips draw over farther ones.
    static void BuildChips(const BattleMapData& map, BattleGridManager& grid, BattleMapChipManager& chips,
                           BattleObjectBuilder& builder);

    const BattleMapData& Map() const { return m_Map; }
    /// The cell that the last tap named, under the cursor.
    Vector2 NamedCell() const { return m_NamedCell; }

protected:
    void Start() override;
    void Update() override;

private:
    /// A finished tower of the nearer side on every free tower platform, to show how they stand.
    void RaiseTowers();
    /// Whether the tower on row y is the east's, which stands; the west's are still going up.
    bool IsEastTower(int y) const;
    /// What a tap on the cell names: its ground, or the tower on it.
    std::string CellName(Vector2 cell) const;
    void OnTapCell(Vector2 cell);

    Ref<BattleGridManager> m_Grid;
    Vector2 m_NamedCell{-1, -1};
    Ref<BattleMapChipManager> m_Chips;
    Ref<BattleObjectBuilder> m_Builder;
    Ref<Label> m_LabelCell;
    int m_MapID = 1;
    BattleMapData m_Map;
    Ref<SceneObject> m_Cursor;
};

}  // namespace tw
