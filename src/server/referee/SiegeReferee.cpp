// The referee of a united siege: the rules of its events (the garrison's acts, the computers' entries and acts,
// missed turns, the end) and of the lords' acts, and the unit records that they make.
#include "server/referee/SiegeReferee.h"

#include <algorithm>

#include "game/master/CardParam.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"
#include "game/rules/turn/SiegeRules.h"
#include "game/rules/turn/TurnState.h"
#include "game/rules/turn/UnitRecords.h"
#include "server/referee/BattleFields.h"
#include "server/referee/PlaybackTimes.h"
#include "server/store/Store.h"

namespace tw::Server {

namespace {

/// A computer-played lord thinks this long before it acts.
constexpr double kComputerThinkSeconds = 4;
/// The least time that a device takes for each act of the garrison, which the next lord's time waits for.
constexpr double kGarrisonEntrySeconds = 2;
/// Skill points that a unit gains with each of its acts.
constexpr int kSkillPointsPerAct = 1;
constexpr int kKeep = 7;
/// Fierce points per box level, and the highest level.
constexpr int kPointsPerBoxLevel = 1000;
constexpr int kBoxLevelMax = 5;
/// The retirement of a lord sent away for missed turns.
constexpr int kEjectedParam = 4;
/// A missing `valor` reads as this many fierce points.
constexpr int kDefaultValor = 100;
/// Soldiers of a unit of the castle for each fierce point that felling it earns.
constexpr int kSoldiersPerValor = 10;
/// The longest that a device takes from asking for a siege's rules to showing its lord the field: a turn waits so long
/// at the most for a lord who came in while no lord held it, and a turn that runs out within so long of the asking
/// is not counted against its lord.
constexpr double kShowsFieldSeconds = 20;
/// The longest chain of due events that one request works through; a round has far fewer.
constexpr int kEventsMax = 100'000;

/// A card's statistic at a level: its base and its gain spread evenly up to level 100.
int AtLevel(int base, int gain, int lv) {
    return base + gain * std::clamp(lv, 1, 100) / 100;
}

int BoxLevel(int points) {
    return std::clamp(1 + points / kPointsPerBoxLevel, 1, kBoxLevelMax);
}

/// A building's record, as the devices make a building of it.
RDHTypes::WTBUnitData BuildingRecord(RDHTypes::BattleBuildingData data, GameServer::eSide side, glm::ivec2 cell,
                                     int hp) {
    RDHTypes::WTBUnitData unit;
    unit.side = side;
    unit.name = data.name;
    unit.buildingType = data.typeID;
    unit.str = data.soldier;
    unit.buildingData = std::make_shared<RDHTypes::BattleBuildingData>(std::move(data));
    unit.x = cell.x;
    unit.y = cell.y;
    unit.hp = unit.hp_beforeRecovery = hp;
    unit.valor = kDefaultValor;
    unit.statusChange = std::make_shared<RDHTypes::StatusChange>();
    return unit;
}

/// A tower's unit takes a deck number that no lord's deck has, so that its owner and it are told apart.
constexpr int kTowerDecks = 100'000;

constexpr const char* kTowerName = "櫓";

/// The unit that stands for a tower begun by `builder`, as the castle's buildings come: a building record with its
/// data. It does not shoot; it holds the ground and takes blows.
RDHTypes::WTBUnitData TowerUnit(const RDHTypes::TowerData& tower, const RDHTypes::WTBUnitData& builder, int uid) {
    RDHTypes::WTBUnitData unit = BuildingRecord(
        {.typeID = static_cast<int>(eUnitType::Tower) + 1, .name = kTowerName, .lv = 1, .soldier = tower.maxhp},
        builder.side, {tower.x, tower.y}, tower.hp);
    unit.uid = uid;
    unit.playerId = builder.playerId;
    unit.deckId = kTowerDecks + uid;
    unit.buildRemain = tower.buildRemain;
    return unit;
}

std::shared_ptr<RDHTypes::ActData> ActAt(GameServer::eAct act, int x, int y, int param = 0) {
    auto data = std::make_shared<RDHTypes::ActData>();
    data->act = act;
    data->x = x;
    data->y = y;
    data->actParam = param;
    return data;
}

/// The state of the unit that acts next, as a history entry carries it.
std::shared_ptr<RDHTypes::WTBUnitVariableParam> ParamOf(const RDHTypes::WTBUnitData& unit) {
    return std::make_shared<RDHTypes::WTBUnitVariableParam>(
        RDHTypes::WTBUnitVariableParam{.uid = unit.uid,
                                       .hp = unit.hp,
                                       .hpBefore = unit.hp_beforeRecovery,
                                       .sp = unit.sp,
                                       .statusChange = unit.statusChange,
                                       .statusChangeRecord = unit.statusChangeRecord});
}

}  // namespace

bool IsBuilding(const RDHTypes::WTBUnitData& unit) {
    return unit.buildingType != 0;
}

bool IsGarrison(const RDHTypes::WTBUnitData& unit) {
    return unit.side != GameServer::eSide::East && unit.side != GameServer::eSide::West;
}

bool IsAlive(const RDHTypes::WTBUnitData& unit) {
    return unit.hp >= 1;
}

bool IsTower(const RDHTypes::WTBUnitData& unit) {
    return unit.buildingType == static_cast<int>(eUnitType::Tower) + 1;
}

int MaxHp(const RDHTypes::WTBUnitData& unit) {
    return IsBuilding(unit) && unit.buildingData ? unit.buildingData->soldier : unit.str;
}

glm::ivec2 Footprint(const RDHTypes::WTBUnitData& unit) {
    if (!IsBuilding(unit) || !unit.buildingData) return {1, 1};
    return BattleUtil::GetGridScaleSize(static_cast<BattleUtil::eGridScale>(unit.buildingData->gridScale));
}

RDHTypes::TreasureBoxLvData BoxOf(int points) {
    const int lv = BoxLevel(points);
    return {.lv = lv, .type = lv, .message = {}};
}

RDHTypes::WTBUnitData CommanderUnit(int cardId, int lv, GameServer::eSide side) {
    RDHTypes::WTBUnitData unit;
    unit.side = side;
    unit.deck_cards.push_back({.cardId = cardId, .lv = lv});
    unit.job_type = -1;
    if (const auto card = CardParam::Get(cardId)) {
        unit.name = card->m_Name;
        unit.str = AtLevel(card->m_Soldier, card->m_SoldierGrow, lv);
        unit.atk = AtLevel(card->m_Attack, card->m_AttackGrow, lv);
        unit.def = AtLevel(card->m_Defence, card->m_DefenceGrow, lv);
    }
    unit.hp = unit.hp_beforeRecovery = unit.str;
    unit.valor = kDefaultValor;
    unit.statusChange = std::make_shared<RDHTypes::StatusChange>();
    return unit;
}

int GarrisonValor(int soldiers) {
    return std::max(1, soldiers / kSoldiersPerValor);
}

int ValorOf(const RDHTypes::WTBUnitData& unit) {
    return unit.valor == 0 ? kDefaultValor : unit.valor;
}

RDHTypes::WTBUnitData BuildingUnit(const SiegeBuildingPlan& plan) {
    RDHTypes::WTBUnitData unit = BuildingRecord({.typeID = plan.type + 1,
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
                                                 .anim = plan.anim},
                                                GameServer::eSide::Enemy, {plan.x, plan.y}, plan.soldier);
    unit.valor = GarrisonValor(plan.soldier);
    return unit;
}

bool Referee::IsFree(glm::ivec2 cell, const RDHTypes::WTBUnitData& mover, DateTime at) const {
    if (!m_map || cell.x < 0 || cell.y < 0 || cell.x >= m_map->width || cell.y >= m_map->height) return false;
    const RDHTypes::WTBUnitData* there = Sieges::UnitAt(m_siege, cell.x, cell.y);
    // A unit may stand in a tower of its own side.
    if (there && IsTower(*there) && there->side == mover.side) there = nullptr;
    if (there) return there->uid == mover.uid;
    return !IsKept(cell, mover.uid, at);
}

bool Referee::IsOnBuilding(glm::ivec2 cell, const RDHTypes::WTBUnitData& mover) const {
    return std::ranges::any_of(m_siege.units, [&](const RDHTypes::WTBUnitData& unit) {
        if (!IsBuilding(unit) || !IsAlive(unit) || unit.uid == mover.uid) return false;
        // A unit may stand in a tower of its own side.
        if (IsTower(unit) && unit.side == mover.side) return false;
        const glm::ivec2 size = Footprint(unit);
        return cell.x >= unit.x && cell.x < unit.x + size.x && cell.y >= unit.y && cell.y < unit.y + size.y;
    });
}

bool Referee::IsKept(glm::ivec2 cell, int moverUid, DateTime at) const {
    // A fallen lord who may still pay to go on keeps his cell, since he stands up again on it. Every device has seen
    // him fall and shows the cell free, so it is kept no longer than that: a computer's lord never comes back, nor
    // does a player's once his time to pay has run out.
    return std::ranges::any_of(m_siege.lords, [&](const SiegeLord& lord) {
        const std::optional<DateTime> closes = Sieges::ContinueCloses(lord, m_plan);
        const bool keeps = closes && at <= *closes && lord.uid != moverUid;
        const RDHTypes::WTBUnitData* unit = keeps ? m_siege.Unit(lord.uid) : nullptr;
        return unit && unit->x == cell.x && unit->y == cell.y;
    });
}

void Referee::CountSquad(RDHTypes::WTBUnitData& unit) const {
    if (IsBuilding(unit) || unit.deck_cards.empty()) return;
    // Without soldiers of its own the record lets the rules count them, as they count the squad's attack and the rest.
    RDHTypes::WTBUnitData squad = unit;
    squad.str = 0;
    const std::unique_ptr<Battle> battle = Rules();
    if (const std::shared_ptr<BattleUnit> made = SiegeUnitFromRecord(*battle, squad)) {
        unit.str = unit.hp = unit.hp_beforeRecovery = made->maxHP;
    }
}

void Referee::TakeTownLord(const SiegeLord& lord, RDHTypes::WTBUnitData& unit) const {
    if (lord.townCommander.empty()) return;
    // The rules find the lord among the siege's, which he has joined.
    const std::unique_ptr<Battle> battle = Rules();
    std::shared_ptr<BattleUnit> made = SiegeUnitFromRecord(*battle, unit);
    if (!made) return;
    battle->units.Add(std::move(made));
    // A siege is the rules' first turn throughout, in which a town lord's skill joins.
    battle->turnCount = 1;
    RDHTypes::StatusChange status = unit.statusChange ? *unit.statusChange : RDHTypes::StatusChange{};
    TurnState(*battle).CalcCurrentStatus(unit.playerId, unit.deckId, unit.statusChangeRecord, status, unit.sp);
    unit.statusChange = std::make_shared<RDHTypes::StatusChange>(status);
}

std::unique_ptr<Battle> Referee::Rules() const {
    auto battle = std::make_unique<Battle>();
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->id = regulation->battle_id = regulation->rb_id = m_siege.id;
    regulation->map_id = m_plan.map_id;
    regulation->rule = GameServer::eBattleRule::BossBattle;
    regulation->special_busho_type = m_plan.special_busho_type;
    battle->settings.regulation = regulation;
    battle->settings.vsCPU = false;
    battle->settings.ownCorps = BattleUtil::eCorps::East;
    // A siege's devices show status changes in their short form, in which the computer also weighs a lowered skill
    // range or area as harm, as a device does that resolves a local raid.
    battle->settings.isSimpleIndirectSkillEffect = true;
    // The referee decides every chance itself: what it rolled took hold.
    battle->settings.isRecordOfPlayingSkill = [](const RDHTypes::StatusChangeRecord&) { return true; };
    for (const SiegeLord& lord : m_siege.lords) battle->settings.playerData.push_back(lord.Player());
    if (!m_map || !battle->map.Init(m_map->costs, m_map->record)) Refuse(GameServer::eResult::BATTLE_MAP_NOT_EXIST);
    for (const RDHTypes::WTBUnitData& unit : m_siege.units) {
        // The rules never count a tower as dead: one that has fallen is gone from the field.
        if (IsTower(unit) && !IsAlive(unit)) continue;
        if (std::shared_ptr<BattleUnit> made = SiegeUnitFromRecord(*battle, unit)) battle->units.Add(std::move(made));
    }
    battle->units.UpdateTowerGuards();
    battle->TakeTowers(m_siege.towers);
    battle->random.Seed(static_cast<uint64_t>(m_siege.seed) * 1'000'003 + static_cast<uint64_t>(m_siege.lastHistory));
    return battle;
}

void Referee::SpendSkillPoints(const Battle& battle, const std::vector<RDHTypes::WTBHistory>& entries) {
    for (const RDHTypes::WTBHistory& entry : entries) {
        RDHTypes::WTBUnitData* unit = m_siege.Unit(entry.uid);
        if (!unit) continue;
        unit->sp += kSkillPointsPerAct;
        if (!entry.act || entry.act->act != GameServer::eAct::Skill) continue;
        const BattleUnit* made = battle.units.GetUnit(unit->playerId, unit->deckId);
        for (const int slot : {0, 1}) {
            const int owned = made ? made->GetBattleSkillID(slot) : -1;
            if (owned < 0 || owned / 1000 != entry.act->actParam / 1000) continue;
            if (const auto skill = made->GetBattleSkill(slot)) unit->sp = std::max(0, unit->sp - skill->m_SkillPoint);
            break;
        }
    }
}

BattleUnit* Referee::RulesUnit(Battle& battle, const RDHTypes::WTBUnitData& unit) {
    return battle.units.GetUnit(unit.playerId, unit.deckId);
}

std::vector<RDHTypes::WTBHistory> Referee::Resolve(Battle& battle, DateTime at) {
    StopShortOfHeldCells(battle, at);
    const auto acts = ResolveSiegeActs(battle, m_siege.towers);
    // Each unit's soldiers before the act that is taken over next.
    std::map<int, int> hpBefore;
    for (const RDHTypes::WTBUnitData& unit : m_siege.units) hpBefore[unit.uid] = unit.hp;
    std::vector<RDHTypes::WTBHistory> entries;
    for (int i = 0; i < std::ssize(acts); ++i) {
        RDHTypes::WTBHistory entry = DevicesEntry(battle, *acts[i], i + 1);
        CreditFalls(battle, i + 1, hpBefore, entry);
        entries.push_back(std::move(entry));
    }
    RaiseTowers(acts, entries);
    TakeOverUnits(battle, at);
    return entries;
}

// The rules walk over the fallen, but a lord who may still come back keeps his cell; and the castle's commanders,
// whose way may run through their own gates and turrets, do not know them for standing ground. A route stops short
// of either.
void Referee::StopShortOfHeldCells(Battle& battle, DateTime at) const {
    for (const auto& posted : battle.actionHistories) {
        const BattleUnit* mover = battle.units.GetUnit(posted->playerId, posted->deckId);
        const RDHTypes::WTBUnitData* record = mover ? m_siege.Unit(mover->serialID) : nullptr;
        auto& tracks = posted->tracks;
        const auto held = [&](glm::ivec2 cell) {
            return IsKept(cell, mover->serialID, at) || (record && IsOnBuilding(cell, *record));
        };
        while (mover && !tracks.empty() && held({tracks.back().x, tracks.back().y})) tracks.pop_back();
        if (tracks.size() == 1) tracks.clear();
    }
}

RDHTypes::WTBHistory Referee::DevicesEntry(Battle& battle, const RDHTypes::BattleHistory& act, int actsTaken) {
    const BattleUnit* actor = battle.units.GetUnit(act.playerId, act.deckId);
    RDHTypes::WTBHistory entry;
    entry.uid = actor ? actor->serialID : 0;
    entry.tracks = act.tracks;
    entry.act = act.act;
    // A wait, or a blow that the rules called off, tells the devices nothing but the move.
    if (act.act && act.act->act != GameServer::eAct::Wait)
        entry.results = act.results.value_or(std::vector<RDHTypes::ActResult>{});
    // A result that takes no soldiers still tells the devices the unit's soldiers, as every siege result does.
    for (RDHTypes::ActResult& result : entry.results) {
        const BattleUnit* hit = battle.units.GetUnit(result.playerId, result.deckId);
        const bool reflection = result.statusChange && result.statusChange->reflect_num > 0;
        if (!hit || reflection) continue;
        if (result.hp == 0) result.hp = hit->maxHP;
        // The rules let a tower's soldiers run below none; the devices are told that none are left.
        result.remainHp = std::max(0, result.remainHp);
        if (result.damage <= 0 && result.remainHp == 0)
            result.remainHp = std::max(0, battle.GetTurnHP(result.playerId, result.deckId, 1, actsTaken, false));
    }
    return entry;
}

// The devices count fierce points only as a unit falls, flying the fallen's points from its badge to the count of
// the side that felled it; blows that leave it standing earn nothing, so that the count is always what flew.
void Referee::CreditFalls(Battle& battle, int actsTaken, std::map<int, int>& hpBefore, RDHTypes::WTBHistory& entry) {
    RDHTypes::WTBUnitData* acting = m_siege.Unit(entry.uid);
    for (RDHTypes::WTBUnitData& unit : m_siege.units) {
        if (!RulesUnit(battle, unit)) continue;
        const int hp = std::max(0, battle.GetTurnHP(unit.playerId, unit.deckId, 1, actsTaken, false));
        const bool fell = hpBefore[unit.uid] >= 1 && hp < 1;
        hpBefore[unit.uid] = hp;
        if (!fell || !acting || IsGarrison(*acting) || unit.side == acting->side) continue;
        m_siege.fiercePoints[acting->side == GameServer::eSide::West ? 1 : 0] += ValorOf(unit);
        if (!IsGarrison(unit)) continue;
        if (SiegeLord* lord = m_siege.LordOfUnit(acting->uid)) {
            const int box = IsBuilding(unit) && unit.buildingData ? std::clamp(unit.buildingData->lv, 1, 6) : 1;
            lord->drops.push_back(box);
            entry.drops.push_back(
                {.playerId = acting->playerId, .deckId = acting->deckId, .uid = unit.uid, .type = box});
        }
    }
}

// The units take what the rules made of them.
void Referee::TakeOverUnits(Battle& battle, DateTime at) {
    for (RDHTypes::WTBUnitData& unit : m_siege.units) {
        if (!RulesUnit(battle, unit)) continue;
        const bool wasAlive = IsAlive(unit);
        const int hp = battle.GetTurnHP(unit.playerId, unit.deckId, 1, -1, false);
        if (hp != unit.hp) unit.hp_beforeRecovery = unit.hp;
        unit.hp = std::max(0, hp);
        const GridCell cell = battle.GetTurnPos(unit.playerId, unit.deckId, 1, -1);
        unit.x = cell.x;
        unit.y = cell.y;
        unit.statusChange =
            std::make_shared<RDHTypes::StatusChange>(battle.GetTurnStatusChange(unit.playerId, unit.deckId, 1, -1));
        if (IsTower(unit)) KeepTowerRecord(unit);
        if (!wasAlive || IsAlive(unit)) continue;
        DropFromOrder(unit.uid);
        if (IsGarrison(unit)) {
            if (unit.buildingType == kKeep + 1)
                End(GameServer::eWTBattleResult::WIN_EAST, GameServer::eWTBattleResultReason::FALL, at);
        } else if (SiegeLord* lord = m_siege.LordOfUnit(unit.uid)) {
            lord->fellAt = at;
            lord->fallFetched = false;
        }
    }
}

void Referee::RaiseTowers(const std::vector<std::shared_ptr<RDHTypes::BattleHistory>>& acts,
                          std::vector<RDHTypes::WTBHistory>& entries) {
    using RDHTypes::WTBUnitData;
    for (int i = 0; i < std::ssize(acts); ++i) {
        const RDHTypes::BattleHistory& act = *acts[i];
        // A build that the rules called off has become a wait.
        if (!act.act || act.act->act != GameServer::eAct::Tower) continue;
        const auto tower = std::ranges::find_if(m_siege.towers, [&](const RDHTypes::TowerData& each) {
            return each.x == act.act->x && each.y == act.act->y;
        });
        const WTBUnitData* builder = m_siege.Unit(entries[i].uid);
        if (tower == m_siege.towers.end() || !builder) continue;
        WTBUnitData unit = TowerUnit(*tower, *builder, m_siege.nextUid++);
        // The entry brings the tower as an entry brings a lord, so that every device raises it where he built.
        entries[i].unit = std::make_shared<WTBUnitData>(unit);
        m_siege.units.push_back(std::move(unit));
    }
}

void Referee::KeepTowerRecord(const RDHTypes::WTBUnitData& unit) {
    const auto tower = std::ranges::find_if(
        m_siege.towers, [&](const RDHTypes::TowerData& each) { return each.x == unit.x && each.y == unit.y; });
    if (tower == m_siege.towers.end()) return;
    tower->hp = unit.hp;
    // A fallen tower leaves its ground free for another.
    if (!IsAlive(unit)) m_siege.towers.erase(tower);
}

void Referee::KeepTowerCounts() {
    for (RDHTypes::WTBUnitData& unit : m_siege.units) {
        if (!IsTower(unit) || !IsAlive(unit)) continue;
        const auto tower = std::ranges::find_if(
            m_siege.towers, [&](const RDHTypes::TowerData& each) { return each.x == unit.x && each.y == unit.y; });
        if (tower != m_siege.towers.end()) unit.buildRemain = tower->buildRemain;
    }
}

void Referee::Log(RDHTypes::WTBHistory entry) {
    entry.id = ++m_siege.lastHistory;
    entry.turns = m_siege.order;
    if (!m_siege.order.empty()) {
        if (const RDHTypes::WTBUnitData* next = m_siege.Unit(m_siege.order.front())) entry.nextParam = ParamOf(*next);
    }
    entry.FPs = {m_siege.fiercePoints[0], m_siege.fiercePoints[1]};
    entry.boxLvs = {BoxOf(m_siege.fiercePoints[0]), BoxOf(m_siege.fiercePoints[1])};
    if (const RDHTypes::WTBUnitData* actor = m_siege.Unit(entry.uid)) {
        entry.presence = actor->presence;
        entry.avoid_state = actor->avoid_state;
        entry.valor = actor->valor;
        if (IsGarrison(*actor)) entry.enemyParam = ParamOf(*actor);
    }
    m_call.store.Run("INSERT INTO siege_history(siege, id, value) VALUES(?, ?, ?)",
                     {Key(m_siege.id), Key(entry.id), JsonMapper::ToJson(entry)});
}

void Referee::DropFromOrder(int uid) {
    std::erase(m_siege.order, uid);
}

void Referee::PassTurn(int uid, DateTime at, const std::vector<RDHTypes::WTBHistory>& entries) {
    const auto found = std::ranges::find(m_siege.order, uid);
    if (found != m_siege.order.end()) {
        m_siege.order.erase(found);
        m_siege.order.push_back(uid);
    }
    const DateTime from = Played(at, playback::PlaybackOf(entries));
    BeginTurnAt(at);
    const RDHTypes::WTBUnitData* next = m_siege.order.empty() ? nullptr : m_siege.Unit(m_siege.order.front());
    if (!next) return;
    // The next lord's time waits while the devices show what concerns him of the act, which they take up behind all
    // that they are still playing. With nothing in it that concerns him, his device shows him his turn at once and
    // plays the act on behind it.
    const TimeSpan before = playback::PlaybackBeforeTurnOf(entries, *next);
    if (before > TimeSpan{}) m_siege.turnStart = TurnStartAt(from + before);
}

DateTime Referee::Played(DateTime at, TimeSpan length) {
    const DateTime from = std::max(at, m_siege.battleStart + m_siege.devicesBusy);
    m_siege.devicesBusy = from + length - m_siege.battleStart;
    return from;
}

void Referee::BeginTurnAt(DateTime at) {
    m_siege.turnStart = TurnStartAt(at);
    m_siege.turnAwaits = 0;
    m_siege.heldFor = 0;
}

void Referee::StartBattle(DateTime at) {
    m_siege.status = GameServer::eWTBattleStatus::BATTLE;
    BeginTurnAt(at);
    m_siege.nextEnemy = at + TimeSpan::FromSeconds(m_plan.enemySeconds);
    m_siege.beginning = m_siege.units;
}

void Referee::End(GameServer::eWTBattleResult result, GameServer::eWTBattleResultReason reason, DateTime at) {
    if (m_siege.Ended()) return;
    m_siege.status = GameServer::eWTBattleStatus::END;
    m_siege.result = result;
    m_siege.reason = reason;
    m_siege.order.clear();
    BeginTurnAt(at);
}

void Referee::Enter(const SiegeLord& lord, RDHTypes::WTBUnitData unit, const std::string& comment, DateTime at) {
    unit.uid = m_siege.nextUid++;
    unit.playerId = lord.playerId;
    unit.deckId = lord.deckId;
    // Lords come in at the entry cells in turn, or next to the first that is taken.
    const int count = static_cast<int>(m_plan.entryCells.size() / 2);
    const int slot = count > 0 ? static_cast<int>(m_siege.lords.size() - 1) % count : 0;
    glm::ivec2 cell =
        count > 0 ? glm::ivec2{m_plan.entryCells[slot * 2], m_plan.entryCells[slot * 2 + 1]} : glm::ivec2{0, 0};
    for (int ring = 0; ring < 8 && !IsFree(cell, unit, at); ++ring) cell.x += ring % 2 == 0 ? ring + 1 : -(ring + 1);
    unit.x = cell.x;
    unit.y = cell.y;
    unit.message = comment;
    if (lord.computer < 0) CountSquad(unit);
    TakeTownLord(lord, unit);
    m_siege.units.push_back(unit);
    m_siege.order.push_back(unit.uid);
    if (SiegeLord* stored = m_siege.Lord(lord.playerId)) stored->uid = unit.uid;
    if (m_siege.order.size() == 1) {
        BeginTurnAt(at);
        // A player's device has still to load the siege that he entered: his time waits until it shows him the field.
        if (m_siege.Running() && lord.computer < 0) {
            m_siege.turnStart = TurnStartAt(at + TimeSpan::FromSeconds(kShowsFieldSeconds));
            m_siege.turnAwaits = unit.uid;
        }
    }

    RDHTypes::WTBHistory entry;
    entry.uid = unit.uid;
    entry.act = ActAt(GameServer::eAct::Enter, unit.x, unit.y);
    entry.unit = std::make_shared<RDHTypes::WTBUnitData>(unit);
    entry.player = std::make_shared<RDHTypes::BattlePlayerData>(lord.Player());
    entry.message = comment;
    Log(std::move(entry));
}

void Referee::ComputerEnters(DateTime at) {
    const SiegeComputerPlan& plan = m_plan.computers[m_siege.computersIn];
    SiegeLord lord{.playerId = kComputerLordIds + m_siege.id % 100000 * 10 + m_siege.computersIn,
                   .name = plan.name,
                   .computer = m_siege.computersIn,
                   .deckId = 1};
    ++m_siege.computersIn;
    m_siege.lords.push_back(lord);
    RDHTypes::WTBUnitData unit = CommanderUnit(plan.cardId, plan.lv, GameServer::eSide::East);
    unit.name = plan.name;
    Enter(lord, std::move(unit), plan.comment, at);
}

void Referee::ComputerActs(SiegeLord& lord, RDHTypes::WTBUnitData& unit, DateTime at) {
    using RDHTypes::WTBHistory;
    // The lord's unit thinks as the computer plays a commander, against the castle.
    const auto battle = Rules();
    BattleUnit* own = RulesUnit(*battle, unit);
    if (own) ThinkFor(*battle, BattleUtil::eCorps::East, {own});
    std::vector<WTBHistory> entries = Resolve(*battle, at);
    if (entries.empty()) {
        WTBHistory wait;
        wait.uid = unit.uid;
        wait.act = ActAt(GameServer::eAct::Wait, unit.x, unit.y);
        entries.push_back(std::move(wait));
    }
    SpendSkillPoints(*battle, entries);
    lord.missed = 0;
    PassTurn(lord.uid, at, entries);
    for (WTBHistory& entry : entries) Log(std::move(entry));
}

void Referee::MissedTurn(SiegeLord& lord, DateTime at) {
    // A lord whose device was still on its way to show him the field, from the battle table or a new start, never saw
    // the turn: it passes as any turn does, but it is not held against him.
    const bool onHisWay = lord.onHisWay && at <= *lord.onHisWay + TimeSpan::FromSeconds(kShowsFieldSeconds);
    lord.onHisWay.reset();
    if (!onHisWay) ++lord.missed;
    if (lord.missed >= m_plan.ejectLimit) return Retire(lord, kEjectedParam, at);
    lord.backAwaited = lord.computer < 0;
    RDHTypes::WTBHistory entry;
    entry.uid = lord.uid;
    const RDHTypes::WTBUnitData* unit = m_siege.Unit(lord.uid);
    entry.act = ActAt(GameServer::eAct::Wait, unit ? unit->x : 0, unit ? unit->y : 0);
    PassTurn(lord.uid, at);
    Log(std::move(entry));
}

void Referee::GarrisonActs(DateTime at) {
    using RDHTypes::WTBHistory;
    m_siege.nextEnemy = at + TimeSpan::FromSeconds(m_plan.enemySeconds);
    // The garrison's acts mark the siege's rounds, by which towers go up; it goes into the rules before they act.
    const std::vector<RDHTypes::TowerData> towersBefore = m_siege.towers;
    for (RDHTypes::TowerData& tower : m_siege.towers) tower.buildRemain = std::max(0, tower.buildRemain - 1);
    // The castle's buildings and commanders think together, as the computer plays the enemy's side, and their acts are
    // resolved in the rules' order.
    const auto battle = Rules();
    std::vector<BattleUnit*> garrison;
    for (const RDHTypes::WTBUnitData& unit : m_siege.units) {
        BattleUnit* made = RulesUnit(*battle, unit);
        if (made && IsGarrison(unit) && IsAlive(unit)) garrison.push_back(made);
    }
    ThinkFor(*battle, BattleUtil::eCorps::Enemy, garrison);
    std::vector<WTBHistory> entries = Resolve(*battle, at);
    SpendSkillPoints(*battle, entries);
    // A unit that neither moved nor struck did nothing worth telling.
    std::erase_if(entries, [](const WTBHistory& entry) { return entry.tracks.empty() && entry.results.empty(); });
    const TimeSpan shown = std::max(TimeSpan::FromSeconds(kGarrisonEntrySeconds * static_cast<double>(entries.size())),
                                    playback::GarrisonPlaybackOf(entries));
    // The devices count a round with each run of the garrison's entries that they play, so a round that tells
    // nothing leaves the towers as they were.
    if (entries.empty()) m_siege.towers = towersBefore;
    // Acts that tell nothing leave the running turn as it was: no device has anything to play or to ask for.
    if (entries.empty()) return KeepTowerCounts();
    const DateTime from = Played(at, shown);
    for (WTBHistory& entry : entries) Log(std::move(entry));
    KeepTowerCounts();
    // The lord whose turn was running begins it again once the devices have played the garrison's acts, after all
    // that they were still playing. A player's device learns of them only when it next asks for the log, at the end
    // of the turn that it shows or after his act, which the new entries refuse; his turn begins again from then.
    BeginTurnAt(from + shown);
    const SiegeLord* lord = m_siege.order.empty() ? nullptr : m_siege.LordOfUnit(m_siege.order.front());
    if (lord && lord->computer < 0) {
        m_siege.heldFor = lord->uid;
        m_siege.heldUntil = m_siege.lastHistory;
        m_siege.heldShown = shown;
    }
}

void Referee::Advance(DateTime now) {
    for (int events = 0; events < kEventsMax && !m_siege.Ended(); ++events) {
        // The earliest of what is due, in a fixed order among equal times.
        enum class Event { None, ComputerEnters, Start, End, Garrison, Act, Missed };
        Event next = Event::None;
        DateTime at = now;
        const auto consider = [&](Event event, DateTime when) {
            if (when <= at && (next == Event::None || when < at)) {
                next = event;
                at = when;
            }
        };
        if (m_siege.computersIn < std::ssize(m_plan.computers)) {
            consider(Event::ComputerEnters,
                     m_siege.entryStart + TimeSpan::FromSeconds(m_plan.computers[m_siege.computersIn].enterSeconds));
        }
        if (m_siege.status == GameServer::eWTBattleStatus::ENTRY) consider(Event::Start, m_siege.battleStart);
        if (m_siege.Running()) {
            consider(Event::End, m_siege.endDate);
            consider(Event::Garrison, m_siege.nextEnemy);
            if (!m_siege.order.empty()) {
                const SiegeLord* lord = m_siege.LordOfUnit(m_siege.order.front());
                if (lord && lord->computer >= 0) {
                    consider(Event::Act, m_siege.turnStart + TimeSpan::FromSeconds(kComputerThinkSeconds));
                } else if (const auto end = m_siege.TurnEnd(m_plan)) {
                    consider(Event::Missed, *end);
                }
            }
        }
        switch (next) {
            case Event::None: return;
            case Event::ComputerEnters: ComputerEnters(at); break;
            case Event::Start: StartBattle(at); break;
            case Event::End:
                End(GameServer::eWTBattleResult::WIN_ENEMY, GameServer::eWTBattleResultReason::TIMEUP, at);
                break;
            case Event::Garrison: GarrisonActs(at); break;
            case Event::Act: {
                SiegeLord* lord = m_siege.LordOfUnit(m_siege.order.front());
                RDHTypes::WTBUnitData* unit = m_siege.Unit(m_siege.order.front());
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

void Referee::PlayerAct(SiegeLord& lord, const std::vector<RDHTypes::TrackData>& tracks,
                        const RDHTypes::ActData& posted, DateTime at) {
    using GameServer::eAct;
    using GameServer::eResult;
    RDHTypes::WTBUnitData* unit = m_siege.Unit(lord.uid);
    RefuseIf(!unit || !IsAlive(*unit), eResult::BATTLE_UNIT_NOT_EXIST);
    const eAct act = posted.act;
    RefuseIf(act != eAct::Wait && act != eAct::Attack && act != eAct::Skill && act != eAct::RangeAttack &&
                 act != eAct::Tower,
             eResult::INVALID_PARAMETERS);
    const auto battle = Rules();
    BattleUnit* own = RulesUnit(*battle, *unit);
    RefuseIf(!own, eResult::BATTLE_UNIT_NOT_EXIST);
    // The route is a walk that the unit can make this turn, and it ends on a free cell.
    for (const RDHTypes::TrackData& step : tracks)
        RefuseIf(!battle->map.HasCell({step.x, step.y}), eResult::BATTLE_UNIT_MOVE_FAILED);
    RefuseIf(!tracks.empty() && (tracks.front().x != unit->x || tracks.front().y != unit->y),
             eResult::BATTLE_UNIT_MOVE_FAILED);
    RefuseIf(!Fields::IsWalkable(*own, tracks), eResult::BATTLE_UNIT_MOVE_FAILED);
    const glm::ivec2 cell =
        tracks.empty() ? glm::ivec2{unit->x, unit->y} : glm::ivec2{tracks.back().x, tracks.back().y};
    RefuseIf(!IsFree(cell, *unit, at), eResult::BATTLE_UNIT_MOVE_FAILED);

    // A blow lands on a standing unit of the castle, and a skill where it reaches, from where the unit stops, by the
    // rules of every battle; the devices hear of a blow refused as of one that the unit may not strike.
    if (act == eAct::Attack || act == eAct::RangeAttack || act == eAct::Skill)
        Fields::CheckReach(*own, GridCell(cell.x, cell.y), posted, eResult::BATTLE_ATTACK_DISABLED);
    // A tower goes up where the unit stops, on ground for towers that holds none yet.
    RefuseIf(act == eAct::Tower && (glm::ivec2{posted.x, posted.y} != cell ||
                                    !battle->CanBuildTower(GridCell(cell.x, cell.y), m_siege.towers)),
             eResult::BATTLE_CANNOT_BUILDING);

    battle->actionHistories.push_back(std::make_shared<RDHTypes::BattleHistory>(
        RDHTypes::BattleHistory{.playerId = unit->playerId,
                                .deckId = unit->deckId,
                                .tracks = tracks,
                                .act = std::make_shared<RDHTypes::ActData>(posted)}));
    std::vector<RDHTypes::WTBHistory> entries = Resolve(*battle, at);
    SpendSkillPoints(*battle, entries);
    // His act ends it: the entry of the act tells the devices so.
    if (RDHTypes::WTBUnitData* acted = m_siege.Unit(lord.uid)) acted->presence = 0;
    lord.missed = 0;
    lord.backAwaited = false;
    PassTurn(lord.uid, at, entries);
    for (RDHTypes::WTBHistory& entry : entries) Log(std::move(entry));
}

void Referee::Revive(SiegeLord& lord, DateTime at) {
    RDHTypes::WTBUnitData* unit = m_siege.Unit(lord.uid);
    if (!unit) return;
    unit->hp = unit->hp_beforeRecovery = MaxHp(*unit);
    // Raised by a paid continue, the lord is out of the garrison's reach until he acts again: the computer aims at no
    // unit that carries the presence flag, and the devices show it as his mark once his revival has played.
    unit->presence = static_cast<int>(GameServer::eBattleUnitPresenceFlags::NOREACTION);
    lord.fellAt.reset();
    if (std::ranges::find(m_siege.order, unit->uid) == m_siege.order.end()) m_siege.order.push_back(unit->uid);
    if (m_siege.order.size() == 1) BeginTurnAt(at);
    RDHTypes::WTBHistory entry;
    entry.uid = unit->uid;
    entry.act = ActAt(GameServer::eAct::Revive, unit->x, unit->y);
    entry.results.push_back({.playerId = unit->playerId,
                             .deckId = unit->deckId,
                             .damage = -1,
                             .remainHp = unit->hp,
                             .hp = MaxHp(*unit),
                             .statusChange = unit->statusChange});
    Played(at, playback::PlaybackOf({entry}));
    Log(std::move(entry));
}

void Referee::Retire(SiegeLord& lord, int param, DateTime at) {
    if (lord.retired) return;
    lord.retired = true;
    lord.fellAt.reset();
    const bool wasActing = !m_siege.order.empty() && m_siege.order.front() == lord.uid;
    std::erase(m_siege.order, lord.uid);
    if (wasActing) BeginTurnAt(at);
    RDHTypes::WTBHistory entry;
    entry.uid = lord.uid;
    const RDHTypes::WTBUnitData* unit = m_siege.Unit(lord.uid);
    entry.act = ActAt(GameServer::eAct::Retire, unit ? unit->x : 0, unit ? unit->y : 0, param);
    Log(std::move(entry));
    std::erase_if(m_siege.units, [&](const RDHTypes::WTBUnitData& each) { return each.uid == lord.uid; });
}

}  // namespace tw::Server
