// The battle helper: the automatic choice from the server's candidates and the allies, and the panel that shows him.
#include <fmt/format.h>

#include "game/api/FriendApi.h"
#include "game/cards/detail/UnitDetailWindow.h"
#include "game/cards/sort/UnitEditSortSelectController.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/lobby/sortie/BattleHelperInfo.h"
#include "game/lobby/sortie/BattleUnitSelectManager.h"
#include "game/lobby/sortie/SortieSupport.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/net/GameServer.h"
#include "game/title/TutorialMainManager.h"
#include "messages/sortie.h"
#include "widgets/Label.h"

namespace tw {

namespace {

/// The name of an order as its sort key's caption gives it, without the "順" that ends it.
std::string OrderName(std::string caption) {
    // size() counts bytes, three for this sign in UTF-8, so each pass removes one whole sign. Both
    // loops repeat: "順レア順順" becomes "レア", and a caption of nothing but the sign becomes empty.
    static constexpr std::string_view kOrder = "順";
    while (caption.starts_with(kOrder)) caption.erase(0, kOrder.size());
    while (caption.ends_with(kOrder)) caption.erase(caption.size() - kOrder.size());
    return caption;
}

}  // namespace

// Settles which side leads before the helpers are ranked: either the stored setting is pushed into
// the window, or the window's order is taken over and stored. Both exchanges make their flags work
// once, so later calls follow the window until a new sync is asked for.
void BattleUnitSelectManager::UpdateBattleHelperSortState() {
    SystemDataManager& settings = LocalSaveDataManager::GetSystemData();
    UnitEditSortSelectController& window = *m_BattleHelperSortSelectWindow;
    // The device setting holds the order at the first visit, and the one chosen on the helper list after it.
    const bool fromSettings = !std::exchange(m_initializeBattleHelperSortState, true) ||
                              std::exchange(options.isSyncBattleHelperSortState, false);
    if (fromSettings) {
        m_BattleHelperSortState = static_cast<UnitEditListSort::eSortState>(settings.battleHelperSortSelect);
        window.SetSortState(m_BattleHelperSortState);
    } else {
        // Written back on each such call, even when the order has not changed, so that the setting
        // and the window agree at the next start.
        m_BattleHelperSortState = window.GetSelectedSortState();
        settings.battleHelperSortSelect = m_BattleHelperSortState;
        LocalSaveDataManager::Instance().SaveSystem();
    }
    const auto& captions = window.m_SpriteButtonLabelArray;
    const int index = m_BattleHelperSortState;
    // The stored number is cast without a check, so the index is tested here. A negative one, one
    // past the last caption (5 with five captions) or a missing label gives an empty title.
    m_LabelTitleSortSelect->SetPlainText(
        index >= 0 && index < std::ssize(captions) && captions[index] ? OrderName(captions[index]->Text()) : "");
}

void BattleUnitSelectManager::OnClickButtonSortBattleHelper() {
    UnitEditSortSelectController& window = *m_BattleHelperSortSelectWindow;
    // The window may still hold an order picked earlier; it is set back to the one in force, since
    // UpdateSortSelect tells a change by comparing the two.
    window.SetSortState(m_BattleHelperSortState);
    m_Modal.Open(window);
    m_State = eState::eSortSelect;
}

// A new order chooses the helper again by it, over one that the lord picked on the helper list.
void BattleUnitSelectManager::UpdateSortSelect() {
    UnitEditSortSelectController& window = *m_BattleHelperSortSelectWindow;
    const auto answer = m_Modal.Answer(window);
    if (!answer) return;
    // m_BattleHelperSortState still holds the old order here. UpdateBattleHelperSortState takes
    // over the window's only when the helper is chosen again.
    const bool changed = window.GetSelectedSortState() != m_BattleHelperSortState;
    if (*answer == UnitEditSortSelectController::eAnswer::eDecide && Sortie::Pending().vsCPU && changed) {
        // Left set, this flag would make UpdateSelectBattleHelper keep the helper from the list
        // and return before the new order is used.
        options.isSelfSelectBattleHelper = false;
        m_State = eState::eSelectBattleHelper;
        return;
    }
    m_State = eState::eMain;
}

// True when the battle's row exists and allows reinforcement and no search data is selected. The
// pending entry must already have its regulation, which is read without a check.
bool BattleUnitSelectManager::TakesHelper() const {
    const auto row = cpu_battle_list::Get(Sortie::Pending().regulation->battle_id);
    return row && row->m_reinforce && !UserDataManager::Instance().GetSearchManager().GetSelectedData();
}

// The order is settled first in either case, as the title shows it and SortHelpers needs it. A
// helper picked by hand only refreshes the panel; otherwise the state waits for the replies.
void BattleUnitSelectManager::UpdateSelectBattleHelper() {
    UpdateBattleHelperSortState();
    if (options.isSelfSelectBattleHelper) {
        UpdateBattleHelperDispData();
        m_State = eState::eMain;
        return;
    }
    AutoSelectBattleHelper();
    m_State = eState::eWaitAutoSelectBattleHelper;
}

// Starts a chain of two requests: the candidates, then the allies. The busy mark goes up once
// here, and every outcome of the chain ends in EndAutoSelectBattleHelper, which takes it down.
void BattleUnitSelectManager::AutoSelectBattleHelper() {
    m_FriendList.clear();
    kit::ShowBusy(true);
    GameServer::Friend::Get_Candidates(Bind(this, &BattleUnitSelectManager::CallbackGetCandidates),
                                       GameServer::eRetry::DialogCancel);
}

// A failed request keeps the helper chosen before and lets the lord go on without a new one.
void BattleUnitSelectManager::CallbackGetCandidates(CandidatesReply& reply) {
    if (reply.IsErrorHappened() || !reply.Succeeded()) return EndAutoSelectBattleHelper({});
    // Kept in the member because the second reply brings only the allies;
    // EndAutoSelectBattleHelper needs both lists.
    m_FriendList = reply.candidates;
    GameServer::Friend::Get_List(Bind(this, &BattleUnitSelectManager::CallbackGetFriendList),
                                 GameServer::eRetry::DialogCancel);
}

void BattleUnitSelectManager::CallbackGetFriendList(RDHFriendGet_List& reply) {
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        // The candidates are dropped as well, so that a half answered chain does not rank them
        // without the allies.
        m_FriendList.clear();
        return EndAutoSelectBattleHelper({});
    }
    EndAutoSelectBattleHelper(reply.friendships);
}

// Merges the candidates, the allies and the session's helper list, sorts them by the current order
// and takes the first. The list serves one choice only, so it is emptied as soon as it has been
// merged.
void BattleUnitSelectManager::EndAutoSelectBattleHelper(const std::vector<sortie::FriendPtr>& friends) {
    std::vector<sortie::FriendPtr> helpers = sortie::HelperCandidates(
        m_FriendList, friends, GlobalData::GetInstance().m_BattleHelperList, LocalClock::GetNowTime());
    m_FriendList.clear();
    sortie::SortHelpers(helpers, m_BattleHelperSortState);
    // With no one to offer, the helper chosen before stays.
    if (!helpers.empty()) m_selectedBattleHelper = helpers.front();
    UpdateBattleHelperDispData();
    kit::ShowBusy(false);
    // Only the waiting state is ended, so a late reply does not pull the screen out of another
    // state.
    if (m_State == eState::eWaitAutoSelectBattleHelper) m_State = eState::eMain;
}

// Brings the panel in line with the pending battle and the chosen helper. It also changes the
// choice: where no helper is taken, the one held is dropped, so he does not stay chosen for such a
// battle.
void BattleUnitSelectManager::UpdateBattleHelperDispData() {
    m_ButtonSelectBattleHelper->SetActive(TakesHelper());
    // Only the automatic choice of a battle against the computer ranks the helpers.
    m_ButtonSortBattleHelper->SetActive(TakesHelper() && Sortie::Pending().vsCPU);
    if (!TakesHelper()) {
        m_BattleHelperObject->SetActive(false);
        m_LabelBattleHelperNotSelect->Object()->SetActive(true);
        m_LabelBattleHelperNotSelect->SetPlainText(GameMessage::Get(sortie::NoHelperText(Sortie::Pending())));
        m_selectedBattleHelper.reset();
        return;
    }
    // The label and the helper's panel take opposite states from the same test, so exactly one of
    // them shows.
    m_LabelBattleHelperNotSelect->Object()->SetActive(!m_selectedBattleHelper);
    m_LabelBattleHelperNotSelect->SetPlainText(GameMessage::Get(Msg::SortieHelperNone));
    m_BattleHelperObject->SetActive(m_selectedBattleHelper != nullptr);
    if (!m_selectedBattleHelper) return;
    const RDHTypes::Friendship& helper = *m_selectedBattleHelper;
    m_BattleHelperInfo->UpdateData(helper, HelperUnitData(helper));
}

void BattleUnitSelectManager::OnLongTouchCommanderBattleHelper(Ref<SceneObject>) {
    const Ref<UnitDetailWindow> window = UnitDetailWindow::Instance;
    // The detail opens only from the main state, with a helper to show and a window that exists
    // and is not already in use.
    if (m_State != eState::eMain || !m_selectedBattleHelper || !window || window->isOpen()) return;
    // Here the squad is only looked at: the lord closes it with its decide.
    window->UpdateInfo(m_selectedBattleHelper, HelperUnitData(*m_selectedBattleHelper), nullptr);
    window->SetAnswersShown(false, true, false);
    m_Modal.Open(*window);
    m_State = eState::eBattleHelperCommanderDetail;
}

void BattleUnitSelectManager::UpdateBattleHelperCommanderDetail() {
    using Answer = UnitDetailWindow::eAnswer;
    const Ref<UnitDetailWindow> window = UnitDetailWindow::Instance;
    // With the window gone no answer can come, so the modal is ended here; otherwise the screen
    // would stay in the detail state.
    if (!window) {
        m_Modal.End();
        m_State = eState::eMain;
        return;
    }
    // A commander's card stands alone over the screen; the dimmer comes back with the squad.
    const auto answer = m_Modal.Answer(*window, [this](UnitDetailWindow& shown) {
        const Answer read = shown.GetAnswer();
        if (read == Answer::OpenCommanderDetail) {
            if (shown.blocker()) shown.blocker()->SetActive(false);
            m_Modal.HideDimmerForNow();
        } else if (read == Answer::CloseCommanderDetail || read == Answer::CloseGearDetail) {
            if (shown.blocker()) shown.blocker()->SetActive(true);
            m_Modal.ShowDimmerAgain();
        }
        // Only these three answers close the squad. Opening or closing a card inside it is handled
        // above and passed on as None, so the window stays up.
        return read == Answer::Decide || read == Answer::No || read == Answer::Yes ? read : Answer::None;
    });
    if (!answer) return;
    m_State = eState::eMain;
}

void BattleUnitSelectManager::OnClickButtonSelectBattleHelper() {
    // The choice is tested again at the tap, whatever the button's last refresh showed.
    if (m_State != eState::eMain || !TakesHelper()) return;
    Leave(kMoveHelperList, true);
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
}

}  // namespace tw
