/*
 * Writes one cell's values into its labels and sprites and keeps no data besides those widgets.
 * The list page sets the texts through the setters and hands the two picture sprites to a shared
 * drawing helper. The shadow and the new icon may be missing from a layout, so code that uses them
 * checks first or passes a null pointer on.
 */
#include "game/castle/store/BuildingStoreCellController.h"

#include <fmt/format.h>

#include "game/shop/BuildingPicture.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr const char* kNoOutput = "---";

// Zero and negative values give the dashes, so neither "+0" nor "+-3" can appear; 1 gives "+1".
std::string Output(int value) {
    return value < 1 ? kNoOutput : fmt::format("+{}", value);
}

}  // namespace

DEFINE_COMPONENT(BuildingStoreCellController) {
    BINDS(m_LabelBuildingName, m_SpriteBuilding, m_LabelLv, m_LabelMealNum, m_LabelPopulationNum);
    SETTINGS(m_SpriteBG, m_IconObject, m_SpriteBuildingShadow, m_UnlockedObject, m_NumberObject, m_SpriteIconNew);
}

Sprite& BuildingStoreCellController::BuildingSprite() const {
    return *m_SpriteBuilding;
}

// Null when the layout has no shadow, unlike the picture, which is returned by reference.
Sprite* BuildingStoreCellController::ShadowSprite() const {
    return m_SpriteBuildingShadow.Get();
}

void BuildingStoreCellController::SetBuildingName(const std::string& name) {
    m_LabelBuildingName->SetPlainText(name);
}

void BuildingStoreCellController::SetMeal(int meal) {
    m_LabelMealNum->SetText(Output(meal));
}

void BuildingStoreCellController::SetPopulation(int population) {
    m_LabelPopulationNum->SetText(Output(population));
}

void BuildingStoreCellController::SetLv(int lv) {
    m_LabelLv->SetText(fmt::format("Lv.{}", lv));
}

void BuildingStoreCellController::SetAtlas(std::shared_ptr<Atlas> atlas) {
    m_SpriteBuilding->SetAtlas(atlas);
    // The pointer is moved only in this last use; moving it into the picture's call would leave
    // the shadow without an atlas.
    if (m_SpriteBuildingShadow) m_SpriteBuildingShadow->SetAtlas(std::move(atlas));
}

void BuildingStoreCellController::SetTextureName(const std::string& name) {
    m_SpriteBuilding->SetSpriteName(name);
    if (m_SpriteBuildingShadow) m_SpriteBuildingShadow->SetSpriteName(name);
}

void BuildingStoreCellController::SetTextureSize(Vector2 size) {
    SetPictureSize(*m_SpriteBuilding, m_SpriteBuildingShadow.Get(), size);
}

void BuildingStoreCellController::SetNewIconDisp(bool bOn) {
    if (m_SpriteIconNew) m_SpriteIconNew->Object()->SetActive(bOn);
}

}  // namespace tw
