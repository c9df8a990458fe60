/*
 * Turns a slot object's name into a zero-based place: "Icon3" gives 2, while "Icon", "Icon0" and
 * "Icon11" give -1.
 */
#include "game/cards/PackedSlots.h"

#include <cctype>

namespace tw {

int SlotOfIconName(const std::string& name) {
    constexpr int kSlotNum = 10;
    if (!name.starts_with("Icon")) return -1;
    const std::string digits = name.substr(4);
    // The limit of two digits also keeps stoi within range.
    if (digits.empty() || digits.size() > 2 || !std::ranges::all_of(digits, ::isdigit)) return -1;
    const int index = std::stoi(digits);
    return index >= 1 && index <= kSlotNum ? index - 1 : -1;
}

}  // namespace tw
