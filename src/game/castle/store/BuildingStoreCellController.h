#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// One cell of the storehouse list: a stored building's picture with its shadow, name, level and yields.
class BuildingStoreCellController : public Component {
    COMPONENT(BuildingStoreCellController, Component);

public:
    void SetBuildingName(const std::string& name);
    /// "---" below 1, else "+" and the number.
    void SetMeal(int meal);
    void SetPopulation(int population);
    /// "Lv." and the level.
    void SetLv(int lv);
    /// Sets the atlas of the picture and of its shadow.
    void SetAtlas(std::shared_ptr<Atlas> atlas);
    void SetTextureName(const std::string& name);
    /// Keeps the depth scale.
    void SetTextureSize(Vector2 size);
    void SetNewIconDisp(bool bOn);

    Sprite& BuildingSprite() const;
    Sprite* ShadowSprite() const;

private:
    Ref<Sprite> m_SpriteBG;
    Ref<Label> m_LabelBuildingName;
    Ref<SceneObject> m_IconObject;
    Ref<Sprite> m_SpriteBuilding;
    Ref<Sprite> m_SpriteBuildingShadow;
    Ref<SceneObject> m_UnlockedObject;
    Ref<SceneObject> m_NumberObject;
    Ref<Label> m_LabelLv;
    Ref<Label> m_LabelMealNum;
    Ref<Label> m_LabelPopulationNum;
    Ref<Sprite> m_SpriteIconNew;
};

}  // namespace tw
