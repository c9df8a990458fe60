#include "game/castle/CastleMainManager.h"

#include "game/castle/BuildingAtlasLoader.h"
#include "game/castle/BuildingObjectBuilder.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastlePreview.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/model/CastleDataManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/LevelParam.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(CastleMainManager) {
    BINDS(m_GridManager, m_ObjectManager, m_ObjectBuilder, m_BGObject);
    SETTINGS(m_Storehouse, m_LabelBuildingName, m_BuildingNamePlate, m_ButtonCoin, m_ButtonKome);
    HANDLERS(OnPressBG, OnReleaseBG, OnClickBG, OnClickBuilding, OnPressBuilding, OnReleaseBuilding, OnDragBuilding);
}

namespace {

CastleDataManager& SelectedTown() {
    return UserDataManager::Instance().GetSelectedCastleDataManager();
}

}  // namespace

void CastleMainManager::Awake() {
    Instance = this;
    TownScreen::Instance = this;
    BuildingObject::s_TownScreen = Object();
    if (m_GridManager) BuildingObject::s_GridManager = m_GridManager->Object();
    if (m_ObjectManager) m_ObjectManager->SetBuilder(m_ObjectBuilder);
}

void CastleMainManager::Start() {
    Setup();
}

void CastleMainManager::OnDestroy() {
    // The connection map must not outlive the town's objects.
    BuildingObject::CreateConnectDictionary();
}

void CastleMainManager::Setup() {
    CastleBGManager::SetDayState(CastlePreview::DayState());
    if (m_BuildingNamePlate) m_BuildingNamePlate->SetActive(false);
    m_TappedBuilding = nullptr;
    m_SetupState = eSetupState::eLoadAtlas;
}

int CastleMainManager::TownGridNum() const {
    const auto level = LevelParam::Get(PlayerData().level);
    return level && level->grid_num > 0 ? level->grid_num : DEFAULT_GRID_NUM;
}

void CastleMainManager::Update() {
    switch (m_SetupState) {
        case eSetupState::eLoadAtlas: UpdateLoadAtlas(); break;
        case eSetupState::eWaitAtlas: UpdateWaitAtlas(); break;
        case eSetupState::eCreateAtlas: UpdateCreateAtlas(); break;
        case eSetupState::eSetupTown: UpdateSetupTown(); break;
        case eSetupState::eCreateBuilding: UpdateCreateBuilding(); break;
        case eSetupState::eMain: UpdateMain(); break;
    }
}

void CastleMainManager::UpdateLoadAtlas() {
    // The tables come with the login; a town is never shown without them.
    if (!CastlePreview::IsMasterDataReady()) return;
    CastleBGManager::SetDayState(CastlePreview::DayState());
    BuildingAtlasLoader& atlases = BuildingAtlasLoader::GetInstance();
    // The atlases of the other part of the day are let go; those of this part are kept from the last visit.
    if (atlases.GetLoadedDayState() != CastleBGManager::DayState() || !atlases.IsCreated()) {
        if (!DynamicAssetMaker::Instance) return;
        atlases.Load(CastleBGManager::DayState());
    }
    m_SetupState = eSetupState::eWaitAtlas;
}

void CastleMainManager::UpdateWaitAtlas() {
    BuildingAtlasLoader& atlases = BuildingAtlasLoader::GetInstance();
    if (!atlases.IsCreated() && !atlases.IsEnd()) return;
    m_SetupState = eSetupState::eCreateAtlas;
}

void CastleMainManager::UpdateCreateAtlas() {
    // One group's atlases or copies a frame.
    if (BuildingAtlasLoader::GetInstance().UpdateCreateAtlas()) m_SetupState = eSetupState::eSetupTown;
}

void CastleMainManager::UpdateSetupTown() {
    CastleDataManager& town = SelectedTown();
    if (m_GridManager) {
        m_GridManager->Setup();
        m_GridManager->ChangeGridSize(TownGridNum());
        m_GridManager->SetupBGManager(town);
        m_GridManager->Scaling(GridManager::BG_INITIAL_SCALE, m_GridManager->BGPosToScreenPos({0, 0}));
    }
    if (m_ObjectManager) {
        m_ObjectManager->DestroyAll();
        m_ObjectManager->Setup(GridManager::GRID_NUM_MAX);
        m_ObjectManager->MappingCastle();
    }
    m_BuildingObjectList.Setup(GridManager::GRID_NUM_MAX);
    m_SetupState = eSetupState::eCreateBuilding;
}

void CastleMainManager::UpdateCreateBuilding() {
    if (!m_ObjectManager) {
        m_SetupState = eSetupState::eMain;
        return;
    }
    m_ObjectManager->CreateFromSaveData();
    if (!m_ObjectManager->IsEndCreateBuilding()) return;
    m_ObjectManager->ClearRemoveList();
    if (m_Storehouse) {
        m_Storehouse->SetupButton(m_ButtonCoin, m_ButtonKome);
        m_Storehouse->Setup();
        m_Storehouse->SetStorehouses(SelectedTown().GetBuildingList());
        m_Storehouse->SetBuildingObjectStore(m_ObjectManager->GetObjectArray());
        m_Storehouse->UpdateStoreMax(false);
        m_Storehouse->Disp();
    }
    // TODO(castle): show the castle building's id in the player information, start the town's music by the time
    // of day, and hand over to the town screen's state machine
    // The town stands: lift the cover and the busy sign that the title or the previous screen left over it.
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(false);
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
    m_SetupState = eSetupState::eMain;
}

void CastleMainManager::UpdateMain() {
    if (m_GridManager) m_GridManager->UpdateMain();
    // TODO(castle): the town screen's state machine and its tap test
}

void CastleMainManager::SetAtlasNormalForBuilding(int size) {
    if (m_ObjectManager) m_ObjectManager->SetAtlasNormal(size);
}

// ---- touch

Ref<BuildingObject> CastleMainManager::FindBuildingAt(Vector2 screenPos) const {
    if (!m_GridManager || !m_ObjectManager) return {};
    if (const Ref<BuildingObject> building =
            m_ObjectManager->GetObjectByGridPos(m_GridManager->ScreenPosToGridPos(screenPos))) {
        return building;
    }
    // Failing a footprint, the front-most picture that covers the point.
    Ref<BuildingObject> found;
    int frontDepth = -1;
    for (const Ref<BuildingObject>& building : m_ObjectManager->GetObjectArray()) {
        const Ref<Sprite>& sprite = building ? building->GetSprite() : Ref<Sprite>();
        if (!sprite || !sprite->IsActiveInTree() || sprite->Depth() <= frontDepth) continue;
        if (sprite->ScreenRect().Contains(screenPos)) {
            found = building;
            frontDepth = sprite->Depth();
        }
    }
    return found;
}

void CastleMainManager::TapBuilding(const Ref<BuildingObject>& building) {
    m_TappedBuilding = building;
    if (!building) {
        if (m_BuildingNamePlate) m_BuildingNamePlate->SetActive(false);
        return;
    }
    building->PlayPopAnim();
    const auto row = BuildingParam::Get(building->GetID());
    if (m_LabelBuildingName && row) m_LabelBuildingName->SetText(row->m_Name);
    if (m_BuildingNamePlate) m_BuildingNamePlate->SetActive(row != nullptr);
    // TODO(castle): the town screen's release handler acts on the tap by its state (collect, menu, selection)
}

void CastleMainManager::OnPressBG() {
    m_bPressBG = true;
}

void CastleMainManager::OnReleaseBG() {
    m_bPressBG = false;
}

void CastleMainManager::OnClickBG() {
    if (!IsSetupEnd()) return;
    TapBuilding(FindBuildingAt(UICamera::LastTouchPosition()));
}

void CastleMainManager::OnClickBuilding(Ref<SceneObject> sender) {
    if (!IsSetupEnd() || !sender) return;
    TapBuilding(sender->GetComponentInParent<BuildingObject>());
}

void CastleMainManager::OnPressBuilding(Ref<SceneObject>) {
    // TODO(castle): a press on a building being moved starts its drag
}

void CastleMainManager::OnReleaseBuilding(Ref<SceneObject>) {
    // TODO(castle): the release ends the building's drag
}

void CastleMainManager::OnDragBuilding(Ref<SceneObject>) {
    // TODO(castle): dragging a building being placed or moved
}

// ---- the common system's hooks

void CastleMainManager::OnBeforeSave(bool) {
    // TODO(castle): revert unconfirmed edits; every save stores the group's registered cells and buffered chips
}

void CastleMainManager::OnPauseBegin() {
    // TODO(castle): close range selections and back up the road connections
}

void CastleMainManager::OnPauseEnd() {
    // TODO(castle): restore the road connections
}

void CastleMainManager::OnAppricationPauseForCommonManage() {
    // TODO(castle): the pause hooks of the open feature screens
}

void CastleMainManager::OnApplicationQuitForCommonManage() {
    if (m_ObjectManager) m_ObjectManager->DestroyAll();
    BuildingObject::CreateConnectDictionary();
}

}  // namespace tw
