// The steps of the tutorial: each step has an entry, which gotoNextState runs once, and per-frame work, which runs in
// mode Proc once waitCnt has run out. Both are looked up by the step in one table; a step without a row does nothing
// of its own and waits for another screen to move it on.
#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/title/CharaMessage.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialPurse.h"
#include "game/title/TutorialSupport.h"
#include "game/title/tutorial/GuideLayout.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "widgets/Sprite.h"
#include "widgets/TouchArea.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eWindow = CommonWindowController::eWindowState;

/// The zoom of the showcase town in the prologue, and of the lord's own town after it.
constexpr float kShowcaseZoom = 1.8f;
constexpr float kOwnTownZoom = 1.7f;
/// What the purse shows from the prologue on.
constexpr int kTutorialCoin = 1500;
/// Frames that the fade-out's line stays before the prologue goes on by itself.
constexpr int kFadeOutFrames = 150;
/// The tween group of the large navigator figure.
constexpr int kBigFigureGroup = 0;
/// The gacha screen's root and the controls of its first draw.
constexpr std::string_view kGachaScreen = "AddShopGacha";
constexpr std::string_view kGachaFirstCell = "Cells/Cell0";
constexpr std::string_view kGachaSingleDraw = "One/SingleButton";
constexpr std::string_view kGachaConfirm = "GachaWindows/ConfirmWindow";
constexpr eBgmIdx kOpeningMusic{6};
// The town's controls that the lord's steps use.
constexpr std::string_view kTownBanner = "CastleBanner/TouchSensor";
constexpr std::string_view kLordButton = "ButtonLord";
// The lord selection's root, its list's cells and its decide button.
constexpr std::string_view kLordScreen = "AddLordSelect";
constexpr std::string_view kLordCells = "ClippingArea/Cells";
constexpr std::string_view kLordDecide = "Lord/ButtonDecide";
/// What the free draw shows as its price in gems; the draw itself is free.
constexpr int kFreeDrawShownPrice = 500;
constexpr const char* kKeepCommanderText = "この武将でよろしいですか？";
constexpr const char* kKeepCommanderTitle = "確認";
constexpr eBgmIdx kTutorialMusic{4};

void SaveUserData() {
    LocalSaveDataManager::Instance().Save(0);
}

/// A control of the gacha screen, by its path below the screen's root; empty while the screen is not loaded.
Ref<SceneObject> GachaControl(std::string_view path) {
    // The root is searched again on each call and nothing is kept, so a step may ask before the
    // screen has loaded or after it has gone. The empty result goes straight into PointAt, which
    // ignores it.
    const Ref<SceneObject> screen = World::Find(kGachaScreen);
    return screen ? screen->FindRecursive(path) : Ref<SceneObject>();
}

/// A control of the lord selection, by its path below the screen's root; empty while the screen is not loaded.
Ref<SceneObject> LordControl(std::string_view path) {
    const Ref<SceneObject> screen = World::Find(kLordScreen);
    return screen ? screen->FindRecursive(path) : Ref<SceneObject>();
}

/// The one commander that the lord selection leaves shown in its list while the tutorial runs.
Ref<SceneObject> FirstLordIcon() {
    // Takes the first active child whose name begins with "Cell", in child order. With Cell0
    // hidden and Cell1 and Cell2 active the result is Cell1; with no cell active it is empty, and
    // PointAt then does nothing.
    const Ref<SceneObject> cells = LordControl(kLordCells);
    if (!cells) return {};
    for (const Ref<SceneObject>& cell : cells->GetChildren()) {
        if (cell->IsActive() && cell->Name().starts_with("Cell")) return cell;
    }
    return {};
}

// The pointer may be null, and callers read that differently: ProcPrologue00 waits until there is
// a cover, while ProcGacha03 and ProcIAffairs02 take a missing cover as one that has already gone.
LoadAnimManager* LoadAnim() {
    return LoadAnimManager::Instance.Get();
}

void LoadingOn() {
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Activate(true);
}

}  // namespace

using M = TutorialMainManager;
// clang-format off
constexpr TutorialMainManager::StepRow TutorialMainManager::kSteps[] = {
    {eState::ePrologue_00_Explanation,  &M::EnterPrologue00,  &M::ProcPrologue00},
    {eState::ePrologue_001_Explanation, &M::EnterPrologue001, &M::ProcPrologue001},
    {eState::ePrologue_002_Explanation, &M::EnterPrologue002, &M::ProcKeptMessageEnd},
    {eState::ePrologue_003_Explanation, &M::EnterPrologue003, &M::ProcKeptMessageEnd},
    {eState::ePrologue_01_FadeOut,      &M::EnterPrologue01,  &M::ProcPrologue01},
    {eState::ePrologue_02_Explanation,  &M::EnterPrologue02,  &M::ProcPrologue02},
    {eState::ePrologue_03_Explanation,  &M::EnterPrologue03,  &M::ProcPrologue001},
    {eState::ePrologue_031_Explanation, &M::EnterPrologue031, &M::ProcKeptMessageEnd},
    {eState::eGacha_00_Explanation,     &M::EnterGacha00,     &M::ProcGacha00},
    {eState::eGacha_01_TouchBattle,     &M::EnterGacha01,     nullptr},
    {eState::eGacha_02_TouchGacha,      &M::EnterGacha02,     &M::ProcGacha02},
    {eState::eGacha_03_Explanation,     &M::EnterGacha03,     &M::ProcGacha03},
    {eState::eGacha_04_TouchRGacha,     &M::EnterGacha04,     nullptr},
    {eState::eGacha_04_TouchLeftGachaButton, &M::EnterGacha04Left, nullptr},
    {eState::eGacha_05_TouchYes,        &M::EnterGacha05,     &M::ProcGacha05},
    {eState::eGacha_06_TouchClose,      &M::EnterGacha06,     &M::ProcGacha06},
    {eState::eGacha_07_Explanation,     &M::EnterGacha07,     &M::ProcGacha07},
    {eState::eIAffairs_00_Explanation,  &M::EnterIAffairs00,  &M::ProcIAffairs00},
    {eState::eIAffairs_01_TouchIcon,    &M::EnterIAffairs01,  nullptr},
    {eState::eIAffairs_02_Explanation,  &M::EnterIAffairs02,  &M::ProcIAffairs02},
    {eState::eIAffairs_04_Explanation,  &M::EnterIAffairs04,  nullptr},
    {eState::eIAffairs_05_TouchGG,      &M::EnterIAffairs05,  nullptr},
    {eState::eIAffairs_06_Explanation,  &M::EnterIAffairs06,  &M::ProcMessageEnd},
    {eState::eIAffairs_07_TouchDecision, &M::EnterIAffairs07, nullptr},
    {eState::eIAffairs_08_TouchYes,     &M::EnterIAffairs08,  &M::ProcIAffairs08},
    {eState::eIAffairs_10_DispScroll,   &M::EnterIAffairs10,  &M::ProcIAffairs10},
    {eState::eMakeFarm_00_Explanation,  &M::EnterMakeFarm00,  &M::ProcMakeFarm00},
    {eState::eMakeFarm_00_TouchShop,    &M::EnterMakeFarm00Shop, nullptr},
    {eState::eMakeFarm_01_TouchFood,    &M::EnterWaitProc0,   &M::ProcPointAtListButton},
    {eState::eMakeFarm_02_TouchFarm,    &M::EnterWaitProc0,   &M::ProcPointAtListButton},
    {eState::eMakeFarm_03_TouchDecision, &M::EnterMakeFarm03, &M::ProcMakeFarm03},
    {eState::eReduceTime_000_ZoomToFarm, &M::EnterReduceTime000, &M::ProcExplainDimmed},
    {eState::eReduceTime_00_Explanation, &M::EnterReduceTime00, &M::ProcExplainDimmed},
    {eState::eReduceTime_01_TouchFarm,  &M::EnterTouchFarm,   nullptr},
    {eState::eReduceTime_011_TouchExtension, &M::EnterWaitProc20, &M::ProcTouchMenuButton},
    {eState::eReduceTime_012_TouchOK,   &M::EnterReduceTime012, &M::ProcReduceTime012},
    {eState::eReduceTime_013_Explanation, &M::EnterReduceTime013, &M::ProcMessageEnd},
    {eState::eReduceTime_014_TouchFarm, &M::EnterTouchFarm,   &M::ProcTouchFarm},
    {eState::eReduceTime_02_TouchRT,    &M::EnterWaitProc20,  &M::ProcTouchMenuButton},
    {eState::eReduceTime_03_TouchRyo,   &M::EnterReduceTime03, &M::ProcReduceTime03},
    {eState::eReduceTime_04_Explanation, &M::EnterReduceTime04, &M::ProcMessageEnd},
    {eState::eReduceTime_05_GetKomeRyo, &M::EnterReduceTime05, &M::ProcReduceTime05},
    {eState::eInputInfo_021_SelectCorps, &M::EnterInputInfo021, &M::ProcInputInfo021},
    {eState::eInputInfo_022_Explanation, &M::EnterWaitProc15, &M::ProcInputInfo022},
    {eState::eCollect_00_Explanation,   &M::EnterCollect00,   &M::ProcMessageEndClearEffect},
    {eState::eCollect_01_TouchRiceHouse, &M::EnterCollect01,  &M::ProcCollect},
    {eState::eCollect_02_TouchMoneyHouse, &M::EnterWaitProc20, &M::ProcCollect},
    {eState::eCollect_03_Explanation,   &M::EnterCollect03,   &M::ProcMessageEnd},
    {eState::eMission_00_DispDummyMissionScroll, &M::EnterGoOn, nullptr},
    {eState::eMission_01_DispMissionScroll, &M::EnterWaitProc30, &M::ProcMission01},
    {eState::eMission_02_Explanation,   &M::EnterGoOn,        nullptr},
    {eState::eMission_03_TouchMission,  &M::EnterWaitProc15,  &M::ProcMission03},
    {eState::eMission_04_DispDetail,    &M::EnterWaitProc0,   &M::ProcMission04},
    {eState::eMission_05_GetReward,     &M::EnterWaitProc0,   &M::ProcMission05},
    {eState::eMission_06_Confirm,       &M::EnterMission06,   &M::ProcMission06},
    {eState::eMission_07_LevelUp,       &M::EnterMission07,   nullptr},
    {eState::eMission_08_Explanation,   &M::EnterMission08,   &M::ProcMission08},
    {eState::eInputInfo_00_Explanation, &M::EnterInputInfo00, &M::ProcMessageEndClearEffect},
    {eState::eInputInfo_01_InputName,   &M::EnterInputInfo01, &M::ProcInputInfo01},
    {eState::eInputInfo_011_Explanation, &M::EnterInputInfo011, &M::ProcMessageEnd},
    {eState::eInputInfo_012_InputPref,  &M::EnterInputInfo012, &M::ProcInputInfo012},
    {eState::eInputInfo_013_waitProfileEntry, &M::EnterInputInfo013, &M::WaitCallAPIProc},
    {eState::eInputInfo_014_waitAskAppVersion, &M::EnterInputInfo014, &M::ProcInputInfo014},
    {eState::eInputInfo_02_Explanation, &M::EnterInputInfo02, &M::ProcInputInfo02},
    {eState::eInputInfo_06_LevelUp,     &M::EnterWaitProc45,  &M::ProcInputInfo06},
    {eState::eInputInfo_061_TutorialClearMission, &M::EnterWaitProc15, &M::ProcInputInfo06},
    {eState::eInputInfo_07_Explanation, &M::EnterInputInfo07, &M::ProcInputInfo07},
    {eState::eUnitEdit_00_Explanation,  &M::EnterUnitEdit00,  &M::ProcMessageEndClearEffect},
    {eState::eUnitEdit_001_AskStartTutorial, &M::EnterUnitEdit001, &M::ProcUnitEdit001},
    {eState::eUnitEdit_002_Explanation, &M::EnterUnitEdit002, &M::ProcUnitEdit002},
    {eState::eUnitEdit_0021_TouchBattle, &M::EnterUnitEdit0021, nullptr},
    {eState::eUnitEdit_0022_TouchBTable, &M::EnterUnitEdit0022, &M::ProcPointAtHubButton},
    {eState::eUnitEdit_003_Explanation, &M::EnterUnitEdit003, &M::ProcUnitEdit003},
    {eState::eUnitEdit_01_Explanation,  &M::EnterUnitEdit01,  &M::ProcUnitEdit01},
    {eState::eUnitEdit_02_TouchEdit,    &M::EnterWaitProc30,  &M::ProcPointAtHubButtonScaled},
    {eState::eUnitEdit_03_Explanation,  &M::EnterWaitProc10,  &M::ProcExplainAfterCover},
    {eState::eUnitEdit_04_TouchBusho,   &M::EnterWaitProc0,   &M::ProcPointAtScreenControl},
    {eState::eUnitEdit_041_TouchBusho,  &M::EnterWaitProc0,   &M::ProcPointAtScreenControl},
    {eState::eUnitEdit_05_TouchReturn,  &M::EnterWaitProc0,   &M::ProcPointAtScreenControl},
    {eState::eBattleTable_00_Explanation, &M::EnterBattleTable00, &M::ProcBattleTable00},
    {eState::eBattleTable_02_TouchTable, &M::EnterWaitProc10, &M::ProcPointAtHubButtonScaled},
    {eState::eBattleTable_03_Explanation, &M::EnterWaitProc10, &M::ProcExplainAfterCover},
    {eState::eBattleTable_04_TouchList, &M::EnterBattleTable04, &M::ProcPointAtScreenControl},
    {eState::eBattleTable_05_TouchCorps, &M::EnterBattleTable05, &M::ProcPointAtScreenControl},
    {eState::eBUnitSelect_00_Explanation, &M::EnterWaitProc10, &M::ProcExplainAfterCover},
    {eState::eBUnitSelect_01_TouchUnit, &M::EnterWaitProc0,   &M::ProcPointAtScreenControl},
    {eState::eBUnitSelect_02_TouchDecision, &M::EnterWaitProc0, &M::ProcPointAtScreenControl},
    {eState::eBUnitSelect_03_TouchYes,  nullptr,              &M::ProcGoOnNextFrame},
    {eState::eHelperSelect_00_Explanation, &M::EnterHelperSelect00, &M::ProcHelperSelect00},
    {eState::eHelperSelect_01_TouchButton, &M::EnterGoOn,     nullptr},
    {eState::eHelperSelect_02_TouchHelper, nullptr,           &M::ProcHelperSelect02},
    {eState::eHelperSelect_03_TouchYes, &M::EnterHelperSelect03, &M::ProcHelperSelect03},
    {eState::eBattle_00_Explanation,    &M::EnterBattle00,    &M::ProcBattle00},
    {eState::eBattle_001_Explanation,   &M::EnterBattle001,   &M::ProcBattle001},
    {eState::eBattle_0011_CenteringUnit, &M::EnterBattle0011, &M::ProcBattle0011},
    {eState::eBattle_002_Explanation,   &M::EnterBattle002,   &M::ProcSayOverBattle},
    {eState::eBattle_01_Explanation,    &M::EnterBattle01,    &M::ProcBattle01},
    {eState::eBattle_02_TouchPlayerUnit, &M::EnterBattle02,   &M::ProcPointAtFirstUnit},
    {eState::eBattle_03_Explanation,    &M::EnterGoOnAtOnce,  nullptr},
    {eState::eBattle_04_TouchMovePos,   &M::EnterBattle04,    &M::ProcPointAtMoveCell},
    {eState::eBattle_05_Explanation,    &M::EnterBattle05,    nullptr},
    {eState::eBattle_14_TouchAttackCommand, &M::EnterWaitProc15Battle, &M::ProcPointAtAttackCommand},
    {eState::eBattle_15_TouchAttackTarget, &M::EnterBattle15, &M::ProcPointAtFirstEnemy},
    {eState::eBattle_16_TouchYes,       &M::EnterWaitProc30Battle, &M::ProcPointAtDecideCommand},
    {eState::eBattle_161_Explanation,   &M::EnterBattle161,   &M::ProcGoOnAfterWait},
    {eState::eBattle_1611_Explanation,  &M::EnterBattle1611,  &M::ProcBattle1611},
    {eState::eBattle_1615_TouchAuto,    &M::EnterBattle1615,  &M::ProcPointAtAutoButton},
    {eState::eBattle_162_TouchTurnEnd,  &M::EnterBattle162,   &M::ProcBattle162},
    {eState::eBattle_1621_Explanation,  &M::EnterBattle1621,  &M::ProcBattle1621},
    {eState::eBattle_17_Explanation,    &M::EnterBattle17,    &M::ProcBattle17},
    {eState::eBattle_18_AttackEnemy,    &M::EnterWaitProc0Battle, &M::ProcGoOnAfterWait},
    {eState::eBattle_19_Explanation,    &M::EnterWaitProc0Battle, &M::ProcBattle19},
    {eState::eBattle_25_Explanation,    &M::EnterBattle25,    &M::ProcBattle25},
    {eState::eBattle_26_TouchPlayerUnit, &M::EnterWaitProc30Battle, &M::ProcBattle26},
    {eState::eBattle_27_TouchMovePos,   &M::EnterWaitProc15Battle, &M::ProcPointAtMoveCell},
    {eState::eBattle_30_Explanation,    &M::EnterGoOnAtOnce,  nullptr},
    {eState::eBattle_31_TouchSkillCommand, &M::EnterWaitProc15Battle, &M::ProcPointAtSkillCommand},
    {eState::eBattle_32_TouchSkillUse,  &M::EnterWaitProc15Battle, &M::ProcPointAtSkillUse},
    {eState::eBattle_33_Explanation,    &M::EnterBattle33,    &M::ProcBattle33},
    {eState::eBattle_34_EnemyAttack,    &M::EnterBattle34,    &M::ProcBattle34},
    {eState::eBattle_41_TouchYes,       &M::EnterWaitProc15Battle, &M::ProcBattle41},
    {eState::eBattle_42_Explanation,    &M::EnterWaitProc15Battle, &M::ProcBattle42},
    {eState::eBattle_43_DispWinEffect,  &M::EnterBattle43,    &M::ProcGoOnAfterWait},
    {eState::eBattle_44_TouchReturnCastle, &M::EnterBattle44, &M::ProcBattle44},
    {eState::eBattle_45_BattleEnd,      &M::EnterBattle45,    nullptr},
    {eState::eCastleSelect_00_Explanation, &M::EnterCastleSelectExplanation, &M::ProcMessageEndClearEffect},
    {eState::eCastleSelect_01_TouchCastleIcon, &M::EnterCastleSelect01, nullptr},
    {eState::eCastleSelect_02_Explanation, &M::EnterCastleSelectExplanation, &M::ProcMessageEnd},
    {eState::eCastleSelect_03_TouchUpdate, &M::EnterCastleSelect03, nullptr},
    {eState::eCastleSelect_04_Explanation, &M::EnterCastleSelectExplanation, &M::ProcMessageEnd},
    {eState::eCastleSelect_05_TouchMove, &M::EnterCastleSelect05, nullptr},
    {eState::eCastleSelect_06_TouchYes, &M::EnterCastleSelect06, &M::ProcCastleSelect06},
    {eState::eCastleSelect_07_Explanation, &M::EnterCastleSelect07, &M::ProcCastleSelect07},
    {eState::eUnitEnpower_04_Explanation, &M::EnterUnitEnpower04, &M::ProcUnitEnpower04},
    {eState::eWareHouse_00_Explanation, &M::EnterExplainChapter, &M::ProcEndChapterOnMessage},
    {eState::eSearch_00_Explanation,    &M::EnterExplainChapter, &M::ProcSearch00},
};
// clang-format on

const TutorialMainManager::StepRow* TutorialMainManager::RowOf(eState state) {
    // The first row with the state wins, so a state must stand in the table once. A state that is
    // not in it is handed to ChapterRowOf; callers test the result for null, because a step may
    // have no row at all.
    const auto found = std::ranges::find(kSteps, state, &StepRow::state);
    return found == std::end(kSteps) ? ChapterRowOf(state) : found;
}

// The row is looked up before the call, because an entry may itself call gotoNextState, as
// EnterIAffairs04 does, and m_State then already names a later step when the entry returns. Do not
// read m_State after the call as the step that was entered.
void TutorialMainManager::RunEntry() {
    const StepRow* row = RowOf(m_State);
    if (row && row->enter) (this->*row->enter)();
}

// The row is looked up from m_State on each call, so once a step has changed, the next call runs
// the new step's work without any further bookkeeping.
void TutorialMainManager::RunProc() {
    const StepRow* row = RowOf(m_State);
    if (row && row->proc) (this->*row->proc)();
}

// ---- Building blocks

void TutorialMainManager::Wait(int frames) {
    // Arms the one-time part of the step's per-frame work: the flag stays set while the frames run
    // down, and the first Proc call afterwards finds it set. Each Proc must clear it, itself or
    // through PointAt, or its one-time part repeats each frame. Steps that set waitCnt directly
    // leave the flag as it was.
    isInitializeInProc = true;
    HideCircleScope(true);
    waitCnt = frames;
}

// Puts the touchable circle on a world position. Only x and y are kept, and the diameter is the
// current step's end size times sizeScale: an end size of 200 with a scale of 1.5 gives 300 by
// 300. m_State must therefore already be the step that points.
void TutorialMainManager::PointAt(Vector3 world, bool arrow, float sizeScale) {
    m_bNoArrow = !arrow;
    // Both controls are emptied so that none from an earlier step stays tied to the new circle.
    // The overloads that know their control fill them in again after this call, not before it.
    m_pointedControl = {};
    m_holeControl = {};
    nextTouchablePos = Vector2(world);
    const float diameter = guide::ScopeEndSize(GetState()) * sizeScale;
    nextTouchableSize = {diameter, diameter};
    StartCircleScope();
    // Ends the step's one-time part. A Proc that tests the flag and then points therefore points
    // once, without clearing the flag itself.
    isInitializeInProc = false;
}

void TutorialMainManager::PointAt(const Ref<SceneObject>& control, bool arrow) {
    // An empty control leaves everything as it was, the flag of Wait included. A Proc can thus
    // call this each frame with a control that has not appeared yet, and the first call that finds
    // it sets the circle.
    if (!control) return;
    PointAt(TouchCentre(control), arrow);
    // The steps' shifts lead from the place of another anchor onto its control; a control is circled where it is.
    m_bScopeAdjust = false;
    // Set after the call above, because the overload for a position empties both.
    m_pointedControl = control;
    m_holeControl = control;
}

// The town screen picks the button by the current step. While the screen or the button is missing
// this returns false and changes nothing, so the caller's flag stays set and it tries again on the
// next frame.
bool TutorialMainManager::PointAtHubButton(float sizeScale) {
    const Ref<SceneObject> button = TownScreen::Instance ? TownScreen::Instance->GetButton(GetState()) : nullptr;
    if (!button) return false;
    PointAt(button->Position(), true, sizeScale);
    // Only the hole is tied to the button. m_pointedControl stays empty and m_bScopeAdjust keeps
    // its value, so the shifts of the steps still apply here, unlike when a control is handed to
    // PointAt.
    m_holeControl = button;
    return true;
}

// Points only once the control has stood at exactly the same place on two calls in a row, so that
// the circle does not land on a control that is still sliding in. With x at 300, 340 and 340 on
// three frames, the answers are false, false and true.
bool TutorialMainManager::PointAtWhenStill(const Ref<SceneObject>& control, bool arrow) {
    if (!control) {
        // Forgets the last place, so that a control that vanishes and comes back has to stand
        // still anew.
        m_pointedControlAt.reset();
        return false;
    }
    const Vector3 at = control->Position();
    const bool still = m_pointedControlAt == at;
    m_pointedControlAt = at;
    if (!still) return false;
    // Cleared before pointing, so that the next control to be watched is not compared with this
    // one's place.
    m_pointedControlAt.reset();
    PointAt(control, arrow);
    return true;
}

// The counterpart is in CharaMessageProc, which takes the dimming away when the message has been
// read. A step that speaks through here must end through that method, or hide the effect itself.
void TutorialMainManager::SayDimmed(int id, bool appearEffect) {
    DispBlackEffect();
    Say(id, appearEffect);
}

// Returns true on a frame where the window stands fully open and its answer is the end; while it
// opens, closes or does not exist the result is false. A true result has already consumed the
// message, so the caller must act on it at once. isReset resets the window instead of closing it,
// for steps whose successor speaks straight away.
bool TutorialMainManager::CharaMessageProc(bool isReset) {
    CharaMessage* message = CharaMessage::Instance.Get();
    if (!message || message->GetWindowState() != eWindow::eOpen) return false;
    if (message->GetAnswer() != CharaMessage::eAnswer::eEnd) return false;
    isReset ? message->Reset() : message->Close();
    // Done for each message that ends, whether it was said with SayDimmed or plain Say.
    HideBlackEffect();
    return true;
}

// Keeps the front barrier up while the step waits, and lowers it as long as a message, question or
// error window stands open, since that window has to be touched. It must run each frame: an error
// can open its window at any time during a request, and the barrier has to rise again once the
// window has gone.
void TutorialMainManager::WaitCallAPIProc() {
    const auto open = [](const CommonWindowController* window) {
        return window && window->GetWindowState() == eWindow::eOpen;
    };
    const bool answering =
        open(CharaMessage::Instance.Get()) || open(ConfirmWindow::Instance.Get()) || open(ErrorWindow::Instance.Get());
    SetFrontBarrier(!answering);
}

// The black fade is made transparent first, even when there is no figure, because an earlier
// prologue step may have left the screen dark. The tween is restarted because the figure appears
// twice, in prologue steps 001 and 03, and would otherwise not play its entrance again. The sound
// comes only with the figure.
void TutorialMainManager::ShowBigFigure() {
    if (m_BlackFade) m_BlackFade->SetAlpha(0);
    if (!m_BigGG) return;
    m_BigGG->SetActive(true);
    RestartTween(m_BigGG, kBigFigureGroup);
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eGameStart, 1, 1);
}

void TutorialMainManager::HideBigFigure() {
    if (m_BigGG) m_BigGG->SetActive(false);
}

void TutorialMainManager::PlayTutorialMusic(int track) {
    if (SoundManager::Instance) SoundManager::Instance->PlayBgm(static_cast<eBgmIdx>(track), 1, 1, 1);
}

// Closes the window before the next step begins. Use it when that step does not speak at once;
// ProcKeptMessageEnd is for lines that follow one another in the same window.
void TutorialMainManager::ProcMessageEnd() {
    if (CharaMessageProc(false)) gotoNextState();
}

void TutorialMainManager::ProcKeptMessageEnd() {
    if (CharaMessageProc(true)) gotoNextState();
}

// ---- Prologue

void TutorialMainManager::EnterPrologue00() {
    // Full black from the first frame, so that the change to the showcase town in ProcPrologue00
    // cannot be seen even if the loading cover is already lifting.
    if (m_BlackFade) {
        m_BlackFade->Object()->SetActive(true);
        m_BlackFade->SetAlpha(1);
    }
    OwnedCards().AddDefaultCard();
    // Saved after the default card has been added, so that the save contains it.
    SaveUserData();
    // Makes ProcPrologue00 change the town at least once, whatever state the cover is in when the
    // town is ready.
    m_bShowcaseShown = false;
    Wait(0);
}

// The one-time part is spread over several frames: wait for the town and the cover, switch to the
// showcase town, then wait until the cover has gone before the first line is said. The flag of
// Wait stays set all that time and is cleared only with the line.
void TutorialMainManager::ProcPrologue00() {
    if (isInitializeInProc) {
        LoadAnimManager* cover = LoadAnim();
        // Nothing may touch the town before its main state, and without a cover there is nothing
        // to tell when the screen can be seen, so both are waited for.
        if (!tutorial::TownIs(tutorial::kTownMain) || !cover) return;
        // The showcase town stands behind the opening lines; the lord's own comes back at the fade-out. The town
        // may have begun to lift its cover before it reached its main state: the black fade hides the change then.
        if (cover->IsEndFadeIn() || !m_bShowcaseShown) {
            m_bShowcaseShown = true;
            if (const Ref<TownScreen> town = tutorial::Town()) {
                town->ShowShowcaseTown(true);
                town->SetZoom(kShowcaseZoom, {}, true);
            }
            // If the cover is still fully closed it is told to lift here. If it was already
            // lifting, it is left alone: the first frame changes the town through
            // m_bShowcaseShown, and the following frames fall through to the test below.
            if (cover->IsEndFadeIn()) cover->FadeOut(true);
            PlayCherryBlossomsEffect();
            return;
        }
        // The message waits for the end of the lifting, so that it is not opened and answered
        // behind the cover.
        if (!cover->IsEndFadeOut()) return;
        tutorial::LoadingOff();
        isInitializeInProc = false;
        return Say(10010, false);
    }
    ProcMessageEnd();
}

void TutorialMainManager::EnterPrologue001() {
    if (const Ref<TownScreen> town = tutorial::Town()) town->SetHudShown(false);
    Wait(15);
}

// Shared by the two steps with the large figure: 001 says 10020 and 03 says 10070. The figure
// comes on the first frame after the wait, together with its line, and the step after each of them
// hides it again in its entry.
void TutorialMainManager::ProcPrologue001() {
    if (isInitializeInProc) {
        ShowBigFigure();
        isInitializeInProc = false;
        return Say(m_State == eState::ePrologue_001_Explanation ? 10020 : 10070, false);
    }
    ProcKeptMessageEnd();
}

void TutorialMainManager::EnterPrologue002() {
    // The figure belongs to the step before, whose Proc leaves it standing when its line ends.
    HideBigFigure();
    PlayTutorialMusic(static_cast<int>(kOpeningMusic));
    Say(10030, false);
}

void TutorialMainManager::EnterPrologue003() {
    Say(10040, false);
}

void TutorialMainManager::EnterPrologue01() {
    // Set directly and not through Wait, since the line is said at once and ProcPrologue01 has no
    // one-time part. The 150 frames are the time for which the line stays readable before that
    // Proc first runs.
    waitCnt = kFadeOutFrames;
    Say(10050, false);
    if (m_BlackFade) {
        // The object has to be active before its tween is reset and played. The reset puts the
        // tween back to its start, as the fade's alpha was set by hand in earlier steps.
        m_BlackFade->Object()->SetActive(true);
        if (const Ref<TweenAlpha> fade = m_BlackFade->Object()->GetComponent<TweenAlpha>()) {
            fade->ForceReset(true);
            fade->Play(true);
        }
    }
}

void TutorialMainManager::ProcPrologue01() {
    // The line goes by itself: once its wait is over and the window stands open, the prologue moves on.
    CharaMessage* message = CharaMessage::Instance.Get();
    // Only the window's state is asked, not its answer, so no touch is needed. A window that is
    // still opening holds the step until it is open.
    if (!message || message->GetWindowState() != eWindow::eOpen) return;
    // Closed directly and not through CharaMessageProc, which would wait for the player's answer.
    // The line was said without dimming, so there is no effect to hide.
    message->Close();
    gotoNextState();
}

// Undoes the showcase of ProcPrologue00 while the picture is dark: the town's own view and zoom
// return and the petals go. The purse is filled before RefreshCurrency, because the town's display
// would otherwise still be drawn from the old amounts. The 45 frames pass before the line is said.
void TutorialMainManager::EnterPrologue02() {
    if (SoundManager::Instance) SoundManager::Instance->StopBgm(1);
    if (const Ref<TownScreen> town = tutorial::Town()) {
        town->SetZoom(kOwnTownZoom, {}, true);
        town->ShowShowcaseTown(false);
    }
    DeleteCherryBlossomsEffect();
    TutorialPurse::Show(PlayerData(), kTutorialCoin, 0);
    if (const Ref<TownScreen> town = tutorial::Town()) {
        town->RefreshCurrency();
        town->SetStorehouseShown(false);
    }
    Wait(45);
}

void TutorialMainManager::ProcPrologue02() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        return Say(10060, false);
    }
    ProcMessageEnd();
}

void TutorialMainManager::EnterPrologue03() {
    // ProcPrologue001 does the rest for this step too, telling the two apart by m_State.
    Wait(15);
}

// The last line of the prologue. The figure goes before the dimmed line is said, and the large
// figure's music gives way to the tutorial's own.
void TutorialMainManager::EnterPrologue031() {
    HideBigFigure();
    PlayTutorialMusic(static_cast<int>(kTutorialMusic));
    SayDimmed(10080, false);
    KickTutorialProgress();
}

// ---- The free draw

void TutorialMainManager::EnterGacha00() {
    // The request starts behind the raised barrier, so that nothing can be touched meanwhile. This
    // entry says no line of its own; ProcGacha00 lowers the barrier as soon as a message window
    // stands open.
    KickGetFlyingGetGachaRewardsList();
    SetFrontBarrier(true);
    LoadingOn();
}

void TutorialMainManager::ProcGacha00() {
    WaitCallAPIProc();
    if (!CharaMessageProc(false)) return;
    // Cleared before gotoNextState, because that runs the next step's entry at once and the entry
    // should find the flag already down.
    m_bGGAppearEffect = false;
    gotoNextState();
}

void TutorialMainManager::EnterGacha01() {
    // Looked up once only, since this row has no per-frame work. A missing town gives an empty
    // control, for which PointAt does nothing; the step is left when another screen takes the
    // touch.
    const Ref<TownScreen> town = tutorial::Town();
    const Ref<SceneObject> button = town ? town->FindHudControl("ButtonBattle") : Ref<SceneObject>();
    PointAt(button);
}

void TutorialMainManager::EnterGacha02() {
    Wait(10);
}

void TutorialMainManager::ProcGacha02() {
    // After the circle has been set the flag is down and this returns at once. Until the hub list
    // has its button PointAtHubButton fails and leaves the flag up, so the search goes on each
    // frame.
    if (!isInitializeInProc) return;
    // The hub list's gacha entry; the list moves the step on when it is touched.
    PointAtHubButton();
}

void TutorialMainManager::EnterGacha03() {
    Wait(10);
}

void TutorialMainManager::ProcGacha03() {
    // Runs before the early returns below, so that the barrier follows the windows on each frame,
    // also while the cover is still up.
    WaitCallAPIProc();
    if (isInitializeInProc) {
        LoadAnimManager* cover = LoadAnim();
        // The line waits for the cover over the newly opened screen to be gone; without a cover it
        // is said at once.
        if (cover && !cover->IsEndFadeOut()) return;
        isInitializeInProc = false;
        return SayDimmed(10100, false);
    }
    ProcMessageEnd();
}

void TutorialMainManager::EnterGacha04() {
    PointAt(GachaControl(kGachaFirstCell));
}

void TutorialMainManager::EnterGacha04Left() {
    PointAt(GachaControl(kGachaSingleDraw));
}

void TutorialMainManager::EnterGacha05() {
    Wait(0);
}

// Waits in three stages, one test per frame: the window must exist, then finish opening, and only
// then is yes circled. Pointing earlier would take the button's place from the middle of the
// opening movement.
void TutorialMainManager::ProcGacha05() {
    if (!isInitializeInProc) return;
    const Ref<SceneObject> window = GachaControl(kGachaConfirm);
    const auto* confirm = ComponentOf<CommonWindowController>(window).Get();
    if (!confirm) return;
    // Only yes leads on: the way back out of the window is greyed while it opens.
    if (confirm->GetWindowState() != eWindow::eOpen) {
        // Repeated on each frame until the window is open, so the colour holds even if the window
        // sets up its buttons while it opens.
        SetObjectColor(window->FindRecursive("ButtonNo"), Color::Grey());
        SetObjectColor(window->FindRecursive("ButtonClose"), Color::Grey());
        return;
    }
    PointAt(window->FindRecursive("ButtonYes"));
    // Cleared after PointAt, which has just started the circle; set before the call, the value
    // could be lost.
    m_bDispScope = false;
}

// The amount is taken off relative to what is there, so this relies on the entry running once per
// step. From INIT_RYO it leaves INIT_RYO less 500, the amount that EnterTouchFarm later sets
// outright.
void TutorialMainManager::EnterGacha06() {
    // The draw's price, which the purse shows while the tutorial runs.
    PlayerData().ryo -= kFreeDrawShownPrice;
    Wait(10);
}

void TutorialMainManager::ProcGacha06() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        return Say(10110, false);
    }
    // The end of the line opens the question instead of moving on. Neither this method nor
    // AskKeepDrawnCommander calls gotoNextState: the step is left through the answer to the
    // window.
    if (CharaMessageProc(false)) AskKeepDrawnCommander();
}

void TutorialMainManager::AskKeepDrawnCommander() {
    ConfirmWindow* confirm = ConfirmWindow::Instance.Get();
    // Tested before the black board is shown, so that the screen is never darkened without a
    // question on it to be answered.
    if (!confirm) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiFrontGame);
    // All texts and buttons are set before Open, because the window is one shared instance and
    // still carries what its last user gave it.
    confirm->SetText(kKeepCommanderText);
    confirm->SetSubTitle(kKeepCommanderTitle);
    confirm->SetYesButtonText(YesNoWindow::eButtonText::eYes);
    confirm->SetNoButtonText(YesNoWindow::eButtonText::eNo);
    confirm->Open("UI_main_text_030");
}

// Raises the front barrier and drops the high one, then requests the draw with the first stored
// gacha id. m_gacha_id must hold at least one entry by now. As in EnterGacha00 no line is said
// here, and the Proc waits for the end of one.
void TutorialMainManager::EnterGacha07() {
    SetFrontBarrier(true);
    if (m_BarrierHi) m_BarrierHi->SetActive(false);
    KickGetFlyingGetGacha(m_gacha_id[0]);
    LoadingOn();
    KickTutorialProgress();
}

void TutorialMainManager::ProcGacha07() {
    // With no window open the barrier stays up; it is lowered for as long as the message, or an
    // error, waits for a touch.
    WaitCallAPIProc();
    ProcMessageEnd();
}

// ---- The town's lord

void TutorialMainManager::EnterIAffairs00() {
    Wait(15);
}

void TutorialMainManager::ProcIAffairs00() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        // Said with the appear effect. The flag for it is lowered below once the line has been
        // read, before the next entry runs.
        return SayDimmed(10130, true);
    }
    if (!CharaMessageProc(false)) return;
    m_bGGAppearEffect = false;
    gotoNextState();
}

void TutorialMainManager::EnterIAffairs01() {
    const Ref<TownScreen> town = tutorial::Town();
    if (!town) return;
    // The banner's touch is switched off while the lord's button is the target. EnterIAffairs02
    // switches it on again, so the two entries belong together: a new way out of this step must
    // restore it too.
    SetHudTouchable(kTownBanner, false);
    PointAt(town->FindHudControl(kLordButton));
}

void TutorialMainManager::EnterIAffairs02() {
    SetHudTouchable(kTownBanner, true);
    Wait(15);
}

// Waits for the cover to lift from the lord selection, says the line once, and on its end passes
// over one step of the numbering.
void TutorialMainManager::ProcIAffairs02() {
    if (isInitializeInProc) {
        LoadAnimManager* cover = LoadAnim();
        if (cover && !cover->IsEndFadeOut()) return;
        isInitializeInProc = false;
        return SayDimmed(10140, false);
    }
    if (!CharaMessageProc(false)) return;
    // The second line of the lord's explanation is not said: the step after it follows at once.
    m_State = eState::eIAffairs_03_Explanation;
    // gotoNextState counts on from m_State. Writing a step there and calling it therefore starts
    // the step behind the written one, and the written one's entry does not run: from 03 the
    // tutorial goes to 04, which passes straight on.
    gotoNextState();
}

// The step keeps its place in the numbering but has nothing to show, so its entry leads directly
// to the next one.
void TutorialMainManager::EnterIAffairs04() {
    gotoNextState();
}

void TutorialMainManager::EnterIAffairs05() {
    // The old circle is hidden before the new one starts; the other way round this call would take
    // away the circle just set.
    HideCircleScope(false);
    PointAt(FirstLordIcon());
}

void TutorialMainManager::EnterIAffairs06() {
    SayDimmed(10170, false);
    // The circle around the commander's icon has no use while the line is read. It is hidden by
    // hand because this entry does not go through Wait.
    HideCircleScope(false);
}

void TutorialMainManager::EnterIAffairs07() {
    PointAt(LordControl(kLordDecide));
}

void TutorialMainManager::EnterIAffairs08() {
    Wait(0);
}

// Works like ProcGacha05, but on the shared ConfirmWindow: it waits for the window to exist and to
// be fully open, then circles yes and switches the circle's display off.
void TutorialMainManager::ProcIAffairs08() {
    if (!isInitializeInProc) return;
    ConfirmWindow* confirm = ConfirmWindow::Instance.Get();
    if (!confirm) return;
    // Only yes keeps the chosen lord: no is greyed while the question opens.
    if (confirm->GetWindowState() != eWindow::eOpen) {
        SetObjectColor(confirm->NoButton(), Color::Grey());
        return;
    }
    PointAt(confirm->YesButton());
    m_bDispScope = false;
}

void TutorialMainManager::EnterIAffairs10() {
    // Other questions use the same window instance, so the grey that ProcIAffairs08 gave to no has
    // to be taken back here, or it would show in the next question as well.
    if (ConfirmWindow::Instance) SetObjectColor(ConfirmWindow::Instance->NoButton(), Color::White());
    HideCircleScope(true);
    // Set without arming the one-time flag, as ProcIAffairs10 only watches for a condition and has
    // nothing to do once.
    waitCnt = 10;
    KickTutorialProgress();
}

// Holds the step until the town is back in its main state, whatever time the closing of the lord
// selection takes. With no window open the barrier is left raised when this goes on;
// ProcMakeFarm00 lowers it.
void TutorialMainManager::ProcIAffairs10() {
    WaitCallAPIProc();
    if (tutorial::TownIs(tutorial::kTownMain)) gotoNextState();
}

// Changes only whether the control takes touches, not how it looks. A missing town, control or
// touch area is passed over without effect, so callers need no test of their own, but neither do
// they learn that nothing was switched.
void TutorialMainManager::SetHudTouchable(std::string_view name, bool touchable) {
    const Ref<TownScreen> town = tutorial::Town();
    const Ref<SceneObject> control = town ? town->FindHudControl(name) : Ref<SceneObject>();
    if (const Ref<TouchArea> area = ComponentOf<TouchArea>(control)) {
        area->SetTouchable(touchable);
    }
}

}  // namespace tw
