/*
 * Paints button backings as chosen or plain, and looks up the commander sort key for a button's
 * object name. It holds no state: callers pass in their own backings and remember the key
 * themselves.
 */
#include "game/cards/sort/SortKeyButtons.h"

#include <array>
#include <utility>

#include "widgets/Sprite.h"

namespace tw {

namespace {

using ListSort = UnitEditListSort;

// The names do not always follow the enumerators, as with "ButtonNone" for eSkillCityNone, so a
// key cannot be derived from its button's name.
constexpr std::array<std::pair<std::string_view, ListSort::eSortState>, 17> kCommanderKeys{{
    {"ButtonLevel", ListSort::eLevel},
    {"ButtonCost", ListSort::eCost},
    {"ButtonRarity", ListSort::eRarity},
    {"ButtonSoldier", ListSort::eSoldier},
    {"ButtonAttack", ListSort::eAttack},
    {"ButtonDefence", ListSort::eDefence},
    {"ButtonInteligence", ListSort::eInteligence},
    {"ButtonJob", ListSort::eJob},
    {"ButtonFamily", ListSort::eFamily},
    {"ButtonGet", ListSort::eGet},
    {"ButtonName", ListSort::eName},
    {"ButtonFamily2", ListSort::eFamily2},
    {"ButtonNaisei", ListSort::eSkillCity},
    {"ButtonTansaku", ListSort::eSkillSearch},
    {"ButtonKassen", ListSort::eSkillBattle},
    {"ButtonNone", ListSort::eSkillCityNone},
    {"ButtonAll", ListSort::eSkillAll},
}};

}  // namespace

void SortKeyButtons::Mark(const std::vector<Ref<Sprite>>& backings, int index) {
    for (const Ref<Sprite>& backing : backings) SetOn(backing, false);
    // Callers subtract an offset from the key, so the index can be negative or past the end; all
    // backings then stay plain.
    if (index >= 0 && index < std::ssize(backings)) SetOn(backings[index], true);
}

void SortKeyButtons::SetOn(const Ref<Sprite>& backing, bool on) {
    if (backing) backing->SetSpriteName(on ? SPRITENAME_BUTTON_ON : SPRITENAME_BUTTON_OFF);
}

std::optional<UnitEditListSort::eSortState> SortKeyButtons::CommanderKeyOf(std::string_view name) {
    for (const auto& [button, key] : kCommanderKeys) {
        if (button == name) return key;
    }
    return std::nullopt;
}

}  // namespace tw
