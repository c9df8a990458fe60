// The records of missions under way: a mission's progress counters, the pending attempt of a limited mission, and
// the battle record of a mission that counts battles.
#pragma once

#include <array>
#include <map>
#include <optional>

#include "base/DateTime.h"
#include "base/Fields.h"

namespace tw {

struct MissionDataStructure {
    /// -1 for the shared record, which counts across missions.
    int m_Id = -1;
    /// Keyed by the mission table's column numbers; a counter never written reads as 0.
    std::map<int, int> m_Param;
    bool m_bTimeLimit = false;
    /// The end of the time limit, or the start of a mission without one.
    DateTime m_MissionEndDate;
    FIELDS(m_Id, m_Param, m_bTimeLimit, m_MissionEndDate);
};

/// The progress of one mission.
class MissionData {
public:
    explicit MissionData(int id) { m_Data.m_Id = id; }
    explicit MissionData(MissionDataStructure data) : m_Data(std::move(data)) {}

    int GetID() const { return m_Data.m_Id; }
    /// A new counter is not a change; a different value of an existing one is.
    void SetData(int column, int value) {
        const auto [place, isNew] = m_Data.m_Param.try_emplace(column, value);
        if (isNew) return;
        if (place->second != value) m_isChangeValue = true;
        place->second = value;
    }
    /// Enters an absent counter as 0, which the save then holds.
    int GetData(int column) { return m_Data.m_Param.try_emplace(column, 0).first->second; }
    std::optional<int> TryGetData(int column) const {
        const auto found = m_Data.m_Param.find(column);
        return found == m_Data.m_Param.end() ? std::nullopt : std::optional(found->second);
    }
    int IncrementData(int column, int amount) {
        SetData(column, GetData(column) + amount);
        return GetData(column);
    }
    void RemoveData(int column) { m_Data.m_Param.erase(column); }

    const MissionDataStructure& Structure() const { return m_Data; }
    MissionDataStructure& Structure() { return m_Data; }

    /// Set when a counter changes; the mission list resets it after showing the change.
    bool isChangeValue() const { return m_isChangeValue; }
    void SetChangeValue(bool changed) { m_isChangeValue = changed; }

private:
    MissionDataStructure m_Data;
    bool m_isChangeValue = false;
};

/// The attempt of a limited mission that has been used up and not yet reported to the server; id 0 for none.
struct MissionChallengeDataStructure {
    int m_Id = 0;
    DateTime m_EndAt;
    FIELDS(m_Id, m_EndAt);
};

/// What a mission that counts battles has counted, kind by kind: joined, won, defeated, archers, lancers, cavalry,
/// gunners, ninjas, mounted gunners and skills used. A target of 0 is not asked for.
struct StartedBattleMissionStructure {
    static constexpr int kKinds = 10;
    int m_missionID = 0;
    std::array<int, 10> m_battleID{};
    std::array<int, kKinds> m_clearcount{};
    std::array<int, kKinds> m_count{};
    bool m_clear = false;
    FIELDS(m_missionID, m_battleID, m_clearcount, m_count, m_clear);
};

}  // namespace tw
