// The game's own rows must agree with each other in ways that the packer cannot see.
#include "support/MasterData.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

#include "game/master/BattleSkillParam.h"
#include "game/master/CardData.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/GearParam.h"
#include "game/master/GlobalParam.h"
#include "game/master/LevelParam.h"
#include "game/master/PrefParam.h"
#include "game/master/SearchParam.h"
#include "game/master/cpu_party_list.h"
#include "game/search/SearchTexts.h"
#include "platform/Files.h"

namespace tw {
namespace {

class MasterData : public testing::Test {
protected:
    MasterData() { LoadMasterData(); }
};

TEST_F(MasterData, EveryTableHasAFile) {
    for (const std::string& name : MasterTables::Names()) {
        EXPECT_TRUE(Files::Exists(MasterDataFolder() + "/" + name + ".csv")) << name;
    }
}

TEST_F(MasterData, EveryCommanderCanGrowToTheLastLevelOfItsRarity) {
    for (const auto& row : CardParam::GetAll()) {
        SCOPED_TRACE(row->m_Name);
        CardData card(row->m_EnumValue, 1);
        if (card.isForReinforcing()) continue;
        EXPECT_EQ(card.GetRarity(), row->m_Rarity);

        const auto rarity = CardEvolutionParam::OfRarity(row->m_Rarity);
        const int lastLevel =
            rarity->m_LvMax + 5 * rarity->m_PremiumLimitBreakCount + 2 * rarity->m_SPremiumLimitBreakCount;
        for (int level = 2; level <= lastLevel; ++level) {
            ASSERT_GT(card.CalcSoldierByLevel(level), card.CalcSoldierByLevel(level - 1)) << level;
            const auto before = CardLevelParam::Get(rarity->m_levelupTableId, level - 1);
            const auto reached = CardLevelParam::Get(rarity->m_levelupTableId, level);
            ASSERT_TRUE(before && reached) << level;
            ASSERT_EQ(reached->m_Exp, before->m_Exp + before->m_ExpNext);
        }
    }
}

TEST_F(MasterData, EveryCommanderHasItsSkillsFromTheFirstLevel) {
    for (const auto& row : CardParam::GetAll()) {
        SCOPED_TRACE(row->m_Name);
        const CardData card(row->m_EnumValue, 1);
        EXPECT_EQ(card.hasBattleSkill(), !card.isForReinforcing());
        EXPECT_EQ(card.hasPoliticsSkill(), row->m_PoliticsSkill1 > 0);
        EXPECT_EQ(card.GetCityBattleSkillParam() != nullptr, card.hasCityBattleSkill());
        EXPECT_TRUE(row->m_BattleSkill2 == -1 || BattleSkillParam::Get(row->m_BattleSkill2));
    }
}

TEST_F(MasterData, CardsHavePicturesOfTheirOwnAndKeysHaveRows) {
    std::set<int> icons, pictures;
    for (const auto& row : CardParam::GetAll()) {
        EXPECT_TRUE(icons.insert(row->m_IconTextureID).second) << row->m_Name;
        EXPECT_TRUE(pictures.insert(row->m_CardTextureID).second) << row->m_Name;
    }
    for (int id : {CardParam::kStartingCommander, CardParam::kLimitBreakKey, CardParam::kPremiumLimitBreakKey,
                   CardParam::kSuperPremiumLimitBreakKey}) {
        EXPECT_TRUE(CardParam::Get(id)) << id;
    }
    for (const auto& rarity : CardEvolutionParam::GetAll()) {
        for (int key : rarity->m_PremiumLimitBreakCardIDJobArray)
            EXPECT_TRUE(CardData(key, 1).isForReinforcing()) << key;
    }
}

TEST_F(MasterData, EveryGearHasAllItsLevelsAndSomeoneWhoCanCarryIt) {
    for (const auto& gear : GearParam::GetAll()) {
        SCOPED_TRACE(gear->m_EnumValue);
        EXPECT_EQ(gear->m_EnumValue % 1000, gear->m_GearLevel);
        EXPECT_EQ(GearParam::Get(gear->m_EnumValue + 1) != nullptr, gear->m_GearLevel < gear->m_GearLevelMax);
        EXPECT_TRUE(CardParam::First([&](const CardRow& card) { return gear->Fits(card); }));
    }
}

// A unit carries the first row of its gear and the level apart, as the player's decks do: the lookup adds the level
// to the first row, so a row of the level itself reads a later level or nothing.
TEST_F(MasterData, EveryComputerUnitCarriesItsGearAtItsLevel) {
    for (const int id : cpu_party_list::GetIDList()) {
        const auto party = cpu_party_list::Get(id);
        if (party->m_GearID <= 0) continue;
        SCOPED_TRACE(party->m_Name);
        const auto first = GearParam::Get(party->m_GearID);
        const auto carried = GearParam::Get(party->m_GearID, party->m_GearLevel);
        ASSERT_TRUE(first && carried) << party->m_GearID << " at level " << party->m_GearLevel;
        EXPECT_EQ(first->m_GearLevel, 1) << party->m_GearID;
        EXPECT_EQ(carried->m_GearLevel, party->m_GearLevel);
        EXPECT_EQ(carried->m_EnumValue / 1000, first->m_EnumValue / 1000);
        // As a player's deck may carry only what fits its leader, so may the computer's.
        const auto leader = CardParam::Get(party->m_LeaderID);
        ASSERT_TRUE(leader) << party->m_LeaderID;
        EXPECT_TRUE(first->Fits(*leader)) << first->m_Name << " led by " << leader->m_Name;
    }
}

// A word of a battle skill's name or explanation promises an effect, which the row must have; and the effects that a
// player cannot tell from the damage alone must be named in the explanation, at every level.
TEST_F(MasterData, ABattleSkillDoesWhatItsNameAndExplanationSay) {
    using BattleSkillParam::Element, BattleSkillParam::eStateChange;
    struct Promise {
        std::vector<std::string_view> words;
        bool told;  ///< The explanation of every row with the effect names it.
        std::function<bool(const Element&)> has;
    };
    const std::vector<Promise> promises = {
        {{"身代わり"}, true, [](const Element& e) { return e.m_Scapegoat > 0; }},
        {{"蘇", "不死"}, true, [](const Element& e) { return e.m_Revive > 0; }},
        {{"踏みとどま", "食いしばり"}, true, [](const Element& e) { return e.m_SurviveRate > 0; }},
        {{"跳ね返", "返し矢"}, true, [](const Element& e) { return e.m_ReflectSkill > 0 || e.m_ReflectAttack > 0; }},
        {{"毒"}, true, [](const Element& e) { return e.Inflicts(eStateChange::Poison); }},
        {{"一撃", "必殺", "一刀両断"}, true, [](const Element& e) { return e.Inflicts(eStateChange::DeadlyBlow); }},
        {{"癒", "回復"},
         true,
         [](const Element& e) {
             return e.m_Type == BattleSkillParam::eSkillType::Recovery || e.m_Cure > 0 || e.m_OverCure > 0;
         }},
        {{"を封じる", "封魂"}, false, [](const Element& e) { return e.Inflicts(eStateChange::SealSkill); }},
        {{"封じに備える"}, true, [](const Element& e) { return e.m_PreventSealSkill > 0; }},
        {{"追い討ち"}, true, [](const Element& e) { return e.m_ProbabPursuitMax > 0; }},
        {{"突撃", "駆け抜け", "猪突"}, true, [](const Element& e) { return e.IsCharge(); }},
    };
    const auto says = [](std::string_view text, const Promise& promise) {
        return std::ranges::any_of(promise.words,
                                   [&](std::string_view word) { return text.find(word) != std::string_view::npos; });
    };
    std::set<int> skills;
    for (const auto& card : CardParam::GetAll()) {
        for (int id : {card->m_BattleSkill1, card->m_BattleSkill2})
            if (id > 0) skills.insert(id / 1000);
    }
    for (int skill : skills) {
        for (int level = 1; const auto row = BattleSkillParam::Get(skill * 1000 + level); ++level) {
            SCOPED_TRACE(row->m_Name + " Lv." + std::to_string(level) + " " + row->m_Explanation);
            for (const Promise& promise : promises) {
                if (says(row->m_Name + row->m_Explanation, promise)) {
                    EXPECT_TRUE(promise.has(*row)) << "promises " << promise.words[0] << " but lacks it";
                } else if (promise.told) {
                    EXPECT_FALSE(promise.has(*row)) << "does " << promise.words[0] << " but does not say so";
                }
            }
        }
    }
}

TEST_F(MasterData, TheLordsLevelsFollowOnFromEachOther) {
    ASSERT_EQ(LevelParam::GetAll().size(), 100u);
    for (int level = 2; level <= 100; ++level) {
        const auto before = LevelParam::Get(level - 1), row = LevelParam::Get(level);
        EXPECT_EQ(row->lv, level);
        EXPECT_EQ(row->exp, before->exp + before->exp_next);
        EXPECT_GE(row->grid_num, before->grid_num);
    }
}

// Coin and rice come with a level only past the one at which the town announces them once; the notice of a level up to
// there leaves them out, so any paid there would come unannounced.
TEST_F(MasterData, LevelsBringCoinAndRiceOnlyPastTheLevelThatAnnouncesThem) {
    const int announced = GlobalParam::castleLevelUpBonus();
    ASSERT_GE(announced, 2);
    for (int level = 1; level <= 100; ++level) {
        const auto row = LevelParam::Get(level);
        const bool paid = row->reward_zeni > 0 || row->reward_kome > 0;
        EXPECT_EQ(paid, level > announced) << "level " << level;
    }
}

TEST_F(MasterData, OkinawaStandsApartFromItsDistrict) {
    EXPECT_EQ(std::ssize(PrefParam::GetAll()), PrefParam::kCount);
    EXPECT_THAT(PrefParam::GetDistrictPref(eDistrict::e_KyusyuOkinawa, false),
                testing::ElementsAre(39, 40, 41, 42, 43, 44, 45));
    EXPECT_THAT(PrefParam::GetDistrictPref(eDistrict::e_Tohoku, true), testing::ElementsAre(PrefParam::ePref_Okinawa));
}

// The list of searches shows the time line of a search's description beside a detail whose range ends on the sum of
// its routes, rounded down to its largest unit; the line must say the same sum, and say "あまり" where that rounds.
TEST_F(MasterData, EverySearchTellsTheTimeThatItsDetailShows) {
    for (const auto& row : SearchParam::GetAll()) {
        SCOPED_TRACE(row->m_Name);
        int minutes = 0;
        for (const auto& route : row->m_RootDataList) minutes += route.m_SearchTime;
        const int unit = minutes > 1439 ? 1440 : minutes > 59 ? 60 : 1;
        const std::string said = "【時間】合わせて" + SearchTexts::Minutes(minutes) + (minutes % unit ? "あまり" : "");
        EXPECT_EQ(SearchTexts::SubString(row->m_InfoText, "【時間】", false), said);
    }
}

}  // namespace
}  // namespace tw
