// Commander cards, decks and gachas as the server describes them.
#pragma once

#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Fields.h"

namespace tw::GameServer {

enum class eCommanderProtect { NotProtected, Protected };
enum class eCommanderCardDeck { First };

}  // namespace tw::GameServer

namespace tw::RDHTypes {

/// One owned commander card.
struct DeckCard {
    int manageId = 0;  ///< Unique among the owned cards; every request names a card by it.
    int cardId = 0;    ///< The row of CardParam.
    int level = 0;
    int exp = 0;
    int break_count = 0;
    int p_break_count = 0;   ///< Premium limit breaks.
    int sp_break_count = 0;  ///< Super-premium limit breaks.
    int arousal = 0;
    int before_arousal_count = 0;       ///< Materials already spent on an unfinished arousal.
    int use_before_arousal_cardId = 0;  ///< The card id of those materials.
    int protect = 0;                    ///< 1 marks a favourite; any other value does not.
    DateTime date;                      ///< When it was obtained.
    int battleSkill1Lv = 0;
    int battleSkill2Lv = 0;
    int homeSkill1Lv = 0;
    int homeSkill2Lv = 0;
    FIELDS(manageId, cardId, level, exp, break_count, p_break_count, sp_break_count, arousal, before_arousal_count,
           use_before_arousal_cardId, protect, date, battleSkill1Lv, battleSkill2Lv, homeSkill1Lv, homeSkill2Lv);
};

struct Deck {
    int id = 0;  ///< The deck's index, from 0.
    std::string name;
    int battle_entry = 0;
    std::vector<int> manageIds;  ///< The cards in slot order, without the empty slots.
    int gear_manageid = 0;       ///< 0 for none.
    FIELDS(id, name, battle_entry, manageIds, gear_manageid);
};

/// One gacha on offer. It costs gems if `ryo` is set, else tickets if `ticketId` is, else gacha points.
struct Gacha {
    int id = 0;
    std::string name;  ///< A part in double quotes is a step label.
    std::string short_name;
    std::string description;
    DateTime startAt;
    DateTime endAt;
    int order =
        0;  ///< Display slot. Of two gachas that share one, the first is the single draw and the second the multi draw.
    int draw_count = 0;
    int limit_num = 0;  ///< Above 0, how often it may be drawn.

    // Price.
    int ryo = 0;
    int firstRyo = 0;
    int ticketId = 0;
    int ticketCnt = 0;
    int friendPoint = 0;

    // Presentation.
    int dispId = 0;     ///< The picture of the draw button.
    int banner_id = 0;  ///< 0 for none.
    int disp_banner_id = 0;
    int actId = 0;
    int limited_commander_id = 0;  ///< The featured card.
    int limited_gear_id = 0;
    int limited_item_id = 0;
    std::string gacha_url;
    std::string probability_url;
    FIELDS(id, name, short_name, description, startAt, endAt, order, draw_count, limit_num, ryo, firstRyo, ticketId,
           ticketCnt, friendPoint, dispId, banner_id, disp_banner_id, actId, limited_commander_id, limited_gear_id,
           limited_item_id, gacha_url, probability_url);
};

/// One line of a gacha's list of rates.
struct GachaCommander {
    int id = 0;
    std::string name;
    int rarity = 0;
    int type = 0;  ///< The job.
    int arousal = 0;
    float rate = 0;        ///< In percent.
    int omake_flag = 0;    ///< 1 for a bonus card, which has no rate.
    int pickup_flag = 0;   ///< 1 for a featured card.
    int kakutei_flag = 0;  ///< 1 for a card of the guaranteed draw.
    FIELDS(id, name, rarity, type, arousal, rate, omake_flag, pickup_flag, kakutei_flag);
};

}  // namespace tw::RDHTypes
