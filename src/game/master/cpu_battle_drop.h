// What a defeated unit of the computer drops. A rate of 1 is certain.
#pragma once

#include <array>

#include "game/master/CardParam.h"

namespace tw {

struct CpuCardDropRow {
    /// By rarity.
    std::array<float, CardParam::eRarity_Max> m_rates{};
};

struct cpu_battle_drop_card : MasterTable<CpuCardDropRow> {
    struct RarityRate {
        float rate = 0;
        int rarity = 0;
    };
};

// The rows of one `m_Type` are tried in file order, and the first that passes its draw is dropped.

struct CpuKomeDropRow {
    int m_Type = 0;
    int m_Kome = 0;
    float m_Rate = 0;
};

struct cpu_battle_drop_kome : MasterTable<CpuKomeDropRow> {};

struct CpuZeniDropRow {
    int m_Type = 0;
    int m_Zeni = 0;
    float m_Rate = 0;
};

struct cpu_battle_drop_zeni : MasterTable<CpuZeniDropRow> {};

}  // namespace tw
