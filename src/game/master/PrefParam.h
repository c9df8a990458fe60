#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/master/MasterTable.h"

namespace tw {

enum class eDistrict {
    e_Invalid = -1,
    e_Hokkaido,
    e_Tohoku,
    e_KantoKoshinnetsu,
    e_Hokuriku,
    e_Tokai,
    e_Kansai,
    e_Chugoku,
    e_Shikoku,
    e_KyusyuOkinawa,
    e_Max,
};

struct PrefRow {
    std::string m_Name;
    /// Its place on the collection map.
    glm::vec2 m_MapPos{};
    eDistrict m_District{};
};

/// The prefectures, numbered from 0 in the north.
struct PrefParam : MasterTable<PrefRow> {
    /// The two sides of the country.
    enum class eCorps { e_Invalid = -1, e_East, e_West };

    static constexpr int kInvalidID = -1;
    static constexpr int ePref_Hokkaido = 0;
    static constexpr int ePref_Tokyo = 12;
    static constexpr int ePref_Okinawa = 46;
    static constexpr int kCount = 47;

    /// The map shows Okinawa on its own: it is the whole answer with `okinawa`, and never part of it without.
    static std::vector<int> GetDistrictPref(eDistrict district, bool okinawa);
};

}  // namespace tw
