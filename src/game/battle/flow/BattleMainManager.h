// The battle screen's one controller. Every kind of battle runs through it: it owns the battle's rule state, the grid
// and map chips, the two step queues and the screen-mode machine, and it shows, hides and tweens the widgets of the
// scene "BattleMaster". The battle mode calls Setup once for each battle and UpdateMain once a frame, and leaves when
// GetMoveState asks it to.
//
// What the controller holds is declared by topic: its fixed numbers in BattleScreenConstants.h, what one battle keeps
// while it is played in BattleFlowState.h, the scene's widgets in BattleScreenWidgets.h, and here its operations with
// the rule state and the loads that only it touches. The operations are spread over files named for their topics:
// under game/battle/flow the set-up (BattleMainManager_Setup.cpp), the main loop and modes (_Loop), the screen
// furniture (_Furniture, _Hud, _PlayerList, _Quake, _SiegeButtons), the battle's information (_Info), the turn
// exchange (_Exchange), the turn starts (_Turns), the countdown, the finish and the results (_Countdown, _Finish,
// _Results, _Tally, _Claims), what follows a result (_Retry, _Propose, _Series, _Replay, _Leave) and the tutorial's
// lesson (_Lesson); under game/battle/command the player's commands; under game/battle/playback the turns' steps;
// under game/battle/effect the presentations.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Math.h"
#include "engine/assets/AssetBundle.h"
#include "game/api/BattleApi.h"
#include "game/api/FriendApi.h"
#include "game/api/LocalBattleApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PsbApi.h"
#include "game/api/WtbApi.h"
#include "game/battle/flow/BattleFlowState.h"
#include "game/battle/flow/BattleModes.h"
#include "game/battle/flow/BattleScreenConstants.h"
#include "game/battle/flow/BattleScreenWidgets.h"
#include "game/battle/playback/StepQueue.h"
#include "game/core/assets/AssetTicket.h"
#include "game/core/screens/BattleController.h"
#include "game/data/BattleEntryInfo.h"
#include "game/rules/Battle.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class BattleSiegeFlow;
class BattleUnitMessage;

class BattleMainManager : public BattleController,
                          public StepQueueHost,
                          public LocalBattleView,
                          public BattleScreenConstants,
                          public BattleFlowState,
                          protected BattleScreenWidgets {
    COMPONENT(BattleMainManager, BattleController);

public:
    using eMode = BattleMode;
    using eState = BattleState;
    using eReplayMode = BattleReplayMode;
    using ehiddenUIType = BattleHiddenUI;
    using eFinishEffect = BattleFinishEffect;
    using eSelectionMode = BattleSelectionMode;
    using eCommandButton = BattleCommandButton;
    using eCommandType = BattleCommandType;
    using eAttackType = BattleAttackType;
    using eTurnInfoType = BattleTurnInfoType;
    using RebootState = BattleRebootState;
    using Callback = std::function<void()>;
    /// Empty before the scene object exists and once it has been destroyed.
    static Ref<BattleMainManager> Instance() { return BattleController::Instance.As<BattleMainManager>(); }

    BattleMainManager();
    ~BattleMainManager() override;

    // ---- What the battle mode calls
    void Setup() override;
    void UpdateMain() override;
    /// The forced reboot of a united siege: the button's lock and colour, then the reboot's steps, each frame.
    void UpdateRebootButton() override;
    void UpdateReboot() override;
    void OnClickRebootForceToBattleUS();
    /// The buildings behind which troops stand show them through, or stand whole again.
    void OnClickTransparent();
    /// Locks the reboot button for `time` seconds of open curtain, its gauge full.
    void DisableUpdateButton_US(float time);
    /// The player's unit was dead at the last reboot: the button stays off.
    void SetSelfDeadRebootForce(bool dead) { m_isSelfDeadRebootForceUS = dead; }
    RebootState rebootState() const { return m_rebootState; }
    /// The reboot's answer has been taken over: the button may be pressed again.
    void EndReboot() { m_rebootState = RebootState::None; }
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override;
    void DestructForReturnTitle() override;
    void SetAtlasMapChip00(std::shared_ptr<Atlas> atlas) override;
    void SetAtlasUnit(std::vector<std::shared_ptr<Atlas>> atlases) override;
    void EmptyBattleAtlas() override;
    bool IsReturnTitleEnable() const override;
    bool IsContinueWindowOpen() const override;
    void OnContinueWindowPause(bool pause) override;
    bool IsPlayingTurn() const override;
    // What the tutorial's battle lesson points at and waits for (BattleMainManager_Lesson.cpp).
    std::vector<BattleUnit*> LessonPlayerUnits() const override;
    std::vector<BattleUnit*> LessonEnemyUnits() const override;
    Vector3 LessonCellWorld(GridCell cell) const override;
    Vector3 LessonUnitWorld(const BattleUnit& unit) const override;
    void LessonCenterOn(GridCell cell, float seconds) override;
    bool LessonIsCentering() const override;
    Ref<SceneObject> LessonControl(eLessonControl control) const override;
    bool LessonIsIdle() const override;
    bool LessonIsOwnTurn() const override;
    bool LessonIsPaused() const override;
    void LessonResume() override;
    void LessonSetBoardDrag(bool enabled) override;
    /// Whether the lesson holds the board still, so that the player cannot move a unit out from under a control.
    bool LessonHoldsBoard() const { return m_lessonHoldsBoard; }
    void LessonSetNoClipAdjust(bool noAdjust) override;
    void LessonSetAutoClip(bool enabled) override;
    void LessonSetUnitToPick(const BattleUnit* unit) override;
    /// The unit that a touch on the board means while the lesson waits for its unit to be chosen or aimed at: the
    /// lesson's, whose cell then becomes the touched one; else the touched unit.
    BattleUnit* LessonTouched(BattleUnit* touched, GridCell& cell) const;
    int LessonResultState() const override;

    // ---- Set-up shared by the battle kinds
    /// Resets the screen and its state for a new battle.
    void CommonInit();
    /// Hides the command groups and puts the side buttons and the quakes back at their starts.
    void ResetCommandControls();
    /// Closes the log, the player list and the replay window.
    void ResetDrawers();
    /// Takes the last battle's turns, figures and icons away and makes a new battle with the server's avoid tuning.
    void StartAfresh();
    /// The status bar and the unit status windows, reset for a new battle.
    void SetUpHud();
    void LoadIcon();
    void GetConfig();
    void CallbackGetConfig(RDHBattleGetconfig& reply);
    /// Counts one more entry into the current battle against the computer, unless it is being resumed.
    void UpdateJoinCnt();
    /// Backgrounds are picked by name elsewhere; the name is accepted and nothing is done.
    void LoadBG(const std::string&) {}
    void LoadFixedBG(const std::string& name);
    void SetFixedBGAtlas(const std::shared_ptr<Atlas>& atlas);
    /// "BackGround_b00" and 1 by day (6 to 15), 2 at dusk (16 to 18), 3 at night, by Japan time.
    static std::string TimeOfDayBackground(int hour);

    // ---- Screen furniture
    /// Puts the screen into its arrangement for playing a turn.
    void HideTurnUI(bool isHideStatus, bool isDispOffLogWindow, bool isHideBottomButtons);
    /// While the computer plays the player's units in a battle against it, the automatic play's switch (and the speed)
    /// stays on the screen, without the turn's own buttons, so that the play can be taken back at any time.
    /// Whether it does.
    bool KeepAutoSwitchAtHand();
    /// The auto button takes no touch from a turn's end until the next turn's information has come.
    void DisableAutoButton();
    /// The update button takes no touch for `time` seconds while its gauge refills; nothing for no time.
    void DisableUpdateButton(float time);
    void EnableAutoButton();
    /// Slides the status bar in, or back to where it is parked.
    void SetBattleStatusDisp(bool flg);
    const Ref<BattleStatus>& battleStatus() const { return m_battleStatus; }
    const Ref<BattleUnitStatusWindow>& eastUnitStatusWindow() const { return m_eastUnitStatusWindow; }
    const Ref<BattleUnitStatusWindow>& westUnitStatusWindow() const { return m_westUnitStatusWindow; }
    const Ref<BattlePlayerSettingController>& playerSettingController() const { return m_playerSettingController; }
    const Ref<LogWindow>& logWindow() const { return m_logWindow; }
    const Ref<BattleAimWindow>& aimWindow() const { return m_aimWindow; }
    /// The drawer of the battle's units by side.
    const Ref<PlayerListWindow>& playerListWindow() const { return m_playerListWindow; }
    /// The log and the player list never stand open together: the one that opens closes the other at once.
    void SetDispLogPlayerList(bool isOpenLog);
    /// A unit picked in the player list: the view goes to it and it becomes the chosen unit; picking the chosen
    /// unit again lets it go.
    void ChooseUnitInList(BattleUnit& unit);
    /// The chosen unit is chosen again, as when a drawer that covered it closes.
    void ChooseUnitToSelectUnit();
    /// The row of the player's units, built again for the units there are now.
    void RefreshPlayerSetting();
    /// Each button of the row in the look of its unit now: coloured while it may still act in the player's turn.
    void RefreshPlayerButtons();
    /// Shows the bottom buttons with the row of the player's units, unless they are up or every control is hidden.
    void DispBottomButtons();
    /// A united siege's bar of the own side's units in acting order, in place of the row of the player's units.
    const Ref<BattleWaitPlayerController>& waitPlayerController() const { return m_waitPlayerController; }
    /// The question whether to pay for one more try in a united siege.
    const Ref<BattleConfirmContinueWindow>& confirmContinueWindow() const { return m_confirmContinueWindow; }
    const Ref<BattleSkillStringWindow>& skillNameWindow() const { return m_SkillNameWindow; }
    /// Builds the bar for the units on the board, orders it by the server's turn list and slides it in.
    void InitWaitPlayer(const std::vector<int>& turns, const std::vector<int>& ejectLimits);
    /// The acting order has moved on: the bar follows the server's list and its cards.
    void ForwardWaitPlayer(const std::vector<int>& turns, const std::vector<int>& ejectLimits);
    /// Slides the bar away, with its first button lifted out to stay on screen when `liftFirst`.
    void HideWaitPlayer(bool liftFirst);
    void DispWaitPlayer();
    /// A united siege's count to the garrison's next act slides in, unless the server is awaited or the garrison's
    /// notice stands; it slides away while acts are played.
    void DispRemainEnemy();
    void HideRemainEnemy();
    bool IsRemainEnemyShown() const;
    void SetRemainEnemyTime(const std::string& text);
    /// Ends the notice that the garrison acts soon.
    void DeactivateWaitEnemy();
    /// Whole seconds from now to the acting unit's deadline; 0 without one.
    int changeTime() const;
    /// A local raid: a united siege that the device resolves against the computer, with the siege's bar of units.
    static bool IsLocalRaid();
    /// In a local raid, the acting unit has this long from now before its move is decided for it.
    void SetRaidDeadline(double seconds);
    /// How long a raid's unit has for its act, from the turn's result or the act before it.
    static constexpr double kRaidActSeconds = 30;
    /// The raid's clock of the player's side, set when the computer's side is resolved.
    static constexpr float kRaidTurnSeconds = 32;
    /// In a local raid, the bar of the player's units in place of his row, built for the units on the board.
    void InitRaidWaitPlayer();
    /// A line of a unit in the turn's log page, in its side's colour.
    void Log(int turn, BattleUnit* unit, const std::string& text);
    void SetDispNotStartedYet(bool flg);
    /// On entering the wait for the start: the countdown and the banner of a battle not begun, and a united siege's
    /// ready panel in place of the bar's comment field.
    void DispNotStartedYet();
    /// The ready panel sinks away; what was written in it and not sent goes to the bar's field.
    void HideReadyPanel();
    /// While the battle waits for its start the commanders of the other side are away and no badge shows; the
    /// start brings the living ones and their badges back.
    void SetUnitDisp_waitStartBattle();
    void EndUnitDisp_waitStartBattle();
    /// Every unit leaves the board with its figure and its icon, so that the field can be made again from the
    /// server's records; nothing is left pointing at one.
    void DeleteUnits();
    void HideBottomButtons();
    void HideUpdateButton();
    void DispUpdateButton();
    /// Shows the auto button's state; in a battle against the computer, a raid apart, it is also kept in the device's
    /// settings.
    void ChangeAutoButtonState(bool value);
    /// Whether a battle against the computer opens with the computer playing the player's side: as his setting says,
    /// but never in the tutorial or in a raid.
    static bool OpensUnderAutomaticPlay();
    /// The background panel follows the view on its own, unless a step moves the view.
    void SetAutoClipSetting(bool flg);
    void PlayBGM();
    void StopBGM();
    void DispOn();
    /// Shakes the board by `offset` around where it stands, up and down with `pitch`; `periodic` takes the second
    /// tween, which a repeated quake uses.
    void StartCameraQuake(float offset, bool pitch, float duration, bool forward, bool periodic);
    void StopCameraQuake(bool periodic);
    /// Each frame: the board follows the quake tweens that run, across or, with m_QuakeTweenPitch, up and down.
    void UpdateCameraQuake();
    /// The resolver's AI writes its reasoning here while it thinks; the main thread reads it between passes.
    void InitAILog() { m_AILog.clear(); }
    void AddAILog(const std::string& text) { m_AILog.push_back(text + "\n"); }
    /// The regulation's turn limit once the battle has passed it, else the newest turn (the one before it once
    /// finished); no replay or rule changes it.
    int turnCount_fixed() const;
    int maxTurn() const { return turnCount_fixed(); }
    int playerID() const { return m_battle->settings.playerID; }
    bool isUnitedFront() const { return m_battle->settings.isUnitedFront; }
    /// A server's siege whose East and West compete, each with places for lords: their fierce points judge between
    /// them. Not a united front, nor a siege fought on one front against the castle.
    bool hasRivalSides() const;
    /// The one side of a siege whose lords score fierce points, when the other has no places (0 East, 1 West).
    std::optional<int> soleSiegeSide() const;
    /// Begins the end banner of the battle's result and moves the finish presentation on.
    void SetEndMessageEffect();
    /// The banner for how a battle ended under its rule (3 a boss battle, 4 a defence).
    static eEndType EndType(GameServer::eBattleResultReason reason, int rule);
    /// The winner is the player's side; a draw or no winner is not won.
    bool IsWon() const;
    /// A united siege is won when either side of lords has won it; the garrison's win or none is not.
    bool IsWonSiege() const;
    /// The banner for how a united siege ended under its rule (3 a boss battle).
    static eEndType SiegeEndType(GameServer::eWTBattleResultReason reason, int rule);
    /// The navigator's verdict on the two sides' fierce points; a tie goes to West.
    static std::string SiegeJudgementText(int eastPoints, int westPoints);
    /// The members of one unit, or of every unit, gather back into their commanders.
    void CallUpMembers(const BattleUnit& unit);
    void CallUpMembersAll();
    /// At once, with no walk back (after a talk, before the board is shown again).
    void CallUpImmediateAll();
    /// Every unit's figure in its own colours again, without the marks of a choice or a pause.
    void ResetAllUnitColor();
    /// The estate counters show what has been won so far, counting up to it or at once.
    void ShowEstateCounts(bool countUp);
    /// Once the result is in, the counters show all that the battle brought: its own reward as well as what its
    /// boxes gave. Before that, what the boxes gave.
    void ShowEstateTotals(bool countUp);
    /// The caption of a skill being played: its name and what it does.
    void DispSkillString(const std::string& name, const std::string& explain);
    void HideSkillString();
    /// Starts closing the skill record window; when it cannot close yet, the main loop tries again a second later.
    void HideSkillRecordWindow();
    /// Opens the squad detail window for the unit; false when the battle refuses it now, which a button may be told
    /// in the last second of a turn or while the turn changes, but a touch on the unit is not.
    bool DispUnitDetailWindow(BattleUnit& unit, bool isCallByTouchUnit);
    void HideUnitDetailWindow();
    /// The squad detail window has been closed by its back button: the log and the player list come back.
    void CallbackCloseUnitDetailWindow();
    /// Whether a commander's card or the gear may open over the board now: in a finished battle, a paused normal
    /// replay, or a turn of a side while its time still shows.
    bool IsDispCommanderDetail() const;
    /// The information command of the root list: the chosen unit's squad in detail.
    void OnClickInfo();
    /// A tap on a unit status window: its unit's squad in detail, while a unit is chosen or a replay stands paused.
    void OnClickUnitStatus(BattleUnitStatusWindow& window);
    /// The barrier that keeps the board's touches from the commands while a window stands over it.
    void EnableCommandBarrier();
    void DisableCommandBarrier();
    /// Closes the gear window: with its tween when it stands open, at once while it opens or closes.
    void HideGearWindow();
    /// Texts that float up or down over the current unit when a status widens or narrows the skill's range or area;
    /// they stay until HideMessageHandle. Nothing for a skill without a range, or one laid on the whole army or on a
    /// chosen unit.
    void DispSkillMessage(const BattleSkillParam::Element* elem, const RDHTypes::StatusChange& sc);
    void HideMessageHandle();
    /// The music of the battle, before (`fighting` false) and during the fighting; `cpuNumber` is the battle row's.
    static int BattleMusic(bool fighting, bool vsCPU, bool unitedSiege, bool single, int cpuNumber);

    // ---- Maps
    bool StartDownLoadMapData();
    /// Polled by the loading loop while the map bundle comes: true unless it is still on its way.
    bool UpdateMapDownload();
    void LoadMapActParam();
    void LoadMapData();
    void CreateMap(const BattleMapDataStructure& stored);
    void CreateMap(const std::string& fileName);
    void CreateMap(const std::vector<uint8_t>& mapBytes);
    /// A stored map as map bytes: width, height, the chips, then the chip count's five trailing bytes.
    static std::vector<uint8_t> StoredMapBytes(const BattleMapDataStructure& stored);

    // ---- The battle's information
    void LoadBattleInfo();
    /// The first turn information of a battle resolved on the device starts the battle; a later one ends a turn.
    void CallbackGetTurnInfo(const RDHBattleGetturninfo& reply);
    /// The turn that a battle's first reply brings: the missed turns caught up, the opening, or the turn's start.
    void OpenLoadedTurn(BattleEntryInfo::BattleInfo* slot, int localTurn, bool waited);
    void CatchUpMissedTurns(BattleEntryInfo::BattleInfo& slot, int localTurn);
    void PlayOpening();
    /// A later reply: the turns resolved since, the end, the answer to the update button, or the next turn.
    void FollowTurnInfo(int playedTurn);
    void GetTurnInfo();
    void DebugLogin();
    void CallbackLogin(RDHPlayerLogin& reply);
    void CallbackLoadBattleInfo(RDHBattleGetfieldcondition& reply);
    /// The end of a watched field battle: its winner and how it was won.
    void CallbackBattleInfoByWatingModeFinish(RDHBattleGetfieldcondition& reply);
    void CallbackLoadSingleBattleInfo(RDHBattleGetturninfo& reply);
    void CallbackGetMapData(RDHBattleGetmap& reply);
    /// The reply of the auto button's "battle/config".
    void CallbackConfig(RDHBattleGetconfig& reply);
    void CallbackLocalStart(RDHBase& reply);
    /// Builds or updates the towers of the records; those that they no longer list are hidden. Null does nothing.
    void CreateTowers(const std::vector<RDHTypes::TowerData>* towers);
    /// The tower on the record's cell, built or updated by it; none when no tower can be made.
    Ref<BattleBuildingObject> BuildTower(int turn, BattleUnit* unit, const RDHTypes::TowerData& towerData);
    /// A commander card of the job (-1 for any) for a temporary unit.
    static int GetTempUnitID(int jobType, Random& random);
    int MakeTempID() { return m_tempID++; }
    // ---- The turn exchange with the server
    /// Asks the server for the running turn of a field battle.
    void RequestTurnInfo();
    void RequestHistory(int turn);
    /// A one-to-one battle's player ends his turn ("psb/turnadvancenext").
    void RequestTurnAdvance();
    void CallbackTurnAdvance(TurnAdvanceReply& reply);
    /// The server's turn: missed turns are fetched first, the units are made from the records, then the turn flows on.
    void CallbackServerTurnInfo(RDHBattleGetturninfo& reply);
    /// A missed turn's history; the next missed one is asked for, or the turn again once none is left.
    void CallbackGetHistory(RDHBattleGethistory& reply);
    /// Asks for the turn again a little later, while the server advances it.
    void RegetTurnInfo();
    /// Asks for the field again a little later, while the server advances its turn; a server that stays busy for
    /// longer than a turn takes to resolve is told of, and the lord leaves.
    void RegetBattleInfo();
    /// Sends `ask` after a short pause of a drawn length, so that the devices of a field do not ask together.
    void AskAgainShortly(Callback ask);
    /// Units for the server's records that the battle does not have yet, with their pictures.
    void CreateUnits(const std::vector<RDHTypes::BattleUnitData>& units);
    /// Numbers the units of each of these players after his name.
    void AddNameNumber_withoutMine(const std::vector<int>& players);
    /// The highest turn below `turn` whose history is missing or incomplete; 0 for none.
    int MissedTurnBelow(int turn) const;
    /// A field battle entered before its start waits on its board with the lords who have entered, the time left
    /// and its aim; at the start the battle is read again.
    void WaitForTheStart(const RDHBattleGetturninfo& reply);
    /// The first turn of a battle read again at its start: the countdown and its bands give way to the battle.
    void EndWaitForTheStart();
    /// Each frame of the wait: the battle's end, or its start, which lowers the curtain to read the battle again;
    /// under five minutes the band says that it begins soon.
    void UpdateNotStartedYet();
    /// Once the curtain is down, the board of the wait goes and the battle is read again as it begins.
    void UpdateFadeOutBattleInit();
    /// The background poll of the other players' acts during a turn.
    void GetTurnInfoBackground();
    void CallbackGetTurnInfoBackground(RDHBattleGetturninfo& reply);
    /// Closes the turn and asks for the next. A command whose question is still open goes at once, window and all.
    void ChangeTurn();
    /// The turn's time is up: a moment's pause, then the turn closes.
    void NextTurn();
    /// A question that waits for the player holds every step queued behind it, the turn's close among them.
    void DropUnansweredCommand();

    // ---- Turn starts
    void StartFirstmoveRoulette();
    void StartBattle();
    bool IsStartBattleTalk() const;
    /// The player enters this battle for the first time.
    bool IsFirstBattle() const;
    bool IsPlayingFirstmoveRouletteEffect() const;
    bool IsPlayingBattleStartEffect() const;
    bool IsPlayingChangeTurnEffect() const;
    void DeactiveWaitEffect();
    /// Takes every running presentation off the screen: the waits, the balloons, the turn banner, the units' own
    /// effects and every effect of the manager.
    void DeleteEffect();
    /// Gives the background and the skill icons back to the loader.
    void ReleaseLoadedAtlases();
    /// The crossed blades between the two status windows while two commanders fight: shown, and faded out.
    void DispBattleAnimeIcon();
    void HideBattleAnimeIcon();
    /// The triangle of the three troops beside the board comes back, or with `forward` false fades out.
    void PlayThreeWayDLMark(bool forward);
    void StartTurn();
    void StartEastTurn();
    void StartWestTurn();
    void SetPlayerCommandable(BattleUnit& unit, bool flg);
    void SetPlayerCommandable(bool flg, bool init);
    /// Queues the clearing of the command screen before a turn's playback.
    void ClearUIProcforTurnProc(bool abortProc);
    /// Turns each side's units that have no facing of their own towards the other side.
    void SetCorpsDirection();
    /// What the player earned in the turns up to one.
    struct Earnings {
        int64_t zeni = 0, kome = 0, cards = 0, gears = 0;
    };
    Earnings GetEStateTargetTurn(int turn) const;
    /// The cell where a unit ended a turn: its last move, else where the turn began; (0, 0) when neither is known.
    GridCell GetLastPos(int turn, int userID, int deckID) const;
    /// Keeps the player's units of the last turn for the next battle of the series.
    void CreateNextInitialUnits();
    /// The enemies of a lost local raid as they stand, for the next try.
    std::vector<BattleUtil::RaidUnitData> createRaidUnitData() const;
    /// The local player's units; empty when there are none.
    std::vector<BattleUnit*> GetPlayerUnit() const;
    /// At the start of the player's side's turn the board comes to his unit that acts first, once until a turn of
    /// play lets it go again. `beside` moves the board beside the step that runs now instead of after the queue.
    void FocusFirstPlayerUnit(BattleUtil::eCorps corps, bool beside = false);

    // ---- Effects, the log and the way out
    /// Whether the animation effect of the handle still plays; 0 is no effect.
    bool IsPlayingEffect(int handle) const;
    /// The time until the battle starts, and until the next turn; negative once it has passed.
    TimeSpan GetTimeToStartBattle() const;
    TimeSpan GetTimeStartNextTurn() const;
    void LogComment(BattleUnit* unit, const std::string& text, bool withAnime);
    /// Sends the player's comment in the name of his first living unit; nothing when all have fallen.
    void SendComment(const std::string& msg);
    /// The loading curtain: FadeOut closes it, FadeIn opens it, each once the other has finished. The first FadeIn of
    /// a battle opens the curtain however the screen before left it, shut or still closing.
    void FadeOut();
    void FadeIn();
    bool IsFinishedFade() const;
    /// Asks for the battle's result.
    void FinishBattle();
    /// Builds the result of a battle against the computer on the device, claims from the server what it brought, and
    /// then hands the completed result to `callback`.
    void VSCPU_Getresult(ResultCallback callback);

    // ---- The claims for what a battle on the device brought (BattleMainManager_Claims.cpp). The server grants; the
    // answers complete the result, and the result callback runs once every claim sent has been answered.
    /// The player's record of this battle: the enemies killed by job, and the skills used.
    RDHTypes::BattleRecord CalcTotalRecord(bool win) const;
    void ExeResultCallback();
    /// The answer to the claim of `requestId`. The claims are out together and a refused one may go again, so each
    /// answer is matched to its own claim; one whose claim was given up or answered already is not taken.
    void CallbackGetcard(CommandersReply& reply, int64_t requestId);
    void CallbackGetBattleCard(CommandersReply& reply, int64_t requestId);
    void CallbackGetReward(RDHLocal_RaidGetreward& reply);
    void VSCPU_DecreaseChallengeNum();
    void CallbackDecreaseChallengeNum(RDHMissionDecrease_Challenge_Num& reply);
    void CallbackGetTreasureConsecutive(RDHLocal_BattleGet_Treasure_Box_Consecutive& reply);
    void CallbackClearConsecutive(RDHBase& reply);
    /// Books a result once: the first good reply is kept, and its rewards are added while it is not yet received.
    void CallbackGetResult(const RDHBattleGetresult& reply);
    /// Adds a result's coins, rice, battle points, level and the commanders and gear that it granted to the lord's own.
    void BookResultRewards(const RDHBattleGetresult& result);
    /// The missions hear of a result, and of the coin and rice that it brought, once: while it is not yet received.
    void TellMissions(const RDHBattleGetresult& result);
    /// After a result: a won battle of a series counts, and the lord goes on to the next battle of the computer's
    /// table, or his entry ends unless a lost raid keeps it for the next try.
    void GoOnAfterResult(const RDHBattleGetresult& result, const RDHTypes::BattleRegulation* regulation,
                         BattleUtil::RaidData* raidData);
    /// Fills the battle store for the battle of the computer's table `nextID`, and writes it with the save.
    void SetupBattle(int nextID);
    // ---- Watching the battle again (BattleMainManager_Replay.cpp)
    /// The replay button: the curtain closes over the board and the list of turns opens.
    void OnClickReplay();
    /// The small result window's update button of a watched battle: the list of turns opens, and the turns that the
    /// server has resolved since join it.
    void OnClickResultUpdate();
    /// Back from a replay to the live battle, behind the curtain.
    void ReturnToBattle();
    void OnClickSkip() { ReturnToBattle(); }
    /// The replay starts again from `turn`: what plays is dropped and the turns from there to the newest follow.
    void RestartReplay(int turn);
    /// The estate counters as they stood after `turn`, shown at once.
    void ShowEstateAfterTurn(int turn);
    /// The sides' soldiers as `turn` began, from its record.
    void ShowSoldiersOfTurn(int turn);
    /// The board as the acts of `turn`, the last of a battle that has ended, left it, for a battle taken up again at
    /// its end without that turn played out: the units on their last cells with the soldiers they kept, the fallen
    /// gone, the sides' soldiers counted from them, and the board on the player's unit that stands, or on the one
    /// that fell last. The units must stand as the turn began.
    void ShowTheEnd(int turn);
    /// Whether a skill plays in the current step.
    bool IsPlayUseSkillProc() const;
    const Ref<ReplayWindow>& replayWindow() const { return m_replayWindow; }
    const Ref<SceneObject>& rightButtons2() const { return m_rightButtons2; }
    /// The barrier that keeps touches off the board while a treasure box opens.
    void ShowBGBarrier(bool shown);
    /// The barrier that takes the touches which skip ahead while the playback runs.
    const Ref<SceneObject>& fastForwardBarrier() const { return m_BGBarrierFF; }
    // ---- Fighting a battle against the computer again (BattleMainManager_Retry.cpp)
    /// The result window's retry button.
    void OnClickRetry();
    /// The result window's revive button of a lost local raid: the question whether to spend gems on fighting on.
    void OnClickRevive();
    /// After the continue was paid: the result goes, the player's fallen units stand again with full soldiers, and
    /// the battle goes on with the player's turn.
    void ContinueProc();
    /// Whether every time-limited mission that lists the battle is out of its period.
    bool IsThisCPUBattleClosed() const;
    void CallbackFriendGetCandidate(CandidatesReply& reply);
    void CallbackFriendGetList(RDHFriendGet_List& reply);
    /// The helper window's close button: back to the result.
    void OnClickSelectHelperClose();
    /// A helper chosen after the battle's period closed: the result closes, and the refusal is shown.
    void RefuseHelper();
    /// While the helpers are offered: the helper's refusal holds the mode until it is read.
    void UpdateWaitGetHelpers();
    /// Once the player has closed the result: the next battle of a series, or the way home.
    void UpdateResultConfirmation();
    /// Sets the same battle up afresh and closes the curtain over it.
    void StartRetry();
    /// Hides the result window and tells why the battle cannot be fought again.
    void RefuseRetry(const std::string& text);
    // ---- The alliance offered to a helper, and the helper's support bonus (BattleMainManager_Propose.cpp)
    void KickFriendPropose(int userID);
    void callbackFriendPropose(RDHBase& reply);
    void ProcessFriendAPIError(GameServer::eResult result);
    void KickLocalBattleSupportBonus(int userID);
    void callbackSetSupportBonus(RDHBase& reply);
    /// The decks that fought this battle against the computer, kept in the player's record as card records.
    void KeepLastBattleUnits();
    /// Leaves for the town. With `clear` (or when watching) the battle's store is emptied.
    void ReturnToCastle(bool clear);
    /// Leaves for the town once the player's record is fresh from the server, as the end of a series does.
    void GetAll();
    void CallbackGetAll(RDHPlayerGet_All& reply);
    Ref<SpecifiedAssetBundleDownloader> bundleDownloader() const { return m_ABLoader; }

    // ---- What the device's resolver hands over
    void ShowLoading(bool shown) override;
    void OnTurnInfo(const RDHBattleGetturninfo& reply) override;
    void OnReinforcementTurnInfo(const RDHBattleGetturninfo& reply) override;
    void OnUnitCreated(BattleUnit& unit, bool hidden, GridCell entry) override;
    void Save() override;
    void OnResolverFailed(const std::string& what) override;

    // ---- Modes and states
    eMode mode() const { return m_mode; }
    void SetMode(eMode mode, bool init = true);
    eState state() const { return m_state; }
    eState GetState() const override { return m_state; }
    void SetState(eState state) override;
    BattleMode GetMode() const override { return m_mode; }
    /// A mode that leaves the battle holds until its message is read, and then goes on to leave.
    void UpdateLeavingError();
    /// The modes that hold on a message after which the battle is left for the town.
    bool IsLeavingWithError() const;

    // ---- Turns
    /// The turn shown on the board: the replayed one during a replay, and the last one once the battle has ended.
    int turnCount() const;
    bool isLatestTurn() const { return m_turnCount == turnCount(); }
    int ShownTurn() const override { return turnCount(); }
    int LatestTurn() const override { return m_turnCount; }
    DateTime turnChangeTime() const { return m_turnChangeTime; }
    bool waitRealtimeChangeTurn() const { return m_waitRealtimeChangeTurn; }

    // ---- Step queues (see StepQueue for the rules)
    void PushProc(int turn, ProcessPtr process) { m_steps.PushProc(turn, std::move(process)); }
    void PushProc(ProcessPtr process) { m_steps.PushProc(std::move(process)); }
    void PushProcParallel(int turn, ProcessPtr process) { m_steps.PushProcParallel(turn, std::move(process)); }
    void PushProcParallel(ProcessPtr process) { m_steps.PushProcParallel(std::move(process)); }
    void PushProcInsert(int position, int turn, ProcessPtr process) {
        m_steps.PushProcInsert(position, turn, std::move(process));
    }
    void PushProcInsert(int turn, ProcessPtr process) { m_steps.PushProcInsert(turn, std::move(process)); }
    void PushProcBackground(int turn, ProcessPtr process, int historyId) {
        m_steps.PushProcBackground(turn, std::move(process), historyId);
    }
    void PushProcBackgroundParallel(int turn, ProcessPtr process, int historyId) {
        m_steps.PushProcBackgroundParallel(turn, std::move(process), historyId);
    }
    void PushProcBackgroundParallelInsert(int turn, ProcessPtr process) {
        m_steps.PushProcBackgroundParallelInsert(turn, std::move(process));
    }
    /// Queues a piece of flow code to run after the steps queued before it.
    void PushCallback(Callback callback);
    void ClearProc() { m_steps.ClearProc(); }
    void AbortProc() { m_steps.AbortProc(); }
    bool IsProcEnded() const { return m_steps.IsProcEnded(); }
    bool isEndProc() const { return m_steps.IsProcEnded(); }
    bool IsProcBackgroundEnded() const { return m_steps.IsProcBackgroundEnded(); }
    bool isProcFinished() const { return m_steps.isProcFinished(); }
    bool pauseProc() const { return m_steps.pauseProc(); }
    void pauseProc(bool pause) { m_steps.pauseProc(pause); }
    StepQueue& steps() { return m_steps; }

    // ---- Turn playback: the steps that show what the stored turns decided (game/battle/playback)
    using Actions = std::vector<std::shared_ptr<RDHTypes::BattleHistory>>;
    /// The acts that the others have entered in a real-time turn stand on their units, and the player list counts
    /// them; while the turn closes (`closingSeconds` 1 or more) those who have not acted count too.
    void MarkActs(const Actions& history, int closingSeconds);
    /// A real-time turn closing with nothing entered: every living unit of the acting side waits.
    void MarkActingCorpsWaited();
    /// The comments of the running turn that this device has not shown yet rise over their units.
    void ShowNewComments(const Actions& history);
    /// Whether the player hears what the unit's player says: his own side, or anyone in a one-to-one battle with
    /// chat on.
    bool HearsCommentOf(const BattleUnit& unit) const;
    /// Queues on the background the comment steps of `history` from `index` on (and, unless the player asked for the
    /// update himself, every comment of the turn again).
    void backgroundCreateTurnProc(const Actions& history, int currentTurn, size_t index);
    /// Queues in one go the steps of every turn of the playlist (m_playlistTurn to m_playlistTurnEnd, by replayMode),
    /// then the steps that end it, and enters TurnActionsPlaying.
    void CreateTurnProc();
    /// The unit of the player and deck, or null.
    BattleUnit* GetUnit(int userID, int deckID) const;
    /// Hands turns to the playback: from `startTurn` to `endTurn` (held to the turn limit) in `mode`, built by
    /// CreateTurnProc in the next frame.
    void PlayTurnHistories(int startTurn, int endTurn, eReplayMode mode);
    /// The highest turn of the playlist whose history is missing, empty or, below its last turn, incomplete; 0 when
    /// every one can be played.
    int UnplayableTurn(int startTurn, int endTurn) const;
    /// Plays the turns once their histories are all stored, else fetches the missing ones first.
    void StartPlaylist(int startTurn, int endTurn, eReplayMode mode);
    /// Starts the playlist that waited for missing histories; false when none waited.
    bool ResumePlaylist();
    // ---- The closing countdown of a real-time battle
    bool IsRealtimeBattle() const;
    /// The banner's middle line for the seconds left.
    static std::string CountdownText(int seconds);
    /// The seconds part of the time left in the turn.
    int CountdownSeconds() const;
    /// The turn's end from a reply of a real-time battle: the end that the server names, or, while the lords on turn
    /// have all acted, the reply's countdown from `countFrom`, which the banner then counts down.
    void TakeRealtimeTurnEnd(const RDHBattleGetturninfo& reply, DateTime countFrom, bool advanced);
    void OpenLimitScroll();
    /// While the banner counts down: its seconds, and the turn's end when they run out. False when no countdown runs.
    bool UpdateCountdown();
    /// The end of a replay: back to live play, in mode TurnActionsFinished.
    void FinishReplay();
    /// The end of one turn of a continued replay: the next turn's steps follow, in mode TurnChange.
    void FinishContinuationReplay();
    // The builders of one turn's acts, in the order in which they are called; `timeLeft` is the running turn's.
    void MovePushProc(eReplayMode mode, int t, TimeSpan timeLeft, const Actions& moves, const Actions& otherMoves);
    void SkillPushProc(eReplayMode mode, int t, TimeSpan timeLeft, const Actions& skills);
    void rangeAttackPushProc(int t, eReplayMode mode, TimeSpan timeLeft, const Actions& rangeAttacks,
                             const Actions& transfers);
    void AttackPushProc(int t, eReplayMode mode, TimeSpan timeLeft, const Actions& enemyAttacks,
                        const std::vector<Actions>& groups, const Actions& transfers);
    void DoomCancelPushProc(int t, eReplayMode mode, const Actions& dooms);
    void PoisonPushProc(int t, eReplayMode mode, const Actions& poisons);
    void RevivePushProc(int t, eReplayMode mode, const Actions& revives);
    /// The units of the corps that arrived this turn march in, with the wave's dialogue (against the computer).
    void SetReinforceEffect(BattleUtil::eCorps corps);
    /// The start of the corps' turn: its recovery with the strength gauges, then each doom count that changed.
    void PushTurnRecovery(BattleUtil::eCorps corps);

    // ---- What the playback shows around the steps: fog, turn furniture, log lines and the computer's dialogue
    /// Rebuilds what `corps` sees (the units among `targets` scout `scoutArea`) and shows it when it is the player's.
    void UpdateVisibleMap(BattleUtil::eCorps corps, bool dispEnemyMap, const BattleUnitManager::List& targets,
                          int scoutArea);
    void DispTurnUI();
    /// In a united siege the status bar's time stands apart, larger, at the top right, so that it stays while the bar
    /// comes and goes; any other battle has it back in the bar. The scene is kept from battle to battle.
    void PlaceTurnTime(bool siege);
    /// A raid against the computer keeps its own buttons at the top right (speed, replay, end of turn), which stand
    /// below the siege's time there rather than under it; it has no automatic play, whose switch stands there in the
    /// other battles against the computer.
    void PlaceRaidButtons(bool raid);
    void ShowSiegeTime();
    /// Puts the comments of turns 1 to `turn` on the icons of the units that may show them.
    void SetDispTurnComment(int turn);
    void LogComment(int turn, BattleUnit* unit, const std::string& text, bool withAnime);
    void LogMove(int turn, BattleUnit* unit);
    void LogSystem(int turn, const std::string& text);
    /// The first talk not yet shown of a party among `units`, in a battle against the computer; 0 for none.
    int GetFirstBattleTalk(const BattleUnitManager::List& units) const;
    /// Marks a first talk shown, in the player's record, and writes the save.
    void SaveTalk(int id);
    /// The talk of the unit's party when it falls; 0 for none.
    int GetDeadBattleTalk(const BattleUnit& unit) const;
    /// The unit shown as acting; the one before calls up its members.
    void SetCurrentUnit(BattleUnit* unit);
    void SetCurrentTargetUnit(BattleUnit* unit);
    void ChangeSelectionMode(eSelectionMode mode, bool flag);
    /// The rings on the ground under the player's units (BattleMainManager_PlayerMarks.cpp): every living unit that
    /// may take part gets a grey one; the dead and those held back lose theirs.
    void InitPlayerMark();
    /// Lays the unit's ring on its cell; nothing in a replay, and in a local raid only the lord's unit has one.
    void PutPlayerMark(const BattleUnit& unit);
    void PlayerMarkDeactivate(const BattleUnit& unit);
    void PlayerMarkDeactivate();
    /// Yellow and lit while the unit may still act in the player's turn; grey and small once it may not.
    void DispPlayerCommandable(const BattleUnit& unit);
    void HidePlayerCommandable(const BattleUnit& unit);
    /// A united siege's marks of the player's unit: yellow and lit, its button open and its icon in the colour of a
    /// unit that may act while `acting` (the acting order has come to it), grey and small otherwise. The light
    /// comes or goes only when that changes.
    void SetPlayerCommandable_US(const BattleUnit& unit, bool acting);
    /// The chosen unit's ring blinks; `blink` false steadies it.
    void BlinkPlayerMark(const BattleUnit& unit, bool blink);
    /// Each frame: a ring whose unit has left the cell it lies on waits out of sight until it is laid again.
    void FollowPlayerMarks();
    /// The unit's ring, made with its parts the first time; none for a unit outside the deck and helper slots.
    Ref<SceneObject> PlayerMarkOf(const BattleUnit& unit);
    Ref<Sprite> PlayerMarkSprite(const BattleUnit& unit);
    bool IsPlayerMarkShown(const BattleUnit& unit);
    /// Lays the unit's icon over `pos`, aside by `offset` when another unit stands on a cell behind it whose icon
    /// would cover it.
    void SetOffsetBattleIcon(BattleUnit& unit, GridCell pos, float offset);
    /// Lays the icon of the unit on `pos` and those of the units on the cells in front of it again.
    void SetOffsetBattleIcon_TargetPos(BattleUnit& unit, GridCell pos, float offset);
    /// The view's clip adjustment follows the board while `flg`; a presentation that moves the view suspends it.
    void SetNoClipAdjust(bool flg);
    /// Whether automatic clipping is on (SetAutoClipSetting).
    bool ExistAutoClipSetting() const;
    /// Lets touches through the upper barrier while an army-wide presentation plays.
    void DisableUpperBarrier();
    /// The side button groups that a dialogue moves out of its way (`talking`) and back.
    void SetTalkLayout(bool talking);

    // ---- The unit status windows and the members' deployment
    /// The status window of the unit's side, and the window for the current target (the other side's).
    Ref<BattleUnitStatusWindow> GetUnitStatusWindow(const BattleUnit& unit) const;
    Ref<BattleUnitStatusWindow> GetTargetUnitStatusWindow() const;
    /// Opens the unit's window; with a current target it forecasts the target's answer. Buildings get none.
    void DispUnitStatus(BattleUnit* unit, bool reset, bool withGauge);
    bool IsDispUnitStatus(const BattleUnit* unit) const;
    /// Opens the target's window with the damage that the current unit would deal, also out of range with
    /// `calcDamageFlag`.
    void DispTargetUnitStatus(BattleUnit* unit, bool reset, bool calcDamageFlag = false);
    bool IsDispTargetUnitStatus(const BattleUnit* unit) const;
    void HideUnitStatus();
    /// Closes the window of `unit`, a commander's, and with `callUpMembers` calls its soldiers back.
    void HideUnitStatus(BattleUnit* unit, bool callUpMembers);
    /// The window of the unit's side is open or opening.
    bool IsActiveUnitStatusWindow(const BattleUnit& unit) const;
    void HideTargetUnitStatus();
    void DeployMembers(BattleUnit& unit);
    /// An exclamation mark over the unit, kept until DeactiveExclamationEffect takes every such mark away.
    void ActiveExclamationEffect(const BattleUnit& unit);
    void DeactiveExclamationEffect();
    bool IsUnitDeployed(const BattleUnit& unit) const;

    // ---- What a step's abort and the queue ask of the screen
    /// Takes the command displays off the board: areas, ranges, command lists and unit status.
    void HideCommandDisplays();
    void UpdatePlayerMarkPos() override;
    void CloseStepDialogs() override;
    /// The shared question, the question with a check box or the error window is open.
    bool IsWindowOpen() const;
    /// The turn has changed on the screen: its time ran out or it was ended, and its change is under way. A command
    /// of that turn given just before, whose question would open only now, is no longer asked: the change waits
    /// behind it in the queue and would wait for good.
    bool IsTurnChanging() const { return m_mode == eMode::TurnChange; }

    // ---- The player's commands (game/battle/command)
    /// A tap on the board, on the cell under the finger: the command step that the command state asks for.
    void OnClickBG(Vector2 cell);
    /// A tap while a skill's range is shown: the cell to aim at, or back to the unit's commands.
    void OnClickSkillRangeCell(GridCell cell);
    /// A tap while a skill's area is shown: another unit for a skill laid around one, or back to the commands.
    void OnClickSkillAreaCell(GridCell cell);
    /// A tap on a unit's figure, while the figures take taps: the same choice, by the unit.
    void OnClickUnit(BattleUnit& unit);
    /// A tap during a replay: while a replay of earlier turns stands paused, a tap on a unit opens its detail; any tap
    /// in a replay ends there. Whether the tap fell in a replay.
    bool InspectInReplay(BattleUnit* tapped);
    /// The buttons of the command lists: attack, avoid, wait, back, decide and cancel.
    void OnClickAttackList();
    void OnClickAvoid();
    void OnClickWait();
    /// The build button: a tower on the cell where the unit stands after its move, where towers may go up.
    void OnClickBuild();
    void OnClickCancelR();
    void OnClickDecide();
    void OnClickCancel();
    /// The buttons of the list of the kinds of attack, and the kinds that no button of it offers: each chooses its
    /// kind of attack and waits for the target, its range on the board. The attack button chooses the unit's own.
    void OnClickCloseRangeAttack();
    void OnClickRushAttack();
    void OnClickShootBowAttack();
    void OnClickShootGunAttack();
    void OnClickNinjaAttack();
    void OnClickGunHorseAttack();
    /// The list's way back to the unit's commands, with nothing aimed at.
    void OnClickAttackCancel();
    /// The screen's own buttons, which ask first (BattleMainManager_Questions.cpp): end the turn, let the computer play
    /// the player's units, and leave the battle.
    void OnClickNext();
    void OnClickAuto();
    void OnClickReturnToCastle();
    /// While the way home waits for the moves under way, its button looks dull.
    void HoldReturnButton(bool held);
    /// Asks the way home that was touched while the computer acted, after the moves that the turn brought.
    void AskHeldReturn();
    /// Whether a touch on the way home during a turn's change waits for the next turn: in field battles.
    bool HoldsReturnForTurn() const;
    /// Asks the way home that a touch during the turn's change held, once the next turn has opened.
    void AskReturnHeldForTurn();
    /// In a field battle, holds the way home to be asked as the next turn opens: its button looks dull meanwhile.
    void HoldReturnForNextTurn();
    /// Plays the battle faster, 1, 2 and 4 times, and back; the choice is kept for later battles.
    void OnClickSpeed();
    /// The board while a turn plays: held, it hurries the playback; let go, it ends the walks and the current step.
    void OnPressFF();
    void OnReleaseFF();
    /// Ends every walk at once; false when none ran. In the fog, during the player's own turn, it only hurries.
    bool SkipUnitMove();
    /// Finishes the current step's presentations that can be cut short.
    void SkipCurrentProc();
    /// The dialogue-skip button: each dialogue of the current step asks whether to skip the rest of it.
    void OnClickBattleTalkSkip();
    /// The dialogue-skip button shows (taking touches) or goes; while a speech changes it stays but takes none.
    void ShowTalkSkipButton(bool shown);
    void EnableTalkSkipButton(bool enabled);
    /// Pauses (or resumes) the walks of the current step; false when it has none.
    bool StopPlayUnitMoveProc(bool pause);
    /// A touch on the barrier over a pause: the pause ends early.
    void OnClickBarrierHi();
    /// Hides the controls step by step: the three-way mark, the enemies' icons, the allies' icons, everything; and
    /// brings them all back.
    void OnClickView();
    /// Asks for the turn's information again; the button then rests while its gauge refills.
    void OnClickUpdate();
    static constexpr float kUpdateLockSeconds = 1.5f;
    /// A tap on an enemy in reach, before (`noMove`) or after a walk on trial: aims at it and shows the forecast,
    /// unless the unit may not attack, which a message says.
    void AttackTarget(BattleUnit& unit, BattleUnit& target, GridCell cell, bool noMove);
    /// Picks the attack target from a tap while one is being chosen; `unit` may be null.
    void SelectAttackTargetProc(BattleUnit* unit, GridCell cell);
    /// Whether the unit may take a command now.
    bool IsUnitActionable(const BattleUnit& unit) const;
    /// Keeps a touch on one of the lord's own units while his turn's opening plays; false when it is no such touch.
    bool HoldTouchWhileOpening(BattleUnit& unit);
    /// Chooses the held unit once the opening has played; a touch that the board cannot take then is dropped.
    void SelectHeldTouch();
    /// Whether the unit may move to the cell; never to its own cell.
    bool IsMovableGrid(BattleUnit* unit, GridCell cell, bool reset);
    /// The cells where the unit may end its walk: its reach, less those where units of its side that have acted this
    /// turn end theirs. Their figures stand where they were until the turn is played, but the server lets no two
    /// units end on one cell.
    CellMapPtr MovableAreaOf(BattleUnit& unit, bool reset);
    /// The living unit on the cell that the player may see and touch, or null.
    BattleUnit* TouchableUnitAt(GridCell cell);
    /// In a united siege another lord is on his way to `cell`: the player is told so, unless the last such notice
    /// still shows, and the touch goes no further.
    bool RefuseCellOfMovingUnit(GridCell cell);
    /// Lowers a text that rises from a point, where it must, so that the screen's top never cuts it.
    static void KeepRisingTextUnderTheTop(BattleUnitMessage& message);
    BattleUnit* GetCurrentUnit() const { return m_battleUnit.get(); }
    BattleUnit* GetCurrentTargetUnit() const { return m_targetObject.get(); }
    void PushProc_SelectUnit(BattleUnit* unit, bool focus, bool dispStatus);
    void PushProc_UnSelectUnit(bool isProcInContructor);
    void PushProc_AfterMove();
    /// The overlays of the board: the area where the current unit may go, and the cells that it may attack. `reset`
    /// measures the area afresh from where the unit stands; without it the area that was measured last is shown, so
    /// that after a walk on trial the reach from where the turn began stays on the board.
    void DispMovableArea(bool movable, bool reset = true);
    void HideMovableArea();
    void DispAttackRange();
    /// Where the army of both sides' enemy could strike: every cell in reach of any of its living units.
    void DispAllEnemyAttackRange();
    void HideAttackRange();
    /// The command lists: the root list after a move, and the decide and cancel pair of a chosen target. The root
    /// list offers only what the current unit may do, in one row across the foot of the screen that rises into view;
    /// `Cancel` offers only the way back, in the middle, and `Info_Cancel` the unit's information beside it.
    void DispRootCommandList(eCommandType type = eCommandType::All);
    /// The kinds of attack of the current unit's job: the close-range attack, and beside it the rush of a horseman,
    /// the bow of an archer or the gun of a gunner. The list fades in over the foot of the screen.
    void DispAttackCommandList();
    /// Fades the list of the kinds of attack away; it goes out once it has gone.
    void HideAttackCommandList();
    /// Sinks the whole row.
    void HideRootCommandList();
    /// For a skill, sinks every button of the row but that skill's, which stands while its skill is looked at; for
    /// Max, the whole row.
    void HideRootCommandList(eCommandButton command);
    /// Once every button of a row sent down has sunk, the row goes out.
    void PutAwaySunkRow();
    /// Whether one of the two skill buttons is still rising or sinking.
    bool IsSkillButtonMoving() const;
    /// The x of each of `len` buttons of the row, centred on the middle (a siege's row stands to the right of it),
    /// their step narrowed only where the row would run past `width`.
    static std::vector<float> CreateButtonsPosition(int len, bool siege, float width);
    /// Shows the attack button when an enemy in sight stands in the current unit's reach and it has not acted, greyed
    /// when it may not attack; true when shown.
    bool SetButtonAttackDisp();
    /// Gives the n-th command of `order` the n-th place of `x_pos`, rising after the n buttons to its left.
    void SetButtonsPosition(const std::vector<float>& x_pos, std::span<const eCommandButton> order);
    /// Where the command's button rises from and stands at `x`, and its delay as the `number`-th of the row.
    void SetButtonXPosition(eCommandButton command, float x, int number);
    /// Whether the unit may raise a tower where it stands: free ground for towers, and no act of it yet this turn.
    bool CanBuildHere(const BattleUnit& unit) const;
    /// The decide and cancel pair fades in, growing into its place, and fades away again; it goes out once gone.
    void DispDecideCancelCommand();
    /// Whether the pair stands, or comes in, and has not been sent away.
    bool IsDecideCancelCommandShown() const;
    /// The tower to be on the current unit's cell, before the build is decided.
    void DispBuildRange();
    /// Takes the tower to be away; with `regist` a tower under construction of the unit's side stands there instead.
    void HideBuildRange(bool regist = false);
    void HideDecideCancelCommand();
    /// Whether the root command list stands fully shown, so that its buttons may act.
    bool IsRootCommandListShown() const;
    /// The danger button: every cell that an enemy could reach or strike in its next turn, on or off.
    void OnClickDispDangerRange();
    /// While the danger button is on, the danger colour pulses on every cell of the danger map, computed afresh, that
    /// no other overlay colours. Every show and hide of an overlay ends with it.
    void DispDangerRangeMap();
    /// Clears the danger colour, and the button is off.
    void HideDangerRangeMap();
    /// Where the other side's units could go and strike next turn: 1 for such a cell, -1 for the others. Units that
    /// the player cannot see count for nothing; a united siege shows no danger.
    CellMap CalcDangerRange();
    /// Every map chip: `color` on the cells that `area` covers, and its ground (unseen or plain) on the others;
    /// without an area, the ground alone.
    void TintBoard(const CellMap* area, Color color);
    /// Darkens the ground that the player's side cannot see.
    void DispVisibleArea();
    // ---- Skills (game/battle/command)
    /// The two skill buttons of the root command list, and the act button of the skill window.
    void OnClickSkill();
    void OnClickSkill2();
    /// While a skill's window is up, back to the commands, unless `lessonKeepsIt`; false, doing nothing, when the
    /// window is not up.
    bool CloseSkillView(bool lessonKeepsIt);
    void OnClickSkillActButton();
    /// The skill of the slot (0 or 1) for the current unit after its walk: refused, shown with the turns still
    /// missing, or offered with its range or its area.
    /// True when the pushed step tells the lesson itself that the skill was taken (`lessonStep`: it may).
    bool onClickSelectSkill(int slot, bool lessonStep);
    /// The skill window of the slot (0 or 1): the skill's name and text; `actTurn` 0 shows the act button, a
    /// positive number the turns that its points still need, -1 neither. With `offerBack` the window offers the way
    /// back to the commands, for a skill that is only read.
    void DispSkillInfoWindow(int slot, const std::string& name, const std::string& text, int actTurn,
                             bool offerBack = false);
    /// Stands the skill window over the row of commands, above the button of the slot's skill, which stays up.
    void PlaceSkillInfoWindow(int slot);
    void OnClickSkillInfoButton();
    /// A skill laid around a unit that the player picks: every unit but the caster and the candidates is dimmed and
    /// the banner asks for a target, until the skill is decided or left.
    void ShowSkillTargetPrompt(const std::vector<BattleUnit*>& shown);
    void EndSkillTargetPrompt();
    void HideSkillInfoWindow();
    bool IsSkillInfoWindowShown() const;
    void SetSkillActButton(bool enabled);
    /// The cells at which the current unit may aim its skill, computed and shown; or the stored range again.
    void DispSkillRange(const BattleSkillParam::Element& skill, int range, int areaID);
    void DispSkillRange();
    void HideSkillRange();
    /// The skill area: emptied, computed for the current unit around a cell without being shown, or one more cell.
    void InitSkillArea();
    void SetSkillArea(int areaID, GridCell pos, BattleSkillParam::Ptr skill, int actIndex,
                      const std::vector<BattleUnit*>* targets, bool addIncubationUnit);
    void SetSkillArea(GridCell cell);
    /// Computes and shows the current unit's area around the cell; or shows the stored one again, without
    /// `dispUnitIcon` hiding the badges of the units in it.
    void DispSkillArea(int areaID, GridCell pos, BattleSkillParam::Ptr skill);
    void DispSkillArea(bool dispUnitIcon = true);
    /// Over the units in the stored area, what the current unit's skill would do to each.
    void PreviewSkillArea(bool dispUnitIcon = true);
    /// Takes the skill area off the board; with `showIcons` the units' icons come back.
    void HideSkillArea(bool showIcons);
    /// Dims the ground that the player sees outside the stored area to `c` (1 restores it); the area stays white,
    /// or with `quarterChip` half as bright again as the dim. Returns the cells of the area, none without one.
    std::vector<GridCell> SetColorToAreaMapChip(float c, bool quarterChip = false);
    /// How many times the current unit's skill, damaging with a fixed number of hits, strikes the seen units in
    /// `area`: once for each cell of a unit that it covers. 0 for any other skill, or without one.
    int getChainSkillHitCount(const CellMap& area) const;
    /// Whether a skill range or area is on the board.
    bool IsExistMapChipOverride() const { return m_skillOverlay; }
    /// The living, seen unit on the cell on which the current unit's skill takes effect, or null.
    BattleUnit* SkillTargetAt(GridCell cell);
    /// In a battle against the computer, the player is asked to end the turn once none of the units may act.
    void EndTurnWhenAllActed();

    // ---- Owned parts
    Battle& battle() { return *m_battle; }
    const Battle& battle() const { return *m_battle; }
    BattleUnitManager& GetUnitManager() { return m_battle->units; }
    Ref<BattleGridManager> GetGridManager() const { return m_GridManager; }
    Ref<BattleMapChipManager> GetMapChipManager() const { return m_MapChipManager; }
    Ref<BattleObjectBuilder> GetObjectBuilder() const { return m_ObjectBuilder; }
    /// The icons over the units, made on the board's object layer with the first unit; none before the board.
    Ref<BattleUnitIconManager> GetIconManager();
    /// The panel that the board slides in.
    Ref<Panel> bgPanel() const { return m_bgPanel; }
    bool centeringEnd() const { return m_centeringEnd; }
    void centeringEnd(bool ended) { m_centeringEnd = ended; }
    BattleStrongAI& battleStrongAI() { return m_battle->strongAI; }
    BattleUtil::eCorps ownCorps() const { return m_ownCorps; }
    BattleUtil::eCorps enemyCorps() const {
        return m_ownCorps == BattleUtil::eCorps::East ? BattleUtil::eCorps::West : BattleUtil::eCorps::East;
    }
    bool isSimpleSkillEffect() const { return m_bSimpleSkillEffect; }
    void isSimpleSkillEffect(bool simple) { m_bSimpleSkillEffect = simple; }
    bool isSimpleIndirectSkillEffect() const { return m_bSimpleIndirectSkillEffect; }
    float mapScale() const { return m_mapScale; }
    float mapChipScale() const { return m_mapChipScale; }
    float unitScale() const { return m_unitScale; }
    Color enemyMoveColor() const { return m_colorEnemyMove; }
    void enemyMoveColor(Color color) { m_colorEnemyMove = color; }
    Color enemyAttackColor() const { return m_colorEnemyAttack; }
    Color enemyScoutColor() const { return m_colorEnemyScout; }
    bool skipTouch() const { return m_WaitSkipTouch; }
    void skipTouch(bool skip) { m_WaitSkipTouch = skip; }
    const std::vector<int>& SPBushoList() const override { return m_SPBushoList; }
    /// The battle store's turn histories, 101 slots once the battle is set up.
    BattleEntryInfo::Turns& turnHistories();
    /// The resolver of a battle against the computer, a local raid or the tutorial; null for server battles.
    LocalBattle* localBattle() { return m_localBattle.get(); }
    /// The flow of a united siege that the server runs; null for every other battle.
    BattleSiegeFlow* siegeFlow() { return m_siegeFlow.get(); }
    /// The row of treasure boxes and the counters of what the battle has won.
    BattleEstateDispController* estateDisp();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The lesson's unit to touch; only compared with the battle's units, never followed on its own.
    const BattleUnit* m_lessonPick = nullptr;
    /// The lesson holds the board still while it speaks and points.
    bool m_lessonHoldsBoard = false;

    // The turn playback builder's parts: one turn's bracketing steps, its acts, and the playlist's end.
    /// True when the turn draws nothing: it is only written to the log, or it was logged before.
    bool PushTurnProc(int turn, TimeSpan timeLeft);
    void PushTurnActs(eReplayMode mode, int turn, TimeSpan timeLeft, const Actions& actions);
    void PushPlaylistEnd(eReplayMode entryMode);
    /// A watcher's playlist ends with the battle's end, the next turn, or his live watch of the running turn.
    void PushWatchEnd();
    /// The lord's playlist of a finished battle ends with the board as the battle left it and its end.
    void PushBattleEnd(eReplayMode entryMode);
    /// The lord's playlist of a running battle ends with its start, his next turn, or the way back to his turn.
    void PushPlayOn(eReplayMode entryMode);
    void ShowSoldiersAtTheEnd(const TurnHistory& history);
    void FocusOnTheEnd(const TurnHistory& history);
    /// A spectator who joined a running turn watches it live from here on.
    void StartLiveWatch();

    void Setup_notUS();
    // The claim chain's own steps: the requests, the end of the card claims, and the question after a refusal.
    /// Tells the server of a won battle, which a win that brings nothing to claim shows it no other way.
    void ReportWin(int battleId);
    void SendCardClaim(const CardClaim& claim);
    void SendBattleCardClaim(const BattleCardClaim& claim);
    /// Takes the claim of `requestId` off its list, and finishes the chain when it was the last.
    template <class Claim>
    void CloseClaim(std::vector<Claim>& claims, int64_t requestId);
    void SendRaidRewardClaim();
    void FinishCardClaims();
    /// The ended battle's claims get their key, which is saved with the battle, unless an earlier end gave it one.
    static void KeyClaims();
    /// The request id of the claim at `place`, `index` places further on for the cards.
    static int64_t ClaimId(eClaimPlace place, int index = 0);
    /// One turn's drop: a card to claim, a gear to list, coin and rice to add.
    /// What a battle won on the device dropped over its turns, or the tutorial's commander and coin.
    void CollectLocalDrops(bool tutorial, bool won);
    void AddDrop(const DropData_vsCPU& drop);
    /// After a battle beside a helper who is no ally yet: asks whether to propose the alliance; false when not.
    bool OfferAlliance();
    void UpdateAskPropose();
    void UpdateErrorFriendPropose();
    /// After a won battle of a series with a next battle: the survivors are kept and the next battle is stored.
    void PrepareNextBattle(int nextID);
    /// When the series goes on after this result, the curtain closes over the next battle's set-up.
    bool GoToNextOfSeries(const RDHBattleGetresult& result);
    /// Whether the result, or a message over it, still holds the confirmation; a message that was read closes.
    bool IsResultStillShown();
    /// The helper of a battle against the computer earns his support bonus, and the battle's store is emptied; the
    /// confirmation then goes on without him.
    void PayBattleHelper();
    /// The way home after a result that ends the battle: a lost raid's deck goes back, then the town or the title.
    void LeaveResultForTown(bool raid, BattleUtil::RaidData* raidData, bool won);
    /// A claim that the server refused has granted nothing: the player may send it again or go on without it.
    void AskClaimAgain(Callback again, Callback without);
    /// The turn has moved on: the update is answered and the buttons may ask their questions again.
    void CloseTurnQuestions();
    /// What opens the list of turns, whoever asks: the replay button, a watched battle's turn replies.
    void OpenReplay();
    /// A watched battle's turn reply ends in the list of turns: opened again at once, with the turns it brought, when
    /// the watcher asked for them; else once the steps before it have played.
    void WatchTurns();
    /// The entry action of a screen mode.
    void EnterMode(eMode mode);
    /// The battle's end: the lists close, and the end is told as the battle's kind and the watcher want.
    void EnterBattleFinish();
    /// The result: the watcher's small window or the player's full one, over the board without the shared shade.
    void OpenResultWindows();
    /// The wait for a battle that has not begun: the turn's furniture goes, and the notice of the start comes.
    void EnterNotStartedYet();
    void UpdateMode();
    /// False while the frame must wait for a load, a request or the configuration.
    bool UpdateLoads();
    /// True when the frame may go on.
    /// The map bundle failed other than by its connection: fetched once more, then an error names it and the battle
    /// leaves for the town.
    bool MapBundleLost();
    /// A watched battle paused on its newest turn goes on to the next once that turn ends.
    void UpdateWatchedLatestTurn();
    void UpdateFirstmoveRoulette();
    void UpdateBattleStart();
    void UpdateTurnStart();
    void UpdateTurn();
    /// While a request is busy: a question of the player's that stands when a timed turn's time is up is dropped.
    void DropQuestionOfEndedTurn();
    /// Takes the device's clock at the start of each frame: m_frameClockSeconds is how far it moved since the last.
    void MeasureFrameClock();
    /// A local raid's turn: the player's side has its clock, after which the computer's side is resolved.
    void UpdateRaidTurn();
    /// The update button stays locked for a moment after each use.
    void UpdateUpdateButtonLock();
    void UpdateBattleFinish();
    /// The question whether to watch the missed turns (or the current turn's acts so far), and its answer.
    void AskPlayHistory(bool current);
    void UpdateConfirmPlayHistory(bool current);
    /// The missed acts count as played: the board stands as the running turn begins, and the log takes the turns
    /// from `fromTurn` on.
    void JumpToTheRunningTurn(int fromTurn);
    /// Several turns missed in a one-to-one battle are not offered: the lord comes back to the running turn.
    void SkipMissedTurns();
    /// Once the curtain has closed over the board, the list of turns opens.
    void UpdateOpenReplayWindow();
    /// Everything that the view button hid comes back.
    void ShowAllUI();
    /// Once the end effect has played: a watcher goes on to the result, a siege to its judgement, any other battle to
    /// the result's effects.
    void UpdateFinishEndBattle();
    void UpdateFinishResult();
    /// Once the victory talk is read: an offer of alliance, home after a siege that nobody won, or the result.
    void UpdateFinishWaitClose();
    /// The navigator judges a siege that both sides of lords took part in by their fierce points.
    void SetJudgementEffect();
    void StartSiegeResultEffects();
    /// Shows the screen's groups for the battle's kind and takes the lord's side: against the computer, in a battle
    /// that he entered (a one-to-one or a field battle), or as a watcher of a field battle.
    void SetUpKind();
    void SetUpVsComputer();
    void SetUpEntered();
    void SetUpWatching();
    /// Puts the update button at `place` and makes its slide out take it past the left edge from there.
    void PlaceUpdateButton(Vector2 place);
    void SetUpSiegeButtons();
    void AddTurnEarnings(const TurnHistory& history, Earnings& earned) const;
    void StartSideTurn(BattleUtil::eCorps corps);
    /// The rule state, the units and the first turn of a battle resolved on the device.
    void SetUpLocalBattle();
    /// The map and the turn of the battle's information, and then its first turn information.
    void TakeFieldCondition(int mapID, int turn);
    /// Tells the player why the battle cannot go on; the error mode then leaves for the town.
    void ShowLeavingError(const std::string& text);
    void ShowBattleDeleted();
    void CreateComputerBattleMap();
    const AssetBundle::Asset* MapBundleAsset(const std::string& name) const;
    /// The time scale and the speed button's picture for the stored battle speed; a bad stored speed counts as 1.
    void ApplyBattleSpeed();
    void SetPlayerMarkDepth(const BattleUnit& unit, GridCell cell);

    // ---- Owned rule state and helpers
    std::unique_ptr<Battle> m_battle;
    std::unique_ptr<BattleSiegeFlow> m_siegeFlow;
    std::unique_ptr<LocalBattle> m_localBattle;
    StepQueue m_steps{*this};

    // ---- Screen state
    eMode m_mode = eMode::None;
    eState m_state = eState::None;
    eSelectionMode m_selectionMode = eSelectionMode::Unknown;
    eFinishEffect m_finishEffectState = eFinishEffect::None;
    RebootState m_rebootState = RebootState::None;
    float m_defineWaitTimeRebootForce = 0;
    float m_waitTimeRebootForce = 0;
    bool m_isSelfDeadRebootForceUS = false;
    /// The turn that closed the battle has been played out on the screen.
    bool m_playedLastTurn = false;
    eEndType m_endType = eEndType::TimeUp;
    int m_MoveState = -1;
    BattleUtil::eCorps m_ownCorps = BattleUtil::eCorps::East;
    bool m_bSimpleSkillEffect = false;
    bool m_bSimpleIndirectSkillEffect = false;

    // ---- Asset loading
    bool m_loadFixedBG = false;
    AssetTicket m_fixedBgHandle = 0;
    std::string m_loadBGName;
    bool m_loadSkillIcon = false;
    AssetTicket m_skillIconHandle = 0;
    bool m_loadMapData = false;
    AssetTicket m_MapDataHandle = 0;
    /// The retry's message of a map that did not come.
    ErrorMessage m_MapError;
    /// The message that the modes which leave the battle hold on until it is read.
    ErrorMessage m_LeaveError;
    /// Why the battle cannot be fought again, or not with the chosen helper.
    ErrorMessage m_RetryRefusal;
    /// A proposal of alliance to the helper that the server refused.
    ErrorMessage m_ProposeError;
    /// A map bundle that the server lacked or sent damaged is fetched once more before it is named as lost.
    bool m_mapFetchedAgain = false;
    /// The curtain is still as the battle found it when it took the screen, and the battle's first FadeIn opens it.
    bool m_curtainAsFound = false;
    int m_mapID = 0;
    std::vector<uint8_t> m_battlemap_objectparam;
    bool m_getConfig = false;
    /// Unscaled seconds spent waiting for the pictures that the set-up asked for.
    float m_assetWaitTime = 0;
    std::shared_ptr<Atlas> m_mapChipAtlas;
    std::vector<std::shared_ptr<Atlas>> m_unitAtlases;

    // ---- Constants set at creation
    Color m_colorEnemyMove = Color::FromBytes(16, 180, 96, 164);
    Color m_colorEnemyAttack = Color::FromBytes(185, 0, 0, 178);
    Color m_colorEnemyScout = Color::FromBytes(255, 255, 0, 164);
    float m_mapScale = 5.4f;
    float m_mapChipScale = 1.8f;
    float m_unitScale = 1.3f;
};

}  // namespace tw
