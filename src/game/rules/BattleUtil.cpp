/*
 * Answers small questions about a battle from the arguments alone: whose turn it is, whether a
 * skill suits a unit or is thrown back, how large its effect is drawn. The functions keep no state
 * and don't call one another, so they need no order of calls. Unknown codes and numbers out of
 * range fall back to a default, an empty name or null instead of failing.
 */
#include "game/rules/BattleUtil.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace tw::BattleUtil {

using GameServer::eSide;

eCorps GetCorps(eSide side) {
    switch (side) {
        case eSide::West: return eCorps::West;
        case eSide::Enemy: return eCorps::Enemy;
        default: return eCorps::East;
    }
}

eSide GetSide(eCorps corps) {
    switch (corps) {
        case eCorps::East: return eSide::East;
        case eCorps::West: return eSide::West;
        case eCorps::Enemy: return eSide::Enemy;
    }
    return eSide::Unknown;
}

// With East first, turn 1 compares true with true and gives East, and turn 2 compares true with
// false and gives West. With West first both results swap.
eCorps GetTurnCorps(GameServer::eSideFirst first, int turn) {
    const bool odd = turn & 1;
    return (first == GameServer::eSideFirst::East) == odd ? eCorps::East : eCorps::West;
}

glm::ivec2 GetGridScaleSize(eGridScale scale) {
    static constexpr glm::ivec2 kSizes[] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 1}, {1, 3}, {3, 3}, {4, 4}};
    const auto index = static_cast<size_t>(scale);
    return kSizes[index < std::size(kSizes) ? index : 0];
}

// One shared clan is enough. The flag is set only by a real clan that the unit lacks, so a list of
// None alone still ends in true.
bool isClanRestrictionAvailable(std::span<const CardParam::eFamily> skill_restrict,
                                std::span<const CardParam::eFamily> unit_family) {
    bool restricted = false;
    for (CardParam::eFamily clan : skill_restrict) {
        if (clan == CardParam::eFamily::None) continue;
        if (std::ranges::count(unit_family, clan) > 0) return true;
        restricted = true;
    }
    return !restricted && !skill_restrict.empty();
}

bool IsReflect(int reflect_skill, const BattleSkillParam::Element* skill, int penetrate) {
    const bool pierces = skill && (skill->m_ReflectPenetrate != 0 || penetrate != 0);
    return reflect_skill > 0 && !pierces;
}

RDHTypes::StatusChange CloneStatusChange(RDHTypes::StatusChange status) {
    status.update = status.deadly_blow = status.reflect_num = 0;
    status.str = status.intll = status.head = status.tower = status.food_warehouse = status.tower_damage = 0;
    status.tower_build = status.tower_def_build = status.tower_atk_build = 0;
    // A raised scout area falls to 0 while a lowered one stays: 2 becomes 0, and -1 remains -1.
    status.scoutArea = std::min(status.scoutArea, 0);
    return status;
}

std::shared_ptr<const CityBattleSkillRow> GetCityBattleSkill(const CardData& lord) {
    constexpr int kLastSkillForTownsOnly = 10001000;
    const auto card = lord.Param();
    return card && card->m_PoliticsSkill1 > kLastSkillForTownsOnly ? lord.GetCityBattleSkillParam() : nullptr;
}

int GetScaleFromAreaID(int areaID, GridCell pos, std::span<const GridCell> targets,
                       BattleSkillParam::eSPAreaID SPAreaID) {
    using namespace BattleSkillParam;
    constexpr int kWholeMapScale = 5;
    float reach = 0;
    if (SPAreaID == eSPAreaID::GridChain) {
        for (GridCell target : targets) reach = std::max(reach, glm::distance(pos, target));
    }
    // The distance is cut to whole cells: a farthest target 2 cells off on both axes is 2.83 away
    // and adds 2.
    const int chain = static_cast<int>(reach);
    switch (AreaType(areaID)) {
        case eArea::All: return kWholeMapScale + chain;
        case eArea::Queen: return AreaSize(areaID) + 2 + chain;
        case eArea::Rect: return areaID + chain;
        default: return AreaSize(areaID) + 1 + chain;
    }
}

}  // namespace tw::BattleUtil

std::string tw::BattleUnitUtil::GetUnitName(int deckNo) {
    static constexpr const char* kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    // The check comes before the table is read; deck 2 gives 第三部隊.
    if (deckNo < 0 || deckNo >= std::ssize(kNumerals)) return {};
    return std::string("第") + kNumerals[deckNo] + "部隊";
}
