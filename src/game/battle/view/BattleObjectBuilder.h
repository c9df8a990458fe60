#pragma once

#include <memory>

#include "game/core/scene/GridableObject.h"

namespace tw {

class Atlas;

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

    /// A battle building for id 0, neutral and untouched; none for any other id.
    Ref<SceneObject> CreateObject(int id) override;

private:
    /// A battle object under the builder that shows a picture of the chip atlas, standing on its lower edge.
    Ref<SceneObject> MakeChip(const std::string& spriteName);
};

}  // namespace tw
