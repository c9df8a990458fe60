// The town screen: the view of the lord's own castle town, or of an ally's, with its head-up display, the hub list
// window and the building menus. The castle mode calls Setup when the town is shown and UpdateMain once a frame; the
// screen asks the castle mode for a sub-scene through GetMoveState. Each state of eState is a named step, and touch
// handlers, buttons, server replies and other screens only choose the next state.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "game/castle/CastleTownState.h"

#include "engine/Math.h"
#include "game/api/Endpoint.h"
#include "game/api/PlayerApi.h"
#include "game/api/TownApi.h"
#include "game/api/records/Social.h"
#include "game/castle/BuildingObject.h"
#include "game/castle/BuildingObjectList.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TownScreen.h"
#include "game/exchange/ExchangeWindows.h"
#include "game/shop/GemShopFlow.h"
#include "game/ui/CastleListState.h"
#include "game/ui/ConfirmWindowLight.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class FriendCastle;

class CastlePlayerInfoController;
class BGBarrierController;
class BuildDestructConfirmWindow;
class BuildDestructConfirmWindowRangeSelection;
class BuildExtentionConfirmWindow;
class CastleBuildingInfoWindow;
class CastleBuildingMenuButtonController;
class CastleBuildingMenuController;
class CastleBuildingRotationList;
class CastleMenuListController;
class CastleListManager;
class CastleReduceTimeConfirmWindow;
class CastleInitialInfoWindow;
class TutorialClearConfirmWindow;
class CastleScrollDirectionController;
class LocationManager;
class Texture;
struct AtlasSprite;
enum class eBuildingMenuAnswer;
class CardData;
class CastleDataManager;
class CastleBadgeController;
class CastleBattleBalloonController;
class CastleEstateDispController;
class CastleQuestBalloonController;
class CastleSearchBalloonController;
class CastleTraderBalloonController;
class CastleListManager;
class BuildingObjectBuilder;
class BuildingObjectManager;
class CastleBGManager;
class CastleStorehouse;
class GridManager;
class Label;
class PinchEventListner;
class Sprite;
class UIDraggablePanel;

class CastleMainManager : public TownScreen {
    COMPONENT(CastleMainManager, TownScreen);

public:
    using eState = CastleTownState;
    /// The facing of the step between two buildings built in a row; not the grid's order of facings.
    enum class eBuildingDirection { eInvalid = -1, eLB = 0, eLT = 1, eRT = 2, eRB = 3, eMax = 4 };
    /// The steps of the destroy smoke.
    enum class EffectState { eEffectNone, eEffectWaitLoad, eEffectPlay, eEffectPlayEndCheck, eEffectEnd, eEffectAbort };
    /// The steps of loading the building atlases before the first state runs, one or more frames each.
    enum class eSetupState { eLoadAtlas, eWaitAtlas, eCreateAtlas, eMain };

    static constexpr int FORGROUND_DRAG_BUILDING_DEPTH = 1000;
    static constexpr float SEC_INITIAL_ZOOM_IN = 0.3f;
    static constexpr float INITIAL_ZOOM_BEGIN = 1.0f;
    static constexpr float INITIAL_ZOOM_END = 1.7f;
    static constexpr float DRAG_BUILDING_RATE = 1.0f;
    static constexpr float DRAG_BG_RATE = 0.57f;
    static constexpr int TWEEN_BUILDING_ROTATION_IN = 30;
    static constexpr float BUILDING_DESTRUCT_ANIMATION_TIME = 0.5f;
    static constexpr float BUILDING_DESTRUCT_ANIMATION_TIME_SKIP = 0.001f;
    static constexpr Color SELECTED_TABTEXT_COLOR = Color::FromBytes(104, 27, 0);
    static constexpr Color NOSELECTED_TABTEXT_COLOR = Color::FromBytes(255, 241, 148);
    static constexpr const char* TEXTURE_NAME_IINE_BUTTON_NORMAL = "UI_main_button_L_07";
    static constexpr const char* TEXTURE_NAME_IINE_BUTTON_PUSHED = "UI_main_button_L_07a";
    // Tween groups of the head-up display.
    static constexpr int TWEEN_GROUP_FADE = 11;
    static constexpr int TWEEN_GROUP_HEADER_SLIDE = 12;
    static constexpr int TWEEN_GROUP_STORE_IN = 50;
    static constexpr int TWEEN_GROUP_WARNING = 70;
    // Icons of the view button.
    static constexpr const char* VIEW_SPRITE_MENU = "UI_main_button_A_01";
    static constexpr const char* VIEW_SPRITE_NORMAL = "UI_main_button_A_02";
    static constexpr const char* VIEW_SPRITE_MAP = "UI_main_button_A_03";
    static constexpr const char* VIEW_SPRITE_HOME_SHOWN = "UI_main_home_00";
    static constexpr const char* VIEW_SPRITE_HOME_HIDDEN = "UI_main_home_01";
    /// The side of the usable square when the lord's level has no row.
    static constexpr int DEFAULT_GRID_NUM = 14;
    /// The side of the cell map that the object manager and the selection list are set up for.
    static constexpr int OBJECT_GRID_NUM = 30;
    /// What the screen asks of the castle mode when it needs nothing.
    static constexpr int MOVE_STATE_NONE = -1;
    /// The last tutorial state of the player record during which the town stays silent.
    static constexpr int TUTORIAL_MUSIC_SILENT_LAST = 137;

    static inline Ref<CastleMainManager> Instance;
    /// A time of day that the town shows whatever the clock says, for looking at its day and night looks.
    static inline std::optional<LocalClock::eDayState> s_ForcedDayState;
    /// The tables that the town reads are there; they come with the login.
    static bool IsMasterDataReady();
    /// While set, the town takes a building out of the storehouse: adding it does not count one more of its kind.
    static inline bool bBuildingStore = false;

    // ---- Boot flags: one screen sets them before a scene change so that a later step knows where the user came from.
    bool BootGachaFromRaidMultiFlag = false;
    bool BootUnitSelectFromRaidMultiFlag = false;
    bool BootPointExchangeFromRaidMultiFlag = false;
    bool RaidMultiReEntryFlag = false;
    bool BootBattleTableFromMainFlag = false;
    bool BootLordSelectFromMainFlag = false;
    bool BootGachaFromMainFlag = false;
    bool BootPointExchangeFromMainFlag = false;
    bool FromOtherSceneToMain = false;
    bool BootUnitEditFromCardTable = false;
    /// The commander picked in the card table for the deck editor; the deck editor's list reads and clears it.
    std::shared_ptr<CardData> m_CardTableSelectedCardData;

    // ---- The common system's hooks
    void OnBeforeSave(bool bApplicationQuit) override;
    void OnPauseBegin() override;
    void OnPauseEnd() override;
    void OnAppricationPauseForCommonManage() override;
    void OnApplicationQuitForCommonManage() override;
    void BlockTouches(bool block) override;

    // ---- Set-up and life, called by the castle mode
    /// Builds the town of the selected record, or only refreshes the display when that town is already shown.
    void Setup();
    /// One frame of the state machine; a second call in the same frame does nothing.
    void UpdateMain();
    /// Hands the collect buttons to the storehouse; when the castle scene starts.
    void OnInitCastle();
    /// A sub-scene takes over: nothing asked of the castle mode, no town effect, state eOtherScene.
    void Delete();
    /// Hides the balloons that the tutorial's steps must not show.
    void AfterSetup_InTutorial() override;
    // The town as the tutorial's steps see it (CastleMainManager_Tutorial.cpp).
    int GetTownStateNumber() const override { return static_cast<int>(m_State); }
    Ref<SceneObject> FindHudControl(std::string_view name) const override;
    void ShowShowcaseTown(bool showcase) override;
    void SetHudShown(bool shown) override;
    float GetZoom() const override;
    EventCharaStore* EventCharas() const override;
    void SetZoom(float scale, Vector2 gridPos, bool direct) override;
    void SetNoClipAdjust(bool on) override;
    void SetDragEnabled(bool enabled) override;
    void RefreshCurrency() override;
    void RefreshLordPanel() override { UpdatePlayerInfo(); }
    void RefreshBadges() override;
    void SetStorehouseShown(bool shown) override;
    int GetListStateNumber() const override;
    Ref<SceneObject> GetBuildingObjectAt(Vector2 gridPos) const override;
    Ref<SceneObject> GetBuildingMenuSlot(int slot) const override;
    Ref<SceneObject> GetBuildingMenuButton(int answer) const override;
    void RefillStorehouse(int coins, int rice) override;
    MissionNotice GetMissionNotice() const override;
    bool IsSetupEnd() const override { return m_SetupState == eSetupState::eMain && m_State != eState::eSetUp; }

    // ---- State accessors
    eState GetState() const { return m_State; }
    bool IsVisitingAlly() const override;
    int GetCastleBuildingID() const override;
    std::shared_ptr<CardData> TakeCardTableSelection() override;
    std::shared_ptr<Atlas> BannerAtlas() const override;
    std::string BannerBundleName() const override;
    void ReleaseBackground() override;
    void ReloadBackground() override;
    bool IsBackgroundLoading() const override;
    void ReloadBuildingPictures() override;
    bool UpdateBuildingPictureReload() override;
    eState GetOldState() const { return m_OldState; }
    eState GetNextState() const { return m_NextState; }
    /// A castle mode state, 200 or 201 for the deck editor, or MOVE_STATE_NONE.
    int GetMoveState() const { return m_MoveState; }
    /// Writes the state and nothing else (the castle mode's entry after the lord selection).
    void SetState(eState state) { m_State = state; }
    /// Writes the state and, with the touch-building setting on, locks the next tap test.
    void State(eState state);
    std::vector<eState>& stateStack() { return m_StateStack; }
    /// The top of the return stack; an empty stack reads as eMain.
    eState PeekState() const;
    /// Pops the return stack; an empty stack gives eMain.
    eState PopState();
    void PushState(eState state) { m_StateStack.push_back(state); }

    Ref<GridManager> GetGridManager() const { return m_GridManager; }
    Ref<BuildingObjectManager> GetObjectManager() const { return m_ObjectManager; }
    Ref<BuildingObjectBuilder> GetObjectBuilder() const { return m_ObjectBuilder; }
    BuildingObjectList& GetBuildingObjectList() { return m_BuildingObjectList; }
    /// Gives the buildings of one size group their town atlas.
    void SetAtlasNormalForBuilding(int size);

    // ---- Visits
    void SetVisitParam(int id, int lv, const std::string& name, int townID) override;
    /// Visits the previous (-1) or the next (1) row of the ally list that the visit came from.
    void StepToFriend(int step);
    void SetVisitFriendShip(const std::shared_ptr<RDHTypes::Friendship>&) {}

    /// Visits the player set by SetVisitParam: the list closes, the request goes out and the town waits for its reply.
    void VisitTown();
    /// Sends the visit of the player set by SetVisitParam.
    void KickTownVisit();
    void CallBackTownVisit(RDHTownVisit& reply);
    void KickChangeTownVisit();
    void CallBackChangeTownVisit(RDHTownVisit& reply);
    /// Starts paging to an ally of the ally table: the ally on screen stays until that town has come.
    void PageToFriend(int index, int playerId, int level, const std::string& name);
    void OnClickPrevButton(Ref<SceneObject> button);
    void OnClickNextButton(Ref<SceneObject> button);
    void OnClickIineButton();
    void KickLikeSend();
    /// A long press on the lord icon shows the town lord's commander detail.
    void OnLongToughLordIcon();
    void FadeBottomFriendButton(bool bOut);
    void FadeFriendChangeButton(bool bOut);
    void FadeFriendApplyButton(bool bOut);
    void FadeRightFriendButton(bool bOut);
    void FadeLeftFriendButton(bool bOut);
    void FadeFriendViewButton(bool bOut);
    void CallBackLikeSend(FriendPointReply& reply);
    void OnClickFriendSpecialityButton();
    void OnClickReturnCastleButton();
    void KickFriendPropose();
    void CallBackFriendPropose(RDHBase& reply);
    /// Whether another player's town record decodes to at least one building.
    static bool IsVisitableTown(std::string_view gridData);
    /// What the like reply says, with the gacha points gained.
    static std::string LikeSentText(int gainedFriendPoint);
    int GetVisitFriendID() const { return m_VisitFriendID; }
    const std::shared_ptr<RDHTownVisit>& GetTownVisitReply() const { return m_RDHTownVisit; }

    // ---- Head-up display refreshers
    void CastleBannerSetActive(bool value);
    /// Shows the battle balloon for an entered field or one-to-one battle and the raid balloon for an open raid,
    /// forgetting entries that the server has left without an end and closing a raid whose time is up.
    void SetBalloonBattleActive(bool is_active) override;
    /// The missions balloon and the search balloon look for their time-limited offers.
    void SetupTimeBalloons();
    void SetupSearchButton();
    /// Shows the present box's button only while presents or treasure boxes wait, and closes the right-hand column
    /// over its place while it is hidden.
    void SetupPresentButton();
    /// Gives the shown buttons of the right-hand column its places from the top, and the hidden ones the places left
    /// at its foot. The places are those of the scene, wherever the fade has the buttons now.
    void StackRightButtons();
    void updateSearch();
    void UpdateBadge();

    // ---- The hub list, and the hand-over to and from other scenes
    void OpenList();
    // What the castle mode reaches of the town's objects.
    const Ref<SceneObject>& GetUIBarrier() const { return m_UIBarrier; }
    const Ref<SceneObject>& GetMainObject() const { return m_MainObject; }
    const Ref<CastleStorehouse>& GetStorehouse() const { return m_Storehouse; }
    const Ref<CastleEstateDispController>& GetEstateDisp() const { return m_EstateDisp; }
    const Ref<CastleScrollDirectionController>& castleScrollDirectionController() const {
        return m_ScrollDirectionController;
    }
    /// Whether the hub list window was opened from the consecutive-battle list.
    bool IsListFromConsecutiveList() const;
    /// The list shows the helpers of a sortie, which waits under it for the battle being prepared.
    bool IsListOnHelperList() const;
    /// The flight's arrivals of this frame: the counter's icon tween, and its sound once a flight.
    void ReadFlightAnswer();
    /// Sends `emitNum` coins (id 0) or grains of rice (id 1) flying from a world position to their counter, and shows
    /// "+" and `addNum` there. `size` is not used.
    void LaunchGetEstateDirection(int id, Vector3 pos, Vector2 size, int emitNum, int addNum);
    /// The same with ten of them and the amount 5.
    void LaunchGetEstateDirection_Proc(int id, Vector3 pos, Vector2 size);
    /// The flight is hidden while an ally's town is shown.
    void SetFlightActive(bool active);
    /// The caller sets the next state first.
    void CloseList(bool bPlayEffect, bool setBalloon);
    void OpenDefaultList();
    /// Back from a sub-scene to the hub list: the battle menu and the mission list are set up again on their page.
    void SetupListBackFromScene();
    /// Back from a sub-scene: only in eList or eOtherScene, through the start-up checks again.
    void CloseListForBaseManager(bool bPlayEffect);
    void ChangeListForBaseManager(int listState);
    void ReturnFriendMainForBaseManager();
    void OpenGacha();
    void OpenBattleTop() override;
    void OpenHelp();
    void OpenLocationWindow() override;
    int GetCheckInStateNumber() const override;
    Ref<SceneObject> GetCheckInPart(CheckInPart part) const override;
    bool OpenFriendApp();
    void OpenPointExchange(bool returnBackLoadAnim) override;
    void OpenRaidTable() override;
    void OpenTicketExchange(bool returnBackLoadAnim) override;
    bool IsWarningUpdateStoreMax(const CardData* lord, int& coins, int& rice) const override;
    void OnLordChanged() override;
    void OpenConsecutiveList() override;
    void BackConsecutiveBattleTable() override;
    void ToRaidMultiEnter();
    void RaidMultiReEntry();
    /// The step of state eGachaInfoConfirmOnlyOnce; true on the frame the window is answered.
    bool DispClearMissionLevel2Confirm();
    /// Whether the gacha's one-time tip waits: never shown, and the second castle level's mission done.
    bool IsGachaTipsDue() const;

    // ---- The head-up display's fades: true hides, false shows
    void FadeLeftMainButton(bool bOut);
    void FadeRightMainButton(bool bOut);
    void FadeBattleButton(bool bOut);
    void FadeShopButton(bool bOut);
    void FadeBottomMainButton(bool bOut);
    void FadeMainViewButton(bool bOut);
    void FadeParam(bool bOut);
    void FadeHeader(bool bOut);
    void FadeBanner(bool bOut);
    void FadeAllButton(bool bOut);
    void MoveHeader();
    // The fades' ends, which the fading widgets report.
    void OnTweenEndLeftButton();
    void OnTweenEndRightButton();
    void OnTweenEndViewButton();
    void OnTweenEndBottomButton();
    void OnTweenEndTopButton() {}
    void OnTweenEndBanner() {}
    // The head-up display's buttons.
    // The town's side and header buttons, which the layout's OnClickLeftMenuButton, OnClickRightMenuButton and
    // OnClickHeaderButton dispatch by name. Those of buttons that are still dimmed, because their screens are not
    // built, are declared once the buttons go live.
    void OnButtonHeroic();
    void OnButtonFriend();
    void OnButtonOther();
    void OnBalloonBattle();
    void OnBalloonBattle_raid();
    void OnButtonGPS();
    void OnButtonQuest();
    /// The time balloon over the missions' button opens them as the button does.
    void OnBalloonQuest() { OnButtonQuest(); }
    void OnButtonPresent();
    void OnButtonStore();
    void OnButtonSpeciality();
    void OnButtonLord();
    void OnButtonCastle();
    void OnClickSearchButton(Ref<SceneObject> button);
    void OnClickBattleButton();
    void OnClickShopButton();
    void OnClickViewButton();
    void OnClickRaidMultiButton();
    void OnClickEastWestButton();
    void OnClickSettingButton();
    /// Without the battle shortcut menu both are false.
    bool isOpenBattleShortcutMenu() const;
    bool isBusyBattleShortcutMenu() const;
    /// The hub's button that a tutorial step points at; none for a step that points at none of them.
    Ref<SceneObject> GetButton(int state) const override;
    /// Starts the search chapter when it is due; the search button then does nothing more.
    bool IsStartSearchTutorial();
    /// Starts a chapter of the tutorial from the step that the player's record keeps for it.
    static void RestartTutorialFrom(int storedState);
    void DisableGPSButton();
    void EnableGPSButton();
    void DisableBattleButton();
    void EnableBattleButton();

    /// May the game return to the title now.
    bool IsReturnTitleEnable() const;
    /// Tears the town screen down, before a battle and on the return to the title.
    void DestructForReturnTitle() override;
    /// For a town that gives the screen to another, a battle, the title or a feature screen, in whatever moment of
    /// its flows: ends its pending move, the check-in, the hub window on show, its own message, the building menu, the
    /// notices and the navigator, every window over it, its touch blocker and its dims, which stand beside the town
    /// and would stay over the next screen with nobody to end them. A hub window that stepped aside for a feature
    /// screen stays, hidden, for the way back to it. A feature screen that holds the screen, or is being entered,
    /// ends whole with the town.
    void EndFlowsBeside();
    /// The windows on show over the town and its list and the large card close at once, and their dims go. The
    /// notices after a login block every touch until they are told, so nothing leaves the town meanwhile.
    void CloseWindowsBeside();
    /// Shows the tutorial's showcase town.
    void SetCastleDataFromAdminToolData();
    /// Rebuilds the own town from its saved record, within this call.
    void SetCastleDataFromSaveData();
    void OnClickDebugButton(const std::string& name);
    /// The chips of a tentative placement, taken before a pause's save and put back after it.
    void backupConnect();
    void revertConnect();

    // ---- Payments and the gem shop
    void OnClickRyouButton();
    /// The battle-point button of the hub list.
    void OnClickBattlePointButton();
    /// The exchange flows' return: the counters, and the list where it was open.
    void ReturnBackFromExchange();
    void StartGemShopFlow() override;
    void OpenRyoShop(bool bAdultConfirm);
    void ReturnBackFromRyoShop();
    void CallbackPlayerExchangeForBG(RDHPlayerExchange& reply);
    void CallbackPlayerExchangeForEffect(RDHPlayerExchange& reply);
    void CallBackIncreaseStoreCapacity(RDHPlayerIncrease_Building_Storage_Capacity& reply);
    /// Refuses a background or town effect that the purse does not cover with "両が足りません"; otherwise pays it.
    bool PayLookWithCoins(int cost);
    /// The estate counters count up to the present values.
    void RefreshEstate();

    // ---- Search battles
    bool checkSearchBattle();
    bool openSearchConfirm();
    void startSearchBattle();
    void searchCancelSave();
    void closeSearchDialog();
    void openSearch();

    // Placing, building, moving, storing and destroying buildings, one at a time or as a range.

    // -- Touch (CastleMainManager_Touch.cpp)
    /// The building whose footprint covers a screen position (pixels from the lower left).
    Ref<BuildingObject> FindBuildingAt(Vector2 screenPos) const;
    /// Whether the point `fromAnchor` (screen pixels from the bottom centre of the whole frame, trimmed margins
    /// included) shows an opaque pixel of the frame on the texture. A point off the texture is a miss.
    static bool IsOpaqueFramePixel(const Texture& texture, const AtlasSprite& frame, Vector2 fromAnchor, float zoom,
                                   float spriteScaleY);
    /// The same for the building's current sprite frame at a screen position.
    bool IsOpaqueSpriteAt(const BuildingObject& building, Vector2 screenPos) const;
    /// Arms a tap; in a range move a press inside the moved rectangle grabs the buildings.
    void OnPressBG();
    /// The tap dispatcher: `go` is the background ("BGObject") or a building's touch object.
    void OnReleaseBG(Ref<SceneObject> go);
    /// Cancels the pending tap; in a range move that grabbed the buildings it drags them.
    void OnDragBG();
    void OnClickBuilding(Ref<SceneObject> go);
    void OnClickGridCursor();
    void OnClickBGBarrier();
    void onReleaseBuildBuilding();
    /// Skips the next run of the tap test.
    void lockBuildingTouch();
    /// True in every state but eMain.
    bool IsDisableClick() const;
    bool isEnableBuildingInput() const;
    /// The first finger's position, screen pixels.
    Vector2 getTouchedPos() const;
    /// The per-frame tap test of the touch-building setting.
    void UpdateBuildingTouch();

    // -- Drag (CastleMainManager_Drag.cpp)
    void OnPressBuilding(Ref<SceneObject> go);
    void OnDragBuilding(Ref<SceneObject> go);
    void OnReleaseBuilding(Ref<SceneObject> go);
    void dragBuildingNormal(Ref<SceneObject> go);
    void dragBuildingRangeSelection(Ref<SceneObject> go);
    void dragMove();
    void dragMoveRangeSelection();
    /// The edge scroll of a move: the view's step for this frame, zero unless the finger is far from the centre.
    void checkBGMove();
    /// Every frame of placement and moves: scrolls by the edge-scroll step, and the dragged building follows.
    void ApplyEdgeScroll();
    void enablePinch();
    void disablePinch();
    void enableBGScroll();
    void disableBGScroll();
    void SetBGScrollToCenteringBuilding();
    void SetBGScrollToCentering_Proc(GridCell cell);
    Ref<BuildingObject> getBuildingObject() const;
    /// Whether the cell lies in the moved range rectangle, both corners included.
    bool isInDragEndGridPos(GridCell gridPos) const;
    void updateBeginDragBuildingPos();
    void updateGridDragBasePos();
    Vector2 getBuildingPressPos() const;
    Vector2 getPressDragBuildingPos() const;
    /// The cell the finger has dragged the selected building to.
    GridCell getRevisionGridPos() const;
    Vector2 getCommonBuildingPos(Vector2 buildingScreenPos) const;
    Vector2 getGridCellSize() const;
    Vector2 getBuildingSizeOffset() const;
    bool isEnableDragMove() const;

    // -- Placement (CastleMainManager_Placement.cpp)
    /// Creates the head of the selected id on the free cell nearest the screen's middle and opens its menu.
    void CreateBuildingObject();
    /// The first cell, ring by ring around `origin`, where the head fits facing eLB; `origin` when none does.
    GridCell SeachEnptyArea(GridCell origin, int area) const;
    /// In the usable area of the town and on free cells; a multi-build's registrations are not tested.
    bool IsPuttable(GridCell pos, Vector2 size, eDirection dir) const;
    bool IsPuttable(const BuildingObject& building) const;
    /// The step of eBuildPosSelect: reads the menu's or the rotation window's answer.
    void buildPosSelect();
    void buildPosSelectCancel();
    void buildPosSelectBack();
    void buildPosSelectBuildRyo();
    /// Opens the gem confirmation, only for a head that can stand where it is.
    void buildPosSelectBuildHouju();
    void buildPosSelectDecideStore();
    void closeBuildingMenu(bool hideBack);
    void HideBuildingBackButton();
    /// Shows or hides the town's back button to the catalogue; showing binds it to the back answer.
    void SetBuildingBackButtonVisible(bool visible);
    void OnClickBuildingMenuBackButton();
    void fadeInBuildingRotationWindow(eBuildingMenuAnswer answer);
    void closeBuildingRotationWindow();
    void enableDecideBuildingRotationWindow();
    void disableDecideBuildingRotationWindow();
    void SetGridPos_Proc(float x, float y);
    /// Lays a trail piece on the cell the head leaves when it is dragged to `gridPos`.
    void dragBuild(GridCell gridPos);
    bool isEnableRotationBuilding() const;
    static bool isAutoConnect();
    int getRotateDirection() const;
    bool isCastleBuilding() const;
    void removeRegisterGrid();
    int getRegisterGridListCount();
    void addBuildingList(const Ref<BuildingObject>& building);
    /// Empties the selection and its registrations without destroying objects.
    void clearBuildingList();
    bool isBuildingListEmpty() const;
    /// Destroys the head and every registered trail piece, and empties the selection.
    void destroyBuildingList();
    void EndSelectBuildingPos() override;
    /// What the list answers choose before CreateBuildingObject: the kind, and whether it leaves the storehouse.
    void SelectBuildingToPlace(int id, bool bStore) {
        m_SelectedBuildObjectID = id;
        bBuildingStore = bStore;
    }

    // -- Construction (CastleMainManager_Construction.cpp)
    /// The coins for the head and its registrations; a head standing on its own trail is not counted.
    int getBuildingCost();
    void openBuildingConfirmWindow();
    void CallbackPlayerExchangeForBuilding(RDHPlayerExchange& reply);
    /// Raises a single building or one from the storehouse in this frame, then offers the next of its row.
    void StartBuildingSimple(bool bBuildRyo);
    void startBuildingList(bool bBuildingRyo);
    void buildImmediate();
    /// The step of eStartBuildBegin.
    void startBuildBegin();
    /// The step of eStartBuildEnd.
    void startBuildEnd();
    /// The step of eWaitPlayerExchangeBuildEnd.
    void waitPlayerExchangeBuildEnd();
    /// Finishes a trail's construction at once, when the application pauses or quits in 103 or 104.
    void buildSkip();
    bool checkBuildSkip() const;
    /// The cell one building further in the row's direction.
    static GridCell MoveBuildPos(GridCell pos, Vector2 size, eBuildingDirection dir);
    /// The row's direction after a step between two buildings of this size; signed comparisons.
    static eBuildingDirection RowDirection(GridCell step, Vector2 size, eBuildingDirection current);
    void KickCoopBuildingBuild();
    void CallBackCoopBuildingBuild(RDHBase& reply);
    /// Starts a routine construction, with coins or with gems.
    void StartBuilding(bool bBuildRyo);
    void setBuildEndState(eState state) { m_eBuildEndState = state; }
    void setBuildRyo(bool bBuildRyo) { m_bBuildRyo = bBuildRyo; }

    // -- Edits of one building (CastleMainManager_Edit.cpp)
    /// The id a building is kept under in the storehouse: a turned kind folds into its first variant.
    static int StoredBuildingID(BuildingParam::eID id);
    /// The coins or rice that fly to the counter for a pay-out from a pool of this capacity.
    static int64_t FlightIconCount(int64_t paid, int64_t storeMax);
    /// Shows the building menu, or the rotation window, for the selected building.
    void dispBuildingMenu();
    void editBuildingDestruct();
    void editBuildingExtention();
    void editBuildingInfo();
    void editBuildingCancel();
    void editBuildingMove();
    /// True when a window was opened: the caller ends its frame step.
    bool editBuildingStore();
    void editBuildingRangeSelection();
    void buildMoveDecide();
    void buildMoveCancel();
    void createBuildingDestroyEffect();
    void playBuildingDestroyEffect();
    /// After every frame step: the smoke of a single building goes after half a second.
    void updateBuildingDestroyEffect();
    void destroyBuildingDestroyEffect();
    void clearDestructList();
    /// Finishes the selected building's timer at once.
    void ReduceTime_Proc() override;
    void ReduceTimeTargetGridBuilding(float x, float y);
    void DestructTargetGridBuilding(float x, float y);
    void CallbackPlayerExchangeForExtention(RDHPlayerExchange& reply);
    void KickPlayerExchangeForReduceTime(int time, int houju, int buildingID);
    void CallbackPlayerExchangeForReduceTime(RDHPlayerExchange& reply);
    /// The coin and rice collect buttons: empties the pool into the purse.
    void OnClickStoreIcon(Ref<SceneObject> button);

    // -- Range selection, range destroy and range store (CastleMainManager_Range.cpp)
    /// A release on the background in eRangeSelection: the rectangle from the anchor to the touched cell.
    void updateRangeSelection();
    void getGridBeginEndPos(GridCell& begin, GridCell& end) const;
    void addRengeSelectionRegist();
    bool checkDestructButton();
    bool checkStoreButton();
    void dispRangeSelectMenu();
    void rangeSelectionFilledArray(bool filled);
    void revertCurrentFilledArray();
    void returnEditBuilding();
    void returnBuldingEditFromRangeSelectionMove();
    /// The cells the group covers when moved by `moveGrid`: (x, y, width, height).
    Vector4 getGridRect(GridCell begin, GridCell end, GridCell moveGrid);
    bool isRangeSelectionBuilding(const Ref<SceneObject>& object);
    void endRangeSelectionCommon();
    void clearRangeSelectionRegist();
    void setDragEndGridPos(GridCell begin, GridCell end);
    void getGridBeginEndPosFromRB(GridCell& begin, GridCell& end) const;
    /// The steps of the states 88 to 94.
    void rangeSelection();
    void rangeSelectMoveBuilding();
    void waitConfirmInvalidBuildingDestroy();
    void waitConfirmDestructRangeSelection();
    void waitConfirmOverLimitRyoForDestructRangeSelection();
    void waitBuildingDestructFade();
    void waitBuildingDestructEffect();
    void openInvalidBuildingConfirm();
    void openDestructWindow();
    void createDestructEffect();
    void destructEffectLoadEnd();
    void destructEffectPlay();
    void destructEffectPlayEndCheck();
    void destructEffectAbort();
    void onReleaseeWaitBuildingDestructEffect();
    void startDestructRangeselection();
    void endDestructRangeSelection();
    void cancelBuildingDestroy();
    /// Drops a range destroy in progress, for the pause.
    void closeAllDestructMenu();
    /// The part of EndFlowsBeside that ends the town's own flows, for a town that hands the screen to a feature screen.
    void EndTownFlows();
    /// The part of EndFlowsBeside that ends the town's own message, its menus, its notices and the navigator.
    void EndMessagesAndMenus();
    int getEnableStoreBuildingCount();
    bool isEnableRangeSelectStore();
    bool isOverRangeSelectStore();
    /// The extra capacity to buy, in whole steps; 0 when the login gave no usable step.
    int getRangeSelectStoreBuildingNum();
    int GetRangeSelectStoreCost() override;
    int GetNextStoreCapacity() override;
    /// The steps of the states 95 to 101 (99 waits for the reply).
    void checkRangeSelectStore();
    void waitConfirmInvalidBuildingStore();
    void storeError();
    void storeErrorRetry();
    void openInvalidStoreBuildingConfirm();
    void openConfirmRangeSelectStore();
    void waitConfirmRangeSelectStore();
    void rangeSelectStoreShopFlow();
    /// The answer of the capacity purchase's gem confirmation.
    void ConfirmRangeStorePurchase(bool bYes);
    void openDestroyOverConfirm();
    void kickRangeSelectStore();
    void callbackRangeSelectStore(RDHPlayerIncrease_Building_Storage_Capacity& reply);
    /// With `bShow`, opens the dialog of the failure and enters its state.
    bool checkStoreError(const RDHPlayerIncrease_Building_Storage_Capacity& reply, bool bShow);
    void rangeSelectStoreBuilding();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    using Step = void (CastleMainManager::*)();
    /// The step of each state, by its number; empty for the states that only wait for a reply or are never entered.
    static const Step kSteps[];
    void RunStep(eState state);

private:
    /// Asks the castle mode for its state `move` and lets the town wait in eOtherScene until it comes back.
    void HandOver(int move);
    // Loading the atlases before the state machine runs.
    void UpdateLoadAtlas();
    void UpdateWaitAtlas();
    void UpdateCreateAtlas();
    /// The castle mode's Setup, once the atlases are there.
    void SetupTown();
    /// The same town again: only the display is refreshed.
    void RefreshTown();
    /// Another town, or the first: everything is set up again and the opening sequence starts.
    void BuildTown();
    void PlayTownMusic();
    static CastleDataManager& SelectedTown();
    Ref<CastleBGManager> BGManager() const;
    void StopTownEffect();
    void PlayTownEffect(int effectID);
    int TownGridNum() const;
    /// The shared start of a frame from state eLoginBonusConfirm on: the grid's scroll and pinch, the flight's answer.
    void UpdatePrologue();
    /// Shows or hides the header and both head-up displays.
    void SetHudActive(bool active);
    void SetupStorehouse();
    /// The lord panel of the own town: the lord's name and level and the town's name.
    void UpdatePlayerInfo();
    /// The lord panel on the header; empty in a layout without one.
    Ref<CastlePlayerInfoController> LordPanel() const;
    void SetupEstate();
    void ShowStorehouseAndUnblock();
    void SetViewSprite(const char* spriteName);
    /// Plays one tween group on an object; false when the object is missing or hidden, so that nobody waits for it.
    static bool PlayGroupTween(const Ref<SceneObject>& object, int tweenGroup, bool forward);
    void RestartMainTutorial(int storedState);
    /// Moves the tutorial on from whatever step it stands at; the ally controls' presses, which no step of it names.
    static void AdvanceTutorial();
    /// Button `index` of a hub page; empty when the page has no such button.
    static Ref<SceneObject> PointedButton(CastleMenuListController* page, int index);
    bool IsUnitedSiegeEntry() const;
    bool IsComputerBattleEntry() const;
    void CallBackSetAutoFavorite(RDHBase& reply);
    void OpenErrorWindow(const std::string& text, int dimmerLayer);
    /// Puts the header at this x, and its fade with it.
    void CentreHeader(float x);
    /// The right-hand column, from the top as the scene places it.
    std::array<Ref<SceneObject>, 6> RightButtons() const;
    /// Opens the hub list on a page, with the list's own stack cleared.
    void OpenListOn(CastleList::eState listState);
    /// What a side button without an action of its own does: both side groups fade out.
    void OnClickLocationButton();
    bool IsRaidButtonLocked() const;
    /// The ally town's buttons and its header.
    void FadeFriendGroups(bool bOut);
    /// Builds the town of the last visit reply and shows the ally town's display.
    void BuildVisitedTown();
    void SetLikeSprite();
    /// The lord panel shows the visited lord and town, whose castle is the building `castle`.
    void FriendDisp(int castle);
    /// The lord's own buttons in place of those that a visit showed: the ally's go, the settings and banner come back.
    void ShowOwnTownButtons();
    bool IsListWindowOpen() const;
    bool IsListTweening() const;
    /// The hub list window laid out for the town, or the one the castle scene holds.
    Ref<CastleListManager> List() const;
    void SetupList(CastleList::eState listState, bool clearStack);
    void SetupListOnCurrentPage();
    /// Acts on one answer of the hub list.
    void AnswerList(CastleListManager& list, CastleList::eAnswerState answer);
    void StartPlacementFromList(CastleListManager& list, bool fromStore);
    void PreviewBGFromList(CastleListManager& list);
    void PreviewEffectFromList(CastleListManager& list);
    void OpenLocationFromList();
    // The shared sequences of the menu states.
    void CloseEdit();
    void EdgeScroll();
    void OpenGemShortage();
    void OpenGemConfirm(eState confirmState);
    void OpenStoreCapacityConfirm();
    void ReopenAfterShop(eState popped);
    void ReopenExtensionConfirm();
    void RestoreOwnLook();
    void BackToListPage();
    void EndLookPurchase();
    /// The preview's coin button: pays and keeps the look, or refuses it when the purse is short.
    void BuyLookWithCoins();
    /// The preview's gem button opens the gem confirmation.
    void AskGemsForLook();
    /// Adds the previewed look to what the player owns and puts it on the town.
    void OwnSelectedLook(bool bEffect);
    /// Through eWaitTween back to eMain, the buttons faded in again.
    void TweenToMain();
    void ShowLookOffer();
    void ShowStoreMenu();
    void DestroySelected();
    void AbandonGemPurchase();
    void StepWaitConfirmLookHouju(bool bEffect);
    void TakeLookExchange(const RDHPlayerExchange& reply, bool bEffect);
    /// The gems for a coin price; empty, with the error window open, when the login gave no usable rate.
    std::optional<int> GemsFor(int coinCost);
    using GemReplyHandler = void (CastleMainManager::*)(RDHPlayerExchange& reply);
    /// Pays in gems for what `usage` buys (the building, background or effect `subID`) at its coin price: the purchase
    /// is abandoned without a rate, a purse short of gems leads to the gem shop, and otherwise the exchange is asked
    /// for and its reply goes to `reply`.
    void PayGemsInsteadOfZeni(int coinCost, GameServer::eGemConsumeUsage usage, int subID, GemReplyHandler reply);
    /// The coin price of the background or town effect in preview.
    int CostOfSelectedLook(bool bEffect) const;
    /// A placement or its gem-shop detour shows tentative chips around the new building.
    bool HoldsTentativeChips() const;
    /// Dragging a range selection, or a flow begun from it.
    static bool IsRangeMoveState(eState state);
    /// Writes the registered cells and buffered chips of a dragged group into their records.
    void StoreRegisteredCells();
    /// Runs a search battle's confirmation; true once the player declined and no further battle waits.
    bool AnswerSearchBattle();
    /// Ends the frame after the step: the epilogue does not run.
    void Hold() { m_bHold = true; }
    /// Fades the display back and goes through eWaitTween to the popped state (the closing step of an edit).
    void ReturnFromEdit();
    /// The same towards eMain, with no pop.
    void ReturnToMain();

    // One function for each state with a step.
    void StepSetUp();
    void StepWaitInitialLoadAnim();
    void StepWaitCreateBuilding();
    void StepWaitInitialZoomIn();
    void StepCheckDispLoginBonus();
    void StepUnloadUnusedTexture();
    void StepOpenInitialInfoWindow();
    void StepInitialInfoConfirm();
    void StepLoadTexture();
    void StepLoginBonusConfirm();
    void StepGachaInfoConfirmOnlyOnce();
    void StepMain();
    void friendSetup();
    void waitFriendLordBG();
    void updateFriendMain();
    void StepFriendBuildingMenu();
    void StepFriendBuildingInfo();
    void waitFriendSpecialityFromReturnCastle();
    void StepFriendWaitLoadAnim();
    void StepFriendWaitLoadBGReturn();
    void StepFriendWaitCreateBuildingReturn();
    void friendChangeWaitLoadAnim();
    void waitFriendChangeLordBG();
    void StepList();
    void StepOtherScene();
    void StepBuildPosSelectEnd();
    void StepFriendApplication();
    /// Fills the alliance application window with the player of the joint building and waits for its answer; the
    /// window opens as soon as it has closed from an earlier answer.
    void OpenFriendApplication();
    void StepEditBuilding();
    void StepReduceTime();
    void StepMoveBuilding();
    void StepBGPreview();
    void StepEffectPreview();
    void StepLocation();
    void StepCommanderDetail();
    void StepWaitBlackBoardFadeOutForScrollDirection();
    void StepWaitConfirmBuildingHouju();
    void StepWaitErrorBuildingShortRyo();
    void StepWaitConfirmExtension();
    void StepWaitConfirmExtensionHouju();
    void StepWaitConfirmDestruct();
    void StepWaitConfirmOverLimitRyoForDestruct();
    void StepWaitConfirmReduceTime();
    void StepWaitConfirmBGHouju();
    void StepWaitConfirmEffectHouju();
    void StepWaitErrorBGShortRyo();
    void StepWaitConfirmExtentionBuildingStore();
    void StepWaitBuildingInfo();
    void StepWaitErrorWindow();
    void StepWaitConfirmAdult();
    void StepWaitShopGetList();
    void StepWaitRyoShop();
    void StepWaitConfirmJumpRyoShop();
    void StepWaitLoadBG();
    void StepWaitScrollDirection();
    void StepWaitRaidMultiWebView();
    /// After notices: the lord panel, the counters and the badges; at the chain's end also the missions and the dimmer.
    void RefreshAfterNotices(bool ended);
    void StepWaitLordSelectLoadAnim();
    void StepWaitCastleSelectLoadAnim();
    void StepWaitFriendCastleErrorWindow();
    void StepWaitFriendSpecialityLoadAnim();
    void StepWaitFriendOpenList();
    void StepWaitFriendErrorWindow();
    /// Asks whether to go back to the battle against the computer that is still being fought.
    void AskJumpToComputerBattle();
    void StepWaitJampBattleMessage();
    void StepWaitConfirmExitCPU();
    void StepWaitTween();
    void StepWaitSearchListLoadAnim();
    void loginCheckSearchBattle();
    void loginSearchBattleConfirm();
    void onClickCheckSearchBattle();
    void onClickSearchBattleConfirm();
    void StepWaitSpecialityLoadAnim();
    void StepOnClickRaidMultiButton();
    void StepWaitRaidMultiLoadAnim();
    void StepOnClickEastWestButton();
    void StepWaitEastWestLoadAnim();
    void StepOnClickSettingButton();
    void StepWaitSettingLoadAnim();
    void StepWaitPointExchange();
    void StepWaitTicketExchange();
    void HideListForExchange();
    /// Back to where the town was, or to the town itself when the player closed the exchange.
    void EndExchange(ExchangeFlow::eAnswer answer);
    void StepWaitMissionLoadAnim();

    // ---- Laid out in the scene
    Ref<GridManager> m_GridManager;
    Ref<BuildingObjectManager> m_ObjectManager;
    Ref<BuildingObjectBuilder> m_ObjectBuilder;
    Ref<SceneObject> m_BGObject;
    Ref<CastleStorehouse> m_Storehouse;
    Ref<SceneObject> m_ButtonCoin;
    Ref<SceneObject> m_ButtonKome;
    Ref<Label> m_LabelBuildingName;
    Ref<SceneObject> m_BuildingNamePlate;
    Ref<SceneObject> m_MainObject;
    Ref<SceneObject> m_MineUI;
    Ref<SceneObject> m_FriendUI;
    Ref<SceneObject> m_Header;
    Ref<SceneObject> m_ButtonSetting;
    Ref<SceneObject> m_ButtonView;
    Ref<Sprite> m_SpriteView;
    Ref<SceneObject> m_ButtonFriendView;
    Ref<Sprite> m_SpriteViewFriend;
    Ref<SceneObject> m_ButtonQuest;
    Ref<SceneObject> m_ButtonGPS;
    Ref<SceneObject> m_ButtonHeroic;
    Ref<SceneObject> m_ButtonLord;
    Ref<SceneObject> m_ButtonBattle;
    Ref<CastleBattleBalloonController> m_BalloonBattle;
    Ref<CastleBattleBalloonController> m_BalloonBattle_raid;
    Ref<CastleQuestBalloonController> m_BalloonQuest;
    /// Started by the town like the missions balloon, while searches are open.
    Ref<CastleSearchBalloonController> m_BalloonSearch;
    Ref<CastleTraderBalloonController> m_BalloonTrader;
    Ref<SceneObject> m_ButtonReturnCastle;
    Ref<SceneObject> m_ButtonOther;
    Ref<SceneObject> m_ButtonFriend;
    Ref<SceneObject> m_ButtonShop;
    Ref<SceneObject> m_ButtonPresent;
    Ref<SceneObject> m_ButtonFriendSpeciality;
    Ref<SceneObject> m_ButtonBuildingStore;
    Ref<SceneObject> m_StoreInObject;
    Ref<SceneObject> m_ButtonSearch;
    Ref<SceneObject> m_ButtonSpeciality;
    Ref<SceneObject> m_ButtonIine;
    Ref<Sprite> m_SpriteIineBack;
    Ref<SceneObject> m_FriendChangeLeft;
    /// The visited ally's row and balloon over his town.
    Ref<FriendCastle> m_FriendCastle;
    Ref<SceneObject> m_FriendChangeRight;
    Ref<SceneObject> m_FriendApplyButton;
    Ref<BGBarrierController> m_BGBarrier;
    Ref<SceneObject> m_WarningObject;
    Ref<Label> m_LabelWarning;
    Ref<SceneObject> m_UIBarrier;
    /// The town's own message in the shared error window.
    ErrorMessage m_Message;
    Ref<SceneObject> m_ScrollBGPanel;
    Ref<SceneObject> m_CastleBanner;
    Ref<SceneObject> m_BattleShortcutMenu;
    Ref<CastleEstateDispController> m_EstateDisp;
    Ref<CastleListManager> m_List;
    /// The notices played over the town, and the window of the site's news.
    Ref<CastleScrollDirectionController> m_ScrollDirectionController;
    Ref<LocationManager> m_LocationManager;
    Ref<CastleInitialInfoWindow> m_InitialInfoWindow;
    /// The gacha's one-time tip.
    Ref<TutorialClearConfirmWindow> m_CastleTutorialClearConfirmWindow;
    /// The hub window is hidden while a feature screen is up.
    bool m_bListHiddenForScene = false;
    /// The building pictures are being loaded again in the other quality.
    bool m_bReloadingBuildingPictures = false;
    Ref<Label> m_LabelPlayerName;
    Ref<Label> m_LabelPlayerLevel;
    Ref<Label> m_LabelTownName;
    Ref<SceneObject> m_ButtonCastle;
    Ref<SceneObject> m_PlayerInfo;
    Ref<Sprite> m_SpriteLock_GPS;
    Ref<Sprite> m_SpriteLock_Battle;
    Ref<CastleBadgeController> m_BadgeQuest;
    Ref<CastleBadgeController> m_BadgePresent;
    Ref<CastleBadgeController> m_BadgeFriend;
    Ref<CastleBadgeController> m_BadgeShop;
    Ref<CastleBadgeController> m_BadgeBattle;
    Ref<CastleBadgeController> m_BadgeCastle;
    Ref<CastleBadgeController> m_BadgeSearch;
    Ref<CastleBadgeController> m_BadgeSpeciality;
    Ref<UIDraggablePanel> m_ScrollBGDraggablePanel;
    Ref<PinchEventListner> m_BGPinchMessage;

    // ---- The machine
    eSetupState m_SetupState = eSetupState::eMain;
    /// The castle mode sets the town up and steps it; without it (a preview scene) the town does both itself.
    bool m_bDrivenByCastleMode = false;
    /// What m_CurrentTownID holds while the grid shows none of the lord's towns.
    static constexpr int kNoTownShown = -1;
    eState m_State = eState::eSetUp;
    eState m_NextState = eState::eMain;
    eState m_OldState = eState::eMain;
    std::vector<eState> m_StateStack;
    int m_MoveState = 0;
    bool m_bHold = false;
    bool m_bInBeforeSave = false;
    /// The frame whose step has run, so that the castle mode and the screen's own update never step twice.
    long long m_LastStepFrame = -1;
    bool m_bInitialize = false;
    /// The lord's town that the grid shows, or kNoTownShown while it shows none of his, as during a visit.
    int m_CurrentTownID = kNoTownShown;
    float m_CurrentInitialZoomInSec = 0;
    bool m_bLockBuildingTouch = false;
    bool m_bTouchEnable = true;
    /// The hub window has begun to close: once its tween is over, the gear icons that its pages showed are let go.
    bool m_CloseListUnloadResources = false;
    bool m_bRevertChipState = false;
    bool m_bPlayStoreInTween = false;
    bool m_bLeftButtonTween = false;
    bool m_bRightButtonTween = false;
    bool m_bViewButtonTween = false;
    bool m_bBottomButtonTween = false;
    bool m_bDispBanner = true;
    bool m_bPlayKomeSE = false;
    bool m_bPlayZeniSE = false;
    ConfirmWindowLight m_Dialog;

    // ---- Selections and previews
    int m_SelectedBuildObjectID = 0;
    int m_SelectedBGID = 0;
    int m_SelectedEffectID = 0;
    BuildingObjectList m_BuildingObjectList;
    bool m_bPressBG = false;
    /// Connection chips taken before the pause's save and put back right after it.
    std::vector<std::pair<Ref<BuildingObject>, eConnectChipItem>> m_ConnectBackup;

    // ---- Visits
    int m_VisitFriendID = 0;
    int m_VisitFriendLv = 0;
    std::string m_VisitFriendName;
    int m_VisitFriendTownID = 0;
    std::shared_ptr<RDHTownVisit> m_RDHTownVisit;
    int m_FriendEffectID = -1;
    std::shared_ptr<CardData> m_FriendCardData;
    int m_iNextFriendIndex = -1;
    bool m_bIIne = false;
    /// The ally being paged to, until the town comes.
    struct PagingFriend {
        int id = 0;
        int level = 0;
        std::string name;
    } m_PagingFriend;
    bool m_bReopenListAfterVisit = false;
    /// The preview under way shows a town effect, not a background.
    bool m_bPreviewIsEffect = false;
    /// The gem shop's detour from the list has faded the loading cover in.
    bool m_bShopCovering = false;
    /// The ally who helps with a cooperation building.
    std::shared_ptr<RDHTypes::Friendship> m_CooprateFriend;
    /// The alliance application window opens once it has finished closing from its last answer.
    bool m_bOpenFriendApplication = false;

    // Placing, building, moving, storing and destroying buildings, one at a time or as a range.

    // -- Touch
    enum class eFingerStep { eNone, eDown, eHeld, eTapped };
    eFingerStep ReadFirstFinger();
    Ref<BuildingObject> FindTappedBuilding(Vector2 fingerPos) const;
    Ref<BuildingObject> TouchedBuilding(const Ref<SceneObject>& go) const;
    void ForgetWarningAndCursor();
    void ShowBuildingMenuFor(const Ref<BuildingObject>& building);
    void HideBuildingMenu();
    void PopAndPlay(const Ref<BuildingObject>& building);
    /// The first step of selecting a tapped building in either town: the warning and the cursor go; false when the
    /// building cannot be selected now, else the storehouse's page goes too.
    bool CanSelectTapped(const BuildingObject& building);
    void SelectOwnBuilding(const Ref<BuildingObject>& building);
    void SelectFriendBuilding(const Ref<BuildingObject>& building);
    /// Closes the building menu and returns to the state on the stack.
    void ReturnFromBuildingMenu();
    void TapWhileEditing(const Ref<BuildingObject>& building);
    void TapWhileReducingTime(const Ref<BuildingObject>& building);
    /// Lists the tapped building alone, with its pop, and shows its menu: selected while it stands idle, lit while it
    /// waits to be finished. Answers the state whose menu that is (the edit, or the hurry); none for a building in
    /// any other state.
    std::optional<eState> ListWithMenu(const Ref<BuildingObject>& building);
    /// The tapped cell kept inside the open area for the building's footprint.
    GridCell ClampedTapCell(const BuildingObject& building) const;
    void TapPlace();
    void TapMove();
    void CancelMove();
    void TapRangeMove();

    Vector2 m_vLockBeginPos{0};
    Vector2 m_vTapPos{0};
    bool m_bLockDragBuilding = false;
    bool m_bSkipBuild = false;
    EffectState m_eEffectState = EffectState::eEffectNone;

    // -- Drag
    Vector2 ScreenOfCell(GridCell cell) const;
    /// The finger's travel since the press less the view's scroll, in background units.
    Vector2 DragTravel() const;
    Ref<SceneObject> DragColliderObject() const;
    bool IsOriginOffGrid() const;
    void MoveRangeBlock(BuildingObject& building);
    void MoveRangeChips(GridCell move);
    void SetPinch(bool enable);
    Ref<UIDraggablePanel> ScrollPanel() const;

    Vector2 m_vBeginBuildingPos{0};
    Vector2 m_vBeginTouchedPos{0};
    Vector2 m_vBeginBGPos{0};
    Vector2 m_vBeginDragBuildingPos{0};
    Vector2 m_vBuildingCenterOffset{0};
    Vector2 m_vGridDragBasePos{0};
    Vector2 m_BGMove{0};
    GridCell m_BeginGridPos{0};
    GridCell m_EndGridPos{0};
    GridCell m_BeginDragEndGridPos{0};
    GridCell m_EndDragEndGridPos{0};
    BuildingObject::ConnectMap putErrorDictionary;

    // -- Placement
    /// Finds the building windows that the scene left unbound.
    void ResolveTownWindows();
    std::vector<BuildingParam::eID> RegisteredIDs();
    BuildingParam::Ptr HeadRow() const;
    bool IsBuildingMenuShown() const;
    bool IsRotationWindowShown() const;
    void DisableBuildButtons();
    /// Enables the decide controls of a placement, or disables them where the head cannot stand.
    void EnablePlacementDecision();
    void DisablePlacementDecision();
    void ReturnToListFromPlacement();
    /// Cancel and back: the head and its trail go, and the town returns to eMain.
    void EndPlacement();
    bool IsTrailAllowed(BuildingParam::eID id);
    eConnectChipItem TrailChip(GridCell step) const;

    bool m_bBuildingRotate = false;
    Ref<CastleBuildingMenuController> m_BuildingMenu;
    Ref<SceneObject> m_BuildingRotationWindow;
    Ref<CastleBuildingRotationList> m_BuildingRotationList;
    Ref<CastleBuildingMenuButtonController> m_ButtonBack;
    Ref<CastleReduceTimeConfirmWindow> m_ReduceTimeConfirmWindow;

    // -- Construction
    /// How far the routine of a trail has come, so that finishing it at once does nothing twice.
    enum class eBuildStep { eNone, eBefore, eSelect, eRegist, eDisp, eAfter };
    bool IsHeadOnTrail();
    /// The coins for the buildings this construction raised.
    int RaisedCost() const;
    bool IsShortOfRyo();
    void OpenShortRyoConfirm();
    void OfferNextHead();
    /// Adds a building to the town; one that cannot stand there after all is dropped.
    bool RaiseBuilding(const Ref<BuildingObject>& building);
    void DropRedundantHead();
    void ReplaceOldCastle();
    void FinishNewCastle(bool bCloseMenu);
    void FinishStoreBuilding(const Ref<BuildingObject>& head, bool bCloseMenu);
    void BackToMainAfterBuild();
    Routine startBuildBuilding();
    void FinishBuildAtOnce();
    void updateBuildBefore();
    void selectBuild(bool bSkip);
    void registGridBuild();
    void startBuild(const Ref<BuildingObject>& building, bool bSkip);
    void updateBuildDisp();
    void updateBuildAfter();
    GridCell LastRaisedCell() const;
    void OfferNextOfRow(GridCell gp);
    void StartCoopBuilding();

    bool m_bBuildRyo = false;
    bool m_bSelectBuildEnd = false;
    int m_iBuildCount = 0;
    eBuildStep m_BuildStep = eBuildStep::eNone;
    eState m_eBuildEndState = eState::eMain;
    std::vector<Ref<BuildingObject>> buildEndList;
    std::vector<Ref<BuildingObject>> m_RaisedBuildings;
    BuildingParam::Ptr buildElement;
    GridCell m_LatestBuildPos{0};
    eBuildingDirection m_BuildingDirection = eBuildingDirection::eLB;

    // -- Edits of one building
    void DeselectBuilding();
    void ShowCollectButtons();
    /// Leaves an edit: back to the view on the stack, with the side and collect buttons shown again.
    void EndEdit();
    /// Enables the decide controls of a move where the building fits, and disables them elsewhere.
    void SetMoveDecision(bool bFits);
    Ref<BuildingObject> TakeBuildingAt(float x, float y, bool bStateTest);

    Ref<BuildDestructConfirmWindow> m_BuildDestructConfirmWindow;
    Ref<BuildExtentionConfirmWindow> m_BuildExtentionConfirmWindow;
    Ref<CastleBuildingInfoWindow> m_BuildingInfoWindow;
    std::vector<Ref<BuildingObject>> m_DestructList;
    float m_fAnimationTime = 0;
    int m_iDestructCount = 0;

    // -- Range selection
    void DispRangeMoveMenu();
    void DisableRangeMoveDecision();
    void DecideRangeMove();
    void BackToRangeMenu();
    void FinishRangeDestroy();
    void BeginRangeStore();
    /// The login's storehouse step and price are both positive.
    static bool IsStorePurchasable();

    bool m_bDestructButton = false;
    bool m_bStoreButton = false;
    Ref<BuildDestructConfirmWindowRangeSelection> m_DestructRangeWindow;
    GemShopFlow m_GemShopFlow;
    PointExchangeFlow m_PointExchangeFlow;
    TicketExchangeFlow m_TicketExchangeFlow;
};

}  // namespace tw
