// The battle table's entry into the chosen battle, the cancel of a field entry, and the purchase of more challenges
// of a limited battle.
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/api/WtbApi.h"
#include "game/core/ConnectionError.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/MissionData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/lobby/BattleTableIDInputWindow.h"
#include "game/lobby/BattleTableInfoController.h"
#include "game/lobby/BattleTableManager.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "messages/battle_flow.h"
#include "messages/lobby.h"

namespace tw {
namespace {

using eState = BattleTableManager::eState;

// A field whose `re_entry` has this value counts as ended for the lord, even before its end date.
constexpr int kNoReEntry = 3;

// Without a loaded player record the extra capacity counts as 0, so the limit then rests on the
// lord's level alone.
bool OverCommanderCapacity() {
    const auto& player = GlobalData::GetInstance().playerGet;
    return LevelParam::IsOverCommanderCapacity(PlayerData().level, player ? player->extraCommanderCapacity : 0,
                                               OwnedCards().GetCardNum());
}

}  // namespace

// Without a stored field entry whose `rb_id` is at least 1 the checks run at once. Otherwise the
// server's field list is fetched first and the checks run from its reply. The state leaves eMain
// meanwhile, so a second press during the wait returns at the top.
void BattleTableManager::OnClickEntryButton() {
    if (m_State != eState::eMain || !m_SelectedData) return;
    const BattleEntryInfo::BattleInfo& normal = BattleEntryInfo::normal();
    if (!(normal.isEntry && normal.regulation && normal.regulation->rb_id >= 1)) return EntryChecks();
    // An entry of a united siege that the server has ended or closed is forgotten before the new entry.
    m_State = eState::eGetFieldsRequest;
    GameServer::Wtb::Fields(
        [self = Ref<BattleTableManager>(this)](RDHWtbFields& reply) {
            // The table may be destroyed before the reply arrives; the reference then reads as
            // empty and nothing is touched.
            if (!self) return;
            // The slot is read afresh, since it may have changed while the request was under way.
            // With no regulation left, field 0 is looked up.
            const BattleEntryInfo::BattleInfo& slot = BattleEntryInfo::normal();
            const int field = slot.regulation ? slot.battleFieldId() : 0;
            const auto found = std::ranges::find(reply.list, field, &RDHTypes::WTBListData::id);
            // The order of the tests matters: `found` is dereferenced only after the comparison
            // with the end of the list.
            const bool live = reply.Succeeded() && found != reply.list.end() &&
                              LocalClock::GetNowTime() < found->end_date && found->re_entry != kNoReEntry;
            if (!live) {
                // The save follows the clearing at once, so that the forgotten entry does not come
                // back from the device's saved data.
                BattleEntryInfo::normal().Clear(true, false);
                LocalSaveDataManager::Instance().Save(0);
            }
            self->m_State = eState::eMain;
            self->EntryChecks();
        },
        GameServer::eRetry::None);
}

// Needs a chosen row, which OnClickEntryButton checks before coming here. Each refusal returns
// before anything is written to the session, so a refused entry leaves the earlier pending entry
// as it was.
void BattleTableManager::EntryChecks() {
    m_State = eState::eMain;
    const RDHTypes::BattleRegulation& row = *m_SelectedData;
    // During the tutorial neither the card limit nor an entry elsewhere holds the player back.
    if (!TutorialMainManager::Instance()) {
        if (OverCommanderCapacity()) return ShowError(GameMessage::Get(Msg::CardLimitOverBattle));
        const BattleEntryInfo::BattleInfo& normal = BattleEntryInfo::normal();
        const BattleEntryInfo::BattleInfo& single = BattleEntryInfo::single();
        // A field is matched by its field id and a one-to-one battle by its battle id, so entering
        // the same battle again passes. With an entry in field 7, row 7 goes on and row 8 is
        // refused. A row of neither kind passes both tests.
        const bool otherField = normal.isEntry && normal.regulation && BattleRegulations::IsFieldType(row.type) &&
                                row.id != normal.battleFieldId();
        const bool otherSingle = single.isEntry && single.regulation && row.type == BattleRegulations::kSingle &&
                                 row.battle_id != single.regulation->battle_id;
        if (otherField || otherSingle) return ShowError("ほかの合戦にエントリー中です。\nエントリーできません。");
    }
    GlobalData& session = GlobalData::GetInstance();
    // A row with `rb_id` 0 starts from a fresh record. For other rows an existing record is kept,
    // and fields not assigned below, such as `targetID`, keep their values.
    if (row.rb_id == 0 || !session.tempBattleEntryInfo) {
        session.tempBattleEntryInfo = std::make_shared<GlobalData::TempBattleEntryInfo>();
    }
    session.tempBattleEntryInfo->regulation = m_SelectedData;
    session.tempBattleEntryInfo->battleEntrySide = BattleRegulations::EntrySide(row);
    session.tempBattleEntryInfo->vsCPU = BattleRegulations::IsCpuType(row.type);
    // Choices left from an earlier sortie are dropped, so that the next selection does not start
    // with them.
    session.friendUnitArray.reset();
    PlayerData().ResetSelectedUnitIDArray();
    UserDataManager::Instance().GetSearchManager().ResetSelectedData();
    // A battle against a named rival stops here for the id; UpdateWaitInputID then does the
    // leaving. The pending record is already filled at this point, and that step relies on it.
    if (row.isSpecified && m_idInputWindow) {
        const uint32_t last = PlayerData().singleTargetID;
        // The last rival's id is offered again: 1234 gives "1234", while 0, which stands for none,
        // gives an empty field.
        m_idInputWindow->SetInitialString(last != 0 ? std::to_string(last) : std::string());
        m_Modal.Open(*m_idInputWindow);
        m_State = eState::eWaitInputID;
        return;
    }
    if (const auto tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
    Leave(eAnswer::eSortie);
}

void BattleTableManager::UpdateWaitInputID() {
    // The text is read with the answer, while the window is still open; the answer comes back only once the window
    // has closed, some frames later.
    const auto answer = m_Modal.Answer(*m_idInputWindow, [&](BattleTableIDInputWindow& window) {
        m_TypedRivalID = window.GetInputText();
        return window.GetAnswer();
    });
    if (!answer) return;
    // The state goes back to eMain before the answer is judged, so a cancelled window or an id
    // that does not parse simply leaves the player at the table.
    m_State = eState::eMain;
    // The exchange empties the member, so the text cannot carry over into the next opening of the
    // window.
    const std::string typed = std::exchange(m_TypedRivalID, {});
    if (*answer != BattleTableIDInputWindow::eAnswer::eComplete) return;
    const auto id = BattleTableIDInputWindow::ParseID(typed);
    if (!id) return;
    // The text is kept as typed for this entry, and the parsed number is kept with the player to
    // fill the window next time. EntryChecks has made the record before opening the window.
    GlobalData::GetInstance().tempBattleEntryInfo->targetID = typed;
    PlayerData().singleTargetID = *id;
    Leave(eAnswer::eSortie);
}

// ---- Cancel ----

void BattleTableManager::StartCancel() {
    // The blocker and the busy sign go up before the countdown, so they cover the short wait as
    // well as the request. CallbackCancel takes both down.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    m_waitCnt = kCancelWait;
    m_State = eState::eWaitCallCancel;
}

void BattleTableManager::UpdateWaitCallCancel() {
    // Counts down by frame time. With frames of 0.2 s the 0.5 s go to 0.3, 0.1 and then below
    // zero, so the request leaves on the third frame.
    m_waitCnt -= Time::Delta();
    if (m_waitCnt > 0) return;
    m_waitCnt = 0;
    // The state changes before the request is made, so the countdown cannot send a second one, and
    // a reply's change to eMain is not overwritten.
    m_State = eState::eWaitCancel;
    GameServer::Battle::Cancel(Bind(this, &BattleTableManager::CallbackCancel), GameServer::eRetry::DialogCancel);
}

void BattleTableManager::CallbackCancel(RDHBattleCancel& reply) {
    // The wait is lifted for success and failure alike; after a failed reply the entry stays and
    // the table can be used again.
    kit::ShowBusy(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
    if (!reply.Succeeded()) return;
    // The entry is cleared before the list and the panel are redrawn, so that both draw from the
    // new state.
    BattleEntryInfo::Clear(true, false);
    if (m_List) m_List->UpdateCell();
    if (m_Info) m_Info->UpdateData(m_SelectedData, {});
    // ShowError serves here for plain news: the cancel has succeeded.
    ShowError("合戦への参加を\n取り消しました");
    KickGetDeckStatus();
}

// ---- More challenges ----

void BattleTableManager::UpdateIncreaseConfirm() {
    // The answer has three values: empty while the window is still open, false for a refusal and
    // true for consent.
    const auto agreed = UseGemConfirmWindow::PurchaseAgreed(m_Modal);
    if (!agreed) return;
    if (!*agreed || !m_ChallengeMission) {
        m_State = eState::eMain;
        return;
    }
    // Having exactly the cost is enough: at a cost of 100, 100 ryo go on to the request and 99
    // lead to the shop.
    if (PlayerData().ryo < GlobalData::GetInstance().GetIncreaseChallengeNumCost()) {
        // The modal is not ended here; UpdateGemShopFlow calls End once the shop has closed.
        m_Modal.LeaveDimmer();
        m_GemShopFlow.Open(m_EditObject, {}, true);
        m_State = eState::eGemShopFlowShortRyo;
        return;
    }
    m_Modal.End();
    kit::ShowBusy(true);
    m_State = eState::eWaitIncreaseChallengeNum;
    GameServer::Mission::Increase_Challenge_Num(Bind(this, &BattleTableManager::CallbackIncreaseChallengeNum),
                                                {.missionId = m_ChallengeMission->GetID()}, GameServer::eRetry::None);
}

void BattleTableManager::UpdateGemShopFlow() {
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    m_Modal.End();
    // After the shop the question is asked again instead of buying at once. Consent goes through
    // UpdateIncreaseConfirm once more, which compares the ryo anew.
    UseGemConfirmWindow::Instance->SetupData(UseGemConfirmWindow::eDispState::eChallengeLimitIncrease);
    m_Modal.Open(*UseGemConfirmWindow::Instance);
    m_State = eState::eIncreaseChallengeNumConfirm;
}

void BattleTableManager::CallbackIncreaseChallengeNum(RDHMissionIncrease_Challenge_Num& reply) {
    kit::ShowBusy(false);
    // Two refusals have texts of their own; other failures show the connection text. The mission
    // and the ryo stay unchanged.
    if (!reply.Succeeded()) {
        const std::string text =
            reply.resultCode == GameServer::eResult::INCREASE_NUM_SHORTAGE ? GameMessage::Get(Msg::IncreaseNumShortage)
            : reply.resultCode == GameServer::eResult::CHALLENG_NUM_REMAIN ? GameMessage::Get(Msg::ChallengeNumRemain)
                                                                           : std::string(kConnectionErrorText);
        return ShowError(text);
    }
    // The challenges left are taken from the server, while the increases left are counted down
    // here by one. The mission was checked before the request was sent.
    m_ChallengeMission->SetData(MissionManager::kChallengesLeft, reply.challengeNum);
    m_ChallengeMission->IncrementData(MissionManager::kIncreasesLeft, -1);
    LocalSaveDataManager::Instance().Save(0);
    if (m_Info && m_SelectedData)
        m_Info->UpdateData(m_SelectedData, m_List ? m_List->SPBushoList() : std::vector<int>{});
    if (m_List) m_List->UpdateCell();
    // The total replaces the old amount and is not a subtraction: 30 limited and 70 unlimited ryo
    // give 100.
    PlayerData().ryo = reply.limitedRyo + reply.unlimitedRyo;
    m_State = eState::eMain;
}

}  // namespace tw
