/*
 * Turns the wire records of a battle into the records that the save file keeps, and back. A field
 * that both records list under one name and type is copied automatically, and the functions here
 * add by hand what differs in name, type or meaning. A turn is converted through its actions,
 * results, towers and units, down to cards and status changes. In results, actions, towers, units
 * and cards an id of 0 marks a saved record as empty, and the restoring side tests it before
 * converting.
 */
#include "game/data/SavedBattle.h"

namespace tw::SavedBattle {
namespace {

/// Copies the fields that both records list under one name and with one type. The others keep their values.
template <class To, class From>
void CopyShared(To& to, const From& from) {
    // A field with the same name but another type, such as a status held by pointer on one side
    // and by value on the other, is passed over without notice. The caller has to convert it, or
    // `to` keeps what it held.
    for (const Field& source : from.Fields()) {
        const Field* target = to.Fields().Find(source.name);
        if (target && target->type == source.type)
            source.type->assign(target->Of(&to).address, source.Of(&from).address);
    }
}

template <class To, class From>
To Converted(const From& from) {
    To to{};
    CopyShared(to, from);
    return to;
}

// Keeps length and order, with empty records left in place, so an index means the same on both
// sides. Without `convert` the entries are copied by field name alone.
template <class To, class From>
std::vector<To> Each(const std::vector<From>& list, To (*convert)(const From&) = Converted<To, From>) {
    std::vector<To> converted;
    converted.reserve(list.size());
    for (const From& entry : list) converted.push_back(convert(entry));
    return converted;
}

// Leaves out `rb_id`, which decides whether these fields count and is copied like any other.
void CopyRaidFields(RDHTypes::BattleRegulation& to, const RDHTypes::BattleRegulation& from) {
    to.rb_reward_battle_point = from.rb_reward_battle_point;
    to.special_busho_type = from.special_busho_type;
    to.rb_lv_min = from.rb_lv_min;
    to.rb_lv_max = from.rb_lv_max;
    to.rb_limit_time = from.rb_limit_time;
    to.rb_boss_index = from.rb_boss_index;
    to.rb_reference = from.rb_reference;
}

// A null status is stored as a default one. The three fields set by hand differ from the wire
// record in their capitals, so the match by name misses them.
StatusChangeStructure SaveStatus(const std::shared_ptr<RDHTypes::StatusChange>& status) {
    if (!status) return {};
    auto saved = Converted<StatusChangeStructure>(*status);
    saved.yagura = status->Yagura;
    saved.reinforce = status->Reinforce;
    saved.tenshu = status->Tenshu;
    return saved;
}

// Does not return null, so callers write through the result at once. A status that was null when
// saved comes back as an object with default values.
std::shared_ptr<RDHTypes::StatusChange> RestoreStatus(const StatusChangeStructure& saved) {
    auto status = std::make_shared<RDHTypes::StatusChange>(Converted<RDHTypes::StatusChange>(saved));
    status->Yagura = saved.yagura;
    status->Reinforce = saved.reinforce;
    status->Tenshu = saved.tenshu;
    return status;
}

ActResultStructure SaveResult(const RDHTypes::ActResult& result) {
    auto saved = Converted<ActResultStructure>(result);
    saved.statusChange = SaveStatus(result.statusChange);
    return saved;
}

RDHTypes::ActResult RestoreResult(const ActResultStructure& saved) {
    if (saved.playerId == 0) return {};
    auto result = Converted<RDHTypes::ActResult>(saved);
    result.statusChange = RestoreStatus(saved.statusChange);
    // The stored status lists the drop rates, so the copy brings them along and they are removed
    // here. The status of a restored unit keeps its own.
    result.statusChange->drop_card_rate.clear();
    result.statusChange->drop_zeni_rate = 0;
    result.statusChange->drop_kome_rate = 0;
    result.statusChangeTurn = std::make_shared<RDHTypes::StatusChangeTurn>();
    return result;
}

// Used both when saving and when restoring, so that `actTrack` holds a value either way, even if
// the source had none.
template <class To, class From>
To WithRoute(const From& act) {
    auto converted = Converted<To>(act);
    if (!converted.actTrack) converted.actTrack.emplace();
    return converted;
}

// A null action becomes a record with player 0, which RestoreAction turns into an empty action,
// not into null. For an action with a player, absent results come back as a list without entries.
BattleHistoryStructure SaveAction(const std::shared_ptr<RDHTypes::BattleHistory>& action) {
    if (!action) return {};
    auto saved = Converted<BattleHistoryStructure>(*action);
    if (action->results) saved.results = Each(*action->results, SaveResult);
    saved.drops = Each<DropDataStructure>(action->drops);
    if (action->act) saved.act = WithRoute<ActDataStructure>(*action->act);
    return saved;
}

std::shared_ptr<RDHTypes::BattleHistory> RestoreAction(const BattleHistoryStructure& saved) {
    auto action = std::make_shared<RDHTypes::BattleHistory>();
    if (saved.playerId == 0) return action;
    CopyShared(*action, saved);
    action->results = Each(saved.results, RestoreResult);
    action->drops = Each<RDHTypes::DropData>(saved.drops);
    action->act = std::make_shared<RDHTypes::ActData>(WithRoute<RDHTypes::ActData>(saved.act));
    return action;
}

RDHTypes::TowerData RestoreTower(const TowerDataStructure& saved) {
    return saved.playerId == 0 ? RDHTypes::TowerData{} : Converted<RDHTypes::TowerData>(saved);
}

RDHTypes::BattleUnitCard RestoreCard(const BattleUnitCardStructure& saved) {
    return saved.cardId == 0 ? RDHTypes::BattleUnitCard{} : Converted<RDHTypes::BattleUnitCard>(saved);
}

BattleUnitDataStructure SaveUnit(const RDHTypes::BattleUnitData& unit) {
    auto saved = Converted<BattleUnitDataStructure>(unit);
    saved.statusChange = SaveStatus(unit.statusChange);
    // A deadly blow does not survive a restart. RestoreUnit clears it again, so a value that a
    // stored file holds has no effect either.
    saved.statusChange.deadly_blow = 0;
    saved.deck_cards = Each<BattleUnitCardStructure>(unit.deck_cards);
    saved.statusChangeRecord = Each<StatusChangeRecordStructure>(unit.statusChangeRecord);
    return saved;
}

RDHTypes::BattleUnitData RestoreUnit(const BattleUnitDataStructure& saved) {
    if (saved.playerId == 0) return {};
    auto unit = Converted<RDHTypes::BattleUnitData>(saved);
    unit.statusChange = RestoreStatus(saved.statusChange);
    unit.statusChange->deadly_blow = 0;
    unit.statusChangeTurn = std::make_shared<RDHTypes::StatusChangeTurn>();
    unit.deck_cards = Each(saved.deck_cards, RestoreCard);
    unit.statusChangeRecord = Each<RDHTypes::StatusChangeRecord>(saved.statusChangeRecord);
    return unit;
}

}  // namespace

BattleRegulationStructure SaveRegulation(const RDHTypes::BattleRegulation& regulation) {
    auto saved = Converted<BattleRegulationStructure>(regulation);
    // The saved record does not list `cost`, so the match by name misses it. A cost of 40 is
    // stored as `cost_max` 40 and comes back as `cost` 40.
    saved.cost_max = regulation.cost;
    saved.exp = 0;
    // A raid has an `rb_id` above 0. For anything else the raid's fields are reset to those of a
    // default regulation.
    if (regulation.rb_id <= 0) CopyRaidFields(saved, {});
    return saved;
}

void RestoreRegulation(const BattleRegulationStructure& saved, RDHTypes::BattleRegulation& regulation) {
    // Taken first, because the copy overwrites `exp` with the stored 0 and, without a raid, the
    // raid's fields with stored defaults. Both are put back from here.
    const RDHTypes::BattleRegulation before = regulation;
    CopyShared(regulation, saved);
    regulation.cost = saved.cost_max;
    regulation.exp = before.exp;
    if (saved.rb_id <= 0) CopyRaidFields(regulation, before);
}

TurnHistoryStructure SaveTurn(const TurnHistory& turn) {
    return {.playedActionLengh = turn.playedActionLengh,
            .incomplete = turn.incomplete,
            .west_hp = turn.west_hp,
            .east_hp = turn.east_hp,
            .actions = Each(turn.actions, SaveAction),
            .initial_towers = Each<TowerDataStructure>(turn.initial_towers),
            .initial_units = Each(turn.initial_units, SaveUnit)};
}

// Designated initializers must follow the order of declaration, so the hit points come last here
// but earlier in SaveTurn. An absent list of units becomes an empty one.
TurnHistory RestoreTurn(const TurnHistoryStructure& saved) {
    return {.playedActionLengh = saved.playedActionLengh,
            .incomplete = saved.incomplete,
            .actions = Each(saved.actions, RestoreAction),
            .initial_towers = Each(saved.initial_towers, RestoreTower),
            .initial_units =
                saved.initial_units ? Each(*saved.initial_units, RestoreUnit) : std::vector<RDHTypes::BattleUnitData>(),
            .west_hp = saved.west_hp,
            .east_hp = saved.east_hp};
}

}  // namespace tw::SavedBattle
