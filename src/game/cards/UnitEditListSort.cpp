/*
 * Filters and orders a list of cards, and works out how many positions the screen shows. Sort
 * takes out the cards that fail the filters, gathers what the comparisons need from the rest into
 * Keys, runs four stable passes, counts the positions, moves a chosen card to the front and
 * appends the failing cards. The filter verdicts are kept by position, so they are taken again
 * once Sort has settled the order. Filter flags, the level-30 switch and the chosen card count
 * from the next Sort, and MakeSections reads the order, key and filter state that Sort left.
 */
#include "game/cards/UnitEditListSort.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/Lists.h"
#include "base/Text.h"
#include "game/master/ClanParam.h"
#include "game/master/GameMessage.h"
#include "messages/cards.h"

namespace tw {

namespace {

constexpr int kLevel30 = 30;
// Leaves a value between two rarities for arousal: rarity 3 gives 6, or 7 when aroused once, and
// rarity 4 starts at 8.
constexpr int kRarityKeyStep = 2;
constexpr const char* kSectionMark = "▼";
constexpr const char* kNoClanName = "-";
constexpr const char* kNoClanTitle = "無所属";

}  // namespace

std::array<std::string, UnitEditListSort::kCaptionNum> UnitEditListSort::SORTTYPE = {
    "Lv.順",  "コスト順", "レア度順", "兵力順",     "武力順",     "防御力順",   "知力順",     "兵科順", "武家順",
    "入手順", "50音順",   "称号",     "内政スキル", "探索スキル", "合戦スキル", "スキル無し", "全て"};

void UnitEditListSort::LoadCaptions() {
    // A table without the texts leaves the built-in captions.
    for (int key = 0; key < kCaptionNum; ++key) {
        // The message ids must run on from UnitEditListSortType1 in the order of eSortState, since
        // the key is added to the first id.
        if (auto text = GameMessage::GetOrNull(Msg::UnitEditListSortType1 + key)) SORTTYPE[key] = std::move(*text);
    }
}

/// What the comparisons read of a card, gathered once a sort so that the passes touch no table.
struct UnitEditListSort::Keys {
    CardPtr card;
    bool hasRow = false;
    int id = 0;
    int level = 0;
    int cost = 0;
    int rarity = 0;
    int soldier = 0;
    int attack = 0;
    int defence = 0;
    int inteligence = 0;
    int job = 0;
    int family1 = 0;
    int family2 = 0;
    int64_t getDate = 0;
    /// The place of the reading in Japanese order; equal readings share it.
    int kana = 0;
    bool pureCitySkill = false;
    bool searchSkill = false;
    bool cityBattleSkill = false;
    bool anyCitySkill = false;
};

// Leaves `card` null for the caller to fill in. Without a master row the families and the rarity
// stay 0 and the job is eInvalid.
UnitEditListSort::Keys UnitEditListSort::MakeKeys(const CardData& card) const {
    Keys keys;
    keys.id = card.cardID;
    keys.cost = card.cost;
    keys.getDate = card.getDate;
    // Under the level-30 rule the cards it covers tie on level, so sorting them by level falls
    // through to job and then card id.
    const bool asLevel30 = m_is30 && !card.isForReinforcing();
    keys.level = asLevel30 ? kLevel30 : card.lv;
    keys.soldier = asLevel30 ? card.CalcSoldierByLevel(kLevel30) : card.soldier;
    keys.attack = asLevel30 ? card.CalcAttackByLevel(kLevel30) : card.attack;
    keys.defence = asLevel30 ? card.CalcDefenceByLevel(kLevel30) : card.defence;
    keys.inteligence = asLevel30 ? card.CalcInteligenceByLevel(kLevel30) : card.inteligence;
    keys.pureCitySkill = card.hasPureCitySkill();
    keys.searchSkill = card.hasSearchSkill();
    keys.cityBattleSkill = card.hasCityBattleSkill();
    keys.anyCitySkill = card.hasPoliticsSkill();
    const CardParam::Ptr row = card.Param();
    keys.hasRow = row != nullptr;
    keys.job = row ? static_cast<int>(row->m_JobType) : static_cast<int>(CardParam::eJobType::eInvalid);
    if (!row) return keys;
    keys.family1 = static_cast<int>(row->m_Family1);
    keys.family2 = static_cast<int>(row->m_Family2);
    const bool ranked = row->m_Rarity >= CardParam::eRarity_N && row->m_Rarity <= CardParam::eRarity_UR;
    keys.rarity = ranked ? kRarityKeyStep * row->m_Rarity + card.arousal : 0;
    return keys;
}

namespace {

using Keys = UnitEditListSort::Keys;

/// Above 0 when the first card belongs after the second. `sign` is the list's direction, 1 or -1.
int Compare(const Keys& first, const Keys& second, UnitEditListSort::eSortState state, int sign) {
    using S = UnitEditListSort;
    // With sign 1, a first card of level 10 and a second of level 30 give 20, so the first goes
    // after; with sign -1 they give -20 and it stays ahead.
    const auto highFirst = [&](auto value) { return sign * (value(second) - value(first)); };
    const auto lowFirst = [&](auto value) { return sign * (value(first) - value(second)); };
    // The skill keys put the cards that qualify first in either direction; a direction that reversed them would
    // leave the count of leading cards pointing at the wrong ones.
    const auto qualifiersFirst = [&](bool Keys::*skill) { return second.*skill && !(first.*skill) ? 1 : 0; };
    switch (state) {
        case S::eLevel:
        case S::eSkillAll: return highFirst([](const Keys& k) { return k.level; });
        case S::eCost: return highFirst([](const Keys& k) { return k.cost; });
        case S::eRarity: return highFirst([](const Keys& k) { return k.rarity; });
        case S::eSoldier: return highFirst([](const Keys& k) { return k.soldier; });
        case S::eAttack: return highFirst([](const Keys& k) { return k.attack; });
        case S::eDefence: return highFirst([](const Keys& k) { return k.defence; });
        case S::eInteligence: return highFirst([](const Keys& k) { return k.inteligence; });
        case S::eJob: return lowFirst([](const Keys& k) { return k.job; });
        case S::eFamily: return lowFirst([](const Keys& k) { return k.family1; });
        case S::eFamily2: return lowFirst([](const Keys& k) { return k.family2; });
        case S::eName: return lowFirst([](const Keys& k) { return k.kana; });
        // The dates are 64-bit and the result is an int, so they are compared rather than
        // subtracted. With sign 1 the smaller date comes first.
        case S::eGet:
            if (first.getDate == second.getDate) return 0;
            return sign * (first.getDate > second.getDate ? 1 : -1);
        case S::eSkillCity: return qualifiersFirst(&Keys::pureCitySkill);
        case S::eSkillSearch: return qualifiersFirst(&Keys::searchSkill);
        case S::eSkillBattle: return qualifiersFirst(&Keys::cityBattleSkill);
        case S::eSkillCityNone: return first.anyCitySkill && !second.anyCitySkill ? 1 : 0;
        default: return lowFirst([](const Keys& k) { return k.id; });
    }
}

/// Gives each card the place of its reading among all the readings, so that the name passes compare numbers.
void RankReadings(std::vector<Keys>& keys) {
    std::vector<std::string> readings;
    for (const Keys& k : keys) {
        const CardParam::Ptr row = k.card->Param();
        readings.push_back(row ? row->m_Kana : std::string());
    }
    std::vector<std::string> order(readings);
    // The plain sort brings equal strings side by side for unique; the stable sort then puts the
    // distinct readings in Japanese order.
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    StableSort(order, [](const std::string& a, const std::string& b) { return Text::CompareKana(a, b) < 0; });
    std::map<std::string, int> rank;
    int place = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // Different strings that CompareKana holds equal share a place: if the first two of three
        // tie, the places are 0, 0 and 1. The name pass then leaves their cards ordered by job,
        // level and id.
        if (i > 0 && Text::CompareKana(order[i - 1], order[i]) != 0) ++place;
        rank[order[i]] = place;
    }
    for (size_t i = 0; i < keys.size(); ++i) keys[i].kana = rank[readings[i]];
}

// Has to agree with the skill cases of Compare, or CountSkillLeaders would stop at the wrong card.
// eSkillAll takes the default, so under it every card that passed the filters counts.
bool Qualifies(const CardData& card, UnitEditListSort::eSortState state) {
    switch (state) {
        case UnitEditListSort::eSkillCity: return card.hasPureCitySkill();
        case UnitEditListSort::eSkillSearch: return card.hasSearchSkill();
        case UnitEditListSort::eSkillBattle: return card.hasCityBattleSkill();
        case UnitEditListSort::eSkillCityNone: return !card.hasPoliticsSkill();
        default: return true;
    }
}

}  // namespace

// Takes the verdicts at once, but the order of the cards and whether the filter counts as on both
// wait for Sort.
void UnitEditListSort::SetCardList(std::vector<CardPtr> cards, int positions) {
    m_CardList = std::move(cards);
    m_Positions = positions;
    m_ButtonNum = positions;
    CreateFilterData();
}

bool UnitEditListSort::IsFilterCard(const CardData& card) const {
    const CardParam::Ptr row = card.Param();
    if (!row) return true;
    const int job = static_cast<int>(row->m_JobType);
    const bool jobHeld = job >= 0 && job < eFilterJobMax && !m_FilterJobArray[job];
    const bool rarityHeld =
        row->m_Rarity >= 0 && row->m_Rarity < eFilterRarityMax && !m_FilterRarityArray[row->m_Rarity];
    return !jobHeld && !rarityHeld;
}

bool UnitEditListSort::IsPassing(int position) const {
    // With the filter off every position passes, even one past the last card; with it on, a
    // position without a card fails.
    if (!m_isFilterEnable) return true;
    return position >= 0 && position < std::ssize(m_FilterData) && m_FilterData[position].order > 0;
}

void UnitEditListSort::CreateFilterData() {
    m_FilterData.clear();
    for (const CardPtr& card : m_CardList) m_FilterData.push_back({IsFilterCard(*card) ? 1 : 0, card->managementID});
}

void UnitEditListSort::Sort(eSortState state, int sortType) {
    m_SortType = sortType;
    m_SortState = state;
    CreateFilterData();

    std::vector<CardPtr> setAside;
    // Runs from the back so that an erase shifts only cards already visited and `i` still matches
    // m_FilterData, which is not shortened. The failing cards are thus gathered in reverse: if A
    // and C fail out of A, B, C, the list ends as B, C, A.
    for (int i = static_cast<int>(m_CardList.size()) - 1; i >= 0; --i) {
        if (m_FilterData[i].managementID != m_CardList[i]->managementID || m_FilterData[i].order >= 1) continue;
        setAside.push_back(m_CardList[i]);
        m_CardList.erase(m_CardList.begin() + i);
    }

    SortCardList(state, m_CardList);

    // Counted before the chosen card moves: a chosen card without the skill would stand at the
    // front and end the count at 0.
    m_ButtonNum = IsSkillKey(state) ? CountSkillLeaders(state) : m_Positions;
    PlaceChosenCard();

    m_isFilterEnable = Contains(m_FilterRarityArray, false) || Contains(m_FilterJobArray, false);
    MoveSetAsideToEnd(std::move(setAside));
}

void UnitEditListSort::SortCardList(eSortState state, std::vector<CardPtr>& cards) const {
    std::vector<Keys> keys;
    keys.reserve(cards.size());
    for (const CardPtr& card : cards) {
        keys.push_back(MakeKeys(*card));
        keys.back().card = card;
    }
    if (state == eName) RankReadings(keys);
    // Every comparison is consistent, so a stable merge gives what successive bubble passes would.
    const SortComparer compare = Compare;
    // The least important key goes first, as each stable pass keeps the earlier order among its
    // ties. At equal cost and sort type 1, a card of job 0 at level 5 stands before one of job 1
    // at level 40, because the job pass runs after the level pass.
    for (const eSortState pass : {eID, eLevel, eJob, state}) {
        // The arguments are swapped to ask whether `b` belongs after `a`. Equal cards answer no
        // both ways, as a strict ordering needs.
        StableSort(keys, [&](const Keys& a, const Keys& b) { return compare(b, a, pass, m_SortType) > 0; });
    }
    for (size_t i = 0; i < cards.size(); ++i) cards[i] = keys[i].card;
}

// The leading run holds every qualifying card only because the skill pass runs last and the
// failing cards are still set aside.
int UnitEditListSort::CountSkillLeaders(eSortState state) const {
    int leaders = 0;
    while (leaders < std::ssize(m_CardList) && Qualifies(*m_CardList[leaders], state)) ++leaders;
    return leaders;
}

void UnitEditListSort::PlaceChosenCard() {
    if (!m_ChosenCard) return;
    // The choice is forgotten even when the card is not found below, for instance because the
    // filters set it aside.
    const CardPtr chosen = std::exchange(m_ChosenCard, nullptr);
    const auto found = std::find_if(m_CardList.begin(), m_CardList.end(),
                                    [&](const CardPtr& card) { return card->managementID == chosen->managementID; });
    if (found == m_CardList.end()) return;
    // Copied first, since the erase invalidates `found`.
    const CardPtr card = *found;
    m_CardList.erase(found);
    std::vector<CardPtr> mates;
    const CardParam::Ptr row = card->Param();
    if (IsSectioned() && row) {
        const auto family = [&](const CardData& other) {
            const CardParam::Ptr otherRow = other.Param();
            if (!otherRow) return false;
            return m_SortState == eFamily ? otherRow->m_Family1 == row->m_Family1
                                          : otherRow->m_Family2 == row->m_Family2;
        };
        for (auto it = m_CardList.begin(); it != m_CardList.end();) {
            if (family(**it)) {
                mates.push_back(*it);
                it = m_CardList.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The mates keep their sorted order behind the chosen card: choosing B2 in A1, B1, B2, C1
    // gives B2, B1, A1, C1, so clan B's section opens first.
    mates.insert(mates.begin(), card);
    m_CardList.insert(m_CardList.begin(), mates.begin(), mates.end());
}

void UnitEditListSort::MoveSetAsideToEnd(std::vector<CardPtr> setAside) {
    m_CardList.insert(m_CardList.end(), setAside.begin(), setAside.end());
    // The verdicts follow their cards, so that a position reads the verdict of the card that stands there. They are
    // taken again from the cards rather than matched by management id, which cards not of the player's own share.
    CreateFilterData();
}

std::vector<ListControlerLight::SplitInfo> UnitEditListSort::MakeSections(int perLine, int& dataTotal) {
    dataTotal = 0;
    if (!IsSectioned()) return {};
    perLine = std::max(perLine, 1);
    std::vector<ListControlerLight::SplitInfo> sections;
    std::set<int> opened;
    for (int i = 0; i < std::ssize(m_CardList); ++i) {
        const CardParam::Ptr row = m_CardList[i]->Param();
        if (!row || (m_isFilterEnable && !IsPassing(i))) continue;
        const int family = static_cast<int>(m_SortState == eFamily ? row->m_Family1 : row->m_Family2);
        // The insert succeeds only for a family's first card, so the first card counted opens a
        // section and `sections.back()` below has one to refer to.
        if (opened.insert(family).second) {
            const std::string name = ClanParam::Get(family);
            sections.push_back({.text = kSectionMark + (name == kNoClanName ? std::string(kNoClanTitle) : name)});
        }
        // A family that comes back after another counts in the section then open; the sort keeps families together.
        ListControlerLight::SplitInfo& last = sections.back();
        ++last.dataNum;
        // The blanks that fill the last line: 7 cards at 5 a line need 3. The outer remainder
        // turns a full line's 5 into 0, so 10 cards get no blank line.
        last.emptyDataNum = (perLine - last.dataNum % perLine) % perLine;
    }
    // Replaces the count that Sort left, so the empty slots up to the capacity drop out. Sections
    // of 7 and 5 cards at 5 a line give 12 here and 15 in `dataTotal`.
    m_ButtonNum = 0;
    for (ListControlerLight::SplitInfo& section : sections) {
        section.lineNum = ListControler::LineCount(section.dataNum, perLine);
        m_ButtonNum += section.dataNum;
        dataTotal += section.dataNum + section.emptyDataNum;
    }
    return sections;
}

}  // namespace tw
