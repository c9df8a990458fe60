/*
 * Turns a lord's card into one line by two lookups: the card's master row gives the skill id, and
 * that id with the lord's intelligence gives the skill's row. When either lookup finds nothing,
 * the no-skill text is returned with bMax false, so a caller has a text to show in every case.
 */
#include "game/castle/select/CastleLordSkillText.h"

#include <fmt/format.h>

#include "game/master/BattleSkillParam.h"
#include "game/master/CardData.h"
#include "game/master/CardParam.h"
#include "game/master/CitySkillParam.h"

namespace tw::CastleLordSkillText {
namespace {

constexpr int kNone = -1;

// A template because the town and battle skills have different row types.
template <class Row>
LordSkillLine LineOf(const Row& row, bool bMax) {
    return {fmt::format("{} Lv.{}", row.m_Name, row.m_Lv), bMax};
}

}  // namespace

LordSkillLine BattleSkill(const CardData& lord) {
    const CardParam::Ptr card = CardParam::Get(lord.cardID);
    if (!card || card->m_BattleSkill1 == kNone) return {NO_BATTLE_SKILL};
    const BattleSkillParam::Ptr row = BattleSkillParam::GetByIntelligence(card->m_BattleSkill1, lord.inteligence);
    if (!row) return {NO_BATTLE_SKILL};
    return {fmt::format("{} Lv.{}", row->m_Name, row->m_Lv), row->m_Lv == row->m_LvMax};
}

LordSkillLine PoliticsSkill(const CardData& lord) {
    const CardParam::Ptr card = CardParam::Get(lord.cardID);
    if (!card || card->m_PoliticsSkill1 == kNone) return {NO_POLITICS_SKILL};
    const int id = card->m_PoliticsSkill1;
    // The id alone decides the table: ids up to kLastTownSkill are town skills, and those above it
    // are looked up in the battle table.
    if (id <= CitySkillParam::kLastTownSkill) {
        const CitySkillParam::Ptr row = CitySkillParam::GetByIntelligence(id, lord.inteligence);
        // A town skill is not compared with a highest level, so the summary writes it in green at
        // any level.
        return row ? LineOf(*row, false) : LordSkillLine{NO_POLITICS_SKILL};
    }
    const CitySkillParam_Battle::Ptr row = CitySkillParam_Battle::GetByIntelligence(id, lord.inteligence);
    return row ? LineOf(*row, row->m_Lv == row->m_LvMax) : LordSkillLine{NO_POLITICS_SKILL};
}

}  // namespace tw::CastleLordSkillText
