#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/master/CardData.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

/// The ordering half of the commander list: the sort keys with their captions, the rarity and job filters, the sort
/// passes, the count of positions shown and the clan sections of the two family keys. It holds the list's cards and
/// knows no scene, so the list and the screens that sort cards without a list share it.
class UnitEditListSort {
public:
    enum eSortState {
        eInvalid = -1,
        eLevel,
        eCost,
        eRarity,
        eSoldier,
        eAttack,
        eDefence,
        eInteligence,
        eJob,
        eFamily,
        eGet,
        eName,
        eFamily2,
        eSkillCity,
        eSkillSearch,
        eSkillBattle,
        eSkillCityNone,
        eSkillAll,
        eMax,
        eID,
    };

    /// Master rarities N to UR, the index of the rarity flags.
    enum class eFilterRarityState { eInvalid = -1, eN, eHN, eR, eHR, eSR, eSSR, eUR, eMax };
    /// Master jobs archer to gun cavalry, the index of the job flags.
    enum class eFilterJobState { eInvalid = -1, eArcher, eLancer, eCavalry, eGunner, eNinja, eGunCavalry, eMax };
    static constexpr int eFilterRarityMax = static_cast<int>(eFilterRarityState::eMax);
    static constexpr int eFilterJobMax = static_cast<int>(eFilterJobState::eMax);

    /// One per listed card, in list order: `order` 1 when the card passes the filters, 0 when not.
    struct FilterData {
        int order = 0;
        int managementID = 0;
    };

    static constexpr int kCaptionNum = eMax;
    /// The sort buttons' captions, by key. Built in at first, and replaced by the messages at every list's set-up.
    static std::array<std::string, kCaptionNum> SORTTYPE;
    /// Puts the message texts into SORTTYPE; a caption whose text the table lacks stays as it was.
    static void LoadCaptions();

    /// The cards to order. `positions` is the number of positions the list shows for an ordinary key (its cards and
    /// the empty slots up to the capacity); every sort starts again from it.
    void SetCardList(std::vector<CardPtr> cards, int positions);
    const std::vector<CardPtr>& GetCardList() const { return m_CardList; }

    /// Whether the cards count as level 30 (the level-30 rule of the battle being entered). Material cards never do.
    void SetLevel30(bool is30) { m_is30 = is30; }
    /// A card chosen in the roster, which the next sort puts first (with its clan mates after it under a family key)
    /// and then forgets. Null for none.
    void SetChosenCard(CardPtr card) { m_ChosenCard = std::move(card); }
    const CardPtr& GetChosenCard() const { return m_ChosenCard; }

    /// Orders and filters the cards: those that fail the filters move to the end, and the rest are ordered by `state`,
    /// ties by job, then level, then card id, all under `sortType` (1 or -1). Also works out the positions shown and,
    /// for the family keys, the sections.
    void Sort(eSortState state, int sortType);

    /// The filter flags; every flag is set at first. The arrays hand out copies.
    std::array<bool, eFilterRarityMax> GetFilterRarityState() const { return m_FilterRarityArray; }
    std::array<bool, eFilterJobMax> GetFilterJobState() const { return m_FilterJobArray; }
    void SetFilterRarityState(const std::array<bool, eFilterRarityMax>& flags) { m_FilterRarityArray = flags; }
    void SetFilterJobState(const std::array<bool, eFilterJobMax>& flags) { m_FilterJobArray = flags; }
    const std::vector<FilterData>& GetFilterData() const { return m_FilterData; }

    /// A card passes when it has no master row, or when neither its job's flag nor its rarity's flag is clear. A job
    /// or rarity that has no flag does not hold a card back.
    bool IsFilterCard(const CardData& card) const;
    /// Whether the card at a list position passes, by the verdicts of the last sort.
    bool IsPassing(int position) const;
    bool IsFilterEnable() const { return m_isFilterEnable; }

    eSortState GetSortState() const { return m_SortState; }
    int GetSortType() const { return m_SortType; }
    /// The number of data positions the list shows (cards and empty slots); for sections, the cards in them.
    int GetButtonNum() const { return m_ButtonNum; }

    /// Whether the current key lays the list out in clan sections.
    bool IsSectioned() const { return m_SortState == eFamily || m_SortState == eFamily2; }
    /// The clan sections for a grid of `perLine` cells a line, each filled up to whole lines; empty for other keys.
    /// `dataTotal` receives the data and blank counts together.
    std::vector<ListControlerLight::SplitInfo> MakeSections(int perLine, int& dataTotal);

    static bool IsSkillKey(eSortState state) { return state >= eSkillCity && state <= eSkillAll; }

    /// What the comparisons read of a card.
    struct Keys;
    /// A comparison of two cards under a key and a direction: above 0 when the first belongs after the second.
    using SortComparer = int (*)(const Keys& first, const Keys& second, eSortState state, int sortType);

private:
    Keys MakeKeys(const CardData& card) const;
    void CreateFilterData();
    /// By card id, level, job and then `state`, each pass stable.
    void SortCardList(eSortState state, std::vector<CardPtr>& cards) const;
    int CountSkillLeaders(eSortState state) const;
    void PlaceChosenCard();
    void MoveSetAsideToEnd(std::vector<CardPtr> setAside);

    std::vector<CardPtr> m_CardList;
    std::vector<FilterData> m_FilterData;
    std::array<bool, eFilterRarityMax> m_FilterRarityArray = {true, true, true, true, true, true, true};
    std::array<bool, eFilterJobMax> m_FilterJobArray = {true, true, true, true, true, true};
    bool m_isFilterEnable = false;
    bool m_is30 = false;
    CardPtr m_ChosenCard;
    eSortState m_SortState = eLevel;
    int m_SortType = 1;
    int m_Positions = 0;
    int m_ButtonNum = 0;
};

}  // namespace tw
