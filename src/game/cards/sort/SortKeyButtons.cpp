#include "game/cards/sort/SortKeyButtons.h"

#include <array>
#include <utility>

#include "widgets/Sprite.h"

namespace tw {

namespace {

using S = UnitEditListSort;

constexpr std::array<std::pair<std::string_view, S::eSortState>, 17> kCommanderKeys{{
    {"ButtonLevel", S::eLevel},
    {"ButtonCost", S::eCost},
    {"ButtonRarity", S::eRarity},
    {"ButtonSoldier", S::eSoldier},
    {"ButtonAttack", S::eAttack},
    {"ButtonDefence", S::eDefence},
    {"ButtonInteligence", S::eInteligence},
    {"ButtonJob", S::eJob},
    {"ButtonFamily", S::eFamily},
    {"ButtonGet", S::eGet},
    {"ButtonName", S::eName},
    {"ButtonFamily2", S::eFamily2},
    {"ButtonNaisei", S::eSkillCity},
    {"ButtonTansaku", S::eSkillSearch},
    {"ButtonKassen", S::eSkillBattle},
    {"ButtonNone", S::eSkillCityNone},
    {"ButtonAll", S::eSkillAll},
}};

}  // namespace

void SortKeyButtons::Mark(const std::vector<Ref<Sprite>>& backings, int index) {
    for (const Ref<Sprite>& backing : backings) SetOn(backing, false);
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
