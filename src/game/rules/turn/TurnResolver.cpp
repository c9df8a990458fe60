// The turn's course: who thinks, the order of the acts, the steps that resolve them and the reply with the next
// turn's units.
#include "game/rules/turn/TurnResolver.h"

#include <algorithm>

#include "game/master/BattleSkillEffects.h"
#include "game/master/CitySkillParam.h"
#include "game/rules/turn/SkillTargets.h"
#include "game/rules/turn/UnitRecords.h"

namespace tw {

using eJobType = CardParam::eJobType;

namespace {

/// The order in which the troops of a side think, by job; buildings come after them.
constexpr eJobType kThinkingOrder[] = {eJobType::eCavalry,   eJobType::eLancer, eJobType::eArcher,
                                       eJobType::eArtillery, eJobType::eNinja,  eJobType::eGunCavalry};

/// The classes of the sort, in the order in which they are resolved.
enum eActClass {
    // Class numbers index the buckets in SortHistory, so a lower number is resolved earlier. Slot
    // 0 stays empty because no act is given class 0.
    PlainActs = 1,
    // Skills without damage, and with it eight classes later, by the first test that holds.
    ReflectCancel = 2,
    StatusCancel,
    SkillSeal,
    SkillPointDrain,
    Reflection,
    ReviveOrSurvive,
    OtherSkill,
    DurationChange,
    // Damage skills have their own, after those without.
    DamageReflectCancel = 10,
    // Classes 11 to 15 have no name and are reached as DamageReflectCancel plus an offset. A
    // change to the numbers from 2 to 7 must therefore be matched by the offsets in SkillClass.
    DamageTimed = 16,
    DamageDurationChange = 17,
    DamageOtherSkill = 18,
    RangeAttacks = 19,
    EnemyAttacks = 20,
    OtherAttacks = 21,
    kClassCount
};

// Picks the class by the first test that holds, so a skill with several effects is placed by the
// earliest one tested. The order of the tests is not the order of the numbers: a skill without
// damage that has both m_ChangeTurn and m_ReflectSkill, and nothing tested earlier, becomes
// DurationChange (9), not Reflection (6).
int SkillClass(const BattleSkillParam::Element& skill) {
    const bool damages = skill.m_DamageRate != 0 || skill.m_PDamageRate != 0;
    const auto pick = [&](int withoutDamage, int withDamage) { return damages ? withDamage : withoutDamage; };
    if (skill.m_ReflectSkillCancel != 0) return pick(ReflectCancel, DamageReflectCancel);
    if (BattleSkillParam::IsChangeCancelSkill(skill)) return pick(StatusCancel, DamageReflectCancel + 1);
    if (skill.Inflicts(BattleSkillParam::eStateChange::SealSkill)) return pick(SkillSeal, DamageReflectCancel + 2);
    if (skill.m_EffectSkillPoint < 0) return pick(SkillPointDrain, DamageReflectCancel + 3);
    if (skill.m_ChangeTurn != 0) return pick(DurationChange, DamageDurationChange);
    if (skill.m_ReflectSkill != 0) return pick(Reflection, DamageReflectCancel + 4);
    if (skill.m_Revive != 0 || skill.m_SurviveRate > 0) return pick(ReviveOrSurvive, DamageReflectCancel + 5);
    // Only damage skills are set apart by their duration. One without damage that lasts some
    // turns, and has none of the effects above, falls through to OtherSkill (8).
    if (damages && skill.m_Turn >= 1) return DamageTimed;
    return pick(OtherSkill, DamageOtherSkill);
}

/// The cap on a unit's skill points: the dearer of its skills.
int CapSkillPoints(const BattleUnit& unit, int points) {
    const auto first = unit.GetBattleSkill(0);
    // Without a usable first skill there is no cap at all, and the second skill is not looked at.
    if (unit.GetBattleSkillID(0) == -1 || !first) return points;
    int cap = first->m_SkillPoint;
    if (const auto second = unit.GetBattleSkill(1)) cap = std::max(cap, second->m_SkillPoint);
    // With skills costing 3 and 5 points, 6 points are cut to 5 and 4 stay 4. Without a second
    // skill the cap is 3.
    return std::min(points, cap);
}

}  // namespace

TurnResolver::TurnResolver(Battle& battle) : m_battle(battle), m_state(battle), m_status(battle) {}

// Maps the running counter to the turn that is told and used as the history index. With turn_max
// 10 and a rule other than TurnElapsed, a counter of 12 gives 10, even when the battle is
// finished. A battle finished at counter 8 within the limit gives 7. The counter is read once, so
// all comparisons see the same value.
int TurnResolver::ReportedTurn() const {
    const RDHTypes::BattleRegulation& regulation = *m_battle.settings.regulation;
    const int counter = m_battle.turnCount;
    if (regulation.rule != GameServer::eBattleRule::TurnElapsed && regulation.turn_max > 0 &&
        counter > regulation.turn_max)
        return regulation.turn_max;
    return m_battle.isFinished ? counter - 1 : counter;
}

const BattleUnitManager::List& TurnResolver::ActingList(BattleUtil::eCorps corps) const {
    // Every unit of the computer is of the Enemy corps in a local raid, and that list plays the other side.
    if (m_battle.isUnitedSiege() && corps != m_battle.settings.ownCorps) return m_battle.units.enemyUnitList();
    return m_battle.units.EastOrWestList(corps);
}

// The turn's history, made on first use, is the one that the steps write; its drops start empty.
void TurnResolver::OpenTurnHistory() {
    auto& histories = m_battle.turnHistories;
    // Growing the list leaves null entries for the turns between, so a reader must test an entry
    // before using it.
    if (std::ssize(histories) <= m_turn) histories.resize(m_turn + 1);
    if (!histories[m_turn]) histories[m_turn] = std::make_shared<TurnHistory>();
    m_history = histories[m_turn].get();
    m_dropDataList.clear();
}

// The steps start from the units where the turn's acts left them, the acts in their order and no pending results.
void TurnResolver::BeginSteps() {
    RebuildUnitPos(m_battle);
    // SortHistory empties the list of posted acts into the history. Acts posted after this point
    // are not part of the steps that follow.
    SortHistory(*m_history);
    m_currentCardNum = GetCurrentDropCardNum(m_turn);
    m_currentGearNum = GetCurrentDropGearNum(m_turn);
    m_transferList.clear();
    m_reviveList.clear();
    m_targetList.clear();
}

// Resolves the acts posted so far without ending the turn. No unit thinks, the counter stays, and
// the incubation, counterattack, transfer and poison steps are left out. Towers are taken from the
// start of the turn and only new ones are added, since the countdown of SetBuildResult belongs to
// a played turn.
void TurnResolver::ResolvePostedActs() {
    m_turn = ReportedTurn();
    OpenTurnHistory();
    BeginSteps();
    SetSkillResult(*m_history);
    SetAreaAttackResult(*m_history);
    SetAttackResult(*m_history);
    if (!m_reviveList.empty()) SetReviveResult(*m_history);
    m_towers = m_history->initial_towers;
    BeginTowers(*m_history);
}

// Plays m_turn to its end and moves the counter on. Resolve must have set m_turn first, as every
// index into the histories and drops here depends on it.
void TurnResolver::PlayTurn() {
    using BattleUtil::eCorps;
    OpenTurnHistory();
    const BattleSettings& settings = m_battle.settings;
    const eCorps mine = settings.ownCorps;
    const eCorps other = mine == eCorps::East ? eCorps::West : eCorps::East;
    const bool enemyPlays = settings.isUnitedFront || m_battle.isUnitedSiege();
    // The thinking must come before BeginSteps: the units post their acts into the list that
    // SortHistory then takes over. The side opposite the player's is the Enemy corps in a united
    // front or united siege, otherwise the other of East and West.
    ProcessAI(m_battle.GetTurnCorps(m_turn) == mine ? mine : enemyPlays ? eCorps::Enemy : other);
    BeginSteps();

    SetIncubationMoveResult(*m_history);
    SetSkillResult(*m_history);
    SetAreaAttackResult(*m_history);
    SetAttackResult(*m_history);
    // BeginSteps emptied the target, transfer and revive lists, so these follow-up steps run only
    // when something was entered during this turn.
    if (!m_targetList.empty()) SetCounterAttackResult(*m_history);
    if (!m_transferList.empty()) SetTransferResult(*m_history);
    SetPoisonResult(*m_history);
    if (!m_reviveList.empty()) SetReviveResult(*m_history);
    SetBuildResult(*m_history);

    // A battle may outlast the store's usual hundred and one turns; the store grows with it.
    auto& drops = m_battle.dropData_vsCPU;
    if (std::ssize(drops) <= m_turn) drops.resize(std::max<size_t>(m_turn + 1, kDropSlots));
    drops[m_turn] = m_dropDataList;
    // From here on ReportedTurn speaks of the next turn, while m_turn still names the one just
    // played. Resolve relies on this when it builds the reply.
    m_battle.turnCount += 1;
}

// Builds the reply for the current turn, or plays it first with `toNextTurn` and then describes
// the units at the start of the next. The unit records are made before the doom cancels and the
// issue, because both need the lists gathered from them.
RDHBattleGetturninfo TurnResolver::Resolve(bool toNextTurn) {
    RDHBattleGetturninfo reply;
    saveRequested = false;
    m_turn = ReportedTurn();
    auto& histories = m_battle.turnHistories;
    if (std::ssize(histories) <= m_turn) histories.resize(m_turn + 1);

    if (toNextTurn) {
        PlayTurn();
    } else if (histories[m_turn]) {
        reply.history = m_battle.actionHistories;
    }

    // After a played turn m_towers already holds the result of SetBuildResult and must not be
    // overwritten. Otherwise the towers are those the turn began with, or none if it has no
    // history yet.
    if (!toNextTurn)
        m_towers = histories[m_turn] ? histories[m_turn]->initial_towers : std::vector<RDHTypes::TowerData>{};
    reply.towers = reply.initial_towers = m_towers;

    // Asked for again, because PlayTurn may have moved the counter since m_turn was set.
    const int reported = ReportedTurn();
    const int turnMax = m_battle.settings.regulation->turn_max;
    // Past the limit the raw counter is sent, though the units are still described for the capped
    // turn. With turn_max 10 and a rule other than TurnElapsed, counter 11 gives `reported` 10 but
    // a reply turn of 11.
    reply.turn = turnMax >= 1 && m_battle.turnCount > turnMax ? m_battle.turnCount.load() : reported;

    Ids doomList, doomCancelList;
    for (BattleUnit* unit : m_battle.units.unitList()) {
        // Must start at 0 for each unit, since UnitRecord returns early for some units without
        // writing it.
        int doomCnt = 0;
        RDHTypes::BattleUnitData record = UnitRecord(*unit, m_battle.turnCount - 1, reported, doomCnt);
        // The death by doom is written into the record here, and the unit's id goes to
        // CalcCorpsHPAndIssue through `doomList`. Both hp fields are cleared so that the record
        // does not show a value from before recovery.
        if (doomCnt == BattleSkillParam::DoomCnt_DieNum) {
            record.hp = record.hp_beforeRecovery = 0;
            doomList.push_back(unit->uniqueID);
        } else if (doomCnt == BattleSkillParam::DoomCnt_CancelNum) {
            doomCancelList.push_back(unit->uniqueID);
        }
        reply.units.push_back(record);
        reply.initial_units.push_back(std::move(record));
    }
    if (!doomCancelList.empty()) AppendDoomCancels(doomCancelList);
    reply.resultCode = CalcCorpsHPAndIssue(reply.east_hp, reply.west_hp, doomList);
    return reply;
}

// A job without a row, or with a building span of 0 or less, falls back to kTowerBuildTurns. Any
// corps but West counts as side 1.
RDHTypes::TowerData TurnResolver::TowerBegunBy(const BattleUnit& unit, GridCell cell) {
    const auto job = unit.JobRow();
    const glm::ivec2 at = cell;
    return {.x = at.x,
            .y = at.y,
            .kind = 0,
            .hp = kTowerSoldiers,
            .maxhp = kTowerSoldiers,
            .buildRemain = job && job->m_buildingSpan > 0 ? job->m_buildingSpan : kTowerBuildTurns,
            .playerId = unit.userID,
            .belonging = unit.corps == BattleUtil::eCorps::West ? 2 : 1};
}

void TurnResolver::SetBuildResult(TurnHistory& history) {
    m_towers = history.initial_towers;
    // The countdown runs before new towers are added, so a tower begun this turn keeps its full
    // time. One with 3 turns left goes to 2, and a finished one stays at 0. The work is done on a
    // copy, which leaves the history's initial towers as they were.
    for (RDHTypes::TowerData& tower : m_towers) tower.buildRemain = std::max(0, tower.buildRemain - 1);
    BeginTowers(history);
}

void TurnResolver::BeginTowers(TurnHistory& history) {
    for (int i = 0; i < std::ssize(history.actions); ++i) {
        RDHTypes::BattleHistory& act = *history.actions[i];
        if (!act.act || act.act->act != GameServer::eAct::Tower) continue;
        BattleUnit* unit = m_battle.units.GetUnit(act.playerId, act.deckId);
        const GridCell cell(act.act->x, act.act->y);
        // A tower goes up where its builder stands once it has walked.
        const GridCell stands = !act.tracks.empty() ? GridCell(act.tracks.back().x, act.tracks.back().y)
                                : unit              ? unit->GetGridPos()
                                                    : cell;
        // The test for a missing unit has to stay first, as the others dereference it.
        // CanBuildTower is given m_towers with the towers added earlier in this loop, so among
        // several builders the order of the acts matters.
        if (!unit || unit->IsBuilding() || HP(*unit, i) < 1 || stands != cell ||
            !m_battle.CanBuildTower(cell, m_towers)) {
            Cancel(act);
            continue;
        }
        m_towers.push_back(TowerBegunBy(*unit, cell));
        act.results = std::vector<ActResult>{};
    }
}

int TurnResolver::SkillPointsAt(const BattleUnit& unit, int reportedTurn) const {
    // The corps that acted in the turn just played gains a point.
    const GameServer::eSide side = BattleUtil::GetSide(m_battle.GetTurnCorps(reportedTurn));
    // `side` is the side whose turn is coming, so the corps that acted last is the opposite one.
    // Units of the Enemy corps match neither case and gain nothing here.
    const bool actedLast = (side == GameServer::eSide::West && unit.corps == BattleUtil::eCorps::East) ||
                           (side == GameServer::eSide::East && unit.corps == BattleUtil::eCorps::West);
    // On reported turn 1 only the player's own corps can gain the point, and on turn 0 nobody can.
    // The cap comes after the gain, so a full unit stays at its cap.
    const int lowestTurn = unit.corps == m_battle.settings.ownCorps ? 0 : 1;
    int points = m_state.GetTurnSkillPoint(unit.userID, unit.deckID, reportedTurn - 1);
    if (actedLast && reportedTurn > lowestTurn) points += 1;
    return CapSkillPoints(unit, points);
}

RDHTypes::BattleUnitData TurnResolver::UnitDeckRecord(const BattleUnit& unit, int previous) const {
    RDHTypes::BattleUnitData record{
        .playerId = unit.userID,
        .deck_id = unit.deckID,
        .name = unit.userName,
        .playerLv = unit.userLv,
        .side = m_state.GetTurnSide(unit.userID, unit.deckID, previous),
        .dummy_player_unit = unit.dummy_player_unit,
        .deck_name = unit.userName + std::to_string(unit.deckID),
        .deck_gearId = unit.gearID,
        .deck_gearLv = unit.gearLV,
        .deck_gearExtraAbilities = unit.gearExtraAbilities,
        .job_type = static_cast<int>(m_state.GetTurnJob(unit.userID, unit.deckID, previous)),
        .avoid_state = m_state.GetTurnAvoid(unit.userID, unit.deckID, previous),
        .revive_gear_flg = m_state.GetTurnReviveGearFlg(unit.userID, unit.deckID, previous),
        .party_id = unit.partyID,
        .ai_type = static_cast<int>(unit.AIType()),
        .ai_level = unit.AILevel() + (unit.noMoveCnt == 1 ? kSitsOutLevel : 0),
        .buildingType = unit.BuildingElem ? static_cast<int>(unit.BuildingElem->m_typeID) : -1,
    };
    // Empty slots are left out, so a card's place in the record may differ from its place in the
    // deck.
    for (const RDHTypes::BattleUnitCard& card : unit.deckCards) {
        if (card.cardId != 0) record.deck_cards.push_back(card);
    }
    return record;
}

// Fills `status` and, depending on the path, `records` or `turns`, and returns the skill points.
// There are three sources: the state without records, the unit's own carried-over state on the
// first turn of a winning streak, and otherwise the status rebuilt from records. The points passed
// in are the starting value for the first and last of these.
int TurnResolver::CurrentStatusOf(BattleUnit& unit, int reportedTurn, int points, Records& records,
                                  StatusChange& status, RDHTypes::StatusChangeTurn& turns) {
    int gained = points;
    if (!BattleUtil::SKILL_RECORD_ON) {
        m_state.CalcCurrentStatus(unit.userID, unit.deckID, status, turns);
    } else if (reportedTurn == 1 && unit.isSelf && m_battle.settings.consecutiveWinNum > 0) {
        records = unit.statusChangeRecord;
        status = unit.GetStatusChange();
        gained = unit.skillpoint;
        const auto& battleRow = m_battle.settings.currentCPUBattle;
        std::shared_ptr<const CityBattleSkillRow> lordSkill;
        // The order of the conditions matters: `lordSkill` is handed to
        // IsEffectableCityBattleSkillChange to be filled, and is read only once that call has
        // succeeded.
        if (battleRow && battleRow->m_CitySkillID > 0 &&
            m_state.IsEffectableCityBattleSkillChange(unit, false, status, records, lordSkill)) {
            if (const auto skill = BattleSkillParam::GetElemFromCBattleSkillParam(lordSkill.get(), true))
                m_state.SetCityBattleSkillParamChange(unit, *skill, false, lordSkill->m_ID, status, records, gained);
        }
    } else {
        m_state.CalcCurrentStatus(unit.userID, unit.deckID, records, status, gained);
    }
    return gained;
}

// `resolvedTurn` selects the hp, while position, side and job are read for the turn before
// `reportedTurn`. The two can differ once the reported turn is capped: with counter 12 and a cap
// of 10, hp is read for turn 11 and the position for turn 9.
RDHTypes::BattleUnitData TurnResolver::UnitRecord(BattleUnit& unit, int resolvedTurn, int reportedTurn, int& doomCnt) {
    const int previous = reportedTurn - 1;
    RDHTypes::BattleUnitData record = UnitDeckRecord(unit, previous);
    const int points = SkillPointsAt(unit, reportedTurn);

    const bool reviveWait = m_battle.waitReviveTurn == reportedTurn;
    if (!reviveWait) {
        record.hp = m_state.GetTurnHP(unit.userID, unit.deckID, resolvedTurn, -1, false);
        record.hp_beforeRecovery = m_state.GetTurnHP(unit.userID, unit.deckID, resolvedTurn, -1, true);
        record.sp = points;
        const glm::ivec2 cell = m_state.GetTurnPos(unit.userID, unit.deckID, previous, -1);
        record.x = cell.x;
        record.y = cell.y;
    }
    // Both objects are created before the early return below, so a unit with a noMoveCnt still
    // carries an empty status rather than a null pointer.
    record.statusChange = std::make_shared<StatusChange>();
    record.statusChangeTurn = std::make_shared<RDHTypes::StatusChangeTurn>();
    if (unit.noMoveCnt != 0) return record;

    Records records;
    StatusChange status;
    RDHTypes::StatusChangeTurn turns;
    const int gained = CurrentStatusOf(unit, reportedTurn, points, records, status, turns);
    // The running status is what the next turn starts from; the status rebuilt from the records is what the unit
    // is told. The skill points that a lord's skill gave are written even while the unit waits to revive.
    if (gained != record.sp) record.sp = CapSkillPoints(unit, gained);
    // Written even while the unit waits to revive, so Resolve still sees a doom count that has run
    // out.
    doomCnt = status.doomCnt;
    if (!reviveWait) {
        record.statusChangeRecord = std::move(records);
        *record.statusChange = status;
        *record.statusChangeTurn = turns;
    }
    return record;
}

void TurnResolver::AppendDoomCancels(const Ids& doomCancelList) {
    // The counter is stepped back so that ReportedTurn names the turn the cancels belong to, and
    // is restored at the end. A counter of 6 becomes 5 for the lookup, if no limit applies and the
    // battle is not finished. An early return in between would leave the battle a turn behind.
    m_battle.turnCount -= 1;
    const int turn = ReportedTurn();
    for (BattleUnit* unit : m_battle.units.unitList()) {
        if (std::ranges::count(doomCancelList, unit->uniqueID) == 0) continue;
        const glm::ivec2 cell = unit->GetGridPos();
        ActResult result = NewResult(*unit);
        result.hp = unit->maxHP;
        m_battle.actionHistories.push_back(std::make_shared<RDHTypes::BattleHistory>(
            RDHTypes::BattleHistory{.playerId = unit->userID,
                                    .deckId = unit->deckID,
                                    .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{
                                        .y = cell.y, .act = GameServer::eAct::DoomCancel, .x = cell.x}),
                                    .results = std::vector<ActResult>{result}}));
    }
    auto& histories = m_battle.turnHistories;
    if (turn >= 0 && turn < std::ssize(histories) && histories[turn]) {
        // The cancels go behind the acts already sorted and resolved, so the order of those does
        // not change.
        auto& actions = histories[turn]->actions;
        actions.insert(actions.end(), m_battle.actionHistories.begin(), m_battle.actionHistories.end());
    }
    // Left in the list, the cancels would be taken by the next SortHistory as acts of a later
    // turn.
    m_battle.actionHistories.clear();
    m_battle.turnCount += 1;
}

// Gathers the units that are to think in a fixed order, then lets each post its acts. That order
// shows in the result, because SortHistory keeps the posting order within a class. When the
// player's corps is not run by the computer, only its towers think.
void TurnResolver::ProcessAI(BattleUtil::eCorps corps) {
    const BattleSettings& settings = m_battle.settings;
    m_battle.strongAI.ThinkStart(corps);
    std::vector<BattleUnit*> thinkers;
    const auto& all = m_battle.units;
    if (corps != settings.ownCorps || settings.enablePlayerAI) {
        if (corps == BattleUtil::eCorps::Enemy) {
            // Tenshu units think before the rest of the Enemy corps. Two passes keep the list's
            // own order within each group.
            for (BattleUnit* unit : all.enemyUnitList())
                if (unit->UnitType == eUnitType::Tenshu) thinkers.push_back(unit);
            for (BattleUnit* unit : all.enemyUnitList())
                if (unit->UnitType != eUnitType::Tenshu) thinkers.push_back(unit);
        } else {
            const auto& members = all.CorpsList(corps);
            // A troop whose job is not in kThinkingOrder is never gathered and so does not think.
            // A Headquarters is left out of the buildings below as well.
            for (eJobType job : kThinkingOrder) {
                for (BattleUnit* unit : members)
                    if (!unit->IsBuilding() && unit->jobType == job) thinkers.push_back(unit);
            }
            for (BattleUnit* unit : members)
                if (unit->IsBuilding() && unit->UnitType != eUnitType::Headquarters) thinkers.push_back(unit);
        }
    } else {
        for (BattleUnit* unit : all.unitList()) {
            if (unit->UnitType == eUnitType::Tower && unit->corps == corps) thinkers.push_back(unit);
        }
        // The player's towers post on the player's turn, which in a night battle asks for the battle to be saved.
        const bool savesOnPost = !settings.enablePlayerAI &&
                                 settings.regulation->environment == GameServer::eBattleEnvironment::Night &&
                                 settings.vsCPU;
        const size_t postedBefore = m_battle.actionHistories.size();
        for (BattleUnit* unit : thinkers) unit->AI();
        // A save is asked for only if the towers really added an act, which the growth of the list
        // shows.
        saveRequested = savesOnPost && m_battle.actionHistories.size() > postedBefore;
        return;
    }
    for (BattleUnit* unit : thinkers) {
        // Death is tested when each unit's moment comes, not while gathering, so the answer is
        // current at that point.
        if (!unit->isDeadTSafe()) unit->AI();
    }
}

// A stable sort by buckets: acts of one class keep the order in which they were posted. It
// replaces whatever the history listed before and leaves the posted list empty.
void TurnResolver::SortHistory(TurnHistory& history) {
    using GameServer::eAct;
    std::array<std::vector<Action>, kClassCount> classes;
    for (const Action& action : m_battle.actionHistories) {
        const BattleUnit* actor = m_battle.units.GetUnit(action->playerId, action->deckId);
        // An act without data counts as Wait and so lands in class 1, together with every kind not
        // named below.
        const eAct act = action->act ? action->act->act : eAct::Wait;
        int kind = PlainActs;
        if (act == eAct::Skill) {
            const auto skill =
                actor ? BattleSkillParam::GetByIntelligence(action->act->actParam, actor->intelligence) : nullptr;
            // When the actor or its skill cannot be found, the act is kept and resolved among the
            // other skills without damage.
            kind = skill ? SkillClass(*skill) : OtherSkill;
        } else if (act == eAct::RangeAttack) {
            kind = RangeAttacks;
        } else if (act == eAct::Attack) {
            kind = actor && actor->corps == BattleUtil::eCorps::Enemy ? EnemyAttacks : OtherAttacks;
        }
        classes[kind].push_back(action);
    }
    history.actions.clear();
    for (const auto& members : classes) history.actions.insert(history.actions.end(), members.begin(), members.end());
    m_battle.actionHistories.clear();
}

}  // namespace tw
