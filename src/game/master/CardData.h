#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "base/Fields.h"
#include "game/master/CardParam.h"

namespace tw {

namespace RDHTypes {
struct BattleUnitCard;
struct DeckCard;
struct Friendship;
}  // namespace RDHTypes

namespace BattleSkillParam {
struct Element;
}

struct CityBattleSkillRow;
struct CitySkillRow;

/// A card as the user save stores it.
struct CardDataStructure {
    /// The server's id of this copy; 0 for a card that is not the player's own.
    int managementID = 0;
    int cardID = 0;
    int lv = 0;
    int exp = 0;

    // Derived from the tables when the card is built, and stored so that a restored card needs no table.
    int cost = 0;
    int soldier = 0;
    int attack = 0;
    int inteligence = 0;
    int defence = 0;
    int agility = 0;

    int limitBreakNum = 0;
    int premiumLimitBreakNum = 0;
    int superpremiumLimitBreakNum = 0;
    int beforeArousalNum = 0;
    int useBeforeArousalCardID = 0;
    int arousal = 0;
    bool isFavorite = false;
    /// In the ticks of DateTime.
    int64_t getDate = 0;
    FIELDS(managementID, cardID, lv, exp, cost, soldier, attack, inteligence, defence, agility, limitBreakNum,
           premiumLimitBreakNum, superpremiumLimitBreakNum, beforeArousalNum, useBeforeArousalCardID, arousal,
           isFavorite, getDate);

    bool operator==(const CardDataStructure&) const = default;
};

/// How far a card has been raised beyond its level.
struct CardProgress {
    int limitBreaks = 0;
    int premiumLimitBreaks = 0;
    int superPremiumLimitBreaks = 0;
    int arousal = 0;
    int beforeArousalNum = 0;
    int beforeArousalCardID = 0;
};

/// One commander card with the values that follow from the tables. Where a row is missing they are 0, false or null.
class CardData : public CardDataStructure {
public:
    CardData() = default;
    /// Derives nothing again.
    explicit CardData(const CardDataStructure& saved) : CardDataStructure(saved) {}
    explicit CardData(const RDHTypes::DeckCard& card);
    /// Takes only the id and the level.
    explicit CardData(const RDHTypes::BattleUnitCard& card);
    /// A member of an ally's helper deck. For an ally without a deck, position 0 is the commander of the profile.
    CardData(const RDHTypes::Friendship& ally, int position);
    CardData(int id, int level, const CardProgress& progress = {}, int manageID = 0);

    static std::shared_ptr<CardData> Empty() { return std::make_shared<CardData>(); }

    /// Derives the cost and the statistics. Does nothing for level 0 or a commander that the table lacks.
    void SetParameterByLevel(int id, int level, const CardProgress& progress = {});
    /// Sets the level and derives the statistics again; the cost stays.
    void CalcParameterByLevel(int level);
    /// Fills the card for display with the commander's base values and a random level.
    void Make(int id, bool favorite);

    // What a statistic would be at another level; its present value when the commander has no row.
    int CalcSoldierByLevel(int level) const;
    int CalcAttackByLevel(int level) const;
    int CalcInteligenceByLevel(int level) const;
    int CalcDefenceByLevel(int level) const;
    int CalcAgilityByLevel(int level) const;

    CardParam::Ptr Param() const { return CardParam::Get(cardID); }
    /// The card can only be used as material.
    bool isForReinforcing() const { return cost == CardParam::kReinforcingCost; }
    /// Goes by the cost, so an aroused card may read as another rarity, or as -1.
    int GetRarity() const;
    int GetSellPrice() const;
    int GetSellBattlePoint() const;
    /// The experience that this card gives as material to a commander of a job.
    int GetEnpowerExp(CardParam::eJobType job) const;
    /// The rice that enhancing this card with so many materials costs.
    int GetEnpowerCost(int materialCount) const;
    /// The experience still needed to complete level `lv + levelOffset`.
    int CalcRequireEXPForLvUp(int levelOffset) const;

    // The skills at the level that the card's intelligence reaches.
    std::shared_ptr<const CitySkillRow> GetCitySkillParam() const;
    std::shared_ptr<const CityBattleSkillRow> GetCityBattleSkillParam() const;
    std::shared_ptr<const BattleSkillParam::Element> GetBattleSkillParam() const;
    bool hasPoliticsSkill() const { return GetCitySkillParam() != nullptr; }
    bool hasBattleSkill() const { return GetBattleSkillParam() != nullptr; }
    bool hasSearchSkill() const;
    /// The town skill does something other than help searches.
    bool hasCitySkill() const;
    /// The town skill does something other than help searches or battles.
    bool hasPureCitySkill() const;
    /// The town skill's first effect is on battles.
    bool hasCityBattleSkill() const;

    // Whether this card may be spent on the limits of the commander `targetID`.
    bool isUsableLimitBreakKey(int targetID) const { return isUsableOnlyLimitBreakKey() || cardID == targetID; }
    bool isCandidateLimitBreakKey(int targetID) const { return isUsableLimitBreakKey(targetID); }
    bool isCandidatePremiumLimitBreakKey(int targetID) const;
    bool isCandidateSPremiumLimitBreakKey() const { return isUsableOnlySPremiumLimitBreakKey(); }
    bool isArousalKey(CardParam::eJobType job) const;

    // Whether this card is a key and nothing else.
    bool isUsableOnlyLimitBreakKey() const { return cardID == CardParam::kLimitBreakKey; }
    bool isUsableOnlyPremiumLimitBreakKey() const;
    bool isUsableOnlySPremiumLimitBreakKey() const { return cardID == CardParam::kSuperPremiumLimitBreakKey; }
    bool isUsableOnlyArousalKey() const;

    /// Lists fill it before they sort. It is not saved.
    int sortValue = 0;
};

using CardPtr = std::shared_ptr<CardData>;

/// Another player's commander as a list or a profile shows him: at level 1 at the least, with his breaks and arousal.
inline CardPtr ShownCommander(int id, int level, const CardProgress& progress) {
    return std::make_shared<CardData>(id, std::max(level, 1), progress);
}
/// The same for a record with the fields of a profile's lord, the commander who stands for a player.
template <class Profile>
CardPtr ShownCommander(const Profile& profile) {
    return ShownCommander(profile.commanderId, profile.commanderLevel,
                          {.limitBreaks = profile.commanderBreakCount,
                           .premiumLimitBreaks = profile.p_commanderBreakCount,
                           .superPremiumLimitBreaks = profile.sp_commanderBreakCount,
                           .arousal = profile.commanderArousal});
}

}  // namespace tw
