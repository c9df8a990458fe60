#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/Random.h"
#include "game/api/records/TurnHistory.h"
#include "game/rules/BattleBuilding.h"
#include "game/rules/BattleMapData.h"
#include "game/rules/BattleStrongAI.h"
#include "game/rules/BattleUnitManager.h"
#include "game/rules/BattleUtil.h"

namespace tw {

/// Everything outside a battle that its rules depend on. The client fills it from the battle store, the login reply
/// and the save before it makes units; the server from its own records.
struct BattleSettings {
    std::shared_ptr<RDHTypes::BattleRegulation> regulation = std::make_shared<RDHTypes::BattleRegulation>();
    bool vsCPU = false;
    bool isUnitedFront = false;  ///< East and West fight together against Enemy.

    // The local player, from whose side some rules look at the battle.
    int playerID = 0;
    BattleUtil::eCorps ownCorps = BattleUtil::eCorps::East;

    // Against the computer.
    cpu_battle_list::Ptr currentCPUBattle;
    int playerFactorTypeID = 0;
    int enemyFactorTypeID = 0;
    int enemyAILevel = 0;
    bool strongAI = false;
    int tenshuSkillIndex = 0;  ///< Which of its two skills a castle keep uses.
    bool isSimpleIndirectSkillEffect = false;

    // The server's tuning.
    float sameFollowerCoef = 0.5f;  ///< The weight of a member that is the commander's own card.
    float avoidRate = 0;            ///< Percent of evasion for each point of agility,
    int avoidMax = 0;               ///< its cap,
    int avoidSkillMax = 0;          ///< and the cap on what statuses add.

    // The town lords, whose skills work in battle.
    std::shared_ptr<const CityBattleSkillRow> citySkillParam;  ///< The local player's.
    std::optional<CardData> helperLord;                        ///< The lord of the ally who lent a unit.
    std::vector<RDHTypes::BattlePlayerData> playerData;
    /// Battles of the local player in a row won against the computer; a series carries its statuses over.
    int consecutiveWinNum = 0;
    /// The local player lets the computer play its side.
    bool enablePlayerAI = false;
    /// The tutorial's battle, whose turns are written out rather than resolved.
    bool scripted = false;

    /// Whether a status-change record was made by the skill that the playback shows now. Outside battles against the
    /// computer a chance of a skill took hold only then; without the playback nothing took hold.
    std::function<bool(const RDHTypes::StatusChangeRecord&)> isRecordOfPlayingSkill;
};

/// The whole rule state of one battle. It needs no scene and shares nothing with other battles but the master tables,
/// so one thread at a time may work on it, be that the client's, its worker or the server's.
class Battle {
public:
    using eCorps = BattleUtil::eCorps;

    Battle() = default;
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    BattleSettings settings;
    BattleMapData map;
    BattleUnitManager units;
    std::vector<std::shared_ptr<BattleBuilding>> buildings;

    /// The turn counter, 1 for the first turn. A worker that resolves a turn raises it while the main thread may read
    /// it.
    std::atomic<int> turnCount = 0;
    bool isFinished = false;
    /// The turn in which the local player's units, all found dead when the battle was reopened, come back; -1 for none.
    int waitReviveTurn = -1;
    /// By turn number; null for a turn that is not known.
    std::vector<std::shared_ptr<TurnHistory>> turnHistories;
    /// The acts posted in this turn, in the order of posting.
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> actionHistories;

    BattleStrongAI strongAI{*this};

    /// By unique id, the cell on which each living unit stands once its planned move of this turn is made.
    std::map<int, GridCell> unitPos;
    /// By turn, what the computer's units dropped in a battle resolved on the device; an unset slot for a turn that
    /// was not resolved here.
    std::vector<std::optional<std::vector<DropData_vsCPU>>> dropData_vsCPU;

    /// Every chance of the rules and the AI is drawn from here, so one seed gives one battle.
    Random random;
    /// The dice of a local raid's acting order, which decide whose unit the lord commands next. They are the battle's
    /// own, seeded with it, but draw apart from `random`: a line moved more or less often leaves the turns' chances as
    /// they were.
    Random orderDice;
    /// Sets `random` where its draws stand (a new battle's seed, or the state that a stored battle kept) and seeds the
    /// order dice from it without drawing from it.
    void SeedChances(uint64_t state);
    /// In [0, 1).
    float RandomFloatTSafe();
    /// Includes both bounds.
    int RandomRangeTSafe(int min, int max);

    int NewUniqueID() { return ++m_lastUniqueID; }

    /// Also true for a local raid.
    bool isUnitedSiege() const { return settings.regulation->rb_id > 0; }
    eCorps GetTurnCorps(int turn) const { return BattleUtil::GetTurnCorps(settings.regulation->side_first, turn); }
    bool isMyTurn() const { return GetTurnCorps(turnCount) == settings.ownCorps; }

    // ---- Sides ----

    bool AreEnemies(eCorps a, eCorps b) const;
    BattleUnitManager::List GetEnemyList(eCorps corps) const;
    /// Those of BattleUnitManager::EastOrWestList that are dead, or have no soldiers at action `k` of the turn.
    BattleUnitManager::List GetDeadUnitList(eCorps corps, int turn, int k) const;
    /// Whether `corps` sees a living unit of another corps on the cell.
    bool IsExistEnemyUnitInGrid(GridCell pos, eCorps corps) const;
    /// The next cells of the living units that a skill of `user` can affect.
    std::vector<GridCell> GetPos_TargetUnits(const BattleUnit& user, const BattleSkillParam::Element& skill) const;

    // ---- Towers ----

    /// Whether a finished tower stands on the cell.
    bool IsInTower(GridCell cell) const;
    /// The towers stand as the records say, and no others.
    void TakeTowers(const std::vector<RDHTypes::TowerData>& towers);
    /// Whether a unit standing on the cell may begin a tower there: ground for towers, with none on it yet.
    bool CanBuildTower(GridCell cell, const std::vector<RDHTypes::TowerData>& towers) const;

    // ---- Night, when a corps sees only what its units scout ----

    bool HasFogOfWar() const;
    /// Makes both sides' maps with nothing seen.
    void InitVisibleMap();
    /// Rebuilds what a corps sees. The units among `targets` scout with `scoutArea` in place of their own.
    void UpdateVisibleMap(eCorps corps, const BattleUnitManager::List& targets = {}, int scoutArea = 1);
    /// The local player's corps has one map, and all others share the second. Null before InitVisibleMap.
    const CellMapPtr& GetVisibleMap(eCorps corps) const { return m_visibleMaps[corps != settings.ownCorps]; }
    bool IsVisibleMap(GridCell pos, eCorps corps) const;

    // ---- Posting acts ----

    void VSCPU_Setact(int playerId, int deckId, std::vector<RDHTypes::TrackData> tracks,
                      std::shared_ptr<RDHTypes::ActData> act);
    /// Posts one attack of a building, with a result naming the unit on each cell that it aims at.
    void VSCPU_SetTowerAct(const BattleUnit& building);

    // ---- A unit's state after the first `i` actions of a turn (-1: all); its present state without a history ----

    int GetTurnHP(int playerId, int deckId, int turn, int i, bool beforeRecovery = false) const;
    GridCell GetTurnPos(int playerId, int deckId, int turn, int i) const;
    RDHTypes::StatusChange GetTurnStatusChange(int playerId, int deckId, int turn, int i) const;

    /// How much a skill aimed at `tarPos` gains from hitting several targets; at least 1.
    float CalcChainDamageRate(BattleUnit& attacker, GridCell tarPos, const BattleSkillParam::Ptr& skill);

    // ---- Status-change records ----

    /// The battle skill of the town lord whom the server listed for a player of a battle against other players, at the
    /// lord's intelligence; null for a player listed without a lord, or a lord whose politics skill works only in town.
    std::shared_ptr<const CityBattleSkillRow> TownLordSkillOf(int playerID) const;
    /// The skill that made a record on `unit`, or null when it or its user cannot be found.
    BattleSkillParam::Ptr GetRecordSkill(const BattleUnit& unit, const RDHTypes::StatusChangeRecord& record) const;
    /// The most follow-up attacks that the unit's records allow; 1 when none says.
    int GetProbabPursuitMax(const BattleUnit& unit, std::span<const RDHTypes::StatusChangeRecord> records) const;

private:
    int m_lastUniqueID = 0;
    std::array<CellMapPtr, 2> m_visibleMaps;
};

}  // namespace tw
