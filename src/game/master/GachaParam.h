// The gachas that the game offers and the chance of each rarity in them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/master/CardParam.h"
#include "game/master/MasterTable.h"

namespace tw {

class Random;

struct GachaRow {
    /// The chance of each rarity from N to UR, in hundredths of a percent of the rarities that have cards.
    using Weights = std::array<int, CardParam::eRarity_UR + 1>;

    int m_Id = 0;
    std::string m_Name;  ///< A part in double quotes is the label of a step.
    std::string m_ShortName;
    std::string m_Description;
    int m_Order = 0;      ///< Gachas of one order share a row of the list: the first is the single draw.
    int m_DrawCount = 1;  ///< Cards of one draw, before the bonus.
    int m_LimitNum = 0;   ///< Above 0, how often a player may draw it.
    int m_Ryo = 0;
    int m_FirstRyo = 0;
    int m_TicketId = 0;
    int m_TicketCnt = 0;
    int m_FriendPoint = 0;
    int m_DispId = 0;    ///< The picture of its draw button.
    int m_BannerId = 0;  ///< The picture of its banner and of its large image.
    int m_LimitedCommanderId = 0;
    int m_BonusCards = 0;        ///< Cards that a draw adds to its own, drawn from the guaranteed rarities.
    int m_GuaranteedRarity = 0;  ///< The lowest rarity of a bonus card.
    int m_StartDaysAgo = 30;     ///< The offer runs from this many days before today...
    int m_EndDaysAhead = 365;    ///< ...to this many days after it.
    Weights m_Weights{};
    int m_GiftGear = 0;  ///< A gear that each draw brings besides its cards; 0 for none.
    int m_GiftItem = 0;  ///< An item that each draw brings, m_GiftItems times.
    int m_GiftItems = 0;
};

/// One row per gacha, in the order of the list, and the rules by which the server draws from it.
struct GachaParam : MasterTable<GachaRow> {
    /// The commanders that a gacha may give of a rarity: no materials, no event cards, none that may not drop.
    static std::vector<CardParam::Ptr> Drawable(int rarity);
    /// The weights by which a draw picks a rarity: the gacha's, without the rarities that have no cards, and for a
    /// bonus card (`isBonus`) without those below its guaranteed rarity. The rates list shows these shares.
    static GachaRow::Weights Chances(const GachaRow& row, bool isBonus);
    /// The chance of one commander of `rarity` under `weights`, in percent; 0 for a rarity that is never drawn.
    static float RateOfEach(const GachaRow::Weights& weights, int rarity);
    /// A commander drawn by `weights`: first its rarity, then one of that rarity's cards, each as likely. 0 when the
    /// weights allow nothing.
    static int Draw(const GachaRow::Weights& weights, Random& random);
};

}  // namespace tw
