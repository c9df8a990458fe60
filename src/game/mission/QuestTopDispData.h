// What a started mission asks of the lord and how far he has come, row by row, as the mission list and its detail
// window show it. A record is a snapshot of the lord's state when it was built; the list builds a new one when the
// mission's progress record reports a change.
#pragma once

#include <string>
#include <vector>

namespace tw {

class QuestTopDispData {
public:
    enum class eNumDispState {
        eNone = 0,      ///< The title alone.
        eNormal = 1,    ///< Current and target, with a gauge.
        eDistance = 2,  ///< The current number is a remaining distance in kilometres.
        eRest = 3,      ///< What is still missing to the target.
    };

    struct CellData {
        float m_CurrentNum = 0;
        /// The part under way (buildings under construction, a search on its way), drawn after the current number.
        float m_ProgressNum = 0;
        float m_DestNum = 0;
        std::string m_Title;
        bool m_bComplete = false;
        eNumDispState m_NumDispState = eNumDispState::eNone;
        /// False while the thing to build is still locked for the lord; such a mission counts towards no badge.
        bool m_OpendBuilding = true;
    };

    /// Reads the mission's row, its progress records and the lord's state. A mission without a row, or whose
    /// condition has no rows to show, gives no rows and no jump.
    explicit QuestTopDispData(int missionID);

    int m_MissionID = -1;
    std::vector<CellData> m_CellDataList;
    /// The detail window offers the jump to the screen where the mission is worked on.
    bool m_bJumpEnabled = false;
};

}  // namespace tw
