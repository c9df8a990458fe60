/*
 * Puts a building's sprite on a picture and its optional shadow and scales both alike.
 * ShowBuildingPicture gets the atlas from the loader, sets the sprite and then works out the size
 * from it, so that order has to stay.
 */
#include "game/shop/BuildingPicture.h"

#include "game/data/town/BuildingUtil.h"
#include "game/master/BuildingParam.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Sprite.h"

namespace tw {

void SetPictureSprite(Sprite& picture, Sprite* shadow, std::shared_ptr<Atlas> atlas, const std::string& sprite) {
    for (Sprite* target : {&picture, shadow}) {
        if (!target) continue;
        target->SetAtlas(atlas);
        // Cleared first, so that a sprite of the same name in the new atlas is looked up again.
        target->SetSpriteName("");
        target->SetSpriteName(sprite);
    }
}

void SetPictureSize(Sprite& picture, Sprite* shadow, Vector2 size) {
    for (Sprite* target : {&picture, shadow}) {
        if (!target) continue;
        target->Object()->SetLocalScale({size, target->Object()->LocalScale().z});
    }
}

void ShowBuildingPicture(Sprite& picture, Sprite* shadow, const BuildingRow& row, const PictureSizes& sizes) {
    BuildingAtlasLoader& loader = BuildingAtlasLoader::GetInstance();
    SetPictureSprite(picture, shadow, loader.GetAtlas(row, BuildingAtlasLoader::Usage::eUI), row.m_BuildingTextureID);
    const int group = BuildingAtlasLoader::GetSpriteSize(row);
    // Group 3 takes sizes[2]; a group below 1 takes the first entry and one above 4 the last.
    const Vector2 frame = sizes[static_cast<size_t>(std::clamp(group, 1, 4) - 1)];
    const glm::vec4 geometry = BuildingUtil::CalcClippedGeometry(group, picture.GetAtlasSprite());
    const float quality = loader.quality == BuildingAtlasLoader::Quality::Low ? 2.0f : 1.0f;
    // A frame of 100 by 80 filled to 0.5 and 0.75 gives 50 by 60, or 100 by 120 at low quality.
    SetPictureSize(picture, shadow, Vector2{geometry.z * frame.x, geometry.w * frame.y} * quality);
}

}  // namespace tw
