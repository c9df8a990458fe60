/*
 * Turns server records into plain decisions about what to play, whom to list and when to ask
 * again. ScanSiegeBatch returns positions within a batch, so SiegeHistoryIdAfter must be given
 * that same batch. The scan and the bar changes each build a fresh SideBook and feed it entering
 * lords as they walk, which makes the order of entries matter. State between calls lives only in
 * SiegeResultKeeper and SiegeRetryPacing. Null entries are skipped wherever a batch is walked.
 */
#include "game/battle/siege/SiegeHistory.h"

#include <algorithm>
#include <map>

namespace tw {

SiegeSide SiegeSideOf(GameServer::eSide side) {
    switch (side) {
        case GameServer::eSide::East: return SiegeSide::East;
        case GameServer::eSide::West: return SiegeSide::West;
        default: return SiegeSide::Enemy;
    }
}

namespace {

// An entry without an act matches no list.
bool Is(const RDHTypes::WTBHistory& entry, std::initializer_list<GameServer::eAct> acts) {
    return entry.act && std::ranges::find(acts, entry.act->act) != acts.end();
}

/// The sides of the units that a batch's own entrants bring, on top of the battle's.
class SideBook {
public:
    explicit SideBook(const SiegeScanContext& context) : m_context(context) {}
    void Enter(const RDHTypes::WTBUnitData& unit) { m_entered[unit.uid] = SiegeSideOf(unit.side); }
    // Looks first among this batch's entrants, then at the player's own unit, then asks the
    // battle. An ownUid of 0 means unknown and must not match a record whose uid is 0.
    std::optional<SiegeSide> Of(int uid) const {
        if (const auto found = m_entered.find(uid); found != m_entered.end()) return found->second;
        if (uid == m_context.ownUid && m_context.ownUid != 0) return m_context.ownSide;
        // Calling an empty std::function throws, so a context without sideOf answers nothing
        // instead.
        return m_context.sideOf ? m_context.sideOf(uid) : std::nullopt;
    }

private:
    // Held by reference: the context must outlive the book.
    const SiegeScanContext& m_context;
    std::map<int, SiegeSide> m_entered;
};

// Results name their unit by player and deck id, not by uid, so both ids have to match.
bool HitsOwnUnit(const RDHTypes::WTBHistory& entry, const SiegeScanContext& context) {
    return std::ranges::any_of(entry.results, [&](const RDHTypes::ActResult& result) {
        return result.playerId == context.ownPlayerId && result.deckId == context.ownDeckId;
    });
}

}  // namespace

// One pass fills all the fields. Everything that depends on "before the garrison" tests
// scan.first, which stays -1 until the garrison's first entry has been passed.
SiegeBatchScan ScanSiegeBatch(const SiegeHistories& batch, int historyId, const SiegeScanContext& context) {
    using GameServer::eAct;
    SiegeBatchScan scan;
    // Only the first entry's id decides: with historyId 50, a batch starting at 51 is new and one
    // starting at 50 is not. A null first entry also counts as not new.
    scan.isNew = !batch.empty() && batch.front() && batch.front()->id > historyId;
    if (!scan.isNew) return scan;
    SideBook sides(context);
    for (int i = 0; i < std::ssize(batch); ++i) {
        if (!batch[i]) continue;
        const RDHTypes::WTBHistory& entry = *batch[i];
        // A lord who enters before the garrison acts is made now; one who enters after it comes with a later batch.
        if (scan.first < 0 && entry.player && entry.unit) {
            // Entered before the side is asked for below, so that this very entry already has a
            // side.
            sides.Enter(*entry.unit);
            scan.entrants.push_back(batch[i]);
        }
        const std::optional<SiegeSide> side = sides.Of(entry.uid);
        if (!side) continue;
        const bool enemy = *side == SiegeSide::Enemy;
        // For own, enemy, enemy, own, enemy, first becomes 1 and this becomes 3, after which it no
        // longer changes. Zero can mean "none" because a lord after the garrison's first entry has
        // an index of at least 1.
        if (scan.first >= 0 && scan.removeNextActCount == 0) scan.removeNextActCount = enemy ? 0 : i;
        if (!enemy && Is(entry, {eAct::Skill, eAct::Attack, eAct::RangeAttack, eAct::Revive})) scan.allyAction = true;
        if (*side == context.ownSide) {
            // A poison that fells the player's own unit is played for him; a record without its result is not.
            if (entry.uid == context.ownUid && Is(entry, {eAct::Poison}) && !entry.results.empty() &&
                entry.results.front().remainHp < 1)
                scan.allyAction = true;
            // With activeUid 0 nothing counts as another unit's action. Regeneration alone does
            // not count either, but an entry with tracks does, whatever its act.
            if (context.activeUid != 0 && context.activeUid != entry.uid &&
                ((entry.act && entry.act->act != eAct::Regenerate) || !entry.tracks.empty()))
                scan.ownCorpsAction = true;
            // Overwritten by each later entry until the garrison acts, so the last one stays.
            if (scan.first < 0 && !Is(entry, {eAct::Regenerate, eAct::Poison})) scan.lastHistory = batch[i];
        } else if (enemy) {
            if (scan.first < 0) scan.first = i;
        } else if (Is(entry, {eAct::Attack, eAct::RangeAttack}) && HitsOwnUnit(entry, context)) {
            scan.allyAction = true;
        }
    }
    return scan;
}

// With ids 51 to 55, first 1 and removeNextActCount 3, the last index played is 2 and the id
// becomes 53. Without the garrison it becomes 55.
int SiegeHistoryIdAfter(int historyId, const SiegeHistories& batch, const SiegeBatchScan& scan) {
    if (!scan.isNew || batch.empty()) return historyId;
    // Without the garrison everything is played; with it, its run up to the next lord's entry.
    const int last = scan.first >= 0 && scan.removeNextActCount > 0 ? scan.removeNextActCount - 1
                                                                    : static_cast<int>(batch.size()) - 1;
    for (int i = last; i >= 0; --i) {
        // Steps back over null entries, and never lets the id go down.
        if (batch[i]) return std::max(historyId, batch[i]->id);
    }
    return historyId;
}

// Additions and removals go into separate lists, which lose the order between them: a unit that
// falls and is revived in one batch is in both.
SiegeBarChanges SiegeBarChangesOf(const SiegeHistories& batch, const SiegeScanContext& context,
                                  const std::function<int(int playerId, int deckId)>& hitUid) {
    using GameServer::eAct;
    SiegeBarChanges changes;
    SideBook sides(context);
    for (const auto& each : batch) {
        if (!each || !each->act) continue;
        const RDHTypes::WTBHistory& entry = *each;
        if (entry.player && entry.unit) sides.Enter(*entry.unit);
        switch (entry.act->act) {
            case eAct::Attack:
            case eAct::Skill:
            case eAct::Poison:
            case eAct::RangeAttack: {
                // The first result names who was hit; an act without results hit nobody.
                if (entry.results.empty()) break;
                const RDHTypes::ActResult& hit = entry.results.front();
                const int uid = hitUid ? hitUid(hit.playerId, hit.deckId) : 0;
                // An unknown side compares unequal to ownSide, so such a unit is not removed. A
                // fall needs real damage as well as no soldiers left.
                if (uid != 0 && sides.Of(uid) == context.ownSide && hit.damage >= 1 && hit.remainHp < 1) {
                    changes.removed.push_back(uid);
                    changes.rebuildList = true;
                }
                break;
            }
            case eAct::Revive:
            case eAct::Enter:
                changes.added.push_back(entry.uid);
                changes.rebuildList = true;
                break;
            case eAct::Retire:
                changes.removed.push_back(entry.uid);
                changes.rebuildList = true;
                break;
            default: break;
        }
    }
    return changes;
}

// Index 0 is East and 1 is West. FPs {120} with no boxes gives East 120 points, and the defaults
// stay for everything else.
SiegeSides SiegeSidesOf(const std::vector<int>& FPs, const std::vector<RDHTypes::TreasureBoxLvData>& boxLvs) {
    SiegeSides sides;
    for (size_t side = 0; side < 2; ++side) {
        if (side < FPs.size()) sides.fiercePoint[side] = FPs[side];
        if (side < boxLvs.size()) {
            sides.boxLv[side] = boxLvs[side].lv;
            sides.boxType[side] = boxLvs[side].type;
        }
    }
    return sides;
}

// The same code can mean different things for the two requests: BATTLE_FIELD_NOT_STARTED lets
// "wtb/now" go on but offers a retry for "wtb/info". Codes not listed offer a retry.
SiegeLoadStep SiegeLoadStepOf(const RDHBase& reply, bool isNow) {
    using GameServer::eResult;
    switch (reply.resultCode) {
        case eResult::SUCCESS: return SiegeLoadStep::GoOn;
        case eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING: return SiegeLoadStep::AskAgainShortly;
        case eResult::BATTLE_FIELD_NOT_STARTED: return isNow ? SiegeLoadStep::GoOn : SiegeLoadStep::OfferRetry;
        case eResult::BATTLE_FIELD_CLOSED:
        case eResult::BATTLE_FIELD_ABORT: return isNow ? SiegeLoadStep::Finished : SiegeLoadStep::OfferRetry;
        // Asked again, the same answer would come: no retry can bring him back.
        case eResult::BATTLE_NOT_ENTRY: return isNow ? SiegeLoadStep::SentAway : SiegeLoadStep::OfferRetry;
        default: return SiegeLoadStep::OfferRetry;
    }
}

// Only the two codes that store the reply close the keeper; after any other outcome a later reply
// is still judged afresh, until one is kept.
SiegeResultKeeper::Outcome SiegeResultKeeper::Offer(const RDHWtbResult& reply) {
    using GameServer::eResult;
    if (m_kept) return Outcome::Ignored;
    switch (reply.resultCode) {
        case eResult::SUCCESS:
        case eResult::BATTLE_REWARD_ALREADY_COLLECTED: m_kept = reply; return Outcome::Show;
        case eResult::BATTLE_NOT_FINISHED: return Outcome::NotFinished;
        case eResult::BATTLE_FIELD_NOT_EXIST: return Outcome::Gone;
        default: return Outcome::Failed;
    }
}

// The first failure gives 1 second, the second 2, and the third gives nothing and starts the count
// again. The doubling would be cut at 8 seconds from a fifth failure in a row, which the present
// limit does not reach.
std::optional<float> SiegeRetryPacing::Failed() {
    ++m_failures;
    if (m_failures >= kFailuresBeforeAsking) {
        m_failures = 0;
        return std::nullopt;
    }
    float pause = kFirstPause;
    for (int i = 1; i < m_failures; ++i) pause = std::min(kLongestPause, pause * 2);
    return pause;
}

float SiegeRetryWait(float draw01) {
    constexpr float kShortest = 0.8f;
    constexpr float kLongest = 1.5f;
    // A draw of 0.5 gives 1.15 seconds. Draws outside 0 to 1 are clamped, so the wait stays within
    // its two bounds.
    return kShortest + (kLongest - kShortest) * std::clamp(draw01, 0.0f, 1.0f);
}

bool IsUsableSiegeMap(const RDHBattleGetmap& reply) {
    return reply.Succeeded() && reply.IsConsistent();
}

int SiegeNextActor(const std::vector<int>& turns) {
    return turns.empty() ? 0 : turns.front();
}

// An empty unit list also answers true, so it should be asked only about a state that was really
// received.
bool IsForceLeavePlayer(const std::vector<RDHTypes::WTBUnitData>& units, int playerId) {
    // The towers that he raised stand after he has gone: only his own unit tells that he is still in.
    return std::ranges::none_of(
        units, [&](const RDHTypes::WTBUnitData& unit) { return unit.playerId == playerId && unit.buildingType == 0; });
}

bool IsSelfDeadUS(const std::vector<RDHTypes::WTBUnitData>& units, int playerId, int deckId) {
    const auto own = std::ranges::find_if(
        units, [&](const RDHTypes::WTBUnitData& unit) { return unit.playerId == playerId && unit.deckId == deckId; });
    return own != units.end() && own->hp < 1;
}

bool IsSelfDeadLastHistoryUS(const SiegeHistories& history, int playerId, int deckId) {
    // The index is tested before it is lowered: four entries are visited as 3, 2, 1, and a history
    // of one entry or none is not visited at all.
    for (size_t i = history.size(); i-- > 1;) {
        const auto& entry = history[i];
        if (!entry) continue;
        if (entry->act && entry->act->act == GameServer::eAct::Revive) return false;
        // Only the first result of an entry tells.
        if (entry->results.empty()) continue;
        const RDHTypes::ActResult& first = entry->results.front();
        // The newest record of the unit settles it, whichever way it reads; older ones are not
        // consulted.
        if (first.playerId == playerId && first.deckId == deckId) return first.damage >= 1 && first.remainHp < 1;
    }
    return false;
}

// Replays the entries in order and lets the last event win: a fall followed by a revival gives
// false, a revival followed by a fall gives true. An end beyond the batch stops at its size, and
// an end of 0 gives false.
bool SiegeOwnUnitFalls(const SiegeHistories& batch, int end, int ownUid, int playerId, int deckId) {
    bool fallen = false;
    for (int i = 0; i < end && i < std::ssize(batch); ++i) {
        const auto& entry = batch[i];
        if (!entry || !entry->act) continue;
        if (entry->act->act == GameServer::eAct::Revive && entry->uid == ownUid) fallen = false;
        for (const RDHTypes::ActResult& result : entry->results) {
            const bool thrownBack = result.statusChange && result.statusChange->reflect_num > 0;
            // If ownUid is 9 and entry 9's blow is thrown back, the record counts for unit 9 even
            // though it may name other ids.
            const bool own = thrownBack ? entry->uid == ownUid : result.playerId == playerId && result.deckId == deckId;
            if (own && result.remainHp < 1) fallen = true;
        }
    }
    return fallen;
}

}  // namespace tw
