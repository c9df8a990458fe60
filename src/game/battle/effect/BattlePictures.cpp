/*
 * Passes a texture path and cell size to the dynamic atlas loader, fixing the resource load type
 * and `BattleTexHeight`.
 */
#include "game/battle/effect/BattlePictures.h"

#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"

namespace tw {

AssetTicket RequestBattlePicture(const std::string& path, float size) {
    return DynamicAssetMaker::RequestCells(path, 0, AtlasDynamicMaker::eLoadType::Resource,
                                           clsCommonDefine::BattleTexHeight, size);
}

}  // namespace tw
