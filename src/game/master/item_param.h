#pragma once

#include <string>
#include <vector>

#include "game/master/MasterTable.h"

namespace tw {

/// The kinds of item. What the player holds of them is in ItemParam.
struct item_param : MasterTable<struct ItemRow> {
    enum class eType { e_None, e_GachaTicket, e_GearEnpower, e_GearLimitBreak, e_GearGrantExtraAbility };

    // The ids that code names. All others are gacha tickets.
    static constexpr int e_GearEnpower = 1;
    static constexpr int e_GachaTicket10 = 2;
    static constexpr int e_GachaTicketPsb = 3;
    static constexpr int e_GearLimitBreak = 12;
    static constexpr int e_GearGrantExtraAbility = 23;

    /// e_None for an unknown item.
    static eType GetType(int itemID);
    static std::vector<Ptr> GetList(eType type);
};

struct ItemRow {
    int m_ItemId = 0;
    std::string m_Name;
    item_param::eType m_Type{};
    std::string m_Description;
    int m_Order = 0;
    /// The bundles of the two sizes of icon.
    int m_SmallABVersionID = 0;
    int m_LargeABVersionID = 0;
};

}  // namespace tw
