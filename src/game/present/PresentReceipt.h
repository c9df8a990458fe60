// What the receipt window shows for a take: the counted currencies, a picture page for each thing that a present
// opened, and name lists of commanders and items; and the texts of a present's line in the box.
#pragma once

#include <string>
#include <vector>

#include "game/present/PresentApply.h"

namespace tw {

class PlayerDataManager;

/// The currencies in the order of the receipt's rows.
enum class eReceiptRow { eHougyoku, eZeni, eKome, eOugon, eGachaPoint, eExp, eCount };

struct ReceiptParams {
    /// The sum of the taken amounts, by row.
    std::array<int64_t, static_cast<size_t>(eReceiptRow::eCount)> sums{};
    /// The totals after the take, from the reply; -1 without a reply.
    int64_t hougyokuLimit = -1;
    int64_t ougonLimit = -1;
    int64_t gachaPointLimit = -1;
    int64_t expLimit = -1;

    int64_t Sum(eReceiptRow row) const { return sums[static_cast<size_t>(row)]; }
    int Count() const;
    int64_t GetMaxValue() const;
};

struct ReceiptImagePage {
    enum class eType { eBuilding, eSpeciality, eBG, eEffect, eGear };
    eType type = eType::eBuilding;
    int id = 0;
    int level = 0;
    std::string name;
    std::string message;
};

struct ReceiptLine {
    int id = 0;
    std::string name;
    int count = 0;
    int arousal = 0;
};

struct ReceiptTextPage {
    enum class eType { eCommanders, eItems };
    eType type = eType::eCommanders;
    std::vector<ReceiptLine> lines;
};

struct Receipt {
    ReceiptParams params;
    std::vector<ReceiptImagePage> images;
    std::vector<ReceiptTextPage> texts;
    bool IsEmpty() const { return params.Count() == 0 && images.empty() && texts.empty(); }
};

/// Builds the pages of the taken entries, with the totals of whichever reply there is (the other is null).
Receipt BuildReceipt(const PresentList& taken, const RDHPresent_BoxTake* take, const RDHPresent_BoxTake_Many* many);

/// A line of a name list: a commander's name, rarity and arousal mark, or an item's name, with the count.
std::string LineText(ReceiptTextPage::eType type, const ReceiptLine& line);

/// The row's value before the take and its cap, as the counting panel runs from one to the other.
struct ReceiptCount {
    int64_t from = 0;
    int64_t to = 0;
};
ReceiptCount CountOf(eReceiptRow row, const ReceiptParams& params, const PlayerDataManager& player);
/// How long the count takes: longer for large sums.
float CountSeconds(const ReceiptParams& params);

// ---- A present's line in the box

/// What the present gives, for the kinds that are not shown as a currency row; empty for those and for unknown rows.
std::string RewardText(const RDHTypes::PresentBox& present);
/// The last day of the present, or the indefinite-period text for a present that never ends.
std::string LimitText(const RDHTypes::PresentBox& present);
/// Whether the present shows a currency icon and amount in place of the reward text.
bool IsCurrencyRow(GameServer::ePresentKind kind);
/// The icon of that currency.
const char* CurrencyIcon(GameServer::ePresentKind kind);

}  // namespace tw
