// Search expeditions. One has five stages, counted from 1. In the lists of unlocks, -1 is an empty entry.
#pragma once

#include <memory>
#include <vector>

#include "game/api/records/Cards.h"
#include "game/api/records/Gear.h"

namespace tw::RDHTypes {

struct SearchStartData {
    int search_id = 0;
    int deck_id = 0;
    FIELDS(search_id, deck_id);
};

/// The outcome of the stage that has just ended, with what has been found.
struct SearchResultData {
    int search_id = 0;
    int deck_id = 0;
    int count = 0;          ///< The stage.
    int result_status = 0;  ///< 0 failed, 1 succeeded.
    int exp = 0;
    int card_exp = 0;
    int zeni = 0;
    int food = 0;
    int ryo = 0;
    int gacha_point = 0;
    int battle_point = 0;
    std::vector<DeckCard> commanders;
    std::vector<int> commanderIds;
    std::vector<DeckGear> gears;
    std::vector<int> buildingIds;
    std::vector<int> bgIds;
    std::vector<int> effectIds;
    FIELDS(search_id, deck_id, count, result_status, exp, card_exp, zeni, food, ryo, gacha_point, battle_point,
           commanders, commanderIds, gears, buildingIds, bgIds, effectIds);
};

/// An expedition under way.
struct SearchScheduleData {
    int search_id = 0;
    int deck_id = 0;
    int count = 0;  ///< The stage.
    DateTime return_time;
    int battle_id = 0;  ///< The battle met on the way; 0 or less for none.
    std::shared_ptr<SearchResultData> resultData;
    FIELDS(search_id, deck_id, count, return_time, battle_id, resultData);
};

struct SearchRewardData {
    int search_id = 0;
    int deck_id = 0;
    int count = 0;  ///< The stage reached.

    // Gains.
    int exp = 0;
    int zeni = 0;
    int food = 0;
    int ryo = 0;
    int gacha_point = 0;
    int battle_point = 0;
    std::vector<DeckCard> commanders;  ///< A card id of -1 is an empty slot.
    std::vector<DeckGear> gears;
    std::vector<int> buildingIds;
    std::vector<int> bgIds;
    std::vector<int> effectIds;

    // The player's values afterwards.
    int lv = 0;
    int exp_total = 0;
    int ryo_total = 0;
    int gacha_point_total = 0;
    int battle_point_total = 0;
    std::vector<DeckCard> deckcards;
    FIELDS(search_id, deck_id, count, exp, zeni, food, ryo, gacha_point, battle_point, commanders, gears, buildingIds,
           bgIds, effectIds, lv, exp_total, ryo_total, gacha_point_total, battle_point_total, deckcards);
};

/// What an expedition can bring back.
struct SearchDropData {
    int searchID = 0;
    std::vector<DeckCard> cardList;
    std::vector<DeckGear> gearList;
    FIELDS(searchID, cardList, gearList);
};

struct SearchHistory {
    int search_id = 0;
    int depth = 0;  ///< The deepest stage reached.
    FIELDS(search_id, depth);
};

}  // namespace tw::RDHTypes
