/*
 * Builds one gacha's rates page as a single HTML string out of the master tables, and keeps
 * nothing between calls. GachaRatesPage looks up the row, writes the head, and hands the weights
 * from GachaParam::Chances to RatesSection: once for the ordinary draw, and once more for the
 * added cards when the row has them. RatesSection turns weights into percentages and lists of
 * names.
 */
#include "server/routes/GachaRatesPage.h"

#include <fmt/format.h>

#include "game/master/GachaParam.h"

namespace tw {

namespace {

std::string Percent(float rate) {
    return fmt::format("{:.3f}%", rate);
}

// Covers text between tags only: quotes pass unchanged, so the result does not belong inside an
// attribute value.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

/// The share of each rarity under `weights`, highest first, and then the commanders of each with the chance of one.
std::string RatesSection(const GachaRow::Weights& weights) {
    int total = 0;
    for (const int weight : weights) total += weight;
    std::string shares;
    std::string lineups;
    for (int rarity = static_cast<int>(weights.size()) - 1; rarity >= 0; --rarity) {
        // A rarity without weight is left out of both lists, and the test of the total keeps the
        // division below from dividing by zero.
        if (total <= 0 || weights[rarity] <= 0) continue;
        const std::string name = CardParam::RARITY_NAME[rarity];
        // Weights need not add up to 100: a weight of 5 in a total of 200 is shown as 2.500%.
        const float share = static_cast<float>(weights[rarity]) * 100 / static_cast<float>(total);
        shares += fmt::format("{}{} {}", shares.empty() ? "" : "　", name, Percent(share));
        std::string names;
        for (const CardParam::Ptr& card : GachaParam::Drawable(rarity))
            names += (names.empty() ? "" : "、") + card->m_Name;
        lineups += fmt::format("<h3>{}（一人につき{}）</h3>\n<p>{}</p>\n", name,
                               Percent(GachaParam::RateOfEach(weights, rarity)), Escaped(names));
    }
    return fmt::format("<p>{}</p>\n{}", shares, lineups);
}

}  // namespace

std::optional<std::string> GachaRatesPage(int gachaId) {
    const GachaParam::Ptr row = GachaParam::Get(gachaId);
    if (!row) return std::nullopt;
    std::string page = fmt::format(
        "<!DOCTYPE html>\n<html lang=\"ja\">\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width\">\n<link rel=\"stylesheet\" href=\"/pages/style.css\">\n"
        "<title>{0}の提供割合</title>\n<h1>{0}の提供割合</h1>\n"
        "<p>抽選は一人ごとに行われ、同じ武将が続けて出ることもあります。</p>\n",
        Escaped(row->m_Name));
    page += fmt::format("<h2>{}</h2>\n", row->m_DrawCount > 1 ? fmt::format("{}人それぞれの割合", row->m_DrawCount)
                                                              : std::string("一回の割合"));
    page += RatesSection(GachaParam::Chances(*row, false));
    const int guaranteed = row->m_GuaranteedRarity;
    // The rarity also indexes RARITY_NAME, so it must lie within the table before the heading is
    // written.
    if (row->m_BonusCards > 0 && guaranteed >= 0 && guaranteed < CardParam::eRarity_Max) {
        page += fmt::format("<h2>加わる{}人の割合（{}以上確定）</h2>\n", row->m_BonusCards,
                            CardParam::RARITY_NAME[guaranteed]);
        page += RatesSection(GachaParam::Chances(*row, true));
    }
    return page + "</html>\n";
}

}  // namespace tw
