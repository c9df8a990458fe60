/*
 * Runs timed siege rounds in which lords take turns against a garrison. Nothing works on a timer:
 * a round is stored as JSON, and Load reads it, lets a Referee play what fell due since the last
 * request, each event at its own time, and saves it. Enter, Act, Continue and Retire then change
 * the loaded siege in memory, so their caller must save it afterwards. Each event also writes a
 * numbered history entry at once, and that number tells whether a device has seen the latest
 * state.
 */
#include "server/Sieges.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "game/master/CardParam.h"
#include "game/rules/BattleUtil.h"
#include "platform/Files.h"
#include "server/BattleFields.h"
#include "server/BattleMaps.h"
#include "server/ServerContent.h"
#include "server/Store.h"

namespace tw::Server {

using GameServer::eAct;
using GameServer::eSide;
using GameServer::eWTBattleResult;
using GameServer::eWTBattleResultReason;
using GameServer::eWTBattleStatus;
using RDHTypes::WTBHistory;
using RDHTypes::WTBUnitData;

namespace {

/// Rounds are counted from here.
const DateTime kRoundAnchor(2026, 1, 1);
/// A computer-played lord thinks this long before it acts.
constexpr double kComputerThinkSeconds = 4;
// Limits both a computer lord's march and the route that a player sends.
constexpr int kMoveCells = 4;
constexpr int kGarrisonMoveCells = 3;
/// Skill points that a lord's unit gains with each of its acts, and what its strong blow costs.
constexpr int kSkillPointsPerAct = 1;
// A unit that starts with no points has 3 after three acts and can strike strongly on its fourth;
// it then holds 3 - 3 + 1 = 1.
constexpr int kSkillCost = 3;
// The keep's type as the plan counts it. Units carry the plan's type plus one, so the keep's unit
// has type 8.
constexpr int kKeep = 7;
/// Fierce points per box level, and the highest level.
constexpr int kPointsPerBoxLevel = 1000;
constexpr int kBoxLevelMax = 5;
/// The retirement of a lord sent away for missed turns.
constexpr int kEjectedParam = 4;
/// Listed this long after a round's end.
constexpr TimeSpan kListedAfterEnd = TimeSpan::FromMinutes(10);
/// A missing `valor` reads as this many fierce points.
constexpr int kDefaultValor = 100;
/// The longest chain of due events that one request works through; a round has far fewer.
constexpr int kEventsMax = 100'000;

// The outer object of sieges.json, there to let the JSON mapper read the list.
struct PlanFile {
    std::vector<SiegePlan> sieges;
    FIELDS(sieges);
};

int64_t Key(int value) {
    return static_cast<int64_t>(value);
}

// Type 0 marks a commander. BuildingUnit adds one to the plan's type so that the plan's type 0
// still counts as a building.
bool IsBuilding(const WTBUnitData& unit) {
    return unit.buildingType != 0;
}

// Whoever belongs to neither side of the lords is garrison. This split decides who is a foe, who
// earns points and whose fall brings a box.
bool IsGarrison(const WTBUnitData& unit) {
    return unit.side != eSide::East && unit.side != eSide::West;
}

// The fallen stay in the siege's list with 0 hp, so a search through the units must ask this
// first.
bool IsAlive(const WTBUnitData& unit) {
    return unit.hp >= 1;
}

// A building's figures come from its building data and a commander's from the unit itself; the
// next two functions choose in the same way.
int MaxHp(const WTBUnitData& unit) {
    return IsBuilding(unit) && unit.buildingData ? unit.buildingData->soldier : unit.str;
}
int AttackOf(const WTBUnitData& unit) {
    return IsBuilding(unit) && unit.buildingData ? unit.buildingData->attack : unit.atk;
}
int DefenceOf(const WTBUnitData& unit) {
    return IsBuilding(unit) && unit.buildingData ? unit.buildingData->defence : unit.def;
}
/// How far a unit strikes: a building by its range, a commander at arm's length.
int ReachOf(const WTBUnitData& unit) {
    return IsBuilding(unit) && unit.buildingData ? unit.buildingData->range : 1;
}

/// Width and height of a building's footprint, as the devices draw it.
glm::ivec2 Footprint(const WTBUnitData& unit) {
    // A unit's x and y are the lowest corner of its footprint, which stretches from there toward
    // higher x and y.
    if (!IsBuilding(unit) || !unit.buildingData) return {1, 1};
    return BattleUtil::GetGridScaleSize(static_cast<BattleUtil::eGridScale>(unit.buildingData->gridScale));
}

/// Cells between a cell and the nearest cell of a unit's footprint, counted as steps along the grid.
int Distance(const WTBUnitData& unit, glm::ivec2 cell) {
    // Each axis adds nothing while the cell lies within the footprint's span. For a 2 by 2
    // building at (5, 5) and the cell (8, 4), dx is 8 - 6 = 2 and dy is 5 - 4 = 1, so the distance
    // is 3. A cell inside the footprint has distance 0.
    const glm::ivec2 size = Footprint(unit);
    const int dx = std::max({unit.x - cell.x, 0, cell.x - (unit.x + size.x - 1)});
    const int dy = std::max({unit.y - cell.y, 0, cell.y - (unit.y + size.y - 1)});
    return dx + dy;
}

/// A card's statistic at a level: its base and its gain spread evenly up to level 100.
int AtLevel(int base, int gain, int lv) {
    // The product is formed before the division, so small gains are not lost to rounding. Base
    // 1000 and gain 500 give 1250 at level 50 and 1005 at level 1; levels above 100 count as 100.
    return base + gain * std::clamp(lv, 1, 100) / 100;
}

// 0 to 999 points give level 1, 1000 give level 2, and from 4000 on it stays at 5.
int BoxLevel(int points) {
    return std::clamp(1 + points / kPointsPerBoxLevel, 1, kBoxLevelMax);
}

RDHTypes::TreasureBoxLvData BoxOf(int points) {
    const int lv = BoxLevel(points);
    return {.lv = lv, .type = lv, .message = {}};
}

// Builds a commander at full strength from one card. The caller still has to set the uid and the
// cell, and for a lord the player and the deck.
WTBUnitData CommanderUnit(int cardId, int lv, eSide side) {
    WTBUnitData unit;
    unit.side = side;
    unit.deck_cards.push_back({.cardId = cardId, .lv = lv});
    unit.job_type = -1;
    // For an unknown card the name and the statistics keep the unit's defaults.
    if (const auto card = CardParam::Get(cardId)) {
        unit.name = card->m_Name;
        unit.str = AtLevel(card->m_Soldier, card->m_SoldierGrow, lv);
        unit.atk = AtLevel(card->m_Attack, card->m_AttackGrow, lv);
        unit.def = AtLevel(card->m_Defence, card->m_DefenceGrow, lv);
    }
    // Must follow the strength above, since a new unit starts with all its soldiers.
    unit.hp = unit.hp_beforeRecovery = unit.str;
    unit.valor = kDefaultValor;
    // Copies of the unit made in memory share this object, as the copy holds the same pointer.
    unit.statusChange = std::make_shared<RDHTypes::StatusChange>();
    return unit;
}

// Returns 0 when there is no card or the card is unknown; ComputerActs takes 0 to mean that no
// strong blow is possible.
int FirstSkillOf(const WTBUnitData& unit) {
    if (unit.deck_cards.empty()) return 0;
    const auto card = CardParam::Get(unit.deck_cards.front().cardId);
    return card ? card->m_BattleSkill1 : 0;
}

WTBUnitData BuildingUnit(const SiegeBuildingPlan& plan) {
    WTBUnitData unit;
    unit.side = eSide::Enemy;
    unit.name = plan.name;
    unit.buildingType = plan.type + 1;
    unit.buildingData =
        std::make_shared<RDHTypes::BattleBuildingData>(RDHTypes::BattleBuildingData{.typeID = plan.type + 1,
                                                                                    .name = plan.name,
                                                                                    .lv = plan.lv,
                                                                                    .soldier = plan.soldier,
                                                                                    .attack = plan.attack,
                                                                                    .defence = plan.defence,
                                                                                    .intelligence = plan.intelligence,
                                                                                    .attackType = plan.attackType,
                                                                                    .range = plan.range,
                                                                                    .scoutArea = plan.scoutArea,
                                                                                    .skills = plan.skills,
                                                                                    .gridScale = plan.gridScale,
                                                                                    .dir = 0,
                                                                                    .anim = plan.anim});
    unit.x = plan.x;
    unit.y = plan.y;
    // The plan's soldiers are written to the unit as well as to its building data, so both give
    // the same strength.
    unit.str = plan.soldier;
    unit.hp = unit.hp_beforeRecovery = plan.soldier;
    unit.valor = kDefaultValor;
    unit.statusChange = std::make_shared<RDHTypes::StatusChange>();
    return unit;
}

std::shared_ptr<RDHTypes::ActData> ActAt(eAct act, int x, int y, int param = 0) {
    auto data = std::make_shared<RDHTypes::ActData>();
    data->act = act;
    data->x = x;
    data->y = y;
    data->actParam = param;
    return data;
}

/// The state of the unit that acts next, as a history entry carries it.
std::shared_ptr<RDHTypes::WTBUnitVariableParam> ParamOf(const WTBUnitData& unit) {
    return std::make_shared<RDHTypes::WTBUnitVariableParam>(
        RDHTypes::WTBUnitVariableParam{.uid = unit.uid,
                                       .hp = unit.hp,
                                       .hpBefore = unit.hp_beforeRecovery,
                                       .sp = unit.sp,
                                       .statusChange = unit.statusChange,
                                       .statusChangeRecord = unit.statusChangeRecord});
}

/// The referee of one request: the siege, its plan and the map, and a random source that follows from the siege and
/// its log, so that the same events give the same entries.
class Referee {
public:
    // Lives for one request and holds references, so the siege and the plan must outlive it. The
    // map may be missing; IsFree then finds no free cell and nobody marches.
    Referee(Call& call, Siege& siege, const SiegePlan& plan)
        : m_call(call),
          m_siege(siege),
          m_plan(plan),
          m_map(FindBattleMap(call.content.folder, plan.map_id)),
          m_random(static_cast<uint64_t>(siege.seed) * 7919 + static_cast<uint64_t>(siege.lastHistory)) {}

    void Advance(DateTime now);
    void Enter(const SiegeLord& lord, WTBUnitData unit, const std::string& comment, DateTime at);
    void PlayerAct(SiegeLord& lord, const SiegeActBody& body, DateTime at);
    void Revive(SiegeLord& lord, DateTime at);
    void Retire(SiegeLord& lord, int param, DateTime at);

private:
    // Events, each at its own time.
    void StartBattle(DateTime at);
    void End(eWTBattleResult result, eWTBattleResultReason reason, DateTime at);
    void ComputerEnters(DateTime at);
    void ComputerActs(SiegeLord& lord, WTBUnitData& unit, DateTime at);
    void MissedTurn(SiegeLord& lord, DateTime at);
    void GarrisonActs(DateTime at);

    /// Moves `unit` up to `cells` steps toward `goal` through free cells, and returns the route.
    std::vector<RDHTypes::TrackData> Approach(WTBUnitData& unit, const WTBUnitData& goal, int cells);
    bool IsFree(glm::ivec2 cell, const WTBUnitData& mover) const;
    /// The living unit of the other camp nearest to `unit`, or null.
    WTBUnitData* NearestFoe(const WTBUnitData& unit);
    /// One blow with its result; a fallen target is handled here.
    RDHTypes::ActResult Strike(WTBUnitData& attacker, WTBUnitData& target, float factor, WTBHistory& entry,
                               DateTime at);
    /// Writes the entry with the siege's state after it.
    void Log(WTBHistory entry);
    /// The acting unit has done; the next in order begins its turn at `at`.
    void PassTurn(int uid, DateTime at);
    void DropFromOrder(int uid);

    Call& m_call;
    Siege& m_siege;
    const SiegePlan& m_plan;
    std::shared_ptr<const BattleMapFile> m_map;
    Random m_random;
};

bool Referee::IsFree(glm::ivec2 cell, const WTBUnitData& mover) const {
    if (!m_map || cell.x < 0 || cell.y < 0 || cell.x >= m_map->width || cell.y >= m_map->height) return false;
    const WTBUnitData* there = Sieges::UnitAt(m_siege, cell.x, cell.y);
    // A living unit blocks its whole footprint, but the mover's own cell counts as free. That lets
    // a route lead back over the cell on which the mover still stands.
    if (there) return there->uid == mover.uid;
    // A fallen lord who may still pay to go on keeps his cell, since he stands up again on it.
    return std::ranges::none_of(m_siege.lords, [&](const SiegeLord& lord) {
        const WTBUnitData* unit = lord.fellAt && lord.uid != mover.uid ? m_siege.Unit(lord.uid) : nullptr;
        return unit && unit->x == cell.x && unit->y == cell.y;
    });
}

// Distance is taken from the unit's own corner cell to the nearest cell of the other's footprint.
// On a tie the earlier one in the siege's list is chosen, as only a smaller distance replaces the
// best.
WTBUnitData* Referee::NearestFoe(const WTBUnitData& unit) {
    WTBUnitData* nearest = nullptr;
    int best = 0;
    for (WTBUnitData& other : m_siege.units) {
        if (!IsAlive(other) || IsGarrison(other) == IsGarrison(unit)) continue;
        const int distance = Distance(other, {unit.x, unit.y});
        if (!nearest || distance < best) {
            nearest = &other;
            best = distance;
        }
    }
    return nearest;
}

// A greedy march: each step must bring the unit nearer, so it never walks around an obstacle but
// halts in front of it. Steps along x are tried first and win ties. From (0, 0) to a commander at
// (3, 2) on open ground it goes (1, 0), (2, 0), (3, 0), (3, 1) and stands next to him after 4
// steps.
std::vector<RDHTypes::TrackData> Referee::Approach(WTBUnitData& unit, const WTBUnitData& goal, int cells) {
    std::vector<RDHTypes::TrackData> route;
    static constexpr glm::ivec2 kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int step = 0; step < cells && Distance(goal, {unit.x, unit.y}) > 1; ++step) {
        glm::ivec2 best{unit.x, unit.y};
        int bestDistance = Distance(goal, best);
        for (const glm::ivec2& offset : kSteps) {
            const glm::ivec2 cell = glm::ivec2{unit.x, unit.y} + offset;
            if (!IsFree(cell, unit)) continue;
            const int distance = Distance(goal, cell);
            if (distance < bestDistance) {
                best = cell;
                bestDistance = distance;
            }
        }
        if (best == glm::ivec2{unit.x, unit.y}) break;
        // The route starts with the cell that the unit leaves, added on the first real step. An
        // empty route therefore means that the unit did not move, which GarrisonActs relies on.
        if (route.empty()) route.push_back({.y = unit.y, .x = unit.x});
        unit.x = best.x;
        unit.y = best.y;
        route.push_back({.y = unit.y, .x = unit.x});
    }
    return route;
}

RDHTypes::ActResult Referee::Strike(WTBUnitData& attacker, WTBUnitData& target, float factor, WTBHistory& entry,
                                    DateTime at) {
    // A blow is worth a quarter of twice the attack over the defence, at least a tenth of the attack, and a little
    // chance on top.
    const int attack = AttackOf(attacker);
    // Attack 1000 against defence 800 gives (2000 - 800) / 4 = 300. Against defence 2000 the
    // formula gives 0 and the tenth, 100, counts instead.
    const int base = std::max(attack / 10, (attack * 2 - DefenceOf(target)) / 4);
    const int spread = m_random.Range(0, attack / 10 + 1);
    // Base 300 and spread 50 give 350, or 525 with the strong blow's factor of 1.5. A blow costs
    // at least one soldier, even when the attack is 0.
    const int damage = std::max(1, static_cast<int>(static_cast<float>(base + spread) * factor));
    target.hp_beforeRecovery = target.hp;
    // Strength stops at 0, while the result reports the full damage, which can be more than the
    // target had left.
    target.hp = std::max(0, target.hp - damage);
    RDHTypes::ActResult result{.playerId = target.playerId,
                               .deckId = target.deckId,
                               .damage = damage,
                               .remainHp = target.hp,
                               .hp = MaxHp(target),
                               .statusChange = target.statusChange};
    // Only the lords earn points: a blow of 525 adds 52 both to the unit's valor and to its side's
    // total. East's total has index 0, West's index 1.
    if (!IsGarrison(attacker)) {
        attacker.valor += damage / 10;
        m_siege.fiercePoints[attacker.side == eSide::West ? 1 : 0] += damage / 10;
    }
    if (IsAlive(target)) return result;

    // A garrison unit felled by a lord leaves a box. A building's box follows its level, held
    // between 1 and 6; a commander's is 1. It goes both to the lord and into the entry, so the
    // caller must log the entry after the blow.
    if (IsGarrison(target)) {
        if (SiegeLord* lord = m_siege.LordOfUnit(attacker.uid)) {
            const int box = IsBuilding(target) && target.buildingData ? std::clamp(target.buildingData->lv, 1, 6) : 1;
            lord->drops.push_back(box);
            entry.drops.push_back(
                {.playerId = attacker.playerId, .deckId = attacker.deckId, .uid = target.uid, .type = box});
        }
        DropFromOrder(target.uid);
        // The fall of the keep ends the siege at once, whatever else of the garrison still stands.
        if (target.buildingType == kKeep + 1) End(eWTBattleResult::WIN_EAST, eWTBattleResultReason::FALL, at);
        return result;
    }
    if (SiegeLord* lord = m_siege.LordOfUnit(target.uid)) {
        // Starts the time in which Continue accepts the lord. He loses his turns, but his unit
        // stays in the list with 0 hp, so that Revive can raise it where it fell.
        lord->fellAt = at;
        DropFromOrder(target.uid);
    }
    return result;
}

void Referee::Log(WTBHistory entry) {
    // Entries are numbered without gaps within a siege. Log has to be an event's last step, after
    // the turn has passed, because the entry records the order, the next unit and the points as
    // the event leaves them.
    entry.id = ++m_siege.lastHistory;
    entry.turns = m_siege.order;
    if (!m_siege.order.empty()) {
        if (const WTBUnitData* next = m_siege.Unit(m_siege.order.front())) entry.nextParam = ParamOf(*next);
    }
    entry.FPs = {m_siege.fiercePoints[0], m_siege.fiercePoints[1]};
    entry.boxLvs = {BoxOf(m_siege.fiercePoints[0]), BoxOf(m_siege.fiercePoints[1])};
    // The acting unit is looked up by uid, so it must still be in the list when its entry is
    // logged.
    if (const WTBUnitData* actor = m_siege.Unit(entry.uid)) {
        entry.presence = actor->presence;
        entry.avoid_state = actor->avoid_state;
        entry.valor = actor->valor;
        // Garrison units never stand in the order, so `nextParam` cannot carry their state and the
        // entry gets it here.
        if (IsGarrison(*actor)) entry.enemyParam = ParamOf(*actor);
    }
    // The entry is stored at once, while the siege itself is written only by Save.
    m_call.store.Run("INSERT INTO siege_history(siege, id, value) VALUES(?, ?, ?)",
                     {Key(m_siege.id), Key(entry.id), JsonMapper::ToJson(entry)});
}

void Referee::DropFromOrder(int uid) {
    std::erase(m_siege.order, uid);
}

// The unit goes to the back: [1, 2, 3] becomes [2, 3, 1] after unit 1. If the uid is no longer in
// the order, as after a blow that ended the siege, nothing is turned and only the clock is set.
void Referee::PassTurn(int uid, DateTime at) {
    const auto found = std::ranges::find(m_siege.order, uid);
    if (found != m_siege.order.end()) {
        m_siege.order.erase(found);
        m_siege.order.push_back(uid);
    }
    m_siege.turnStart = at;
}

void Referee::StartBattle(DateTime at) {
    m_siege.status = eWTBattleStatus::BATTLE;
    m_siege.turnStart = at;
    // The first wave of the garrison comes one full interval after the start.
    m_siege.nextEnemy = at + TimeSpan::FromSeconds(m_plan.enemySeconds);
    // Keeps the units as they stand when the battle opens, with the lords who came in during the
    // entry time.
    m_siege.beginning = m_siege.units;
}

void Referee::End(eWTBattleResult result, eWTBattleResultReason reason, DateTime at) {
    // The first result stands: a later cause cannot replace it.
    if (m_siege.Ended()) return;
    m_siege.status = eWTBattleStatus::END;
    m_siege.result = result;
    m_siege.reason = reason;
    // With an empty order nobody is on turn any more, and TurnEnd gives no time.
    m_siege.order.clear();
    m_siege.turnStart = at;
}

// The lord must already be in the siege's list, since the entry cell follows from the length of
// that list and the new uid is written back to the stored lord.
void Referee::Enter(const SiegeLord& lord, WTBUnitData unit, const std::string& comment, DateTime at) {
    // Set before the search for a cell, because IsFree tells the mover from others by its uid.
    // Numbers only go up, so no two units of a siege share one.
    unit.uid = m_siege.nextUid++;
    unit.playerId = lord.playerId;
    unit.deckId = lord.deckId;
    // Lords come in at the entry cells in turn, or next to the first that is taken.
    const int count = static_cast<int>(m_plan.entryCells.size() / 2);
    // With three entry cells, the first four lords get the slots 0, 1, 2 and 0.
    const int slot = count > 0 ? static_cast<int>(m_siege.lords.size() - 1) % count : 0;
    glm::ivec2 cell =
        count > 0 ? glm::ivec2{m_plan.entryCells[slot * 2], m_plan.entryCells[slot * 2 + 1]} : glm::ivec2{0, 0};
    // The growing steps swing around the entry cell along x: +1, -2, +3, -4 lead to the offsets 1,
    // -1, 2, -2 and so on, for at most eight tries.
    for (int ring = 0; ring < 8 && !IsFree(cell, unit); ++ring) cell.x += ring % 2 == 0 ? ring + 1 : -(ring + 1);
    unit.x = cell.x;
    unit.y = cell.y;
    unit.message = comment;
    m_siege.units.push_back(unit);
    m_siege.order.push_back(unit.uid);
    // `lord` may be a copy, so the uid goes to the one in the siege. LordOfUnit finds a unit's
    // lord by it.
    if (SiegeLord* stored = m_siege.Lord(lord.playerId)) stored->uid = unit.uid;
    // When nobody else is in the order, the newcomer's turn begins with his entry.
    if (m_siege.order.size() == 1) m_siege.turnStart = at;

    WTBHistory entry;
    entry.uid = unit.uid;
    entry.act = ActAt(eAct::Enter, unit.x, unit.y);
    entry.unit = std::make_shared<WTBUnitData>(unit);
    entry.player = std::make_shared<RDHTypes::BattlePlayerData>(
        RDHTypes::BattlePlayerData{.playerId = lord.playerId, .townCommander = {}, .dummy_player = lord.computer >= 0});
    entry.message = comment;
    Log(std::move(entry));
}

void Referee::ComputerEnters(DateTime at) {
    // The index is valid only while `computersIn` is below the number of planned computers;
    // Advance checks that before it chooses this event.
    const SiegeComputerPlan& plan = m_plan.computers[m_siege.computersIn];
    // Each siege has ten ids for its computers: with a remainder of 123, the second computer gets
    // the base plus 1231. A plan with more than ten would run into the ids of the next round.
    SiegeLord lord{.playerId = kComputerLordIds + m_siege.id % 100000 * 10 + m_siege.computersIn,
                   .name = plan.name,
                   .computer = m_siege.computersIn,
                   .deckId = 1};
    ++m_siege.computersIn;
    // The lord goes into the list before Enter, which counts him there and writes his uid.
    m_siege.lords.push_back(lord);
    WTBUnitData unit = CommanderUnit(plan.cardId, plan.lv, eSide::East);
    unit.name = plan.name;
    Enter(lord, std::move(unit), plan.comment, at);
}

// A computer's turn: march toward the nearest foe, then strike if he is in reach, otherwise wait.
void Referee::ComputerActs(SiegeLord& lord, WTBUnitData& unit, DateTime at) {
    WTBHistory entry;
    entry.uid = unit.uid;
    WTBUnitData* foe = NearestFoe(unit);
    if (foe) entry.tracks = Approach(unit, *foe, kMoveCells);
    if (foe && Distance(*foe, {unit.x, unit.y}) <= ReachOf(unit)) {
        // The strong blow is the commander's first battle skill, which the devices play with its own picture.
        const int skill = FirstSkillOf(unit);
        // The random source is asked only if the unit has a skill and the points for it. Another
        // order of these conditions would shift the later rolls and change the fight.
        const bool strong = skill > 0 && unit.sp >= kSkillCost && m_random.Range(0, 2) == 0;
        entry.act = ActAt(strong ? eAct::Skill : eAct::Attack, foe->x, foe->y, strong ? skill : 0);
        if (strong) unit.sp -= kSkillCost;
        entry.results.push_back(Strike(unit, *foe, strong ? 1.5f : 1.0f, entry, at));
    } else {
        entry.act = ActAt(eAct::Wait, unit.x, unit.y);
    }
    unit.sp += kSkillPointsPerAct;
    lord.missed = 0;
    // The turn passes before the entry is logged, so that the entry already names the next unit.
    PassTurn(unit.uid, at);
    Log(std::move(entry));
}

void Referee::MissedTurn(SiegeLord& lord, DateTime at) {
    ++lord.missed;
    // With a limit of 3, the first two misses are logged as waiting and the third sends the lord
    // away. An act sets the count back to 0, so only misses in a row add up.
    if (lord.missed >= m_plan.ejectLimit) return Retire(lord, kEjectedParam, at);
    WTBHistory entry;
    entry.uid = lord.uid;
    const WTBUnitData* unit = m_siege.Unit(lord.uid);
    entry.act = ActAt(eAct::Wait, unit ? unit->x : 0, unit ? unit->y : 0);
    PassTurn(lord.uid, at);
    Log(std::move(entry));
}

void Referee::GarrisonActs(DateTime at) {
    // Counted from the time the wave was due and not from the request, so a late request plays
    // each wave that was missed, with the right distance between them.
    m_siege.nextEnemy = at + TimeSpan::FromSeconds(m_plan.enemySeconds);
    // Buildings shoot first, then the commanders march; each acts once on what the earlier ones left.
    std::vector<int> actors;
    // The uids are collected first and looked up again when their turn comes. Buildings with a
    // range of 0 take no part.
    for (const WTBUnitData& unit : m_siege.units) {
        if (IsGarrison(unit) && IsAlive(unit) && IsBuilding(unit) && ReachOf(unit) > 0) actors.push_back(unit.uid);
    }
    for (const WTBUnitData& unit : m_siege.units) {
        if (IsGarrison(unit) && IsAlive(unit) && !IsBuilding(unit)) actors.push_back(unit.uid);
    }
    for (const int uid : actors) {
        if (m_siege.Ended()) return;
        WTBUnitData* unit = m_siege.Unit(uid);
        if (!unit || !IsAlive(*unit)) continue;
        WTBUnitData* foe = NearestFoe(*unit);
        // No living lord is left to strike, so the rest of the wave has nothing to do.
        if (!foe) return;
        WTBHistory entry;
        entry.uid = uid;
        if (!IsBuilding(*unit)) entry.tracks = Approach(*unit, *foe, kGarrisonMoveCells);
        if (Distance(*foe, {unit->x, unit->y}) > ReachOf(*unit)) {
            // Out of reach, a commander who marched is logged as waiting with his route; a unit
            // that neither moved nor struck leaves no entry.
            if (entry.tracks.empty()) continue;
            entry.act = ActAt(eAct::Wait, unit->x, unit->y);
        } else {
            entry.act = ActAt(eAct::Attack, foe->x, foe->y);
            entry.results.push_back(Strike(*unit, *foe, 1.0f, entry, at));
        }
        Log(std::move(entry));
    }
    // The lord whose turn was running begins it again once the garrison has done.
    m_siege.turnStart = at;
}

// Catches the siege up with `now`. Each pass finds the earliest due event, plays it at its own
// time and looks again, since one event can change when the others are due.
void Referee::Advance(DateTime now) {
    for (int events = 0; events < kEventsMax && !m_siege.Ended(); ++events) {
        // The earliest of what is due, in a fixed order among equal times.
        enum class Event { None, ComputerEnters, Start, End, Garrison, Act, Missed };
        Event next = Event::None;
        DateTime at = now;
        // An event due exactly now counts. On equal times the one offered first stays, as a later
        // one must be strictly earlier to replace it. If a wave and a missed turn fall on the same
        // second, the wave comes first and then restarts the turn's clock.
        const auto consider = [&](Event event, DateTime when) {
            if (when <= at && (next == Event::None || when < at)) {
                next = event;
                at = when;
            }
        };
        // Computers may come in during the entry time or the battle, at the seconds their plan
        // gives from the opening of the entry.
        if (m_siege.computersIn < std::ssize(m_plan.computers)) {
            consider(Event::ComputerEnters,
                     m_siege.entryStart + TimeSpan::FromSeconds(m_plan.computers[m_siege.computersIn].enterSeconds));
        }
        if (m_siege.status == eWTBattleStatus::ENTRY) consider(Event::Start, m_siege.battleStart);
        if (m_siege.Running()) {
            consider(Event::End, m_siege.endDate);
            consider(Event::Garrison, m_siege.nextEnemy);
            if (!m_siege.order.empty()) {
                const SiegeLord* lord = m_siege.LordOfUnit(m_siege.order.front());
                // A computer acts after its thinking time; a person has the whole turn, and its
                // end counts as a miss.
                if (lord && lord->computer >= 0) {
                    consider(Event::Act, m_siege.turnStart + TimeSpan::FromSeconds(kComputerThinkSeconds));
                } else if (const auto end = m_siege.TurnEnd(m_plan)) {
                    consider(Event::Missed, *end);
                }
            }
        }
        // Each case must move its own trigger on, by a counter, a status, the next wave or the
        // turn's start. Otherwise the same event would be chosen again until the limit of events
        // is reached.
        switch (next) {
            case Event::None: return;
            case Event::ComputerEnters: ComputerEnters(at); break;
            case Event::Start: StartBattle(at); break;
            // When time runs out with the keep still standing, the garrison has won.
            case Event::End: End(eWTBattleResult::WIN_ENEMY, eWTBattleResultReason::TIMEUP, at); break;
            case Event::Garrison: GarrisonActs(at); break;
            case Event::Act: {
                SiegeLord* lord = m_siege.LordOfUnit(m_siege.order.front());
                WTBUnitData* unit = m_siege.Unit(m_siege.order.front());
                // A uid at the front with no lord or no unit is dropped, so that it cannot hold up
                // those behind it.
                if (lord && unit)
                    ComputerActs(*lord, *unit, at);
                else
                    m_siege.order.erase(m_siege.order.begin());
                break;
            }
            case Event::Missed: {
                SiegeLord* lord = m_siege.LordOfUnit(m_siege.order.front());
                if (lord)
                    MissedTurn(*lord, at);
                else
                    m_siege.order.erase(m_siege.order.begin());
                break;
            }
        }
    }
}

void Referee::PlayerAct(SiegeLord& lord, const SiegeActBody& body, DateTime at) {
    WTBUnitData* unit = m_siege.Unit(lord.uid);
    // All checks come before the first change, so a refused act leaves the siege as it was.
    RefuseIf(!unit || !IsAlive(*unit), eResult::BATTLE_UNIT_NOT_EXIST);
    // The route starts where the unit stands, goes one cell at a time, through free cells, and no farther than a
    // unit marches in one turn.
    const auto& tracks = body.tracks;
    glm::ivec2 cell{unit->x, unit->y};
    if (!tracks.empty()) {
        // Four steps and the starting cell make at most five cells.
        RefuseIf(std::ssize(tracks) > kMoveCells + 1, eResult::BATTLE_UNIT_MOVE_FAILED);
        RefuseIf(tracks.front().x != unit->x || tracks.front().y != unit->y, eResult::BATTLE_UNIT_MOVE_FAILED);
        for (size_t i = 1; i < tracks.size(); ++i) {
            const glm::ivec2 step{tracks[i].x, tracks[i].y};
            // The sum must be exactly 1: a diagonal step gives 2 and standing still gives 0, and
            // both are refused.
            RefuseIf(std::abs(step.x - cell.x) + std::abs(step.y - cell.y) != 1 || !IsFree(step, *unit),
                     eResult::BATTLE_UNIT_MOVE_FAILED);
            cell = step;
        }
    }
    const eAct act = body.act.act;
    // The other acts, such as entering, reviving and retiring, are written by the referee and not
    // accepted from a device.
    RefuseIf(act != eAct::Wait && act != eAct::Attack && act != eAct::Skill && act != eAct::RangeAttack,
             eResult::INVALID_PARAMETERS);
    WTBUnitData* target = nullptr;
    if (act != eAct::Wait) {
        target = const_cast<WTBUnitData*>(Sieges::UnitAt(m_siege, body.act.x, body.act.y));
        // Reach is measured from the last cell of the route, as the unit itself is moved only
        // further down. Only the garrison can be struck.
        RefuseIf(!target || !IsAlive(*target) || !IsGarrison(*target) || Distance(*target, cell) > ReachOf(*unit),
                 eResult::BATTLE_ATTACK_DISABLED);
        RefuseIf(act == eAct::Skill && unit->sp < kSkillCost, eResult::BATTLE_SKILL_POINT_SHORTAGE);
    }

    WTBHistory entry;
    entry.uid = unit->uid;
    entry.tracks = tracks;
    entry.act = std::make_shared<RDHTypes::ActData>(body.act);
    unit->x = cell.x;
    unit->y = cell.y;
    if (target) {
        if (act == eAct::Skill) unit->sp -= kSkillCost;
        // This blow may end the siege. The steps below still run, and the entry then shows an
        // empty order.
        entry.results.push_back(Strike(*unit, *target, act == eAct::Skill ? 1.5f : 1.0f, entry, at));
    }
    unit->sp += kSkillPointsPerAct;
    lord.missed = 0;
    PassTurn(unit->uid, at);
    Log(std::move(entry));
}

void Referee::Revive(SiegeLord& lord, DateTime at) {
    WTBUnitData* unit = m_siege.Unit(lord.uid);
    if (!unit) return;
    // The unit stands up at full strength on the cell where it fell.
    unit->hp = unit->hp_beforeRecovery = MaxHp(*unit);
    lord.fellAt.reset();
    // He rejoins at the back of the order; the search keeps him from being listed twice and so
    // getting two turns.
    if (std::ranges::find(m_siege.order, unit->uid) == m_siege.order.end()) m_siege.order.push_back(unit->uid);
    if (m_siege.order.size() == 1) m_siege.turnStart = at;
    WTBHistory entry;
    entry.uid = unit->uid;
    entry.act = ActAt(eAct::Revive, unit->x, unit->y);
    entry.results.push_back({.playerId = unit->playerId,
                             .deckId = unit->deckId,
                             .damage = -1,
                             .remainHp = unit->hp,
                             .hp = MaxHp(*unit),
                             .statusChange = unit->statusChange});
    Log(std::move(entry));
}

// Used both for leaving by choice and for ejection, told apart by `param`. The lord stays in the
// list marked as retired, so he still takes up a place and cannot enter again.
void Referee::Retire(SiegeLord& lord, int param, DateTime at) {
    if (lord.retired) return;
    lord.retired = true;
    // Frees his cell, since IsFree keeps cells only for lords with this time set.
    lord.fellAt.reset();
    // Has to be read before he leaves the order, since afterwards another unit is at the front.
    const bool wasActing = !m_siege.order.empty() && m_siege.order.front() == lord.uid;
    std::erase(m_siege.order, lord.uid);
    if (wasActing) m_siege.turnStart = at;
    WTBHistory entry;
    entry.uid = lord.uid;
    const WTBUnitData* unit = m_siege.Unit(lord.uid);
    entry.act = ActAt(eAct::Retire, unit ? unit->x : 0, unit ? unit->y : 0, param);
    Log(std::move(entry));
    // The unit goes only after the entry is logged, because Log reads its state.
    std::erase_if(m_siege.units, [&](const WTBUnitData& each) { return each.uid == lord.uid; });
}

/// The seed of a round's fights. Under test it follows from the round's hour of the day alone, so that a script which
/// sets only the time of day meets the same siege on whatever date it runs.
int64_t RoundSeed(const SiegePlan& plan, int round, bool isTestMode) {
    constexpr int kMinutesADay = 24 * 60;
    const int64_t id = kSiegeIds + plan.id * 100'000 + round;
    // The period must be above 0, which the callers check first. A period that does not divide the
    // day, such as 100 minutes, has no fixed rounds for each hour, so the round's own id is used.
    if (!isTestMode || kMinutesADay % plan.periodMinutes != 0) return id;
    // With a period of 60 minutes there are 24 rounds a day, so round 49 gets the same seed as
    // round 1.
    return kSiegeIds + plan.id * 100'000 + round % (kMinutesADay / plan.periodMinutes);
}

// Depends on its arguments alone and stores nothing, so a round can be built just to read its
// times.
Siege NewRound(const SiegePlan& plan, int round, bool isTestMode = false) {
    Siege siege;
    // Plan 2 and round 35 give the base plus 200035. The ids of two plans stay apart while the
    // rounds number fewer than 100,000.
    siege.id = kSiegeIds + plan.id * 100'000 + round;
    siege.planId = plan.id;
    // With an offset of 30 and a period of 60 minutes, round 2 opens 150 minutes after the anchor.
    siege.entryStart = kRoundAnchor + TimeSpan::FromMinutes(plan.offsetMinutes) +
                       TimeSpan::FromMinutes(static_cast<double>(plan.periodMinutes) * round);
    siege.battleStart = siege.entryStart + TimeSpan::FromMinutes(plan.entryMinutes);
    siege.endDate = siege.battleStart + TimeSpan::FromMinutes(plan.battleMinutes);
    siege.turnStart = siege.battleStart;
    siege.nextEnemy = siege.battleStart + TimeSpan::FromSeconds(plan.enemySeconds);
    siege.seed = RoundSeed(plan, round, isTestMode);
    for (const SiegeBuildingPlan& building : plan.buildings) {
        WTBUnitData unit = BuildingUnit(building);
        // Buildings are numbered first, then the commanders, and the lords follow as they enter.
        unit.uid = siege.nextUid++;
        unit.deckId = unit.uid;
        siege.units.push_back(std::move(unit));
    }
    for (const SiegeEnemyPlan& enemy : plan.enemies) {
        WTBUnitData unit = CommanderUnit(enemy.cardId, enemy.lv, eSide::Enemy);
        // A number of soldiers in the plan replaces the card's; the strength and both hp fields
        // change together, so the unit starts at full strength.
        if (enemy.soldier > 0) unit.str = unit.hp = unit.hp_beforeRecovery = enemy.soldier;
        unit.x = enemy.x;
        unit.y = enemy.y;
        unit.uid = siege.nextUid++;
        unit.deckId = unit.uid;
        siege.units.push_back(std::move(unit));
    }
    return siege;
}

// Gives the siege as last stored, without playing what has fallen due since; Load does that.
std::optional<Siege> Read(Call& call, int id) {
    const auto value = call.store.One("SELECT value FROM sieges WHERE id = ?", {Key(id)});
    if (!value) return std::nullopt;
    return JsonMapper::ToObject<Siege>(AsText(*value));
}

}  // namespace

// ---- Siege

RDHTypes::WTBUnitData* Siege::Unit(int uid) {
    // The pointer leads into the vector, so it must not be kept once a unit is added or removed.
    const auto found = std::ranges::find(units, uid, &WTBUnitData::uid);
    return found == units.end() ? nullptr : &*found;
}

SiegeLord* Siege::Lord(int playerId) {
    const auto found = std::ranges::find(lords, playerId, &SiegeLord::playerId);
    return found == lords.end() ? nullptr : &*found;
}

const SiegeLord* Siege::Lord(int playerId) const {
    return const_cast<Siege*>(this)->Lord(playerId);
}

// Returns null for a garrison unit, which has no lord.
SiegeLord* Siege::LordOfUnit(int uid) {
    const auto found = std::ranges::find(lords, uid, &SiegeLord::uid);
    return found == lords.end() ? nullptr : &*found;
}

std::optional<DateTime> Siege::TurnEnd(const SiegePlan& plan) const {
    if (!Running() || order.empty()) return std::nullopt;
    return turnStart + TimeSpan::FromSeconds(plan.turnSeconds);
}

// Runs parallel to the order: the value at an index is the number of turns missed in a row by the
// lord of the unit at that index.
std::vector<int> Siege::EjectLimits() const {
    std::vector<int> limits;
    for (const int uid : order) {
        const auto lord = std::ranges::find(lords, uid, &SiegeLord::uid);
        limits.push_back(lord == lords.end() ? 0 : lord->missed);
    }
    return limits;
}

namespace Sieges {

// Each folder's plans are read once and then kept, so a change to the file needs a restart. A
// map's entries do not move when others are added, so the returned reference stays valid. A
// missing file gives an empty list; a broken one throws and is not kept.
const std::vector<SiegePlan>& Plans(const ServerContent& content) {
    static std::mutex mutex;
    static std::map<std::string, std::vector<SiegePlan>> read;
    std::scoped_lock lock(mutex);
    const auto found = read.find(content.folder);
    if (found != read.end()) return found->second;
    std::vector<SiegePlan> plans;
    const std::string path = content.folder + "/server/sieges.json";
    if (const std::optional<std::string> text = Files::Read(path)) {
        try {
            plans = JsonMapper::ToObject<PlanFile>(*text).sieges;
        } catch (const JsonError& error) {
            throw std::runtime_error(path + ": " + error.what());
        }
    }
    return read.emplace(content.folder, std::move(plans)).first->second;
}

const SiegePlan* PlanOf(const ServerContent& content, int planId) {
    const auto& plans = Plans(content);
    const auto found = std::ranges::find(plans, planId, &SiegePlan::id);
    return found == plans.end() ? nullptr : &*found;
}

std::vector<Siege> Listed(Call& call) {
    std::vector<Siege> listed;
    for (const SiegePlan& plan : Plans(call.content)) {
        if (plan.periodMinutes <= 0) continue;
        const double minutes = (call.now - kRoundAnchor).TotalMinutes() - plan.offsetMinutes;
        // Rounding down gives the round whose period is running: 125 minutes at a period of 60
        // make round 2. Before the anchor the number is negative, and the loop below does not run.
        const int current = static_cast<int>(std::floor(minutes / plan.periodMinutes));
        // The round now open, and the one before while it is still shown.
        for (int round = current; round >= std::max(0, current - 1); --round) {
            Siege fresh = NewRound(plan, round, call.isTestMode);
            // Leaves out rounds not yet open and rounds past their time on the list. That time
            // counts from the planned end, even if the siege was decided earlier.
            if (fresh.entryStart > call.now || fresh.endDate + kListedAfterEnd < call.now) continue;
            // A round gets its row the first time it is listed. The check keeps a fresh round from
            // being inserted over one already in play.
            if (!Read(call, fresh.id)) {
                call.store.Run("INSERT INTO sieges(id, value) VALUES(?, ?)",
                               {Key(fresh.id), JsonMapper::ToJson(fresh)});
            }
            if (std::optional<Siege> siege = Load(call, fresh.id)) listed.push_back(std::move(*siege));
        }
    }
    return listed;
}

std::optional<DateTime> NextOpening(const ServerContent& content, DateTime now) {
    std::optional<DateTime> next;
    for (const SiegePlan& plan : Plans(content)) {
        if (plan.periodMinutes <= 0) continue;
        const double minutes = (now - kRoundAnchor).TotalMinutes() - plan.offsetMinutes;
        // Always the round after the running one: at 125 minutes and a period of 60 this is round
        // 3, at minute 180. A round that opens exactly now is passed over for the next.
        const DateTime opens =
            NewRound(plan, static_cast<int>(std::floor(minutes / plan.periodMinutes)) + 1).entryStart;
        if (!next || opens < *next) next = opens;
    }
    return next;
}

// Gives the siege as it stands now, already saved, or nothing when the row or its plan is missing.
std::optional<Siege> Load(Call& call, int id) {
    std::optional<Siege> siege = Read(call, id);
    if (!siege) return std::nullopt;
    const SiegePlan* plan = PlanOf(call.content, siege->planId);
    if (!plan) return std::nullopt;
    Advance(call, *siege, *plan, call.now);
    Save(call, *siege);
    return siege;
}

// Only updates, so the row must exist already; Listed is what inserts it.
void Save(Call& call, const Siege& siege) {
    call.store.Run("UPDATE sieges SET value = ? WHERE id = ?", {JsonMapper::ToJson(siege), Key(siege.id)});
}

void Advance(Call& call, Siege& siege, const SiegePlan& plan, DateTime now) {
    Referee(call, siege, plan).Advance(now);
}

// Takes the entries above `after`, in order, so a device that passes the last number it has gets
// just the new ones.
std::vector<std::shared_ptr<WTBHistory>> HistoryAfter(Call& call, int siegeId, int after) {
    std::vector<std::shared_ptr<WTBHistory>> entries;
    for (const SqlRow& row : call.store.Run("SELECT value FROM siege_history WHERE siege = ? AND id > ? ORDER BY id",
                                            {Key(siegeId), Key(after)}))
        entries.push_back(std::make_shared<WTBHistory>(JsonMapper::ToObject<WTBHistory>(AsText(row[0]))));
    return entries;
}

void Enter(Call& call, Siege& siege, const SiegePlan& plan, int deckId) {
    // Entry is open during the battle as well as before it, up to the end.
    RefuseIf(siege.Ended() || call.now >= siege.endDate, eResult::BATTLE_FIELD_ENTRY_CLOSEED);
    const int playerId = call.account.Id();
    if (SiegeLord* lord = siege.Lord(playerId)) {
        // Entering again is harmless while the lord is in; one who retired stays out.
        RefuseIf(lord->retired, eResult::BATTLE_FIELD_ENTRY_CLOSEED);
        return;
    }
    const int level = call.account.Record().level;
    RefuseIf(level < plan.lv[0], eResult::BATTLE_ENTRY_UNDER_LV);
    RefuseIf(level > plan.lv[1], eResult::BATTLE_ENTRY_OVER_LV);
    // Computers and lords who retired count too, as they stay in the list.
    RefuseIf(std::ssize(siege.lords) >= plan.places, eResult::BATTLE_FIELD_ENTRY_FULL);
    const std::optional<RDHTypes::BattleUnitData> deck = Fields::DeckUnit(call.account, deckId);
    RefuseIf(!deck, eResult::BATTLE_ENTRY_DECK_NOT_EXIST);
    const RDHTypes::BattleUnitCard& leader = deck->deck_cards.front();
    // The first card of the deck gives the unit its statistics; the full deck then takes the place
    // of the single card set there.
    WTBUnitData unit = CommanderUnit(leader.cardId, leader.lv, eSide::East);
    unit.deck_cards = deck->deck_cards;
    unit.deck_gearId = deck->deck_gearId;
    unit.deck_gearLv = deck->deck_gearLv;
    unit.deck_gearExtraAbilities = deck->deck_gearExtraAbilities;
    unit.name = call.account.Record().name;
    SiegeLord lord{.playerId = playerId, .name = unit.name, .deckId = deckId};
    // Must come before the referee's Enter, which takes the entry cell from the length of this
    // list.
    siege.lords.push_back(lord);
    Referee(call, siege, plan).Enter(lord, std::move(unit), {}, call.now);
}

void Act(Call& call, Siege& siege, const SiegePlan& plan, const SiegeActBody& body) {
    RefuseIf(siege.Ended(), eResult::BATTLE_FIELD_CLOSED);
    SiegeLord* lord = siege.Lord(call.account.Id());
    RefuseIf(!lord || lord->retired || lord->deckId != body.deckId, eResult::BATTLE_UNIT_NOT_EXIST);
    // Only the unit at the front of the order may act, and only while the battle runs.
    RefuseIf(!siege.Running() || siege.order.empty() || siege.order.front() != lord->uid,
             eResult::WTBATTLE_NOT_MY_TURN);
    // The device must have seen the latest entry: if it answers with 41 while the log is at 42,
    // its choice rests on an old state and is refused.
    RefuseIf(body.historyId != siege.lastHistory, eResult::WTBATTLE_UNIT_HISTORY_CHANGED);
    Referee(call, siege, plan).PlayerAct(*lord, body, call.now);
}

void Continue(Call& call, Siege& siege, const SiegePlan& plan, const SiegeContinueBody& body) {
    RefuseIf(siege.Ended(), eResult::WTBATTLE_CONTINUE_CLOSED);
    SiegeLord* lord = siege.Lord(call.account.Id());
    RefuseIf(!lord || lord->retired || lord->deckId != body.deckId, eResult::BATTLE_UNIT_NOT_EXIST);
    RefuseIf(!lord->fellAt, eResult::BATTLE_CONTINUE_NOT_RETIRED);
    // The device's prompt runs `contSeconds`; the answer may come as late as twice that and a little.
    const DateTime closes = *lord->fellAt + TimeSpan::FromSeconds(plan.contSeconds * 2 + 6);
    RefuseIf(plan.contSeconds <= 0 || call.now > closes, eResult::WTBATTLE_CONTINUE_CLOSED);
    Referee(call, siege, plan).Revive(*lord, call.now);
}

void Retire(Call& call, Siege& siege, const SiegePlan& plan, int playerId) {
    SiegeLord* lord = siege.Lord(playerId);
    // With nothing to retire from, the call does nothing and is not refused.
    if (!lord || lord->retired || siege.Ended()) return;
    Referee(call, siege, plan).Retire(*lord, 0, call.now);
}

// Describes the siege as it was handed in and plays no events, so it should be one that has just
// come from Load.
void FillNow(Call& call, const Siege& siege, const SiegePlan& plan, RDHWtbNow& reply) {
    reply.status = siege.status;
    // Act expects this number back as `historyId`.
    reply.histId = siege.lastHistory;
    for (const SiegeLord& lord : siege.lords) {
        if (lord.retired) continue;
        reply.players.push_back({.playerId = lord.playerId, .townCommander = {}, .dummy_player = lord.computer >= 0});
    }
    reply.units = siege.units;
    reply.turns = siege.order;
    reply.ejectLimits = siege.EjectLimits();
    reply.turnEndTime = siege.TurnEnd(plan);
    reply.nextEnemyTime = siege.nextEnemy;
    reply.FPs = {siege.fiercePoints[0], siege.fiercePoints[1]};
    reply.boxLvs = {BoxOf(siege.fiercePoints[0]), BoxOf(siege.fiercePoints[1])};
    const auto lord = std::ranges::find(siege.lords, call.account.Id(), &SiegeLord::playerId);
    // Each player is told only of his own boxes.
    if (lord != siege.lords.end()) reply.drops = lord->drops;
    // The single values describe the unit on turn and stay at the reply's defaults when nobody is.
    if (!siege.order.empty()) {
        const auto acting = std::ranges::find(siege.units, siege.order.front(), &WTBUnitData::uid);
        if (acting != siege.units.end()) {
            reply.hp = acting->hp;
            reply.hpBefore = acting->hp_beforeRecovery;
            reply.sp = acting->sp;
            reply.statusChange = acting->statusChange;
            reply.statusChangeRecord = acting->statusChangeRecord;
        }
    }
}

// Goes through all stored sieges and sets every lord who is a person and has not retired to the
// same strength and cell. It plays no events and writes no history.
void PlaceLords(Store& store, int hp, int x, int y) {
    for (const SqlRow& row : store.Run("SELECT id, value FROM sieges")) {
        Siege siege = JsonMapper::ToObject<Siege>(AsText(row[1]));
        for (const SiegeLord& lord : siege.lords) {
            WTBUnitData* unit = lord.computer < 0 && !lord.retired ? siege.Unit(lord.uid) : nullptr;
            if (!unit) continue;
            // The inner maximum keeps the upper bound at 1 or more, because std::clamp needs a
            // lower bound that does not exceed the upper one.
            unit->hp = unit->hp_beforeRecovery = std::clamp(hp, 1, std::max(1, MaxHp(*unit)));
            unit->x = x;
            unit->y = y;
        }
        store.Run("UPDATE sieges SET value = ? WHERE id = ?", {JsonMapper::ToJson(siege), Key(siege.id)});
    }
}

const RDHTypes::WTBUnitData* UnitAt(const Siege& siege, int x, int y) {
    for (const WTBUnitData& unit : siege.units) {
        // Fallen units are passed over, so the ground of a destroyed building opens up.
        if (!IsAlive(unit)) continue;
        const glm::ivec2 size = Footprint(unit);
        // The far edges are excluded: a 2 by 2 building at (5, 5) covers 5 and 6 on both axes, but
        // not 7.
        if (x >= unit.x && x < unit.x + size.x && y >= unit.y && y < unit.y + size.y) return &unit;
    }
    return nullptr;
}

}  // namespace Sieges
}  // namespace tw::Server
