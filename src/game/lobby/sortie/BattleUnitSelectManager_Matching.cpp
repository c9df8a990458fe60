// The one-to-one matching: the entry is sent again before each look for a rival, at a pace that slows after twenty
// seconds, until a battle is made, the lord cancels or the server refuses.
#include "engine/Time.h"
#include "game/api/PsbApi.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/lobby/sortie/BattleUnitSelectManager.h"
#include "game/lobby/sortie/SortieSupport.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "messages/sortie.h"

namespace tw {

namespace {

// Wait in seconds before looking again when a cancel was refused.
constexpr float kLookAgainIn = 1.0f;
/// The cancel button comes after a moment, so that a hasty second tap of the start does not cancel.
constexpr float kCancelDelay = 3.0f;
// Small but not negative: a negative timer means that no look is due.
constexpr float kCancelSoon = 0.1f;

/// The rival is typed in the form that the profile shows.
int RivalID() {
    // The stored ID is turned back into the plain one, which the private entry sends as the
    // rival's.
    return static_cast<int>(
        SystemDataManager::DescramblePlayerID(UserDataManager::Instance().GetPlayerDataManager().singleTargetID));
}

}  // namespace

// Resets what an earlier matching may have left, fills the single slot and sends the first entry.
// The slot must be filled before SendEntry, which reads the decks and the regulation back from
// BattleEntryInfo.
void BattleUnitSelectManager::KickJoinLobby() {
    // The dimmer that the confirmation left up stays behind the lobby's panel until a battle is made, the lord has
    // withdrawn or a message has been read.
    m_requestCancelAfterMatch = m_skipEntry = false;
    // Below zero the timer is off. The first look follows the entry's reply, and only a reply that
    // finds no rival yet starts the timer.
    m_requestRetryJoinLobbyTimer = -1;
    m_State = eState::eWaitMatching;
    m_PanelMatching->SetActive(true);
    m_ButtonCancel->SetActive(false);
    m_CancelShownIn = kCancelDelay;
    m_TouchBlocker->SetActive(true);
    m_entryElapsedTime = 0;
    const GlobalData::TempBattleEntryInfo& entry = Sortie::Pending();
    m_LabelMatchingTitle->SetPlainText(entry.regulation->name);
    BattleEntryInfo::SwitchSingle();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    slot.battleEntrySide = entry.battleEntrySide;
    slot.regulation = entry.regulation;
    slot.deckIDs = m_Choice.CreateSortieUnitIDArray();
    slot.isEntry = true;
    Sortie::StoreAndSave();
    SendEntry(0);
}

// Sends the first entry and each repeated one, with the whole seconds waited so far. A regulation
// marked as specified goes to the private entry with the rival's ID, any other to the open one;
// both answer to CallbackPSEntryField.
void BattleUnitSelectManager::SendEntry(int sec) {
    kit::ShowBusy(true);
    const std::vector<int> decks = BattleEntryInfo::deckIDs();
    const int regulationID = Sortie::Pending().regulation->battle_id;
    const auto callback = Bind(this, &BattleUnitSelectManager::CallbackPSEntryField);
    using enum GameServer::eResult;
    if (BattleEntryInfo::regulation() && BattleEntryInfo::regulation()->isSpecified) {
        GameServer::Psb::Private_Enter(
            callback, {.sec = sec, .rivalId = RivalID(), .deckIds = decks, .regulationId = regulationID},
            GameServer::eRetry::DialogRetry,
            {PSBATTLE_MATCHING, BATTLE_ENTRY_CANT_DUPLICATE, PSBATTLE_MATCHING_FAILED, BATTLE_FIELD_ENTRY_FULL,
             BATTLE_FIELD_ENTRY_CLOSEED, PSBATTLE_NOT_OPEN, PLAYER_NOT_FOUND, INVALID_TARGET_PLAYER,
             PSBATTLE_UNIT_ID_DUPLICATION});
        return;
    }
    GameServer::Psb::Enter(
        callback, {.sec = sec, .deckIds = decks, .regulationId = regulationID}, GameServer::eRetry::DialogRetry,
        {PSBATTLE_MATCHING, BATTLE_ENTRY_CANT_DUPLICATE, PSBATTLE_MATCHING_FAILED, BATTLE_FIELD_ENTRY_FULL,
         BATTLE_FIELD_ENTRY_CLOSEED, PSBATTLE_NOT_OPEN, PSBATTLE_UNIT_ID_DUPLICATION});
}

void BattleUnitSelectManager::UpdateWaitMatching() {
    if (m_CancelShownIn > 0 && (m_CancelShownIn -= Time::Delta()) <= 0) m_ButtonCancel->SetActive(true);
    if (GameServer::IsCalcRequest() || m_requestRetryJoinLobbyTimer < 0) return;
    m_requestRetryJoinLobbyTimer -= Time::Delta();
    if (m_requestRetryJoinLobbyTimer < 0) KickRetryJoinLobby();
}

void BattleUnitSelectManager::KickRetryJoinLobby() {
    m_PanelMatching->SetActive(true);
    m_TouchBlocker->SetActive(true);
    // Set after a refused cancel. It holds for one round, which asks for the result without
    // entering again; later rounds send the entry as usual.
    if (std::exchange(m_skipEntry, false)) return KickInquireMatchingResults();
    // The fraction is cut off: 7.9 seconds are sent as 7.
    SendEntry(static_cast<int>(m_entryElapsedTime));
}

void BattleUnitSelectManager::KickInquireMatchingResults() {
    kit::ShowBusy(true);
    GameServer::Psb::Match(Bind(this, &BattleUnitSelectManager::CallbackPSMatchField), {.debug = 0},
                           GameServer::eRetry::DialogRetry,
                           {GameServer::eResult::PSBATTLE_MATCHING, GameServer::eResult::PSBATTLE_MATCHING_FAILED});
}

// Decides whether the round goes on to ask for a rival or the matching ends with a message.
void BattleUnitSelectManager::CallbackPSEntryField(RDHBase& reply) {
    using GameServer::eResult;
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) return LeaveLobbyWithError(GameMessage::Get(Msg::SortieCommunicationError));
    switch (reply.GetResult()) {
        // An entry already made or already matching is as good as a new one. Since the entry is
        // repeated each round, these answers belong to the normal course.
        case eResult::SUCCESS:
        case eResult::BATTLE_ENTRY_CANT_DUPLICATE:
        case eResult::PSBATTLE_MATCHING: return KickInquireMatchingResults();
        case eResult::BATTLE_FIELD_ENTRY_FULL: return LeaveLobbyWithError(GameMessage::Get(Msg::BattleEntryFailed));
        case eResult::BATTLE_FIELD_ENTRY_CLOSEED: return LeaveLobbyWithError(GameMessage::Get(Msg::BattleEntryClosed));
        // The flag is handed on to OpenError as returnAfter; the other refusals leave it at its
        // default.
        case eResult::PSBATTLE_NOT_OPEN: return LeaveLobbyWithError(GameMessage::Get(Msg::BattleNotOpen), true);
        case eResult::PSBATTLE_MATCHING_FAILED: return LeaveLobbyWithError(GameMessage::Get(Msg::BattleMatchingFailed));
        case eResult::PSBATTLE_UNIT_ID_DUPLICATION:
            return LeaveLobbyWithError(GameMessage::Get(Msg::SortieSameCommander));
        // Reached, among others, by the private entry's PLAYER_NOT_FOUND and
        // INVALID_TARGET_PLAYER, which have no case of their own.
        default: return LeaveLobbyWithError(eResultExtension::ToMessageString(reply.GetResult()));
    }
}

void BattleUnitSelectManager::CallbackPSMatchField(RDHPsbMatch& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened()) return LeaveLobbyWithError(GameMessage::Get(Msg::SortieCommunicationError));
    switch (sortie::MatchOutcome(reply.GetResult(), reply.regulation.map_id)) {
        case sortie::eMatchOutcome::eStillMatching:
            // A cancel is acted on only while no rival is found. If this same reply brings a
            // battle, the battle goes ahead. Clearing the flag lets the lord ask again should the
            // server refuse.
            if (std::exchange(m_requestCancelAfterMatch, false)) return KickCancelLobby();
            m_requestRetryJoinLobbyTimer = sortie::NextMatchingSpan(m_entryElapsedTime);
            return;
        case sortie::eMatchOutcome::eFailed: return LeaveLobbyWithError(GameMessage::Get(Msg::BattleMatchingFailed));
        case sortie::eMatchOutcome::eRefused:
            return LeaveLobbyWithError(eResultExtension::ToMessageString(reply.GetResult()));
        case sortie::eMatchOutcome::eMade: break;
    }
    // Set before anything else, as KickCancelLobby does nothing in this state.
    m_State = eState::eGoToBattle;
    const GlobalData::TempBattleEntryInfo& entry = Sortie::Pending();
    std::shared_ptr<RDHTypes::BattleRegulation> regulation = BattleRegulations::makeBattleRegulation(reply.regulation);
    // The regulation is built anew from the reply and carries the field's ID, which names the
    // battle that was made.
    regulation->id = reply.fieldId;
    GlobalData::GetInstance().tempBattleEntryInfo->regulation = regulation;
    // The slot still describes the entry, so it is cleared and filled again with the server's
    // regulation before it is saved.
    BattleEntryInfo::SwitchSingle();
    BattleEntryInfo::Clear(false, false);
    BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    slot.battleEntrySide = entry.battleEntrySide;
    slot.regulation = regulation;
    slot.vsCPU = entry.vsCPU;
    slot.deckIDs = m_Choice.CreateSortieUnitIDArray();
    slot.isEntry = true;
    BattleEntryInfo::settingBGMnumber = kFieldSettingBGM;
    BattleEntryInfo::playBGMnumber = kFieldPlayBGM;
    Sortie::StoreAndSave();
    m_PanelMatching->SetActive(false);
    m_Modal.End();
    // As for every other battle, the curtain closes before the lobby is left: the battle loads behind it and opens it
    // on its board, which would otherwise stand empty, with only the busy mark, until its first turn is read.
    Leave(kMoveBattle, true);
}

void BattleUnitSelectManager::OnClickCancelButton() {
    if (m_requestCancelAfterMatch) return;
    m_requestCancelAfterMatch = true;
    // The cancel goes with the next look for a rival, which comes soon.
    if (!GameServer::IsCalcRequest()) m_requestRetryJoinLobbyTimer = kCancelSoon;
}

void BattleUnitSelectManager::KickCancelLobby() {
    using GameServer::eResult;
    if (m_State == eState::eGoToBattle) return;
    kit::ShowBusy(true);
    // The callback holds a Ref and tests it, since the screen may be gone when the reply comes.
    GameServer::Psb::Cancel(
        [self = Ref<BattleUnitSelectManager>(this)](RDHBattleCancel& reply) {
            if (self) self->CallbackPSCancel(reply);
        },
        GameServer::eRetry::DialogRetry,
        {eResult::BATTLE_ENTRY_CANNOT_CANCEL, eResult::BATTLE_FIELD_ENTRY_CLOSEED, eResult::BATTLE_FIELD_NOT_EXIST});
}

void BattleUnitSelectManager::CallbackPSCancel(RDHBase& reply) {
    using GameServer::eResult;
    kit::ShowBusy(false);
    // A failed request is folded into ERROR, which takes the same way out as a successful cancel:
    // the matching ends on this side.
    const eResult result = reply.IsErrorHappened() ? eResult::ERROR : reply.GetResult();
    // An entry that can no longer be withdrawn may still have found a rival: look once more.
    if (result == eResult::BATTLE_ENTRY_CANNOT_CANCEL || result == eResult::BATTLE_FIELD_ENTRY_CLOSEED) {
        m_skipEntry = true;
        // The state stays eWaitMatching, so UpdateWaitMatching counts this down and
        // KickRetryJoinLobby sends only the look.
        m_requestRetryJoinLobbyTimer = kLookAgainIn;
        return;
    }
    LeaveLobby();
    m_Modal.End();
    m_State = eState::eMain;
}

// Clears and saves the entry, hides the panel and stops the timer. It leaves the modal and the
// state alone; each caller settles those in its own way.
void BattleUnitSelectManager::LeaveLobby() {
    BattleEntryInfo::SwitchSingle();
    BattleEntryInfo::Clear(false, false);
    Sortie::StoreAndSave();
    m_PanelMatching->SetActive(false);
    m_TouchBlocker->SetActive(false);
    m_requestRetryJoinLobbyTimer = -1;
}

void BattleUnitSelectManager::LeaveLobbyWithError(const std::string& text, bool returnAfter) {
    // The matching is taken down first, so that the message does not stand over a running retry
    // timer.
    LeaveLobby();
    OpenError(text, returnAfter);
}

}  // namespace tw
