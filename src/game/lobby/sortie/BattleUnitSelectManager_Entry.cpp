// The start: the checks, the confirmation, the deck upload and the hand-over of the entry to the battle store.
#include <algorithm>

#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/SearchApi.h"
#include "game/api/WtbApi.h"
#include "game/core/LocalClock.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/NavigatorWindow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/lobby/siege/RaidMultiTableManager.h"
#include "game/lobby/sortie/BattleUnitSelectManager.h"
#include "game/lobby/sortie/SortieSupport.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_battle_list.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScrollDirectionController.h"
#include "game/ui/SearchStartBanner.h"
#include "messages/search.h"
#include "messages/sortie.h"

namespace tw {

namespace {

using Answer = ConfirmWindow::eAnswer;

/// A regulation with this status takes any number of decks.
constexpr int kStatusAnyCount = -1;

/// The side that a field entry takes: the pending one, or with none the player's corps.
int FieldSide() {
    const int side = Sortie::Pending().battleEntrySide;
    if (side != 0) return side;
    return GlobalData::GetInstance().GetBattleCorps() == PrefParam::eCorps::e_East ? 1 : 2;
}

/// The battle store's normal slot, emptied and filled with the pending entry.
void BookNormal(const std::vector<int>& deckIDs) {
    const GlobalData::TempBattleEntryInfo& entry = Sortie::Pending();
    BattleEntryInfo::SwitchNormal();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    slot.battleEntrySide = entry.battleEntrySide;
    slot.regulation = entry.regulation;
    slot.vsCPU = entry.vsCPU;
    slot.deckIDs = deckIDs;
    slot.isEntry = true;
}

bool Failed(const RDHBase& reply) {
    return reply.IsErrorHappened() || !reply.Succeeded();
}

const std::shared_ptr<SearchData>& SearchSelected() {
    return UserDataManager::Instance().GetSearchManager().GetSelectedData();
}

/// The sound of a deck setting out on a search.
constexpr SoundManager::eSE kSearchStartSound = SoundManager::eSE::eFMRoulette_Stop;

/// The dimmer and the blocker under the scroll and the navigator while the lord decides whether the deck goes; the
/// navigator is no window of the screen kit, so the screen holds them itself until a message takes them over.
void SearchDimmer(const Ref<SceneObject>& blocker, bool shown) {
    if (blocker) blocker->SetActive(shown);
    if (!CommonBlackBoardController::Instance) return;
    shown ? CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame)
          : CommonBlackBoardController::Instance->Hide();
}

}  // namespace

// ---- The checks and the confirmation ----

void BattleUnitSelectManager::OnClickStartDisableButton() {
    if (m_State != eState::eMain) return;
    OpenError(GameMessage::Get(Msg::SortieNoDeckChosen));
}

void BattleUnitSelectManager::OnClickStartButton() {
    if (m_State != eState::eMain) return;
    const int chosen = m_Choice.CalcSortieNum();
    if (chosen == 0) return OpenError(GameMessage::Get(Msg::SortieNoDeckChosen));
    if (UserDataManager::Instance().IsInvalidEquipGear()) {
        return OpenError(GameMessage::Get(Msg::BattleStartInvalidEquipGear));
    }
    const GlobalData::TempBattleEntryInfo& entry = Sortie::Pending();
    const int limit = m_Choice.GetLimitUnitNum();
    const bool anyCount = entry.vsCPU || static_cast<int>(entry.regulation->status) == kStatusAnyCount || limit < 2;
    if (!anyCount && chosen != limit) return OpenError(GameMessage::Get(Msg::SelectMaxUnitsToBattle));

    if (SearchSelected()) return OnClickSearchButton();
    const auto row = cpu_battle_list::Get(entry.regulation->battle_id);
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetSubTitle(Msg::SortieConfirmSubTitle);
    window.SetText(entry.vsCPU && row && !row->m_reinforce ? Msg::StartBattleConfirmNoReinforce
                                                           : Msg::StartBattleConfirm);
    m_Modal.OpenConfirm();
    m_State = eState::eWaitConfirmSortie;
}

void BattleUnitSelectManager::UpdateWaitConfirmSortie() {
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {Answer::eYes});
    if (!answer) return;
    if (*answer != Answer::eYes) {
        m_State = eState::eMain;
        return;
    }
    if (options.fromRaidMultiTable) return raidMultiEntryRequest();
    if (Sortie::Pending().vsCPU) return TransitionVsCPU();
    kit::ShowBusy(true);
    KickSetDecks(Bind(this, &BattleUnitSelectManager::CallbackSetDecks));
    m_State = eState::eSetSortie;
}

// ---- The deck upload and the field entry ----

void BattleUnitSelectManager::KickSetDecks(std::function<void(RDHBase&)> then) {
    PlayerDataManager& player = PlayerData();
    DecksBody body{.decks = sortie::CreateSortieDeckCardArray(player, OwnedGear().GetDeckArray(),
                                                              GlobalData::GetInstance().GetDeckNum())};
    GameServer::Commander::Setdecks(
        [self = Ref<BattleUnitSelectManager>(this), then = std::move(then)](RDHBase& reply) {
            // The server knows the new order once an upload has gone through.
            if (self && !reply.IsErrorHappened() && reply.Succeeded()) self->m_bSwapped = false;
            if (self) then(reply);
        },
        std::move(body), GameServer::eRetry::None);
}

void BattleUnitSelectManager::CallbackSetDecks(RDHBase& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) {
        GameServer::ClearAllRequest();
        return OpenError(GameMessage::Get(Msg::SortieCommunicationError));
    }
    if (!reply.Succeeded()) {
        GameServer::ClearAllRequest();
        return OpenError(eResultExtension::ToMessageString(reply.GetResult()));
    }
    if (Sortie::Pending().isSingle()) return KickJoinLobby();
    KickEntryField();
}

// ---- The search start ----

void BattleUnitSelectManager::OnClickSearchButton() {
    if (m_State != eState::eMain) return;
    SearchDimmer(m_TouchBlocker, true);
    playSearchScroll();
    m_State = eState::eWaitSearchScroll;
}

void BattleUnitSelectManager::playSearchScroll() {
    const auto& search = SearchSelected();
    SearchStartBanner::Play(search ? search->m_eID : 0, 0);
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(kSearchStartSound, 1, 1);
}

// Once the scroll stands unrolled, the navigator asks whether the deck should go.
void BattleUnitSelectManager::updateWaitSearchScroll() {
    const Ref<ScrollDirectionController> banner = ScrollDirectionController::Instance;
    if (banner && banner->GetAnswer() != ScrollDirectionController::eAnswer::ePauseOn) return;
    m_CharaWindow = NavigatorWindow::Instance;
    if (!m_CharaWindow) {
        SearchStartBanner::Release();
        return kickSearchDecks();
    }
    m_CharaWindow->SetDispState(NavigatorWindow::eDispState::eSearchStartConfirm, false);
    m_CharaWindow->SetMessage(GameMessage::Get(Msg::SearchText_Start_Text1), eEmission::eHappy, false);
    m_CharaWindow->Disp(clsCommonDefine::eLayer::UiHeightGame);
    m_State = eState::eWaitConfirmSearch;
}

void BattleUnitSelectManager::updateConfirmSearch() {
    using Navi = NavigatorWindow;
    const Navi::eWindowState state = m_CharaWindow ? m_CharaWindow->GetWindowState() : Navi::eWindowState::eClose;
    if (state == Navi::eWindowState::eOpening || state == Navi::eWindowState::eClosing) {
        return m_CharaWindow->UpdateMain();
    }
    const Navi::eAnswer answer = m_CharaWindow ? m_CharaWindow->GetAnswer() : Navi::eAnswer::eClose;
    if (answer != Navi::eAnswer::eSearchStart && answer != Navi::eAnswer::eClose) return;
    SearchStartBanner::Release();
    if (m_CharaWindow) m_CharaWindow->Hide();
    if (answer == Navi::eAnswer::eSearchStart) return kickSearchDecks();
    // Declined: nothing went to the server, and the choice of decks stands.
    SearchDimmer(m_TouchBlocker, false);
    m_State = eState::eMain;
}

void BattleUnitSelectManager::kickSearchDecks() {
    kit::ShowBusy(true);
    m_State = eState::eWaitSearchDecks;
    KickSetDecks(Bind(this, &BattleUnitSelectManager::callbackSearchDecks));
}

void BattleUnitSelectManager::callbackSearchDecks(RDHBase& reply) {
    if (checkSearchError(reply)) return;
    const int deck = getSearchSortieIndex();
    if (!SearchSelected() || deck < 0) return CallbackSetDecks(reply);
    kickSearchStart(deck);
}

int BattleUnitSelectManager::getSearchSortieIndex() const {
    const std::vector<int> decks = m_Choice.CreateSortieUnitIDArray();
    return decks.empty() ? -1 : *std::ranges::min_element(decks);
}

void BattleUnitSelectManager::kickSearchStart(int iSortieIndex) {
    m_State = eState::eWaitStart;
    GameServer::Search::Start(Bind(this, &BattleUnitSelectManager::callbackSearchStart),
                              {.startData = {.search_id = SearchSelected()->m_eID, .deck_id = iSortieIndex}},
                              GameServer::eRetry::None);
}

bool BattleUnitSelectManager::checkSearchError(const RDHBase& reply) {
    if (!Failed(reply)) return false;
    kit::ShowBusy(false);
    // The message takes over the dimmer and the blocker, and lifts them once it has been read: lifted here and asked
    // for again in the same frame, the dimmer would still be fading out and refuse to come back.
    OpenError(reply.IsErrorHappened() ? GameMessage::Get(Msg::SortieCommunicationError)
                                      : eResultExtension::ToMessageString(reply.GetResult()));
    return true;
}

// The deck is away from now on, on the server and in the save; the user record follows it up.
void BattleUnitSelectManager::callbackSearchStart(RDHSearchStart& reply) {
    if (checkSearchError(reply)) return;
    m_searchStart = reply.startResult;
    UserDataManager::Instance().GetSearchManager().Start(reply.startResult);
    LocalSaveDataManager::Instance().Save(0);
    kickPlayerSave();
}

void BattleUnitSelectManager::kickPlayerSave() {
    m_State = eState::eWaitSaveUpload;
    GameServer::Player::Save(Bind(this, &BattleUnitSelectManager::callbackPlayerSave),
                             {.data = UserDataManager::Instance().ExportJson(false)},
                             GameServer::eRetry::DialogRetryAll);
}

void BattleUnitSelectManager::callbackPlayerSave(RDHBase& reply) {
    if (checkSearchError(reply)) return;
    searchStarted();
}

void BattleUnitSelectManager::searchStarted() {
    kit::ShowBusy(false);
    // The message takes over the dimmer and the blocker too.
    m_Modal.OpenMessage(GameMessage::Get(Msg::SearchText_Started_Text, GameMessage::eKeyword::STR1,
                                         SearchManager::GetReturnStr(m_searchStart.search_id, m_searchStart.count)));
    m_State = eState::eSearchStarted;
}

// Once the lord has read when the deck comes back, the screen goes back to the search table.
void BattleUnitSelectManager::updateSearchStarted() {
    if (!m_Modal.MessageDone()) return;
    Leave(kMoveReturn, true);
}

void BattleUnitSelectManager::KickEntryField() {
    kit::ShowBusy(true);
    const auto side = static_cast<GameServer::eSide>(FieldSide());
    GameServer::Battle::Entryfield(
        Bind(this, &BattleUnitSelectManager::CallbackEntryField),
        {.fieldId = Sortie::Pending().regulation->id, .deckIds = m_Choice.CreateSortieUnitIDArray(), .entrySide = side},
        GameServer::eRetry::None);
    m_State = eState::eSetSortie;
}

void BattleUnitSelectManager::CallbackEntryField(RDHBase& reply) {
    using GameServer::eResult;
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) return OpenError(GameMessage::Get(Msg::SortieCommunicationError));
    const eResult result = reply.GetResult();
    switch (result) {
        case eResult::SUCCESS:
            BookNormal(m_Choice.CreateSortieUnitIDArray());
            BattleEntryInfo::settingBGMnumber = kFieldSettingBGM;
            BattleEntryInfo::playBGMnumber = kFieldPlayBGM;
            Sortie::StoreAndSave();
            m_Modal.End();
            return Leave(kMoveBattle, true);
        case eResult::BATTLE_REWARD_NOT_COLLECTED:
            // The earlier battle is settled first; whatever its answer, this entry did not go through.
            GameServer::Battle::Getresult(
                [self = Ref<BattleUnitSelectManager>(this)](RDHBattleGetresult&) {
                    if (self) self->OpenError(GameMessage::Get(Msg::SortieEntryRefused));
                },
                {}, GameServer::eRetry::None);
            return;
        case eResult::BATTLE_FIELD_ENTRY_CLOSEED: return OpenError(GameMessage::Get(Msg::SortieEntryClosed));
        default: return OpenError(eResultExtension::ToMessageString(result));
    }
}

// ---- The entry of a united siege

// A swap of decks goes up first: the entry names the decks by their new numbers.
void BattleUnitSelectManager::raidMultiEntryRequest() {
    kit::ShowBusy(true);
    m_State = eState::eSetSortie;
    const auto enter = [self = Ref<BattleUnitSelectManager>(this)] {
        GameServer::Wtb::Enter(
            Bind(self.Get(), &BattleUnitSelectManager::CallbackRaidMultiEntry),
            {.fieldId = Sortie::Pending().regulation->battle_id, .deckIds = self->m_Choice.CreateSortieUnitIDArray()},
            GameServer::eRetry::None);
    };
    if (!m_bSwapped) return enter();
    KickSetDecks([self = Ref<BattleUnitSelectManager>(this), enter](RDHBase& uploaded) {
        if (Failed(uploaded)) return self->CallbackSetDecks(uploaded);
        enter();
    });
}

void BattleUnitSelectManager::CallbackRaidMultiEntry(RDHBase& reply) {
    kit::ShowBusy(false);
    if (Failed(reply)) {
        const int code = reply.IsErrorHappened() ? -1 : static_cast<int>(reply.GetResult());
        return OpenError(RaidMultiTableManager::GetRaidMultiEntryErrorMessage(code));
    }
    GlobalData::TempBattleEntryInfo& entry = Sortie::Pending();
    entry.battleEntrySide = GlobalData::GetInstance().GetBattleCorps() == PrefParam::eCorps::e_East ? 1 : 2;
    entry.vsCPU = false;
    BookNormal(m_Choice.CreateSortieUnitIDArray());
    BattleEntryInfo::settingBGMnumber = kFieldSettingBGM;
    BattleEntryInfo::playBGMnumber = kFieldPlayBGM;
    Sortie::StoreAndSave();
    m_Modal.End();
    Leave(LobbyMove::kStartRaidMulti, true);
}

void BattleUnitSelectManager::UpdateSetSortie() {
    // Nothing: the replies move the screen on.
}

// ---- The hand-over of a battle against the computer ----

void BattleUnitSelectManager::TransitionVsCPU() {
    m_Modal.End();
    HandOverVsCPU();
    Leave(kMoveBattle, true);
}

void BattleUnitSelectManager::PrepareVsCPU(std::shared_ptr<RDHTypes::Friendship> helper) {
    m_selectedBattleHelper = std::move(helper);
    HandOverVsCPU();
}

void BattleUnitSelectManager::HandOverVsCPU() {
    PlayerDataManager& player = PlayerData();
    const GlobalData::TempBattleEntryInfo& entry = Sortie::Pending();
    const DateTime now = LocalClock::GetNowTime();
    const auto row = cpu_battle_list::Get(entry.regulation->battle_id);
    const std::vector<int> chosen = m_Choice.CreateSortieUnitIDArray();
    BookNormal(chosen);
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    const bool raid = entry.regulation->rb_id > 0;
    if (raid) {
        player.lordUnitData_raid = {};
        slot.regulation->rb_limit_time = now + entry.regulation->rb_limit_span;
        const UserDataManager& user = UserDataManager::Instance();
        const int town = player.selectedTownID;
        if (town >= 0 && town < user.GetCastleDataManagerCount() && user.HasCastleData(town)) {
            const int lordID = user.GetCastleDataManager(town).loadManageID;
            const CardPtr lord = lordID > 0 ? user.GetCardManager().GetCardDataByManageId(lordID) : nullptr;
            if (lord && lord->Param()) player.lordUnitData_raid = {.cardID = lord->cardID, .level = lord->lv};
        }
        player.entryDeckIndex_raid = chosen;
    }
    if (row) {
        slot.enemyAILevel = row->m_enemyAllLevel;
        slot.enemyFactorTypeID = row->m_enemyFactorTypeID;
        slot.playerFactorTypeID = row->m_playerFactorTypeID;
        BattleEntryInfo::settingBGMnumber = row->m_setBGMnumber;
        BattleEntryInfo::playBGMnumber = row->m_playBGMnumber;
    }
    sortie::StoreEntryGear(player, OwnedGear(), m_selectedBattleHelper.get());
    if (m_selectedBattleHelper) {
        player.battleHelper = m_selectedBattleHelper;
        if (Sortie::IsTutorial()) {
            TutorialMainManager::Instance()->gotoNextState();
            slot.regulation->battle_start_date = now - TimeSpan::FromMinutes(1);
            slot.regulation->end_date = now + TimeSpan::FromDays(1);
        } else {
            // The helper rests for a while before the automatic choice offers him again.
            auto& used = GlobalData::GetInstance().m_BattleHelperList;
            const auto same =
                std::ranges::find(used, m_selectedBattleHelper->playerId, &GlobalData::BattleHelperData::userID);
            if (same != used.end())
                same->useTime = now;
            else
                used.push_back({.userID = m_selectedBattleHelper->playerId, .useTime = now});
        }
    } else {
        player.battleHelper.reset();
        if (raid) player.battleHelper_raid.reset();
    }
    slot.battleEntryDecks = sortie::CreateBattleEntryDecks(player, m_Choice, GlobalData::GetInstance().GetDeckNum(),
                                                           player.battleHelper.get());
    // A battle entered from the sortie begins a series afresh.
    player.consecutiveWinNum = 0;
    player.consecutiveTurn = 0;
    player.nextInitialUnits.clear();
    Sortie::StoreAndSave();
}

}  // namespace tw
