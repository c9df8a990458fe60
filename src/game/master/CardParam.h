#pragma once

#include <array>
#include <string>

#include "game/master/MasterTable.h"

namespace tw {

/// The commanders. An id is the person's number × 1000 + the number of the card.
struct CardParam : MasterTable<struct CardRow> {
    enum class eSex { eMale, eFemale };

    /// Plain numbers, because rarities index lists and tables everywhere.
    enum eRarity {
        eRarity_N,
        eRarity_HN,
        eRarity_R,
        eRarity_HR,
        eRarity_SR,
        eRarity_SSR,
        eRarity_UR,
        eRarity_XR,
        eRarity_XXR,
        eRarity_XXXR,
        eRarity_Max,
    };

    /// The deck cost of each rarity; SSR_plus is that of an aroused SSR.
    struct eRarityCost {
        enum {
            eRarity_N = 2,
            eRarity_HN = 4,
            eRarity_R = 7,
            eRarity_HR = 11,
            eRarity_SR = 16,
            eRarity_SSR = 22,
            eRarity_SSR_plus = 29,
            eRarity_UR = 30,
        };
    };

    /// From eHead on these are the buildings of a battle, not commanders.
    enum class eJobType {
        eInvalid = -1,
        eArcher,
        eLancer,
        eCavalry,
        eArtillery,
        eNinja,
        eGunCavalry,
        eHead,
        eTower,
        eFoodStorehouse,
        eGate,
        eTurrent,
        eYagura,
        eReinforceYagura,
        eTenshu,
        eMax = 6,
    };

    enum class eFamily {
        None,
        Takeda,
        Uesugi,
        Oda,
        Tokugawa,
        Hojo,
        Toyotomi,
        Ashikaga,
        Imagawa,
        Miyoshi,
        Saito,
        Ukita,
        Tyosokabe,
        Otomo,
        Ryuzoji,
        shimazu,
        Date,
        Satake,
        Asai,
        Asakura,
        Mogami,
        Tugaru,
        Nanbu,
        Amago,
        Mori,
        Hyoho,
        Ikkosyu,
        Sanada,
        Kato,
        Hosokawa,
        Kuroda,
        Hukushima,
        Ishida,
        Asano,
        Ashigaru,
        Ninja,
        Jii,
        Ise,
        Tourai,
        Ouchi,
        Akechi,
    };

    static constexpr int AROUSAL_SKILL_NUM = 4;
    /// Ids from here on belong to commanders that only appear as enemies of events.
    static constexpr int EVENT_BATTLE_CARD = 50000000;

    static constexpr int kInvalidID = -1;
    static constexpr int kStartingCommander = 1000001;
    static constexpr int kLimitBreakKey = 10000002;
    static constexpr int kPremiumLimitBreakKey = 10000004;
    static constexpr int kSuperPremiumLimitBreakKey = 10026004;
    /// The cost of a card that can only be used as material.
    static constexpr int kReinforcingCost = 999;

    /// Soldier, attack, defence, intelligence, agility.
    static constexpr int kArousalStatCount = 5;

    static bool IsEventCard(const CardRow& card);

    /// The rarities' names, N to XXXR.
    static constexpr std::array<const char*, eRarity_Max> RARITY_NAME{"N",   "HN", "R",  "HR",  "SR",
                                                                      "SSR", "UR", "XR", "XXR", "XXXR"};
    /// The rarity's name, followed by "+" for an aroused commander; empty for a rarity without a name.
    static std::string RarityName(int rarity, int arousal = 0);

    /// The deck cost of a rarity, 0 above UR. Unlike an owned card's cost, it includes the offset at every rarity.
    static int GetCost(int rarity, bool aroused);

    /// Adds what the commander's arousal skills give to the fixed bonuses and to the sums of the multipliers.
    static void CalcUnitArousalParams(int cardID, std::array<int, kArousalStatCount>& fixed,
                                      std::array<float, kArousalStatCount>& rates);

    /// What arousal adds to a deck cost. The server decides it, and the client learns it at login.
    static int ArousalCostOffset();
    static void SetArousalCostOffset(int offset);
};

struct CardRow {
    int m_EnumValue = 0;
    std::string m_Name;
    std::string m_Kana;
    CardParam::eSex m_Sex{};
    int m_Rarity = 0;
    int m_Cost = 0;
    CardParam::eFamily m_Family1{};
    CardParam::eFamily m_Family2{};
    std::string m_UnitName;
    int m_EmblemID = 0;
    int m_MaxLv = 0;

    // A statistic is its base + its coefficient × the factor of its growth curve at the card's level.
    int m_Soldier = 0;
    int m_Attack = 0;
    int m_Defence = 0;
    int m_Intelligence = 0;
    int m_Agility = 0;
    float m_SoldierCoefficient = 0;
    float m_AttackCoefficient = 0;
    float m_DefenceCoefficient = 0;
    float m_IntelligenceCoefficient = 0;
    float m_AgilityCoefficient = 0;
    int m_SoldierGrow = 0;
    int m_AttackGrow = 0;
    int m_DefenceGrow = 0;
    int m_IntelligenceGrow = 0;
    int m_AgilityGrow = 0;
    int m_Politics = 0;
    float m_PoliticsCoefficient = 0;
    int m_PoliticsGrow = 0;

    CardParam::eJobType m_JobType{};
    int m_JobLv = 0;
    int m_BattleSkill1 = 0;
    int m_BattleSkill2 = 0;
    int m_PoliticsSkill1 = 0;
    int m_PoliticsSkill2 = 0;
    /// -1 marks an empty slot.
    std::array<int, CardParam::AROUSAL_SKILL_NUM> m_ArousalSkill{};
    int m_BattleEquip1 = 0;
    int m_BattleEquip2 = 0;
    int m_PoliticsEquip1 = 0;
    int m_PoliticsEquip2 = 0;

    int m_SynthBaseEXP = 0;
    int m_SaleBaseMoney = 0;
    int m_SaleBaseBattlePoint = 0;
    int m_LimitBreakFlg = 0;
    int m_Arousal = 0;
    int m_DispPos = 0;
    std::string m_Title;
    std::string m_Explanation;
    /// Page × 1000 + cell of the small icon.
    int m_IconTextureID = 0;
    /// The bundle of the large picture.
    int m_CardTextureID = 0;
    bool m_DropDisable = false;
    /// The person, whom all cards of one commander share.
    int m_BushoID = 0;
};

}  // namespace tw
