// Resolves one turn of a battle that no server referees: the computer thinks, the acts are sorted and turned into
// hits, drops and revivals, and the next turn's unit records and the battle's issue come out as the server's reply.
// It works on the battle's rule state alone, so it may run on a worker while the main thread draws.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/api/BattleApi.h"
#include "game/rules/Battle.h"
#include "game/rules/turn/StatusArithmetic.h"
#include "game/rules/turn/TurnState.h"

namespace tw {

class TurnResolver {
public:
    using StatusChange = RDHTypes::StatusChange;
    using ActResult = RDHTypes::ActResult;
    using Action = std::shared_ptr<RDHTypes::BattleHistory>;
    using Records = StatusArithmetic::Records;
    using Skill = BattleSkillParam::Element;
    using Units = std::vector<BattleUnit*>;
    using Ids = std::vector<int>;
    using DropArray = std::vector<RDHTypes::DropData>;

    /// The turns for which the store of drops is made at first. Longer battles make it grow.
    static constexpr int kDropSlots = 101;

    explicit TurnResolver(Battle& battle);

    /// The reply of a turn request. With `toNextTurn` the computer acts and the turn is resolved, and the counter
    /// moves on; otherwise it only reports the acts posted so far. Whether the player's side posted an act that asks
    /// for the battle to be saved comes back in `saveRequested`.
    RDHBattleGetturninfo Resolve(bool toNextTurn);
    bool saveRequested = false;
    /// Turns the acts posted so far into the running turn's history with their results, as a siege resolves each
    /// act when it is made: nobody thinks, no counter-attack, transfer or poison follows, and the counter stays. A
    /// build begins its tower among the history's `initial_towers`, which come back in `towers()`, none nearer done.
    void ResolvePostedActs();
    /// The towers that the last resolution left.
    const std::vector<RDHTypes::TowerData>& towers() const { return m_towers; }

    /// The turn that the battle reports: the counter, but no more than a positive turn limit under every rule save
    /// the one that lets turns run out, and one less once the battle is over.
    int ReportedTurn() const;

    // ---- The computer's acts, and their order ----

    /// Lets a corps think, unit by unit, and post what it decides.
    void ProcessAI(BattleUtil::eCorps corps);
    /// Puts the posted acts into the history in the order in which they are resolved, and empties the posted list.
    void SortHistory(TurnHistory& history);

    // ---- The result steps, in the order of a turn. Each may append records to the history. ----

    void SetIncubationMoveResult(TurnHistory& history);
    void SetSkillResult(TurnHistory& history);
    void SetAreaAttackResult(TurnHistory& history);
    void SetAttackResult(TurnHistory& history);
    void SetCounterAttackResult(TurnHistory& history);
    void SetTransferResult(TurnHistory& history);
    void SetPoisonResult(TurnHistory& history);
    void SetReviveResult(TurnHistory& history);
    /// The towers of the next turn: the turn's own, each a turn nearer finished, and those that its builds began. A
    /// build from anywhere but free ground for towers is called off.
    void SetBuildResult(TurnHistory& history);
    /// The towers that the history's builds begin, added to `m_towers`; a build that cannot stand is called off.
    void BeginTowers(TurnHistory& history);

    /// The tower that a build of `unit` begins on `cell`: of its side, under construction for its job's span.
    static RDHTypes::TowerData TowerBegunBy(const BattleUnit& unit, GridCell cell);
    /// What a tower can take, and how long it takes to build when the builder's job names no span.
    static constexpr int kTowerSoldiers = 1000;
    static constexpr int kTowerBuildTurns = 2;

    /// The corps' soldiers now and at most, and 308 when the battle is over, else 0.
    GameServer::eResult CalcCorpsHPAndIssue(std::array<int, 2>& east_hp, std::array<int, 2>& west_hp,
                                            const Ids& doomList);

    // ---- Hits ----

    /// The number of hits of an attack: `num`, plus those that pursuit adds.
    int CalcProbabPursuitAttackNum(const BattleUnit& player, const StatusChange& sc, const Records& recordList,
                                   const GearParam::Element* gear, int num);
    /// The status that the gear's attack bonus adds to a hit; `type` becomes the kind that it changed.
    StatusChange CalcGearStatusChange(const GearParam::Element& gear, const StatusChange& sc,
                                      BattleSkillParam::eValueType& type);
    /// The hits of one range attack on everyone in the blast of the attacker's gear, then the reflections; absent
    /// when the blast holds nobody.
    std::optional<std::vector<ActResult>> createRangeAttackActResults(BattleUnit& attackUnit, BattleUnit& targetUnit,
                                                                      std::vector<DropArray>& blastDrops, int i,
                                                                      const Records& recordList);

    // ---- Skills ----

    std::vector<ActResult> CalcInDirectSkillActResult(int k, BattleUnit& player, const Units& effectedList,
                                                      const Skill& elem);
    std::vector<ActResult> CalcDirectSkillActResult(int k, BattleUnit& player, const Units& effectedList,
                                                    const BattleSkillParam::Ptr& elem, GridCell tarPos,
                                                    float scapegoat_offset, std::vector<DropArray>& dropList);
    /// The ailments of the skill that take hold on a unit whose status is `prevSC`, one roll each.
    Records createSuccessStatusChangeRecord(const Skill* skillParam, const StatusChange& prevSC,
                                            const Records& records);
    /// The unit's status rebuilt from its records with every duration shifted by `turn`, with the skills that hit it
    /// in this turn so far.
    StatusChange AdjustStatusChange(int turn, const BattleUnit& unit);
    /// The status of the first poison reflected onto the unit in the history, or `statusChange`.
    static StatusChange searchPoisonReflectStatusChange(const TurnHistory* history, const BattleUnit& battleUnit,
                                                        const StatusChange& statusChange);

    // ---- Drops ----

    /// What a unit just killed by `attacker` leaves: one element, all 0 for nothing.
    DropArray CheckDrop(const BattleUnit& attacker, const BattleUnit& target, int currentCardNum, int currentGearNum);
    /// Cards (gear) dropped in the turns before `turn`.
    int GetCurrentDropCardNum(int turn) const;
    int GetCurrentDropGearNum(int turn) const;

private:
    /// The card that a computer unit leaves, drawn by rarity at the battle's factor, or 0 for none.
    int DrawDropCard(const BattleUnit& target, const StatusChange& bonus, float factor);
    /// The coins that a unit leaves, or else its rice: each drawn from its table at the battle's factor.
    void DrawDropPurse(RDHTypes::DropData& drop, const StatusChange& bonus, float factor);
    void OpenTurnHistory();
    void BeginSteps();
    /// The turn as it is played: the side whose turn it is thinks, each step of the turn follows in its order, the
    /// turn's drops are kept and the counter moves on.
    void PlayTurn();

    // The state of a unit before action `i` of the turn being resolved.
    int HP(const BattleUnit& unit, int i) const;
    StatusChange Status(const BattleUnit& unit, int i) const;
    Records RecordsOf(const BattleUnit& unit, int i) const;

    int Damage(BattleUnit& attacker, const BattleUnit& defender, int defenderHP, std::optional<GridCell> aim);
    bool RevivesByGear(const BattleUnit& unit) const;
    void AddOnce(Ids& list, const BattleUnit& unit) const;
    bool Contains(const Ids& list, const BattleUnit& unit) const;
    void BookKill(RDHTypes::BattleHistory& act, BattleUnit& attacker, BattleUnit& defender, const StatusChange& before);
    DropArray TakeDrop(BattleUnit& attacker, BattleUnit& defender);
    ActResult NewResult(const BattleUnit& unit) const;
    ActResult ReflectionRecord(const BattleUnit& named, int damage, const BattleUnit& attacker, int attackerHP) const;
    void Survive(ActResult& result, int hpBefore, float rate, bool& latch);
    /// The chance that the attacker's gear puts its bonus on the hit, against the status of the one hit.
    void GearStatus(ActResult& result, const GearParam::Element* gear, const StatusChange& against);
    static void Cancel(RDHTypes::BattleHistory& act);

    void ResolveEnemyAttack(RDHTypes::BattleHistory& act, int i, BattleUnit& attacker, BattleUnit& defender);
    void ResolveBuildingAttack(RDHTypes::BattleHistory& act, int i, BattleUnit& attacker);
    void ResolveAttack(RDHTypes::BattleHistory& act, int i, BattleUnit& attacker, BattleUnit& defender,
                       const Records& attackerRecords, const GearParam::Element* gear);
    std::optional<RDHTypes::BattleHistory> CounterAttack(const RDHTypes::BattleHistory& act, int i, BattleUnit& first,
                                                         BattleUnit& counter, Ids& touched);
    void MoveChargingUser(RDHTypes::BattleHistory& act, int i, BattleUnit& user, const Skill& skill,
                          const Units& reached);
    void ReflectOntoUser(std::vector<ActResult>& results, int k, BattleUnit& user, const Skill& elem, StatusChange own,
                         int trackedHP, int reflectedDamage, int count, const Units& reflectedHits);
    StatusChange LandStatus(int k, const BattleUnit& unit, const Skill& elem, StatusChange prev, Records& records);
    /// What a skill that neither harms nor heals by damage lands on a target that took it, from the target's status
    /// in `result`; nothing when it shortened nothing and the skill has more to show. Keeps the user's own status.
    std::optional<ActResult> LandIndirectSkill(int k, const BattleUnit& player, BattleUnit& unit, const Skill& elem,
                                               ActResult result, StatusChange& userStatus);
    /// The user's own result for the `reflected` targets that threw such a skill back, with what they would have
    /// healed.
    ActResult IndirectReflectedOnUser(int k, BattleUnit& player, const Skill& elem, StatusChange userStatus,
                                      int reflected, int reflectedRecovery);

    // The steps of a damage skill.
    struct DirectHits;
    /// Under the two random patterns, deals the hits out among the living targets into their `sortValue`: a roulette
    /// gives each a number of hits, or past `hits` an ailment; a spread gives each of the skill's hits to one target.
    /// The number of hits that each target is then walked through.
    int DealRandomHits(int k, const Skill& elem, const Units& targets, int hits, int ailments);
    /// Puts the ailment that a roulette draws into `drawn`, minding the guards of `before`; the damage of a deadly
    /// blow that no guard stopped, else 0.
    int DrawAilment(StatusChange& drawn, const StatusChange& before, const BattleUnit& unit, const Skill& elem,
                    int ailments, int defenderHP);
    /// The status that the last hit on a unit leaves, with the records of the ailments that took hold in `result`.
    StatusChange StatusAfterLastHit(int k, const BattleUnit& unit, const Skill& elem, const StatusChange& before,
                                    ActResult& result);
    /// The chance of a skill's deadly blow, less with distance where the skill says so; a guard takes it instead.
    void RollDeadlyBlow(StatusChange& status, const BattleUnit& user, const BattleUnit& unit, const Skill& elem);

    /// The skill points of the turn before, and one more for the corps that acted in the turn just played, capped.
    int SkillPointsAt(const BattleUnit& unit, int reportedTurn) const;
    /// Also gives the doom count of the unit's new status.
    RDHTypes::BattleUnitData UnitRecord(BattleUnit& unit, int resolvedTurn, int reportedTurn, int& doomCnt);
    /// Who the unit is and what it fights with, as the turn before left it.
    RDHTypes::BattleUnitData UnitDeckRecord(const BattleUnit& unit, int previous) const;
    /// The unit's status and its records now, and its skill points: `points` unless a lord's skill gave more at the
    /// start of a series' first turn.
    int CurrentStatusOf(BattleUnit& unit, int reportedTurn, int points, Records& records, StatusChange& status,
                        RDHTypes::StatusChangeTurn& turns);
    void AppendDoomCancels(const Ids& doomCancelList);
    const BattleUnitManager::List& ActingList(BattleUtil::eCorps corps) const;

    Battle& m_battle;
    TurnState m_state;
    StatusArithmetic m_status;

    // What the result steps of one turn share.
    int m_turn = 0;
    TurnHistory* m_history = nullptr;
    int m_currentCardNum = 0, m_currentGearNum = 0;
    std::vector<DropData_vsCPU> m_dropDataList;
    Ids m_transferList, m_reviveList, m_targetList;
    std::vector<RDHTypes::TowerData> m_towers;
};

}  // namespace tw
