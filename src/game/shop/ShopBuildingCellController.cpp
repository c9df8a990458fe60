/*
 * Draws one catalogue cell from the values its setters receive and keeps no record of which entry
 * it shows. The list page reuses the same cells for different entries, so a mark that one entry
 * switches on stays until a later call switches it off. SetOpened picks the plate, lock and name
 * style, SetSwitchDisp decides between the numbers and the effect switch, and the other setters
 * fill in texts, pictures and marks. Red text warns of missing coins or a used-up build limit.
 */
#include "game/shop/ShopBuildingCellController.h"

#include <fmt/format.h>

#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/shop/BuildingPicture.h"
#include "game/ui/PartShown.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr Color kShortColor{1, 0, 0, 1};
// The name is ink on the paper of an open cell, and cream on the dark of a locked one.
constexpr Color kNameOnPaper{0.10f, 0.07f, 0.05f, 1};
constexpr Color kNameOnLock{0.94f, 0.89f, 0.78f, 1};
constexpr const char* kNoOutput = "---";

// Zero doubles as "no output": the page passes 0 for backgrounds and effects to get the dashes.
std::string Output(int value) {
    return value < 1 ? kNoOutput : fmt::format("+{}", value);
}

}  // namespace

DEFINE_COMPONENT(ShopBuildingCellController) {
    BINDS(m_SpriteBG, m_LabelBuildingName, m_SpriteBuilding, m_SpriteBuildingShadow, m_SpriteCooper, m_SpriteFavorit,
          m_SpriteIconNew, m_SpriteLock, m_UnlockedObject, m_NumberObject, m_LabelCostNum, m_LabelMealNum,
          m_LabelPopulationNum, m_SwitchObject, m_SpriteSwitchState, m_BuildLimit, m_LabelBuildLimit,
          m_SpriteBuildLimitLock);
}

Sprite& ShopBuildingCellController::BuildingSprite() const {
    return *m_SpriteBuilding;
}

// Null for a cell without a shadow; SetAtlas and SetTextureName allow for that too, while the
// building sprite has to be bound.
Sprite* ShopBuildingCellController::ShadowSprite() const {
    return m_SpriteBuildingShadow.Get();
}

void ShopBuildingCellController::SetBuildingName(const std::string& name) {
    m_LabelBuildingName->SetPlainText(name);
}

void ShopBuildingCellController::SetBuildLimit(bool isBuildLimit, int buildLimit) {
    // (true, 0) gives a red 0 with the lock, (true, 3) a white 3 without it. For (false, 0), as
    // scenery passes, the text is still written but its block is hidden.
    m_LabelBuildLimit->SetText(std::to_string(buildLimit));
    m_LabelBuildLimit->SetColor(buildLimit < 1 ? kShortColor : Color::White());
    PartShown::Show(m_SpriteBuildLimitLock, isBuildLimit && buildLimit < 1);
    PartShown::Show(m_BuildLimit, isBuildLimit);
}

void ShopBuildingCellController::SetMeal(int meal) {
    m_LabelMealNum->SetText(Output(meal));
}

void ShopBuildingCellController::SetPopulation(int population) {
    m_LabelPopulationNum->SetText(Output(population));
}

void ShopBuildingCellController::SetCost(int cost) {
    m_LabelCostNum->SetText(std::to_string(cost));
    // A cost equal to the coins stays white, as in the page's own test at a tap: with 500 coins a
    // cost of 500 is white and 501 is red.
    const int64_t coins = UserDataManager::Instance().GetPlayerDataManager().zeni;
    m_LabelCostNum->SetColor(coins < cost ? kShortColor : Color::White());
}

void ShopBuildingCellController::SetAtlas(std::shared_ptr<Atlas> atlas) {
    // The picture gets a copy and the shadow the moved pointer; moving it here could leave the
    // shadow without an atlas.
    m_SpriteBuilding->SetAtlas(atlas);
    if (m_SpriteBuildingShadow) m_SpriteBuildingShadow->SetAtlas(std::move(atlas));
}

void ShopBuildingCellController::SetTextureName(const std::string& name) {
    m_SpriteBuilding->SetSpriteName(name);
    if (m_SpriteBuildingShadow) m_SpriteBuildingShadow->SetSpriteName(name);
}

void ShopBuildingCellController::UpdateShadowDisp(bool flg) {
    PartShown::Show(m_SpriteBuildingShadow, flg);
}

void ShopBuildingCellController::SetTextureSize(Vector2 size) {
    SetPictureSize(*m_SpriteBuilding, m_SpriteBuildingShadow.Get(), size);
}

void ShopBuildingCellController::SetCooper(bool flg) {
    PartShown::Show(m_SpriteCooper, flg);
}

void ShopBuildingCellController::SetFavorite(bool flg) {
    PartShown::Show(m_SpriteFavorit, flg);
}

void ShopBuildingCellController::SetNewIconDisp(bool bOn) {
    PartShown::Show(m_SpriteIconNew, bOn);
}

void ShopBuildingCellController::SetOpened(bool flg) {
    PartShown::Show(m_UnlockedObject, flg);
    PartShown::Show(m_SpriteLock, !flg);
    m_SpriteBG->SetSpriteName(flg ? SPRITE_NAME_BG_UNLOCKED : SPRITE_NAME_BG_LOCKED);
    // Both states set the colour, because a reused cell may last have shown an entry in the other
    // state.
    m_SpriteBuilding->SetColor(flg ? Color::White() : Color::Grey());
    m_LabelBuildingName->SetEffect(flg ? LabelEffect::Outline : LabelEffect::None);
    m_LabelBuildingName->SetColor(flg ? kNameOnPaper : kNameOnLock);
    m_LabelBuildingName->Object()->SetLocalPosition(flg ? LABELNAME_POS_UNLOCKED : LABELNAME_POS_LOCKED);
}

void ShopBuildingCellController::SetSwitchDisp(bool flg) {
    PartShown::Show(m_SwitchObject, flg);
    // The numbers come back when the switch goes, so a cell that showed an owned effect can show a
    // price again.
    PartShown::Show(m_NumberObject, !flg);
}

void ShopBuildingCellController::SetSwitchState(bool bOn) {
    m_SpriteSwitchState->SetSpriteName(bOn ? TEXTURE_NAME_ON : TEXTURE_NAME_OFF);
}

}  // namespace tw
