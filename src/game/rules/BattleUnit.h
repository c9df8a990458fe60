#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/master/BattleJobParam.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BattleTypes.h"
#include "game/master/CardData.h"
#include "game/master/GearParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_building_unit.h"
#include "game/master/cpu_party_list.h"
#include "game/rules/CellMap.h"

namespace tw {

class AI;
class AreaShapes;
class Battle;
namespace RDHTypes {
struct WTBUnitData;
}

/// One unit of a battle, a commander's troops or a building, with its state and the rules that read it. It knows
/// nothing of the scene: what draws a unit holds the unit. Its Battle must outlive every use of it.
///
/// To make one: construct it, fill in the identity, the gear and the members (InitMemberInfo), call SetupMembers, set
/// HP, place it with SetGridPos and hand it to BattleUnitManager::Add.
class BattleUnit : public std::enable_shared_from_this<BattleUnit> {
public:
    using eUnitType = tw::eUnitType;
    using eCorps = BattleUtil::eCorps;
    using eAIType = cpu_battle_list::eAIType;
    using Skill = BattleSkillParam::Element;
    using StatusChange = RDHTypes::StatusChange;
    using Action = std::shared_ptr<RDHTypes::BattleHistory>;

    /// A commander's unit, with the job of its card.
    BattleUnit(Battle& battle, eCorps corps, int cardID);
    /// A building, with the size, the level and the statistics of its row.
    BattleUnit(Battle& battle, eCorps corps, eUnitType type, cpu_building_unit::Ptr building);
    ~BattleUnit();

    Battle& GetBattle() const { return m_battle; }

    // ---- Set-up ----

    /// From a deck on the wire, the commander first. An empty one gives a unit without members.
    void InitMemberInfo(std::span<const RDHTypes::BattleUnitCard> deck_cards);
    void InitMemberInfo(const cpu_party_list::Element& party);
    /// From one of the player's decks, the commander first. Its empty places are closed up.
    void InitMemberInfo(std::span<const std::shared_ptr<CardData>> entryDeck);

    /// Builds the cards, derives the statistics and the cost, and binds the AI. It leaves HP alone. An `aiLevel` of -1
    /// lets the battle decide, and `aiType` is for buildings only. A siege's unit data overrides the statistics.
    void SetupMembers(int aiLevel, eAIType aiType, const RDHTypes::WTBUnitData* wtb_ud = nullptr);

    // ---- What it is ----

    bool IsBuilding() const { return UnitType != eUnitType::Normal; }
    /// The job that tables are asked with: a building's kind counts as its job.
    CardParam::eJobType TableJob() const;
    /// The row of TableJob under the factor type of the unit's side, or null.
    BattleJobParam::Ptr JobRow() const { return JobRow(TableJob()); }
    GearParam::Ptr Gear() const;

    bool arousal() const;
    bool existSecondarySkill() const;
    bool existSPUnit() const;
    bool existHideUnit() const { return !HideUnit.empty(); }

    /// The skill in slot 0 or 1 at the unit's intelligence, or -1.
    int GetBattleSkillID(int slot) const;
    /// That skill's row, or null.
    BattleSkillParam::Ptr GetBattleSkill(int slot) const;
    bool IsEquipAttackRangeGear() const { return GetEquipGearAttackRangeAreaID() != 0; }
    int GetEquipGearAttackRangeAreaID() const;

    /// A tower never dies; it changes sides.
    bool isDeadTSafe() const;
    /// Also true for a unit that was taken off the field. Not for the worker thread, which must not read `onField`.
    bool isDead() const { return UnitType != eUnitType::Tower && (isDeadTSafe() || !onField); }
    /// Lying in ambush, unseen by the other side.
    bool IsHidden() const { return m_statusChange.incubation == 1; }

    // ---- Sides. In a united front East and West are one side. ----

    bool IsEnemyUnit(const BattleUnit& target) const;
    bool IsAllyUnit(const BattleUnit& target) const { return !IsEnemyUnit(target); }
    /// An opponent of the local player.
    bool IsEnemyUnit() const;
    bool IsSameUnit(int user_id, int deck_id) const { return userID == user_id && deckID == deck_id; }
    bool IsSameUnit(const BattleUnit& unit) const { return IsSameUnit(unit.userID, unit.deckID); }

    // ---- Where it stands ----

    /// The anchor: of the cells that it covers, the one with the lowest x and y.
    GridCell GetGridPos() const { return m_GridPos; }
    void SetGridPos(GridCell gridPos);
    bool isLargeSize() const { return size.x > 1 || size.y > 1; }
    /// The cells on the map that it covers besides the anchor. A row of three leaves its middle cell free.
    const std::vector<GridCell>& multiGridPosList() const { return m_MultiGridPosList; }
    bool IsOwnPos(GridCell pos) const;
    /// Where it stands for its action: at action `k` of this turn; without one, at the end of its route (if
    /// `moveAfter`) or of the move that it has entered.
    GridCell GetNextGridPos(bool moveAfter = false, int k = -1) const;
    /// The free cell nearest to `pos`, at most `offset` below it and less than `offset` above it on each axis; `pos`
    /// if there is none. `checkBeforeMove` prefers the side that the unit came from.
    GridCell SearchEmptyPos(GridCell pos, bool checkBeforeMove, int offset, bool withoutOwn, bool checkDead) const;
    /// The route to `dest` that ignores all other units.
    std::vector<RDHTypes::TrackData> GetTrackData(GridCell dest);

    // ---- Values that follow the job, the gear and the status ----

    int attackRange() const;
    /// The job's caps, or -1 without a row.
    int maxAttackRange() const;
    int maxMove() const;
    /// What it may spend on chip costs in one turn.
    int MovePower() const;
    int CalcEquipGearAttackDistance(int distance, int maxDistance) const;
    int CalcEquipGearDefaultMovement(int moveValue, int maxMoveValue) const;
    int skillRange(const Skill& skill) const;
    int skillAreaID(const Skill& skill) const;
    int scoutArea() const;
    /// 1 when a status widens the scout area, -1 when it narrows it to one cell, else 0.
    int GetScoutAreaStatus() const;
    /// The chance of evading, in percent.
    int AvoidRate() const;

    // ---- Status changes ----

    StatusChange& GetStatusChange() { return m_statusChange; }
    const StatusChange& GetStatusChange() const { return m_statusChange; }
    /// Stores BattleUtil::CloneStatusChange of it; null clears the status.
    void SetStatusChange(const StatusChange& status);
    void SetStatusChange(const std::shared_ptr<StatusChange>& status);
    int GetDoomCnt_fromRecord() const;
    /// Sets DispDoomCnt: from the records if there are any, else to `count`.
    void SetDoomCnt(int count);

    // Whether a skill would change anything on this unit, whose status at that moment is `status`.
    bool IsStatusChangeAvailable(const Skill& skill, const BattleUnit* user, const StatusChange& status) const;
    bool IsDoomSkillAvailable(const StatusChange& status, const Skill& skill) const;
    bool IsCancelSkillAvailable(const Skill& skill) const;
    bool IsPreventRemoveSkillAvailable(const Skill& skill) const;

    /// Whether this unit's job and clans are among those that the skill affects.
    bool IsSkillTargetCondition(const Skill& skill) const;
    /// Whether this unit is of the side that the skill is meant for.
    bool IsSkillTargetType(const Skill& skill, const BattleUnit& user) const;
    /// Both of these, and the unit is alive and in the local player's sight.
    bool IsSkillEffectAvaialable(const Skill& skill, const BattleUnit& skill_user) const;

    // ---- The action of this turn ----

    /// Replaces the current action by one with these tracks and only the code of `act`, or -1 without one.
    void setActData(const RDHTypes::ActData* act, std::vector<RDHTypes::TrackData> tracks);
    void InitCurrentTowerAction(int count);
    void RequestSkill(int skillID, int deckCardID, GridCell pos);
    void RequestSkill(int skillID, GridCell pos) { RequestSkill(skillID, unitID, pos); }
    /// Makes the current act a normal attack on the cell, or an area attack when the gear gives one.
    void RequestAttack(GridCell pos);
    void ClearTargetList() { battleTargetPos = kNoCell; }
    void ClearHitInfo();
    /// Forgets this turn's action, comment and movement and attack maps.
    void ClearTurnHistory();
    /// Keeps this turn's state aside while earlier turns are replayed. A second call keeps the first state.
    void StashCurrentInfo();
    void RevertCurrentInfo();

    // ---- The computer's play ----

    /// Thinks and posts the result to the battle, unless the unit is dead, has had its turn or must sit this one out.
    void AI();
    tw::AI& GetAI() const { return *m_AI; }
    bool HasAI() const { return m_AI != nullptr; }
    int AILevel() const;
    eAIType AIType() const;
    /// The cell of `target` that this unit could see and hit from `ownPos`, were the target's anchor at `pos`; or
    /// kNoCell. Whether the unit may attack at all is the caller's question.
    GridCell IsAttackable(GridCell pos, GridCell ownPos, const BattleUnit& target);

    // ---- Maps. With `reset` these build a new map; without, they give the last one, which may be null. ----

    /// Where the unit may end its move, with the power left there. Occupied cells are left out as the unit's own corps
    /// sees them when `movable`, and otherwise as the local player does.
    CellMapPtr GetMovableArea(bool reset, bool movable);
    /// The last one, built if need be.
    CellMapPtr GetMovableArea();
    /// The cells that its route may cross, built if need be.
    CellMapPtr GetPassibleArea();

    CellMapPtr GetAttackRange(bool reset = false) { return GetAttackRange(reset, m_GridPos); }
    CellMapPtr GetAttackRange(bool reset, GridCell basePos);
    /// Everything that it could attack from somewhere in `moveArea`. It replaces the map of GetAttackRange.
    CellMapPtr GetAllAttackRange(const CellMap& moveArea, bool reset);

    CellMapPtr GetSkillRange() const { return m_SkillRangeMap; }
    /// Where a skill can be aimed from the unit's next cell.
    CellMapPtr GetSkillRange(bool reset, const Skill* skill, int range, int areaID);

    CellMapPtr GetSkillArea() const { return m_SkillAreaMap; }
    /// The cells that a skill aimed at `pos` hits: 1, or from 2 up the step at which a chain reached them. Units are
    /// judged as at action `act_index` of this turn, or as they are for -1. An army-wide area covers only `targetList`
    /// if one is given, and hidden enemies only with `addIncubationUnit`. Sets battleSkillParam.
    CellMapPtr GetSkillArea(bool reset, int areaID, GridCell pos, BattleSkillParam::Ptr skill, int act_index,
                            const std::vector<BattleUnit*>* targetList, bool addIncubationUnit);
    /// How often the last area hits each cell.
    CellMapPtr GetSkillAreaMultiHitMap() const { return m_SkillAreaMultiHitMap; }

    /// What it sees from `cell` with the scout area `range`.
    CellMapPtr GetVisibleRange(glm::ivec2 cell, int range, bool reset);

    // ---- Identity ----

    const int uniqueID;  ///< Unique within its Battle.
    eUnitType UnitType = eUnitType::Normal;
    CardParam::eJobType jobType = CardParam::eJobType::eInvalid;  ///< eInvalid for a building.
    eCorps corps;
    int userID = 0;
    int deckID = 0;  ///< With userID, how histories name the unit.
    int serialID = 0;
    int partyID = 0;  ///< The computer's party, or 0.
    int unitID = 0;   ///< The commander's card.
    /// The skill that a lesson's battle has the unit lead with in place of its commander's first; 0 for none.
    int lessonSkillID = 0;
    int unitLv = 0;
    int userLv = 0;
    std::string userName;
    std::string user_name;  ///< The owner's name as the battle's lists show it.
    bool isSelf = false;
    bool isAllied = false;  ///< Lent by an ally.
    bool isBoss = false;
    bool dummy_player_unit = false;
    int enemyCitySkillID = 0;
    cpu_building_unit::Ptr BuildingElem;
    int buildingLevel = 0;  ///< Falls as a siege wears the building down.

    // ---- The deck ----

    /// The commander, whose id and level SetupMembers takes from unitID and unitLv, and then the members. A card id of
    /// 0 is an empty place.
    std::vector<RDHTypes::BattleUnitCard> deckCards{1};
    int gearID = 0;
    int gearLV = 0;
    std::vector<RDHTypes::ExtraAbility> gearExtraAbilities;

    // ---- What SetupMembers derives ----

    std::vector<CardData> cardData;  ///< Parallel to deckCards; empty for a building.
    int enableMembersCount = 0;
    std::array<CardParam::eFamily, 2> clan{};
    std::vector<bool> isSpecialUnit;       ///< For each card, whether this battle favours it.
    std::array<bool, 4> specialUnitEff{};  ///< Whether that raises soldiers, attack, defence, intelligence.
    int cost = 0;
    int maxHP = 0, attack = 0, defence = 0, intelligence = 0, agility = 0;
    /// Without the battle's favour, the bonus for a shared job and the gear.
    int maxHP_origin = 0, attack_origin = 0, defence_origin = 0, intelligence_origin = 0, agility_origin = 0;
    std::vector<float> param_coefficient;  ///< From a siege's unit data.

    // ---- State ----

    int HP = 100;  ///< Its soldiers.
    int HP_beforeRecovery = 0;
    int skillpoint = 0;
    int reviveTurn = 0;  ///< Above 0 the unit is dead and waits to come back.
    bool died = false;
    bool onField = true;  ///< The view clears it while it has the unit's object switched off.
    int presenceState = 0;
    int reviveGearFlg = 0;
    int avoidState = 0;
    int fiercePoint = 0;
    int speed = 0;  ///< Its place in a siege's order of acting.
    int DispDoomCnt = 0;
    float tolerance = 0;  ///< Against the hit that is being shown.
    std::shared_ptr<RDHTypes::StatusChangeTurn> statusChangeTurn;
    std::vector<RDHTypes::StatusChangeRecord> statusChangeRecord;

    glm::ivec2 size{1, 1};  ///< Takes effect at the next SetGridPos.
    eDirection direction = eDirection::eRB;
    eDirection init_dir = eDirection::eNone;
    bool TowerWithGuard = false;  ///< A tower in which a unit stands.
    std::vector<int> HideUnit;    ///< The unique ids of the units that this building screens from view.

    // ---- This turn ----

    Action currentAction;                    ///< Never null.
    std::vector<Action> currentTowerAction;  ///< A building's attacks.
    std::string message;
    bool enteredMove = false;
    bool enteredAction = false;
    bool executedAI = false;
    int noMoveCnt = 0;  ///< Turns that the AI still sits out.

    GridCell gridPosBeforeMove{};
    eDirection directionBeforeMove = eDirection::eRB;
    GridCell moveTargetPos = kNoCell;
    std::vector<GridCell> routeArray;
    /// The unseen enemy that stopped its move, and the rest of the route.
    std::weak_ptr<BattleUnit> hitEnemy;
    std::vector<RDHTypes::TrackData> hitAfterTracks;

    GridCell battleTargetPos = kNoCell;
    GridCell skillTargetPos{};
    BattleSkillParam::Ptr battleSkillParam;
    int battleSkillIndex = 0;
    std::weak_ptr<BattleUnit> RangeAttackMainTarget;
    /// For each target of the skill being played, the damage of each hit.
    std::vector<std::vector<int>> targetMultiDamage;

    // ---- Scratch values of the AI and the resolver ----

    /// What the unit is expected to have left once the attacks decided so far have landed.
    int HPinAI = 0;
    bool DeadinAI = false;
    int sortValue = 0;
    bool centerPosInSkillArea = false;

private:
    struct TurnInfo {
        Action action;
        std::string message;
        bool enteredMove, enteredAction;
        GridCell gridPosBeforeMove, gridPos;
        CellMapPtr passibleMap, attackRangeMap, movePowerMap;
    };

    BattleJobParam::Ptr JobRow(CardParam::eJobType job) const;
    void BuildCards();
    void DeriveStatistics();
    void BindCommanderAI(int aiLevel);
    int RangeBeforeStatus() const;
    int WithRangeStatus(int range) const;
    bool IsInTower() const;
    bool FightsOnlyAdjacent() const;
    bool CanUseSkillChanges(const Skill& skill) const;

    CellMap BuildCostMap() const;
    void MarkOccupiedCells(bool movable);
    int StandingAttackRange() const;
    void SetExceptionAttackRange();

    void MarkArmy(int areaID, const std::vector<BattleUnit*>* targets, bool addIncubationUnit);
    void MarkSelected();
    void MarkUnitCrosses(AreaShapes& shapes, int size, int act_index);
    bool CheckRushChargeTarget(GridCell cell, int act_index) const;
    void AddSPSkillArea(int act_index);
    void SearchGridChainArea(glm::ivec2 cell, int step, int act_index);
    bool ChainReaches(const BattleUnit& unit, int act_index) const;

    Battle& m_battle;
    std::unique_ptr<tw::AI> m_AI;
    GridCell m_GridPos{};
    std::vector<GridCell> m_MultiGridPosList;
    StatusChange m_statusChange;
    std::optional<TurnInfo> m_stashedTurnInfo;
    CellMapPtr m_MovePowerMap, m_PassibleMap, m_AttackRangeMap, m_VisibleRangeMap;
    CellMapPtr m_SkillRangeMap, m_SkillAreaMap, m_SkillAreaMultiHitMap;
};

std::vector<RDHTypes::TrackData> ToTracks(std::span<const GridCell> cells);

}  // namespace tw
