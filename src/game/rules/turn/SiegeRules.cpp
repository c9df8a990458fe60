/*
 * Turns the records of a siege into units of the battle rules and runs the acts posted for them as
 * a single turn. `SiegeUnitFromRecord` takes one of two paths, a building made from its data or a
 * commander made through `SiegeCommanderRecord` and `UnitFromRecord`, and then lays the siege's
 * own state over either. `ResolveSiegeActs` leaves its outcome in the battle as turn 1 and in the
 * caller's towers. A refused record gives a null pointer, so callers must test the result before
 * they use it.
 */
#include "game/rules/turn/SiegeRules.h"

#include <algorithm>

#include "game/master/cpu_building_unit.h"
#include "game/rules/turn/TurnResolver.h"
#include "game/rules/turn/UnitRecords.h"

namespace tw {

namespace {

/// The building row that a building's record stands for.
cpu_building_unit::Ptr CpuBuildingOf(const RDHTypes::BattleBuildingData& data) {
    auto row = std::make_shared<CpuBuildingRow>();
    row->m_Name = data.name;
    // Type ids in the record run one above the values of `eUnitType`: a typeID of 5 becomes enum
    // value 4.
    row->m_typeID = static_cast<eUnitType>(data.typeID - 1);
    row->m_Level = data.lv;
    row->m_Soldier = data.soldier;
    row->m_Attack = data.attack;
    row->m_Defence = data.defence;
    row->m_Intelligence = data.intelligence;
    row->m_Range = data.range;
    row->m_AttackType = static_cast<cpu_building_unit::AttackType>(data.attackType);
    row->m_ScoutArea = data.scoutArea;
    row->m_GridScale = static_cast<BattleUtil::eGridScale>(data.gridScale);
    // Each slot is written, so a short list leaves none unset: with two skills, slots 0 and 1 take
    // them and the rest hold -1. Skills past `SkillNum` are ignored.
    for (int slot = 0; slot < cpu_building_unit::SkillNum; ++slot)
        row->m_BattleSkillID[slot] = slot < std::ssize(data.skills) ? data.skills[slot] : -1;
    for (int slot = 0; slot < cpu_building_unit::AnimMax; ++slot)
        row->m_AnimID[slot] = slot < std::ssize(data.anim) ? data.anim[slot] : -1;
    return row;
}

// A side that is neither East nor West falls to the Enemy corps.
BattleUtil::eCorps CorpsOf(GameServer::eSide side) {
    using BattleUtil::eCorps;
    return side == GameServer::eSide::East   ? eCorps::East
           : side == GameServer::eSide::West ? eCorps::West
                                             : eCorps::Enemy;
}

/// A siege's fierce points when the record has none.
constexpr int kDefaultValor = 100;

}  // namespace

RDHTypes::BattleUnitData SiegeCommanderRecord(const RDHTypes::WTBUnitData& unit) {
    RDHTypes::BattleUnitData record;
    record.playerId = unit.playerId;
    record.deck_id = unit.deckId;
    record.name = unit.name;
    // Only two sides come out of here, so a unit of neither is written down as East. Its real
    // corps is not lost: `SiegeUnitFromRecord` passes it to `UnitFromRecord` beside this record.
    record.side = unit.side == GameServer::eSide::West ? GameServer::eSide::West : GameServer::eSide::East;
    record.deck_cards = unit.deck_cards;
    record.deck_gearId = unit.deck_gearId;
    record.deck_gearLv = unit.deck_gearLv;
    record.deck_gearExtraAbilities = unit.deck_gearExtraAbilities;
    record.job_type = unit.job_type;
    record.x = unit.x;
    record.y = unit.y;
    record.hp = unit.hp;
    record.hp_beforeRecovery = unit.hp_beforeRecovery;
    record.sp = unit.sp;
    record.avoid_state = unit.avoid_state;
    record.presence = unit.presence;
    record.revive_gear_flg = unit.revive_gear_flg;
    // A missing status becomes a fresh one, so the pointer is not null in the result. An existing
    // status is shared with the siege's record, not copied.
    record.statusChange = unit.statusChange ? unit.statusChange : std::make_shared<RDHTypes::StatusChange>();
    record.statusChangeTurn = unit.statusChangeTurn;
    record.statusChangeRecord = unit.statusChangeRecord;
    return record;
}

std::shared_ptr<BattleUnit> SiegeUnitFromRecord(Battle& battle, const RDHTypes::WTBUnitData& record) {
    std::shared_ptr<BattleUnit> made;
    const BattleUtil::eCorps corps = CorpsOf(record.side);
    if (record.buildingType != 0) {
        if (!record.buildingData) return nullptr;
        const auto row = CpuBuildingOf(*record.buildingData);
        made = std::make_shared<BattleUnit>(battle, corps, row->m_typeID, row);
        // A footprint code past the known ones leaves the size as it is.
        const int footprint = record.buildingData->gridScale;
        if (footprint >= 0 && footprint <= static_cast<int>(BattleUtil::eGridScale::Eight))
            made->size = BattleUtil::GetGridScaleSize(static_cast<BattleUtil::eGridScale>(footprint));
        // The maximum is at least 1, even for a building recorded without soldiers. The current HP
        // is set from the record further down.
        made->maxHP = made->maxHP_origin = std::max(1, record.buildingData->soldier);
        made->userName = record.buildingData->name;
        // A castle's buildings stand and shoot at what comes within their reach, at the battle's level of the enemy.
        made->SetupMembers(0, BattleUnit::eAIType::NoMove);
        if (record.statusChange) made->SetStatusChange(record.statusChange);
    } else {
        if (record.deck_cards.empty()) return nullptr;
        // The garrison is made up as the enemy: neither the shared job of its squad nor a favoured commander
        // strengthens it.
        made = UnitFromRecord(battle, SiegeCommanderRecord(record), corps);
        // A positive `str` replaces the maximum that came with the deck; 0 or less keeps that one.
        if (record.str > 0) made->maxHP = made->maxHP_origin = record.str;
        made->userName = record.name;
    }
    // From here on both kinds of unit are treated alike. This follows the branches so that the
    // siege's running values replace those set while the unit was made.
    made->userID = record.playerId;
    made->deckID = record.deckId;
    made->serialID = record.uid;
    made->HP = record.hp;
    made->HP_beforeRecovery = record.hp_beforeRecovery;
    made->skillpoint = record.sp;
    // A valor of 0 counts as absent and gives 100, while 40 stays 40.
    made->fiercePoint = record.valor == 0 ? kDefaultValor : record.valor;
    made->direction = corps == BattleUtil::eCorps::East ? eDirection::eLT : eDirection::eRT;
    made->SetGridPos({record.x, record.y});
    made->gridPosBeforeMove = made->GetGridPos();
    return made;
}

std::vector<std::shared_ptr<RDHTypes::BattleHistory>> ResolveSiegeActs(Battle& battle,
                                                                       std::vector<RDHTypes::TowerData>& towers) {
    battle.turnCount = 1;
    // Index 0 stays null so that turn 1 sits at index 1. Histories of an earlier call are dropped
    // from the battle here.
    battle.turnHistories.assign(2, nullptr);
    battle.turnHistories[1] = std::make_shared<TurnHistory>();
    battle.turnHistories[1]->initial_towers = towers;
    TurnResolver resolver(battle);
    resolver.ResolvePostedActs();
    // The caller's list now shows the towers as the acts left them; the opening state remains in
    // `initial_towers`.
    towers = resolver.towers();
    return battle.turnHistories[1]->actions;
}

}  // namespace tw
