#include "game/battle/hud/result/SelectHelperWindow.h"

#include <algorithm>

#include "game/battle/flow/BattleMainManager.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/CardParam.h"
#include "widgets/Label.h"

namespace tw {
namespace {

constexpr TimeSpan kHelperRest = TimeSpan::FromHours(1);

std::vector<GlobalData::BattleHelperData>& HelperList() {
    return GlobalData::GetInstance().m_BattleHelperList;
}

}  // namespace

DEFINE_COMPONENT(SelectHelperWindow) {
    BINDS(m_Rows, m_LabelNames, m_LabelDecks, m_TouchBlocker, m_labelEmpty);
    HANDLERS(OnClickHelper);
}

void SelectHelperWindow::Awake() {
    Instance = this;
}

void SelectHelperWindow::Start() {
    CommonWindowController::Start();
    // The helper of the battle just fought counts as used now, unless helpers were recorded before.
    const auto& helper = UserDataManager::Instance().GetPlayerDataManager().battleHelper;
    if (HelperList().empty() && helper) AddHelperList(*helper, LocalClock::GetNowTime());
}

bool SelectHelperWindow::IsUsableHelper(int userID, DateTime nowTime) {
    return std::ranges::none_of(HelperList(), [&](const GlobalData::BattleHelperData& used) {
        return used.userID == userID && nowTime < used.useTime + kHelperRest;
    });
}

void SelectHelperWindow::ClearHelperList() {
    HelperList().clear();
}

void SelectHelperWindow::AddHelperList(const RDHTypes::Friendship& helper, DateTime nowTime) {
    auto& list = HelperList();
    const auto same = std::ranges::find(list, helper.playerId, &GlobalData::BattleHelperData::userID);
    if (same != list.end())
        same->useTime = nowTime;
    else
        list.push_back({.userID = helper.playerId, .useTime = nowTime});
}

void SelectHelperWindow::ExchangeHelperEntryDecks(const RDHTypes::Friendship& helper) {
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (!slot) return;
    std::vector<BattleDataManager::Deck> decks =
        slot->battleEntryDecks.value_or(std::vector<BattleDataManager::Deck>{});
    // The squad of the ally who helped before stands last and keeps its places; the new one fills them.
    size_t places = helper.deck_ids.size();
    if (UserDataManager::Instance().GetPlayerDataManager().battleHelper && !decks.empty()) {
        if (decks.back()) places = decks.back()->size();
        decks.pop_back();
    }
    std::vector<CardPtr> squad(places);
    for (size_t i = 0; i < places; ++i) {
        // A place that the ally's lists do not reach stays empty.
        if (i >= helper.deck_ids.size() || helper.deck_ids[i] <= 0 || !CardParam::Get(helper.deck_ids[i])) continue;
        const auto at = [&](const std::vector<int>& list) { return i < list.size() ? list[i] : 0; };
        const CardProgress progress{.limitBreaks = at(helper.deck_break_counts),
                                    .premiumLimitBreaks = at(helper.p_deck_break_counts),
                                    .superPremiumLimitBreaks = at(helper.sp_deck_break_counts),
                                    .arousal = at(helper.deck_arousals)};
        squad[i] = std::make_shared<CardData>(helper.deck_ids[i], std::max(1, at(helper.deck_levels)), progress);
    }
    if (std::ranges::any_of(squad, [](const CardPtr& card) { return card != nullptr; }))
        decks.emplace_back(std::move(squad));
    slot->battleEntryDecks = std::move(decks);
}

void SelectHelperWindow::UpdateInfo(const std::vector<std::shared_ptr<RDHTypes::Friendship>>& list) {
    m_list = list;
    if (m_labelEmpty) m_labelEmpty->Object()->SetActive(m_list.empty());
    for (int row = 0; row < std::ssize(m_Rows); ++row) {
        const bool shown = row < std::ssize(m_list);
        if (m_Rows[row]) m_Rows[row]->SetActive(shown);
        if (!shown) continue;
        const RDHTypes::Friendship& helper = *m_list[row];
        if (row < std::ssize(m_LabelNames) && m_LabelNames[row]) m_LabelNames[row]->SetPlainText(helper.name);
        const CardParam::Ptr leader = CardParam::Get(helper.deck_ids.front());
        const int level = helper.deck_levels.empty() ? 1 : helper.deck_levels.front();
        if (row < std::ssize(m_LabelDecks) && m_LabelDecks[row]) {
            m_LabelDecks[row]->SetPlainText((leader ? leader->m_Name : std::string()) + "  Lv." +
                                            std::to_string(level));
        }
    }
}

void SelectHelperWindow::OnClickHelper(Ref<SceneObject> row) {
    if (m_WindowState != eWindowState::eOpen || !row) return;
    const auto found = std::ranges::find(m_Rows, row);
    const auto index = found - m_Rows.begin();
    if (found == m_Rows.end() || index >= std::ssize(m_list)) return;
    const std::shared_ptr<RDHTypes::Friendship> helper = m_list[index];
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    if (!manager) return;
    AddHelperList(*helper, LocalClock::GetNowTime());
    // The retry sets the store up afresh; the ally's squad then joins the entry of the new battle.
    manager->StartRetry();
    ExchangeHelperEntryDecks(*helper);
    UserDataManager::Instance().GetPlayerDataManager().battleHelper = helper;
    BattleEntryInfo::StoreToPlayerData();
}

void SelectHelperWindow::BeforeOpen() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void SelectHelperWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
}

}  // namespace tw
