/*
 * Lets the player pick an ally, then rebuilds the battle entry around that ally's squad and
 * restarts the battle. UpdateInfo fills and sorts the candidates, UpdateMain polls the card
 * detail, the sort window and the squad detail, and a yes in the last leads to Choose. While the
 * card detail or the sort window is up, this window stays open but is scaled to zero, and
 * AtFullSize keeps its own touches out. The record of used helpers lives in GlobalData and is
 * reached through static methods, so it does not depend on a window being there.
 */
#include "game/battle/hud/result/SelectHelperWindow.h"

#include <algorithm>

#include "game/battle/flow/BattleMainManager.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListSort.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/detail/UnitDetailWindow.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/CandidateListController.h"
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
    BINDS(m_candidateListController, m_LabelSortState, m_TouchBlocker, m_labelEmpty);
    SETTINGS(m_unitEditSortSelectController);
    HANDLERS(OnClickSortButton, OnLongTouchIcon);
}

void SelectHelperWindow::Awake() {
    Instance = this;
    if (m_candidateListController) {
        // Both callbacks hold a plain `this`, so they may be called only while this window exists.
        m_candidateListController->canOpen = [this] { return AtFullSize(); };
        m_candidateListController->showHolder = [this](bool shown) {
            Object()->SetLocalScale(shown ? Vector3(1) : Vector3(0));
        };
    }
}

// Takes over the saved sort key. UpdateInfo sorts by m_sortState, so a list handed over before
// this has run is ordered by the key 0.
void SelectHelperWindow::Start() {
    CommonWindowController::Start();
    // The helper of the battle just fought counts as used now, unless helpers were recorded before.
    const auto& helper = UserDataManager::Instance().GetPlayerDataManager().battleHelper;
    if (HelperList().empty() && helper) AddHelperList(*helper, LocalClock::GetNowTime());
    m_dispCommanderDetail = false;
    m_sortState = LocalSaveDataManager::GetSystemData().battleHelperSortSelect;
}

// With no record of the ally the answer is true. For one used at 10:00 it is false at 10:59 and
// true again at exactly 11:00.
bool SelectHelperWindow::IsUsableHelper(int userID, DateTime nowTime) {
    return std::ranges::none_of(HelperList(), [&](const GlobalData::BattleHelperData& used) {
        return used.userID == userID && nowTime < used.useTime + kHelperRest;
    });
}

void SelectHelperWindow::ClearHelperList() {
    HelperList().clear();
}

// Keeps one entry per ally: a second use moves the time forward instead of adding another. Expired
// entries stay in the list, and IsUsableHelper looks past them.
void SelectHelperWindow::AddHelperList(const RDHTypes::Friendship& helper, DateTime nowTime) {
    auto& list = HelperList();
    const auto same = std::ranges::find(list, helper.playerId, &GlobalData::BattleHelperData::userID);
    if (same != list.end())
        same->useTime = nowTime;
    else
        list.push_back({.userID = helper.playerId, .useTime = nowTime});
}

// Whether the last deck belongs to an earlier helper is judged by the player's battleHelper, so
// this has to run before that field gets the new ally. Otherwise, on a first choice, the player's
// own last deck would be taken for a helper's and removed.
void SelectHelperWindow::ExchangeHelperEntryDecks(const RDHTypes::Friendship& helper) {
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (!slot) return;
    std::vector<BattleDataManager::Deck> decks =
        slot->battleEntryDecks.value_or(std::vector<BattleDataManager::Deck>{});
    // The squad of the ally who helped before stands last and keeps its places; the new one fills them.
    size_t places = helper.deck_ids.size();
    if (UserDataManager::Instance().GetPlayerDataManager().battleHelper && !decks.empty()) {
        // The earlier squad sets the size. With five places and three cards from the new ally, two
        // places stay empty; with three places and five cards, the last two cards are left out. If
        // the last deck holds no value, the ally's own count is used.
        if (decks.back()) places = decks.back()->size();
        decks.pop_back();
    }
    std::vector<CardPtr> squad(places);
    for (size_t i = 0; i < places; ++i) {
        // A place that the ally's lists do not reach stays empty.
        if (i >= helper.deck_ids.size() || helper.deck_ids[i] <= 0 || !CardParam::Get(helper.deck_ids[i])) continue;
        // The lists may be shorter than deck_ids. A missing entry counts as 0, which for the level
        // then becomes 1.
        const auto at = [&](const std::vector<int>& list) { return i < list.size() ? list[i] : 0; };
        const CardProgress progress{.limitBreaks = at(helper.deck_break_counts),
                                    .premiumLimitBreaks = at(helper.p_deck_break_counts),
                                    .superPremiumLimitBreaks = at(helper.sp_deck_break_counts),
                                    .arousal = at(helper.deck_arousals)};
        squad[i] = std::make_shared<CardData>(helper.deck_ids[i], std::max(1, at(helper.deck_levels)), progress);
    }
    // A squad without a single card is not added, so the entry then holds only the player's own
    // decks.
    if (std::ranges::any_of(squad, [](const CardPtr& card) { return card != nullptr; }))
        decks.emplace_back(std::move(squad));
    slot->battleEntryDecks = std::move(decks);
}

void SelectHelperWindow::UpdateInfo(const std::vector<std::shared_ptr<RDHTypes::Friendship>>& list) {
    if (m_labelEmpty) m_labelEmpty->Object()->SetActive(list.empty());
    if (m_candidateListController) {
        m_candidateListController->Setup(list);
        // Setup brings in a new list, so the current order has to be applied again after it.
        m_candidateListController->Sort(m_sortState);
    }
    ShowSortState();
}

// Hiding behind another window changes only the scale, so the window state alone would not tell
// that this window is out of sight.
bool SelectHelperWindow::AtFullSize() const {
    return m_WindowState == eWindowState::eOpen && Object()->LocalScale().x == 1;
}

void SelectHelperWindow::ShowSortState() {
    if (!m_LabelSortState) return;
    // Guards the lookup in SORTTYPE: a key outside the captions shows an empty text.
    const bool named = m_sortState >= 0 && m_sortState < UnitEditListSort::kCaptionNum;
    m_LabelSortState->SetText(m_sortState == UnitEditListSort::eLevel ? kLevelOrderText
                              : named ? UnitEditListSort::SORTTYPE[static_cast<size_t>(m_sortState)]
                                      : "");
}

// Does nothing while this window is hidden, while the sort window is already open or while the
// battle is in ResultConfirmation. The sort window gets the current key before it opens, and
// UpdateMain brings this window back once it has an answer.
void SelectHelperWindow::OnClickSortButton() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    UnitEditSortSelectController* window = m_unitEditSortSelectController.Get();
    if (!AtFullSize() || !window || window->isOpen()) return;
    if (battle && battle->mode() == BattleMode::ResultConfirmation) return;
    Object()->SetLocalScale(Vector3(0));
    window->SetSortState(static_cast<UnitEditListSort::eSortState>(m_sortState));
    window->Open();
}

void SelectHelperWindow::OnLongTouchIcon(Ref<SceneObject> icon) {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    const Ref<UnitEditIconListButtonController> button = ComponentOf<UnitEditIconListButtonController>(icon);
    if (!AtFullSize() || !button || !button->cardData() || !CommanderDetailController::Instance) return;
    // A turn change refuses the card only in a live battle; in a replay it may still open.
    if (battle && (battle->replayMode == BattleReplayMode::None && battle->mode() == BattleMode::TurnChange)) return;
    if (battle && !battle->IsDispCommanderDetail()) return;
    CommanderDetailController::Instance->UpdateData(button->cardData());
    CommanderDetailController::Instance->Disp();
    // The card detail is shared, so this flag marks that it was opened from here. UpdateMain takes
    // its eBack only while the flag is set.
    m_dispCommanderDetail = true;
    Object()->SetLocalScale(Vector3(0));
}

void SelectHelperWindow::UpdateMain() {
    const Ref<CommanderDetailController>& detail = CommanderDetailController::Instance;
    if (m_dispCommanderDetail && detail && detail->GetAnswer() == CommanderDetailController::eAnswer::eBack) {
        detail->Hide();
        m_dispCommanderDetail = false;
        Object()->SetLocalScale(Vector3(1));
    }
    if (UnitEditSortSelectController* window = m_unitEditSortSelectController.Get();
        window && window->GetWindowState() == eWindowState::eOpen) {
        using SortAnswer = UnitEditSortSelectController::eAnswer;
        const SortAnswer answer = window->GetAnswer();
        // As long as the open sort window has no answer, the squad detail below is not looked at.
        if (answer == SortAnswer::eNone) return;
        const int chosen = window->GetSelectedSortState();
        // Any other answer, or eMax as the key, closes the sort window and keeps the old order. A
        // valid choice is applied at once and saved, so that the next Start reads it.
        if (answer == SortAnswer::eDecide && chosen != UnitEditListSort::eMax) {
            m_sortState = chosen;
            if (m_candidateListController) m_candidateListController->Sort(m_sortState);
            ShowSortState();
            LocalSaveDataManager::GetSystemData().battleHelperSortSelect = m_sortState;
            LocalSaveDataManager::Instance().SaveSystem();
        }
        Object()->SetLocalScale(Vector3(1));
        window->Close();
        return;
    }
    const Ref<UnitDetailWindow> squad = UnitDetailWindow::Instance;
    // The squad detail is shared as well, so its answers count here only in helper mode.
    if (!squad || !squad->disp() || !squad->helperMode()) return;
    switch (squad->GetAnswer()) {
        case UnitDetailWindow::eAnswer::No: squad->Close(); break;
        case UnitDetailWindow::eAnswer::Yes: Choose(); break;
        default: break;
    }
}

// Both windows close before anything is checked, so they are gone even when no battle starts. The
// steps from the gear to StoreToPlayerData depend on their order.
void SelectHelperWindow::Choose() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (const Ref<UnitDetailWindow> squad = UnitDetailWindow::Instance) squad->Close();
    Close();
    if (!battle || !m_candidateListController) return;
    // The battle may have closed while the player was choosing. Then neither the entry nor the
    // record of helpers is changed.
    if (battle->IsThisCPUBattleClosed()) return battle->RefuseHelper();
    // Held as a shared pointer of its own, so the ally's data stays alive through StartRetry
    // whatever becomes of the candidate list.
    const std::shared_ptr<RDHTypes::Friendship> helper = m_candidateListController->GetSelectedFriendship();
    if (!helper) return;
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    // The helper's gear takes the last place of the entry's gear.
    if (!player.entryDeckGearID.empty()) player.entryDeckGearID.back() = helper->deck_gearId;
    // Each gear list is changed only if it has a last place; an empty one stays empty.
    if (!player.entryDeckGearLV.empty()) player.entryDeckGearLV.back() = helper->deck_gearLv;
    if (!player.entryDeckGearExtraAbilities.empty())
        player.entryDeckGearExtraAbilities.back() = helper->deck_gearExtraAbilities;
    AddHelperList(*helper, LocalClock::GetNowTime());
    // The retry sets the store up afresh; the ally's squad then joins the entry of the new battle.
    battle->StartRetry();
    // Reads player.battleHelper as the earlier helper, so the assignment below has to wait until
    // this is done.
    ExchangeHelperEntryDecks(*helper);
    player.battleHelper = helper;
    // Comes last, because the exchange above changed the decks only in the current entry.
    BattleEntryInfo::StoreToPlayerData();
}

// The blocker raised here is lowered in JustClose, so a change to one needs the other.
void SelectHelperWindow::BeforeOpen() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void SelectHelperWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
}

}  // namespace tw
