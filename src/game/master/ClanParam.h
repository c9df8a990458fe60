#pragma once

#include <string>

#include "game/master/CardParam.h"

namespace tw {

struct ClanRow {
    std::string m_Name;
    int m_Id = 0;
};

/// The clans' names, found by their position in the file.
struct ClanParam : MasterTable<ClanRow> {
    /// A negative clan counts as the first, and one beyond the file has the empty name.
    static std::string Get(int clan);
    static std::string Get(CardParam::eFamily family) { return Get(static_cast<int>(family)); }
};

}  // namespace tw
