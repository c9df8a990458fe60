/*
 * Works out what a search can bring and shows it, with the search's texts, time limit and buttons,
 * on the detail panel. The drop lists are built without the panel, from the fetched drop data and
 * from the battle master tables, then sorted and laid into pooled icons. Two paths refresh the
 * panel: UpdateData sets texts and buttons for the search it is given, while UpdateSearchInfoTab
 * switches the pages and fills the drops for the search picked in the search manager. A caller
 * that changes the pick therefore needs both, with the pick set before the second.
 */
#include "game/search/SearchTableDetailController.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/cards/UnitIcon.h"
#include "game/core/LocalClock.h"
#include "game/data/MissionData.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/gear/GearIcon.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/GearParam.h"
#include "game/master/SearchParam.h"
#include "game/master/cpu_battle_drop.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_party_list.h"
#include "game/search/SearchShared.h"
#include "game/search/SearchTexts.h"
#include "game/ui/IconPool.h"
#include "messages/search.h"
#include "widgets/Button.h"
#include "widgets/Grid.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using State = SearchData::State;
using eSearchInfoType = SearchTableDetailController::eSearchInfoType;

constexpr const char* kLimitDateFormat = "yyyy/MM/dd H:mm:ss";
// The weights keep the parts of a sort key apart: a level has to stay below 1000, or level * 100
// would reach into the rarity's place.
constexpr int kRarityWeight = 100000;
constexpr int kLevelWeight = 100;
constexpr int kJobBase = 10;
constexpr int kGearLevelWeight = 10;
constexpr int kIconsPerRow = 4;
/// One row of drop icons, by which the battles' section goes down for each further row of the search's own.
constexpr float kIconRowStep = 88;
/// Where the drop grids and the battles' caption stand on the page, the battles' under one row of the search's own.
constexpr Vector3 kSearchGridAt{-132, 128, 0};
constexpr Vector3 kBattleGridAt{-132, 0, 0};
constexpr Vector3 kBattleLabelAt{-172, 52, 0};

// Rarity plus arousal decides first, then level, then the lower job type. Rarity 3, arousal 1,
// level 50 and job type 2 give 5 * 100000 + 5000 + 10 - 2 = 505008.
int SortKey(const CardRow& card, int arousal, int level) {
    return (card.m_Rarity + arousal + 1) * kRarityWeight + level * kLevelWeight + kJobBase -
           static_cast<int>(card.m_JobType);
}

// The same commander at two levels counts as two drops. Arousal is not compared, so of two entries
// that differ in arousal alone the first one found stays.
bool Taken(const std::vector<SearchDropCard>& cards, int id, int level) {
    return std::ranges::any_of(cards, [&](const SearchDropCard& c) { return c.cardID == id && c.level == level; });
}

// Highest key first. The sort is stable, so equal keys keep the order in which they were found.
void SortByKey(std::vector<SearchDropCard>& cards) {
    std::ranges::stable_sort(cards, std::greater<>(), &SearchDropCard::sortKey);
}

/// A commander of a battle's party, taken when its rarity can drop and it is not yet among the cards.
void TakeBattleCard(std::vector<SearchDropCard>& cards, const CpuCardDropRow& rates, int id, int level, int arousal,
                    int keyArousal) {
    // The arousal shown on the icon and the one used for sorting come in separately, since they
    // differ for a party's leader.
    const CardParam::Ptr card = CardParam::Get(id);
    if (!card || card->m_DropDisable || Taken(cards, id, level)) return;
    // The rates are indexed by rarity, so the range is tested before the lookup. A rarity outside
    // the table counts as one that cannot drop.
    if (card->m_Rarity < 0 || card->m_Rarity >= std::ssize(rates.m_rates) || rates.m_rates[card->m_Rarity] <= 0) return;
    cards.push_back({.cardID = id, .level = level, .arousal = arousal, .sortKey = SortKey(*card, keyArousal, level)});
}

}  // namespace

// ---- What a search can bring ----

std::vector<SearchDropCard> SearchDrops::Cards(const RDHTypes::SearchDropData& drops) {
    std::vector<SearchDropCard> cards;
    for (const RDHTypes::DeckCard& drop : drops.cardList) {
        const CardParam::Ptr card = CardParam::Get(drop.cardId);
        if (!card || Taken(cards, drop.cardId, drop.level)) continue;
        // The key is built with arousal 0, so the drop's arousal shows on the icon but does not
        // move the card up the list.
        cards.push_back({.cardID = drop.cardId,
                         .level = drop.level,
                         .arousal = drop.arousal,
                         .sortKey = SortKey(*card, 0, drop.level)});
    }
    SortByKey(cards);
    return cards;
}

std::vector<SearchDropGear> SearchDrops::Gears(const RDHTypes::SearchDropData& drops) {
    std::vector<SearchDropGear> gear;
    for (const RDHTypes::DeckGear& drop : drops.gearList) {
        // Gear rows are looked up by id and level together, and a pair without a row is left out.
        const GearParam::Ptr row = GearParam::Get(drop.gearId, drop.level);
        const bool taken = std::ranges::any_of(
            gear, [&](const SearchDropGear& g) { return g.gearID == drop.gearId && g.level == drop.level; });
        if (!row || taken) continue;
        // Rank decides before level: rank 2 at level 5 gives 3 * 100000 + 50 = 300050.
        gear.push_back({.gearID = drop.gearId,
                        .level = drop.level,
                        .sortKey = (row->m_Rank + 1) * kRarityWeight + drop.level * kGearLevelWeight});
    }
    std::ranges::stable_sort(gear, std::greater<>(), &SearchDropGear::sortKey);
    return gear;
}

// Tells how far the battles' section moves, as a y offset where negative is down. Five icons give
// (5 - 1) / 4 = 1 row and -88, nine give two rows and -176.
float SearchDrops::BattleSectionDrop(int searchIconsShown) {
    // Integer division toward zero: no icon and up to four stand alike.
    return static_cast<float>((searchIconsShown - 1) / kIconsPerRow) * -kIconRowStep;
}

// Collects the battles that the search's routes can lead to, each id once and in the order first
// met.
std::vector<int> SearchDrops::Battles(const SearchRow& row) {
    std::vector<int> battles;
    for (const SearchParam::RootData& route : row.m_RootDataList) {
        // A route whose battle rate is not positive never leads to a fight, so its battles bring
        // no drops.
        if (route.m_BattleData.m_BattleRate <= 0) continue;
        for (const int id : route.m_BattleData.m_BattleID) {
            if (id > 0 && std::ranges::find(battles, id) == battles.end()) battles.push_back(id);
        }
    }
    return battles;
}

// Goes from each battle to its drop rates and its parties, and offers the leader and then the
// commanders of each party to TakeBattleCard. The cards are gathered across all battles, so one
// met again at the same level is not repeated.
std::vector<SearchDropCard> SearchDrops::BattleCards(const SearchRow& row) {
    std::vector<SearchDropCard> cards;
    for (const int id : Battles(row)) {
        const auto battle = cpu_battle_list::Get(id);
        const auto rates = battle ? cpu_battle_drop_card::Get(battle->m_DropCardType) : nullptr;
        // Covers a missing battle as well as missing rates, so battle is not null from here on.
        if (!rates) continue;
        for (const int partyID : battle->m_Party) {
            const auto party = cpu_party_list::Get(partyID);
            // A party whose leader has no card row is skipped with all its commanders. The test
            // also covers the unchecked use of the leader's row just below.
            if (!party || !CardParam::Get(party->m_LeaderID)) continue;
            // The leader shows the party's arousal but is sorted by the arousal of the card's own
            // row. The commanders below use the party's value for both.
            TakeBattleCard(cards, *rates, party->m_LeaderID, party->m_LeaderLv, party->m_LeaderArousal,
                           CardParam::Get(party->m_LeaderID)->m_Arousal);
            for (size_t i = 0; i < party->m_CommanderID.size(); ++i) {
                // The level and arousal lists may be shorter than the list of commanders. A
                // commander without an entry counts as level 1 with arousal 0.
                const int level = i < party->m_CommanderLv.size() ? party->m_CommanderLv[i] : 1;
                const int arousal = i < party->m_CommanderArousal.size() ? party->m_CommanderArousal[i] : 0;
                TakeBattleCard(cards, *rates, party->m_CommanderID[i], level, arousal, arousal);
            }
        }
    }
    SortByKey(cards);
    return cards;
}

// ---- The panel ----

DEFINE_COMPONENT(SearchTableDetailController) {
    BINDS(m_LabelEmpty, m_SearchDetail, m_SearchTimeRange, m_RewardExpRange, m_RewardDeckExpRange, m_LabelSearchInfo,
          m_DetailExp, m_DetailDeckExp, m_LabelSearchExplain, m_TimeLimitText, m_StartedButton, m_ButtonStarted,
          m_ControlButtons, m_ButtonFinish, m_ButtonCancel, m_SearchInfoTab, m_SpriteSearchInfoTabBG,
          m_LabelSearchInfoTab, m_SearchDropRoot, m_SearchInfoRoot, m_SearchExplainRoot, m_DraggablePanel,
          m_LabelDropEmpty, m_SearchDropDataIconRoot, m_SearchBushoIcons, m_SearchGearIcons, m_BattleDropRoot,
          m_BattleDropLabel, m_BattleDropDataIconRoot, m_SearchBattleBushoIcons);
    HANDLERS(OnClickSearchInfoTab);
}

void SearchTableDetailController::Start() {
    // The icons already on the panel stay hidden until a fill gives them something to show.
    for (const auto& icon : m_SearchBushoIcons) SearchShared::Show(icon, false);
    for (const auto& icon : m_SearchGearIcons) SearchShared::Show(icon, false);
    for (const auto& icon : m_SearchBattleBushoIcons) SearchShared::Show(icon, false);
    SearchShared::Show(m_SearchInfoTab, SearchShared::Searches().GetSelectedData() != nullptr);
    // The order must match the values of eSearchInfoType, because ShowTabs takes the chosen type
    // as an index into the same labels.
    const std::array<GameMessage::eID, 3> texts = {Msg::SearchTableInfoTab_Drops, Msg::SearchTableInfoTab_Info,
                                                   Msg::SearchTableInfoTab_Explain};
    for (size_t i = 0; i < m_LabelSearchInfoTab.size() && i < texts.size(); ++i) {
        if (m_LabelSearchInfoTab[i]) m_LabelSearchInfoTab[i]->SetText(GameMessage::Get(texts[i]));
    }
    ShowTabs();
}

// Null means that no search is picked: the empty label shows, and the tabs and the detail are
// hidden. The drop icons are not touched here, they are filled by UpdateSearchInfoTab.
void SearchTableDetailController::UpdateData(const SearchData* data) {
    SearchShared::Show(m_SearchInfoTab, data != nullptr);
    updateLabel(data);
    UpdateTimeLimitText(data);
    updateButtonDisp(data);
    SearchShared::Show(m_SearchDetail, data != nullptr);
}

void SearchTableDetailController::updateLabel(const SearchData* data) {
    SearchShared::Show(m_LabelEmpty, data == nullptr);
    const SearchParam::Ptr row = data ? SearchParam::Get(data->m_eID) : nullptr;
    // Without data the old texts stay in the labels, and UpdateData hides m_SearchDetail.
    if (!row) return;
    using Route = SearchParam::RootData;
    if (m_SearchTimeRange) m_SearchTimeRange->SetText(SearchTexts::TimeRange(*row));
    if (m_RewardExpRange) {
        m_RewardExpRange->SetText(
            SearchTexts::RangeText(SearchTexts::RangeOver(*row, [](const Route& r) { return r.m_RewardEXP; })));
    }
    if (m_RewardDeckExpRange) {
        m_RewardDeckExpRange->SetText(
            SearchTexts::RangeText(SearchTexts::RangeOver(*row, [](const Route& r) { return r.m_CardExp; })));
    }
    if (m_LabelSearchInfo) m_LabelSearchInfo->SetText(GameMessage::Get(Msg::SearchText_Detail_List));
    if (m_DetailExp) m_DetailExp->SetText(GameMessage::Get(Msg::SearchText_Detail_Exp));
    if (m_DetailDeckExp) m_DetailDeckExp->SetText(GameMessage::Get(Msg::SearchText_Detail_DeckExp));
    if (m_LabelSearchExplain)
        m_LabelSearchExplain->SetText(GameMessage::Get(Msg::SearchText_Detail_Info) + "\n" + row->m_InfoText);
}

// Picks one limit by precedence: the daily window, then a limit period from the master row, then
// the end date of this search's own data, and last the text for no limit.
void SearchTableDetailController::UpdateTimeLimitText(const SearchData* data) {
    if (!data) return;
    const SearchParam::Ptr row = SearchParam::Get(data->m_eID);
    if (m_TimeLimitText && row) {
        // Read once, so that the test for the end and the rest time below use the same moment.
        const DateTime now = LocalClock::GetNowTime();
        std::string text;
        if (row->m_UseDailyTime) {
            // The window's end is a time of day, read as today's, as a time without a date always is.
            text = (now.Date() + row->m_DailyEndAt.TimeOfDay()).ToString(kLimitDateFormat);
        } else if (row->m_LimitPeriodID >= 1) {
            text = row->m_LimitEndDateTime.ToString(kLimitDateFormat);
        } else if (data->m_bTimeLimit) {
            // The end moment itself already counts as over, so RestTime is given a span greater
            // than zero.
            text = now >= data->m_EndDate ? GameMessage::Get(Msg::SearchText_Detail_TimeLimit_End)
                                          : GameMessage::Get(Msg::SearchText_Detail_TimeLimit_rest) +
                                                SearchTexts::RestTime(data->m_EndDate - now);
        } else {
            text = GameMessage::Get(Msg::SearchText_Detail_TimeLimit_None);
        }
        m_TimeLimitText->SetText(text);
    }
    // A search that has ended or waits for its reward can be neither finished early nor cancelled.
    // This is set even if the label or the master row is missing.
    const bool back = data->m_eState == State::End || data->m_eState == State::GetReward;
    if (m_ButtonFinish) m_ButtonFinish->SetAvailable(!back);
    if (m_ButtonCancel) m_ButtonCancel->SetAvailable(!back);
}

void SearchTableDetailController::updateButtonDisp(const SearchData* data) {
    // No search at all counts as idle too: the start button then shows, but stays unavailable
    // because enabled begins as false.
    const bool idle = !data || data->m_eState == State::None;
    SearchShared::Show(m_StartedButton, idle);
    SearchShared::Show(m_ControlButtons, !idle);
    if (!idle) {
        if (m_ButtonFinish) m_ButtonFinish->SetAvailable(true);
        if (m_ButtonCancel) m_ButtonCancel->SetAvailable(true);
        return;
    }
    bool enabled = data != nullptr;
    if (data) {
        const auto mission =
            UserDataManager::Instance().GetMissionManager().GetLimitChallengeMissionDataOfSearch(data->m_eID);
        // A search without a limited challenge mission can be started freely. With one, at least
        // one challenge must be left: 1 enables the button, 0 disables it.
        enabled = !mission || mission->GetData(MissionManager::kChallengesLeft) > 0;
    }
    if (m_ButtonStarted) m_ButtonStarted->SetAvailable(enabled);
}

void SearchTableDetailController::OnClickSearchInfoTab(Ref<SceneObject> button) {
    if (!button) return;
    const std::string& name = button->Name();
    // The tabs are told apart by the names of their scene objects, so renaming a button in the
    // scene breaks its tab. Another name keeps the current page, which is still refreshed.
    if (name == "Drop") m_SearchInfoType = eSearchInfoType::Drops;
    if (name == "Info") m_SearchInfoType = eSearchInfoType::Info;
    if (name == "Explain") m_SearchInfoType = eSearchInfoType::Explain;
    UpdateSearchInfoTab();
}

void SearchTableDetailController::ShowTabs() {
    // The index of a tab stands for the value of eSearchInfoType. There may be fewer labels than
    // backgrounds, so the labels have their own bound.
    for (int i = 0; i < std::ssize(m_SpriteSearchInfoTabBG); ++i) {
        const bool chosen = i == static_cast<int>(m_SearchInfoType);
        if (m_SpriteSearchInfoTabBG[i])
            m_SpriteSearchInfoTabBG[i]->SetSpriteName(chosen ? SEARCH_INFO_TAB_UNACTIVE : SEARCH_INFO_TAB_ACTIVE);
        if (i < std::ssize(m_LabelSearchInfoTab) && m_LabelSearchInfoTab[i])
            m_LabelSearchInfoTab[i]->SetColor(chosen ? SELECTED_TABTEXT_COLOR : UNSELECTED_TABTEXT_COLOR);
    }
}

void SearchTableDetailController::UpdateSearchInfoTab() {
    // Takes the pick from the search manager, not from the last UpdateData, so the pick must be
    // set before this is called.
    const auto selected = SearchShared::Searches().GetSelectedData();
    SearchShared::Show(m_SearchDetail, selected != nullptr);
    SearchShared::Show(m_SearchDropRoot, m_SearchInfoType == eSearchInfoType::Drops);
    SearchShared::Show(m_SearchInfoRoot, m_SearchInfoType == eSearchInfoType::Info);
    SearchShared::Show(m_SearchExplainRoot, m_SearchInfoType == eSearchInfoType::Explain);
    // Drops are worked out anew each time their page is shown. The other two pages only change
    // visibility, as their texts come from updateLabel.
    if (m_SearchInfoType == eSearchInfoType::Drops) {
        if (m_SearchDropDataIconRoot) m_SearchDropDataIconRoot->SetLocalPosition(kSearchGridAt);
        if (selected) {
            FillSearchDrops(*selected);
            FillBattleDrops(*selected);
        }
    }
    ShowTabs();
    // Comes last, so that the scroll position is reset for the page and icons now shown.
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
}

// Reuses the icons between searches: those beyond the list are switched off, not removed. With six
// icons and four cards, the first four are set and the last two hidden.
void SearchTableDetailController::FillIcons(const std::vector<SearchDropCard>& cards, std::vector<Ref<UnitIcon>>& icons,
                                            const Ref<SceneObject>& grid) {
    IconPool::Grow(icons, cards.size(), grid, "Drop");
    for (size_t i = 0; i < icons.size(); ++i) {
        if (!icons[i]) continue;
        icons[i]->Object()->SetActive(i < cards.size());
        if (i < cards.size()) icons[i]->Set(cards[i].cardID, cards[i].level, false, 0, 0, 0, cards[i].arousal, 0);
    }
}

// Works like FillIcons, but the gear shares its grid with the search's commanders and has to be
// put behind them.
void SearchTableDetailController::FillGear(const std::vector<SearchDropGear>& gear) {
    IconPool::Grow(m_SearchGearIcons, gear.size(), m_SearchDropDataIconRoot, "DropGear");
    for (size_t i = 0; i < m_SearchGearIcons.size(); ++i) {
        const Ref<GearIcon>& icon = m_SearchGearIcons[i];
        if (!icon) continue;
        icon->Object()->SetActive(i < gear.size());
        if (i < gear.size()) icon->SetupIcon({.gearId = gear[i].gearID, .level = gear[i].level});
        // The gear follows the commanders, copies of whom come last in the grid.
        icon->Object()->SetParent(m_SearchDropDataIconRoot);
    }
}

void SearchTableDetailController::FillSearchDrops(const SearchData& data) {
    // Searches opened after the drops were fetched have none yet; their page shows no drops.
    const auto* drops = SearchShared::Searches().SearchDropDataList().Find(data.m_eID);
    const std::vector<SearchDropCard> cards = drops ? SearchDrops::Cards(*drops) : std::vector<SearchDropCard>{};
    const std::vector<SearchDropGear> gear = drops ? SearchDrops::Gears(*drops) : std::vector<SearchDropGear>{};
    // The commanders go first: FillGear then attaches the gear to the grid again, which puts it
    // behind any commander icons just added.
    FillIcons(cards, m_SearchBushoIcons, m_SearchDropDataIconRoot);
    FillGear(gear);
    // The grid is laid out after both fills, when it is settled which icons are active and in what
    // order they stand.
    if (const Ref<Grid> grid = ComponentOf<Grid>(m_SearchDropDataIconRoot)) grid->Reposition();
    if (m_LabelDropEmpty) {
        m_LabelDropEmpty->Object()->SetActive(cards.empty() && gear.empty());
        m_LabelDropEmpty->SetText("この探索で見つかる武将はまだ分かりません");
    }
    // Commanders and gear share one grid, so both count toward its rows. Three commanders and two
    // pieces of gear make five icons, a second row, and the battles' caption moves from y 52 to
    // -36 and their grid from 0 to -88.
    const int shown = static_cast<int>(cards.size() + gear.size());
    const Vector3 down{0, SearchDrops::BattleSectionDrop(shown), 0};
    if (m_BattleDropLabel) m_BattleDropLabel->SetLocalPosition(kBattleLabelAt + down);
    if (m_BattleDropDataIconRoot) m_BattleDropDataIconRoot->SetLocalPosition(kBattleGridAt + down);
}

// These cards come from the master tables, not from the fetched drops, so they can show even for a
// search whose own drops are unknown.
void SearchTableDetailController::FillBattleDrops(const SearchData& data) {
    const SearchParam::Ptr row = SearchParam::Get(data.m_eID);
    const std::vector<SearchDropCard> cards = row ? SearchDrops::BattleCards(*row) : std::vector<SearchDropCard>{};
    // Without any card the whole section is hidden, and the fill below switches off the icons of
    // the search shown before.
    SearchShared::Show(m_BattleDropRoot, !cards.empty());
    FillIcons(cards, m_SearchBattleBushoIcons, m_BattleDropDataIconRoot);
    if (const Ref<Grid> grid = ComponentOf<Grid>(m_BattleDropDataIconRoot)) grid->Reposition();
}

// Finds the commander icon whose scene object is the pressed button, among the search's own and
// the battles' icons. The result points to an icon of this panel, which the next fill may set to
// another card. It is null for gear or any other button.
const UnitIcon* SearchTableDetailController::GetPushButtonCardIcon(const Ref<SceneObject>& button) const {
    for (const auto* icons : {&m_SearchBushoIcons, &m_SearchBattleBushoIcons}) {
        for (const auto& icon : *icons) {
            if (icon && icon->Object() == button) return icon.Get();
        }
    }
    return nullptr;
}

// The counterpart for gear: it hands out the gear's data instead of the icon, and null if the
// button is not a gear icon.
std::shared_ptr<GearData> SearchTableDetailController::GetPushButtonGearData(const Ref<SceneObject>& button) const {
    for (const auto& icon : m_SearchGearIcons) {
        if (icon && icon->Object() == button) return icon->GetGearData();
    }
    return nullptr;
}

}  // namespace tw
