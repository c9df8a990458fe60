// How skills, gear and roulettes change a unit's status, and how the records of running effects follow it. Both the
// replay of turns and the on-device resolver work with these, so their order of operations is part of the rules.
#pragma once

#include <vector>

#include "game/api/records/StatusChange.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/GearParam.h"

namespace tw {

class Battle;
class BattleUnit;

class StatusArithmetic {
public:
    using StatusChange = RDHTypes::StatusChange;
    using Record = RDHTypes::StatusChangeRecord;
    using Records = std::vector<Record>;
    using Skill = BattleSkillParam::Element;
    using eValueType = BattleSkillParam::eValueType;
    using ValueTypes = std::vector<eValueType>;

    explicit StatusArithmetic(const Battle& battle) : m_battle(battle) {}

    /// A new copy of `sc1` in which every rate or offset that pulls the other way from `sc2` is 0. The marks of one
    /// result (update, deadly blow, reflections) and the building tolerances are not carried.
    static StatusChange AdjustStatusChange(const StatusChange& sc1, const StatusChange& sc2);
    /// The lasting part of a status; a widened scout area is dropped.
    static StatusChange CloneStatusChange(const StatusChange& sc) { return AdjustStatusChange(sc, {}); }

    /// `prevSC` after the skill's lasting changes land on `target`, capped by the target's job. `type` -1 applies
    /// every kind, another only that one; `cancel` removes what the skill cancels instead; with `prevent` the target's
    /// protections block ailments and are spent. Chance kinds need a record in `successRecords` unless it is null.
    StatusChange AdjustStatusChange(const StatusChange& prevSC, const Skill& elem, const BattleUnit& target,
                                    bool prevent, eValueType type, bool cancel, const Records* successRecords) const;
    /// `sc` after the gear's attack (type Atk) or defence (Def) change; any other type stores 0.
    static StatusChange AdjustGearStatusChange(const GearParam::Element& gear, const StatusChange& sc, eValueType type);
    /// `sc` after the first outcome set in the roulette's result `r_sc`. A blocked outcome only spends protection.
    static StatusChange AdjustRouletteStatusChange(const StatusChange& r_sc, const StatusChange& sc);
    /// Adds the record of the first outcome set in both, if it leaves one.
    static void calcRoulletteStatusChangeRecord(const StatusChange& r_sc, const StatusChange& sc, const Skill& elem,
                                                int playerId, int deckId, int index, Records& records);

    /// Brings the records in line with `sc` after a skill (`elem`) or gear effect: kinds that `sc` no longer has lose
    /// their records, and with `addRecord` the kinds that took hold gain one.
    void calcStatusChangeRecord(const Skill* elem, const StatusChange& sc, int playerId, int deckId, int index,
                                Records& record_list, const Records* statusChangeRecords, bool addRecord,
                                const GearParam::Element* gear_elem, const ValueTypes* preventTypes) const;
    /// The same for a record list kept as an array, with no successes to check, no gear and nothing prevented.
    void calcStatusChangeRecord(const Skill* elem, const StatusChange& sc, int playerId, int deckId, int index,
                                Records& records, bool skip_doom) const;
    /// Whether a kind took effect. A kind that is not left to chance always did; with no list it did, with an empty
    /// list it did not.
    bool IsSuccessStatusChangeSkill(const Records* statusChangeRecords, eValueType valueType,
                                    const ValueTypes* preventTypes) const;

    /// Takes the protection points that were spent between the two statuses from the records, ended ones first.
    /// `targetType` None looks at every protection.
    static void CalcStatusChangeRecordCount(const StatusChange& prevSC, const StatusChange& newSC, Records& end_records,
                                            Records& record_list, eValueType targetType);
    /// Lowers the protections that the skill takes away, never below 0.
    static void RemovePreventCount(const Skill& elem, StatusChange& sc);
    /// Shifts every running effect by the skill's m_ChangeTurn; those that fall below 1 go (and `recalc` is set), and a
    /// lengthening brings ended effects back into `newSC`.
    void CalcChangeRecordSkillTurn(const BattleUnit& player, const Skill& elem, const Records& end_records,
                                   StatusChange& newSC, Records& record_list, bool& recalc) const;

    /// A new record. Its fields in the order in which the tables list them.
    static Record CreateSCRecord(int user_id, int deck_id, int turn, eValueType type, int index, int skill_id,
                                 int gear_id, float pt);

    /// Writes `value` into the field of `type`, truncated for whole numbers. Protections stay at 0 or more; for
    /// DropCardRate a positive value takes the skill's card rates and any other an empty list.
    static void SetStatusChangeTargetValue(float value, const Skill* elem, eValueType type, StatusChange& sc);

private:
    const Battle& m_battle;
};

/// Whether a chance of `changeRate` comes off, on the worker's draws. A rate of 0 still does once in 101 draws.
bool judgeStatusChange(Battle& battle, float changeRate);

}  // namespace tw
