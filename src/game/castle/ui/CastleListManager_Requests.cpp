// What the hub window fetches for its ally, mail, like, ranking, battle-field and search pages, and what each reply
// does. Every request is started with the busy indicator shown and the window in its wait state; every callback hides
// the indicator, whatever the outcome.
#include "game/api/BattleApi.h"
#include "game/api/FriendApi.h"
#include "game/api/MailApi.h"
#include "game/api/RankingApi.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendTableListController.h"
#include "game/social/RankingTableListController.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ScreenKit.h"

namespace tw {

using eState = CastleList::eState;

namespace {

constexpr const char* kErrorTitle = "UI_main_text_030";
constexpr const char* kTransportError = "通信エラーが発生しました。";
constexpr const char* kSelfSearch = "自分を指定できません。";
constexpr const char* kNotFound = "城主が見つかりません。";
constexpr const char* kRankingError = "通信エラーが発生しました。\nランキングトップに戻ります。";
/// The page of mail and likes asked for.
constexpr PageBody kFirstPage{.limit = 50, .offset = 0};

// The kinds of search and of ranking, as the search and ranking top pages number their choices.
enum class eSearchKind { eRecommend, ePref, eID };
// Numbering starts at 1, so a ranking kind of 0 matches no case: KickRankingGetList then sends
// nothing and goes back, and OwnRankingOf returns its default value.
enum class eRankingKind {
    eIine = 1,
    eVisitor,
    eDistance,
    eGetSpeciality,
    eKills,
    eActivePoint,
    eConsecutiveBattleTurn,
    eSingleBattle
};

// True both when the request itself broke down and when the server answered with something other
// than success. The search callbacks don't use it, because they need the two apart to choose their
// error text.
bool Failed(const RDHBase& reply) {
    return reply.IsErrorHappened() || !reply.Succeeded();
}

/// The ally page, which serves every list of people.
FriendTableListController* AllyPage(CastleMenuListController* page) {
    // The result is null when the page is missing or is some other kind of page, so callers test
    // it before handing over rows.
    return dynamic_cast<FriendTableListController*>(page);
}

/// Hands the rows of a ranking reply of a kind to the ranking table.
void PushRankingRows(RankingTableListController& table, RDHBase& base, int kind) {
    // The casts are unchecked, so kind has to be the one the request was sent with, not whatever
    // is selected when the reply arrives. Kills and active points share one reply type and differ
    // just in the table method that takes the rows. A kind with no case leaves the table as it
    // was.
    switch (static_cast<eRankingKind>(kind)) {
        case eRankingKind::eIine:
            return table.SetRankingDataArray(static_cast<RDHRankingGet_Daily_Like_Ranking&>(base).rankings);
        case eRankingKind::eVisitor:
            return table.SetRankingDataArray(static_cast<RDHRankingGet_Daily_Visitor_Ranking&>(base).rankings);
        case eRankingKind::eDistance:
            return table.SetRankingDataArray(static_cast<RDHRankingGet_Daily_Movement_Ranking&>(base).rankings);
        case eRankingKind::eGetSpeciality:
            return table.SetRankingDataArray(static_cast<RDHRankingGet_Daily_Speciality_Ranking&>(base).rankings);
        case eRankingKind::eKills:
            return table.SetRankingDataArrayBattleKills(
                static_cast<RDHRankingGet_Daily_Battle_Ranking&>(base).rankings);
        case eRankingKind::eActivePoint:
            return table.SetRankingDataArrayBattleActivePoint(
                static_cast<RDHRankingGet_Daily_Battle_Ranking&>(base).rankings);
        case eRankingKind::eConsecutiveBattleTurn:
            return table.SetRankingDataArray(
                static_cast<RDHRankingGet_Consecutive_Battle_Turn_Ranking&>(base).rankings);
        case eRankingKind::eSingleBattle:
            return table.SetRankingDataArray(static_cast<RDHRankingGet_Psb_Ranking&>(base).rankings);
    }
}

bool HasDeckLeader(const RDHTypes::Friendship& row) {
    return row.HasHelperDeck();
}

/// A callback bound to the window, which does nothing once the window is gone.
template <class Reply>
std::function<void(Reply&)> Bind(Ref<CastleListManager> window, void (CastleListManager::*method)(RDHBase&)) {
    // The window is tested when the reply comes in, not when the request is sent, since it may
    // have closed in between. Reply has to be the type that the bound method casts its RDHBase
    // back to; the compiler can't check that match.
    return [window, method](Reply& reply) {
        if (window) (window.Get()->*method)(reply);
    };
}

}  // namespace

// Called before the request goes out, so a reply handled at once would find the wait state already
// set and its own state change would not be overwritten. m_NextState is left alone: it holds the
// page that the callback will arrive at.
void CastleListManager::WaitFor(eState waitState) {
    kit::ShowBusy(true);
    m_State = waitState;
}

// The ending for list requests that fail. It hides the indicator itself because KickRankingGetList
// also calls it when no request was sent and so no callback will follow.
void CastleListManager::ReturnToOldPage() {
    kit::ShowBusy(false);
    // As if back had been pressed on the page that did not arrive; the page returned to ends the cover.
    m_State = m_NextState;
    Back();
}

// Opens the error dialog and parks the window in the error state instead of going back. Besides
// the searches, a failed first load of a ranking ends here too. m_FriendList is not touched, so
// earlier results survive the error.
void CastleListManager::ShowSearchError(const std::string& text) {
    m_SearchError.Open(text, kErrorTitle);
    m_State = eState::eErrorFriendSearch;
}

// ---- Allies and candidates ----

void CastleListManager::KickFriendGetList() {
    // Runs on its own or as the second half of the chain begun by KickFriendGetCandidate. In the
    // second case m_FriendList already holds the candidates, and the callback appends to it.
    WaitFor(eState::eWaitFriendGetList);
    GameServer::Friend::Get_List(Bind<RDHFriendGet_List>(this, &CastleListManager::CallbackFriendGetList),
                                 GameServer::eRetry::DialogCancel);
}

void CastleListManager::KickFriendGetCandidate() {
    WaitFor(eState::eWaitFriendGetCandidates);
    GameServer::Friend::Get_Candidates(
        Bind<CandidatesReply>(this, &CastleListManager::CallbackFriendGetCandidate),
        TutorialFlow::Instance ? GameServer::eRetry::DialogRetry : GameServer::eRetry::DialogCancel);
}

// Fills two lists from one reply: session.friendList gets each non-null row, while m_FriendList
// gets the rows that the coming page may show. m_FriendList is not cleared here, because that
// would drop the candidates put in by CallbackFriendGetCandidate. A failed reply returns before
// the session list is cleared, so the previous allies are kept.
void CastleListManager::CallbackFriendGetList(RDHBase& base) {
    // The busy indicator goes after a failure too.
    kit::ShowBusy(false);
    if (Failed(base)) return ReturnToOldPage();
    auto& reply = static_cast<RDHFriendGet_List&>(base);
    GlobalData& session = GlobalData::GetInstance();
    session.friendList.clear();
    const DateTime now = LocalClock::GetNowTime();
    const bool helpers = m_NextState == eState::eBattleHelperList;
    for (const auto& row : reply.friendships) {
        if (!row) continue;
        session.friendList.push_back(row);
        // For the helper page a row must pass three tests: accepted, usable now, and with a helper
        // deck. Any other page takes the row as it is.
        if (!helpers || (row->state == GameServer::eFriendState::Accepted && IsUsableHelper(row->playerId, now) &&
                         HasDeckLeader(*row))) {
            m_FriendList.push_back(row);
        }
    }
    // The list is empty here just when neither the candidates nor the allies gave a helper; one
    // usable candidate is enough to skip this. An accepted ally with a deck who failed
    // IsUsableHelper above is let in below, while one without a deck stays out.
    if (helpers && m_FriendList.empty()) {
        // With no usable helper the history starts again, and anyone with a deck leader may help.
        m_BattleHelperList->clear();
        // m_BattleHelperList may point at this same list or at another one. Both are cleared,
        // since a session list left filled would be picked up again by the next candidate reply.
        session.m_BattleHelperList.clear();
        // m_Candidates still holds the unfiltered rows of the last candidate reply, so those
        // turned down earlier can be taken now. They go in before the allies, as in the normal
        // path, and need no accepted state.
        for (const auto& row : m_Candidates) {
            if (row && HasDeckLeader(*row)) m_FriendList.push_back(row);
        }
        for (const auto& row : reply.friendships) {
            if (row && row->state == GameServer::eFriendState::Accepted && HasDeckLeader(*row)) {
                m_FriendList.push_back(row);
            }
        }
    }
    if (TutorialFlow::Instance && m_FriendList.empty()) {
        auto dummy = std::make_shared<RDHTypes::Friendship>();
        dummy->commanderId = 1000;
        dummy->commanderLevel = 1;
        dummy->gender = GameServer::eGender{1};
        dummy->lastLoginAt = now;
        dummy->level = 2;
        dummy->name = "ダミー";
        dummy->playerId = 4;
        m_FriendList.push_back(dummy);
    }
    if (FriendTableListController* page = AllyPage(PageOf(m_NextState))) {
        page->SetFriendDataArray(m_FriendList);
        // Set just when the helper page has nobody to offer even after the fallback. In the
        // tutorial the row added above keeps it false. For other pages it is reset to false.
        page->SetSkipHelperSelect(helpers && m_FriendList.empty());
    }
    Arrive(m_NextState);
    // Takes the whole reply rather than m_FriendList, which may have been filtered for helpers and
    // may also contain candidates who are not allies.
    PlayerData().SyncFavoriteFriend(reply.friendships);
}

// First half of a two-request chain: it stores and filters the candidates, then asks for the
// allies. The page is not filled or shown until CallbackFriendGetList, so success here does not
// call Arrive.
void CastleListManager::CallbackFriendGetCandidate(RDHBase& base) {
    if (Failed(base)) {
        kit::ShowBusy(false);
        return ReturnToOldPage();
    }
    auto& reply = static_cast<CandidatesReply&>(base);
    // Kept whole, before any filtering, because CallbackFriendGetList goes back to it when no
    // helper passes the tests.
    m_Candidates = reply.candidates;
    const DateTime now = LocalClock::GetNowTime();
    const bool helpers = m_NextState == eState::eBattleHelperList;
    GlobalData& session = GlobalData::GetInstance();
    // An empty history in the window is replaced by the session's if that one has entries. The
    // pointer is redirected and nothing is copied, so a later change through m_BattleHelperList
    // changes the session's list as well. The pointer must not be null at this point.
    if (helpers && m_BattleHelperList->empty() && !session.m_BattleHelperList.empty()) {
        m_BattleHelperList = &session.m_BattleHelperList;
    }
    for (const auto& row : m_Candidates) {
        if (!row) continue;
        if (!helpers || (IsUsableHelper(row->playerId, now) && HasDeckLeader(*row))) m_FriendList.push_back(row);
    }
    // The candidates come first; the allies follow, with the busy indicator still up.
    KickFriendGetList();
}

// Null when the cooperation page does not exist or is not an ally page, so callers must allow for
// having no friend.
CastleListManager::FriendshipPtr CastleListManager::GetCooperateFriend() const {
    const FriendTableListController* page = AllyPage(PageOf(eState::eShopBuildingCooper));
    return page ? page->GetCooperateFriend() : nullptr;
}

// Shows the helper page with one built-in helper and without any request, so there is no wait
// state and no busy indicator. The helper tests of CallbackFriendGetList are not applied, which is
// why a row whose state is Declined can appear.
void CastleListManager::ArriveTutorialHelper() {
    auto helper = std::make_shared<RDHTypes::Friendship>();
    helper->commanderId = 72000;
    helper->commanderLevel = 1;
    helper->p_commanderBreakCount = 0;
    helper->gender = GameServer::eGender{1};
    helper->lastLoginAt = LocalClock::GetNowTime() - TimeSpan(0, 1, 0);
    helper->level = 1;
    helper->name = "たーんうぃっく";
    helper->playerId = 10;
    helper->state = GameServer::eFriendState::Declined;
    // The deck vectors run in parallel with six slots each: slot 0 is the leader, with the same id
    // as commanderId and level 10, and the zeros fill the other five. Keep the lengths equal when
    // changing one.
    helper->deck_ids = {72000, 0, 0, 0, 0, 0};
    helper->deck_levels = {10, 0, 0, 0, 0, 0};
    helper->deck_break_counts = helper->p_deck_break_counts = helper->sp_deck_break_counts = helper->deck_arousals =
        std::vector<int>(6, 0);
    // Assigns rather than appends, so rows left from an earlier page are dropped.
    m_FriendList = {helper};
    if (FriendTableListController* page = AllyPage(PageOf(eState::eBattleHelperList)))
        page->SetFriendDataArray(m_FriendList);
    Arrive(eState::eBattleHelperList);
}

// ---- Searches ----

void CastleListManager::KickFriendSearch() {
    using GameServer::eRetry;
    // The kind is copied when the request is sent. The callback picks the reply type by it, and
    // m_SearchKind may have changed by the time the answer arrives.
    const auto callback = [window = Ref<CastleListManager>(this), kind = m_SearchKind](RDHBase& reply) {
        if (window) window->CallBackFriendSearch(reply, kind);
    };
    // WaitFor is called inside each case and not before the switch. For a kind with no case
    // nothing is sent, so no callback would come to hide the indicator or end the wait state.
    switch (static_cast<eSearchKind>(m_SearchKind)) {
        case eSearchKind::eID: {
            WaitFor(eState::eWaitFriendSearch);
            const auto id = static_cast<int>(SystemDataManager::DescramblePlayerID(m_SearchPlayerID));
            return GameServer::Friend::Search(callback, PlayerBody{.playerId = id}, eRetry::None);
        }
        case eSearchKind::ePref:
            WaitFor(eState::eWaitFriendSearch);
            return GameServer::Friend::Search_By_Location(callback, LocationSearchBody{.location = m_SearchLocation},
                                                          eRetry::None);
        case eSearchKind::eRecommend:
            WaitFor(eState::eWaitFriendSearch);
            return GameServer::Friend::Search_By_Recently_Logined(callback, eRetry::None);
    }
    // Any other choice sends nothing.
}

// Tests the transport error separately from the result code, so that a refused search can say why.
// A search by ID has its own reply type with a single row; the other two kinds share
// CandidatesReply. The old list is replaced on success alone.
void CastleListManager::CallBackFriendSearch(RDHBase& base, int kind) {
    using GameServer::eResult;
    kit::ShowBusy(false);
    if (base.IsErrorHappened()) return ShowSearchError(kTransportError);
    const eResult result = base.resultCode;
    if (static_cast<eSearchKind>(kind) == eSearchKind::eID) {
        if (result == eResult::SUCCESS) {
            m_FriendList.clear();
            // The ID reply holds one pointer, not a list. If it is null on success, the page is
            // still shown, with no rows.
            if (auto row = static_cast<RDHFriendSearch&>(base).friendships) m_FriendList.push_back(row);
            return ArriveWithFriends();
        }
        // Searching for oneself is reported just for the ID search. In the other kinds this code
        // would fall through to the general error text.
        if (result == eResult::INVALID_TARGET_PLAYER) return ShowSearchError(kSelfSearch);
        if (result == eResult::FRIEND_NOT_FOUND) return ShowSearchError(kNotFound);
        return ShowSearchError(kTransportError);
    }
    if (result == eResult::SUCCESS) {
        m_FriendList.clear();
        for (const auto& row : static_cast<CandidatesReply&>(base).candidates) {
            if (row) m_FriendList.push_back(row);
        }
        return ArriveWithFriends();
    }
    return ShowSearchError(result == eResult::FRIEND_NOT_FOUND ? kNotFound : kTransportError);
}

void CastleListManager::KickSearchBySpeciality() {
    WaitFor(eState::eWaitFriendSearchBySpeciality);
    GameServer::Friend::Search_By_Building(
        Bind<RDHFriendSearch_By_Building>(this, &CastleListManager::CallbackSeachBySpeciality),
        BuildingSearchBody{.buildingId = m_SelectedBuildingID}, GameServer::eRetry::None);
}

void CastleListManager::CallbackSeachBySpeciality(RDHBase& base) {
    kit::ShowBusy(false);
    if (base.IsErrorHappened()) return ShowSearchError(kTransportError);
    if (base.resultCode == GameServer::eResult::SUCCESS) {
        m_FriendList.clear();
        // The candidates here are of another type than the page's rows, so each is rebuilt as a
        // Friendship. The assignment through PlayerProfile copies that shared base part alone;
        // state lies outside it and needs its own line, and the remaining Friendship fields keep
        // their defaults.
        for (const auto& candidate : static_cast<RDHFriendSearch_By_Building&>(base).candidates) {
            if (!candidate) continue;
            auto row = std::make_shared<RDHTypes::Friendship>();
            static_cast<RDHTypes::PlayerProfile&>(*row) = *candidate;
            row->state = candidate->state;
            m_FriendList.push_back(row);
        }
        return ArriveWithFriends();
    }
    return ShowSearchError(base.resultCode == GameServer::eResult::FRIEND_NOT_FOUND ? kNotFound : kTransportError);
}

// Common ending of the successful searches. The rows are handed over before Arrive so that the
// page has them when it is shown; without an ally page the window still moves on.
void CastleListManager::ArriveWithFriends() {
    if (FriendTableListController* page = AllyPage(PageOf(m_NextState))) page->SetFriendDataArray(m_FriendList);
    Arrive(m_NextState);
}

// ---- Mail, likes and the battle field ----

void CastleListManager::KickFriendGetMailList() {
    WaitFor(eState::eWaitFriendGetMailList);
    GameServer::Mail::Get_List(Bind<RDHMailGet_List>(this, &CastleListManager::CallbackFriendGetMailList), kFirstPage,
                               GameServer::eRetry::DialogCancel);
}

void CastleListManager::CallbackFriendGetMailList(RDHBase& base) {
    kit::ShowBusy(false);
    // A failed reply carries no count, so the unread count stays as it was.
    if (Failed(base)) return ReturnToOldPage();
    auto& reply = static_cast<RDHMailGet_List&>(base);
    // The count comes from the reply's own field and not from the number of rows, since the
    // request asks for 50 mails at most.
    GlobalData::GetInstance().mailUnReadNum = reply.mailCount;
    if (FriendTableListController* page = AllyPage(PageOf(m_NextState))) page->SetMailArray(reply.mails);
    Arrive(m_NextState);
}

void CastleListManager::KickFriendGetMailSendList() {
    WaitFor(eState::eWaitFriendGetMailSendList);
    GameServer::Mail::Send_List(Bind<RDHMailSend_List>(this, &CastleListManager::CallbackFriendGetMailSendList),
                                kFirstPage, GameServer::eRetry::DialogCancel);
}

// Uses the same table method as received mail but leaves the unread count alone, as sent mail has
// no bearing on it.
void CastleListManager::CallbackFriendGetMailSendList(RDHBase& base) {
    kit::ShowBusy(false);
    if (Failed(base)) return ReturnToOldPage();
    if (FriendTableListController* page = AllyPage(PageOf(m_NextState))) {
        page->SetMailArray(static_cast<RDHMailSend_List&>(base).mails);
    }
    Arrive(m_NextState);
}

void CastleListManager::KickFriendGetLikeList() {
    WaitFor(eState::eWaitFriendGetLikeList);
    GameServer::Like::Get_List(Bind<RDHLikeGet_List>(this, &CastleListManager::CallbackFriendGetLikeList), kFirstPage,
                               GameServer::eRetry::DialogCancel);
}

void CastleListManager::CallbackFriendGetLikeList(RDHBase& base) {
    kit::ShowBusy(false);
    if (Failed(base)) return ReturnToOldPage();
    if (FriendTableListController* page = AllyPage(PageOf(m_NextState))) {
        page->SetIineHistoryArray(static_cast<RDHLikeGet_List&>(base).likes);
    }
    Arrive(m_NextState);
}

void CastleListManager::KickBattleGetTurnInfo() {
    // The units of the field that the battle table pointed at.
    WaitFor(eState::eWaitBattleGetTurnInfo);
    // The field id is read from shared static state at the moment of sending, so it must be set
    // before this is called.
    GameServer::Battle::Getfieldunits(Bind<RDHBattleGetfieldunits>(this, &CastleListManager::CallbackBattleGetTurnInfo),
                                      FieldBody{.fieldId = BattleEntryInfo::m_ReferenceFieldID},
                                      GameServer::eRetry::DialogCancel);
}

void CastleListManager::CallbackBattleGetTurnInfo(RDHBase& base) {
    kit::ShowBusy(false);
    if (Failed(base)) return ReturnToOldPage();
    if (FriendTableListController* page = AllyPage(PageOf(m_NextState))) {
        page->SetBattleFriendArray(static_cast<RDHBattleGetfieldunits&>(base).units);
    }
    Arrive(m_NextState);
}

// ---- Rankings ----

void CastleListManager::KickRankingGetList(int offset, int limit, eState waitState) {
    using GameServer::eRetry;
    // waitState also tells the callback how to finish: eWaitRankingGetList means the page is being
    // entered, any other value means it is already open and is loading again. The window must
    // therefore keep this state until the reply comes.
    WaitFor(waitState);
    const PageBody page{.limit = limit, .offset = offset};
    const auto callback = [window = Ref<CastleListManager>(this), kind = m_RankingKind](RDHBase& reply) {
        if (window) window->CallBackRankingGetList(reply, kind);
    };
    switch (static_cast<eRankingKind>(m_RankingKind)) {
        case eRankingKind::eIine:
            return GameServer::Ranking::Get_Daily_Like_Ranking(callback, page, eRetry::DialogCancel);
        case eRankingKind::eVisitor:
            return GameServer::Ranking::Get_Daily_Visitor_Ranking(callback, page, eRetry::DialogCancel);
        case eRankingKind::eDistance:
            return GameServer::Ranking::Get_Daily_Movement_Ranking(callback, page, eRetry::DialogCancel);
        case eRankingKind::eGetSpeciality:
            return GameServer::Ranking::Get_Daily_Speciality_Ranking(callback, page, eRetry::DialogCancel);
        case eRankingKind::eKills:
        case eRankingKind::eActivePoint:
            return GameServer::Ranking::Get_Daily_Battle_Ranking(
                callback,
                BattleRankingBody{.type = m_RankingKind == static_cast<int>(eRankingKind::eKills) ? 1 : 9,
                                  .limit = limit,
                                  .offset = offset},
                eRetry::DialogCancel);
        case eRankingKind::eConsecutiveBattleTurn: {
            const auto& entry = GlobalData::GetInstance().tempBattleEntryInfo;
            // The entry and its regulation may each be missing; the request is then still sent,
            // with a series id of 0.
            const int series = entry && entry->regulation ? entry->regulation->consecutive_battle_id : 0;
            return GameServer::Ranking::Get_Consecutive_Battle_Turn_Ranking(
                callback, SeriesRankingBody{.consecutiveBattleID = series, .offset = offset, .limit = limit},
                eRetry::DialogCancel);
        }
        case eRankingKind::eSingleBattle:
            return GameServer::Ranking::Get_Psb_Ranking(
                callback, PsbRankingBody{.type = 3, .subtract = 0, .offset = offset, .limit = limit},
                eRetry::DialogCancel);
    }
    // Each case above returns, so this is reached just for a kind with no case. WaitFor has
    // already shown the indicator and no reply will come, so the wait has to be undone here.
    ReturnToOldPage();
}

// Stores the player's own standing even if the table is missing, then finishes by the wait state
// that KickRankingGetList set. On first entry success arrives at the page and failure opens the
// error dialog. On a reload the window stays on the ranking page in both cases.
void CastleListManager::CallBackRankingGetList(RDHBase& base, int kind) {
    kit::ShowBusy(false);
    const bool failed = Failed(base);
    auto* table = dynamic_cast<RankingTableListController*>(PageOf(eState::eRankingList));
    if (!failed) {
        m_OwnRanking = OwnRankingOf(base, kind);
        if (table) {
            // Rows and own standing go in before InitState, so the table starts from the new data.
            PushRankingRows(*table, base, kind);
            table->SetOwnRankingState(m_OwnRanking.rank, m_OwnRanking.value);
            table->InitState();
        }
    }
    // A failed reload keeps the rank and value shown before.
    if (m_State == eState::eWaitRankingGetList) {
        if (failed) {
            ShowSearchError(kRankingError);
            return;
        }
        Arrive(m_NextState);
        return;
    }
    // Reached after a reload, failed or not. The wait state has to be ended here because Arrive is
    // not called; after a failure the table is set up again with the rows it already had.
    m_State = eState::eRankingList;
    if (table) table->Setup(eState::eRankingList);
}

// Reads the player's own rank and value, which each reply type keeps under a different field name.
// As in PushRankingRows, kind must match the request, because the casts are unchecked.
CastleListManager::OwnRanking CastleListManager::OwnRankingOf(RDHBase& base, int kind) {
    switch (static_cast<eRankingKind>(kind)) {
        case eRankingKind::eIine: {
            const auto& reply = static_cast<RDHRankingGet_Daily_Like_Ranking&>(base);
            return {reply.rank, reply.like};
        }
        case eRankingKind::eVisitor: {
            const auto& reply = static_cast<RDHRankingGet_Daily_Visitor_Ranking&>(base);
            return {reply.rank, reply.visitor};
        }
        case eRankingKind::eDistance: {
            const auto& reply = static_cast<RDHRankingGet_Daily_Movement_Ranking&>(base);
            // The player's own distance is scaled down by 1000, so a movement of 12000 gives 12.
            // PushRankingRows passes the rows on unscaled, so any scaling of those is left to the
            // table.
            return {reply.rank, reply.movement / 1000};
        }
        case eRankingKind::eGetSpeciality: {
            const auto& reply = static_cast<RDHRankingGet_Daily_Speciality_Ranking&>(base);
            return {reply.rank, reply.speciality};
        }
        case eRankingKind::eKills:
        case eRankingKind::eActivePoint: {
            const auto& reply = static_cast<RDHRankingGet_Daily_Battle_Ranking&>(base);
            // Point holds kills or active points, depending on the type that was requested.
            return {reply.rank, reply.point};
        }
        case eRankingKind::eConsecutiveBattleTurn: {
            const auto& reply = static_cast<RDHRankingGet_Consecutive_Battle_Turn_Ranking&>(base);
            // Zero turns means no standing, whatever rank the reply carries: rank 57 with 0 turns
            // gives kUnranked and 0, while rank 57 with 3 turns gives 57 and 3. The single battle
            // ranking below treats a rate of 0 the same way.
            return reply.turn != 0 ? OwnRanking{reply.rank, reply.turn} : OwnRanking{kUnranked, 0};
        }
        case eRankingKind::eSingleBattle: {
            const auto& reply = static_cast<RDHRankingGet_Psb_Ranking&>(base);
            return reply.rate != 0 ? OwnRanking{reply.rank, reply.rate} : OwnRanking{kUnranked, 0};
        }
    }
    return {};
}

}  // namespace tw
