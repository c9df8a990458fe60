// What one battle keeps while it is played: the turns and the playlist, the server's replies, the rewards and the
// claims for them, the flags that the flow, the playback and the commands share, the unit in focus, the overlays of
// the player's commands and the handles of the running presentations. The battle screen's controller holds it as its
// own members; everything here is set afresh for each battle.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "engine/Ref.h"
#include "game/api/BattleApi.h"
#include "game/api/WtbApi.h"
#include "game/battle/flow/BattleModes.h"
#include "game/battle/flow/BattleScreenConstants.h"
#include "game/master/GridCell.h"
#include "game/rules/CellMap.h"

namespace tw {

class BattleAnimEffectManager;
class BattleUnit;
class MissionData;
class PROC_BattleQuestion;
class SceneObject;
class Sprite;

struct BattleFlowState {
    // ---- The turns, the playlist and the battle's standing
    BattleReplayMode replayMode = BattleReplayMode::None;
    BattleHiddenUI hiddenUIMode = BattleHiddenUI::None;
    bool watchingMode = false;
    bool continuationWatch = false;
    bool isFinished = false;
    std::array<int, 2> fiercePoint{};
    /// The fierce-point levels and treasure-box types of East and West in a united siege.
    std::array<int, 2> fiercePointLv{1, 1};
    std::array<int, 2> FPTreasureType{1, 1};

    int m_turnCount = 0;
    int m_startTurnCount = -1;
    DateTime m_turnChangeTime;
    int m_playlistTurn = 0;
    int m_playlistTurnEnd = 0;
    int m_turnOfGetHistory = 0;
    /// A playlist that waits for the histories of its missing turns.
    struct Playlist {
        int startTurn = 0, endTurn = 0;
        BattleReplayMode mode = BattleReplayMode::None;
    };
    std::optional<Playlist> m_playlistAfterHistory;
    /// The clock of the player's side in a local raid, which shows two seconds less than it holds.
    float m_gameTime = 30;
    /// In a local raid, when the acting unit's move is decided for it.
    std::optional<DateTime> m_historyChangeTime;
    float m_waitUpdateTime = 0;
    /// Seconds to the next poll of the server, counted by the clock rather than by frames.
    float m_waitBackgroundTime = 0;
    /// The monotonic clock at the last frame, and the seconds it moved by since the frame before; zero at first.
    TimeSpan m_lastFrameClock{};
    float m_frameClockSeconds = 0;
    float m_waitWindowOpen = 0;
    int m_finishedWholeRecoveryTurn = 0;
    int m_waitReviveTurn = -1;
    bool m_waitStartTurnProccess = false;
    /// The lord's turn is opening: its recovery, its soldiers and the board's move to his unit still play. A touch on
    /// one of his units meanwhile is held and carried out once they have played, rather than lost.
    bool m_openingOwnTurn = false;
    std::weak_ptr<BattleUnit> m_heldTouch;
    bool m_waitRealtimeChangeTurn = false;
    float m_modeTime = 0;

    // Server replies kept for the battle; zeroed until the first reply comes.
    RDHBattleGetconfig m_configData;
    RDHBattleGetturninfo m_turnInfo;
    RDHBattleGetresult m_resultData;
    bool m_resultStored = false;  ///< Set once `m_resultData` holds a good reply.
    bool m_raidLossKept = false;  ///< A lost raid's losses and enemies have been stored for this result.
    RDHBattleGetresult m_psbResultData;
    RDHWtbResult m_wtbResultData;
    GameServer::eBattleWinSide m_winSide{};
    GameServer::eBattleResultReason m_resultReason{};
    GameServer::eWTBattleResult m_winSideUS{};
    GameServer::eWTBattleResultReason m_resultReasonUS{};

    // Rewards counted during the battle.
    int64_t m_GetZeniNum = 0;
    int64_t m_GetKomeNum = 0;
    int m_GetTreasureNum = 0;
    int m_GetGearNum = 0;
    /// What the treasure boxes of this battle have given, which the estate counters add to what they started with.
    struct EstateCounts {
        int treasure = 0;
        int64_t zeni = 0;
        int64_t kome = 0;
        int gear = 0;
    } m_estateCounts;

    // Flags that the flow and the steps share.
    bool m_enablePlayerAI = false;
    bool m_waitedBattleStart = false;
    /// The field's loads in a row that the server answered while it resolved a turn.
    int m_busyFieldLoads = 0;
    bool m_WaitCallByCommand = false;
    bool m_NoMoveAttack = false;
    bool m_WaitSkipTouch = false;
    bool m_bPressFF = false;
    bool m_waitConfirmProc = false;
    /// The way home was touched: its question is queued or waits for the computer's acts of the turn.
    bool m_returnHeld = false;
    /// The way home was touched while the computer acted; it is asked once the turn has moved on.
    bool m_returnAfterTurn = false;
    /// The question of the way home from a battle that is kept, while it is queued or asked.
    std::weak_ptr<PROC_BattleQuestion> m_returnQuestion;
    bool m_GetTurnHistoryWatching = false;
    bool m_noGridFocusPlayer = false;
    bool m_updateMessageInGetTurnInfo = true;
    bool m_focusBeforeUnitMove = true;
    bool m_pauseStartInWatching = true;
    bool m_focusOwn_AtStartTurn = false;
    bool m_dispWaitEnemyEff = true;
    bool m_updateLocalTurn = false;
    bool m_noChangeTurnEff = false;
    bool m_oneSideChangeTurnEff = false;
    bool m_centeringEnd = false;
    /// The replay is played without asking.
    bool m_notConfirm = false;
    /// The battle has just begun while the screen waited for it.
    bool m_timeToStart = false;

    // Unit focus.
    std::shared_ptr<BattleUnit> m_battleUnit;
    std::shared_ptr<BattleUnit> m_targetObject;
    GridCell m_unitMoveStartGridPos{-1, -1};
    GridCell m_touchedPos{-1, -1};
    std::vector<GridCell> m_moveToGrid;
    std::vector<bool> m_bPlayerCommandable;
    /// By deck slot: the ring under the unit, its ring sprite and its light, and the cell where it was laid.
    std::vector<Ref<SceneObject>> m_PlayerMarks;
    std::vector<Ref<Sprite>> m_PlayerMarkSprites, m_PlayerMarkGlows;
    std::vector<GridCell> m_PlayerMarkCells;

    /// Per turn slot, how many comment-carrying acts of the running turn the background update has shown.
    std::array<int, BattleScreenConstants::TURN_SLOTS> m_dispedLogLengh{};
    /// The turns of which the battle log holds lines: an earlier turn of a playlist is logged once.
    std::set<int> m_loggedTurns;
    /// The special commanders of a battle against the computer.
    std::vector<int> m_SPBushoList;
    /// The next id for a temporary unit.
    int m_tempID = 10000;

    // ---- What a battle on the device brought, and the claims for it (BattleMainManager_Claims.cpp)
    using ResultCallback = std::function<void(const RDHBattleGetresult&)>;
    /// A new request id, never used before.
    static int64_t NewClaimId();
    /// The claims of a result, each at its place in the chain. A claim's request id is made from its place and the
    /// battle's claim key, which is saved with the battle: sent again, by the request queue or by the same battle's
    /// end after a restart, the claim carries the same id, and the server grants it once.
    enum class eClaimPlace : int { BattleCard = 0, TreasureBox = 1, RaidReward = 2, FirstCard = 3 };
    struct CardClaim {
        int arousal = 0;
        int partyId = 0;
        int cardId = 0;
        int level = 1;
        int64_t requestId = 0;
    };
    struct BattleCardClaim {
        int arousal = 0;
        int cardId = 0;
        int battleId = 0;
        int64_t requestId = 0;
    };
    RDHBattleGetresult m_rdhBattleGetresultData;
    ResultCallback m_getresultCallback;
    std::vector<CardClaim> m_getCardList;
    std::vector<BattleCardClaim> m_getbattleCardList;
    std::vector<RDHTypes::DeckCard> m_CPU_DropCardList;
    std::vector<RDHTypes::DeckCard> m_CPU_RewardCardList;
    std::vector<int> m_CPU_DropGearList;
    std::shared_ptr<MissionData> m_challengeMissionData;
    /// The helpers offered for a retry.
    std::vector<std::shared_ptr<RDHTypes::Friendship>> m_friendList;

    // ---- The overlays and waits of the player's commands (game/battle/command)
    /// The update was asked for and its answer is awaited.
    bool m_confirmUpdate = false;
    /// A touch on a unit's act balloon showed its attack: the crossed blades stand until the unit is let go.
    bool m_turnActShown = false;
    bool m_dispDangerRange = false;
    CellMap m_DangerRangeMapArray;
    CellMapPtr m_SkillRangeArray, m_SkillAreaArray, m_SkillAreaMultiHitArray;
    bool m_skillOverlay = false;
    /// The banner asks for the target of a skill laid around a unit, and all but the candidates are dimmed.
    bool m_skillTargetPrompt = false;
    BattleAttackType selectAttackType = BattleAttackType::None;

    // ---- The running presentations: handles of the animation-effect manager, 0 for none
    /// The battle's banners, roulettes, result scenes and the other short presentations, by id.
    Ref<BattleAnimEffectManager> m_animEffectManager;
    int m_battleStartEffHandler = 0;
    int m_battleEndEffHandler = 0;
    int m_battleEndMessageEffHandler = 0;
    int m_battleTurnChangeEffHandler = 0;
    int m_battleNotStartedYetEffHandler = 0;
    int m_battleWillStartSoonEffHandler = 0;
    int m_battleWatingTimeEffHandler = 0;
    int m_battleFMRouletteEffHandler = 0;
    int m_battleResultCommonEffHandler = 0;
    int m_battleResultEffHandler = 0;
    int m_waitEnemyHandle = 0;
    int m_dispCantMoveHandle = 0;
    std::vector<int> m_exclamationHandles;
    bool m_QuakeTweenPitch = false;
    std::vector<std::string> m_AILog;
    /// The handles of the texts of DispSkillMessage.
    std::vector<int> m_MessageHandler;
};

}  // namespace tw
