/*
 * Runs the battle balloon as a state machine. Each frame UpdateMain picks one path: the raid, the
 * one-to-one entry or the field battle. That path reads the battle store, then sets a look, writes
 * the countdown or sends a request. A request leaves the state at eWaitCallback until its callback
 * sets the next one, sometimes after a chain of further requests. The store is global and has one
 * current slot, so code that reads it through B's static getters has to run inside OnNormal or
 * OnSingle.
 */
#include "game/castle/hud/CastleBattleBalloonController.h"

#include <fmt/format.h>

#include "base/MathFunc.h"
#include "engine/Time.h"
#include "game/api/PsbApi.h"
#include "game/core/LocalClock.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/ui/ScreenKit.h"
#include "messages/castle_balloons.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using B = BattleEntryInfo;

/// The back's height for a state with a countdown, and for one with the title alone.
constexpr float kTallBack = 130;
constexpr float kShortBack = 96;
constexpr const char* kRaidPrefix = "あと";
constexpr int kSettingMusic = 7;
constexpr int kBattleMusic = 10;

// CallbackPsbNow has an outcome for each of these: closed ends the balloon, not started and the
// two turn-advance codes count as a running battle, and abort and not-exist drop the entry.
const GameServer::SilentErrors kPsbNowErrors = {
    GameServer::eResult::BATTLE_FIELD_CLOSED,      GameServer::eResult::BATTLE_FIELD_ABORT,
    GameServer::eResult::BATTLE_FIELD_NOT_STARTED, GameServer::eResult::PSBATTLE_ADVANCE_FAILED,
    GameServer::eResult::BATTLE_FIELD_NOT_EXIST,   GameServer::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING};
// In CallbackPSEntryField a duplicate entry goes on to the match inquiry and PSBATTLE_MATCHING
// leads to a cancel; the other codes here drop the entry.
const GameServer::SilentErrors kEnterErrors = {
    GameServer::eResult::PSBATTLE_MATCHING,        GameServer::eResult::BATTLE_ENTRY_CANT_DUPLICATE,
    GameServer::eResult::PSBATTLE_MATCHING_FAILED, GameServer::eResult::BATTLE_FIELD_ENTRY_FULL,
    GameServer::eResult::BATTLE_ENTRY_DECK_EMPTY,  GameServer::eResult::PSBATTLE_NOT_OPEN};
const GameServer::SilentErrors kMatchErrors = {
    GameServer::eResult::PSBATTLE_MATCHING, GameServer::eResult::PSBATTLE_MATCHING_FAILED,
    GameServer::eResult::BATTLE_FIELD_CLOSED, GameServer::eResult::BATTLE_FIELD_ABORT};
// Only the first code sends CallbackPSCancel back to the match inquiry; after the other two the
// entry is forgotten.
const GameServer::SilentErrors kCancelErrors = {GameServer::eResult::BATTLE_ENTRY_CANNOT_CANCEL,
                                                GameServer::eResult::BATTLE_FIELD_ENTRY_CLOSEED,
                                                GameServer::eResult::BATTLE_FIELD_NOT_EXIST};

void SaveUser() {
    LocalSaveDataManager::Instance().Save(0);
}

/// Reads one slot of the battle store, and leaves the current slot as it was.
template <class Work>
auto OnNormal(Work work) {
    B::SwitchNormal();
    // The destructor runs once work() has produced its result, so the former slot comes back on
    // every way out, early returns and exceptions included.
    struct Revert {
        ~Revert() { B::RevertSwitch(); }
    } revert;
    return work();
}

// The same for the one-to-one slot. The switch ends with this call, so a reply that arrives later
// must switch again for itself, as CallbackPSMatchField does.
template <class Work>
auto OnSingle(Work work) {
    B::SwitchSingle();
    struct Revert {
        ~Revert() { B::RevertSwitch(); }
    } revert;
    return work();
}

}  // namespace

DEFINE_COMPONENT(CastleBattleBalloonController) {
    BINDS(m_SpriteBack, m_LabelTitle, m_HourObject, m_LabelHourNum);
    // Chooses the raid path in UpdateMain; nothing in this class changes it afterwards.
    SETTINGS(m_raidBalloon);
}

std::string CastleBattleBalloonController::CountdownText(TimeSpan span) {
    return LocalClock::CountdownText(span);
}

// ---- Showing

void CastleBattleBalloonController::Disp() {
    // Cleared before UpdateMain, which may ask for the side within this very call and set the flag
    // again. Clearing it afterwards would let a second question go out.
    m_bAskedTurnInfo = false;
    // UpdateSingle sends its request only from eSetup, and eEnd is left only through here, so a
    // new showing has to start from this state.
    SetState(eState::eSetup);
    Object()->SetActive(true);
    UpdateMain();
}

void CastleBattleBalloonController::Hide() {
    SetState(eState::eIdle);
    // Drops a waiting re-ask, so that it cannot fire for a balloon that is no longer shown.
    m_RegetWait = -1;
    Object()->SetActive(false);
}

void CastleBattleBalloonController::Setup() {
    if (m_HourObject) m_HourObject->SetActive(true);
    Hide();
}

// Touches only the countdown, neither m_State nor the back, so the next SetState that sets a look
// overrides it.
void CastleBattleBalloonController::SetDispState(eDispState state) {
    if (m_HourObject) m_HourObject->SetActive(state == eDispState::eHour);
}

void CastleBattleBalloonController::SetState(eState state) {
    m_State = state;
    // A turn countdown makes sense only with a known side and a regulation whose realtime is 0.
    // Otherwise eFriend and eEnemy are stored in m_State but drawn as eSetup: with side 0, eFriend
    // gets the back of 96 and no countdown.
    const bool byTheClock = B::regulation() && B::regulation()->realtime == 0 && B::battleEntrySide() != 0;
    if ((state == eState::eFriend || state == eState::eEnemy) && !byTheClock) state = eState::eSetup;
    switch (state) {
        case eState::eSetup:
        case eState::eInBattle: return SetLook(kShortBack, Msg::CastleBattle_Text_RealTime, BATTLE_END_TEXT_POS, false);
        case eState::eBefore: return SetLook(kTallBack, Msg::CastleBattle_Text_PreStart, DEFAULT_TEXT_POS, true);
        case eState::eFriend: return SetLook(kTallBack, Msg::CastleBattle_Text_PlayerTurn, DEFAULT_TEXT_POS, true);
        case eState::eEnemy: return SetLook(kTallBack, Msg::CastleBattle_Text_EnemyTurn, DEFAULT_TEXT_POS, true);
        case eState::eEnd: return SetLook(kShortBack, Msg::CastleBattle_Text_End, BATTLE_END_TEXT_POS, false);
        // These keep the present look: a wait should not make the balloon flicker, and UpdateRaid
        // writes the raid's title and countdown itself.
        case eState::eIdle:
        case eState::eWaitCallback:
        case eState::eRaid: return;
    }
}

void CastleBattleBalloonController::SetLook(float height, GameMessage::eID title, Vector3 titlePos, bool countdown) {
    if (m_SpriteBack) m_SpriteBack->Object()->SetLocalScaleY(height);
    if (m_LabelTitle) {
        m_LabelTitle->SetText(GameMessage::Get(title));
        m_LabelTitle->Object()->SetLocalPosition(titlePos);
    }
    if (m_HourObject) m_HourObject->SetActive(countdown);
}

// ---- Each frame

void CastleBattleBalloonController::Update() {
    UpdateReget();
    UpdateMain();
}

void CastleBattleBalloonController::UpdateMain() {
    if (m_raidBalloon) return UpdateRaid();
    // A one-to-one entry goes before the field battle, which is not looked at while this flag is
    // set.
    if (B::single().isEntry) return UpdateSingle();
    UpdateEastWest();
}

void CastleBattleBalloonController::UpdateRaid() {
    PlayerDataManager& player = UserDataManager::Instance().GetPlayerDataManager();
    const BattleRegulationStructure& raid = player.battleRegulation_raid;
    // The title and countdown row are set once on entering eRaid; only the remaining time is
    // rewritten each frame.
    if (m_State != eState::eRaid) {
        SetState(eState::eRaid);
        if (m_LabelTitle) m_LabelTitle->SetText(GameMessage::Get(Msg::CastleRaidBattle_Text));
        if (m_HourObject) m_HourObject->SetActive(true);
    }
    const TimeSpan left = raid.rb_limit_time - LocalClock::GetNowTime();
    if (m_LabelHourNum) m_LabelHourNum->SetText(kRaidPrefix + CountdownText(left));
    // Both conditions must hold to go on. Exactly zero time left already counts as over, and a
    // record that was closed elsewhere ends the balloon before its time.
    if (left > TimeSpan() && player.GetRaidData(raid.rb_id).open) return;

    // The raid is over: close it, and empty its part of the player record.
    Hide();
    // There may be no record for this raid, and one with a mission_id other than 0 keeps its deck
    // and its open flag.
    if (BattleUtil::RaidData* record = player.FindRaidData(raid.rb_id); record && record->mission_id == 0) {
        record->deck_index = 0;
        record->open = false;
    }
    OnNormal([] {
        B::SetVsCPU(true);
        B::Clear(true, true);
    });
    SaveUser();
    // Comes last, so that the store is read from the player record after the raid has been closed
    // in it.
    B::LoadFromPlayerData();
}

void CastleBattleBalloonController::UpdateSingle() {
    // One request per showing: the state leaves eSetup below, and from then on only the replies
    // move it.
    if (m_State != eState::eSetup) return;
    OnSingle([this] {
        const RDHTypes::BattleRegulation& rule = *B::regulation();
        // The id is the field's id from the match reply. With 0 no field is known yet, so the
        // entry is sent and followed by the match inquiry; once CallbackPSMatchField has stored
        // the id, the next Disp only asks for the field's state.
        if (rule.id != 0) return KickPsbNow();
        const auto callback = Bind(this, &CastleBattleBalloonController::CallbackPSEntryField);
        if (rule.isSpecified) {
            // The rival's id is kept scrambled in the player record and has to be unscrambled for
            // the request.
            const uint32_t rival = UserDataManager::Instance().GetPlayerDataManager().singleTargetID;
            GameServer::Psb::Private_Enter(callback,
                                           {.sec = 0,
                                            .rivalId = static_cast<int>(SystemDataManager::DescramblePlayerID(rival)),
                                            .deckIds = B::deckIDs(),
                                            .regulationId = rule.battle_id},
                                           GameServer::eRetry::DialogRetry, [] {
                                               // A named rival may not exist, which an open entry
                                               // cannot run into. The shared list is copied and
                                               // extended here, and the reply ends in
                                               // ForgetSingleEntry.
                                               GameServer::SilentErrors errors = kEnterErrors;
                                               errors.push_back(GameServer::eResult::PLAYER_NOT_FOUND);
                                               return errors;
                                           }());
        } else {
            GameServer::Psb::Enter(callback, {.sec = 0, .deckIds = B::deckIDs(), .regulationId = rule.battle_id},
                                   GameServer::eRetry::DialogRetry, kEnterErrors);
        }
    });
    SetState(eState::eWaitCallback);
}

void CastleBattleBalloonController::UpdateEastWest() {
    OnNormal([this] {
        if (B::getBattleEndTime() < LocalClock::GetNowTime()) {
            if (m_State != eState::eEnd) SetState(eState::eEnd);
            return;
        }
        // eEnd holds until the next Disp, even if the server reported the end before the end time
        // in the store has passed.
        if (m_State == eState::eEnd) return;
        const int turn = B::nowTurn();
        if (turn != 0) {
            // A question is out or a re-ask is waiting; going on would send another one each
            // frame.
            if (m_State == eState::eWaitCallback) return;
            if (B::battleEntrySide() == 0) {
                // The side is asked for once per showing. A reply that leaves it unknown would otherwise send the
                // question again after every answer.
                if (!m_bAskedTurnInfo) return KickGetTurnInfo();
            } else {
                SetTurnState();
            }
        } else if (m_State != eState::eBefore) {
            SetState(eState::eBefore);
        }
        // Counts to the start of the following turn: before the battle turn is 0, so the target is
        // the start of turn 1, and during turn 3 it is the start of turn 4.
        if (m_LabelHourNum)
            m_LabelHourNum->SetText(CountdownText(B::getTurnStartTime(turn + 1) - LocalClock::GetNowTime()));
    });
}

// Reads the turn from the current slot, so callers wrap it in OnNormal.
void CastleBattleBalloonController::SetTurnState() {
    const eState state = B::IsMyTurn(B::nowTurn()) ? eState::eFriend : eState::eEnemy;
    if (m_State != state) SetState(state);
}

void CastleBattleBalloonController::UpdateReget() {
    if (m_RegetWait < 0) return;
    // The wait disarms itself by passing below 0: with 0.010 s left and a frame of 0.016 s it
    // becomes -0.006, the request goes out, and the next frame returns at the check above.
    m_RegetWait -= Time::Delta();
    if (m_RegetWait >= 0) return;
    if (B::single().isEntry) {
        OnSingle([this] { KickPsbNow(); });
    } else {
        OnNormal([this] { KickGetTurnInfo(); });
    }
}

// Calling this while a wait is running starts a new one in its place.
void CastleBattleBalloonController::RegetTurnInfo() {
    m_RegetWait = MathFunc::RandomRange(REGET_WAIT_MIN, REGET_WAIT_MAX);
}

// ---- Requests

void CastleBattleBalloonController::KickGetTurnInfo() {
    // The flag holds back only UpdateEastWest. The delayed re-ask calls this without looking at
    // it, so it can repeat for as long as the server is advancing the turn.
    m_bAskedTurnInfo = true;
    kit::ShowBusy(true, false);
    GameServer::Battle::Getturninfo(Bind(this, &CastleBattleBalloonController::CallbackGetTurnInfo),
                                    {.fieldId = B::battleFieldId()}, GameServer::eRetry::None);
    SetState(eState::eWaitCallback);
}

// battleFieldId() comes from the current slot, so this must be called inside OnSingle.
void CastleBattleBalloonController::KickPsbNow() {
    GameServer::Psb::Now(Bind(this, &CastleBattleBalloonController::CallbackPsbNow), {.fieldId = B::battleFieldId()},
                         GameServer::eRetry::None, kPsbNowErrors);
}

void CastleBattleBalloonController::KickInquireMatchingResults() {
    GameServer::Psb::Match(Bind(this, &CastleBattleBalloonController::CallbackPSMatchField), {.debug = 0},
                           GameServer::eRetry::DialogRetry, kMatchErrors);
}

void CastleBattleBalloonController::KickPSCancel() {
    GameServer::Psb::Cancel(Bind(this, &CastleBattleBalloonController::CallbackPSCancel),
                            GameServer::eRetry::DialogRetry, kCancelErrors);
}

// The cleared entry must reach the player record before the save, or the old entry would be
// written out again. In eIdle UpdateSingle sends nothing more until the next Disp.
void CastleBattleBalloonController::ForgetSingleEntry() {
    B::single().Clear(false, false);
    B::StoreToPlayerData();
    SaveUser();
    SetState(eState::eIdle);
}

// ---- Replies

void CastleBattleBalloonController::CallbackGetTurnInfo(RDHBase& base) {
    using GameServer::eResult;
    // Done before any return, so that each outcome takes down the busy sign that KickGetTurnInfo
    // put up.
    kit::ShowBusy(false);
    // With the side still unknown, the plain battle look stays: m_bAskedTurnInfo keeps
    // UpdateEastWest from asking again.
    if (base.IsErrorHappened()) return SetState(eState::eInBattle);
    switch (base.GetResult()) {
        case eResult::SUCCESS: {
            const auto& reply = static_cast<RDHBattleGetturninfo&>(base);
            const int self = SystemDataManager::Instance().playerID;
            // The player's own unit among the initial units tells which side was entered.
            const auto unit = std::ranges::find(reply.initial_units, self, &RDHTypes::BattleUnitData::playerId);
            if (unit == reply.initial_units.end()) return;
            const B::eSide side = unit->side == GameServer::eSide::East ? B::eSide::East : B::eSide::West;
            // Once the side is stored, UpdateEastWest tells the turns apart from the store alone
            // and needs no further request.
            B::normal().battleEntrySide = static_cast<int>(side);
            return OnNormal([this] { SetTurnState(); });
        }
        case eResult::BATTLE_FIELD_NOT_STARTED: return SetState(eState::eFriend);
        // The state stays at eWaitCallback meanwhile, which keeps UpdateEastWest quiet until the
        // re-ask.
        case eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING: return RegetTurnInfo();
        default: return SetState(eState::eEnd);
    }
}

void CastleBattleBalloonController::CallbackPsbNow(RDHBase& base) {
    using GameServer::eResult;
    kit::ShowBusy(false);
    if (base.IsErrorHappened()) return SetState(eState::eInBattle);
    switch (base.GetResult()) {
        case eResult::SUCCESS:
        case eResult::BATTLE_FIELD_NOT_STARTED:
        case eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING:
        case eResult::PSBATTLE_ADVANCE_FAILED: return SetState(eState::eInBattle);
        case eResult::BATTLE_FIELD_CLOSED: return SetState(eState::eEnd);
        default: return ForgetSingleEntry();
    }
}

void CastleBattleBalloonController::CallbackPSEntryField(RDHBase& base) {
    using GameServer::eResult;
    switch (base.GetResult()) {
        case eResult::SUCCESS:
        // Already being entered is as good as a success: both go on to ask for the match.
        case eResult::BATTLE_ENTRY_CANT_DUPLICATE: return KickInquireMatchingResults();
        // Tries to withdraw first. If the server refuses, CallbackPSCancel returns to the match
        // inquiry; any other answer forgets the entry.
        case eResult::PSBATTLE_MATCHING: return KickPSCancel();
        default: return ForgetSingleEntry();
    }
}

void CastleBattleBalloonController::CallbackPSMatchField(RDHBase& base) {
    using GameServer::eResult;
    switch (base.GetResult()) {
        case eResult::SUCCESS: {
            const auto& reply = static_cast<RDHPsbMatch&>(base);
            OnSingle([&reply] {
                // The regulation is replaced first, since the field id is written into it and
                // would be lost the other way round. StoreToPlayerData follows the last change,
                // and the save comes after that.
                B::SetRegulation(BattleRegulations::makeBattleRegulation(reply.regulation));
                B::regulation()->id = reply.fieldId;
                B::settingBGMnumber = kSettingMusic;
                B::playBGMnumber = kBattleMusic;
                B::SetIsEntry(true);
                B::StoreToPlayerData();
            });
            SaveUser();
            return SetState(eState::eInBattle);
        }
        case eResult::BATTLE_FIELD_CLOSED:
        // The entry itself is kept here; only the balloon shows the end.
        case eResult::BATTLE_FIELD_ABORT: return SetState(eState::eEnd);
        case eResult::PSBATTLE_MATCHING: return KickPSCancel();
        default: return;
    }
}

void CastleBattleBalloonController::CallbackPSCancel(RDHBase& base) {
    if (base.GetResult() == GameServer::eResult::BATTLE_ENTRY_CANNOT_CANCEL) return KickInquireMatchingResults();
    ForgetSingleEntry();
}

}  // namespace tw
