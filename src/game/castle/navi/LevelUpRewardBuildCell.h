#pragma once

#include <memory>

#include "engine/Component.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// One cell of the grid of opened things: a building's picture, or the icon of a background or a town effect, with
/// its name.
class LevelUpRewardBuildCell : public Component {
    COMPONENT(LevelUpRewardBuildCell, Component);

public:
    /// The picture's size for each of a building's sprite size groups 1 to 4, before its clipped share.
    static constexpr Vector2 SPRITE_SIZE_ARRAY[4] = {{85, 85}, {109, 109}, {135, 135}, {160, 160}};
    /// The icon of a background or an effect.
    static constexpr Vector2 kIconSize{120, 90};

    /// A building's picture from the windows' building atlas; an unknown id leaves the cell as it was.
    void SetBuilding(int buildingId);
    /// A background's or a town effect's icon from `atlas`, which may be null (the picture then draws nothing).
    void SetBG(int bgId, std::shared_ptr<Atlas> atlas);
    void SetEffect(int effectId, std::shared_ptr<Atlas> atlas);

private:
    void SetIcon(const std::string& iconName, const std::string& name, std::shared_ptr<Atlas> atlas);

    Ref<Sprite> m_SpriteBuilding;
    Ref<Label> m_LabelName;
};

}  // namespace tw
