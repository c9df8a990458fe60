/*
 * Works out the strength of the deck that a friend lends, from the friend's record alone. The
 * constructor builds the cards, the gear and the town lord's battle skill, passes them to
 * UnitEditStrength::Calc with the follower coefficient, and keeps both the resulting and the base
 * figures. Gear and lord skill may be absent and are then passed as null.
 */
#include "game/cards/detail/HelperUnitData.h"

#include "game/api/records/Social.h"
#include "game/cards/deck/UnitEditStrength.h"
#include "game/data/GlobalData.h"
#include "game/master/CardData.h"
#include "game/master/GearData.h"

namespace tw {
namespace {

/// The lent deck slot by slot; a slot without a known commander stays empty.
UnitEditDecks::Page Squad(const RDHTypes::Friendship& data) {
    UnitEditDecks::Page page(GlobalData::DECK_CARD_NUM);
    // Stops at the shorter of the two lengths. Ids of 12, 0 and 7 fill slots 0 and 2 and leave 1
    // empty, so positions are kept.
    for (int slot = 0; slot < GlobalData::DECK_CARD_NUM && slot < std::ssize(data.deck_ids); ++slot) {
        if (data.deck_ids[slot] <= 0) continue;
        auto card = std::make_shared<CardData>(data, slot);
        if (card->cardID > 0) page[slot] = std::move(card);
    }
    return page;
}

GearPtr Gear(const RDHTypes::Friendship& data) {
    if (data.deck_gearId <= 0) return nullptr;
    auto gear = std::make_shared<GearData>();
    gear->gearId = data.deck_gearId;
    gear->level = data.deck_gearLv;
    gear->extraAbilities = data.deck_gearExtraAbilities;
    return gear;
}

/// The battle skill of the lender's own town lord.
CitySkillParam_Battle::Ptr LenderLordSkill(const RDHTypes::Friendship& data) {
    const std::optional<CardData> lord = HelperUnitData::LenderLord(data);
    const CardParam::Ptr row = lord ? lord->Param() : nullptr;
    // Skills numbered up to the base give no battle skill, so the lord then adds none to the
    // figures.
    if (!row || row->m_PoliticsSkill1 <= HelperUnitData::kBattleLordSkillBase) return nullptr;
    return CitySkillParam_Battle::GetByIntelligence(row->m_PoliticsSkill1, lord->inteligence);
}

}  // namespace

std::optional<CardData> HelperUnitData::LenderLord(const RDHTypes::Friendship& data) {
    // An id of 0 means that the lender has no town lord.
    if (data.town_commanderId == 0) return std::nullopt;
    return CardData(data.town_commanderId, data.town_commanderLevel,
                    {data.town_commanderBreakCount, data.p_town_commanderBreakCount, data.sp_town_commanderBreakCount,
                     data.town_commanderArousal});
}

HelperUnitData::HelperUnitData(const RDHTypes::Friendship& data) : m_Level(data.level), m_PlayerId(data.playerId) {
    const CitySkillParam_Battle::Ptr lordSkill = LenderLordSkill(data);
    const UnitEditStrength figures = UnitEditStrength::Calc(
        Squad(data), Gear(data), GlobalData::GetInstance().GetSameFollowerCoef(), lordSkill.get());
    using S = UnitEditStrength;
    m_Soldier = figures.value[S::kSoldier];
    m_Attack = figures.value[S::kAttack];
    m_Defense = figures.value[S::kDefence];
    m_Intelligence = figures.value[S::kIntelligence];
    m_Agility = figures.value[S::kAgility];
    m_SolOri = figures.base[S::kSoldier];
    m_AtkOri = figures.base[S::kAttack];
    m_DefOri = figures.base[S::kDefence];
    m_IntOri = figures.base[S::kIntelligence];
    m_AglOri = figures.base[S::kAgility];
    // The job comes from the first deck id; without a known leader m_Job keeps its initial value.
    const CardParam::Ptr leader = data.deck_ids.empty() ? nullptr : CardParam::Get(data.deck_ids.front());
    if (leader) m_Job = leader->m_JobType;
}

}  // namespace tw
