// The battle helper: the automatic choice from the server's candidates and the allies, and the panel that shows him.
#include <fmt/format.h>

#include "game/api/FriendApi.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/lobby/sortie/BattleHelperInfo.h"
#include "game/lobby/sortie/BattleUnitSelectManager.h"
#include "game/master/CardParam.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/net/GameServer.h"
#include "messages/sortie.h"
#include "widgets/Label.h"

namespace tw {

namespace {

const GlobalData::TempBattleEntryInfo& Pending() {
    return *GlobalData::GetInstance().tempBattleEntryInfo;
}

/// Why the battle takes no helper, by its kind.
GameMessage::eID NoHelperText() {
    const GlobalData::TempBattleEntryInfo& entry = Pending();
    const RDHTypes::BattleRegulation& regulation = *entry.regulation;
    if (entry.vsCPU) return Msg::BattleUnitSelectCPU_Helper_NotSelect;
    if (regulation.id >= 1) return Msg::BattleUnitSelectEW_Helper_NotSelect;
    if (regulation.rb_id < 1) {
        return entry.isSingle() ? Msg::BattleUnitSelectSB_Helper_NotSelect
                                : Msg::BattleUnitSelectSearch_Helper_NotSelect;
    }
    return Msg::BattleUnitSelectUS_Helper_NotSelect;
}

}  // namespace

bool BattleUnitSelectManager::TakesHelper() const {
    const auto row = cpu_battle_list::Get(Pending().regulation->battle_id);
    return row && row->m_reinforce && !UserDataManager::Instance().GetSearchManager().GetSelectedData();
}

void BattleUnitSelectManager::UpdateSelectBattleHelper() {
    if (options.isSelfSelectBattleHelper) {
        UpdateBattleHelperDispData();
        m_State = eState::eMain;
        return;
    }
    AutoSelectBattleHelper();
    m_State = eState::eWaitAutoSelectBattleHelper;
}

void BattleUnitSelectManager::AutoSelectBattleHelper() {
    m_FriendList.clear();
    kit::ShowBusy(true);
    GameServer::Friend::Get_Candidates(Bind(this, &BattleUnitSelectManager::CallbackGetCandidates),
                                       GameServer::eRetry::DialogCancel);
}

// A failed request keeps the helper chosen before and lets the lord go on without a new one.
void BattleUnitSelectManager::CallbackGetCandidates(CandidatesReply& reply) {
    if (reply.IsErrorHappened() || !reply.Succeeded()) return EndAutoSelectBattleHelper({});
    m_FriendList = reply.candidates;
    GameServer::Friend::Get_List(Bind(this, &BattleUnitSelectManager::CallbackGetFriendList),
                                 GameServer::eRetry::DialogCancel);
}

void BattleUnitSelectManager::CallbackGetFriendList(RDHFriendGet_List& reply) {
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_FriendList.clear();
        return EndAutoSelectBattleHelper({});
    }
    EndAutoSelectBattleHelper(reply.friendships);
}

void BattleUnitSelectManager::EndAutoSelectBattleHelper(const std::vector<sortie::FriendPtr>& friends) {
    std::vector<sortie::FriendPtr> helpers = sortie::HelperCandidates(
        m_FriendList, friends, GlobalData::GetInstance().m_BattleHelperList, LocalClock::GetNowTime());
    m_FriendList.clear();
    sortie::SortHelpers(helpers, m_BattleHelperSortState);
    // With no one to offer, the helper chosen before stays.
    if (!helpers.empty()) m_selectedBattleHelper = helpers.front();
    UpdateBattleHelperDispData();
    kit::ShowBusy(false);
    if (m_State == eState::eWaitAutoSelectBattleHelper) m_State = eState::eMain;
}

void BattleUnitSelectManager::UpdateBattleHelperDispData() {
    m_ButtonSelectBattleHelper->SetActive(TakesHelper());
    if (!TakesHelper()) {
        m_BattleHelperObject->SetActive(false);
        m_LabelBattleHelperNotSelect->Object()->SetActive(true);
        m_LabelBattleHelperNotSelect->SetPlainText(GameMessage::Get(NoHelperText()));
        m_selectedBattleHelper.reset();
        return;
    }
    m_LabelBattleHelperNotSelect->Object()->SetActive(!m_selectedBattleHelper);
    m_LabelBattleHelperNotSelect->SetPlainText(GameMessage::Get(Msg::SortieHelperNone));
    m_BattleHelperObject->SetActive(m_selectedBattleHelper != nullptr);
    if (!m_selectedBattleHelper) return;
    const RDHTypes::Friendship& helper = *m_selectedBattleHelper;
    m_BattleHelperInfo->UpdateData(helper, BattleHelperInfo::TotalsOf(helper));
}

void BattleUnitSelectManager::OnClickButtonSelectBattleHelper() {
    if (m_State != eState::eMain || !TakesHelper()) return;
    Leave(kMoveHelperList, true);
}

}  // namespace tw
