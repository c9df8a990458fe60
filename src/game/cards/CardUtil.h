#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/cards/UnitUtil.h"
#include "game/master/CardData.h"

namespace tw {

/// The rules of one commander card (how far it may still level and break its limits, whether it can be aroused, whether
/// its second battle skill is in force, whether a new copy becomes a favourite) and the names of its small pictures.
/// Pure functions of the card, the tables and the settings. A card without a table row answers false throughout.
struct CardUtil {
    static constexpr const char* ICON_RAREEFFECT_TEXTURENAME_BASE = "UI_icon_rare_000";
    static constexpr const char* CARD_ICON_BODY = "SmallGeneral_";
    /// The trailing "b" belongs to the base name; the job's digit and the limit-break letter follow it.
    static constexpr const char* CARD_ICON_FRAME_BODY = "UI_iconframe_00_00b";

    /// By job, archer to gun cavalry.
    static constexpr std::array<const char*, 6> JOB_NAME{"弓矢", "槍", "騎馬", "鉄砲", "忍者", "騎馬鉄砲"};
    static constexpr const auto& RARITY_NAME = UnitUtil::RARITY_NAME;

    /// The experience factor of a material of the base card's own job.
    static constexpr float ENPOWER_BONUS = 1.1f;
    /// What each limit break and each premium limit break adds to the level cap, and each super-premium one.
    static constexpr int LIMIT_BREAK_EXTRA_LEVEL = 5;
    static constexpr int SP_LIMIT_BREAK_EXTRA_LEVEL = 2;
    static constexpr int LIMIT_BREAK_KEY_CARD = CardParam::kLimitBreakKey;
    static constexpr int PREMIUM_LIMIT_BREAKE_KEY_CARD = CardParam::kPremiumLimitBreakKey;
    static constexpr int S_PREMIUM_LIMIT_BREAKE_KEY_CARD = CardParam::kSuperPremiumLimitBreakKey;

    /// At the last level of its rarity (past every kind of limit break), or a card that never levels.
    static bool JudgeMaxLevel(const CardData& cardData);
    /// Below its present cap. A card that never levels says true; ask JudgeMaxLevel first.
    static bool JudgeLevelUpEnable(const CardData& cardData);
    /// Exactly at the cap of its normal limit breaks so far, and below the last of them.
    static bool JudgeLimitBreakEnable(const CardData& data);
    static bool JudgePremiumLimitBreakEnable(const CardData& cardData);
    /// Needs every premium level of the rarity first.
    static bool JudgeSPremiumLimitBreakEnable(const CardData& cardData);
    static bool JudgeArousalEnable(const CardData& cardData);
    /// From UR on a second skill is always in force; below, only once the card is aroused.
    static bool IsEnableBattleSkill2(const CardData& cardData);
    /// The settings make a new card of its rarity (SR, SSR or UR) a favourite.
    static bool IsAutoFavorite(const CardData& cardData);

    /// The sprite of a small icon; the page of atlases is textureID / 1000, and sprites count on by 256 a page.
    static std::string CreateCardIconTextureName(int textureID);
    /// The icon frame of a job with its limit breaks (a premium one wins); empty for a job outside archer to gun
    /// cavalry. The super-premium flag draws nothing of its own.
    static std::string CreateCardIconFrameTextureName(CardParam::eJobType jopType, bool bLimitBrake,
                                                      bool bPremiumLimitBreak, bool bSPremiumLimitBreak);
    /// The frame of a card as it stands.
    static std::string CreateCardIconFrameTextureName(const CardData& card);
    /// The glow over the icon of an R and above; none below.
    static std::optional<std::string> CreateIconRareEffectTextureName(int rarity);

    /// The display names; empty outside the tables.
    static std::string JobName(CardParam::eJobType job);
    static std::string RarityName(int rarity);
    /// The last level of the rarity of a row, past every limit break; 0 without its evolution row.
    static int FinalLevel(const CardRow& row);
    /// The cap that the card's limit breaks have reached so far; 0 without its evolution row.
    static int PresentLevelCap(const CardData& card);
};

}  // namespace tw
