// A unit's state at any turn and action, rebuilt from the stored turn histories, and its status for a new turn.
// The queries read the histories and the units afresh on every call and write nothing that is stored.
#pragma once

#include <memory>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/api/records/TurnHistory.h"
#include "game/master/CardParam.h"
#include "game/master/GridCell.h"
#include "game/rules/turn/StatusArithmetic.h"

namespace tw {

class Battle;
class BattleUnit;
struct CityBattleSkillRow;

/// A unit is named by its player and deck. A turn without a history, or a unit that it does not list, falls back on
/// the live unit; an action without results counts for nothing. The index `i` means "after the first i actions"; -1
/// means after all of them.
class TurnState {
public:
    using StatusChange = RDHTypes::StatusChange;
    using Records = StatusArithmetic::Records;

    explicit TurnState(const Battle& battle) : m_battle(battle), m_status(battle) {}

    /// Its soldiers, with the recovery at the end of the turn unless `beforeRecovery`. The recovery goes to the corps
    /// whose turn the battle's current turn is, whatever the turn asked.
    int GetTurnHP(int playerId, int deckId, int turn, int i, bool beforeRecovery) const;
    /// Its skill points at the end of the turn: -1 after its own skill, and whatever skills gave or took after that.
    int GetTurnSkillPoint(int playerId, int deckId, int turn) const;
    /// The skill points that the unit received in the actions after index `k`.
    int calcTotalSkillPoint_afterSkill(const TurnHistory& history, int playerId, int deckId, int turn, int k) const;
    /// 1 when the unit chose to avoid in its side's latest turn.
    int GetTurnAvoid(int playerId, int deckId, int turn) const;
    /// A tower follows its transfers; every other unit reports its live corps.
    GameServer::eSide GetTurnSide(int playerId, int deckId, int turn) const;
    GridCell GetTurnPos(int playerId, int deckId, int turn, int i) const;
    CardParam::eJobType GetTurnJob(int playerId, int deckId, int turn) const;
    /// 1 while the unit's gear can still bring it back.
    int GetTurnReviveGearFlg(int playerId, int deckId, int turn) const;

    /// The status before action `i`, built on the live status. Its `update` is 0.
    StatusChange GetTurnStatusChange(int playerId, int deckId, int turn, int i) const;
    /// The running records before action `i`, built on the live records.
    Records GetTurnStatusChangeRecord(int playerId, int deckId, int turn, int i) const;
    /// Whether the skill points that skills took before action `i` outweigh those that they gave.
    bool IsTurnDownSkillTurn(int playerId, int deckId, int turn, int i) const;

    /// The status for the battle's current turn, from the turn just played: effects run down, those received are
    /// added, those run out are dropped; on the first turn the lords' skills join. Returns the running status and
    /// fills the status rebuilt from the records, the records and the skill points.
    StatusChange CalcCurrentStatus(int playerId, int deckId, Records& newSCRecord, StatusChange& newSC,
                                   int& skill_point) const;
    /// The same by the turn counters of the older servers.
    void CalcCurrentStatus(int playerId, int deckId, StatusChange& newSC, RDHTypes::StatusChangeTurn& newSCTurn) const;

    /// Whether a lord's skill applies to the unit at the first turn, and which. `townCommander` asks for the lord of
    /// the unit's own town, otherwise for the battle's.
    bool IsEffectableCityBattleSkillChange(const BattleUnit& player, bool townCommander, StatusChange& newSC,
                                           Records& record_list,
                                           std::shared_ptr<const CityBattleSkillRow>& c_skill) const;
    void SetCityBattleSkillParamChange(const BattleUnit& player, const BattleSkillParam::Element& elem,
                                       bool townCommander, int skill_id, StatusChange& newSC, Records& record_list,
                                       int& skill_point) const;

    /// The history of a turn, or null for one that has none.
    const TurnHistory* History(int turn) const;

private:
    struct Replay;
    struct SoldierWalk;

    /// Takes a unit's status past one action.
    void AdvanceStatus(StatusChange& status, const std::shared_ptr<RDHTypes::BattleHistory>& action, int playerId,
                       int deckId) const;
    const RDHTypes::BattleUnitData* StartEntry(const TurnHistory& history, int playerId, int deckId) const;
    BattleSkillParam::Ptr SkillOf(const RDHTypes::BattleHistory& action) const;
    int SkillIndexOf(const RDHTypes::BattleHistory& action) const;
    bool IsReflected(const RDHTypes::BattleHistory& action, const BattleSkillParam::Element& skill,
                     const StatusChange& own, int turn, int j) const;
    int SkillPointsAfter(const TurnHistory& history, int playerId, int deckId, int turn, int first) const;
    void CarryOver(const BattleUnit& unit, const TurnHistory& history, StatusChange& running, Records& active,
                   Records& ended) const;
    void ReplayTurn(const BattleUnit& unit, const TurnHistory& history, Replay& replay) const;
    void ApplySkillResult(const BattleUnit& unit, const RDHTypes::BattleHistory& action,
                          const RDHTypes::ActResult& result, bool missed, Replay& replay) const;
    void ApplyLordSkills(const BattleUnit& unit, StatusChange& newSC, Records& active, int& skill_point) const;

    const Battle& m_battle;
    StatusArithmetic m_status;
};

}  // namespace tw
