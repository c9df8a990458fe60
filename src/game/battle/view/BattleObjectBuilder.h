#pragma once

#include <memory>

#include "game/core/scene/GridableObject.h"
#include "game/master/BattleTypes.h"

namespace tw {

class Atlas;
class BattleMapData;
class BattleUnit;

/// Makes the battle map's objects under its own object. Chips take their pictures from the map chip atlas.
class BattleObjectBuilder : public GridableObjectBuilder {
    COMPONENT(BattleObjectBuilder, GridableObjectBuilder);

public:
    /// The atlas of the ground's pictures, "Atlas/BattleMap".
    static std::shared_ptr<Atlas> ChipAtlas();

    /// A map chip of a kind, sized for the current chip scale and set up; the caller places it.
    Ref<SceneObject> CreateTerrain(int id);
    /// An upper chip (a ruin or a wall) showing a picture of the chip atlas.
    Ref<SceneObject> CreateUpperChip(const std::string& spriteName);

    /// The top of the wall on the cell `pos` beside a gate, turret or watchtower of `type`, drawn again over the
    /// building's foot at the depth of a unit on that cell: the arm that runs along x to the building when `x_line`,
    /// else along y, cut where the wall turns. None where the cell has no chip; a bare piece for another type.
    Ref<SceneObject> CreateUpperMapChip(eUnitType type, GridCell pos, bool x_line, const BattleMapData& map);

    /// What a fallen building of `type` leaves at the point `pos` of the board: the ruin of its kind at that kind's
    /// scale, drawn as a unit on the building's cell is. A bare object for a type without a ruin of its own.
    Ref<SceneObject> CreateRuin(eUnitType type, Vector3 pos, const BattleUnit& unit);
    /// The picture of the ruin of a building type and size in cells; null for a camp, a tower or a storehouse.
    static const char* RuinSpriteName(eUnitType type, glm::ivec2 size);

    /// A battle building: for id 0 the tower, neutral and untouched, with its pictures; for any other id the same
    /// object bare, with no picture or size of its own, set up for that id.
    Ref<SceneObject> CreateObject(int id) override;

private:
    /// A battle object under the builder that shows a picture of the chip atlas, standing on its lower edge.
    Ref<SceneObject> MakeChip(const std::string& spriteName);
};

}  // namespace tw
