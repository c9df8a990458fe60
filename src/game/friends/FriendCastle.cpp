/*
 * Keeps one visited friendship record and a state that decides what may happen next. A tap opens
 * the balloon, Update polls whatever is open, and a balloon answer leads to the commander detail,
 * a letter, a question or a request. Requests go out through Send and end in Callback, which
 * changes the record, the session's friends and the list page before the cell and arrows are drawn
 * again. The record is shared, so the order matters: the page's selected index is settled before
 * updateArrow reads it, and the record's state before updateCell copies it.
 */
#include "game/friends/FriendCastle.h"
#include "game/friends/FriendErrors.h"

#include <algorithm>
#include <utility>

#include "game/api/FriendApi.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendTableBalloonController.h"
#include "game/friends/FriendTableCellController.h"
#include "game/friends/FriendTableListController.h"
#include "game/friends/MailSendManager.h"
#include "game/master/CardData.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_result.h"
#include "messages/friends.h"

namespace tw {
namespace {

using eBalloon = FriendTableBalloonController::eDispState;
using eAnswer = FriendTableBalloonController::eAnswer;
using eCell = FriendTableCellController::eDispState;

}  // namespace

DEFINE_COMPONENT(FriendCastle) {
    BINDS(m_ButtonArray, m_Balloon, m_TouchBlocker, m_PrevArrow, m_PrevRight);
    HANDLERS(OnClickButton, OnLongTouchIcon);
}

void FriendCastle::Awake() {
    // The modal works with the same blocker that Send raises while a request is out.
    m_Modal.SetBlocker(m_TouchBlocker);
}

FriendTableListController* FriendCastle::Page() const {
    return FriendTableListController::Instance.Get();
}

// A removed first row gives -1, so HasPrevious turns false while HasNext holds as long as rows
// remain. Otherwise the index stays, capped at `remaining`: with row 4 gone and 4 rows left the
// result is 4, one past the end, where HasNext is false and HasPrevious true.
int FriendCastle::IndexAfterRemoval(int index, int remaining) {
    if (index == 0) return -1;
    return remaining < index ? remaining : index;
}

void FriendCastle::Initialize(bool bReturn) {
    if (const FriendTableListController* page = Page()) {
        const int index = page->GetSelectedDataIndex();
        // A row may have left the list, moving the index off the visited player or past the end.
        const bool inRange = index >= 0 && index < page->GetFriendDispListCount();
        // An index out of range leaves the record as it was. On a return the record is replaced
        // only if there is none yet.
        if (inRange && !(bReturn && m_SelectFriendShip)) {
            m_SelectFriendShip = page->GetFriendDispList()[static_cast<size_t>(index)];
        }
    }
    updateCell();
    updateArrow();
    // OnClickButton and OnLongTouchIcon do nothing in any other state, so the row answers from
    // here on.
    m_eState = State::eMain;
}

void FriendCastle::DisableArrow() {
    m_PrevArrow->SetActive(false);
    m_PrevRight->SetActive(false);
}

void FriendCastle::enableCastle(bool enable) {
    if (!m_ButtonArray.empty()) m_ButtonArray.front()->Object()->SetActive(enable);
    if (!enable) DisableArrow();
    // The arrows are worked out again rather than just switched on, since either may have no row
    // to lead to.
    if (enable) updateArrow();
}

void FriendCastle::ShowTownAnchors(bool shown) {
    if (shown) {
        // The list is emptied as it is read, so a second call to show does nothing and the next
        // hiding starts afresh.
        for (const Ref<SceneObject>& anchor : std::exchange(m_HiddenAnchors, {})) {
            if (anchor) anchor->SetActive(true);
        }
    } else if (const Ref<SceneObject> town = Object()->Parent(); town && m_HiddenAnchors.empty()) {
        for (const Ref<SceneObject>& anchor : town->GetChildren()) {
            // The panel is a child of the same town and must not hide itself. Anchors already
            // hidden are not noted, so they stay hidden when the rest come back.
            if (anchor.Get() == Object() || !anchor->IsActive()) continue;
            anchor->SetActive(false);
            m_HiddenAnchors.push_back(anchor);
        }
    }
}

// The cell's display state comes from the record here, and OnClickButton later picks the balloon
// by that display state. After a change to the record's state the cell must be refreshed, or the
// balloon would offer the buttons of the old relation.
void FriendCastle::updateCell() {
    if (m_ButtonArray.empty() || !m_SelectFriendShip) return;
    FriendTableCellController& cell = *m_ButtonArray.front();
    cell.UpdateData(*m_SelectFriendShip, CastleList::eState::eFriendTop, nullptr, true);
    cell.SetDispState(m_SelectFriendShip->state);
}

// Without a page the count is 0 and both arrows hide. With 3 rows, index 2 shows just the previous
// arrow and index -1 just the next one.
void FriendCastle::updateArrow() {
    const FriendTableListController* page = Page();
    const int count = page ? page->GetFriendDispListCount() : 0;
    const int index = page ? page->GetSelectedDataIndex() : -1;
    m_PrevArrow->SetActive(HasPrevious(count, index));
    m_PrevRight->SetActive(HasNext(count, index));
}

// ---- Taps

void FriendCastle::OnClickButton(Ref<SceneObject> cellObject) {
    if (m_eState != State::eMain || !m_SelectFriendShip || m_Balloon->isOpen() || m_ButtonArray.empty()) return;
    // A town that set no idle test counts as idle.
    if (m_TownIdle && !m_TownIdle()) return;
    const bool favorite = PlayerData().IsFavoriteFriend(m_SelectFriendShip->playerId);
    m_Balloon->SetName(m_SelectFriendShip->name);
    // Must agree with the number of buttons that the chosen display state lays out, because
    // SetWorldPosY shifts the balloon's parts by it: 4 for an ally, 3 for an application, 2 for
    // the rest.
    int buttons = 2;
    switch (m_ButtonArray.front()->GetDispState()) {
        case eCell::eAccepted:
            m_Balloon->SetDispState(favorite ? eBalloon::eFriendTableFavoriteNoVisit : eBalloon::eFriendTableNoVisit);
            buttons = 4;
            break;
        case eCell::eApplication:
            m_Balloon->SetDispState(eBalloon::eFriendAppricationNoVisit);
            buttons = 3;
            break;
        case eCell::eProposed: m_Balloon->SetDispState(eBalloon::eProposedNoVisit); break;
        default: m_Balloon->SetDispState(eBalloon::eOthersNoVisit); break;
    }
    // Comes after SetDispState, which sets the height limits that this placement is held within.
    m_Balloon->SetWorldPosY(cellObject->Position().y, buttons);
    m_Balloon->Open();
    m_eState = State::eBalloon;
}

void FriendCastle::OnLongTouchIcon(Ref<SceneObject>) {
    if (m_eState == State::eMain) OpenCommanderDetail();
}

void FriendCastle::OpenCommanderDetail() {
    const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
    // Nothing is hidden before both are known to be there, so a missing detail window leaves the
    // town as it stands.
    if (!detail || !m_SelectFriendShip) return;
    detail->UpdateData(ShownCommander(*m_SelectFriendShip));
    detail->Disp();
    enableCastle(false);
    ShowTownAnchors(false);
    m_eState = State::eCommanderDetail;
}

// ---- Each frame

void FriendCastle::Update() {
    switch (m_eState) {
        case State::eCommanderDetail: {
            const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
            // While the detail window exists, the wait lasts until it answers eBack. If the window
            // is gone, the code falls through and brings the castle and anchors back, so the panel
            // does not stay hidden.
            if (detail && detail->GetAnswer() != CommanderDetailController::eAnswer::eBack) return;
            if (detail) detail->Hide();
            enableCastle(true);
            ShowTownAnchors(true);
            m_eState = State::eMain;
            return;
        }
        case State::eBalloon: return UpdateBalloon();
        case State::eFriendDeleteError:
        // The refusal to drop a favourite and the other messages end alike: once read, the row can
        // be tapped again.
        case State::eErrorDialog:
            if (m_Modal.MessageDone()) m_eState = State::eMain;
            return;
        case State::eFriendDeleteConfirm: {
            const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
            if (!answer) return;
            // Send sets the waiting state itself; an answer other than yes goes back to eMain.
            if (*answer == ConfirmWindow::eAnswer::eYes) return Send(State::eWaitFriendCancel);
            m_eState = State::eMain;
            return;
        }
        // The request states wait for Callback, not for a frame. eMailSend also rests here until
        // the state is reset from outside, which IsMailSend lets the town screen notice.
        default: return;
    }
}

void FriendCastle::UpdateBalloon() {
    // Taken into a local first, because the balloon's BeforeClose clears its own answer.
    const eAnswer answer = kit::AnswerOnceOpen(m_Balloon);
    const auto close = [this] {
        // Close is asked for only from the open state, so a window in another state is left alone.
        if (m_Balloon->GetWindowState() == CommonWindowController::eWindowState::eOpen) m_Balloon->Close();
    };
    switch (answer) {
        case eAnswer::eClose:
            close();
            m_eState = State::eMain;
            return;
        case eAnswer::eDetail: close(); return OpenCommanderDetail();
        case eAnswer::eMailSend:
            close();
            MailSendManager::SetSortie(false);
            MailSendManager::SetFriendCastle(true);
            // The letter screen gets the shared record itself, not just the player's id.
            MailSendManager::SetFriendData(m_SelectFriendShip);
            if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
            m_eState = State::eMailSend;
            return;
        case eAnswer::eFriendDelete: close(); return AskDelete();
        case eAnswer::eFriendPropose: close(); return Send(State::eWaitFriendPropose);
        case eAnswer::eFriendApproval: close(); return Send(State::eWaitFriendAccept);
        case eAnswer::eFriendRejection: close(); return Send(State::eWaitFriendDecline);
        case eAnswer::eFriendWithDraw: close(); return Send(State::eWaitFriendWithDraw);
        case eAnswer::eAddFavorite:
            PlayerData().AddFavoriteFriend(getCurrentPlayerId());
            // The balloon stays open and swaps to the twin state. Both twins have four buttons, so
            // it need not be placed again.
            m_Balloon->SetDispState(eBalloon::eFriendTableFavoriteNoVisit);
            return updateCell();
        case eAnswer::eRemoveFavorite:
            PlayerData().RemoveFavoriteFriend(getCurrentPlayerId());
            m_Balloon->SetDispState(eBalloon::eFriendTableNoVisit);
            return updateCell();
        default: return;
    }
}

void FriendCastle::AskDelete() {
    const std::optional<bool> asked = AskToEndAlliance(m_Modal, getCurrentPlayerId());
    // False means that the refusal message is open, so the state waits for it to be read; true
    // waits for the yes or no.
    if (asked) m_eState = *asked ? State::eFriendDeleteConfirm : State::eFriendDeleteError;
}

// ---- Requests

void FriendCastle::Send(State wait) {
    if (!m_SelectFriendShip) return;
    kit::ShowBusy(true);
    m_TouchBlocker->SetActive(true);
    // Set before the request goes out: Callback sets the final state, and setting this one
    // afterwards could overwrite it if the reply were handled at once.
    m_eState = wait;
    const PlayerBody body{.playerId = m_SelectFriendShip->playerId};
    // The reply may come when the panel is gone, hence the test of `self`. `wait` travels with the
    // request, so Callback knows what was asked even if m_eState has been reset meanwhile.
    const auto callback = [self = Ref<FriendCastle>(this), wait](RDHBase& reply) {
        if (self) self->Callback(reply, wait);
    };
    using GameServer::eRetry;
    switch (wait) {
        case State::eWaitFriendPropose: return GameServer::Friend::Propose(callback, body, eRetry::None);
        case State::eWaitFriendAccept:
            // Accept and Cancel hand over reply types of their own; the wrapper passes them on as
            // the common RDHBase.
            return GameServer::Friend::Accept([callback](RDHFriendAccept& reply) { callback(reply); }, body,
                                              eRetry::None);
        case State::eWaitFriendDecline: return GameServer::Friend::Decline(callback, body, eRetry::None);
        case State::eWaitFriendWithDraw: return GameServer::Friend::Withdraw(callback, body, eRetry::None);
        case State::eWaitFriendCancel:
            return GameServer::Friend::Cancel([callback](RDHFriendCancel& reply) { callback(reply); }, body,
                                              eRetry::None);
        default: return;
    }
}

// Takes the visited row off the list page and, with `fromGlobal`, out of the session's friends
// too. The panel keeps its own hold on the record, so the cell can still show the player
// afterwards.
void FriendCastle::RemoveFromPage(bool fromGlobal) {
    FriendTableListController* page = Page();
    if (page) {
        // Read before the removal, since the new selection is worked out from the old index and
        // the shorter count.
        const int index = page->GetSelectedDataIndex();
        page->RemoveSelectFriend();
        page->SetSelectedDataIndex(IndexAfterRemoval(index, page->GetFriendDispListCount()));
    }
    if (fromGlobal) GlobalData::GetInstance().RemoveFriendData(*m_SelectFriendShip);
}

void FriendCastle::Callback(RDHBase& reply, State wait) {
    using GameServer::eFriendState;
    // These three undo the waiting before success or failure is looked at, so that a message
    // opened further down is not ended by them.
    kit::ShowBusy(false);
    m_TouchBlocker->SetActive(false);
    m_Modal.End();
    // A failed request leaves the record, the session and the page unchanged.
    if (reply.IsErrorHappened() || !reply.Succeeded()) return ProcessFriendAPIError(reply);
    GlobalData& session = GlobalData::GetInstance();
    FriendTableListController* page = Page();
    // Without a page the mode is eMax, which matches none of the page cases below.
    const CastleList::eState mode = page ? page->GetParentState() : CastleList::eState::eMax;
    const bool applications = mode == CastleList::eState::eFriendApplication;
    RDHTypes::Friendship& row = *m_SelectFriendShip;
    switch (wait) {
        case State::eWaitFriendPropose:
            if (applications && page) {
                // The player may have left the session's friends through an earlier refusal or
                // withdrawal on this panel; the search keeps him from being entered twice.
                if (!session.SearchFriendData(row.playerId)) session.friendList.push_back(m_SelectFriendShip);
                page->AddFriend(m_SelectFriendShip);
                // The selection moves to the last row: if the page then holds 4 rows, index 3.
                page->SetSelectedDataIndex(page->GetFriendDispListCount() - 1);
            }
            session.UpdateFriendState(row.playerId, eFriendState::Proposing);
            row.state = eFriendState::Proposing;
            break;
        case State::eWaitFriendAccept:
            // The row leaves the applications, but the session keeps the record, which the next
            // line marks as accepted.
            if (applications) RemoveFromPage(false);
            session.UpdateFriendState(row.playerId, eFriendState::Accepted);
            row.state = eFriendState::Accepted;
            break;
        case State::eWaitFriendDecline:
        case State::eWaitFriendWithDraw:
            // Nothing remains between the two players, so the record leaves the session along with
            // the page. From another page only the record's state changes.
            if (applications) RemoveFromPage(true);
            row.state = eFriendState::None;
            break;
        case State::eWaitFriendCancel:
            if (mode == CastleList::eState::eFriendTable) RemoveFromPage(true);
            row.state = eFriendState::None;
            break;
        default: break;
    }
    updateCell();
    updateArrow();
    m_eState = State::eMain;
    if (wait == State::eWaitFriendPropose) {
        m_Modal.OpenMessage(kProposalSentText);
        // Replaces the eMain set just above, so the row takes no tap until the notice is read.
        m_eState = State::eErrorDialog;
    }
}

// Serves both a reply that failed to arrive and one that was refused; FriendResult brings them to
// one code.
void FriendCastle::ProcessFriendAPIError(RDHBase& reply) {
    m_Modal.OpenMessage(FriendErrorText(FriendResult(reply)));
    m_eState = State::eErrorDialog;
}

}  // namespace tw
