#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "game/cards/UnitEditListSort.h"

namespace tw {

class Sprite;

/// What the windows that choose how a list is ordered share: the backing of the chosen button, and the commander
/// keys that their buttons stand for by object name.
struct SortKeyButtons {
    static constexpr const char* SPRITENAME_BUTTON_ON = "UI_main_button_11";
    static constexpr const char* SPRITENAME_BUTTON_OFF = "UI_main_button_13";

    /// Every backing that the layout has gets the plain look, then the one at `index` the chosen look when it is one
    /// of them.
    static void Mark(const std::vector<Ref<Sprite>>& backings, int index);
    /// The chosen or plain look of one switch.
    static void SetOn(const Ref<Sprite>& backing, bool on);
    /// The commander key of a button: "ButtonLevel" to "ButtonAll"; none for another name.
    static std::optional<UnitEditListSort::eSortState> CommanderKeyOf(std::string_view name);
};

}  // namespace tw
