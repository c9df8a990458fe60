// The acts and comments that players send into the running turn of a field battle. Nothing a device sends is taken
// on trust: the unit must be the sender's and alive, the turn his side's, the route a walk that the unit can make, the
// cell it ends on free, a skill one of the unit's own that it has the points for, and a blow or a skill aimed where
// the rules let the unit reach from where it stops.
#include <algorithm>
#include <cstdlib>

#include "base/Text.h"
#include "game/api/PlayerApi.h"
#include "game/rules/ActReach.h"
#include "game/rules/Battle.h"
#include "server/referee/BattleFields.h"
#include "server/routes/Terms.h"
#include "server/store/Grants.h"
#include "server/store/Store.h"

namespace tw::Server::Fields {
namespace {

using GameServer::eAct;
using RDHTypes::BattleHistory;
using RDHTypes::TrackData;

bool IsSameAct(const BattleHistory& posted, const BattleActBody& body) {
    if (posted.tracks != body.tracks || !posted.act) return false;
    const RDHTypes::ActData& act = *posted.act;
    return act.act == body.act.act && act.x == body.act.x && act.y == body.act.y && act.actParam == body.act.actParam;
}

bool IsKnownAct(eAct act) {
    return act == eAct::Wait || act == eAct::Attack || act == eAct::Skill || act == eAct::Tower ||
           act == eAct::RangeAttack || act == eAct::Avoid;
}

/// Where a unit stands once its posted move is made.
GridCell PlannedCell(const BattleUnit& unit, const std::vector<std::shared_ptr<BattleHistory>>& actions) {
    for (const auto& posted : actions) {
        if (posted->playerId == unit.userID && posted->deckId == unit.deckID && !posted->tracks.empty())
            return GridCell(posted->tracks.back().x, posted->tracks.back().y);
    }
    return unit.GetGridPos();
}

/// The player's entry in a running field, and the turn that runs, which his acts go into.
struct OwnRunningTurn {
    FieldEntry own;
    FieldTurn turn;
};

OwnRunningTurn RunningTurnFor(Call& call, const Field& field) {
    using GameServer::eResult;
    RefuseIf(field.Ended(), eResult::BATTLE_FIELD_ENTRY_CLOSEED);
    RefuseIf(!field.Running(), eResult::BATTLE_FIELD_NOT_STARTED);
    const auto found = EntryOf(call, field.rules.id, call.account.Id());
    RefuseIf(!found, eResult::BATTLE_NOT_ENTRY);
    return {*found, Turn(call, field.rules.id, field.rules.turn).value_or(FieldTurn{.turn = field.rules.turn})};
}

/// Where the unit's walk ends, once the walk is one that the unit can make on the map and ends on a cell that no other
/// living unit stands on or walks to this turn.
GridCell CheckedDestination(const Battle& battle, BattleUnit& unit, const std::vector<TrackData>& tracks,
                            const FieldTurn& turn) {
    using GameServer::eResult;
    for (const TrackData& step : tracks)
        RefuseIf(!battle.map.HasCell({step.x, step.y}), eResult::BATTLE_UNIT_MOVE_FAILED);
    RefuseIf(!IsWalkable(unit, tracks), eResult::BATTLE_UNIT_MOVE_FAILED);
    const GridCell destination = tracks.empty() ? unit.GetGridPos() : GridCell(tracks.back().x, tracks.back().y);
    for (BattleUnit* other : battle.units.unitList()) {
        if (other == &unit || other->isDeadTSafe() || other->IsBuilding()) continue;
        RefuseIf(PlannedCell(*other, turn.actions) == destination, eResult::BATTLE_UNIT_MOVE_FAILED);
    }
    return destination;
}

/// Refuses an act whose target the unit cannot take from `destination`: a blow or a skill that the rules do not let it
/// reach from there, a tower off the unit's cell or on ground that takes none.
void CheckActAt(const Battle& battle, BattleUnit& unit, const RDHTypes::ActData& act, GridCell destination,
                const FieldTurn& turn) {
    using GameServer::eResult;
    const eAct kind = act.act;
    if (kind == eAct::Attack || kind == eAct::RangeAttack || kind == eAct::Skill)
        CheckReach(unit, destination, act, eResult::BATTLE_TARGET_NOT_EXIST);
    if (kind == eAct::Tower) {
        // A tower goes up on free ground for towers where the unit stops, and one a cell.
        RefuseIf(unit.IsBuilding(), eResult::BATTLE_UNITTYPE_CANNOT_BUILDING);
        std::vector<RDHTypes::TowerData> towers = turn.initial_towers;
        for (const auto& posted : turn.actions) {
            if (posted->act && posted->act->act == eAct::Tower)
                towers.push_back({.x = posted->act->x, .y = posted->act->y});
        }
        RefuseIf(GridCell(act.x, act.y) != destination || !battle.CanBuildTower(destination, towers),
                 eResult::BATTLE_CANNOT_BUILDING);
    }
}

}  // namespace

void PostAct(Call& call, Field& field, const BattleActBody& body) {
    using GameServer::eResult;
    auto [own, turn] = RunningTurnFor(call, field);
    RefuseIf(body.turn != field.rules.turn, eResult::BATTLE_TURN_ENDED);
    RefuseIf(std::ranges::count(own.deckIds, body.deckId) == 0, eResult::BATTLE_UNIT_NOT_EXIST);
    RefuseIf(!IsKnownAct(body.act.act), eResult::INVALID_PARAMETERS);
    RefuseIf(own.side != field.TurnSide(field.rules.turn), eResult::BATTLE_NOT_MY_TURN);

    // One act a unit and turn: the same act sent again is the one recorded, another one comes too late.
    const auto posted = std::ranges::find_if(turn.actions, [&](const auto& act) {
        return act->playerId == call.account.Id() && act->deckId == body.deckId && (act->act || !act->tracks.empty());
    });
    if (posted != turn.actions.end()) {
        RefuseIf(!IsSameAct(**posted, body), eResult::BATTLE_TURN_ENDED);
        return;
    }

    const auto battle = Rebuild(call, field);
    BattleUnit* unit = battle->units.GetUnit(call.account.Id(), body.deckId);
    RefuseIf(!unit || unit->isDeadTSafe(), eResult::BATTLE_UNIT_NOT_EXIST);
    const GridCell destination = CheckedDestination(*battle, *unit, body.tracks, turn);
    CheckActAt(*battle, *unit, body.act, destination, turn);
    const eAct act = body.act.act;

    turn.actions.push_back(std::make_shared<BattleHistory>(
        BattleHistory{.playerId = call.account.Id(),
                      .deckId = body.deckId,
                      .tracks = body.tracks,
                      .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.deckCardId = body.act.deckCardId,
                                                                                   .actParam = body.act.actParam,
                                                                                   .y = body.act.y,
                                                                                   .act = act,
                                                                                   .x = body.act.x}),
                      .date = call.now}));
    CloseIfAllActed(call, field, turn, call.now);
    PutTurn(call, field.rules.id, turn);
}

namespace {

/// The record of one of the player's units as the running turn began; 341 for a deck that is not in his entry.
const RDHTypes::BattleUnitData& OwnUnitAtStart(const FieldEntry& entry, const FieldTurn& turn, int deckId) {
    RefuseIf(std::ranges::count(entry.deckIds, deckId) == 0, GameServer::eResult::BATTLE_UNIT_NOT_EXIST);
    const auto found = std::ranges::find_if(turn.initial_units, [&](const RDHTypes::BattleUnitData& unit) {
        return unit.playerId == entry.playerId && unit.deck_id == deckId;
    });
    RefuseIf(found == turn.initial_units.end(), GameServer::eResult::BATTLE_UNIT_NOT_EXIST);
    return *found;
}

}  // namespace

void ReportCollision(Call& call, Field& field, const HitEnemyBody& body) {
    using GameServer::eResult;
    auto [own, turn] = RunningTurnFor(call, field);
    RefuseIf(OwnUnitAtStart(own, turn, body.deckID).hp < 1, eResult::BATTLE_UNIT_NOT_EXIST);
    const std::optional<FieldEntry> enemy = EntryOf(call, field.rules.id, body.userID);
    RefuseIf(!enemy || enemy->side == own.side, eResult::BATTLE_UNIT_NOT_EXIST);
    const FieldUnitRef unit{.playerId = own.playerId, .deckId = body.deckID};
    RefuseIf(std::ranges::count(turn.collisions, unit, &FieldCollision::unit) > 0,
             eResult::BATTLE_ALREADY_HIT_THE_ENEMY);
    turn.collisions.push_back({.unit = unit, .enemyPlayerId = body.userID});
    PutTurn(call, field.rules.id, turn);
}

void PayRevival(Call& call, Field& field, int deckId) {
    auto [own, turn] = RunningTurnFor(call, field);
    RefuseIf(OwnUnitAtStart(own, turn, deckId).hp >= 1, GameServer::eResult::BATTLE_CONTINUE_NOT_RETIRED);
    const FieldUnitRef unit{.playerId = own.playerId, .deckId = deckId};
    // A device that lost the answer asks again; the revival is paid once.
    if (std::ranges::count(turn.revivals, unit) > 0) return;
    SpendGems(call.account.Record(), Terms::kLoginParams[static_cast<int>(eLoginParam::BattleContinueCost)]);
    turn.revivals.push_back(unit);
    PutTurn(call, field.rules.id, turn);
}

bool IsWalkable(BattleUnit& unit, const std::vector<TrackData>& tracks) {
    if (tracks.empty()) return true;
    // Every step costs one point of the unit's move at the least. A device's route begins on the unit's own cell, and
    // one that it could not find is its end cell twice; nothing longer is a walk, wherever its cells lie.
    const int move = unit.MovePower();
    if (std::ssize(tracks) > move + 2) return false;
    // A walk may pass through the cells of its own side, as the devices route it, but end only where the unit may
    // stop.
    const CellMapPtr reach = unit.GetMovableArea(true, true);
    const CellMapPtr passable = unit.GetPassibleArea();
    GridCell from = unit.GetGridPos();
    int steps = 0;
    for (const TrackData& step : tracks) {
        const GridCell cell(step.x, step.y);
        if (cell == from) continue;
        if (std::abs(cell.x - from.x) + std::abs(cell.y - from.y) != 1 || ++steps > move) return false;
        if (!passable || !passable->Covers(cell)) return false;
        from = cell;
    }
    return reach && reach->Covers(from);
}

BattleSkillParam::Ptr CheckSkill(const BattleUnit& unit, const RDHTypes::ActData& act) {
    using GameServer::eResult;
    for (const int slot : {0, 1}) {
        const int owned = unit.GetBattleSkillID(slot);
        if (owned < 0 || owned / 1000 != act.actParam / 1000) continue;
        const auto skill = unit.GetBattleSkill(slot);
        RefuseIf(!skill, eResult::BATTLE_SKILL_NOT_EXIST);
        RefuseIf(unit.skillpoint < skill->m_SkillPoint, eResult::BATTLE_SKILL_POINT_SHORTAGE);
        return skill;
    }
    Refuse(eResult::BATTLE_SKILL_NOT_EXIST);
}

void CheckReach(BattleUnit& unit, GridCell from, const RDHTypes::ActData& act, GameServer::eResult noTarget) {
    using GameServer::eResult;
    const GridCell aim(act.x, act.y);
    const RDHTypes::StatusChange& status = unit.GetStatusChange();
    if (act.act == eAct::Skill) {
        RefuseIf(status.seal_skill != 0, eResult::BATTLE_STATUS_CHANGE_SEALSKILL);
        const BattleSkillParam::Ptr skill = CheckSkill(unit, act);
        // A skill aimed where it cannot reach finds nobody there to take.
        RefuseIf(SkillReach(unit, from, *skill, aim) != eActReach::Reaches, noTarget);
        return;
    }
    RefuseIf(status.disable_attack != 0, eResult::BATTLE_ATTACK_DISABLED);
    const eActReach reach = AttackReach(unit, from, aim);
    RefuseIf(reach == eActReach::NoTarget, noTarget);
    RefuseIf(reach == eActReach::OutOfReach, eResult::BATTLE_ATTACK_DISABLED);
}

void RefuseIfBadComment(const std::string& message) {
    RefuseIf(message.empty(), GameServer::eResult::INVALID_PARAMETERS);
    RefuseIf(Text::Length(message) > kMostCommentCharacters, GameServer::eResult::LONG_WORD);
}

void PostComment(Call& call, Field& field, int deckId, const std::string& message) {
    auto [own, turn] = RunningTurnFor(call, field);
    RefuseIf(std::ranges::count(own.deckIds, deckId) == 0, GameServer::eResult::BATTLE_UNIT_NOT_EXIST);
    RefuseIfBadComment(message);
    const auto said = std::ranges::count_if(turn.actions, [&](const std::shared_ptr<BattleHistory>& posted) {
        return posted->playerId == own.playerId && !posted->message.empty();
    });
    RefuseIf(said >= kMostCommentsPerTurn, GameServer::eResult::UNAVAILABLE);
    turn.actions.push_back(std::make_shared<BattleHistory>(
        BattleHistory{.playerId = call.account.Id(), .deckId = deckId, .message = message, .date = call.now}));
    PutTurn(call, field.rules.id, turn);
}

void TakeCellForTest(Call& call, int x, int y) {
    const GridCell cell(x, y);
    for (const SqlRow& row : call.store.Run("SELECT id FROM battle_fields")) {
        std::optional<Field> field = Load(call, static_cast<int>(AsInt(row[0])));
        if (!field || !field->Running()) continue;
        FieldTurn turn = Turn(call, field->rules.id, field->rules.turn).value_or(FieldTurn{.turn = field->rules.turn});
        const auto battle = Rebuild(call, *field);
        BattleUnit* nearest = nullptr;
        const auto distance = [&](const BattleUnit& unit) {
            return std::abs(unit.GetGridPos().x - x) + std::abs(unit.GetGridPos().y - y);
        };
        for (BattleUnit* unit : battle->units.CorpsList(BattleUtil::GetCorps(field->TurnSide(turn.turn)))) {
            if (unit->userID < kComputerLordIds || unit->isDeadTSafe() || unit->IsBuilding()) continue;
            if (!nearest || distance(*unit) < distance(*nearest)) nearest = unit;
        }
        if (!nearest) continue;
        std::erase_if(turn.actions, [&](const std::shared_ptr<BattleHistory>& posted) {
            return posted->playerId == nearest->userID && posted->deckId == nearest->deckID;
        });
        turn.actions.push_back(std::make_shared<BattleHistory>(
            BattleHistory{.playerId = nearest->userID,
                          .deckId = nearest->deckID,
                          .tracks = nearest->GetTrackData(cell),
                          .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.act = eAct::Wait}),
                          .date = call.now}));
        PutTurn(call, field->rules.id, turn);
    }
}

}  // namespace tw::Server::Fields
