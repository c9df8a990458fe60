/*
 * Reads the gachas and carries out their draws. Chances turns a row's weights into those that can
 * really be drawn, and RateOfEach and Draw both take that result, so the rates and the draws agree
 * as long as both are given the same weights.
 */
#include "game/master/GachaParam.h"

#include <algorithm>

#include "base/Random.h"
#include "game/master/ColumnReader.h"

namespace tw {

static void ReadGacha(const CsvRow& cells, GachaParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    GachaRow row;
    ColumnReader columns(cells, 0);
    columns.Read(row.m_Id, row.m_Name, row.m_ShortName);
    row.m_Description = columns.ReadLines();
    columns.Read(row.m_Order, row.m_DrawCount, row.m_LimitNum, row.m_Ryo, row.m_FirstRyo, row.m_TicketId,
                 row.m_TicketCnt, row.m_FriendPoint, row.m_DispId, row.m_BannerId, row.m_LimitedCommanderId,
                 row.m_BonusCards, row.m_GuaranteedRarity, row.m_StartDaysAgo, row.m_EndDaysAhead);
    // The values above fill columns 0 to 18. Another value among them must move the 19 here and in
    // the next line; the gifts follow the weights, however many rarities there are.
    cells.Fill(row.m_Weights, 19);
    ColumnReader gifts(cells, 19 + static_cast<int>(row.m_Weights.size()));
    gifts.Read(row.m_GiftGear, row.m_GiftItem, row.m_GiftItems);
    rows.Add(row.m_Id, std::move(row));
}
MASTER_TABLE(GachaParam, "GachaParam", ReadGacha);

namespace {

int Sum(const GachaRow::Weights& weights) {
    int total = 0;
    for (const int weight : weights) total += weight;
    return total;
}

}  // namespace

std::vector<CardParam::Ptr> GachaParam::Drawable(int rarity) {
    return CardParam::Where([&](const CardRow& row) {
        return row.m_Rarity == rarity && row.m_Cost != CardParam::kReinforcingCost && !row.m_DropDisable &&
               !CardParam::IsEventCard(row);
    });
}

GachaRow::Weights GachaParam::Chances(const GachaRow& row, bool isBonus) {
    GachaRow::Weights weights{};
    for (int rarity = 0; rarity < static_cast<int>(weights.size()); ++rarity) {
        const bool isAllowed = !isBonus || rarity >= row.m_GuaranteedRarity;
        // A rarity without cards must get 0 here, or Draw would pick from an empty list and
        // RateOfEach would divide by zero.
        weights[rarity] = isAllowed && !Drawable(rarity).empty() ? std::max(0, row.m_Weights[rarity]) : 0;
    }
    return weights;
}

float GachaParam::RateOfEach(const GachaRow::Weights& weights, int rarity) {
    const int total = Sum(weights);
    if (total <= 0 || rarity < 0 || rarity >= static_cast<int>(weights.size()) || weights[rarity] <= 0) return 0;
    const auto cards = static_cast<float>(Drawable(rarity).size());
    // The weights need not add up to a fixed total. With 7000, 2500 and 500, the second rarity has
    // 25 percent, and each of its 50 cards 0.5.
    return static_cast<float>(weights[rarity]) * 100 / static_cast<float>(total) / cards;
}

int GachaParam::Draw(const GachaRow::Weights& weights, Random& random) {
    const int total = Sum(weights);
    if (total <= 0) return 0;
    int draw = random.Range(0, total);
    for (int rarity = 0; rarity < static_cast<int>(weights.size()); ++rarity) {
        // Each weight takes its share off the number until it falls below 0. With weights 70, 20
        // and 10, a draw of 75 leaves 5 and then -15, so the second rarity is chosen. A weight of
        // 0 changes nothing and is never chosen.
        draw -= weights[rarity];
        if (draw >= 0) continue;
        const std::vector<CardParam::Ptr> cards = Drawable(rarity);
        const int card = random.Range(0, static_cast<int>(cards.size()));
        return cards[card]->m_EnumValue;
    }
    return 0;
}

}  // namespace tw
