// A battle against the computer, a local raid or the tutorial battle: the device answers the battle's turn requests
// itself. Turns are resolved on a worker while the main thread draws, and the reply is handed over once.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Random.h"
#include "game/api/BattleApi.h"
#include "game/master/cpu_party_list.h"
#include "game/rules/Battle.h"
#include "platform/Worker.h"

namespace tw {

/// What the screen does around a local battle. Every call comes on the main thread.
class LocalBattleView {
public:
    virtual ~LocalBattleView() = default;
    /// The loading indicator, which also blocks input, while a turn is resolved.
    virtual void ShowLoading(bool shown) = 0;
    /// A turn reply for the battle flow to take in, as a server's would be; in a local raid the raid's consumer.
    virtual void OnTurnInfo(const RDHBattleGetturninfo& reply) = 0;
    /// The reply of the pass that follows a wave of reinforcements.
    virtual void OnReinforcementTurnInfo(const RDHBattleGetturninfo& reply) = 0;
    /// A unit was made and entered the battle, to be given its picture. A unit of a wave is `hidden` until the
    /// reinforcement shows it, and one set aside walks in from the map's edge at `entry`.
    virtual void OnUnitCreated(BattleUnit& unit, bool hidden, GridCell entry) = 0;
    /// Stores the battle in the player's record.
    virtual void Save() = 0;
    /// The device could not resolve the turn: the player is told and the battle is left.
    virtual void OnResolverFailed(const std::string& what) = 0;
};

/// The sortie of the local player: one card list for each deck, with its gear, and the deck lent by an ally.
struct LocalSortie {
    std::vector<std::vector<std::shared_ptr<CardData>>> decks;
    std::vector<int> gearIDs, gearLevels;
    std::vector<std::vector<RDHTypes::ExtraAbility>> gearExtraAbilities;
    /// Counted from 1 among the decks; 0 when no ally lent one.
    int allyDeck = 0;
    int playerLevel = 1;
    std::string playerName;
    std::string allyName;
    int allyLevel = 1;
    /// The survivors of the previous battle of a series, who enter in place of the decks.
    std::vector<RDHTypes::BattleUnitData> nextInitialUnits;
    /// A raid's computer units as the last visit left them.
    std::vector<BattleUtil::RaidUnitData> raidUnits;
};

/// What a turn reply means for the battle's rule state alone: the reply's turn gets its history, the units take their
/// records, and a closing reply finishes the battle. The battle flow does the same with its pictures.
void TakeTurnReply(Battle& battle, const RDHBattleGetturninfo& reply);
/// Puts the units back as they stood when `turn` began, from its stored history. Nothing happens for a turn without
/// one, nor in a united siege. The gauges, marks and displays of the board are the screen's to reset.
void ResetSituation(Battle& battle, int turn);
/// The units that `turn` begins with once a lost battle is fought on, from its stored start: the local player's units
/// as they stand now, on their cells, with the skill points of their first skill and no status; every other unit sits
/// the turn out, and a boss that had fallen by then comes back with the soldiers it was raised with. A unit no longer
/// in the battle is left out; the rest keep their order. Empty for a turn without a history.
std::vector<RDHTypes::BattleUnitData> ReviveUnitRecords(Battle& battle, int turn);
/// A battle reopened past its second turn with every unit of the local player fallen by the end of the turn before was
/// fought on after it was lost: that turn waits for the revival, and the units stand as the continue raised them at
/// its start. Returns whether it was so.
bool TakeUpRevival(Battle& battle);
/// A battle taken up again in the middle of a turn: the acts posted in it before it was left are posted again, so
/// that the turn resolves them as if the battle had never been left. Acts of an earlier turn stay where they are.
void RepostTurnActs(Battle& battle);
/// The units whose acts are posted this turn stand where they walked to and count as having acted, as they did when
/// their acts were accepted. Call it once the turn's start has put the units back on their records.
void SpendPostedActs(Battle& battle);

class LocalBattle {
public:
    /// The source of the seeds of the battles that the device resolves, one seed drawn each time such a battle is set
    /// up. What a screen shows draws from Random::Shared() instead, so that a longer skill, another screen size or a
    /// window opened in one battle never changes who wins the next: the seeds follow from this source's own seed and
    /// the battles set up. It starts differently in every run unless it is seeded.
    static Random& Seeds();

    /// One wave of reinforcements of the battle's row.
    struct ReinforceInfo {
        int m_ID = 0;
        std::vector<cpu_reinforce_list::Ptr> m_reinforce;
        int m_ally = 0;
        int m_addTurn = 0;
        int m_posID = 0;
        int m_talkID = 0;
        bool m_arrived = false;  ///< A wave comes once in a battle.
    };

    /// Every chance of the battle is drawn from the battle's own source, on the worker and on the main thread alike.
    LocalBattle(Battle& battle, LocalBattleView& view);
    /// Waits for a worker that still runs.
    ~LocalBattle();
    LocalBattle(const LocalBattle&) = delete;
    LocalBattle& operator=(const LocalBattle&) = delete;

    // ---- Units ----

    /// Makes every unit of the battle's row and the player's units of the sortie, and the list of waves.
    void CreateUnitsForVsCPU(const LocalSortie& sortie);
    /// Makes the wave due at `turn`, if one is; true when it has a row.
    bool CreateReinforceUnitsForVsCPU(int turn);
    /// The wave due at `turn` and its place in the list.
    const ReinforceInfo* IsAddReinforce(int turn, int& id) const;
    const std::vector<ReinforceInfo>& reinforceInfoList() const { return m_reinforceInfoList; }
    /// The turn at which a resumed battle was reopened; no wave comes at or before it.
    int m_startTurn = 0;

    // ---- Turns ----

    /// Starts a turn request. With `toNnextTurn` the turn is resolved; otherwise the acts so far are reported.
    void VSCPU_Getturninfo(bool toNnextTurn);
    /// Once a frame: hands a finished reply to the view.
    void UpdateMain();
    /// While a request is outstanding the main thread leaves the battle's units, histories and drops alone.
    bool IsResolving() const { return m_waitVSCPU_Getturninfo.load(std::memory_order_acquire); }
    /// A worker is at the battle: its source of chances is the worker's until the worker has ended.
    bool WorkerRuns() const { return m_worker && !m_worker->IsDone(); }
    /// Posts an act of the player's commands.
    void VSCPU_Setact(int playerId, int deckId, std::vector<RDHTypes::TrackData> tracks,
                      std::shared_ptr<RDHTypes::ActData> act);
    /// The local "battle/gethistory": it reports the acts of the current turn, whatever turn it is asked for.
    void VSCPU_Gethistory(int turn);
    /// The local "battle/setmessage": the message goes nowhere, and the callback hears of success at once.
    static void VSCPU_Setmessage(const std::function<void(const RDHBase&)>& callback, const std::string& message,
                                 int deckId);
    /// Waits for the worker, if one runs. Call it before the battle is torn down.
    void Join();

    /// The level of a card that a party dropped, and its arousal: the leader's, or one of the members' that hold it.
    void GetDropCardLevel(int partyID, int cardID, int& level, int& arousal);
    int GetDropCardLevel(int partyID, int cardID);

private:
    void PrepareActingUnits();
    /// The tutorial's battle: the written reply of the turn, at once and without a worker.
    void AnswerFromScript(bool toNextTurn);
    void Publish(RDHBattleGetturninfo reply, bool saveRequested, std::string failure);
    void ThinkThread(bool toNextTurn);
    void CallbackGetTurnInfo_fromReinforce(const RDHBattleGetturninfo& reply);
    bool SavesOnPost() const;

    void InitReinforceInfo(const CpuBattleRow& row);
    BattleUnit& Enter(std::shared_ptr<BattleUnit> unit, bool hidden = false, GridCell entry = kNoCell);
    void CreateComputerUnit(int slot, const std::vector<BattleUtil::RaidUnitData>& raidUnits);
    void CreatePlayerUnits(const LocalSortie& sortie);
    /// The survivors of the battle before, on this map's first places, with the battle's strength factor.
    void CarryUnitsOver(const std::vector<RDHTypes::BattleUnitData>& survivors);
    /// A unit for each deck of the sortie whose leader is set, the allied deck with the ally's name and gear.
    void CreateDeckUnits(const LocalSortie& sortie);
    std::shared_ptr<BattleUnit> PartyUnit(const cpu_party_list::Element& party, BattleUtil::eCorps corps);
    GridCell EdgeEntry(GridCell wanted) const;
    /// Stands a wave's unit on its cell, or, where another stands, near it with the nearest edge as the cell it walks
    /// in from; returns that cell, or none.
    GridCell PlaceArrival(BattleUnit& unit, GridCell wanted);
    BattleUtil::eCorps ComputerCorps() const;
    int PlayerUnitCount() const;

    Battle& m_battle;
    LocalBattleView& m_view;
    std::vector<ReinforceInfo> m_reinforceInfoList;

    // The hand-off. The worker writes the reply and then sets `ended`; the main thread reads the reply only once it
    // has seen `ended`.
    std::atomic<bool> m_waitVSCPU_Getturninfo = false;
    std::atomic<bool> m_endedVSCPU_Getturninfo = false;
    std::atomic<bool> m_toNextTurn_Getturninfo = false;
    std::atomic<bool> m_endedVSCPU_GetturninfoReinforce = false;
    RDHBattleGetturninfo m_rdhBattleGetturninfoData;
    bool m_saveAfterReply = false;
    std::string m_failure;
    /// The computer's thinking, as a worker so that a driven run sees its reply in the same frame however fast the
    /// machine thinks.
    std::unique_ptr<Worker> m_worker;
};

}  // namespace tw
