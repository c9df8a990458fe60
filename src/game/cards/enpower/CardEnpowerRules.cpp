/*
 * Works out levels, caps, list filters and locks for enhancing or arousing a card, from the cards
 * passed in and the master tables. Nothing is kept between calls; the only things changed are the
 * slots and options that a caller hands over. GetBaseMaxLv and CalcNextLevel are the base of both
 * the level lock and the automatic choice, so the two stop at the same cap. A missing master row
 * is tolerated throughout and leads to a plain fallback value instead of a failure.
 */
#include "game/cards/enpower/CardEnpowerRules.h"

#include <algorithm>

#include "game/cards/CardUtil.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/GameMessage.h"
#include "messages/card_enpower.h"

namespace tw {

// ---- Slots ----

std::vector<int> EnpowerMaterialSlots::ManageIds() const {
    std::vector<int> ids;
    for (const CardPtr& card : m_Slots) {
        if (card) ids.push_back(card->managementID);
    }
    return ids;
}

int EnpowerMaterialSlots::Exp(CardParam::eJobType job) const {
    int exp = 0;
    for (const CardPtr& card : m_Slots) {
        if (card) exp += card->GetEnpowerExp(job);
    }
    return exp;
}

// The master rarity, not the one read from the cost: an aroused card or a key would read as none and slip through.
bool EnpowerMaterialSlots::ContainsRarity(int rarity) const {
    return std::ranges::any_of(m_Slots, [rarity](const CardPtr& card) {
        const CardParam::Ptr row = card ? card->Param() : nullptr;
        return row && row->m_Rarity >= rarity;
    });
}

CardPtr EnpowerMaterialSlots::FirstEnRouteArousal() const {
    for (const CardPtr& card : m_Slots) {
        // Progress counts only while the card is not yet aroused; once arousal is above 0, an old
        // count no longer triggers the warning.
        if (card && card->arousal == 0 && card->beforeArousalNum > 0) return card;
    }
    return nullptr;
}

namespace EnpowerRules {

namespace {

bool SameCard(const CardPtr& a, const CardData& b) {
    // Compares the single owned card, not its kind: two copies with the same cardID are different
    // cards here. A null pointer matches nothing.
    return a && a->managementID == b.managementID;
}

bool IsKeyFor(const CardData& base, const CardData& card) {
    // These two keys are bases that take only cards made for arousal. Any other base needs a key
    // that fits its job, and without a master row it accepts none.
    if (base.cardID == CardParam::kLimitBreakKey || base.cardID == CardParam::kPremiumLimitBreakKey) {
        return card.isUsableOnlyArousalKey();
    }
    const CardParam::Ptr row = base.Param();
    return row && card.isArousalKey(row->m_JobType);
}

}  // namespace

int GetBaseMaxLv(const CardData& card) {
    const CardParam::Ptr row = card.Param();
    const CardEvolutionParam::Ptr evolution = row ? CardEvolutionParam::OfRarity(row->m_Rarity) : nullptr;
    const int require = evolution ? evolution->m_LvRequire : 0;
    // Plain and premium limit breaks add the same number of levels each, super premium ones their
    // own. With 2 plain, 1 premium and 1 super premium, the cap is the rarity's level plus 3 times
    // the first constant plus once the second.
    return (card.limitBreakNum + card.premiumLimitBreakNum) * CardUtil::LIMIT_BREAK_EXTRA_LEVEL + require +
           card.superpremiumLimitBreakNum * CardUtil::SP_LIMIT_BREAK_EXTRA_LEVEL;
}

int CalcNextLevel(const CardData& card, int addExp) {
    if (addExp <= 0) return card.lv;
    const CardParam::Ptr row = card.Param();
    const CardEvolutionParam::Ptr evolution = row ? CardEvolutionParam::OfRarity(row->m_Rarity) : nullptr;
    if (!evolution) return card.lv;
    // Searching down from the cap makes the first match the highest level reached and keeps the
    // result within the cap. The table holds total experience: with 100 on the card and 50 added,
    // thresholds of 120 for level 3 and 160 for level 4 give level 3. Levels without a row are
    // passed over.
    for (int level = GetBaseMaxLv(card); level >= 1; --level) {
        const auto levelRow = CardLevelParam::Get(evolution->m_levelupTableId, level);
        if (levelRow && card.exp + addExp >= levelRow->m_Exp) return level;
    }
    return card.lv;
}

bool IsFilterEnpowerCardList(CardEnpowerPage page, const CardPtr& base, const EnpowerModes& modes,
                             const CardData& card) {
    if (page == CardEnpowerPage::eEnpower) {
        // The modes are tested in a fixed order and the first one set decides. Copies of the base
        // count as limit-break material, and the same comparison keeps the base itself in the
        // list.
        if (modes.limitBreak) return card.cardID == CardParam::kLimitBreakKey || (base && card.cardID == base->cardID);
        if (modes.premiumLimitBreak) {
            return (base && card.isCandidatePremiumLimitBreakKey(base->cardID)) || SameCard(base, card);
        }
        if (modes.sPremiumLimitBreak)
            return card.cardID == CardParam::kSuperPremiumLimitBreakKey || SameCard(base, card);
        // With plain experience, cards that serve only a limit break or an arousal are left out,
        // so they cannot be spent for experience by mistake.
        return card.cardID != CardParam::kLimitBreakKey && card.cardID != CardParam::kSuperPremiumLimitBreakKey &&
               !card.isUsableOnlyPremiumLimitBreakKey() && !card.isUsableOnlyArousalKey();
    }
    // Without a base, the arousal page lists the cards that could become one. With a base it lists
    // that card and its keys, and once the base is aroused only the base remains.
    if (!base) return CardUtil::JudgeArousalEnable(card) && card.arousal == 0;
    if (!modes.arousal) return false;
    return SameCard(base, card) || (base->arousal == 0 && IsKeyFor(*base, card));
}

bool IsMaxLevelBaseCard(const CardPtr& base, const EnpowerMaterialSlots& slots, const EnpowerModes& modes) {
    if (!base || modes.IsSpecial()) return false;
    const CardParam::Ptr row = base->Param();
    // Empty slots never lock, even when the base already stands at its cap.
    if (!row || slots.IsEmpty()) return false;
    const CardData copy = *base;
    return CalcNextLevel(copy, slots.Exp(row->m_JobType)) >= GetBaseMaxLv(copy);
}

bool IsArousalBaseCard(const CardPtr& base, const EnpowerMaterialSlots& slots) {
    if (!base) return false;
    const bool isLimitKey = base->cardID == CardParam::kLimitBreakKey;
    if (!isLimitKey && !base->isUsableOnlyPremiumLimitBreakKey()) return true;
    const CardParam::Ptr row = base->Param();
    const CardEvolutionParam::Ptr evolution = row ? CardEvolutionParam::OfRarity(row->m_Rarity) : nullptr;
    if (!evolution) return true;
    const int needed = isLimitKey ? evolution->m_ArousalUseCount : evolution->m_PremiumLimitBreakArousalUseCount;
    // Keys given in earlier arousals count too: if 10 are needed and 7 were given before, 3 filled
    // slots are enough.
    return slots.FilledCount() + base->beforeArousalNum >= needed;
}

int AutoChoose(const CardPtr& base, const std::vector<CardPtr>& candidates, const std::vector<CardPtr>& excluded,
               const AutoOptions& options, const EnpowerModes& modes, EnpowerMaterialSlots& slots) {
    // Emptied before the early returns, so a call without a usable base also leaves no old choice
    // behind.
    slots.Clear();
    if (!base || slots.Size() == 0) return 0;
    const CardParam::Ptr baseRow = base->Param();
    if (!baseRow) return 0;
    const int cap = GetBaseMaxLv(*base);
    const bool atLimitBreak = CardUtil::JudgeLimitBreakEnable(*base);
    const auto isExcluded = [&](const CardData& card) {
        return std::ranges::any_of(excluded, [&](const CardPtr& other) { return SameCard(other, card); });
    };
    int exp = 0;
    int placed = 0;
    for (const CardPtr& card : candidates) {
        if (!card) continue;
        const CardParam::Ptr row = card->Param();
        // A card without a master row gets rarity 0 and so passes both rarity options.
        const int rarity = row ? row->m_Rarity : 0;
        const bool skip =
            card->isFavorite || isExcluded(*card) || SameCard(base, *card) || (options[eOnlyLevel1] && card->lv > 1) ||
            (!options[eRarity2] && rarity == 2) || (!options[eRarity3Up] && rarity > 2) ||
            (modes.limitBreak && card->cardID != CardParam::kLimitBreakKey && card->cardID != base->cardID);
        if (skip) continue;
        slots.Add(card);
        ++placed;
        exp += card->GetEnpowerExp(baseRow->m_JobType);
        // Tested after the card is placed, so the one that reaches the cap is kept. At a
        // limit-break point this ends the loop after one card, however little experience it gives.
        if (CalcNextLevel(*base, exp) >= cap || atLimitBreak || static_cast<size_t>(placed) >= slots.Size()) break;
    }
    return placed;
}

void PressAutoOption(AutoOptions& options, int button) {
    switch (button) {
        case eOnlyLevel1:
        case eAnyLevel:
            // Pressing the option that is already set leaves it set, so the pair cannot end up
            // with both off. AutoChoose reads only eOnlyLevel1 of the two.
            options[button] = true;
            options[button == eOnlyLevel1 ? eAnyLevel : eOnlyLevel1] = false;
            break;
        case eRarity2:
        case eRarity3Up: options[button] = !options[button]; break;
        default: break;
    }
}

Question RareWarning(const EnpowerModes& modes) {
    const std::string limitTitle = GameMessage::Get(Msg::CardEnpower_LimitBreakConfirmTitle);
    // Tests the modes in the same order as the list filter, so the question fits the material on
    // offer. Arousal has no case here and gets the general rare-card question.
    if (modes.limitBreak) return {GameMessage::Get(Msg::CardEnpower_LimitBreakConfirm), limitTitle};
    if (modes.premiumLimitBreak) return {GameMessage::Get(Msg::CardEnpower_PremiumLimitBreakConfirm), limitTitle};
    if (modes.sPremiumLimitBreak) return {GameMessage::Get(Msg::CardEnpower_SPremiumLimitBreakConfirm), limitTitle};
    return {GameMessage::Get(Msg::CardEnpower_RareConfirm), GameMessage::Get(Msg::CardEnpower_RareConfirmTitle)};
}

Question EnRouteArousalWarning(const CardData& material) {
    const CardParam::Ptr row = material.Param();
    // Without a master row the name is left empty and the question is still asked.
    return {"覚醒途中の" + (row ? row->m_Name : std::string()) + "、\n合成してもよろしいですか？",
            GameMessage::Get(Msg::CardEnpower_LimitBreakConfirmTitle)};
}

bool IsSpecialArousalBase(const CardData& base) {
    return base.cardID == CardParam::kLimitBreakKey || base.isUsableOnlyPremiumLimitBreakKey();
}

bool IsArousalDecideEnabled(const CardData& base, int filled) {
    if (filled <= 0) return false;
    // A special base may be aroused in steps, so one key is enough. An ordinary base needs the
    // full count at once: if its job asks for 5, then 4 filled slots keep the button off and 5
    // enable it.
    if (IsSpecialArousalBase(base)) return true;
    const CardParam::Ptr row = base.Param();
    const CardArousalParam::Ptr arousal = row ? CardArousalParam::Get(static_cast<int>(row->m_JobType)) : nullptr;
    return arousal && filled >= arousal->m_CardUseCount;
}

}  // namespace EnpowerRules

}  // namespace tw
