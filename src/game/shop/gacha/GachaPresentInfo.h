#pragma once

#include <memory>

#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"
#include "game/master/CardData.h"

namespace tw {

/// One thing that a draw gave beyond the cards of the result grid: the eleventh card and later, gear or an item.
struct GachaPresentInfo {
    enum class eType { Card = 0, Gear = 1, Item = 2 };
    eType type = eType::Card;
    CardPtr card;
    RDHTypes::DeckGear gear;
    RDHTypes::DeckItem item;
    /// For a gacha ticket: how many records of it the reply carried.
    int getGachaTicketNum = 0;
};

}  // namespace tw
