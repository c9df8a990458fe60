#include "game/battle/flow/clsBattleManage.h"

#include "engine/Scenes.h"
#include "game/core/CommonOverlays.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsGameMaster.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/BattleController.h"
#include "game/core/screens/TownScreen.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/ui/CommonBlackBoardController.h"

namespace tw {
namespace {

constexpr Vector2 kAtlasCell{128, 128};

using Options = AtlasDynamicMaker::Options;

/// 0 when the bundle table has no row for the id.
AssetTicket RequestAtlas(ABVersionParam::eID id, AtlasDynamicMaker::eLoadType loadType, int order) {
    const auto row = ABVersionParam::Get(id);
    if (!row) return 0;
    const Options options{.loadType = loadType, .order = order, .cell = kAtlasCell, .padding = 0};
    return DynamicAssetMaker::Instance->CreateAtlas(row->Path(), row->m_Version, options);
}

void RunTutorialBattleStep() {
    if (TutorialFlow::IsRunningBattleStep()) TutorialFlow::Instance->UpdateMain();
}

bool IsScreenCovered() {
    const CommonOverlays* overlays = CommonOverlays::Current();
    return !overlays || overlays->GetCoverState() == CommonOverlays::eCover::eWait;
}

[[maybe_unused]] const bool kRegistered =
    clsGameMaster::RegisterMode<clsBattleManage>(clsGameMaster::eGameMasterMode::Battle);

}  // namespace

void clsBattleManage::Initialize() {
    mInitializeFlag = false;
    if (!mConstructFlag) {
        mConstructFlag = true;
        mSceneLoad = Scenes::LoadAsync(MY_SCENE_NAME);
        return;
    }
    const Ref<BattleController> controller = BattleController::Instance;
    if (!controller) return;
    mStateMoveNum = NOT_STATE;
    mInitializeFlag = true;
    const int layer = controller->Object()->Layer();
    if (layer <= clsCommonDefine::Edit || layer == clsCommonDefine::UiMiddleEdit) {
        clsUiRenderSupport::DispOn(controller->Object());
    }
    // The town waits hidden behind the battle. Its background is the largest picture that it alone draws: it goes
    // for the battle, and the town asks for it again when it is set up on the way back.
    if (TownScreen::Instance) TownScreen::Instance->ReleaseBackground();
    RequestAtlases();
    mState = eState::LoadTexture;
}

void clsBattleManage::RequestAtlases() {
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    if (!icons.IsCreatedAtlasAll()) icons.LoadAll();
    if (!GearIconLoader::GetInstance().IsEnd()) GearIconLoader::GetInstance().LoadCastle();
    using enum AtlasDynamicMaker::eLoadType;
    if (!mbLoadingMapChip00) {
        mMapChip00Handle = RequestAtlas(ABVersionParam::eABVersion_BattleMap, ABundle, clsCommonDefine::MapChip);
        mbLoadingMapChip00 = mMapChip00Handle != kNone;
    }
    mbLoadingMapChip01 = true;
    for (int slot = 0; slot < UNIT_ATLAS_NUM; ++slot) {
        if (mbLoadingUnit[slot]) continue;
        const int order = slot < 2 ? clsCommonDefine::CharactersHeight : clsCommonDefine::CharactersLow;
        mUnitHandle[slot] = RequestAtlas(BATTLECHARA_EID[slot], ABWithTXT, order);
        mbLoadingUnit[slot] = mUnitHandle[slot] != kNone;
    }
}

void clsBattleManage::UpdateManage() {
    if (!mInitializeFlag) return Initialize();
    switch (mState) {
        case eState::LoadTexture:
            if (UpdateLoadTexture()) mState = eState::InitMain;
            break;
        case eState::InitMain:
            if (BattleController::Instance) BattleController::Instance->SetActive(true);
            mState = eState::Main;
            break;
        case eState::Main: UpdateMain(); break;
        case eState::Castle:
        case eState::Title: break;
    }
}

bool clsBattleManage::UpdateLoadTexture() {
    RunTutorialBattleStep();
    SmallIconLoader& icons = SmallIconLoader::GetInstance();
    GearIconLoader& gear = GearIconLoader::GetInstance();
    if (!icons.IsEnd() || !gear.IsEnd()) return false;
    icons.CreateAtlas();
    gear.CreateAtlas();
    const Ref<BattleController> controller = BattleController::Instance;
    if (!controller) return false;
    DynamicAssetMaker& assets = *DynamicAssetMaker::Instance;
    if (mbLoadingMapChip00) {
        if (!assets.Sync(mMapChip00Handle)) return false;
        controller->SetAtlasMapChip00(assets.GetAtlas(mMapChip00Handle));
        mbLoadingMapChip00 = false;
    }
    if (mbLoadingMapChip01) {
        mbLoadingMapChip01 = false;
        controller->SetActive(true);
        controller->Setup();
        controller->SetActive(false);
    }
    for (int slot = 0; slot < UNIT_ATLAS_NUM; ++slot) {
        if (!mbLoadingUnit[slot]) continue;
        if (!assets.Sync(mUnitHandle[slot])) return false;
        mbLoadingUnit[slot] = false;
    }
    std::vector<std::shared_ptr<Atlas>> units;
    for (const AssetTicket ticket : mUnitHandle) units.push_back(assets.GetAtlas(ticket));
    controller->SetAtlasUnit(std::move(units));
    return true;
}

void clsBattleManage::UpdateMain() {
    if (!BattleController::Instance) return;
    BattleController::Instance->UpdateRebootButton();
    BattleController::Instance->UpdateReboot();
    RunTutorialBattleStep();
    const Ref<BattleController> controller = BattleController::Instance;
    if (!controller) return;
    controller->UpdateMain();
    switch (controller->GetMoveState()) {
        case BattleController::MOVE_CASTLE:
            if (Leave()) clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Castle);
            break;
        case BattleController::MOVE_TITLE:
            if (!Leave()) break;
            clsGameMaster::ForceReturnTitle();
            clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Title);
            break;
        default: break;
    }
}

bool clsBattleManage::Leave() {
    if (!IsScreenCovered()) return false;
    // The shared dimmer outlives the battle: one that a window of the battle showed in the frames before the curtain
    // closed would stay over the town, which waits for it to go before it builds itself.
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Clear();
    // The battle kept the screen awake; the desktop never sleeps it, so there is nothing to restore.
    BattleController::Instance->Delete();
    BattleController::Instance->SetActive(false);
    // A battle that left no turns to take up again, and any raid, is no longer the record's battle against the
    // computer; the store takes up what the record holds now.
    const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (!slot || !slot->turnHistories || BattleEntryInfo::isUnitedSiege()) {
        UserDataManager::Instance().GetPlayerDataManager().vsCPU = false;
        BattleEntryInfo::LoadFromPlayerData();
    }
    return true;
}

// A ticket that still loads is released too, so that the next battle asks for its atlas again instead of waiting on
// a ticket that nobody finishes.
void clsBattleManage::Deleted() {
    if (!mInitializeFlag) return;
    mInitializeFlag = false;
    GameServer::ClearAllRequest();
    const Ref<BattleController> controller = BattleController::Instance;
    DynamicAssetMaker& assets = *DynamicAssetMaker::Instance;
    if (mMapChip00Handle != kNone) {
        if (!mbLoadingMapChip00 && controller) controller->SetAtlasMapChip00(nullptr);
        assets.DestroyAsset(mMapChip00Handle);
    }
    mMapChip00Handle = kNone;
    mbLoadingMapChip00 = false;
    for (int slot = 0; slot < UNIT_ATLAS_NUM; ++slot) {
        if (mUnitHandle[slot] != kNone) assets.DestroyAsset(mUnitHandle[slot]);
        mUnitHandle[slot] = kNone;
        mbLoadingUnit[slot] = false;
    }
    if (controller) {
        controller->SetActive(false);
        controller->DestructForReturnTitle();
        DestroyScene();
        mConstructFlag = false;
    }
}

// The scene holds more than the controller's object: the squad and commander details stand at its top beside it, and
// the next battle loads them anew.
void clsBattleManage::DestroyScene() {
    if (!mSceneLoad) return;
    for (const Ref<SceneObject>& root : mSceneLoad->roots) {
        if (root) root->Destroy();
    }
    mSceneLoad.reset();
}

clsBattleManage& clsBattleManage::Instance() {
    return clsGameMaster::ManagerAs<clsBattleManage>(clsGameMaster::eGameMasterMode::Battle);
}

}  // namespace tw
