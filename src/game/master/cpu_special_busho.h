// The commanders that earn a bonus in certain battles. The rows of both tables must be numbered from 1 without gaps:
// no lookup sees a key above the number of rows.
#pragma once

#include <array>
#include <vector>

#include "game/master/MasterTable.h"

namespace tw {

struct SpecialBushoRow {
    /// A battle against the computer, or 0.
    int m_battleID = 0;
    /// A special type of united siege, or 0.
    int m_wtbID = 0;
    /// A card id.
    int m_bushoID = 0;
    /// The factors on soldiers, attack, defence and intelligence.
    std::array<float, 4> m_rates{};
    float m_speedRate = 0;
};

struct cpu_special_busho : MasterTable<SpecialBushoRow> {
    static std::vector<Ptr> Get(int battleID);
    static std::vector<Ptr> GetWTBList(const std::vector<int>& types);
    /// The commander's first row for one of these battles, or null.
    static Ptr Get(const std::vector<int>& battleIDs, int bushoID);
    /// The commander's first row for any united siege, or null.
    static Ptr GetWTBElem(int bushoID);
};

struct SingleSpecialBushoRow {
    /// A one-to-one battle, or 0 for all of them.
    int m_battleID = 0;
    int m_bushoID = 0;
    float m_SPRate = 0;
};

/// The commanders that earn special points in one-to-one battles.
struct ps_special_busho : MasterTable<SingleSpecialBushoRow> {
    /// The rows of that battle and those of all battles.
    static std::vector<Ptr> Get(int battleID);
    static std::vector<Ptr> GetAll();
};

}  // namespace tw
