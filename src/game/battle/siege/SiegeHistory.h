// What a united siege's device makes of the server's answers, apart from the screen: which history entries of a batch
// are new and what they mean for the player, how far the history id moves once a batch is handed to playback, the
// whole-state arrays, which result reply is kept, and how a failed request is tried again. The battle screen's siege
// flow calls these and does the showing; nothing here touches a scene, so the rules can be tested alone.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/api/WtbApi.h"

namespace tw {

/// Where a unit of the siege stands from the player's point of view.
enum class SiegeCorps { Missing, Own, OtherPlayers, Enemy };

/// The corps of a side as the siege's records give it: 1 East, 2 West, anything else the castle's garrison.
enum class SiegeSide { East = 0, West = 1, Enemy = 2 };
SiegeSide SiegeSideOf(GameServer::eSide side);

/// What a scan of one batch found.
struct SiegeBatchScan {
    bool isNew = false;  ///< Its first id is above the history id; a batch that is not new is left alone.
    int first = -1;      ///< The index of the first entry of the garrison, or -1.
    /// The index of the first entry of a lord after the first of the garrison; 0 when there is none.
    int removeNextActCount = 0;
    bool ownCorpsAction = false;  ///< Another unit of the player's corps acted or moved.
    bool allyAction = false;      ///< Something that the player's side plays back.
    /// The last entry of the player's corps before the garrison's, which names who acts next.
    std::shared_ptr<const RDHTypes::WTBHistory> lastHistory;
    /// The entries that enter a lord before the garrison acts, in order.
    std::vector<std::shared_ptr<const RDHTypes::WTBHistory>> entrants;
};

/// The units that the scan must know: the player's own, the one whose turn it is, and the corps of any other.
struct SiegeScanContext {
    int ownUid = 0;
    int ownPlayerId = 0;
    int ownDeckId = 0;
    SiegeSide ownSide = SiegeSide::East;
    int activeUid = 0;  ///< 0 while nobody's turn is known.
    /// The side of a unit that the battle has, or nothing for one that it lacks.
    std::function<std::optional<SiegeSide>(int uid)> sideOf;
};

using SiegeHistories = std::vector<std::shared_ptr<RDHTypes::WTBHistory>>;

/// Scans a batch against the history id. Entries that enter a lord count as his unit from there on, so that his own
/// act in the same batch is read as his. An entry whose unit is unknown, or a record that lacks what its act needs,
/// is passed over.
SiegeBatchScan ScanSiegeBatch(const SiegeHistories& batch, int historyId, const SiegeScanContext& context);

/// The history id once the batch has been handed to playback: the last entry handed over. Playback takes the
/// garrison's run from `first` up to the next lord's entry, and everything when the garrison did not act; what it
/// has not taken comes again with the next request. A batch that is not new leaves the id as it was.
int SiegeHistoryIdAfter(int historyId, const SiegeHistories& batch, const SiegeBatchScan& scan);

/// Changes to the waiting-units bar that a batch brings: units to add and units to take off, by serial id.
struct SiegeBarChanges {
    std::vector<int> added;
    std::vector<int> removed;
    bool rebuildList = false;  ///< A lord came, went or fell: the player list is built again.
};
/// `hitUid` finds the unit of an act's result by player and deck id, or 0.
SiegeBarChanges SiegeBarChangesOf(const SiegeHistories& batch, const SiegeScanContext& context,
                                  const std::function<int(int playerId, int deckId)>& hitUid);

/// The fierce points, box levels and box kinds of East and West from a whole-state reply, a continue or an entry. A
/// side that the record leaves out has no points, and a box of level 1 and kind 0.
struct SiegeSides {
    std::array<int, 2> fiercePoint{0, 0};
    std::array<int, 2> boxLv{1, 1};
    std::array<int, 2> boxType{0, 0};
};
SiegeSides SiegeSidesOf(const std::vector<int>& FPs, const std::vector<RDHTypes::TreasureBoxLvData>& boxLvs);

/// What the loading chain does with an answer of "wtb/info" or "wtb/now".
enum class SiegeLoadStep {
    GoOn,             ///< Take the answer.
    AskAgainShortly,  ///< The server is busy moving the siege on: ask once more after a pause.
    OfferRetry,       ///< The retry-or-leave confirmation.
    Finished,         ///< The siege is over: straight to its result.
    SentAway,         ///< The lord is no longer in the siege, sent away while his device loaded it: he goes home.
};
/// `isNow` marks "wtb/now", which also knows not-started, closed and aborted, and a lord no longer in the siege.
SiegeLoadStep SiegeLoadStepOf(const RDHBase& reply, bool isNow);

/// The result of a siege as the device keeps it: the first usable reply, and only that.
class SiegeResultKeeper {
public:
    enum class Outcome {
        Ignored,      ///< A later reply once one is kept.
        Failed,       ///< A failed request: nothing is kept, the request may be made again.
        NotFinished,  ///< 314: the siege goes on.
        Gone,         ///< 301: the field no longer exists; the screen closes.
        Show,         ///< Kept: the result is shown (also for 315, a reward taken before).
    };
    Outcome Offer(const RDHWtbResult& reply);
    const RDHWtbResult* Kept() const { return m_kept ? &*m_kept : nullptr; }
    void Reset() { m_kept.reset(); }

private:
    std::optional<RDHWtbResult> m_kept;
};

/// How a history request that failed is tried again: after a pause that grows with each failure, and, after a few
/// in a row, by asking the player whether to try again or leave.
class SiegeRetryPacing {
public:
    static constexpr int kFailuresBeforeAsking = 3;
    static constexpr float kFirstPause = 1.0f;
    static constexpr float kLongestPause = 8.0f;
    /// The pause before the next try, in seconds; nothing when the player is to be asked.
    std::optional<float> Failed();
    void Succeeded() { m_failures = 0; }
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};

/// The wait before a retry that the player asked for: drawn from 0.8 to 1.5 seconds, so that many devices do not ask
/// at the same instant.
float SiegeRetryWait(float draw01);

/// A stored map from "wtb/map": only a successful reply whose sizes and chips agree.
bool IsUsableSiegeMap(const RDHBattleGetmap& reply);

/// Whether a batch or an answer's acting order passes the turn: the unit that acts next, or 0.
int SiegeNextActor(const std::vector<int>& turns);

/// The whole state no longer holds the player: he has been sent away from the siege.
bool IsForceLeavePlayer(const std::vector<RDHTypes::WTBUnitData>& units, int playerId);
/// The record of the player's first unit says it has fallen; no such record is no fall.
bool IsSelfDeadUS(const std::vector<RDHTypes::WTBUnitData>& units, int playerId, int deckId);
/// The newest entry that tells of the player's unit, walking back to the second oldest, says it fell: a revival on
/// the way back means it stands again. The oldest entry is not looked at.
bool IsSelfDeadLastHistoryUS(const SiegeHistories& history, int playerId, int deckId);
/// The player's unit `ownUid`, of these ids, is left without soldiers by the batch's first `end` entries, unless a
/// revival among them stands it up again. A blow thrown back tells the soldiers left to the one who struck, whatever
/// unit its record names: a lord felled by his own blow falls, and one who throws a blow back does not.
bool SiegeOwnUnitFalls(const SiegeHistories& batch, int end, int ownUid, int playerId, int deckId);

}  // namespace tw
