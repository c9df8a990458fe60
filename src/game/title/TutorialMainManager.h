#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/BattleController.h"
#include "game/core/screens/TutorialFlow.h"

namespace tw {

class BattleUnit;
class CommonWindowController;
class Sprite;
class TitleCorpsSelectWindow;
class TitleNameInputWindow;
class TitlePrefSelectWindow;
class TweenAlpha;
class TweenScale;
struct CommandersReply;
struct GemReply;
struct RDHBase;
struct RDHGachaFlyingget_List;

/// The scripted tutorial: one scene object with at most one active run, which walks the steps of eState. The main
/// line and eight chapters each keep their progress in a field of the player record, so an interrupted chapter starts
/// again at the beginning of its section and a finished one (eEnd) never runs again.
///
/// Other screens test Instance() and GetState() to restrict their controls, and call gotoNextState() or SkipNextState()
/// once the player has used the control that the current step points at. Instance() empty means "no run", not "no
/// object": a run begins when the title finds that the main tutorial is due (checkTutorialState), and
/// RestartTutorial() brings the object back for a chapter.
class TutorialMainManager : public TutorialFlow {
    COMPONENT(TutorialMainManager, TutorialFlow);

public:
    enum class eMode { Idle, Scaling, Scope, Proc };
    enum class eDir { up, right, down, left };

    /// The steps. Values without a name are steps of a chapter that nothing points at by name.
    enum class eState {
        eLoad = 0,
        ePrologue_00_Explanation = 1,
        ePrologue_001_Explanation = 2,
        ePrologue_002_Explanation = 3,
        ePrologue_003_Explanation = 4,
        ePrologue_01_FadeOut = 5,
        ePrologue_02_Explanation = 6,
        ePrologue_03_Explanation = 7,
        ePrologue_031_Explanation = 8,
        eGacha_00_Explanation = 9,
        eGacha_01_TouchBattle = 10,
        eGacha_02_TouchGacha = 11,
        eGacha_03_Explanation = 12,
        eGacha_04_TouchRGacha = 13,
        eGacha_04_TouchLeftGachaButton = 14,
        eGacha_05_TouchYes = 15,
        eGacha_06_TouchClose = 16,
        eGacha_07_Explanation = 17,
        eIAffairs_00_Explanation = 18,
        eIAffairs_01_TouchIcon = 19,
        eIAffairs_02_Explanation = 20,
        eIAffairs_03_Explanation = 21,
        eIAffairs_04_Explanation = 22,
        eIAffairs_05_TouchGG = 23,
        eIAffairs_06_Explanation = 24,
        eIAffairs_07_TouchDecision = 25,
        eIAffairs_08_TouchYes = 26,
        eIAffairs_10_DispScroll = 27,
        eMakeFarm_00_Explanation = 28,
        eMakeFarm_00_TouchShop = 29,
        eMakeFarm_01_TouchFood = 30,
        eMakeFarm_02_TouchFarm = 31,
        eMakeFarm_03_TouchDecision = 32,
        eReduceTime_000_ZoomToFarm = 33,
        eReduceTime_00_Explanation = 34,
        eReduceTime_01_TouchFarm = 35,
        eReduceTime_011_TouchExtension = 36,
        eReduceTime_012_TouchOK = 37,
        eReduceTime_013_Explanation = 38,
        eReduceTime_014_TouchFarm = 39,
        eReduceTime_02_TouchRT = 40,
        eReduceTime_03_TouchRyo = 41,
        eReduceTime_04_Explanation = 42,
        eReduceTime_05_GetKomeRyo = 43,
        eInputInfo_021_SelectCorps = 44,
        eInputInfo_022_Explanation = 45,
        eRequestFriend_00_TouchYes = 55,
        eRequestFriend_01_Explanation = 56,
        eRequestFriend_02_LevelUp = 57,
        eCollect_00_Explanation = 58,
        eCollect_01_TouchRiceHouse = 59,
        eCollect_02_TouchMoneyHouse = 60,
        eCollect_03_Explanation = 61,
        eMission_00_DispDummyMissionScroll = 62,
        eMission_01_DispMissionScroll = 63,
        eMission_02_Explanation = 64,
        eMission_03_TouchMission = 65,
        eMission_04_DispDetail = 66,
        eMission_05_GetReward = 67,
        eMission_06_Confirm = 68,
        eMission_07_LevelUp = 69,
        eMission_08_Explanation = 70,
        eGPS_00_OpenReport = 71,
        eGPS_01_Explanation = 72,
        eGPS_02_TouchGPS = 73,
        eGPS_03_DispWindow = 74,
        eGPS_031_Explanation = 75,
        eGPS_04_GetZeni = 76,
        eGPS_05_GetSpecial = 77,
        eGPS_051_GetBuilding = 78,
        eGPS_052_GetReward = 79,
        eGPS_053_TouchConfirm = 80,
        eGPS_06_LevelUp = 81,
        eGPS_061_Explanation = 82,
        eGPS_07_Explanation = 83,
        eChapter01_END = 84,
        eInputInfo_00_Explanation = 85,
        eInputInfo_01_InputName = 86,
        eInputInfo_011_Explanation = 87,
        eInputInfo_012_InputPref = 88,
        eInputInfo_013_waitProfileEntry = 89,
        eInputInfo_014_waitAskAppVersion = 90,
        eInputInfo_02_Explanation = 91,
        eInputInfo_03_AskInviteID = 92,
        eInputInfo_04_InputInviteID = 93,
        eInputInfo_05_Explanation = 94,
        eInputInfo_06_LevelUp = 95,
        eInputInfo_061_TutorialClearMission = 96,
        eInputInfo_07_Explanation = 97,
        eInputInfo_051_SelectRetry = 98,
        eCollect2_01_TouchHouse = 99,
        eCollect2_011_Explanation = 100,
        eCollect2_02_LevelUp = 101,
        eFriendCastle_00_Explanation = 102,
        eFriendCastle_01_TouchFriendIcon = 103,
        eFriendCastle_011_TouchFriendList = 104,
        eFriendCastle_02_TouchFriend = 105,
        eFriendCastle_03_TouchGoOnTrip = 106,
        eFriendCastle_04_Explanation = 107,
        eUnitEnpower_002_TouchEnpower = 119,
        eUnitEnpower_04_Explanation = 125,
        eCastleSelect_00_Explanation = 130,
        eCastleSelect_01_TouchCastleIcon = 131,
        eCastleSelect_02_Explanation = 132,
        eCastleSelect_03_TouchUpdate = 133,
        eCastleSelect_04_Explanation = 134,
        eCastleSelect_05_TouchMove = 135,
        eCastleSelect_06_TouchYes = 136,
        eCastleSelect_07_Explanation = 137,
        eChapter02_END = 138,
        eUnitEdit_00_Explanation = 139,
        eUnitEdit_001_AskStartTutorial = 140,
        eUnitEdit_002_Explanation = 141,
        eUnitEdit_0021_TouchBattle = 142,
        eUnitEdit_0022_TouchBTable = 143,
        eUnitEdit_003_Explanation = 144,
        eUnitEdit_01_Explanation = 145,
        eUnitEdit_02_TouchEdit = 146,
        eUnitEdit_03_Explanation = 147,
        eUnitEdit_04_TouchBusho = 148,
        eUnitEdit_041_TouchBusho = 149,
        eUnitEdit_05_TouchReturn = 150,
        eBattleTable_00_Explanation = 151,
        eBattleTable_01_TouchBattle = 152,
        eBattleTable_02_TouchTable = 153,
        eBattleTable_03_Explanation = 154,
        eBattleTable_04_TouchList = 155,
        eBattleTable_05_TouchCorps = 156,
        eBUnitSelect_00_Explanation = 157,
        eBUnitSelect_01_TouchUnit = 158,
        eBUnitSelect_02_TouchDecision = 159,
        eBUnitSelect_03_TouchYes = 160,
        eHelperSelect_00_Explanation = 161,
        eHelperSelect_01_TouchButton = 162,
        eHelperSelect_02_TouchHelper = 163,
        eHelperSelect_03_TouchYes = 164,
        eBattle_00_Explanation = 165,
        eBattle_001_Explanation = 166,
        eBattle_0011_CenteringUnit = 167,
        eBattle_002_Explanation = 168,
        eBattle_01_Explanation = 169,
        eBattle_02_TouchPlayerUnit = 170,
        eBattle_03_Explanation = 171,
        eBattle_04_TouchMovePos = 172,
        eBattle_05_Explanation = 173,
        eBattle_06_TouchWaitCommand = 174,
        eBattle_13_Explanation = 181,
        eBattle_14_TouchAttackCommand = 182,
        eBattle_15_TouchAttackTarget = 183,
        eBattle_16_TouchYes = 184,
        eBattle_161_Explanation = 185,
        eBattle_1611_Explanation = 186,
        eBattle_1612_TouchHelper = 187,
        eBattle_1614_TouchWait = 189,
        eBattle_1615_TouchAuto = 190,
        eBattle_162_TouchTurnEnd = 191,
        eBattle_1621_Explanation = 192,
        eBattle_17_Explanation = 193,
        eBattle_18_AttackEnemy = 194,
        eBattle_19_Explanation = 195,
        eBattle_20_Explanation = 196,
        eBattle_24_EnemyMove = 199,
        eBattle_25_Explanation = 200,
        eBattle_26_TouchPlayerUnit = 201,
        eBattle_27_TouchMovePos = 202,
        eBattle_30_Explanation = 203,
        eBattle_31_TouchSkillCommand = 204,
        eBattle_32_TouchSkillUse = 205,
        eBattle_33_Explanation = 206,
        eBattle_34_EnemyAttack = 207,
        eBattle_35_Explanation = 208,
        eBattle_40_TouchAttackTarget = 212,
        eBattle_41_TouchYes = 213,
        eBattle_42_Explanation = 214,
        eBattle_43_DispWinEffect = 215,
        eBattle_44_TouchReturnCastle = 216,
        eBattle_45_BattleEnd = 217,
        eChapter03_END = 218,
        eUnitEdit2_02_TouchEdit = 221,
        eBattleTable2_02_TouchTable = 228,
        eSpecialBusho_00_Explanation = 257,
        eSpecialBusho_01_Explanation = 258,
        eWareHouse_00_Explanation = 259,
        eSearch_00_Explanation = 260,
        eMakeJointly_00_Explanation = 261,
        eMakeJointly_01_TouchShop = 262,
        eMakeJointly_02_TouchCommerce = 263,
        eMakeJointly_03_TouchGoldMine = 264,
        eMakeJointly_04_TouchYes = 265,
        eMakeJointly_041_Explanation = 266,
        eMakeJointly_05_TouchPartner = 267,
        eMakeJointly_06_TouchSelect = 268,
        eMakeJointly_07_TouchDecision = 269,
        eMakeJointly_071_Explanation = 270,
        eMakeJointly_08_Explanation = 271,
        eABDownloading = 496,
        eEnd = 512,
    };

    /// The farm's town cell that the main tutorial has the player build on.
    static constexpr float GRID_TARGET_POS_X = 16.0f;
    static constexpr float GRID_TARGET_POS_Y = 10.0f;
    /// The farm; while a tutorial runs the town lets the player select no other building.
    static constexpr int STATIC_EID_FOOD = 300001;
    /// The tutorial's commander, the default card of the first step.
    static constexpr int STATIC_CARDID = 1000001;
    /// Grid offsets of the first tutorial battle: the player's first move, and the scripted enemy turn.
    static constexpr int STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_X = 0;
    static constexpr int STATIC_BATTLE01_EASTTURN01_MOVE_OFFSET_Y = 2;
    static constexpr int STATIC_BATTLE01_WESTTURN01_MOVE_OFFSET_X_01 = 3;
    static constexpr int STATIC_BATTLE01_WESTTURN01_MOVE_OFFSET_Y_01 = -2;
    /// Seconds of the overlay's zoom.
    static constexpr float SCALING_TIME = 0.75f;
    /// The paid currency shown while the tutorial runs; the real amount comes back when the run ends.
    static constexpr int INIT_RYO = 1515;
    /// The free draw's card when the candidate list is empty or weighs nothing.
    static constexpr int DEFAULT_GACHA_ID = 1000;
    /// Capacity of the special-commander icons.
    static constexpr int SP_GET_CARD_MAX = 10;
    /// The finished town behind the prologue, as a stored town record.
    static const std::string& STATIC_CONSUMMATED_CITY();

    /// The active run; empty when no tutorial runs.
    static Ref<TutorialMainManager> Instance();
    /// Moves the active run on when it stands at `step`, and says whether it did. A screen that is one of the
    /// tutorial's steps calls this with that step: the lord may reach the screen while the tutorial waits elsewhere,
    /// where a touch must not move it (a step skipped so leaves its message over the screen for good).
    static bool AdvanceFrom(eState step);
    /// The same for a control that is the tutorial's own at several steps.
    static bool AdvanceFrom(std::initializer_list<eState> steps);
    /// The pointing arrow as it is drawn: the corners of its outline on the screen, the width of the edge drawn round
    /// them in pixels, and the way from shares of its picture to the screen.
    struct ArrowOnScreen {
        std::array<Vector2, 7> corners;
        float edge = 0;
        std::function<Vector2(Vector2)> toScreen;
    };
    /// Where the arrow `arrow` is drawn on the screen; none without its picture or a camera that shows it.
    static std::optional<ArrowOnScreen> ArrowShapeOnScreen(const Ref<SceneObject>& arrow);
    /// The object itself, whether a run is active or not; empty only once its scene is gone.
    static Ref<TutorialMainManager> Revived();
    /// Ends the active run; the object stays for a later chapter.
    static void EndTutorial();
    /// Makes the object the active run again, for a chapter.
    static void RestartTutorial();

    // Chapter start tests. Each is false while a run is active, and may write its chapter's stored state: a finished
    // or abandoned chapter becomes eEnd, an untouched one its first step.
    static bool IsStartGPSTutorial();
    static bool IsStartFriendCastleTutorial();
    static bool IsStartEnpowerTutorial();
    static bool IsStartNewCastleTutorial();
    static bool IsStartWarehouseTutorial();
    static bool IsStartSearchTutorial();
    static bool IsStartMakeJointlyTutorial();
    /// True when one of the cards is a special commander of a started mission's computer battle.
    static bool IsStartSpecialBushoTutorial(const std::vector<int>& cardID);
    /// The second part of the main tutorial, from the town's battle button.
    static bool IsStartNextChapter();
    static bool IsEndMainTutorial();
    /// Reports the stored state of every chapter to the server, read at the moment of sending.
    static void KickTutorialProgress();

    int GetState() const override { return static_cast<int>(m_State); }
    eState GetStep() const { return m_State; }
    eMode GetMode() const { return m_Mode; }
    /// Whether the host should end the run now.
    bool IsEndTutorial() const;
    /// Whether the run hid the collect buttons over the storehouses, for the host to show them again at its end.
    bool HidStorehouse() const { return m_bHidStorehouse; }

    void Setup() override;
    /// Starts the run from the stored state of the chapter named by startState.
    void StartProc();
    void UpdateMain() override;
    /// The frame's part of the countdown, the zoom, the circle and the step.
    void UpdateStep();
    /// Restores the paid currency when this run replaced it, and hides the run's object.
    void Delete() override;
    void AdjustRetryAPI() override;
    void OnAppricationPauseProc(bool pause) override;

    /// Enters the next step, and stores it as the chapter's progress.
    void gotoNextState() override;
    /// Passes one step over; eEnd stays eEnd.
    void SkipNextState();
    /// Runs the main line from `step`, as if the step before it had just ended: the driver plays a part of the
    /// tutorial on its own this way.
    void GoToStep(eState step);
    /// eEnd, and the progress report; the stored progress keeps the step that stopped.
    void StopTutorial();
    /// After login and sign-up: whether the main tutorial still has to run.
    void checkTutorialState();

    /// The stored state of the chapter that startState names.
    int GetPlayerDataState() const;
    /// Stores the current step into that chapter's field and writes the user save.
    void SetPlayerDataState();

    // ---- The chapters that feature screens start (TutorialMainManager_Chapters.cpp)

    /// Starts the special commanders' chapter when one of the drawn cards is a special commander of a computer battle
    /// that a started mission asks for, and shows his icon; false when it does not start.
    static bool StartSpecialBushoChapter(const std::vector<int>& drawn);
    /// Fills the special commanders' icons with the drawn cards that the lord has earned as such, each once and in
    /// the order drawn; DispSPGetCardNum counts them.
    void SetUnitIcon(const std::vector<int>& SPGetCardID);
    /// The commanders that the computer battles of started missions of condition 601 make special.
    static std::vector<int> EarnedSpecialCommanders();
    /// Makes the object the active run again, shows it and starts it from a chapter's stored state; the special
    /// commanders' chapter also hands over the drawn cards for its icons.
    static Ref<TutorialMainManager> StartChapterRun(int storedState, const std::vector<int>* drawn = nullptr);

    // The check-in's jumps, which its screen calls.
    /// The check-in cannot serve the chapter: the navigator says so, and the chapter stops there (75, to run again
    /// later) or, with `bEnd`, ends (83).
    void SkipGPSState(bool bEnd);
    /// The check-in brought no speciality: on to the reward, and the last line says so.
    void SkipToGetGPSRewardState();
    // The joint building's stops, which the building list and the town's placement call: each stores its step in the
    // chapter's field, so that the chapter is not offered again, and the navigator says why.
    void StopMakeJointlyState_SelectPartner();
    void StopMakeJointlyState_BuildBuilding();

    /// Asks over the drawn commander whether to keep him; the gacha's presentation reads the answer.
    void AskKeepDrawnCommander();
    /// The free draw's card, weighted by the candidate list.
    int GetGachaID();
    void SetFlyinggetList(std::shared_ptr<RDHGachaFlyingget_List> list) { m_RDHGachaFlyingget_List = std::move(list); }
    /// Sends the progress unless the battle tutorial was skipped; clears the skip.
    void KickEndBattle();

    // The requests of the steps and their replies.
    void KickGetFlyingGetGachaRewardsList();
    void KickGetFlyingGetGacha(int id);
    void KickPlayerProfileSet();
    /// Only turns the client to the review environment when the server says so.
    void KickCheckVersion();
    void kickCorpsChange();
    void KickInvitationCode();
    void CallBackGetFlyinggetList(RDHGachaFlyingget_List& reply);
    void CallBackFlyinggetGacha(CommandersReply& reply);
    void CallBackPlayerProfileSet(RDHBase& reply);
    /// The lord's new name, which the towns named after him take too.
    void RenameLord(const std::string& name);
    void callbackCorpsChange(GemReply& reply);
    void CallBackInvitationCode(RDHBase& reply);

    // ---- The guidance overlay (TutorialMainManager_Guide.cpp)

    /// Zooms the town to `targetValue` about a grid cell over SCALING_TIME; `flg` scales the zoom panel directly.
    void StartScaling(float targetValue, float centerPos_x, float centerPos_y, bool flg);
    /// Cuts the hole around nextTouchablePos, first 10 % too large, and shrinks it onto nextTouchableSize; every touch
    /// hits the front barrier until it has settled, and then only the inner part of the hole lets touches through.
    void StartCircleScope();
    /// Sizes the mask and lays the dimming out around a hole at (pos_x, pos_y) of the given size.
    void SetScope(float pos_x, float pos_y, float scale_x, float scale_y, float offset);
    /// Lays the touch barriers out around the mask, or hides them all.
    void SetScopeCollision(bool isAllClear);
    void HideScopeDisp();
    /// Hides the dimming, the barriers and the arrow; the front barrier shows exactly when `isBlockFront`.
    void HideCircleScope(bool isBlockFront);
    /// Moves the dimming to the high (17) or the front (19) UI layer.
    void SetScopeLayer(int layer);
    /// Shows the arrow beside a hole centred on the base position, on the side that faces the screen's centre.
    void SetArrow(float basePos_x, float basePos_y, float basePos_z, bool disp);
    void EnableArrow();
    void DisableArrow();
    /// The overlay's own dimming behind a message; nothing while the shared dimmer is up.
    void DispBlackEffect();
    void HideBlackEffect();
    /// Tints every shown sprite of the object and its descendants; the buttons among them look dull unless white.
    static void SetObjectColor(const Ref<SceneObject>& object, Color color);
    /// Switch the town's dragging and pinching.
    void EnableBGPanel();
    void DisableBGPanel();
    void PlayCherryBlossomsEffect();
    void DeleteCherryBlossomsEffect();
    /// The high barrier's touch: closes the drawn commander's detail in the two steps that show it.
    void onClickBarrierHi();
    /// The draw's presentation raises the high barrier over the drawn commander's detail.
    void ShowBarrierHi(bool shown);
    bool IsFrontBarrierShown() const;
    /// Stops every touch until a step takes the screen back.
    void ShowFrontBarrier();
    /// Raises or lowers the front barrier for the step.
    void SetFrontBarrier(bool shown);
    /// Lets the lord answer the request queue's windows in any step: see the definition.
    void YieldFrontBarrierToAnswers();

    /// World position and size of the next hole; the steps set them before StartCircleScope.
    Vector2 nextTouchablePos{0};
    Vector2 nextTouchableSize{0};
    /// Where the control that a step is about to point at stood in the frame before; the circle waits for it to stop.
    std::optional<Vector3> m_pointedControlAt;
    /// What the visit step last logged of the ally's balloon.
    std::string m_allyBalloonSight;
    /// The control that the circle stands on, whose own captions the arrow may cover; none for a place.
    Ref<SceneObject> m_pointedControl;
    /// The control to which the circle lets touches through: the pointed control, or the hub's button that a step
    /// circles by its place. The hole takes no touch beyond its touch box, where the circle is larger than it.
    Ref<SceneObject> m_holeControl;
    bool m_bDispScope = false;
    bool m_bSetArrow = false;
    bool m_bEnableScope = false;
    bool m_bScopeAdjust = false;

    // The profile that the steps gather.
    std::string m_newPlayerName;
    /// The side window's answer: 1 East, 2 West.
    int m_SelectCorps = 0;
    std::string m_InvitaionCode;

    bool IsDispTutorialSkip() const { return false; }

    bool checkTutorial = false;
    /// Set only by the scene; true restarts a finished tutorial.
    bool isStartTutorial = false;
    bool isInitializeInProc = false;
    bool unrockBuilding = false;
    int waitCnt = 0;
    int startState = 0;
    int DispSPGetCardNum = SP_GET_CARD_MAX;
    DateTime StartTime;
    float dispBuildTime = 0;
    DateTime tutorialStartTime;

protected:
    void Awake() override;

private:
    // The overlay's per-frame work.
    void Scaling();
    void Scope();
    void ApplyZoom(float scale);
    /// The mask's parent space, in which the dimming, barriers and arrow are laid out.
    Vector2 ScreenExtent() const;
    void HideOverlay();
    void UpdateMaskAtlas();
    /// How much the arrow, where it stands now, leaves the screen or covers what `covers` holds (ArrowCovers): the
    /// texts, the texts' icons and the touch areas of other controls than the circled one, or the circled one's own
    /// texts and icons; 0 when it covers none.
    int ArrowCoverCost(const std::vector<std::pair<Rect, int>>& covers) const;
    /// What the arrow should not cover, wherever it stands: the screen's rectangles with what a point of the arrow
    /// over each costs.
    std::vector<std::pair<Rect, int>> ArrowCovers() const;
    /// The part of the guidance hole that takes touches, in screen pixels; nothing before the hole is laid out.
    std::optional<Rect> HoleTouchOnScreen() const;

    // The steps (TutorialMainManager_Steps.cpp): a table of each step's entry and per-frame work.
    struct StepRow {
        eState state;
        void (TutorialMainManager::*enter)();
        void (TutorialMainManager::*proc)();
    };
    static const StepRow kSteps[];
    static const StepRow* RowOf(eState state);
    void RunEntry();
    void RunProc();
    /// A step that waits `frames` before its set-up in the per-frame work.
    void Wait(int frames);
    /// Points the guidance circle at a world position with the step's diameter, times `sizeScale`; the step's shift
    /// then moves it from that anchor onto its target.
    void PointAt(Vector3 world, bool arrow = true, float sizeScale = 1);
    /// Points the circle at the middle of a control's touch box, unshifted, and keeps the arrow off the captions of
    /// the controls around it.
    void PointAt(const Ref<SceneObject>& control, bool arrow = true);
    /// The middle of the touch box of the control or of the first of its parts that has one; its place without one.
    static Vector3 TouchCentre(const Ref<SceneObject>& control);
    /// Points the circle at the hub list's button of this step, by its place, scaled as PointAt is. False while the
    /// town shows no such button.
    bool PointAtHubButton(float sizeScale = 1);
    /// Points at the control once it stands where it stood in the frame before, so that the circle does not stay
    /// behind a window or list that is still sliding in. False while it moves or is missing.
    bool PointAtWhenStill(const Ref<SceneObject>& control, bool arrow = true);
    /// The speech window says its line and has been touched to its end: closed, or reset for the next line.
    bool CharaMessageProc(bool isReset);
    void WaitCallAPIProc();
    void ShowBigFigure();
    void HideBigFigure();
    /// Speaks with the screen dimmed first.
    void SayDimmed(int id, bool appearEffect);
    void PlayTutorialMusic(int track);
    /// Switches the touches of a control of the town's head-up display.
    void SetHudTouchable(std::string_view name, bool touchable);
    // One entry and one per-frame step for each step that has them, named after the step.
    void EnterPrologue00();
    void ProcPrologue00();
    void EnterPrologue001();
    void ProcPrologue001();
    void EnterPrologue002();
    void EnterPrologue003();
    void ProcKeptMessageEnd();
    void ProcMessageEnd();
    void EnterPrologue01();
    void ProcPrologue01();
    void EnterPrologue02();
    void ProcPrologue02();
    void EnterPrologue03();
    void EnterPrologue031();
    void EnterGacha00();
    void ProcGacha00();
    void EnterGacha01();
    void EnterGacha02();
    void ProcGacha02();
    void EnterGacha03();
    void ProcGacha03();
    void EnterGacha04();
    void EnterGacha04Left();
    void EnterGacha05();
    void ProcGacha05();
    void EnterGacha06();
    void ProcGacha06();
    void EnterGacha07();
    void ProcGacha07();
    void EnterIAffairs00();
    void ProcIAffairs00();
    void EnterIAffairs01();
    void EnterIAffairs02();
    void ProcIAffairs02();
    void EnterIAffairs04();
    void EnterIAffairs05();
    void EnterIAffairs06();
    void EnterIAffairs07();
    void EnterIAffairs08();
    void ProcIAffairs08();
    void EnterIAffairs10();
    void ProcIAffairs10();
    // The steps in the lord's own town (TutorialMainManager_Town.cpp).
    void EnterWaitProc0();
    void EnterWaitProc10();
    void EnterWaitProc15();
    void EnterWaitProc20();
    void EnterWaitProc30();
    void EnterWaitProc45();
    void EnterGoOn();
    void ProcExplainDimmed();
    void ProcMessageEndClearEffect();
    void EnterMakeFarm00();
    void ProcMakeFarm00();
    void EnterMakeFarm00Shop();
    /// Points at the hub list's button of the step once its page is shown.
    void ProcPointAtListButton();
    void EnterMakeFarm03();
    void ProcMakeFarm03();
    void EnterReduceTime000();
    void EnterReduceTime00();
    void EnterTouchFarm();
    void PointAtFarm();
    void ProcTouchFarm();
    /// Points at the building menu's extension or speed-up button.
    void ProcTouchMenuButton();
    void EnterReduceTime012();
    void ProcReduceTime012();
    void EnterReduceTime013();
    void EnterReduceTime03();
    void ProcReduceTime03();
    void EnterReduceTime04();
    void EnterReduceTime05();
    void ProcReduceTime05();
    void EnterInputInfo021();
    void ProcInputInfo021();
    void ProcInputInfo022();
    void EnterCollect00();
    void EnterCollect01();
    void ProcCollect();
    void EnterCollect03();
    void ProcMission01();
    void ProcMission03();
    /// Greys the mission notice's ways past the reward and keeps its right button from being touched.
    void GreyNaviWayOut();
    void RestoreNaviButtons();
    void ProcMission04();
    void ProcMission05();
    void EnterMission06();
    void ProcMission06();
    void EnterMission07();
    void EnterMission08();
    void ProcMission08();
    void EnterInputInfo00();
    void EnterInputInfo01();
    void ProcInputInfo01();
    void EnterInputInfo011();
    void EnterInputInfo012();
    void ProcInputInfo012();
    void EnterInputInfo013();
    void EnterInputInfo014();
    void ProcInputInfo014();
    void EnterInputInfo02();
    void ProcInputInfo02();
    void ProcInputInfo06();
    void EnterInputInfo07();
    void ProcInputInfo07();
    // The second part (TutorialMainManager_Battle.cpp).
    /// Points at the hub list's button of the step once the step's wait is over.
    void ProcPointAtHubButton();
    void EnterUnitEdit00();
    void EnterUnitEdit001();
    void ProcUnitEdit001();
    void EnterUnitEdit002();
    void ProcUnitEdit002();
    void EnterUnitEdit0021();
    void EnterUnitEdit0022();
    void EnterUnitEdit003();
    void ProcUnitEdit003();
    // The deck, the battle table, the sortie and the helper before the lesson's battle
    // (TutorialMainManager_Sortie.cpp).
    /// Speaks the step's line, dimmed, once the cover of the screen that the step waits in has faded out; the front
    /// barrier stands while a request runs.
    void ProcExplainAfterCover();
    /// Points at the hub list's button of the step, the circle sized for the screen's width.
    void ProcPointAtHubButtonScaled();
    /// Points at the control that the step's screen names for it (TutorialControl) once it stands still.
    void ProcPointAtScreenControl();
    void EnterUnitEdit01();
    void ProcUnitEdit01();
    void EnterBattleTable00();
    void ProcBattleTable00();
    void EnterBattleTable04();
    void EnterBattleTable05();
    void ProcGoOnNextFrame();
    void EnterHelperSelect00();
    void ProcHelperSelect00();
    void ProcHelperSelect02();
    void EnterHelperSelect03();
    void ProcHelperSelect03();
    /// Greys the helper list's sort, back and close controls and takes their touches, or gives both back.
    void LockHelperListControls(bool locked);
    /// Gives the helper's detail window its no and decide buttons' colours back.
    void WhitenHelperDetailAnswers();
    void EnterBattle45();
    // The battle lesson (TutorialMainManager_Lesson.cpp).
    bool AllowsBattleAction(eBattleAction action) const override;
    void OnBattleAction(eBattleAction action) override;
    void OnBattleActionTaken(eBattleAction action) override;
    void PointAtUnit(const BattleUnit* unit, bool arrow);
    /// Points at the unit that the step waits for the player to choose or to aim at: a touch anywhere in the circle
    /// takes it.
    void PointAtUnitToPick(const BattleUnit* unit);
    void PointAtCell(GridCell cell, bool arrow);
    /// Points at the battle's control; a step's set-up waits for it to stand still, an entry points at once.
    bool PointAtBattleControl(BattleController::eLessonControl control, bool arrow, bool whenStill = true);
    /// Swells the battle's three-way mark from its own size while the navigator tells of it, or lets it settle back.
    void PlayMarkSwell(bool forward);
    /// Slides the board to the cell, and waits `frames` before the step's set-up.
    void CenterOn(GridCell cell, int frames);
    bool IsCentering() const;
    /// Speaks over the battle, touches reaching only the circle.
    void SayOverBattle(int id);
    /// Speaks once the battle has paused its queue, and lets it go on after the line; `last` is the step to pass on
    /// from, or eLoad for the step itself.
    void ProcSayWhenPaused(int id, eState last);
    /// The cell that the lesson's move leads to in the step.
    GridCell LessonMoveCell() const;
    /// The line of the step that speaks over the battle.
    int LessonLine() const;
    void EnterBattle00();
    void ProcBattle00();
    void EnterBattle001();
    void ProcBattle001();
    void EnterBattle0011();
    void ProcBattle0011();
    void EnterBattle002();
    void ProcSayOverBattle();
    void EnterBattle01();
    void ProcBattle01();
    void EnterBattle02();
    void ProcPointAtFirstUnit();
    void EnterGoOnAtOnce();
    void EnterBattle04();
    void ProcPointAtMoveCell();
    void EnterBattle05();
    void EnterWaitProc15Battle();
    void ProcPointAtAttackCommand();
    void EnterBattle15();
    void ProcPointAtFirstEnemy();
    void EnterWaitProc30Battle();
    void ProcPointAtDecideCommand();
    void EnterBattle161();
    void ProcGoOnAfterWait();
    void EnterBattle1611();
    void ProcBattle1611();
    void EnterBattle1615();
    void ProcPointAtAutoButton();
    void EnterBattle162();
    void ProcBattle162();
    void EnterBattle1621();
    void ProcBattle1621();
    void EnterBattle17();
    void ProcBattle17();
    void EnterWaitProc0Battle();
    void ProcBattle19();
    void EnterBattle25();
    void ProcBattle25();
    void ProcBattle26();
    void ProcPointAtSkillCommand();
    void ProcPointAtSkillUse();
    void EnterBattle33();
    void ProcBattle33();
    void EnterBattle34();
    void ProcBattle34();
    void ProcBattle41();
    void ProcBattle42();
    void EnterBattle43();
    void EnterBattle44();
    void ProcBattle44();
    // The chapters (TutorialMainManager_Chapters.cpp).
    /// The chapters' own steps, looked up after kSteps.
    static const StepRow kChapterSteps[];
    static const StepRow* ChapterRowOf(eState state);
    /// eEnd, stored in the chapter's own field, and the progress report.
    void EndChapter();
    void EnterSpecialBusho00();
    void ProcSpecialBusho00();
    void EnterSpecialBusho01();
    void ProcSpecialBusho01();
    /// Shows the icons that SetUnitIcon filled, in one row of up to five or two rows beyond.
    void LayOutUnitIcons();
    // The check-in chapter.
    void EnterGPS01();
    void ProcGPS02();
    void ProcGPS031();
    void ProcGPSWaitCheckIn();
    /// Points at the check-in's part once its screen has reached the step's state, touch area only.
    void ProcGPSPointAtPart();
    void EnterGPS06();
    void ProcGPS06();
    void EnterGPSExplanation();
    void ProcGPSEnd();
    void EnterGPSWait10();
    // The joint building.
    void EnterMakeJointly00();
    void ProcMakeJointly00();
    void EnterMakeJointly01();
    void ProcMakeJointlyPointAtList();
    void EnterMakeJointly04();
    void ProcMakeJointly04();
    void ProcMakeJointlyStop();
    void EnterMakeJointly05();
    void ProcMakeJointly05();
    void ProcMakeJointly06();
    void EnterMakeJointly07();
    void ProcMakeJointly07();
    void EnterMakeJointly08();
    void ProcMakeJointly08();
    /// The joint building's end: eEnd in its own field, the progress report, and the run ends.
    void EndMakeJointly();
    /// The ally list's balloon, which also offers the joint building's partners.
    static CommonWindowController* PartnerBalloon();
    // The visit to an ally's town.
    void EnterFriendCastle00();
    void EnterFriendCastle03();
    void ProcFriendCastle03();
    /// Logs what the visit step sees of the ally's balloon, once for each change.
    void LogAllyBalloonSight();
    void ProcFriendCastle04();
    /// The storehouse's and the search's single line.
    void EnterExplainChapter();
    void ProcEndChapterOnMessage();
    void ProcSearch00();
    void EnterUnitEnpower04();
    void ProcUnitEnpower04();
    void EnterCastleSelectExplanation();
    void EnterCastleSelect01();
    void EnterCastleSelect03();
    void EnterCastleSelect05();
    void EnterCastleSelect06();
    void ProcCastleSelect06();
    void EnterCastleSelect07();
    void ProcCastleSelect07();

    // The overlay's scene objects.
    Ref<SceneObject> m_Hroot;
    Ref<SceneObject> m_Froot;
    Ref<SceneObject> m_BGroot;
    Ref<Sprite> m_MaskBG;
    Ref<TweenScale> m_CircleTween;
    std::array<Ref<Sprite>, 4> m_BG;
    std::array<Ref<SceneObject>, 4> m_UIBarriers;
    Ref<SceneObject> m_BarrierFront;
    Ref<SceneObject> m_BarrierHi;
    Ref<SceneObject> m_Arrow;
    Ref<SceneObject> m_SubArrow;
    Ref<Sprite> m_alphaBlackEffect;
    Ref<Sprite> m_BlackFade;
    Ref<SceneObject> m_BigGG;
    // The special commanders' icons: their group, the grid that holds them and the board behind them.
    Ref<SceneObject> m_UnitIconGroup;
    Ref<SceneObject> m_UnitIconGrid;
    Ref<SceneObject> m_UnitIconBG;
    Ref<SceneObject> m_UnitIconCaption;
    std::array<Ref<SceneObject>, SP_GET_CARD_MAX> m_UnitIcons;
    /// The commanders that SetUnitIcon chose for the icons, in their order.
    std::vector<int> m_SPGetCardID;
    // The lord's profile windows that the steps open over the town.
    Ref<TitleNameInputWindow> m_NameInputWindow;
    Ref<TitlePrefSelectWindow> m_PrefSelectWindow;
    Ref<TitleCorpsSelectWindow> m_CorpsSelectWindow;

    float m_currentScale = 1;
    float m_targetScale = 1;
    float m_velocityScale = 0;
    Vector2 m_ScalingCenterPos{0};
    bool m_simpleScaling = false;
    float m_ScalingCnt = 0;
    uint32_t m_EffectHandle = kNoTicket;
    AssetTicket m_MaskAtlasTicket = 0;
    bool mbLoadingMaskAtlas = false;

    /// Puts the currency of a stored-state row in place, and remembers that this run replaced the paid currency.
    void SetCurrency(int zeni, int kome, int ryo);
    void EnterMissionReward();
    /// The stored-state row of StartProc: the step to enter, or 0 for none.
    int ChooseEntry(int stored);
    /// The rows from the first draw to the mission reward, which put back the purse as the town's steps left it.
    int ChooseEntryWithPurse(int stored);
    /// The rows of the download before the first battle, the battle and its end.
    int ChooseEntryAroundBattle(int stored);
    /// The entry of `step`: the navigator's entrance effect or not, and the tutorial's music if asked. Returns `step`.
    int Begin(int step, bool effect, bool music);
    void ClearBattleStore();
    /// The navigator speaks a line of its table.
    void Say(int id, bool appearEffect);
    /// Enters the step after `before` again, which sends its request again.
    void EnterAgain(eState before);

    eMode m_Mode = eMode::Idle;
    eState m_State = eState::eLoad;
    bool m_bSkipBattle = false;
    /// The lesson's units, taken as it begins to point at them, and the circle's arrow left out.
    std::vector<BattleUnit*> m_playerUnit;
    std::vector<BattleUnit*> m_enemyUnit;
    bool m_bNoArrow = false;
    bool m_bBattleResultCame = false;
    bool m_bRetryAPI = false;
    /// The front barrier has stepped aside for a window of the request queue, and comes back when it closes.
    bool m_bFrontYielded = false;
    bool m_bGGAppearEffect = false;
    bool m_bNotGetSpeciality = false;
    /// The prologue has put the showcase town in place of the lord's own.
    bool m_bShowcaseShown = false;
    /// The run put INIT_RYO in place of the player's own paid currency.
    bool m_bReplacedRyo = false;
    bool m_bHidStorehouse = false;
    int m_InitialRyo = 0;
    int m_InitialLevel = 0;
    int m_charaMesIndex = 0;
    int m_newPref = -1;
    std::array<int, 1> m_gacha_id{DEFAULT_GACHA_ID};
    std::shared_ptr<RDHGachaFlyingget_List> m_RDHGachaFlyingget_List;
    DateTime m_ResumeTime;
};

}  // namespace tw
