// The battles that are resolved on the device: plain ones, the stages of local raids, and series.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Battle.h"
#include "game/master/GridCell.h"
#include "game/master/MasterTable.h"

namespace tw {

struct cpu_battle_list : MasterTable<struct CpuBattleRow> {
    enum eType { Match_Normal = 1, Match_Special, CPU_Normal, CPU_Special, CPU_Tutorial };
    enum class eFirstMove { Random, East, West, Player, Enemy };
    enum class eAIType { None = -1, Advance, Patrol, NoMove };

    static constexpr int kSlotCount = 25;
    static constexpr int REINFORCE_MAX = 6;

    /// The table's own row, for the resolver to complete when it starts the battle. Everyone then sees the change.
    static std::shared_ptr<CpuBattleRow> GetForUpdate(int id) { return std::const_pointer_cast<CpuBattleRow>(Get(id)); }
    static std::vector<Ptr> GetConsecutiveBattleList(int consecutiveID);
    /// Completes a local raid's battle with its stage: the forces, rewards and reinforcements; the map stays the
    /// battle's.
    static void TakeStage(CpuBattleRow& row, const struct CpuRaidRow& stage);
};

/// The rows of one raid share the hundreds of their ids, and stand in ascending order of their lowest level.
struct cpu_battle_list_raid_battle : MasterTable<struct CpuRaidRow> {
    /// What the number in a slot refers to.
    enum class eReference { PartyID, BuildingID };

    /// The last row of the raid that the level has reached; null when it has reached none.
    static Ptr GetByLevel(int id, int level);
    /// Whether the row `stageId` is a stage of the raid that the row `raidId` belongs to.
    static bool IsStageOf(int stageId, int raidId);
    /// The battle points that a won stage pays after `retreats` lost attempts at it: its own `points` halved for each
    /// retreat (toward zero), and at least 10 once there has been one. The raid table shows the same figure.
    static int BattlePointsAfter(int points, int retreats);
};

/// What a battle and a stage of a raid both describe, so that a stage can be copied over its battle.
struct CpuBattleStage {
    template <class T>
    using BySlot = std::array<T, cpu_battle_list::kSlotCount>;
    using ByReinforcement = std::array<int, cpu_battle_list::REINFORCE_MAX>;

    int m_ID = 0;
    std::string m_Name;
    int m_MapID = 0;
    int m_InitPosID = 0;
    int m_UnitMax = 0;

    int m_Zeni = 0;
    int m_Kome = 0;
    float m_RewardFactor = 0;
    float m_DropFactor = 0;
    int m_DropCardType = 0;
    int m_DropZeniType = 0;
    int m_DropKomeType = 0;

    /// 0 marks an empty slot.
    BySlot<int> m_Party{};
    BySlot<int> m_AILevel{};
    BySlot<cpu_battle_list::eAIType> m_AIType{};

    // Only raids have columns for these. The resolver fills them for the battle that it starts.
    BySlot<cpu_battle_list_raid_battle::eReference> m_Reference{};
    BySlot<eDirection> m_Dir{};
    /// The boss's slot, or -1.
    int m_BossIndex = 0;
    int m_RewardBattlePoint = 0;

    /// A group of cpu_reinforce_list; 0 or less for none.
    ByReinforcement m_reinforceID{};
    ByReinforcement m_reinforceAlly{};
    ByReinforcement m_reinforceAddTurn{};
    ByReinforcement m_reinforcePosID{};
    ByReinforcement m_reinforceTalkID{};
};

struct CpuBattleRow : CpuBattleStage {
    bool m_ConstPos = false;
    /// A cpu_battle_list::eType. The type of the battle's regulation is this plus 2.
    int m_Type = 0;
    int m_Rule = 0;
    GameServer::eBattleEnvironment m_Environment{};
    int m_Turn = 0;
    int m_CitySkillID = 0;
    float m_ChangeStrength = 0;
    int m_ConsecutiveBattleID = 0;
    int m_NextBattleID = 0;
    /// 0 for a battle that is always open.
    int m_LimitPeriodID = 0;
    DateTime m_LimitStartDateTime;
    DateTime m_LimitEndDateTime;
    bool m_RetryFlag = false;
    int m_LvMin = 0;
    int m_LvMax = 0;
    int m_CostMax = 0;
    int m_Ryo = 0;
    int m_TreasureboxLotID = 0;
    int m_Exp = 0;
    int m_CardID = 0;
    int m_RaidBattleID = 0;
    cpu_battle_list::eFirstMove m_SideFirst{};
    std::string m_Description;
    int m_enemyAllLevel = 0;
    int m_enemyFactorTypeID = 0;
    int m_playerFactorTypeID = 0;
    /// The player may take an ally's unit along.
    bool m_reinforce = false;
    int m_setBGMnumber = 0;
    int m_playBGMnumber = 0;
    /// A lesson's battle may have the player's first unit lead with a skill of its own, one that the lesson's written
    /// turns give it the points for whatever its commander's own skill costs; 0 for the commander's own.
    int m_lessonSkillID = 0;
};

struct CpuRaidRow : CpuBattleStage {
    int m_MinRaidLv = 0;
    /// Only for display.
    int m_MaxRaidLv = 0;
    TimeSpan m_LimitTime;
    /// -1 for none.
    int m_CityBattleSkillID = 0;
    int m_Intelligence = 0;
};

struct CpuSeriesRow {
    int m_ID = 0;
    std::string m_Name;
    std::string m_Explanation;
};

/// The series of consecutive battles. Their battles name them in `m_ConsecutiveBattleID`.
struct cpu_consecutive_battle_list : MasterTable<CpuSeriesRow> {};

}  // namespace tw
