// The united siege as the battle screen plays it against the server: the siege's rules, map and whole state are
// loaded, the history that follows is asked for again and again and played in order (lords who enter, move, strike
// and leave, the garrison's acts), and when the acting order comes to the player's unit his turn runs until its
// deadline. The battle screen owns one of these for a siege and hands it the loading, the frame, the turn modes and
// the player's acts.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "base/DateTime.h"
#include "game/api/WtbApi.h"
#include "game/battle/siege/SiegeHistory.h"

namespace tw {

class BattleMainManager;
class BattleUnit;
class CommandQuestion;
class SiegeActSteps;
class SiegeWorldMessages;

class BattleSiegeFlow {
public:
    /// Before a siege's rules come, it closes this long after the regulation's limit; once they have come, this long
    /// after the end that they name.
    static constexpr TimeSpan kClosingAfterLimit = TimeSpan::FromMinutes(10);
    static constexpr TimeSpan kClosingAfterEnd = TimeSpan::FromSeconds(10);

    /// The screen owns the flow and outlives it.
    explicit BattleSiegeFlow(BattleMainManager& screen);
    ~BattleSiegeFlow();

    /// The siege's part of the set-up, after the set-up that every battle has.
    void Setup();
    /// Starts the loading chain once the map bundle has come: the rules, the map, the whole state.
    void LoadBattleInfo_US();
    /// Each frame: the retry question, the pause before a retry, and the player's deadline.
    void updateMain_US();
    /// The WaitNext mode found no answer for a while: the history is asked for again.
    void AskAgain();
    /// Whether the player may command this unit now: his own, while the acting order names it.
    bool MayAct(const BattleUnit& unit) const;
    /// Sends the player's act; `answered` hears the result code once the server has answered.
    void SendAct(BattleUnit& unit, const std::vector<RDHTypes::TrackData>& tracks, const RDHTypes::ActData& act,
                 std::function<void(int resultCode)> answered);

    int historyId() const { return m_historyID; }
    /// The next history is asked for from the one after `id`.
    void setHistoryId(int id) { m_historyID = id; }
    /// The seconds that the continue offer counts down; below 1 there is none.
    int continueTime() const { return m_contTime; }
    /// East and West compete, and each has places for lords: a siege fought on one front has no rival to out-score.
    bool hasRivalSides() const { return m_rivalSides; }
    /// In a siege of sides for themselves where only one side has places, that side (0 East, 1 West): its points
    /// are the only ones that anyone scores.
    std::optional<int> soleSide() const { return m_soleSide; }
    /// The server's result of the ended siege has come, and the result window holds it.
    bool hasResult() const { return m_result.Kept() != nullptr; }
    /// After the continue offer: the siege goes on from the server's state. A revived own unit stays hidden until
    /// its revival is played, which the next history brings.
    void ContinueFrom(const RDHWtbNow& reply, bool revived);
    /// A paid continue has raised the own unit and the next history, which plays the revival, has not come yet:
    /// until then the unit shows no mark of its invincibility.
    bool successConti() const { return m_successConti; }
    /// The acting unit's deadline, as the device keeps it.
    const std::optional<DateTime>& turnEnd() const { return m_turnEnd; }
    /// The whole seconds left until the acting unit's deadline; 0 without one. The server begins a turn on the whole
    /// second after its time, so a device that shows the turn at once would count up to a second over it: the count
    /// never goes above the siege's turn.
    int SecondsToTurnEnd() const;
    /// No lord's turn runs: the flow waits for the server to tell what comes next.
    bool waitNext() const { return !m_turnEnd; }
    int activeUid() const { return m_activeUid; }

    /// The forced reboot, once the curtain has closed: every request is dropped and the whole state asked for.
    void RequestRebootForce();
    bool IsRebootRequestInFlight() const { return m_rebootRequestInFlight; }
    /// The battle of the siege runs or has run: entries are closed.
    bool HasBegun() const {
        using enum GameServer::eWTBattleStatus;
        return m_status != NONE && m_status != ENTRY && m_status != WAIT;
    }
    /// The siege is over, or the server says so: its result is asked for and shown.
    void FinishSiege();
    /// The latest history says that the player's unit fell.
    bool IsSelfDeadLastHistoryUS() const;
    /// The player's own unit has fallen: he may pay for a continue within the siege's time, or retire; in its last
    /// minute, or when the siege offers none, he goes home. Fallen in his own turn, the waiting bar leaves with it.
    void OwnUnitFell();

private:
    using Histories = SiegeHistories;

    // The loading chain.
    void CallbackLoadBattleInfo_US(RDHWtbInfo& reply);
    void LoadMapData_US();
    void CallbackGetMapData_US(RDHBattleGetmap& reply);
    void GetNow();
    void CallbackGetNow(RDHWtbNow& reply);
    /// A spectator's start: the field as the siege began, and then its whole history.
    void CallbackBeginning(RDHWtbNow& reply);

    // The history.
    void GetNext();
    void CallbackGetNext(RDHWtbNext& reply);
    /// A spectator's history: played through once, and then the result.
    void CallbackReplayNext(RDHWtbNext& reply);
    /// A failed history request: asked again after a pause that grows, and after a few the player decides.
    void NextFailed();
    /// Takes a batch over and plays it; then the turn passes on.
    void AddWtbHistory(const Histories& batch, const std::optional<DateTime>& turnEnd,
                       GameServer::eWTBattleStatus status);
    /// The units of the lords who enter in the batch, and of the towers built in it, that the field lacks.
    void CreateEntrants(const Histories& batch, const SiegeBatchScan& scan);
    /// Writes what the lords of the first `end` entries said to the battle log.
    void LogWords(const Histories& batch, int end);
    /// The turn order of the last of the first `end` entries that brings one; none leaves the order as it was.
    void TakeTurnOrder(const Histories& batch, int end);
    /// A piece of the flow that runs once the acts queued before it have played.
    void PushBackgroundCallback(std::function<void()> callback);
    /// Whether the player's unit falls in the first `end` entries of the batch and is not revived there.
    bool OwnUnitFalls(const Histories& batch, int end) const;
    /// After a batch has played: the player's turn, or the next request.
    void AfterPlayback();
    void SetPlayerCommandable_US();
    /// The word that the player's turn has come, once, unless it still shows.
    void SetTurnChangeEff();
    void EndOwnTurn();
    void OfferContinue();
    /// In the siege's last minute every lord is told once that nobody comes back any more.
    void TellWhenNobodyComesBack();
    /// The count to the garrison's next act, and its notice once the time has come.
    void UpdateRemainEnemy();
    /// The garrison's next act is at `when`, once the acts queued before have played.
    void SetEnemyTimeLater(DateTime when);
    void SetEnemyTime(DateTime when);
    void CallbackWtbResult(RDHWtbResult& reply);
    void CallbackGetNowRebootForce(RDHWtbNow& reply);
    /// The whole state's fierce points, status, acting order and deadline, and the waiting bar set from them.
    void TakeWholeState(const RDHWtbNow& reply);
    /// The siege waited for has begun: the waiting displays go, every unit stands and the start is announced.
    void BeginBattle();
    /// Both sides' fierce points and treasure boxes, on the controller and the status bar.
    void TakeSides(const std::vector<int>& FPs, const std::vector<RDHTypes::TreasureBoxLvData>& boxLvs);
    /// The state's fierce points, status, acting order, deadline and the garrison's next act, without the bar.
    void TakeStanding(const RDHWtbNow& reply);
    /// Every unit, figure and icon made again from the whole state.
    void RebuildField(const RDHWtbNow& reply);

    // Units.
    /// The lords of the siege and their town lords, as the server lists them, for the battle store and the rules.
    void TakePlayers(const std::vector<RDHTypes::BattlePlayerData>& players);
    /// A lord who has come in since, with his town lord.
    void AddPlayer(const RDHTypes::BattlePlayerData& player);
    void CreateUnits_US(const std::vector<RDHTypes::WTBUnitData>& units);
    /// The last words of each lord, as the whole state keeps them, on his unit's icon.
    void SetLastMessage(const std::vector<RDHTypes::WTBUnitData>& units);
    BattleUnit* CreateUnitUS_Entrant(const RDHTypes::WTBUnitData& record);
    void RefreshUnit(BattleUnit& unit, const RDHTypes::WTBUnitData& record);
    /// The keep's soldiers on the status bar's gauge.
    void ShowKeepOnStatusBar();
    BattleUnit* UnitOf(int uid) const;
    SiegeScanContext ScanContext() const;

    // Failures.
    /// The retry-or-leave question; yes does `retry` after a short wait, no returns to the town.
    void OfferRetry(std::function<void()> retry, const char* text);
    /// Asks again after `seconds`.
    void RetryAfter(float seconds, std::function<void()> retry);

    BattleMainManager& m_screen;
    std::unique_ptr<SiegeWorldMessages> m_worldMessages;
    std::unique_ptr<SiegeActSteps> m_steps;
    int m_fieldId = 0;
    /// The player has not entered this siege and watches it from its beginning.
    bool m_watching = false;
    int m_mapID = 0;
    int m_historyID = 0;
    int m_activeUid = 0;
    int m_ownUid = 0;
    std::optional<DateTime> m_turnEnd;        ///< The running turn's end, four seconds early.
    std::optional<DateTime> m_enemyTurnTime;  ///< When the garrison acts next.
    /// The time that a queued step is still to give the count, alive while that step waits in the queue.
    struct EnemyTimeLater {
        DateTime when;
        std::weak_ptr<void> queued;
    } m_enemyTimeLater;
    int m_contTime = 0;
    bool m_rivalSides = false;
    std::optional<int> m_soleSide;
    int m_turnSeconds = 0;  ///< A lord's time to act, from the siege's rules; 0 until they come.
    /// No continue is offered any more: the siege offers none, or its last minute has come.
    bool m_dispNoContinue = false;
    /// The lord came within the last minute, and is told the shorter notice.
    bool m_lateEntry = false;
    GameServer::eWTBattleStatus m_status = GameServer::eWTBattleStatus::NONE;
    bool m_waitingForNext = false;
    bool m_ownTurn = false;
    /// The player's time ran out on his device and the waiting bar slid away with it, to take what the server says.
    bool m_ownTimeRanOut = false;
    /// The end of the player's turn in which the server refused his act. The turn that comes back to him with the same
    /// end never left him, and is not announced again.
    std::optional<DateTime> m_refusedTurnEnd;
    int m_turnChangeEff = 0;  ///< The effect of the turn's word, while it shows.
    /// The acting order of the last batch or whole state and the missed turns that came with it, for the waiting bar.
    std::vector<int> m_turns, m_ejectLimits;
    bool m_turnsChanged = false;
    bool m_continuing = false;
    bool m_successConti = false;
    bool m_rebootRequestInFlight = false;
    /// Every entry of the history that has come, oldest first.
    Histories m_wtbHistory;
    std::map<int, std::shared_ptr<BattleUnit>> m_units;  ///< By serial id, as the histories name them.
    SiegeRetryPacing m_nextPacing;
    SiegeResultKeeper m_result;
    std::unique_ptr<CommandQuestion> m_question;
    std::function<void()> m_retryCallback;
    float m_retryIn = -1;
};

}  // namespace tw
