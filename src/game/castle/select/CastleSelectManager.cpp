/*
 * Carries a visit to the town selection from Setup to the way out, and works out what the shown
 * town has produced meanwhile. Setup starts from the lord's current town and leaves the screen in
 * its first waiting state; the picked town then lives in m_SelectedTownID and
 * m_SelectedDetailData. The shared CastleStorehouse is bound to the picked town by
 * SetupStoreHouse, and the production methods work on whatever town is bound there. Leaving
 * therefore has to hand the storehouse back to the current town before the castle acts on the move
 * state.
 */
#include "game/castle/select/CastleSelectManager.h"

#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/effects/GetEstateDirection.h"
#include "game/castle/navi/CastleBottomTextController.h"
#include "game/castle/select/CastleDispController.h"
#include "game/castle/select/CastleSelectIconController.h"
#include "game/castle/select/CastleSelectInputWindow.h"
#include "game/castle/select/CastleSelectListController.h"
#include "game/castle/select/CastleSelectPreviewManager.h"
#include "game/core/LocalClock.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/CitySkillParam.h"
#include "game/shop/BuildingPicture.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "game/ui/CastleEstateDispController.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleSelectManager) {
    BINDS(m_EditObject, m_EstateDisp, m_ButtonDecide, m_CastleObject, m_CastleIconList, m_PreviewManager,
          m_PreviewCover, m_InputWindow, m_TouchBlocker, m_GetEstateDirectionZeni, m_GetEstateDirectionKome,
          m_ButtonZeni, m_ButtonKome, m_SpriteZeniStore, m_SpriteKomeStore, m_IconZeni, m_IconKome, m_WarningObject,
          m_LabelWarning, m_Terop);
    SETTINGS(m_bShownAtLoad);
    HANDLERS(OnPressCastleListButton, OnReleaseCastleListButton, OnClickPreviewCover, OnClickCastleMoveButton,
             OnClickNameChangeButton, OnClickMessageModifyButton, OnClickCastleAddButton, OnClickRyoButton,
             OnClickStoreIcon, OnClickReturnButton, OnClickCloseButton);
}

void CastleSelectManager::Awake() {
    m_Modal.SetBlocker(m_TouchBlocker);
    // The instance and the registration are set before the object is switched off, so that the
    // hidden screen can still be found and opened.
    Instance = Ref<CastleSelectManager>(this);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // The adder shows the screen when the lord enters it; a preview scene shows it at once.
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void CastleSelectManager::OnDestroy() {
    // Another screen may have taken over Instance in its own Awake; clearing it without this test
    // would drop that one.
    if (Instance.Get() == this) Instance = {};
}

void CastleSelectManager::StartNewCastleTutorial() {
    CastleMainManager::RestartTutorialFrom(UserDataManager::Instance().GetPlayerDataManager().newCastleTutorialState);
}

int CastleSelectManager::GetPressedTownID(const Ref<SceneObject>& button) {
    static constexpr const char* kNames[] = {"Button1", "Button2", "Button3", "Button4", "Button5"};
    if (!button) return 0;
    for (int id = 0; id < static_cast<int>(std::size(kNames)); ++id) {
        // "Button3" is the third name and gives 2. Since 0 also stands for null and for an unknown
        // name, a result of 0 does not prove that "Button1" was pressed.
        if (button->Name() == kNames[id]) return id;
    }
    return 0;
}

// ---- the visit

void CastleSelectManager::Setup() {
    m_MoveState = MOVE_NONE;
    UserDataManager& user = UserDataManager::Instance();
    m_SelectedTownID = user.GetPlayerDataManager().selectedTownID;
    // The details are built first, because the summary and the miniature below are both filled
    // from them.
    m_SelectedDetailData.emplace(&user.GetSelectedCastleDataManager(), m_SelectedTownID);
    if (m_CastleObject) {
        m_CastleObject->Setup();
        m_CastleObject->UpdateData(&*m_SelectedDetailData);
    }
    if (m_CastleIconList) {
        // The mark goes in before SetUp, which fills the cells and greys the marked one in the
        // same call.
        m_CastleIconList->SetSelectedTownID(m_SelectedTownID);
        m_CastleIconList->SetUp();
    }
    m_bMoveEnabled.reset();
    // The visit begins on the current town, so there is nowhere to move. The button and
    // m_bMoveEnabled must change together: UpdateMoveButton leaves the button alone when the
    // remembered value already fits.
    if (m_ButtonDecide) m_ButtonDecide->SetAvailable(false);
    m_bMoveEnabled = false;
    if (m_PreviewManager) {
        m_PreviewManager->Setup();
        m_PreviewManager->UpdateDisp(*m_SelectedDetailData);
    }
    m_PreviewingCastleIndex = m_SelectedTownID;
    if (m_PreviewCover) m_PreviewCover->SetActive(false);
    if (m_Terop) m_Terop->UpdateText(clsCastleManage::eState::CastleSelect);
    // Until the state reaches eCastleMain, IsTapTaken refuses taps and the return to the title is
    // not enabled.
    m_State = eState::eWaitInitDrawPreview;
    if (m_EstateDisp) m_EstateDisp->Setup();
    if (CastleStorehouse::Instance) CastleStorehouse::Instance->SetupButton(m_ButtonZeni, m_ButtonKome);
}

void CastleSelectManager::EndFlows() {
    m_GemShop.EndAtOnce();
    m_Modal.EndAtOnce();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    // The windows that a waiting state would wait for are gone, so the state goes straight back to
    // the idle one.
    m_State = eState::eCastleMain;
}

// Shows the parts again and resets the list's cells, so that the next Setup does not start from
// hidden ones. The cleared move state keeps the castle from acting on the same move twice.
void CastleSelectManager::Delete() {
    if (m_CastleObject) m_CastleObject->Object()->SetActive(true);
    if (m_CastleIconList) {
        m_CastleIconList->Object()->SetActive(true);
        m_CastleIconList->Delete();
    }
    if (m_PreviewManager) m_PreviewManager->Delete();
    m_MoveState = MOVE_NONE;
}

void CastleSelectManager::DestructForReturnTitle() {
    // The miniature is taken down while the screen's object still stands. Instance is emptied here
    // as well, so that nobody finds the screen once this returns.
    if (m_PreviewManager) m_PreviewManager->Delete();
    Object()->Destroy();
    Instance = {};
}

// ---- what the tutorial points at

Ref<SceneObject> CastleSelectManager::TutorialTownIcon() const {
    // With no new town among the shown icons the last shown one stands in, so that the lord is never locked out.
    Ref<SceneObject> lastNew;
    Ref<SceneObject> lastShown;
    if (!m_CastleIconList) return lastNew;
    // The loop runs to the end, so a later match replaces an earlier one: with shown cells new,
    // new, plain the second is returned. The result is empty when there is no list or no cell is
    // shown.
    for (const Ref<CastleSelectIconController>& icon : m_CastleIconList->GetIcons()) {
        if (!icon->Object()->IsActive()) continue;
        lastShown = icon->Object();
        const auto& detail = icon->GetDetailData();
        if (detail && detail->m_DataManager && detail->m_DataManager->bNewCastle) lastNew = icon->Object();
    }
    return lastNew ? lastNew : lastShown;
}

Ref<SceneObject> CastleSelectManager::PreviewBackground() const {
    const Ref<Sprite> background = GetPreviewBG();
    return ObjectOf(background);
}

Ref<SceneObject> CastleSelectManager::MoveButtonControl() const {
    return ObjectOf(m_ButtonDecide);
}

Ref<Sprite> CastleSelectManager::GetPreviewBG() const {
    return m_PreviewManager ? m_PreviewManager->GetBGSprite() : Ref<Sprite>();
}

// ---- the picked town

CastleDataManager* CastleSelectManager::PickedTown() const {
    // Null before the first Setup and for a town that has no record, so callers test the result
    // before they use it.
    return m_SelectedDetailData ? m_SelectedDetailData->m_DataManager : nullptr;
}

// Covers the summary alone; whoever changes something that the list shows also calls the list's
// UpdateCell. A town without a record leaves the summary as it is.
void CastleSelectManager::ShowSummary() {
    if (!m_SelectedDetailData || !m_SelectedDetailData->m_DataManager) return;
    // The figures are worked out afresh, for a name or an introduction that has just changed.
    m_SelectedDetailData.emplace(m_SelectedDetailData->m_DataManager, m_SelectedDetailData->m_TownID);
    if (m_CastleObject) m_CastleObject->UpdateData(&*m_SelectedDetailData);
}

// Binds the shared storehouse to the picked town. The record and its buildings go in before
// UpdateStoreMax, and ShowStorehouses comes last because it asks the storehouse for its two
// buildings. The binding lasts until OnClickReturnButton.
void CastleSelectManager::SetupStoreHouse() {
    CastleStorehouse* store = CastleStorehouse::Instance.Get();
    CastleDataManager* town = PickedTown();
    if (!store || !town) return;
    store->SetCastleData(town);
    store->SetStorehouses(town->GetBuildingList());
    // No objects of the town screen: the storehouses of the record stand beside the collect buttons.
    store->SetBuildingObjectStore({});
    store->UpdateStoreMax(false);
    ShowStorehouses();
}

// The storehouses are drawn from the record, since the town screen built no objects for a town that is not current.
void CastleSelectManager::ShowStorehouses() {
    const CastleStorehouse* store = CastleStorehouse::Instance.Get();
    for (const auto& [sprite, building] : {std::pair{m_SpriteZeniStore, store ? store->GetZeniStore() : nullptr},
                                           std::pair{m_SpriteKomeStore, store ? store->GetKomeStore() : nullptr}}) {
        if (!sprite) continue;
        const BuildingParam::Ptr row = building ? BuildingParam::Get(building->buildingID()) : nullptr;
        // A sprite is hidden when the town has no such storehouse or the building has no master
        // row, so the last town's picture does not stay behind.
        sprite->Object()->SetActive(row != nullptr);
        if (!row) continue;
        BuildingAtlasLoader& loader = BuildingAtlasLoader::GetInstance();
        // The picture is put on before the geometry is calculated, because the calculation reads
        // the sprite's atlas sprite.
        SetPictureSprite(*sprite, nullptr, loader.GetAtlas(*row, BuildingAtlasLoader::Usage::eUI),
                         row->m_BuildingTextureID);
        const glm::vec4 geometry = BuildingUtil::CalcClippedGeometry(row->Side(), sprite->GetAtlasSprite());
        const float quality = loader.quality == BuildingAtlasLoader::Quality::Low ? 2.0f : 1.0f;
        // A geometry of 0.5 by 0.4 gives 35 by 28 units, and 70 by 56 at low quality, where the
        // factor is 2.
        SetPictureSize(*sprite, nullptr, Vector2{geometry.z, geometry.w} * STOREHOUSE_FRAME * quality);
    }
}

void CastleSelectManager::UpdateMoveButton() {
    const bool enabled = m_SelectedTownID != UserDataManager::Instance().GetPlayerDataManager().selectedTownID;
    // An empty optional equals neither true nor false, so after a reset the button is set in any
    // case. Otherwise repeated calls with the same outcome cost nothing.
    if (m_bMoveEnabled == enabled) return;
    m_bMoveEnabled = enabled;
    if (m_ButtonDecide) m_ButtonDecide->SetAvailable(enabled);
}

// ---- production

void CastleSelectManager::CalcProduct(int& totalZeni, int& totalKome) {
    // The totals are zeroed ahead of the early return, so the caller reads 0 and 0 when no town is
    // bound.
    totalZeni = 0;
    totalKome = 0;
    const CastleStorehouse* store = CastleStorehouse::Instance.Get();
    CastleDataManager* town = store ? store->GetCastleDataManager() : nullptr;
    if (!town) return;
    // The time is read once, so that the buildings are all caught up to the same moment.
    const DateTime now = LocalClock::GetNowTime();
    const CardPtr lord = town->loadManageID > 0
                             ? UserDataManager::Instance().GetCardManager().GetCardDataByManageId(town->loadManageID)
                             : nullptr;
    for (const BuildingDataPtr& building : town->GetBuildingList()) {
        const BuildingParam::Ptr row = BuildingParam::Get(building->buildingID());
        // A product time below one second would never carry the next time past now, and the loop
        // below would not end.
        if (!row || row->m_ProductTime < 1) continue;
        const float coinFactor = CitySkillParam::CalcZeniCoefficient(building->buildingID(), lord.get());
        const float riceFactor = CitySkillParam::CalcKomeCoefficient(building->buildingID(), lord.get());
        // With a next time of 10:00, a product time of 600 seconds and now at 10:25, the rounds of
        // 10:00, 10:10 and 10:20 are paid and the next time becomes 10:30. A time equal to now is
        // not due yet. The times are moved on here, so the caller has to credit the totals: a
        // second call does not find these rounds again.
        while (building->NextProductTime() < now) {
            totalZeni += building->CalcZeniProduct(coinFactor);
            totalKome += building->CalcKomeProduct(riceFactor);
            building->SetNextProductTime(building->NextProductTime().AddSeconds(row->m_ProductTime));
        }
    }
}

// Production is caught up only while a pool has room, so that the product times of a town whose pools are both full
// wait until one is emptied. Each pool takes what fits.
void CastleSelectManager::CatchUpProduction() {
    CastleStorehouse* store = CastleStorehouse::Instance.Get();
    // This test must come before CalcProduct, which already moves the product times on. With one
    // pool full the times do move, and that pool's share finds no room.
    if (!store || (store->IsMoneyPooiFilled() && store->IsRicePoolFilled())) return;
    int coins = 0;
    int rice = 0;
    CalcProduct(coins, rice);
    if (coins > 0 || rice > 0) store->Add(coins, rice);
}

// ---- leaving

void CastleSelectManager::OnClickReturnButton() {
    if (CastleStorehouse* store = CastleStorehouse::Instance.Get()) {
        // The storehouse gets the current town's buildings back, and their objects where the town
        // screen has them. UpdateStoreMax follows, once the new storehouses are in place.
        store->Setup();
        store->SetStorehouses(UserDataManager::Instance().GetSelectedCastleDataManager().GetBuildingList());
        const Ref<CastleMainManager> town = CastleMainManager::Instance;
        const Ref<BuildingObjectManager> objects = town ? town->GetObjectManager() : Ref<BuildingObjectManager>();
        if (objects) store->SetBuildingObjectStore(objects->GetObjectByItem(BuildingParam::eBuildingItem::eStore));
        store->UpdateStoreMax(false);
    }
    // Nothing is closed here; the castle reads this through GetMoveState and does the leaving. It
    // is set even when there is no storehouse to hand back.
    m_MoveState = MOVE_MAIN;
}

void CastleSelectManager::OnClickCloseButton() {
    OnClickReturnButton();
}

}  // namespace tw
