/*
 * Builds commander cards from server records, ally profiles or plain ids, and answers what such a
 * card is worth as goods, material or key. The constructors that derive values end in
 * SetParameterByLevel, which looks up the commander's row, has CalcParameterByLevel work out the
 * statistics from the growth curves, and then sets the cost and the breaks. The results stay in
 * the saved fields, so later questions such as GetRarity go by the stored cost. Prices and
 * experience needs are looked up again through the row's own rarity.
 */
#include "game/master/CardData.h"

#include "base/Lists.h"
#include "base/Number.h"
#include "base/Random.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Cards.h"
#include "game/api/records/Social.h"
#include "game/master/CardGrowthParams.h"

namespace tw {
namespace {

using Cost = CardParam::eRarityCost;

constexpr int kHighestDisplayLevel = 99;
constexpr float kSameJobExpFactor = 1.1f;
/// The share by which each level raises the rice that a material costs.
constexpr float kRicePerLevel = 0.2f;
constexpr float kPricePerLevel = 10;

// Only the curve's share is truncated: base 100, coefficient 2.5 and factor 3.3 give 100 + 8 =
// 108. A level that the curve lacks has the factor 0, which leaves the bare base.
int Stat(int base, float coefficient, int growType, int level) {
    return base + Truncate(coefficient * CardParamCurveParam::GetParam(growType, level));
}

/// Goes by the commander's row, not by what GetRarity makes of the cost.
CardEvolutionParam::Ptr RarityRowOf(const CardParam::Ptr& card) {
    return card ? CardEvolutionParam::OfRarity(card->m_Rarity) : nullptr;
}

}  // namespace

// The id and the experience are copied first, so a commander that the table lacks still keeps
// them, with level and statistics at 0.
CardData::CardData(const RDHTypes::DeckCard& card) {
    cardID = card.cardId;
    managementID = card.manageId;
    exp = card.exp;
    isFavorite = card.protect == 1;
    getDate = card.date.Ticks();
    SetParameterByLevel(card.cardId, card.level,
                        {card.break_count, card.p_break_count, card.sp_break_count, card.arousal,
                         card.before_arousal_count, card.use_before_arousal_cardId});
}

CardData::CardData(const RDHTypes::BattleUnitCard& card) : CardData(card.cardId, card.lv) {}

CardData::CardData(const RDHTypes::Friendship& ally, int position) {
    const CardProgress progress{At(ally.deck_break_counts, position), At(ally.p_deck_break_counts, position),
                                At(ally.sp_deck_break_counts, position), At(ally.deck_arousals, position)};
    // The profile's commander stands in only when the whole deck is missing; further positions
    // then stay blank cards.
    if (!ally.deck_ids.empty()) {
        SetParameterByLevel(At(ally.deck_ids, position), At(ally.deck_levels, position), progress);
    } else if (position == 0) {
        SetParameterByLevel(ally.commanderId, ally.commanderLevel, progress);
    }
}

CardData::CardData(int id, int level, const CardProgress& progress, int manageID) {
    SetParameterByLevel(id, level, progress);
    managementID = manageID;
}

// When the id, the level or the row is missing, the card keeps all its former values, since
// nothing is written before this check.
void CardData::SetParameterByLevel(int id, int level, const CardProgress& progress) {
    const auto row = id == 0 || level == 0 ? nullptr : CardParam::Get(id);
    if (!row) return;

    // Must come before CalcParameterByLevel, which finds its row through cardID.
    cardID = id;
    CalcParameterByLevel(level);
    // Arousal raises the cost only up to SSR. With an offset of 7 an SSR goes from 22 to 29, while
    // a UR stays at 30.
    const bool costsMore = progress.arousal > 0 && row->m_Cost <= Cost::eRarity_SSR;
    cost = row->m_Cost + (costsMore ? CardParam::ArousalCostOffset() : 0);
    limitBreakNum = progress.limitBreaks;
    premiumLimitBreakNum = progress.premiumLimitBreaks;
    superpremiumLimitBreakNum = progress.superPremiumLimitBreaks;
    arousal = progress.arousal;
    beforeArousalNum = progress.beforeArousalNum;
    useBeforeArousalCardID = progress.beforeArousalCardID;
}

// Since skills are looked up by intelligence, a new level can also change the skill rows that the
// card returns.
void CardData::CalcParameterByLevel(int level) {
    if (!Param()) return;
    lv = level;
    soldier = CalcSoldierByLevel(level);
    attack = CalcAttackByLevel(level);
    inteligence = CalcInteligenceByLevel(level);
    defence = CalcDefenceByLevel(level);
    agility = CalcAgilityByLevel(level);
}

// The statistics are the row's bases whatever level is drawn, so they do not match lv on the
// growth curves.
void CardData::Make(int id, bool favorite) {
    managementID = 0;
    cardID = id;
    lv = Random::Shared().Range(1, kHighestDisplayLevel + 1);
    getDate = 0;
    isFavorite = favorite;
    if (const auto row = Param()) {
        cost = row->m_Cost;
        soldier = row->m_Soldier;
        attack = row->m_Attack;
        inteligence = row->m_Intelligence;
        defence = row->m_Defence;
    }
}

int CardData::CalcSoldierByLevel(int level) const {
    const auto row = Param();
    return row ? Stat(row->m_Soldier, row->m_SoldierCoefficient, row->m_SoldierGrow, level) : soldier;
}

int CardData::CalcAttackByLevel(int level) const {
    const auto row = Param();
    return row ? Stat(row->m_Attack, row->m_AttackCoefficient, row->m_AttackGrow, level) : attack;
}

int CardData::CalcInteligenceByLevel(int level) const {
    const auto row = Param();
    return row ? Stat(row->m_Intelligence, row->m_IntelligenceCoefficient, row->m_IntelligenceGrow, level)
               : inteligence;
}

int CardData::CalcDefenceByLevel(int level) const {
    const auto row = Param();
    return row ? Stat(row->m_Defence, row->m_DefenceCoefficient, row->m_DefenceGrow, level) : defence;
}

int CardData::CalcAgilityByLevel(int level) const {
    const auto row = Param();
    return row ? Stat(row->m_Agility, row->m_AgilityCoefficient, row->m_AgilityGrow, level) : agility;
}

int CardData::GetRarity() const {
    // 29 is no rarity's plain cost, so the loop would miss it; an aroused SSR is shown as UR.
    if (cost == Cost::eRarity_SSR_plus) return CardParam::eRarity_UR;
    for (int rarity = CardParam::eRarity_N; rarity <= CardParam::eRarity_UR; ++rarity) {
        // With an offset of 7 an aroused HN costs 11 and reads as HR, and an aroused R costs 14
        // and matches nothing.
        if (cost == CardParam::GetCost(rarity, false)) return rarity;
    }
    return -1;
}

int CardData::GetSellPrice() const {
    const auto row = Param();
    const auto rarity = RarityRowOf(row);
    if (!rarity) return 0;
    // Level 1 earns no bonus. With a factor of 1.5, level 4 adds 1.5 × 4 × 10 = 60 to the base
    // price.
    const int bonus = lv < 2 ? 0 : Truncate(rarity->m_sell_price_factor * static_cast<float>(lv) * kPricePerLevel);
    return row->m_SaleBaseMoney + bonus;
}

int CardData::GetSellBattlePoint() const {
    const auto row = Param();
    return row ? row->m_SaleBaseBattlePoint : 0;
}

int CardData::GetEnpowerExp(CardParam::eJobType job) const {
    const auto row = Param();
    if (!row) return 0;
    const int base = row->m_SynthBaseEXP * lv;
    // A base of 50 at level 3 gives 150, or 165 to a commander of the same job.
    return job == row->m_JobType ? Truncate(static_cast<float>(base) * kSameJobExpFactor) : base;
}

int CardData::GetEnpowerCost(int materialCount) const {
    const auto rarity = RarityRowOf(Param());
    if (!rarity) return 0;
    const int rice = rarity->m_needs_food;
    // Truncated for each material before multiplying: 3 rice at level 2 makes 3.6, so five
    // materials cost 15, not 18.
    return materialCount * Truncate(static_cast<float>(rice) + static_cast<float>((lv - 1) * rice) * kRicePerLevel);
}

int CardData::CalcRequireEXPForLvUp(int levelOffset) const {
    const auto rarity = RarityRowOf(Param());
    const auto level = rarity ? CardLevelParam::Get(rarity->m_levelupTableId, lv + levelOffset) : nullptr;
    // The start of the level plus its length is the total that completes it. A level that begins
    // at 1000 and takes 300 leaves 200 for a card with 1100. Negative once the card has passed
    // that total.
    return level ? level->m_Exp + level->m_ExpNext - exp : 0;
}

bool CardData::isCandidatePremiumLimitBreakKey(int targetID) const {
    if (cardID == CardParam::kPremiumLimitBreakKey) return true;
    const auto target = CardParam::Get(targetID);
    const auto rarity = RarityRowOf(target);
    // A rarity row implies that the target exists, so the target may be read after this test. The
    // test for a positive id keeps a blank card from matching a job whose key is 0.
    return rarity && cardID > 0 &&
           cardID == At(rarity->m_PremiumLimitBreakCardIDJobArray, static_cast<int>(target->m_JobType));
}

bool CardData::isUsableOnlyPremiumLimitBreakKey() const {
    return cardID == CardParam::kPremiumLimitBreakKey || CardEvolutionParam::IsUsableOnlyPremiumLimitBreakKey(cardID);
}

bool CardData::isArousalKey(CardParam::eJobType job) const {
    const auto key = CardArousalParam::Get(job);
    return key && key->m_CardId == cardID;
}

bool CardData::isUsableOnlyArousalKey() const {
    // Covers the six commander jobs; the battle buildings that follow them in eJobType have no
    // part in this.
    for (int job = 0; job < CardEvolutionParam::JOB_NUM; ++job) {
        if (isArousalKey(static_cast<CardParam::eJobType>(job))) return true;
    }
    return false;
}

}  // namespace tw
