// The search screen's talks with the server: the loads when it opens, a result and what follows it, a battle met on
// the way, an abort, a skip for gems and more attempts of a limited search.
#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/MissionData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/lobby/sortie/SearchBattle.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/search/SearchResultEffect.h"
#include "game/search/SearchShared.h"
#include "game/search/SearchTableDetailController.h"
#include "game/search/SearchTableList.h"
#include "game/search/SearchTableManager.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/battle_flow.h"
#include "messages/lobby.h"
#include "messages/search.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eState = SearchTableManager::eState;
using eAnswer = SearchScreen::eAnswer;
using SearchState = SearchData::State;

// Form in which KickDecreaseChallengeNum writes the end time of the pending attempt for the
// server.
constexpr const char* kEndAtFormat = "yyyy-MM-dd HH:mm:ss";

}  // namespace

// ---- The loading chain ----

void SearchTableManager::KickGetStatusList() {
    // The same reply handler serves the first load, a retry after a failed load and the reload
    // after a skip. m_SearchSkip tells it whether a skip is to be continued.
    GameServer::Search::Get_Status_List(Bind(this, &SearchTableManager::CallbackGetStatusList),
                                        GameServer::eRetry::None);
}

void SearchTableManager::CallbackGetStatusList(RDHSearchGet_Status_List& reply) {
    // A failure here offers a retry instead of leaving the screen. m_SearchSkip and m_SkipSearchID
    // stay as they are, so a retry that succeeds after a paid skip still goes on to that search's
    // result.
    if (SearchShared::Failed(reply)) {
        kit::ShowBusy(false);
        ConfirmWindow::Instance->SetText(GameMessage::Get(Msg::SearchText_Network_Error_Retry_Text));
        ConfirmWindow::Instance->SetSubTitle(GameMessage::Get(Msg::SearchText_Network_Error_Retry_SubTitle));
        m_Modal.OpenConfirm();
        m_State = eState::eWaitFirstListError;
        return;
    }
    // The new data goes in before the tabs and the list are set up, so that both are built from
    // what the server has just told.
    SearchShared::Searches().SyncSearchData(reply);
    SetupTabsAndDetail();
    // After a skip only the states of the searches had to be renewed. The deck, drop and challenge
    // requests of the opening chain are passed over, and the screen goes straight to the skipped
    // search.
    if (m_SearchSkip) return ContinueSkip();
    RebuildList(true);
    m_State = eState::eWaitGetBattleDeckList;
    GameServer::Commander::Getdeckstatus(Bind(this, &SearchTableManager::CallbackGetDeckStatus),
                                         GameServer::eRetry::None);
}

void SearchTableManager::CallbackGetDeckStatus(RDHCommanderGetdeckstatus& reply) {
    // From here on the chain has no retry: a failed deck or drop request closes the screen with
    // the return answer.
    if (SearchShared::Failed(reply)) return Leave(eAnswer::eReturn);
    GlobalData::GetInstance().SetDeckStatus(reply.status);
    std::vector<int> ids;
    for (const auto& [id, search] : SearchShared::Searches().SearchDataList().Entries()) ids.push_back(id);
    // Without a search there is nothing to ask drops for, so the chain ends early and the
    // challenge list is not asked for either.
    if (ids.empty()) return FinishLoad();
    m_State = eState::eWaitGetDropDataList;
    GameServer::Search::Get_Dropdata_List(Bind(this, &SearchTableManager::CallbackGetDropDataList),
                                          {.searchIDList = ids}, GameServer::eRetry::None);
}

void SearchTableManager::CallbackGetDropDataList(RDHSearchGet_Dropdata_List& reply) {
    if (SearchShared::Failed(reply)) return Leave(eAnswer::eReturn);
    SearchShared::Searches().SetDropDataList(reply.dropDataList);
    // The state stays at eWaitGetDropDataList during this last request; only FinishLoad or the
    // error path moves it on.
    GameServer::Mission::Get_Challenge_List(Bind(this, &SearchTableManager::CallbackGetChallengeList),
                                            GameServer::eRetry::None);
}

void SearchTableManager::FetchMissingDrops(int searchID) {
    // Drops already held are not asked for again, so this may be called whenever a search is
    // shown.
    if (SearchShared::Searches().SearchDropDataList().Find(searchID)) return;
    GameServer::Search::Get_Dropdata_List(
        [self = Ref<SearchTableManager>(this), searchID](RDHSearchGet_Dropdata_List& reply) {
            // The screen may be gone when the reply comes, hence the check of the captured handle.
            // A failure is passed over without a message, as the screen works on without the
            // drops; they simply stay missing until asked for again.
            if (!self || SearchShared::Failed(reply)) return;
            SearchShared::Searches().SetDropDataList(reply.dropDataList);
            // The player may have picked another search in the meantime. The drops are stored in
            // either case, but the detail is redrawn only if it still shows the search they were
            // asked for.
            const auto& selected = SearchShared::Searches().GetSelectedData();
            if (self->m_Detail && selected && selected->m_eID == searchID) self->m_Detail->UpdateSearchInfoTab();
        },
        {.searchIDList = {searchID}}, GameServer::eRetry::None);
}

void SearchTableManager::CallbackGetChallengeList(RDHMissionGet_Challenge_List& reply) {
    if (SearchShared::Failed(reply)) {
        kit::ShowBusy(false);
        return ShowError(kConnectionErrorText, eState::eErrorGetChallengeList);
    }
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    for (const RDHTypes::MissionChallengeData& entry : reply.list) {
        // Entries without a limited-mission record on this side are skipped. For the others the
        // server's counts replace the local ones.
        if (const auto record = missions.GetLimitChallengeMissionData(entry.id)) {
            record->SetData(MissionManager::kChallengesLeft, entry.challengeNum);
            record->SetData(MissionManager::kIncreasesLeft, entry.increaseNum);
        }
    }
    FinishLoad();
}

void SearchTableManager::FinishLoad() {
    // The list was already built once after the status reply. It is built again because the drops
    // and the remaining attempts may have come in since.
    RebuildList(true);
    // An attempt used up by an earlier clear that the server has not heard of yet is told once the screen stands.
    const MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    // An id of 0 means that no used-up attempt is pending. A mission already held by the screen is
    // kept and not replaced by the recorded one.
    if (!m_ChallengeMissionData && missions.m_ChallengeMissionData.m_Id != 0)
        m_ChallengeMissionData = missions.GetLimitChallengeMissionData(missions.m_ChallengeMissionData.m_Id);
    m_State = eState::eGetListEnd;
}

// Runs until the loading animation lets the screen be seen, then picks the first thing to do:
// report a pending attempt, open the single search, or wait for touches.
void SearchTableManager::UpdateGetListEnd() {
    kit::ShowBusy(false);
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) {
        // The fade-out may only start once the fade-in is over, so a load quicker than the
        // animation waits here for a later call. After starting the fade-out the method goes on at
        // once and does not wait for its end.
        if (!LoadAnimManager::Instance->IsEndFadeIn()) return;
        LoadAnimManager::Instance->FadeOut(true);
    }
    // The report sets a waiting state of its own, and its callback brings the screen back to main
    // or shows an error.
    if (m_ChallengeMissionData) return KickDecreaseChallengeNum();
    // The empty cell stands for the one search of the single mode, as no list cell was touched.
    if (IsSingle()) OnClickListButton({});
    // The click above may have moved on to another state, such as a wait for a result. Going back
    // to main without this check would cut that off.
    if (m_State == eState::eGetListEnd) BackToMain();
}

void SearchTableManager::UpdateFirstListError() {
    using Answer = ConfirmWindow::eAnswer;
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    // No value means that the player has not answered yet, so the question is put again at the
    // next call. The other confirm handlers poll in the same way.
    if (!answer) return;
    if (*answer != Answer::eYes) return Leave(eAnswer::eReturn);
    m_Modal.End();
    // The screen is blocked again as during the first load, since the whole chain is run from its
    // start.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    m_State = eState::eWaitGetStatusList;
    KickGetStatusList();
}

// A closed error message does not lead straight back to main. The list is fetched first, because
// after a failed request the local states may differ from the server's.
void SearchTableManager::UpdateCommonError() {
    if (!m_Modal.MessageDone(true)) return;
    kit::ShowBusy(true);
    m_State = eState::eWaitCommonError;
    GameServer::Search::Get_Status_List(Bind(this, &SearchTableManager::CallbackGetStatusListError),
                                        GameServer::eRetry::None);
}

void SearchTableManager::CallbackGetStatusListError(RDHSearchGet_Status_List& reply) {
    if (SearchShared::Failed(reply)) return CommonError(reply);
    SearchShared::Searches().SyncSearchData(reply);
    // A skip still marked as pending is dropped, so that a later list reply is not taken for its
    // continuation.
    m_SearchSkip = false;
    SetupTabsAndDetail();
    // The scroll position is kept, unlike at the first load, because the player was already using
    // the list.
    RebuildList(false);
    kit::ShowBusy(false);
    BackToMain();
}

// ---- A result ----

void SearchTableManager::KickGetStatus() {
    kit::ShowBusy(true);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    GameServer::Search::Get_Status(Bind(this, &SearchTableManager::CallbackGetStatus),
                                   {.startData = SearchShared::StartData()}, GameServer::eRetry::None);
    // ContinueSkip overwrites this state right after the call. The callback does not look at the
    // state, so both ways take the same path.
    m_State = eState::eWaitGetStatus;
}

void SearchTableManager::CallbackGetStatus(RDHSearchGet_Status& reply) {
    kit::ShowBusy(false);
    if (SearchShared::Failed(reply)) return CommonError(reply);
    RDHTypes::SearchResultData& result = reply.resultData;
    const int status = result.result_status;
    // A result that is neither a failure nor a success would leave the screen waiting under its blocker.
    if (status != SearchShared::kFailure && status != SearchShared::kSuccess) {
        SearchShared::Save();
        return ShowError(kConnectionErrorText);
    }
    // The cards are adjusted in the reply itself, before it is copied to the manager and into the
    // reward data. Moved further down, this would leave those copies with the old value.
    for (RDHTypes::DeckCard& card : result.commanders) {
        if (CardEvolutionParam::IsUsableOnlyPremiumLimitBreakKey(card.cardId)) card.arousal = 1;
    }
    SearchManager& searches = SearchShared::Searches();
    searches.SetRewardSearchID(result.search_id);
    searches.m_SearchResultData = result;
    // The totals are the lord's present values plus the gains: with 500 gems and a result of 3,
    // ryo_total is 503. The lord's own values are only read here.
    const PlayerDataManager& lord = PlayerData();
    m_SearchRewardData = RDHTypes::SearchRewardData{.search_id = result.search_id,
                                                    .deck_id = result.deck_id,
                                                    .count = result.count,
                                                    .exp = result.exp,
                                                    .zeni = result.zeni,
                                                    .food = result.food,
                                                    .ryo = result.ryo,
                                                    .gacha_point = result.gacha_point,
                                                    .commanders = result.commanders,
                                                    .buildingIds = result.buildingIds,
                                                    .bgIds = result.bgIds,
                                                    .effectIds = result.effectIds,
                                                    .exp_total = lord.exp + result.exp,
                                                    .ryo_total = lord.ryo + result.ryo,
                                                    .gacha_point_total = lord.friendPoint + result.gacha_point};
    searches.m_SearchRewardData = m_SearchRewardData;
    // Only a success moves the search on to the reward state. A search that is no longer in the
    // manager is passed over, and the sequence still plays from the result.
    if (status == SearchShared::kSuccess) {
        if (const auto search = searches.GetData(result.search_id)) search->m_eState = SearchState::GetReward;
    }
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // The screen darkens behind the box and what follows it.
    kit::Dim();
    m_SearchReward->FadeInTreasureBox(result);
    m_State = eState::eSearchClearEffect;
    SearchShared::Save();
}

// Drives the reward sequence on each call and, once it has ended, turns its answer into the next
// request or the way back to main. An abort started by CallbackSearchCancel ends here too.
void SearchTableManager::UpdateSearchClearEffect() {
    m_SearchReward->UpdateMain();
    // Set before the check for the end, so that the strip is also switched in the call in which
    // the sequence finishes.
    if (m_FoundTapArea) m_FoundTapArea->SetActive(m_SearchReward->IsWaitingOnBanner());
    if (!m_SearchReward->IsEnd()) return;
    DisableTapText();
    if (SearchResultEffect::Instance) SearchResultEffect::Instance->StopPaperSnow();
    switch (m_SearchReward->GetAnswer()) {
        case SearchReward::Answer::eClose:
            // The exchange empties the manager's pointer, so one clear is handed over once. An
            // attempt already pending on the screen comes first and leaves the manager's pointer
            // untouched.
            if (!m_ChallengeMissionData)
                m_ChallengeMissionData = std::exchange(SearchShared::Searches().m_ClearedChallengeMission, nullptr);
            // List and gem count are not renewed on this way, because CallbackDecreaseChallengeNum
            // does both when the reply is in.
            if (m_ChallengeMissionData) return KickDecreaseChallengeNum();
            RebuildList(false);
            ShowRyo();
            return BackToMain();
        case SearchReward::Answer::eContinue:
            kit::ShowBusy(true);
            m_State = eState::eWaitContinue;
            // Going on costs no gems, so no count is passed and the lord's stays as it is.
            GameServer::Search::Proceed(
                [self = Ref<SearchTableManager>(this)](RDHSearchStart& reply) {
                    if (self) self->CallbackStarted(reply, reply.startResult, std::nullopt);
                },
                {.startData = SearchShared::StartData()}, GameServer::eRetry::None);
            return;
        case SearchReward::Answer::eRevived:
            kit::ShowBusy(true);
            m_State = eState::eWaitCont;
            GameServer::Search::Cont(
                [self = Ref<SearchTableManager>(this)](RDHSearchCont& reply) {
                    // The lord's gems are the sum of the limited and the unlimited ones: 20 and 5
                    // give 25.
                    if (self) self->CallbackStarted(reply, reply.startResult, reply.limitedRyo + reply.unlimitedRyo);
                },
                {.startData = SearchShared::StartData()}, GameServer::eRetry::None);
            return;
        case SearchReward::Answer::eError:
            // The sequence has opened the error window; once it is read the list is fetched again.
            m_State = eState::eCommonError;
            return;
        // The sequence has ended without an answer; the state is kept, and the answer is asked for
        // again at the next call.
        case SearchReward::Answer::eNone: return;
    }
}

void SearchTableManager::CallbackStarted(const RDHBase& reply, const RDHTypes::SearchScheduleData& schedule,
                                         std::optional<int> gems) {
    kit::ShowBusy(false);
    // Checked before anything is changed, so a failed start leaves both the gem count and the
    // search as they were.
    if (SearchShared::Failed(reply)) return CommonError(reply);
    if (gems) {
        PlayerData().ryo = *gems;
        ShowRyo();
    }
    // The search is started locally before the list is rebuilt and the data saved, so both already
    // carry the new schedule.
    SearchShared::Searches().Start(schedule);
    RebuildList(false);
    SearchShared::Save();
    m_Modal.OpenMessage(GameMessage::Get(Msg::SearchText_Started_Text, GameMessage::eKeyword::STR1,
                                         SearchManager::GetReturnStr(schedule.search_id, schedule.count)));
    m_State = eState::eSearchStarted;
}

// Needs m_ChallengeMissionData to be set, which both callers check. The id comes from that
// mission, the end time from the record in the mission manager.
void SearchTableManager::KickDecreaseChallengeNum() {
    kit::ShowBusy(true);
    const MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    GameServer::Mission::Decrease_Challenge_Num(
        Bind(this, &SearchTableManager::CallbackDecreaseChallengeNum),
        {.missionId = m_ChallengeMissionData->GetID(),
         .endAt = missions.m_ChallengeMissionData.m_EndAt.ToString(kEndAtFormat)},
        GameServer::eRetry::None);
    m_State = eState::eWaitDecreaseCahllengeNum;
}

void SearchTableManager::CallbackDecreaseChallengeNum(RDHMissionDecrease_Challenge_Num& reply) {
    kit::ShowBusy(false);
    // Done before the check for failure, because the clear that led here has changed the list
    // whether or not the report got through.
    RebuildList(false);
    ShowRyo();
    if (SearchShared::Failed(reply)) {
        // The attempt stays pending, with its record in the save, and is told again at the next visit.
        return ShowError(kConnectionErrorText, eState::eSearchStarted);
    }
    m_ChallengeMissionData->SetData(MissionManager::kChallengesLeft, reply.challengeNum);
    m_ChallengeMissionData.reset();
    // The record is emptied before the save. Otherwise FinishLoad would find its id at the next
    // visit and report the same attempt a second time.
    UserDataManager::Instance().GetMissionManager().m_ChallengeMissionData = {};
    SearchShared::Save();
    // The list was last built with the old number of attempts, so it is built again with the
    // server's.
    RebuildList(false);
    BackToMain();
}

// ---- A battle met on the way ----

void SearchTableManager::OpenBattleConfirm() {
    const auto& selected = SearchShared::Searches().GetSelectedData();
    if (!selected) return;
    // The id is noted while the question is open. UpdateBattleConfirm sets it to -1 on a yes and
    // calls CancelCheckBattle otherwise.
    SearchShared::Searches().CheckID = selected->m_eID;
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetText(SearchShared::Searches().BattleConfirmText(selected->m_eID));
    window.SetSubTitle(GameMessage::Get(Msg::SearchText_CheckBattle_Confirm_Sub));
    window.SetButtonText(GameMessage::Get(Msg::SearchText_CheckBattle_Confirm_Btn_Yes),
                         GameMessage::Get(Msg::SearchText_CheckBattle_Confirm_Btn_No));
    m_Modal.OpenConfirm();
    m_State = eState::eBattleConfirm;
}

void SearchTableManager::UpdateBattleConfirm() {
    using Answer = ConfirmWindow::eAnswer;
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    // The window is shared with the other questions of this screen, which set no button texts and
    // would show the ones of the battle.
    ConfirmWindow::Instance->ResetButtonText();
    const auto selected = SearchShared::Searches().GetSelectedData();
    // A selection lost while the window was open counts as a no, since there would be no deck or
    // battle to set up.
    if (*answer != Answer::eYes || !selected) {
        SearchShared::Searches().CancelCheckBattle();
        SearchShared::Save();
        RebuildList(false);
        return BackToMain();
    }
    SearchShared::Searches().CheckID = -1;
    const SearchManager::eCastleState next = SearchShared::Searches().SetupBattle(selected->m_eID);
    // Only a normal battle needs the deck and the opponent prepared. A raid is left to the raid
    // table, which the answer below asks for.
    if (next == SearchManager::eCastleState::Battle)
        sortie::PrepareSearchBattle(selected->m_iDeckNo, selected->m_eCPUBattleID);
    SearchShared::Save();
    m_Modal.End();
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
    if (next == SearchManager::eCastleState::InitRaidTable) {
        m_State = eState::eMain;
        m_Answer = eAnswer::eRaidTable;
        return;
    }
    m_State = eState::eWaitBattle;
    // GetAnswer hands this out once and resets it. The state keeps the screen out of main, and so
    // closed to the buttons that check for it, until the battle takes over.
    m_Answer = eAnswer::eBattle;
}

// ---- Calling a deck back ----

void SearchTableManager::OnClickCancelButton() {
    if (m_State != eState::eMain || !SearchShared::Searches().GetSelectedData()) return;
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetText(GameMessage::Get(Msg::SearchText_Cancel_Confirm_Text));
    window.SetSubTitle(GameMessage::Get(Msg::SearchText_Cancel_Confirm_Sub));
    m_Modal.OpenConfirm();
    m_State = eState::eCancelConfirm;
}

void SearchTableManager::UpdateCancelConfirm() {
    using Answer = ConfirmWindow::eAnswer;
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    // Nothing has changed, so the state alone goes back and the list is not rebuilt.
    if (*answer != Answer::eYes) {
        m_State = eState::eMain;
        return;
    }
    kit::ShowBusy(true);
    GameServer::Search::Abort(Bind(this, &SearchTableManager::CallbackSearchCancel),
                              {.startData = SearchShared::StartData()}, GameServer::eRetry::None);
    m_State = eState::eWaitCancel;
}

void SearchTableManager::CallbackSearchCancel(RDHBase& reply) {
    if (SearchShared::Failed(reply)) return CommonError(reply);
    kit::ShowBusy(false);
    if (const auto& selected = SearchShared::Searches().GetSelectedData()) {
        // The index is one above the deck number, so deck number 2 gives 3. It is read before
        // Cancel, which changes the search it comes from.
        PlayerData().SetRaidDataIndex(selected->m_iDeckNo + 1);
        selected->Cancel();
    }
    RebuildList(false);
    SearchShared::Save();
    kit::Dim();
    // The abort is played by the same object as a result and runs in the same state, so
    // UpdateSearchClearEffect also finishes it.
    m_SearchReward->PlayAbort();
    m_State = eState::eSearchClearEffect;
}

// ---- Finishing at once for gems ----

void SearchTableManager::OnClickForceClearButton() {
    // The check for main keeps a second touch from opening the window again. UpdateGemShopFlows
    // also comes through here and has to set that state first.
    if (m_State != eState::eMain || !SearchShared::Searches().GetSelectedData()) return;
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    window.ForceClose();
    window.SetupData(UseGemConfirmWindow::eDispState::eSearchShortening);
    m_Modal.Open(window);
    m_State = eState::eForceClearConfirm;
}

void SearchTableManager::UpdateForceClearConfirm() {
    // The answer has three forms: none yet, a refusal, or an agreement.
    const auto agreed = UseGemConfirmWindow::PurchaseAgreed(m_Modal);
    if (!agreed) return;
    if (!*agreed) {
        m_State = eState::eMain;
        return;
    }
    // Exactly the cost is enough: at a cost of 10, a lord with 10 gems goes on and one with 9 is
    // sent to the gem shop.
    if (PlayerData().ryo < GlobalData::GetInstance().GetSearchSkipCost()) {
        m_Modal.LeaveDimmer();
        m_GemShopFlow.Open(m_Edit, m_RyoLabel, false);
        // The state also remembers what the gems were wanted for, so that UpdateGemShopFlows can
        // put the same question again.
        m_State = eState::eGemShopFlowShortRyo;
        return;
    }
    kit::ShowBusy(true);
    GameServer::Search::Skip(Bind(this, &SearchTableManager::CallbackSearchSkip),
                             {.startData = SearchShared::StartData()}, GameServer::eRetry::None);
    m_State = eState::eWaitSkip;
}

// The skip takes two further requests: the list is fetched again, and only then does ContinueSkip
// ask for the result.
void SearchTableManager::CallbackSearchSkip(GemReply& reply) {
    if (SearchShared::Failed(reply)) return CommonError(reply);
    PlayerData().ryo = reply.limitedRyo + reply.unlimitedRyo;
    ShowRyo();
    const auto& selected = SearchShared::Searches().GetSelectedData();
    if (selected) selected->ForceClear(LocalClock::GetNowTime());
    // The id is kept because setting up the tabs anew after the reload may change the selection.
    // The single mode uses its own search, and -1 stands for none.
    m_SkipSearchID = IsSingle() ? singleSearchID : (selected ? selected->m_eID : -1);
    m_SearchSkip = true;
    m_Modal.End();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // The flag and the id have to be set by now, as the list reply reads them to find its way to
    // ContinueSkip.
    KickGetStatusList();
    SearchShared::Save();
}

void SearchTableManager::ContinueSkip() {
    m_SearchSkip = false;
    // The exchange resets the id while reading it, so that one skip is continued once.
    const auto skipped = SearchShared::Searches().GetData(std::exchange(m_SkipSearchID, -1));
    kit::ShowBusy(false);
    // The skipped search is selected again before anything follows, since OpenBattleConfirm works
    // on the selected one.
    if (skipped) SearchShared::Searches().SetSelectedData(skipped);
    // A battle met on the way has to be answered before there is a result, even though the time
    // was skipped.
    if (skipped && skipped->m_eState == SearchState::Battle) return OpenBattleConfirm();
    if (!skipped) return BackToMain();
    KickGetStatus();
    m_State = eState::eWaitSkip;
}

// ---- More attempts for gems ----

void SearchTableManager::OpenIncreaseConfirm() {
    UseGemConfirmWindow::Instance->SetupData(UseGemConfirmWindow::eDispState::eChallengeLimitIncrease);
    m_Modal.Open(*UseGemConfirmWindow::Instance);
    m_State = eState::eIncreaseChallengeNumConfirm;
}

void SearchTableManager::UpdateIncreaseConfirm() {
    const auto agreed = UseGemConfirmWindow::PurchaseAgreed(m_Modal);
    if (!agreed) return;
    const auto selected = SearchShared::Searches().GetSelectedData();
    const auto mission = selected ? ChallengeMissionOf(selected->m_eID) : nullptr;
    // Without a selected search that belongs to a limited mission there is nothing to buy for, so
    // an agreement is then treated like a refusal and no request goes out.
    if (!*agreed || !mission) {
        m_State = eState::eMain;
        return;
    }
    if (PlayerData().ryo < GlobalData::GetInstance().GetIncreaseChallengeNumCost()) {
        m_Modal.LeaveDimmer();
        m_GemShopFlow.Open(m_Edit, m_RyoLabel, false);
        m_State = eState::eGemShopFlowShortRyoFromInreaseNum;
        return;
    }
    kit::ShowBusy(true);
    GameServer::Mission::Increase_Challenge_Num(Bind(this, &SearchTableManager::CallbackIncreaseChallengeNum),
                                                {.missionId = mission->GetID()}, GameServer::eRetry::None);
    m_State = eState::eWaitIncreaseChallengeNum;
}

void SearchTableManager::CallbackIncreaseChallengeNum(RDHMissionIncrease_Challenge_Num& reply) {
    kit::ShowBusy(false);
    // Held as a copy, because the selection is put back from it after the list has been rebuilt.
    const auto selected = SearchShared::Searches().GetSelectedData();
    const auto mission = selected ? ChallengeMissionOf(selected->m_eID) : nullptr;
    if (SearchShared::Failed(reply)) {
        std::string text = kConnectionErrorText;
        // The result code is read only if the request itself went through. Otherwise the general
        // connection text stays.
        if (!reply.IsErrorHappened() && reply.GetResult() == GameServer::eResult::INCREASE_NUM_SHORTAGE) {
            text = GameMessage::Get(Msg::IncreaseNumShortage);
            if (mission) {
                // The server has no more increases to give, so both local counts are set to 0 to
                // match.
                mission->SetData(MissionManager::kChallengesLeft, 0);
                mission->SetData(MissionManager::kIncreasesLeft, 0);
            }
        } else if (!reply.IsErrorHappened() && reply.GetResult() == GameServer::eResult::CHALLENG_NUM_REMAIN) {
            text = GameMessage::Get(Msg::ChallengeNumRemain);
        }
        SearchShared::Save();
        // The error state set here by default makes UpdateCommonError fetch the list again once
        // the message is read.
        return ShowError(text);
    }
    if (mission) {
        mission->SetData(MissionManager::kChallengesLeft, reply.challengeNum);
        // The reply brings the attempts left but the increases are counted down here: 3 left
        // become 2.
        mission->IncrementData(MissionManager::kIncreasesLeft, -1);
    }
    SearchShared::Save();
    RebuildList(false);
    // Rebuilding the list may have moved the selection, so the search is selected again and its
    // detail redrawn with the new counts.
    if (m_Detail && selected) {
        SearchShared::Searches().SetSelectedData(selected);
        m_Detail->UpdateData(selected.get());
        m_Detail->UpdateSearchInfoTab();
    }
    PlayerData().ryo = reply.limitedRyo + reply.unlimitedRyo;
    ShowRyo();
    BackToMain();
}

void SearchTableManager::OnClickRyouButton() {
    if (m_State != eState::eMain) return;
    m_GemShopFlow.OpenNoConfirm(m_Edit, m_RyoLabel, {}, false);
    m_State = eState::eGemShopFlowClickRyo;
}

// Serves all three ways into the gem shop. The state is left alone while the shop is open and
// tells at the end which way it was.
void SearchTableManager::UpdateGemShopFlows() {
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    ShowRyo();
    // Closes what LeaveDimmer left standing on the two shortage ways, before a new question may
    // open.
    m_Modal.End();
    switch (m_State) {
        // The question is put again instead of buying at once. If it is agreed to, the gems are
        // compared with the cost anew, so a lord still short comes back to the shop.
        case eState::eGemShopFlowShortRyoFromInreaseNum: return OpenIncreaseConfirm();
        // OnClickForceClearButton does nothing outside main, so the state has to be set before the
        // call.
        case eState::eGemShopFlowShortRyo: m_State = eState::eMain; return OnClickForceClearButton();
        default: m_State = eState::eMain; return;
    }
}

}  // namespace tw
