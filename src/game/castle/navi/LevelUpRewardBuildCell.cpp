/*
 * Fills one cell with a picture and a name looked up by id in the master tables. Buildings take a
 * size from their sprite size group, while backgrounds and effects share SetIcon and one fixed
 * size.
 */
#include "game/castle/navi/LevelUpRewardBuildCell.h"

#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/shop/BuildingPicture.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(LevelUpRewardBuildCell) {
    BINDS(m_SpriteBuilding, m_LabelName);
}

void LevelUpRewardBuildCell::SetBuilding(int buildingId) {
    const auto row = BuildingParam::Get(buildingId);
    if (!row) return;
    const PictureSizes sizes{SPRITE_SIZE_ARRAY[0], SPRITE_SIZE_ARRAY[1], SPRITE_SIZE_ARRAY[2], SPRITE_SIZE_ARRAY[3]};
    ShowBuildingPicture(*m_SpriteBuilding, nullptr, *row, sizes);
    m_LabelName->SetPlainText(row->m_Name);
}

void LevelUpRewardBuildCell::SetBG(int bgId, std::shared_ptr<Atlas> atlas) {
    // An id without a row changes neither picture nor name, so a reused cell keeps its previous
    // contents.
    if (const auto row = BGParam::Get(bgId)) SetIcon(row->m_IconName, row->m_Name, std::move(atlas));
}

void LevelUpRewardBuildCell::SetEffect(int effectId, std::shared_ptr<Atlas> atlas) {
    if (const auto row = CastleEffectParam::Get(effectId)) SetIcon(row->m_IconName, row->m_Name, std::move(atlas));
}

void LevelUpRewardBuildCell::SetIcon(const std::string& iconName, const std::string& name,
                                     std::shared_ptr<Atlas> atlas) {
    SetPictureSprite(*m_SpriteBuilding, nullptr, std::move(atlas), iconName);
    // Sets the size each time, because the same sprite may last have shown a building at another
    // size, such as 160 by 160.
    SetPictureSize(*m_SpriteBuilding, nullptr, kIconSize);
    m_LabelName->SetPlainText(name);
}

}  // namespace tw
