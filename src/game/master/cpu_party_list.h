// The computer's units that commanders lead, and the groups in which they come as reinforcements.
#pragma once

#include <string>
#include <vector>

#include "game/master/MasterTable.h"

namespace tw {

struct CpuPartyRow {
    std::string m_Name;
    int m_LeaderID = 0;
    int m_LeaderLv = 0;
    int m_LeaderArousal = 0;
    // Up to five followers, without gaps. The three lists run in parallel.
    std::vector<int> m_CommanderID;
    std::vector<int> m_CommanderLv;
    std::vector<int> m_CommanderArousal;
    int m_CitySkillID = 0;
    int m_GearID = 0;
    int m_GearLevel = 0;
    bool m_JobUnification = false;
};

struct cpu_party_list : MasterTable<CpuPartyRow> {};

struct CpuReinforceRow {
    int m_ReinforceID = 0;
    int m_PartyID = 0;
    int m_PosID = 0;
    int m_AILevel = 0;
    /// A cpu_battle_list::eAIType.
    int m_AIType = 0;
};

struct cpu_reinforce_list : MasterTable<CpuReinforceRow> {
    /// The units of one group, in file order.
    static std::vector<Ptr> Get(int groupID);
};

}  // namespace tw
