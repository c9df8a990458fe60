/*
 * Loads the commanders and answers questions about their deck cost, arousal bonuses and rarity
 * names. ReadCard fills one row from the CSV, mostly in column order. The cost offset of arousal
 * is kept apart from the table as one value shared by the whole program, which GetCost and the
 * building of cards both read.
 */
#include "game/master/CardParam.h"

#include "base/Lists.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/ColumnReader.h"

namespace tw {
namespace {

// Stays 0 until SetArousalCostOffset is called. A card stores its cost when it is built, so cards
// built earlier do not take on a new offset.
int s_arousalCostOffset = 0;

void ReadCard(const CsvRow& cells, CardParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    CardRow row;
    ColumnReader(cells, 1).Read(row.m_EnumValue, row.m_Name, row.m_Kana);
    // Column 4 is a flag and is read by its number, between one reader that covers columns 1 to 3
    // and another that starts at 5.
    row.m_Sex = cells.Flag(4) ? CardParam::eSex::eMale : CardParam::eSex::eFemale;

    ColumnReader columns(cells, 5);
    columns.Read(row.m_Rarity, row.m_Cost, row.m_Family1, row.m_Family2, row.m_UnitName, row.m_EmblemID, row.m_MaxLv);
    columns.Read(row.m_Soldier, row.m_Attack, row.m_Defence, row.m_Intelligence, row.m_Agility);
    columns.Read(row.m_SoldierCoefficient, row.m_AttackCoefficient, row.m_DefenceCoefficient,
                 row.m_IntelligenceCoefficient, row.m_AgilityCoefficient);
    columns.Read(row.m_SoldierGrow, row.m_AttackGrow, row.m_DefenceGrow, row.m_IntelligenceGrow, row.m_AgilityGrow);
    columns.Read(row.m_Politics, row.m_PoliticsCoefficient, row.m_PoliticsGrow, row.m_JobType, row.m_JobLv);
    columns.Read(row.m_BattleSkill1, row.m_BattleSkill2, row.m_PoliticsSkill1, row.m_PoliticsSkill2);
    for (int& skill : row.m_ArousalSkill) columns.Read(skill);
    columns.Read(row.m_BattleEquip1, row.m_BattleEquip2, row.m_PoliticsEquip1, row.m_PoliticsEquip2);
    columns.Read(row.m_SynthBaseEXP, row.m_SaleBaseMoney, row.m_SaleBaseBattlePoint, row.m_LimitBreakFlg);
    columns.Read(row.m_Arousal, row.m_DispPos, row.m_Title);
    row.m_Explanation = columns.ReadLines();
    columns.Read(row.m_IconTextureID, row.m_CardTextureID);
    row.m_DropDisable = cells.Flag(55);
    row.m_BushoID = cells.Int(56);

    // Turns a negative family, such as -1, into None, and must happen before the row is moved
    // away.
    row.m_Family1 = std::max(row.m_Family1, CardParam::eFamily::None);
    rows.Add(cells.Int(1), std::move(row));
}

}  // namespace

MASTER_TABLE(CardParam, "CardParam", ReadCard);

bool CardParam::IsEventCard(const CardRow& card) {
    return card.m_EnumValue >= EVENT_BATTLE_CARD;
}

int CardParam::GetCost(int rarity, bool aroused) {
    using Cost = eRarityCost;
    static constexpr std::array<int, 7> kCosts{Cost::eRarity_N,  Cost::eRarity_HN,  Cost::eRarity_R, Cost::eRarity_HR,
                                               Cost::eRarity_SR, Cost::eRarity_SSR, Cost::eRarity_UR};
    // With an offset of 7 an aroused UR gives 37 here, though an owned one costs 30.
    return At(kCosts, rarity) + (aroused ? s_arousalCostOffset : 0);
}

// Adds to what the arrays already hold, so the caller must set them to their starting values. An
// unknown commander leaves them untouched.
void CardParam::CalcUnitArousalParams(int cardID, std::array<int, kArousalStatCount>& fixed,
                                      std::array<float, kArousalStatCount>& rates) {
    const Ptr card = Get(cardID);
    if (!card) return;
    for (int skillID : card->m_ArousalSkill) {
        const auto skill = skillID == kInvalidID ? nullptr : ArousalSkillParam::Get(skillID);
        if (!skill) continue;
        // Both lists must keep the same order of statistics, since one index serves them and the
        // caller's arrays.
        const std::array amounts{skill->m_Strength_fix, skill->m_Attack_fix, skill->m_Defence_fix,
                                 skill->m_Intelligence_fix, skill->m_Agility_fix};
        const std::array factors{skill->m_Strength, skill->m_Attack, skill->m_Defence, skill->m_Intelligence,
                                 skill->m_Agility};
        for (int stat = 0; stat < kArousalStatCount; ++stat) {
            fixed[stat] += amounts[stat];
            // Only the part above 1 is summed, so 1.2 and 1.1 add up to 0.3 instead of multiplying
            // to 1.32. A negative factor is added as it stands, and 0 to 1 changes nothing.
            if (factors[stat] > 1) rates[stat] += factors[stat] - 1;
            if (factors[stat] < 0) rates[stat] += factors[stat];
        }
    }
}

int CardParam::ArousalCostOffset() {
    return s_arousalCostOffset;
}

void CardParam::SetArousalCostOffset(int offset) {
    s_arousalCostOffset = offset;
}

std::string CardParam::RarityName(int rarity, int arousal) {
    // The range check matters because CardData::GetRarity can return -1.
    const std::string name = rarity >= 0 && rarity < static_cast<int>(RARITY_NAME.size()) ? RARITY_NAME[rarity] : "";
    return arousal > 0 ? name + "+" : name;
}

}  // namespace tw
