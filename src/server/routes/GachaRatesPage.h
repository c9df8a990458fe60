// The probability page of one gacha, which the gacha screen's 提供割合 button shows in its web view.
#pragma once

#include <optional>
#include <string>

namespace tw {

/// The page of the gacha `gachaId`: the chance of each rarity in a draw and of each commander in it, and for a draw
/// that adds cards of a guaranteed rarity, the chances of those too. Empty for a gacha that the tables do not hold.
/// The figures are those by which the server draws, so that the page cannot promise what a draw does not give.
std::optional<std::string> GachaRatesPage(int gachaId);

}  // namespace tw
