#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// One cell of the building catalogue: a building, background or town effect with its picture, name, output, cost
/// and marks, drawn open or locked.
class ShopBuildingCellController : public Component {
    COMPONENT(ShopBuildingCellController, Component);

public:
    static constexpr const char* TEXTURE_NAME_ON = "UI_main_text_152";
    static constexpr const char* TEXTURE_NAME_OFF = "UI_main_text_153";
    static constexpr const char* SPRITE_NAME_BG_UNLOCKED = "UI_main_window_menu_11";
    static constexpr const char* SPRITE_NAME_BG_LOCKED = "UI_main_window_menu_11d";
    static constexpr Vector3 LABELNAME_POS_UNLOCKED{-87, 80, -5};
    static constexpr Vector3 LABELNAME_POS_LOCKED{-87, 80, -5};

    void SetBuildingName(const std::string& name);
    /// The count that may still be built, red below 1; the lock shows when a limit applies and none is left.
    void SetBuildLimit(bool isBuildLimit, int buildLimit);
    /// "---" below 1, else "+" and the number.
    void SetMeal(int meal);
    void SetPopulation(int population);
    /// Red when the player's coins fall short of it.
    void SetCost(int cost);
    void SetAtlas(std::shared_ptr<Atlas> atlas);
    void SetTextureName(const std::string& name);
    void UpdateShadowDisp(bool flg);
    /// Keeps the depth scale.
    void SetTextureSize(Vector2 size);
    void SetCooper(bool flg);
    void SetFavorite(bool flg);
    void SetNewIconDisp(bool bOn);
    /// Open: the unlocked part, the light plate, a white picture and an outlined name. Locked: the lock, the dark
    /// plate, a grey picture and a plain name.
    void SetOpened(bool flg);
    /// The on/off switch of an owned effect in place of the numbers.
    void SetSwitchDisp(bool flg);
    void SetSwitchState(bool bOn);

    Sprite& BuildingSprite() const;
    Sprite* ShadowSprite() const;

private:
    Ref<Sprite> m_SpriteBG;
    Ref<Label> m_LabelBuildingName;
    Ref<Sprite> m_SpriteBuilding;
    Ref<Sprite> m_SpriteBuildingShadow;
    Ref<Sprite> m_SpriteCooper;
    Ref<Sprite> m_SpriteFavorit;
    Ref<Sprite> m_SpriteIconNew;
    Ref<Sprite> m_SpriteLock;
    Ref<SceneObject> m_UnlockedObject;
    Ref<SceneObject> m_NumberObject;
    Ref<Label> m_LabelCostNum;
    Ref<Label> m_LabelMealNum;
    Ref<Label> m_LabelPopulationNum;
    Ref<SceneObject> m_SwitchObject;
    Ref<Sprite> m_SpriteSwitchState;
    Ref<SceneObject> m_BuildLimit;
    Ref<Label> m_LabelBuildLimit;
    Ref<Sprite> m_SpriteBuildLimitLock;
};

}  // namespace tw
