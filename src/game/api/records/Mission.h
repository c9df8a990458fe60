// Missions as the server keeps them.
#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Fields.h"

namespace tw::RDHTypes {

/// Each flag is set when it is 1 or more.
struct Mission {
    int id = 0;
    int clear = 0;
    int reward = 0;
    int sns_post = 0;
    FIELDS(id, clear, reward, sns_post);
};

/// The counters of a mission that limits how often a battle or an expedition may be tried.
struct MissionChallengeData {
    int id = 0;
    int challengeNum = 0;  ///< Tries left.
    int increaseNum = 0;   ///< How many more times tries can be bought.
    FIELDS(id, challengeNum, increaseNum);
};

/// A limited-time mission.
struct MissionData {
    int id = 0;
    std::string name;
    std::string explain;
    DateTime start_at;
    DateTime end_at;
    int limited = 0;
    std::vector<int> iparams;
    std::vector<int> reward_params;
    FIELDS(id, name, explain, start_at, end_at, limited, iparams, reward_params);
};

}  // namespace tw::RDHTypes
