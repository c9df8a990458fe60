/*
 * Brings the town screen up, keeps its state and gives the screen up again. There are two ways in:
 * the castle mode calls Setup and steps the town itself, or Start sends Update through loading,
 * waiting for and creating the building atlases first. Both end in SetupTown, which either
 * refreshes the town already standing or has BuildTown reset everything for a new one. State
 * changes go through State, which also hides and restores the hub window around feature screens.
 * The remaining methods release and reload the background and the building pictures, and start or
 * stop the town effect.
 */
#include "game/castle/CastleMainManager.h"
#include "game/castle/banner/CastleBanner.h"
#include "game/castle/location/LocationManager.h"
#include "game/friends/FriendCastle.h"
#include "game/ui/CastleBadgeController.h"

#include "game/castle/BuildingObjectBuilder.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/hud/CastleBattleBalloonController.h"
#include "game/castle/hud/CastleQuestBalloonController.h"
#include "game/castle/hud/CastleSearchBalloonController.h"
#include "game/castle/hud/CastleTraderBalloonController.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/castle/select/CastlePlayerInfoController.h"
#include "game/castle/ui/BuildDestructConfirmWindow.h"
#include "game/castle/ui/BuildDestructConfirmWindowRangeSelection.h"
#include "game/castle/ui/BuildExtentionConfirmWindow.h"
#include "game/castle/ui/CastleBuildingInfoWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/core/SoundManager.h"
#include "game/core/Version.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/input/PinchEventListner.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/ABVersionParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/LevelParam.h"
#include "game/title/TutorialConfirmWindows.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {

DEFINE_COMPONENT(CastleMainManager) {
    BINDS(m_GridManager, m_ObjectManager, m_ObjectBuilder, m_BGObject);
    SETTINGS(m_Storehouse, m_LabelBuildingName, m_BuildingNamePlate, m_ButtonCoin, m_ButtonKome, m_MainObject, m_MineUI,
             m_FriendUI, m_Header, m_ButtonSetting, m_ButtonView, m_SpriteView, m_ButtonFriendView, m_SpriteViewFriend,
             m_ButtonQuest, m_ButtonGPS, m_ButtonHeroic, m_ButtonLord, m_ButtonBattle, m_BalloonBattle,
             m_BalloonBattle_raid, m_BalloonQuest, m_BalloonSearch, m_BalloonTrader, m_ButtonReturnCastle,
             m_ButtonOther, m_ButtonFriend, m_ButtonShop, m_ButtonPresent, m_ButtonFriendSpeciality,
             m_ButtonBuildingStore, m_StoreInObject, m_ButtonSearch, m_ButtonSpeciality, m_ButtonIine, m_SpriteIineBack,
             m_FriendChangeLeft, m_FriendChangeRight, m_FriendApplyButton, m_BGBarrier, m_WarningObject, m_LabelWarning,
             m_UIBarrier, m_ScrollBGPanel, m_CastleBanner, m_BattleShortcutMenu, m_EstateDisp, m_PlayerInfo,
             m_SpriteLock_GPS, m_SpriteLock_Battle, m_BadgeQuest, m_BadgePresent, m_BadgeFriend, m_BadgeShop,
             m_BadgeBattle, m_BadgeCastle, m_BadgeSearch, m_BadgeSpeciality, m_LabelPlayerName, m_LabelPlayerLevel,
             m_LabelTownName, m_ButtonCastle, m_List);
    SETTINGS(m_BuildingMenu, m_BuildingRotationWindow, m_BuildingRotationList, m_ButtonBack, m_ReduceTimeConfirmWindow,
             m_BuildDestructConfirmWindow, m_BuildExtentionConfirmWindow, m_BuildingInfoWindow, m_DestructRangeWindow,
             m_BGPinchMessage, m_ScrollDirectionController, m_InitialInfoWindow, m_LocationManager, m_FriendCastle,
             m_CastleTutorialClearConfirmWindow);
    HANDLERS(OnPressBG, OnReleaseBG, OnDragBG, OnClickBuilding, OnPressBuilding, OnReleaseBuilding, OnDragBuilding,
             OnClickGridCursor, OnClickBGBarrier, onReleaseBuildBuilding, lockBuildingTouch,
             OnClickBuildingMenuBackButton, OnClickStoreIcon, onReleaseeWaitBuildingDestructEffect);
    HANDLERS(OnTweenEndLeftButton, OnTweenEndRightButton, OnTweenEndViewButton, OnTweenEndBottomButton,
             OnTweenEndTopButton, OnTweenEndBanner, OnClickSearchButton, OnClickBattleButton, OnClickShopButton,
             OnClickViewButton, OnClickRaidMultiButton, OnClickEastWestButton, OnClickSettingButton);
    HANDLERS(OnClickPrevButton, OnClickNextButton, OnClickIineButton, OnClickFriendSpecialityButton,
             OnClickReturnCastleButton, OnLongToughLordIcon, OnClickRyouButton, OnClickBattlePointButton);
    // Only the live buttons: a dimmed one (ready="false") sends nothing. A button that goes live is added here, or the
    // content check fails at its line.
    BUTTONS(OnClickLeftMenuButton, BalloonBattle, BalloonBattle_raid, ButtonOther, ButtonFriend, ButtonHeroic);
    BUTTONS(OnClickRightMenuButton, ButtonStore, ButtonQuest, BalloonQuest, ButtonPresent, ButtonGPS, ButtonSpeciality);
    BUTTONS(OnClickHeaderButton, ButtonLord, ButtonCastle);
}

CastleDataManager& CastleMainManager::SelectedTown() {
    return UserDataManager::Instance().GetSelectedCastleDataManager();
}

// Publishes this screen and its grid through static members, by which buildings and other screens
// reach them, and hands the builder to the object manager. SetupTown relies on these links, so
// they are made here and not during setup.
void CastleMainManager::Awake() {
    Instance = this;
    TownScreen::Instance = this;
    BuildingObject::s_TownScreen = Object();
    if (m_GridManager) BuildingObject::s_GridManager = m_GridManager->Object();
    if (m_ObjectManager) m_ObjectManager->SetBuilder(m_ObjectBuilder);
    // BuildTown switches m_MainObject on; when none is set in the scene, the grid's own object
    // takes that part.
    if (!m_MainObject && m_GridManager) m_MainObject = m_GridManager->Object();
    // The view buttons' own pictures are their icons.
    if (!m_SpriteView && m_ButtonView) {
        if (const Ref<SceneObject> icon = m_ButtonView->Find("Icon")) m_SpriteView = icon->GetComponent<Sprite>();
    }
    if (!m_SpriteViewFriend && m_ButtonFriendView) {
        if (const Ref<SceneObject> icon = m_ButtonFriendView->Find("Icon"))
            m_SpriteViewFriend = icon->GetComponent<Sprite>();
    }
}

void CastleMainManager::Start() {
    OnInitCastle();
    // The castle mode sets the town up and steps it; a preview scene has no castle mode, and the town loads its
    // atlases and steps itself.
    if (m_bDrivenByCastleMode) return;
    // Setup may still come after this. It overwrites the state with eMain, so the town's own
    // loading steps are dropped and the castle mode takes over.
    m_SetupState = eSetupState::eLoadAtlas;
}

void CastleMainManager::OnDestroy() {
    // The connection map must not outlive the town's objects.
    BuildingObject::CreateConnectDictionary();
}

void CastleMainManager::Setup() {
    // The castle mode has loaded the atlases for the look of this visit, or loads them before the town's first step.
    m_bDrivenByCastleMode = true;
    // With the flag set above, eMain makes Update do nothing, and the atlas steps are skipped.
    m_SetupState = eSetupState::eMain;
    // Has to precede SetupTown, which picks the music by this day state and sets up the background
    // that is drawn by it.
    CastleBGManager::SetDayState(clsCastleManage::GetDayState());
    SetupTown();
}

// The size of the grid grows with the player's level. A level without a row, or a row whose
// grid_num is zero or less, gives DEFAULT_GRID_NUM, so the grid is never set to an empty size from
// the table.
int CastleMainManager::TownGridNum() const {
    const auto level = LevelParam::Get(PlayerData().level);
    return level && level->grid_num > 0 ? level->grid_num : DEFAULT_GRID_NUM;
}

void CastleMainManager::Update() {
    switch (m_SetupState) {
        case eSetupState::eLoadAtlas: UpdateLoadAtlas(); break;
        case eSetupState::eWaitAtlas: UpdateWaitAtlas(); break;
        case eSetupState::eCreateAtlas: UpdateCreateAtlas(); break;
        case eSetupState::eMain:
            // The castle mode steps the town itself; a call from here as well would step it twice
            // in a frame.
            if (!m_bDrivenByCastleMode) UpdateMain();
            break;
    }
}

// Looks only at whether the building table and the bundle version table have entries, not at what
// they hold. UpdateLoadAtlas asks again on each frame until both are filled.
bool CastleMainManager::IsMasterDataReady() {
    return !BuildingParam::GetIDList().empty() && !ABVersionParam::GetIDList().empty();
}

void CastleMainManager::UpdateLoadAtlas() {
    // The tables come with the login; a town is never shown without them.
    if (!IsMasterDataReady()) return;
    // The forced look wins over the clock. It is set before the comparison below, which decides by
    // it whether the atlases in memory can be kept.
    CastleBGManager::SetDayState(s_ForcedDayState.value_or(LocalClock::GetDayState()));
    BuildingAtlasLoader& atlases = BuildingAtlasLoader::GetInstance();
    // The atlases of the other part of the day are let go; those of this part are kept from the last visit.
    if (atlases.GetLoadedDayState() != CastleBGManager::DayState() || !atlases.IsCreated()) {
        // Without the asset maker the state stays as it is, so the load is tried again on the next
        // frame. Atlases that are kept need no asset maker and do not wait for it.
        if (!DynamicAssetMaker::Instance) return;
        atlases.Load(CastleBGManager::DayState());
    }
    m_SetupState = eSetupState::eWaitAtlas;
}

void CastleMainManager::UpdateWaitAtlas() {
    BuildingAtlasLoader& atlases = BuildingAtlasLoader::GetInstance();
    // Kept atlases count as created and pass at once; freshly requested ones pass when their
    // loading has ended.
    if (!atlases.IsCreated() && !atlases.IsEnd()) return;
    m_SetupState = eSetupState::eCreateAtlas;
}

void CastleMainManager::UpdateCreateAtlas() {
    // One group's atlases or copies a frame.
    if (!BuildingAtlasLoader::GetInstance().UpdateCreateAtlas()) return;
    m_SetupState = eSetupState::eMain;
    // A town driven by the castle mode gets its SetupTown from Setup instead.
    if (!m_bDrivenByCastleMode) SetupTown();
}

// Runs on each entry into the town. The upper part renews what may have changed while another
// screen was up, such as missions, search, player labels and background, and applies to a refresh
// and a rebuild alike. The lower part decides whether the buildings can stay.
void CastleMainManager::SetupTown() {
    m_MoveState = MOVE_STATE_NONE;
    SetupEstate();
    if (m_BalloonTrader) m_BalloonTrader->Setup();
    SetBalloonBattleActive(true);
    UserDataManager::Instance().GetSearchManager().CreateSearchDataList();
    UserDataManager::Instance().GetMissionManager().CreateMissionList();
    UpdatePlayerInfo();
    PlayTownMusic();
    CastleDataManager& town = SelectedTown();
    if (m_GridManager) m_GridManager->SetupBGManager(town);
    SetupPresentButton();
    SetupSearchButton();
    updateSearch();
    // The buildings stay only if the town was built before, is still the selected one and no data
    // transfer is pending. With town 2 standing and selected, this refreshes; after a switch to
    // town 3 the ids differ and BuildTown runs.
    if (m_bInitialize && m_CurrentTownID == PlayerData().selectedTownID && !GlobalData::GetInstance().dataTransfer) {
        RefreshTown();
        return;
    }
    // A screen that took over in the middle of a visit, as a battle does, brings the lord back to his own town: the
    // ally's buttons and row go with the ally's buildings.
    if (m_bInitialize && m_CurrentTownID == kNoTownShown) {
        ShowOwnTownButtons();
        if (m_FriendCastle) m_FriendCastle->Object()->SetActive(false);
    }
    BuildTown();
}

void CastleMainManager::PlayTownMusic() {
    if (!SoundManager::Instance) return;
    // Both conditions count: the saved tutorial step has to be in the silent range and the
    // tutorial has to be running. A low saved step alone does not silence the town.
    if (PlayerData().tutorialState <= TUTORIAL_MUSIC_SILENT_LAST && TutorialFlow::Instance) {
        SoundManager::Instance->StopBgm(1);
        return;
    }
    const bool night = CastleBGManager::DayState() == LocalClock::eDayState::eNight;
    SoundManager::Instance->PlayBgm(night ? eBgmIdx::TownNight : eBgmIdx::TownDay, 1, 1, 1);
}

// The short way back into a town whose buildings still stand. Nothing is destroyed or created;
// locks, missions, badges and labels are brought up to date.
void CastleMainManager::RefreshTown() {
    UserDataManager::Instance().GetBuildingLockManager().CreateFriendBuildingList();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    UserDataManager::Instance().GetMissionManager().RegularJudge();
    UpdateBadge();
    UpdatePlayerInfo();
    SetupEstate();
    if (m_GridManager) {
        // The player's level may have risen since the town was built, and the grid size follows
        // it.
        m_GridManager->ChangeGridSize(TownGridNum());
        m_GridManager->SetCastleLineColor(SelectedTown().bgID);
    }
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
}

// Resets the screen for the selected town: storehouse, locks, states, grid and building objects.
// It leaves the town without buildings; they follow in the opening sequence.
void CastleMainManager::BuildTown() {
    CastleDataManager& town = SelectedTown();
    if (m_Storehouse) m_Storehouse->Clear();
    if (m_MainObject) m_MainObject->SetActive(true);
    // Noted so that the next SetupTown with the same selection refreshes instead of building
    // again.
    m_CurrentTownID = PlayerData().selectedTownID;
    UserDataManager::Instance().GetBuildingLockManager().Initialize();
    UserDataManager::Instance().GetBGManager().Initialize();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    // Going through State instead of writing m_State also brings back a hub window that was hidden
    // for a feature screen.
    State(eState::eSetUp);
    // States stacked in the previous town must not be popped in this one; from here PopState gives
    // eMain until something is pushed.
    m_StateStack.clear();
    SetBuildingBackButtonVisible(false);
    if (m_LocationManager) m_LocationManager->Setup();
    m_bInitialize = true;
    // A pending transfer has done its work once the town is built anew. Left set, it would make
    // every later entry rebuild the town.
    GlobalData::GetInstance().dataTransfer = false;
    if (m_GridManager) {
        m_GridManager->Setup();
        m_GridManager->HideLine();
        m_GridManager->ChangeGridSize(TownGridNum());
        m_GridManager->SetCastleLineColor(town.bgID);
    }
    // The buildings are created a few a frame by the opening sequence.
    if (m_ObjectManager) {
        m_ObjectManager->DestroyAll();
        // The old objects are destroyed before the manager is set up again. Its size is the fixed
        // OBJECT_GRID_NUM, the same as for m_BuildingObjectList below, and not the level-dependent
        // TownGridNum that the visible grid uses.
        m_ObjectManager->Setup(OBJECT_GRID_NUM);
    }
    m_BuildingObjectList.Setup(OBJECT_GRID_NUM);
    if (m_ScrollDirectionController && m_ObjectBuilder)
        m_ScrollDirectionController->Setup(m_ObjectBuilder->GetGridSize());
    if (m_BuildingNamePlate) m_BuildingNamePlate->SetActive(false);
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    m_bRevertChipState = false;
    if (m_ButtonOther && Version::IsApplying) m_ButtonOther->SetActive(false);
}

// Fills whichever labels the scene has, so it can be called at any time after the player data has
// changed; level 12 reads "Lv.12". The lord panel is given the castle id of the selected town.
void CastleMainManager::UpdatePlayerInfo() {
    const PlayerDataManager& player = PlayerData();
    if (m_LabelPlayerName) m_LabelPlayerName->SetText(player.name);
    if (m_LabelPlayerLevel) m_LabelPlayerLevel->SetText(fmt::format("Lv.{}", player.level));
    if (m_LabelTownName) m_LabelTownName->SetText(SelectedTown().name);
    if (const Ref<CastlePlayerInfoController> panel = LordPanel()) {
        panel->UpdateDisp(CastlePlayerInfoController::CastleIDOf(SelectedTown()));
    }
}

Ref<CastlePlayerInfoController> CastleMainManager::LordPanel() const {
    return ComponentOf<CastlePlayerInfoController>(m_Header);
}

void CastleMainManager::SetupEstate() {
    if (m_EstateDisp) m_EstateDisp->Setup();
}

// Takes one size group at a time: UpdateBuildingPictureReload passes this as its callback, with
// the size whose atlas has just been created.
void CastleMainManager::SetAtlasNormalForBuilding(int size) {
    if (m_ObjectManager) m_ObjectManager->SetAtlasNormal(size);
    // The castle over the lord panel is a building picture too, set up before the pictures came back from a battle.
    if (const Ref<CastlePlayerInfoController> panel = LordPanel()) panel->RefreshCastle();
}

void CastleMainManager::State(eState state) {
    // A feature screen lies below the hub window, which stays open for the way back: it steps aside meanwhile.
    const Ref<CastleListManager> list = List();
    if (state == eState::eOtherScene && list && list->Object()->IsActive()) {
        list->Object()->SetActive(false);
        // Remembers that the window was hidden here, so one that the player had closed is not
        // opened on the way back. A second change to eOtherScene finds the window inactive and
        // leaves the flag set.
        m_bListHiddenForScene = true;
    } else if (state != eState::eOtherScene && m_bListHiddenForScene) {
        if (list) list->Object()->SetActive(true);
        m_bListHiddenForScene = false;
    }
    m_State = state;
    // The lock is only set here, on each change of state while touchBuilding is on; this method
    // does not release it.
    if (SystemDataManager::Instance().touchBuilding) m_bLockBuildingTouch = true;
}

// Used when the town itself sends the player elsewhere. Since m_State is then eOtherScene, a
// following Delete does not treat the town's flows as interrupted. Delete also clears m_MoveState,
// so the target has to be read before that.
void CastleMainManager::HandOver(int move) {
    m_MoveState = move;
    State(eState::eOtherScene);
}

// Gives -1 while there is no object manager or the castle has not been created yet.
int CastleMainManager::GetCastleBuildingID() const {
    const Ref<BuildingObject> castle = m_ObjectManager ? m_ObjectManager->GetCastleObject() : nullptr;
    return castle ? castle->GetID() : -1;
}

// Hands the chosen card out once: the flag and the stored pointer are both cleared, so a second
// call returns null. If either is missing, nothing is cleared and the other one waits.
std::shared_ptr<CardData> CastleMainManager::TakeCardTableSelection() {
    if (!BootUnitEditFromCardTable || !m_CardTableSelectedCardData) return nullptr;
    BootUnitEditFromCardTable = false;
    return std::exchange(m_CardTableSelectedCardData, nullptr);
}

// Shows the state that PopState would return and leaves the stack alone. An empty stack stands for
// eMain, so callers need no test of their own.
CastleMainManager::eState CastleMainManager::PeekState() const {
    return m_StateStack.empty() ? eState::eMain : m_StateStack.back();
}

// Only returns the state; the caller has to pass it to State for it to take effect. With A and
// then B pushed, three calls give B, A and eMain.
CastleMainManager::eState CastleMainManager::PopState() {
    if (m_StateStack.empty()) return eState::eMain;
    const eState state = m_StateStack.back();
    m_StateStack.pop_back();
    return state;
}

// Only notes whose town is to be visited; the visit itself is not started here.
void CastleMainManager::SetVisitParam(int id, int lv, const std::string& name, int townID) {
    m_VisitFriendID = id;
    m_VisitFriendLv = lv;
    m_VisitFriendName = name;
    m_VisitFriendTownID = townID;
}

void CastleMainManager::OnInitCastle() {
    if (m_Storehouse) m_Storehouse->SetupButton(m_ButtonCoin, m_ButtonKome);
}

void CastleMainManager::Delete() {
    // A flow of the town's own has closed what it opened before it handed the screen over; a town asked for the
    // screen in the middle of another flow ends that flow whole. The tutorial leads the town by the hand, and what it
    // shows goes along with it. A hub window on show steps aside first, for the way back to it.
    const bool midway = m_State != eState::eOtherScene && !TutorialMainManager::Instance();
    // The test for a flow in progress is made above this point, because State overwrites m_State
    // two lines further on and the test would then find no flow to end.
    m_MoveState = MOVE_STATE_NONE;
    StopTownEffect();
    State(eState::eOtherScene);
    // The feature screen being entered is the town's own hand-over, and stays.
    if (midway) EndTownFlows();
    if (CastleBanner::Instance) CastleBanner::Instance->Delete();
}

// Takes back what SetupTown has just switched on, the battle balloon and the trader's, and
// therefore has to run after it.
void CastleMainManager::AfterSetup_InTutorial() {
    SetBalloonBattleActive(false);
    if (m_BalloonTrader) m_BalloonTrader->Hide();
}

// Frees the background atlas while the town is out of sight. ReloadBackground is its counterpart.
void CastleMainManager::ReleaseBackground() {
    if (const Ref<CastleBGManager> background = BGManager()) background->ReleaseBG();
}

void CastleMainManager::ReloadBackground() {
    // The release has reset the shown id, so the same background is loaded again. This overload
    // takes no effect from the town's data; one still playing would be deleted.
    if (const Ref<CastleBGManager> background = BGManager()) background->Setup(SelectedTown().bgID);
}

// Covers the picture only: an effect still loading does not count. Without a background manager
// the answer is false, so that a caller waiting on it is not held up.
bool CastleMainManager::IsBackgroundLoading() const {
    const Ref<CastleBGManager> background = BGManager();
    return background && background->IsLoading();
}

// Only requests the atlases. UpdateBuildingPictureReload has to be called on the following frames
// until it returns true. Without an asset maker nothing is requested and the flag stays off, so
// that call reports the end at once.
void CastleMainManager::ReloadBuildingPictures() {
    if (!DynamicAssetMaker::Instance) return;
    BuildingAtlasLoader::GetInstance().Load(CastleBGManager::DayState());
    m_bReloadingBuildingPictures = true;
}

// True means that nothing is left to do, also when no reload was started. False means loading or
// creating is still under way and the caller should come back on the next frame.
bool CastleMainManager::UpdateBuildingPictureReload() {
    if (!m_bReloadingBuildingPictures) return true;
    BuildingAtlasLoader& atlases = BuildingAtlasLoader::GetInstance();
    if (!atlases.IsEnd()) return false;
    // One group a frame, as when the town is entered; each building takes its group's new copy at once.
    if (!atlases.UpdateCreateAtlas([this](int size) { SetAtlasNormalForBuilding(size); })) return false;
    m_bReloadingBuildingPictures = false;
    // Brings the lord panel up to date once all groups have their new copies.
    UpdatePlayerInfo();
    return true;
}

// Reached through the grid manager, which holds it; null when there is no grid manager, so callers
// test the result.
Ref<CastleBGManager> CastleMainManager::BGManager() const {
    return m_GridManager ? m_GridManager->GetBGManager() : Ref<CastleBGManager>();
}

void CastleMainManager::StopTownEffect() {
    if (const Ref<CastleBGManager> bg = BGManager()) bg->StopEffect();
}

// SetEffectID is ignored while an effect exists. With effect 1 playing, a call with 2 leaves 1
// running; StopTownEffect has to come first for a change.
void CastleMainManager::PlayTownEffect(int effectID) {
    const Ref<CastleBGManager> bg = BGManager();
    if (!bg) return;
    bg->SetEffectID(effectID);
    bg->PlayEffect();
}

}  // namespace tw
