// A local raid entered for a test: the battle store's slot holds a raid's regulation against the computer, and so
// does the battle's rules.
#pragma once

#include <memory>

#include "game/data/BattleEntryInfo.h"
#include "game/rules/Battle.h"

namespace tw {

inline void EnterLocalRaid(Battle& battle) {
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->rb_id = 1;
    BattleEntryInfo::current()->regulation = regulation;
    BattleEntryInfo::current()->vsCPU = true;
    battle.settings.regulation = regulation;
}

}  // namespace tw
