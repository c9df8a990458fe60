/*
 * Works out how far a commander card can still level or break its limits, and builds the sprite
 * names of its icon, frame and glow. The level rules join two sources: the card's own level and
 * break counts, and the evolution row found through its rarity. FinalLevel counts every break the
 * rarity allows, PresentLevelCap only those the card has made.
 */
#include "game/cards/CardUtil.h"

#include <fmt/format.h>

#include "game/data/CardManager.h"
#include "game/master/CardGrowthParams.h"

namespace tw {

namespace {

constexpr int kNeverLevels = 1;
constexpr int kIconsPerPage = 1000;
constexpr int kSpritesPerPage = 256;
constexpr int kFirstGlowRarity = CardParam::eRarity_R;

CardEvolutionParam::Ptr EvolutionOf(const CardRow& row) {
    return CardEvolutionParam::OfRarity(row.m_Rarity);
}

// Either sign is enough: the reinforcing cost, or a table maximum of level 1.
bool NeverLevels(const CardRow& row) {
    return row.m_Cost == CardParam::kReinforcingCost || row.m_MaxLv == kNeverLevels;
}

/// The digit of a job's frames and the letters of its limit-broken frames. Archer and lancer swap digits, and
/// cavalry and artillery letter on from later; the pictures are named so.
struct FrameName {
    char digit;
    char broken;
    char premium;
};
// Indexed by the numeric job value, so the rows must keep the order of that enum.
constexpr std::array<FrameName, 6> kFrames{{
    {'1', 'a', 'b'},  // archer
    {'0', 'a', 'b'},  // lancer
    {'2', 'b', 'c'},  // cavalry
    {'3', 'c', 'd'},  // artillery
    {'4', 'a', 'b'},  // ninja
    {'5', 'a', 'b'},  // gun cavalry
}};

}  // namespace

int CardUtil::FinalLevel(const CardRow& row) {
    const auto evo = EvolutionOf(row);
    // JudgeMaxLevel tests for the evolution row itself, so that this 0 is not matched by a card at
    // level 0.
    if (!evo) return 0;
    // With m_LvMax 50, two premium breaks and five super-premium ones, the result is 50 + 10 + 10
    // = 70.
    return evo->m_LvMax + LIMIT_BREAK_EXTRA_LEVEL * evo->m_PremiumLimitBreakCount +
           SP_LIMIT_BREAK_EXTRA_LEVEL * evo->m_SPremiumLimitBreakCount;
}

int CardUtil::PresentLevelCap(const CardData& card) {
    const auto row = card.Param();
    const auto evo = row ? EvolutionOf(*row) : nullptr;
    if (!evo) return 0;
    // Counts from m_LvRequire, not m_LvMax: with 30 there, two normal breaks and no others give a
    // cap of 40.
    return evo->m_LvRequire + LIMIT_BREAK_EXTRA_LEVEL * (card.limitBreakNum + card.premiumLimitBreakNum) +
           SP_LIMIT_BREAK_EXTRA_LEVEL * card.superpremiumLimitBreakNum;
}

bool CardUtil::JudgeMaxLevel(const CardData& cardData) {
    const auto row = cardData.Param();
    if (!row) return false;
    // An exact equality: a level raised past the final one elsewhere is not "at" it.
    const bool atFinal = EvolutionOf(*row) && cardData.lv == FinalLevel(*row);
    return NeverLevels(*row) || atFinal;
}

bool CardUtil::JudgeLevelUpEnable(const CardData& cardData) {
    const auto row = cardData.Param();
    if (!row) return false;
    if (NeverLevels(*row)) return true;
    if (!EvolutionOf(*row)) return false;
    return cardData.lv < PresentLevelCap(cardData);
}

bool CardUtil::JudgeLimitBreakEnable(const CardData& data) {
    const auto row = data.Param();
    const auto evo = row ? EvolutionOf(*row) : nullptr;
    if (!evo) return false;
    // With m_LvRequire 30 and two breaks made, only level 40 qualifies, and only while m_LvMax is
    // above 40.
    return data.lv == evo->m_LvRequire + LIMIT_BREAK_EXTRA_LEVEL * data.limitBreakNum && data.lv < evo->m_LvMax;
}

bool CardUtil::JudgePremiumLimitBreakEnable(const CardData& cardData) {
    const auto row = cardData.Param();
    const auto evo = row ? EvolutionOf(*row) : nullptr;
    if (!evo || cardData.lv < evo->m_LvMax) return false;
    if (cardData.premiumLimitBreakNum >= evo->m_PremiumLimitBreakCount) return false;
    // Each premium break made raises the level needed for the next: with m_LvMax 50 the first
    // needs level 50, the second 55.
    return cardData.lv >= evo->m_LvMax + LIMIT_BREAK_EXTRA_LEVEL * cardData.premiumLimitBreakNum;
}

bool CardUtil::JudgeSPremiumLimitBreakEnable(const CardData& cardData) {
    const auto row = cardData.Param();
    const auto evo = row ? EvolutionOf(*row) : nullptr;
    if (!evo || cardData.superpremiumLimitBreakNum >= evo->m_SPremiumLimitBreakCount) return false;
    // Uses the rarity's full premium count, not the card's own. With m_LvMax 50, two premium
    // breaks allowed and one super-premium break made, the card needs level 50 + 10 + 2 = 62.
    return cardData.lv >= evo->m_LvMax + LIMIT_BREAK_EXTRA_LEVEL * evo->m_PremiumLimitBreakCount +
                              SP_LIMIT_BREAK_EXTRA_LEVEL * cardData.superpremiumLimitBreakNum;
}

bool CardUtil::JudgeArousalEnable(const CardData& cardData) {
    const auto row = cardData.Param();
    return row && row->m_Arousal > 0;
}

bool CardUtil::IsEnableBattleSkill2(const CardData& cardData) {
    const auto row = cardData.Param();
    // A table value of -1 means there is no second skill, which neither rarity nor arousal can
    // override.
    if (!row || row->m_BattleSkill2 == -1) return false;
    return row->m_Rarity >= CardParam::eRarity_UR || cardData.arousal > 0;
}

bool CardUtil::IsAutoFavorite(const CardData& cardData) {
    return CardManager::IsAutoFavorite(cardData);
}

std::string CardUtil::CreateCardIconTextureName(int textureID) {
    const int page = textureID / kIconsPerPage;
    // The sprite number keeps counting across pages: texture 2003 is page 2, index 3 + 512 = 515,
    // giving "SmallGeneral_020515".
    const int index = textureID % kIconsPerPage + kSpritesPerPage * page;
    return fmt::format("{}{:02}{:04}", CARD_ICON_BODY, page, index);
}

std::string CardUtil::CreateCardIconFrameTextureName(CardParam::eJobType jopType, bool bLimitBrake,
                                                     bool bPremiumLimitBreak, bool) {
    const int job = static_cast<int>(jopType);
    // Checked before the table is indexed, so a job value outside it yields an empty name.
    if (job < 0 || job >= static_cast<int>(kFrames.size())) return {};
    const FrameName& frame = kFrames[job];
    std::string name = std::string(CARD_ICON_FRAME_BODY) + frame.digit;
    // Tested first so that premium wins when both flags are set: an archer then gets
    // "UI_iconframe_00_00b1b".
    if (bPremiumLimitBreak) {
        name += frame.premium;
    } else if (bLimitBrake) {
        name += frame.broken;
    }
    return name;
}

std::string CardUtil::CreateCardIconFrameTextureName(const CardData& card) {
    const auto row = card.Param();
    if (!row) return {};
    return CreateCardIconFrameTextureName(row->m_JobType, card.limitBreakNum > 0, card.premiumLimitBreakNum > 0,
                                          card.superpremiumLimitBreakNum > 0);
}

std::optional<std::string> CardUtil::CreateIconRareEffectTextureName(int rarity) {
    if (rarity < kFirstGlowRarity) return std::nullopt;
    // R gives glow 0 and the next rarity 1; everything higher shares glow 2.
    const int glow = std::min(rarity - kFirstGlowRarity, 2);
    return ICON_RAREEFFECT_TEXTURENAME_BASE + std::to_string(glow);
}

std::string CardUtil::JobName(CardParam::eJobType job) {
    const int index = static_cast<int>(job);
    return index >= 0 && index < static_cast<int>(JOB_NAME.size()) ? JOB_NAME[index] : "";
}

std::string CardUtil::RarityName(int rarity) {
    return CardParam::RarityName(rarity);
}

}  // namespace tw
