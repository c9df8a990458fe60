/*
 * Finds a card's town and battle skills and sorts the town skill by its effects. Each lookup takes
 * the first skill id of the commander's row and the card's stored intelligence, so the statistics
 * must be derived beforehand.
 */
#include <algorithm>

#include "game/master/BattleSkillParam.h"
#include "game/master/CardData.h"
#include "game/master/CitySkillParam.h"

namespace tw {
namespace {

using Kind = CitySkillParam::eKind;

// One matching effect is enough, so a skill that mixes search with another effect passes both
// hasSearchSkill and hasCitySkill. No skill gives false.
bool HasKind(const CitySkillParam::Ptr& skill, auto test) {
    return skill && std::ranges::any_of(skill->m_Kind, test);
}

}  // namespace

CitySkillParam::Ptr CardData::GetCitySkillParam() const {
    const auto row = Param();
    if (!row || row->m_PoliticsSkill1 <= 0) return nullptr;
    return CitySkillParam::GetByIntelligence(row->m_PoliticsSkill1, inteligence);
}

CitySkillParam_Battle::Ptr CardData::GetCityBattleSkillParam() const {
    // Param() needs no check here, because hasCityBattleSkill is true only when the row exists.
    return hasCityBattleSkill() ? CitySkillParam_Battle::GetByIntelligence(Param()->m_PoliticsSkill1, inteligence)
                                : nullptr;
}

BattleSkillParam::Ptr CardData::GetBattleSkillParam() const {
    const auto row = Param();
    if (!row || row->m_BattleSkill1 <= 0) return nullptr;
    return BattleSkillParam::GetByIntelligence(row->m_BattleSkill1, inteligence);
}

bool CardData::hasSearchSkill() const {
    return HasKind(GetCitySkillParam(), [](Kind kind) { return kind == Kind::e_Search; });
}

bool CardData::hasCitySkill() const {
    return HasKind(GetCitySkillParam(), [](Kind kind) { return kind != Kind::e_None && kind != Kind::e_Search; });
}

bool CardData::hasPureCitySkill() const {
    return HasKind(GetCitySkillParam(),
                   [](Kind kind) { return kind != Kind::e_None && kind != Kind::e_Search && kind != Kind::e_Battle; });
}

bool CardData::hasCityBattleSkill() const {
    const auto skill = GetCitySkillParam();
    // A battle effect in a later place does not count.
    return skill && skill->m_Kind.front() == Kind::e_Battle;
}

}  // namespace tw
