// Identity, place and the action of the turn.
#include "game/rules/BattleUnit.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "game/rules/AI.h"
#include "game/rules/Battle.h"

namespace tw {

namespace {

// Marks an act record that carries no act; setActData uses it when it is given null.
constexpr GameServer::eAct kNoAct = static_cast<GameServer::eAct>(-1);

/// Ground on which nobody is put down.
bool IsObstacle(int chip) {
    return chip == BattleMapObject::ePlain6 || BattleMapObject::IsWall(chip);
}

}  // namespace

std::vector<RDHTypes::TrackData> ToTracks(std::span<const GridCell> cells) {
    std::vector<RDHTypes::TrackData> tracks;
    // Designated initializers must follow the order in which the fields are declared, hence y
    // before x.
    for (glm::ivec2 cell : cells) tracks.push_back({.y = cell.y, .x = cell.x});
    return tracks;
}

// Ids count up in the order in which units are made. The unit keeps a reference to the battle,
// which must therefore outlive it. With a card that is not found, jobType keeps its default.
BattleUnit::BattleUnit(Battle& battle, eCorps corps, int cardID)
    : uniqueID(battle.NewUniqueID()),
      corps(corps),
      unitID(cardID),
      currentAction(std::make_shared<RDHTypes::BattleHistory>()),
      m_battle(battle),
      m_AI(std::make_unique<tw::AI>(*this)) {
    if (const auto card = CardParam::Get(cardID)) jobType = card->m_JobType;
}

// Goes through the card constructor with card 0 and then overrides the job, as a building has
// none. Without a building row the size and the values keep their defaults.
BattleUnit::BattleUnit(Battle& battle, eCorps corps, eUnitType type, cpu_building_unit::Ptr building)
    : BattleUnit(battle, corps, 0) {
    UnitType = type;
    jobType = CardParam::eJobType::eInvalid;
    BuildingElem = std::move(building);
    if (!BuildingElem) return;
    size = BattleUtil::GetGridScaleSize(BuildingElem->m_GridScale);
    buildingLevel = BuildingElem->m_Level;
    // A building starts at full strength, with its present, maximum and origin values all equal.
    HP = maxHP = maxHP_origin = BuildingElem->m_Soldier;
    attack = attack_origin = BuildingElem->m_Attack;
    defence = defence_origin = BuildingElem->m_Defence;
    intelligence = intelligence_origin = BuildingElem->m_Intelligence;
}

// Defined here, where AI is a complete type, because unique_ptr needs that to delete it.
BattleUnit::~BattleUnit() = default;

CardParam::eJobType BattleUnit::TableJob() const {
    return IsBuilding() ? BattleJobParam::GetBuildingJobType(UnitType) : jobType;
}

BattleJobParam::Ptr BattleUnit::JobRow(CardParam::eJobType job) const {
    const BattleSettings& settings = m_battle.settings;
    // There are only two factor types: any corps other than the local player's takes the enemy's.
    return BattleJobParam::Get(job,
                               corps == settings.ownCorps ? settings.playerFactorTypeID : settings.enemyFactorTypeID);
}

GearParam::Ptr BattleUnit::Gear() const {
    return GearParam::Get(gearID, gearLV);
}

bool BattleUnit::arousal() const {
    return !cardData.empty() && cardData[0].arousal > 0;
}

bool BattleUnit::existSecondarySkill() const {
    return arousal() || (!cardData.empty() && cardData[0].GetRarity() > CardParam::eRarity_SSR);
}

bool BattleUnit::existSPUnit() const {
    return std::ranges::count(specialUnitEff, true) > 0;
}

// Gives -1 for a slot without a skill. A building, or a unit whose card is unknown, reads the list
// in its building row. For a card, slot 0 is the lesson skill if there is one and otherwise the
// card's first, and slot 1 works only with existSecondarySkill. The id returned is that of the row
// which GetByIntelligence picks, so it may differ from the one stored on the card.
int BattleUnit::GetBattleSkillID(int slot) const {
    const auto card = IsBuilding() ? nullptr : CardParam::Get(unitID);
    if (!card) {
        const bool listed = BuildingElem && slot >= 0 && slot < std::ssize(BuildingElem->m_BattleSkillID);
        return listed ? BuildingElem->m_BattleSkillID[slot] : -1;
    }
    if (slot != 0 && (slot != 1 || !existSecondarySkill())) return -1;
    const int first = lessonSkillID > 0 ? lessonSkillID : card->m_BattleSkill1;
    const auto skill = BattleSkillParam::GetByIntelligence(slot == 0 ? first : card->m_BattleSkill2, intelligence);
    return skill ? skill->m_ID : -1;
}

BattleSkillParam::Ptr BattleUnit::GetBattleSkill(int slot) const {
    return BattleSkillParam::GetByIntelligence(GetBattleSkillID(slot), intelligence);
}

int BattleUnit::GetEquipGearAttackRangeAreaID() const {
    const auto gear = Gear();
    return gear ? gear->m_Atk_range : 0;
}

bool BattleUnit::isDeadTSafe() const {
    // A Tower does not count as dead even at 0 HP. Any other unit does while it waits to revive,
    // whatever its HP says.
    return UnitType != eUnitType::Tower && (died || HP < 1 || reviveTurn > 0);
}

bool BattleUnit::IsEnemyUnit(const BattleUnit& target) const {
    return m_battle.AreEnemies(corps, target.corps);
}

// Judged from the local player's side. In a united siege East and West are both friends and only
// Enemy is hostile; otherwise every corps but the player's own is.
bool BattleUnit::IsEnemyUnit() const {
    return m_battle.isUnitedSiege() ? corps == eCorps::Enemy : corps != m_battle.settings.ownCorps;
}

// Keep all changes of place going through here, since the list of further cells is derived from
// the position. It leaves out gridPos itself and cells off the map. A 2 by 2 unit at (4, 4) lists
// (5, 4), (4, 5) and (5, 5); a 2 by 1 unit lists only (5, 4).
void BattleUnit::SetGridPos(GridCell gridPos) {
    m_GridPos = gridPos;
    m_MultiGridPosList.clear();
    const auto cover = [&](int dx, int dy) {
        const GridCell cell = gridPos + GridCell(dx, dy);
        if (m_battle.map.HasCell(cell)) m_MultiGridPosList.push_back(cell);
    };
    if (size.x != size.y) {
        if (size.x > 1) cover(size.x - 1, 0);
        if (size.y > 1) cover(0, size.y - 1);
        return;
    }
    // The two near edges come first, because attacks aim at the first cell in range.
    for (int dx = 1; dx < size.x; ++dx) cover(dx, 0);
    for (int dy = 1; dy < size.y; ++dy) cover(0, dy);
    for (int dy = 1; dy < size.y; ++dy) {
        for (int dx = 1; dx < size.x; ++dx) cover(dx, dy);
    }
}

bool BattleUnit::IsOwnPos(GridCell pos) const {
    return pos == m_GridPos || std::ranges::count(m_MultiGridPosList, pos) > 0;
}

// The sources are asked in order: the turn's history for k of 0 or more, then the end of the route
// if moveAfter is set, then the end of the planned tracks, and last the present cell. A route of a
// single cell counts as none.
GridCell BattleUnit::GetNextGridPos(bool moveAfter, int k) const {
    if (k >= 0) return m_battle.GetTurnPos(userID, deckID, m_battle.turnCount, k);
    if (moveAfter && routeArray.size() > 1) return routeArray.back();
    const std::vector<RDHTypes::TrackData>& tracks = currentAction->tracks;
    return tracks.empty() ? m_GridPos : GridCell(tracks.back().x, tracks.back().y);
}

GridCell BattleUnit::SearchEmptyPos(GridCell pos, bool checkBeforeMove, int offset, bool withoutOwn,
                                    bool checkDead) const {
    const glm::ivec2 centre = pos;
    const auto remoteness = [&](glm::ivec2 cell, int axis) {
        // Lowers the score on the side that the unit came from, which settles ties between equally
        // distant cells. For a move from (3, 5) to (5, 5), cell (4, 5) scores 1 - 1 = 0 and (6, 5)
        // scores 2 - 1 = 1, so the unit falls back rather than going on.
        const bool cameFromThere = (pos[axis] > gridPosBeforeMove[axis]) == (cell[axis] < pos[axis]);
        return 2 * std::abs(cell[axis] - centre[axis]) - (checkBeforeMove && cameFromThere);
    };
    // When no cell qualifies the caller gets `pos` back, even if it is occupied.
    GridCell nearest = pos;
    int least = INT_MAX;
    for (int x = centre.x - offset; x < centre.x + offset; ++x) {
        for (int y = centre.y - offset; y < centre.y + offset; ++y) {
            const int value = remoteness({x, y}, 0) + remoteness({x, y}, 1);
            // The cheap tests run before the search through the units. Because an equal score is
            // rejected, the first cell found wins a tie, which is the one with the lower x and
            // then the lower y.
            if (value >= least || !m_battle.map.HasCell({x, y}) || IsObstacle(m_battle.map.getMapData({x, y})))
                continue;
            if (m_battle.units.GetUnitByGridPos({x, y}, withoutOwn ? uniqueID : -1, true, checkDead)) continue;
            least = value;
            nearest = {x, y};
        }
    }
    return nearest;
}

std::vector<RDHTypes::TrackData> BattleUnit::GetTrackData(GridCell dest) {
    return ToTracks(m_AI->FindRoute(dest, kNoCell, tw::AI::kUnlimitedMove, true));
}

// Of the given act only its kind is kept; the aimed cell and the parameters are not copied.
void BattleUnit::setActData(const RDHTypes::ActData* act, std::vector<RDHTypes::TrackData> tracks) {
    currentAction = std::make_shared<RDHTypes::BattleHistory>(RDHTypes::BattleHistory{
        .tracks = std::move(tracks),
        .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.act = act ? act->act : kNoAct})});
}

void BattleUnit::InitCurrentTowerAction(int count) {
    currentTowerAction.resize(count);
    // Slots that survive the resize are replaced too, so nothing of an earlier attack remains in
    // them.
    for (Action& action : currentTowerAction) {
        action = std::make_shared<RDHTypes::BattleHistory>(
            RDHTypes::BattleHistory{.act = std::make_shared<RDHTypes::ActData>()});
    }
}

void BattleUnit::RequestSkill(int skillID, int deckCardID, GridCell pos) {
    const glm::ivec2 cell = pos;
    // Only the act is replaced, so tracks planned before the request stay in the action.
    currentAction->act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{
        .deckCardId = deckCardID, .actParam = skillID, .y = cell.y, .act = GameServer::eAct::Skill, .x = cell.x});
}

void BattleUnit::RequestAttack(GridCell pos) {
    using GameServer::eAct;
    const glm::ivec2 cell = pos;
    // Gear that widens the attack changes the kind of act, though the aimed cell is given in the
    // same way.
    const eAct kind = IsEquipAttackRangeGear() ? eAct::RangeAttack : eAct::Attack;
    currentAction->act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.y = cell.y, .act = kind, .x = cell.x});
}

void BattleUnit::ClearHitInfo() {
    hitAfterTracks.clear();
    hitEnemy.reset();
}

void BattleUnit::ClearTurnHistory() {
    // A new record instead of a cleared one, so whoever still shares the old one keeps its
    // contents.
    currentAction = std::make_shared<RDHTypes::BattleHistory>();
    message.clear();
    enteredMove = enteredAction = false;
    // The maps were worked out for the past turn's state; null drops them.
    m_PassibleMap = m_AttackRangeMap = m_MovePowerMap = nullptr;
    gridPosBeforeMove = m_GridPos;
}

void BattleUnit::StashCurrentInfo() {
    // The first stash wins: a second call before RevertCurrentInfo changes nothing, so the revert
    // leads back to the oldest state.
    if (m_stashedTurnInfo) return;
    auto action = std::make_shared<RDHTypes::BattleHistory>(*currentAction);
    // Copying the history copies only the pointer to its act. The act needs a copy of its own, or
    // later changes to it, and the two resets below, would reach both records.
    action->act = std::make_shared<RDHTypes::ActData>(action->act ? *action->act : RDHTypes::ActData{});
    action->act->actTrack.reset();
    action->act->invSG = 0;
    m_stashedTurnInfo = {action,    message,       enteredMove,      enteredAction, gridPosBeforeMove,
                         m_GridPos, m_PassibleMap, m_AttackRangeMap, m_MovePowerMap};
}

void BattleUnit::RevertCurrentInfo() {
    if (!m_stashedTurnInfo) return;
    const TurnInfo& stash = *m_stashedTurnInfo;
    currentAction = stash.action;
    message = stash.message;
    enteredMove = stash.enteredMove;
    enteredAction = stash.enteredAction;
    gridPosBeforeMove = stash.gridPosBeforeMove;
    m_PassibleMap = stash.passibleMap;
    m_AttackRangeMap = stash.attackRangeMap;
    m_MovePowerMap = stash.movePowerMap;
    // SetGridPos rather than a plain assignment, so that the further cells of a large unit are
    // rebuilt as well.
    SetGridPos(stash.gridPos);
    // This must come last, because `stash` refers into the optional that it empties.
    m_stashedTurnInfo.reset();
}

void BattleUnit::AI() {
    if (isDeadTSafe() || enteredAction || enteredMove) return;
    // With a count of 2 the unit sits out two calls and acts on the third. Calls that return
    // above, for a dead unit or one with orders entered, do not use up the count.
    if (noMoveCnt > 0) {
        --noMoveCnt;
        return;
    }
    executedAI = true;
    m_AI->Think();
    // Troops post their move and act together. A building posts its tower actions instead, and a
    // Tenshu then posts its current act too, without tracks since it does not move.
    if (!IsBuilding()) return m_battle.VSCPU_Setact(userID, deckID, currentAction->tracks, currentAction->act);
    m_battle.VSCPU_SetTowerAct(*this);
    if (UnitType == eUnitType::Tenshu && currentAction->act)
        m_battle.VSCPU_Setact(userID, deckID, {}, currentAction->act);
}

int BattleUnit::AILevel() const {
    return m_AI->AILevel;
}

BattleUnit::eAIType BattleUnit::AIType() const {
    return m_AI->AIType;
}

// Returns the cell to aim at rather than a yes or no, and kNoCell when there is none. `pos` is
// preferred; after it come the target's further cells in the order that SetGridPos gave them. A
// cell must be both in range from ownPos and visible to this unit's corps, so at night a target
// within reach can still be refused.
GridCell BattleUnit::IsAttackable(GridCell pos, GridCell ownPos, const BattleUnit& target) {
    const CellMapPtr range = GetAttackRange(true, ownPos);
    const auto canHit = [&](GridCell cell) { return range->Covers(cell) && m_battle.IsVisibleMap(cell, corps); };
    if (canHit(pos)) return pos;
    const auto found = std::ranges::find_if(target.multiGridPosList(), canHit);
    return found == target.multiGridPosList().end() ? kNoCell : *found;
}

}  // namespace tw
