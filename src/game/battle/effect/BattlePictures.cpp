#include "game/battle/effect/BattlePictures.h"

#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"

namespace tw {

AssetTicket RequestBattlePicture(const std::string& path, float size) {
    if (!DynamicAssetMaker::Instance) return kNoTicket;
    return DynamicAssetMaker::Instance->CreateAtlas(path, 0,
                                                    {.loadType = AtlasDynamicMaker::eLoadType::Resource,
                                                     .order = clsCommonDefine::BattleTexHeight,
                                                     .cell = {size, size},
                                                     .padding = 0,
                                                     .shader = AtlasDynamicMaker::eShader::ZOff,
                                                     .cacheType = eCacheType::name});
}

}  // namespace tw
