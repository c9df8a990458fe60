/*
 * Draws a miniature of a town: building sprites on a slanted grid, over a background whose atlas
 * is loaded on demand. Setup collects the sprites and takes the axes from the town screen's grid,
 * so it has to run before UpdateDisp places anything. UpdateDisp fills the sprites at once, then
 * requests the background and sets eWaitLoadTexture; UpdateMain must be called until the atlas is
 * there and the state is eIdle. One ticket stands for the load under way and another for the atlas
 * on show.
 */
#include "game/castle/select/CastleSelectPreviewManager.h"

#include <algorithm>
#include <cmath>

#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/GridManager.h"
#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/select/CastleSelectDetailData.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kTopDepth = 61;
/// The grid's side in cells, along which the town's reference points lie.
constexpr float kGridCells = 30;
const std::string kFolder = "BackGround/";
const std::string kDaySuffix = "0000";
const std::string kNightSuffix = "0001";

}  // namespace

DEFINE_COMPONENT(CastleSelectPreviewManager) {
    BINDS(m_PanelArray, m_SpriteRoot, m_BGSprite);
    SETTINGS(m_ScreenPosOrigin);
}

// A building of size 2 at (3, 4) gets 61 - 2 - 3 - 4 = 52. Each coordinate is cut to a whole cell
// by itself, so 3.7 and 4.6 count as 3 and 4.
int CastleSelectPreviewManager::SpriteDepth(int sizeGroup, float gridX, float gridY) {
    return kTopDepth - sizeGroup - static_cast<int>(std::trunc(gridX)) - static_cast<int>(std::trunc(gridY));
}

void CastleSelectPreviewManager::Setup() {
    // Collected once, since UpdateSprite moves sprites under the panels, where a second search
    // below m_SpriteRoot could miss them.
    if (!m_bCollected && m_SpriteRoot) {
        m_bCollected = true;
        m_SpriteArray = m_SpriteRoot->GetComponentsInChildren<Sprite>(Search::IncludeInactive);
        for (const Ref<Sprite>& sprite : m_SpriteArray) {
            sprite->SetPivot(Pivot::Bottom);
            sprite->Object()->SetActive(false);
        }
    }
    const Ref<CastleMainManager> town = CastleMainManager::Instance;
    const Ref<GridManager> grid = town ? town->GetGridManager() : Ref<GridManager>();
    if (!grid) return;
    m_PosOrigin = grid->GetPosOrigin();
    // The step for one cell: a left end 600 units from the origin gives 20.
    m_VAxis = (grid->GetPosLeftEnd() - m_PosOrigin) / kGridCells;
    m_WAxis = (grid->GetPosRightEnd() - m_PosOrigin) / kGridCells;
    // The width of one cell on screen: with steps of -20 and 20 in x it is 40.
    m_GridWidth = m_WAxis.x - m_VAxis.x;
}

void CastleSelectPreviewManager::UpdateDisp(const CastleSelectDetailData& detail) {
    const std::vector<BuildingDataPtr> none;
    const std::vector<BuildingDataPtr>& buildings =
        detail.m_DataManager ? detail.m_DataManager->GetBuildingList() : none;
    for (size_t index = 0; index < m_SpriteArray.size(); ++index) {
        Sprite& sprite = *m_SpriteArray[index];
        // With 40 sprites and 25 buildings, 25 are filled and 15 hidden; buildings beyond the last
        // sprite are not drawn.
        const bool shown = index < buildings.size();
        sprite.Object()->SetActive(shown);
        if (shown) UpdateSprite(*buildings[index], sprite);
    }
    const BGParam::Ptr background = detail.m_DataManager ? BGParam::Get(detail.m_DataManager->bgID) : nullptr;
    const ABVersionParam::Ptr bundle = background ? ABVersionParam::Get(background->m_AtlasABID_Day) : nullptr;
    // Leaves the state and the old background alone, so a caller waiting for eIdle is not held up.
    if (!bundle || !DynamicAssetMaker::Instance) return;
    m_LoadingAtlasHundle = DynamicAssetMaker::Instance->CreateAtlas(
        kFolder + bundle->m_FileName, bundle->m_Version,
        {.loadType = AtlasDynamicMaker::eLoadType::ABundle,
         .order = clsCommonDefine::BackGround,
         .cell = {CastleBGManager::BG_ATLAS_WIDTH, CastleBGManager::BG_ATLAS_HEIGHT}});
    m_BGAtlasName = bundle->m_FileName;
    m_bCopy = detail.m_DataManager->bgID == UserDataManager::Instance().GetSelectedCastleDataManager().bgID;
    m_State = eState::eWaitLoadTexture;
}

void CastleSelectPreviewManager::UpdateSprite(const BuildingData& record, Sprite& sprite) {
    const BuildingParam::Ptr row = BuildingParam::Get(record.buildingID());
    // UpdateDisp has just switched the sprite on, so it is hidden again here.
    if (!row) {
        sprite.Object()->SetActive(false);
        return;
    }
    BuildingAtlasLoader& loader = BuildingAtlasLoader::GetInstance();
    const int size = BuildingAtlasLoader::GetSpriteSize(*row);
    sprite.SetAtlas(loader.GetAtlas(*row, BuildingAtlasLoader::Usage::eUI));
    sprite.SetSpriteName("");
    sprite.SetSpriteName(row->m_BuildingTextureID);
    const int depth =
        std::clamp(SpriteDepth(size, record.gridX(), record.gridY()), 0, static_cast<int>(m_PanelArray.size()) - 1);
    sprite.SetDepth(depth);
    if (depth >= 0 && static_cast<size_t>(depth) < m_PanelArray.size()) {
        sprite.Object()->SetParent(m_PanelArray[static_cast<size_t>(depth)]->Object());
    }
    // With axes (-20, 10) and (20, 10), cell (3, 1) lies at (-40, 40) from the two origins.
    const Vector2 place = m_VAxis * record.gridX() + m_WAxis * record.gridY() + m_PosOrigin + m_ScreenPosOrigin;
    sprite.Object()->SetLocalPosition({place, 0});
    const glm::vec4 geometry = BuildingUtil::CalcClippedGeometry(size, sprite.GetAtlasSprite());
    const float quality = loader.quality == BuildingAtlasLoader::Quality::Low ? 2.0f : 1.0f;
    const float frame = m_GridWidth * static_cast<float>(size) * quality;
    sprite.Object()->SetLocalScale({geometry.z * frame, geometry.w * frame, 1});
}

void CastleSelectPreviewManager::UpdateMain() {
    if (m_State != eState::eWaitLoadTexture) return;
    DynamicAssetMaker* maker = DynamicAssetMaker::Instance.Get();
    if (!maker || !maker->Sync(m_LoadingAtlasHundle)) return;
    // The old atlas is released only once the new one has arrived, and not when both tickets are
    // the same.
    if (m_BGAtlasHundle != kNoTicket && m_BGAtlasHundle != m_LoadingAtlasHundle) maker->DestroyAsset(m_BGAtlasHundle);
    m_BGAtlasHundle = m_LoadingAtlasHundle;
    m_LoadingAtlasHundle = kNoTicket;
    // The town screen holds the same ticket for its own background, so the preview draws from a copy of it.
    if (m_bCopy) m_BGAtlasHundle = maker->AtlasCopy(m_BGAtlasHundle, clsCommonDefine::BackGround);
    if (m_BGSprite) {
        m_BGSprite->SetAtlas(maker->GetAtlas(m_BGAtlasHundle));
        // Read when the atlas arrives, so the miniature keeps that time of day until it is
        // redrawn.
        const bool night = clsCastleManage::GetDayState() == LocalClock::eDayState::eNight;
        m_BGSprite->SetSpriteName(m_BGAtlasName + (night ? kNightSuffix : kDaySuffix));
    }
    m_State = eState::eIdle;
}

void CastleSelectPreviewManager::Delete() {
    if (m_BGAtlasHundle != kNoTicket && DynamicAssetMaker::Instance) {
        DynamicAssetMaker::Instance->DestroyAsset(m_BGAtlasHundle);
    }
    // Cleared so that a second call releases nothing.
    m_BGAtlasHundle = kNoTicket;
}

}  // namespace tw
