// Inside the server's sieges only: what the sieges' store shares with their referee, the readings and makers of a
// siege's unit records, and the referee that works through what is due in one request.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/Random.h"
#include "server/ServerContent.h"
#include "server/referee/BattleMaps.h"
#include "server/referee/Sieges.h"

namespace tw {
class Battle;
class BattleUnit;
}  // namespace tw

namespace tw::Server {

/// The store's key of an id.
inline int64_t Key(int value) {
    return static_cast<int64_t>(value);
}

bool IsBuilding(const RDHTypes::WTBUnitData& unit);
bool IsGarrison(const RDHTypes::WTBUnitData& unit);
bool IsAlive(const RDHTypes::WTBUnitData& unit);
/// A tower that a lord raised: a building of his side, which the garrison may strike down.
bool IsTower(const RDHTypes::WTBUnitData& unit);
int MaxHp(const RDHTypes::WTBUnitData& unit);
/// Width and height of a building's footprint, as the devices draw it.
glm::ivec2 Footprint(const RDHTypes::WTBUnitData& unit);
/// The treasure box that a side's fierce points have reached.
RDHTypes::TreasureBoxLvData BoxOf(int points);
/// A commander's unit with the card's statistics at the level, at full strength and not yet on the map.
RDHTypes::WTBUnitData CommanderUnit(int cardId, int lv, GameServer::eSide side);
/// A building of the castle where the plan places it.
RDHTypes::WTBUnitData BuildingUnit(const SiegeBuildingPlan& plan);
/// The fierce points that felling a unit of the castle earns, which its badge shows: a tenth of its soldiers at full
/// strength, at least 1 (a record's 0 would read as 100).
int GarrisonValor(int soldiers);
/// The fierce points that felling the unit earns, as the devices read its record.
int ValorOf(const RDHTypes::WTBUnitData& unit);

/// The referee of one request: the siege, its plan and the map, and a random source that follows from the siege and
/// its log, so that the same events give the same entries.
class Referee {
public:
    Referee(Call& call, Siege& siege, const SiegePlan& plan)
        : m_call(call),
          m_siege(siege),
          m_plan(plan),
          m_map(FindBattleMap(call.content.folder, plan.map_id)),
          m_random(static_cast<uint64_t>(siege.seed) * 7919 + static_cast<uint64_t>(siege.lastHistory)) {}

    void Advance(DateTime now);
    void Enter(const SiegeLord& lord, RDHTypes::WTBUnitData unit, const std::string& comment, DateTime at);
    /// The player's act after the walk of `tracks`, which the rules must allow now.
    void PlayerAct(SiegeLord& lord, const std::vector<RDHTypes::TrackData>& tracks, const RDHTypes::ActData& act,
                   DateTime at);
    void Revive(SiegeLord& lord, DateTime at);
    void Retire(SiegeLord& lord, int param, DateTime at);

private:
    // Events, each at its own time.
    void StartBattle(DateTime at);
    void End(GameServer::eWTBattleResult result, GameServer::eWTBattleResultReason reason, DateTime at);
    void ComputerEnters(DateTime at);
    void ComputerActs(SiegeLord& lord, RDHTypes::WTBUnitData& unit, DateTime at);
    void MissedTurn(SiegeLord& lord, DateTime at);
    void GarrisonActs(DateTime at);

    /// A player's lord brings the soldiers of his whole squad, as the devices count them for its unit and its
    /// breakdown; a computer's lord comes with the soldiers of its one commander.
    void CountSquad(RDHTypes::WTBUnitData& unit) const;
    /// The skill of the player's town lord takes hold on his unit as it enters the siege, whose statuses stay until a
    /// blow or a skill changes them.
    void TakeTownLord(const SiegeLord& lord, RDHTypes::WTBUnitData& unit) const;
    /// The siege as the battle's rules see it: its map and every unit.
    std::unique_ptr<Battle> Rules() const;
    /// The unit of the rules that a siege unit stands for.
    static BattleUnit* RulesUnit(Battle& battle, const RDHTypes::WTBUnitData& unit);
    /// Resolves the acts posted to `battle` by its rules, takes over what they did to the siege's units, and returns
    /// one entry for each act, with the drops of the boxes won. Falls, the keep's among them, are handled here.
    std::vector<RDHTypes::WTBHistory> Resolve(Battle& battle, DateTime at);
    void StopShortOfHeldCells(Battle& battle, DateTime at) const;
    /// What the devices are told of an act, once the rules have taken over `actsTaken` acts with it.
    static RDHTypes::WTBHistory DevicesEntry(Battle& battle, const RDHTypes::BattleHistory& act, int actsTaken);
    /// Books the units that the entry's act felled, against the soldiers that each unit had before it: a lord earns
    /// his side the fierce points of each rival unit that falls to him, and a box for each of the garrison.
    void CreditFalls(Battle& battle, int actsTaken, std::map<int, int>& hpBefore, RDHTypes::WTBHistory& entry);
    void TakeOverUnits(Battle& battle, DateTime at);
    /// Each acting unit gains its points for the act, less the cost of a skill that it used.
    void SpendSkillPoints(const Battle& battle, const std::vector<RDHTypes::WTBHistory>& entries);
    /// Makes a unit of every tower that the resolved acts began, and gives it to the build's entry.
    void RaiseTowers(const std::vector<std::shared_ptr<RDHTypes::BattleHistory>>& acts,
                     std::vector<RDHTypes::WTBHistory>& entries);
    /// The tower's record takes its unit's soldiers; a fallen one is struck off.
    void KeepTowerRecord(const RDHTypes::WTBUnitData& unit);
    /// The towers' units take the rounds that their records have left.
    void KeepTowerCounts();
    bool IsFree(glm::ivec2 cell, const RDHTypes::WTBUnitData& mover, DateTime at) const;
    /// Whether a fallen lord other than the mover keeps the cell at `at`, while he may still pay to stand up on it.
    bool IsKept(glm::ivec2 cell, int moverUid, DateTime at) const;
    /// Whether a standing building covers the cell, other than a tower of the mover's side, in which he may stand.
    bool IsOnBuilding(glm::ivec2 cell, const RDHTypes::WTBUnitData& mover) const;
    /// Writes the entry with the siege's state after it.
    void Log(RDHTypes::WTBHistory entry);
    /// The acting unit has done; the next in order begins its turn at `at`, once the devices have shown what concerns
    /// him of the entries that the act made, behind all that they were still playing.
    void PassTurn(int uid, DateTime at, const std::vector<RDHTypes::WTBHistory>& entries = {});
    /// The devices play a batch of entries logged at `at` for `length` once they are through the batches before it;
    /// returns when they take it up.
    DateTime Played(DateTime at, TimeSpan length);
    /// The acting lord's time runs from `at`.
    void BeginTurnAt(DateTime at);
    void DropFromOrder(int uid);

    Call& m_call;
    Siege& m_siege;
    const SiegePlan& m_plan;
    std::shared_ptr<const BattleMapFile> m_map;
    Random m_random;
};

}  // namespace tw::Server
