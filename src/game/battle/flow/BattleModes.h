// The enumerations of the battle screen's controller, kept apart so that the step queue and the steps can name them
// without the whole controller. BattleMainManager gives each its short name (eMode, eState and so on).
#pragma once

namespace tw {

/// The screen mode: what the main loop does after the step queues in each frame. Values are as stored.
enum class BattleMode {
    None = 0,
    SetUp = 1,
    WaitLoadMapData = 2,
    WaitRecieveBattleInfo = 3,
    WaitFirstLoadTurnInfo = 4,
    FirstmoveRoulette = 5,
    BattleStart = 6,
    StartEastTurn = 7,
    EastTurn = 8,
    StartWestTurn = 9,
    WestTurn = 10,
    TurnChange = 11,
    WaitNext = 12,
    BattleFinish = 13,
    AskPropose = 14,
    ResultConfirmation = 15,
    ConfirmPlayHistory = 16,
    ConfirmPlayHistoryCurrent = 17,
    TurnActionsPlayRequest = 18,
    TurnActionsPlaying = 19,
    PlayingAllyAction = 20,
    PlayingEnemyAction = 21,
    PlayingReplayAction = 22,
    TurnActionsFinished = 23,
    OpenReplayWindow = 24,
    Replay = 25,
    ConfirmContinue = 26,
    BattleNotStartedYet = 27,
    WaitFadeOut_BattleInit = 28,
    ErrorFriendPropose = 29,
    ErrorBattleDeleted = 30,
    ErrorForceReboot = 31,
    WaitProcess = 32,
    WaitWatchingModeFinish = 33,
    WaitGetAll = 34,
    WaitGetHelpers = 35,
    WaitFadeOut_NextBattle = 36,
    WaitRebootForceLeavePlayer = 37,
    WaitClose = 38,
};

/// The command sub-state. A step may impose one on the controller while its step is the current one.
enum class BattleState {
    None = 0,
    Main = 1,
    WaitRandBattleStart = 2,
    WaitWholeRecovery = 3,
    WaitSelectUnit = 4,
    WaitDoomCntDown = 5,
    WaitInfo = 6,
    WaitUnitInfo = 7,
    WaitCommand = 8,
    WaitTentativeMove = 9,
    WaitMoveUnit = 10,
    WaitMoveDecision = 11,
    WaitAfterMove = 12,
    WaitAttackSelection = 13,
    WaitAttackTargetSelection = 14,
    WaitAttackDecision = 15,
    WaitAttack = 16,
    WaitBuildDecision = 17,
    WaitBuild = 18,
    WaitSkill = 19,
    WaitDeadAnime = 20,
    WaitTreasureBox = 21,
    WaitUnitHistoryChangedEff = 22,
    WaitNext = 23,
    WaitSkillSelect = 24,
    WaitSkillDetail = 25,
    WaitSkillDecision = 26,
    WaitAvoid = 27,
};

/// How turn histories are being played.
enum class BattleReplayMode {
    None = 0,          ///< live play
    OnlyLog = 1,       ///< turns written to the battle log only
    Normal = 2,        ///< replay with turn starts
    Continuation = 3,  ///< the first replayed turn without its start steps, the following ones as Normal
    Current = 4,       ///< the acts already registered in the running turn
};

/// Which of the battle's UI the player has hidden.
enum class BattleHiddenUI { None = 0, ThreeWayDL = 1, EnemyIcon = 2, PlayerIcon = 3, All = 4 };

/// The steps of the end-of-battle presentation.
enum class BattleFinishEffect {
    None = 0,
    WaitEndMessage = 1,
    EndMessage = 2,
    EndBattle = 3,
    DispJudgement = 4,
    WinTalk = 5,
    Result = 6,
    WaitClose = 7,
};

/// What a touch on the grid selects.
enum class BattleSelectionMode { Unknown = 0, Grid = 1, Object = 2 };

enum class BattleCommandButton {
    Info = 0,
    Attack = 1,
    Avoid = 2,
    Skill = 3,
    Skill2 = 4,
    Wait = 5,
    Cancel = 6,
    Max = 7,
    /// The tower, which the row offers only where the unit may raise one.
    Build = 8
};
enum class BattleCommandType { All = 0, Cancel = 1, Info_Cancel = 2 };

/// The chosen attack.
enum class BattleAttackType {
    None = 0,
    CloseRangeAttack = 1,
    RushAttack = 2,
    ShootBowAttack = 3,
    ShootGunAttack = 4,
    NinjaAttack = 5,
    GunCavalryAttack = 6,
};

enum class BattleTurnInfoType {
    eBattle01_PlayerTurn01 = 0,
    eBattle01_EnemyTurn01 = 1,
    eBattle01_PlayerTurn02 = 2,
    eBattle01_EnemyTurn02 = 3,
};

/// The forced reboot of united sieges.
enum class BattleRebootState { None = 0, FadeStart = 1, Request = 2, FadeWait = 3 };

}  // namespace tw
