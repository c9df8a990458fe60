/*
 * Turns the state of battles, searches, sieges and presents into notices that the platform shows
 * later. Each scheduling method checks its own settings or data and hands a time or a span to
 * SetNotification, whose shorter overloads end in the one that calls the platform and enters the
 * id in m_notificationList. Clear works from that list alone, so the list can be exported and
 * imported to keep notices set in an earlier run within reach. A notice is fixed when it is set;
 * later changes in the game show only after clearing and scheduling again.
 */
#include "game/data/PushNotification.h"

#include <algorithm>

#include "game/core/JsonUtil.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/GameMessage.h"
#include "game/master/SearchParam.h"
#include "messages/notifications.h"
#include "platform/services/Notifications.h"

namespace tw {
namespace {

constexpr const char* kTitle = "たーんうぃっくＨ";
constexpr const char* kSmallIcon = "s_icon";
constexpr const char* kBigIcon = "large";
/// The app's screen that a tapped notice opens.
constexpr const char* kMainActivity = "Tarnwick";
// The hours are the first argument, so this is 72 hours, counted from the moment of scheduling.
constexpr TimeSpan kRemindAfter = TimeSpan(3 * 24, 0, 0);
constexpr TimeSpan kPresentWarning = TimeSpan(24, 0, 0);
constexpr int64_t kMillisecondsPerSecond = 1000;

// A message that the table lacks means no notice at all, rather than an empty one.
void SetIfText(int id, TimeSpan span, GameMessage::eID text) {
    if (const auto message = GameMessage::GetOrNull(text)) PushNotification::SetNotification(id, span, *message);
}

/// The earliest expiry after now in either list; of equal ones the first stays.
std::optional<DateTime> EarliestExpiry(DateTime now) {
    std::optional<DateTime> earliest;
    const GlobalData& session = GlobalData::GetInstance();
    for (const auto* list : {&session.presentList, &session.treasureBoxList}) {
        for (const auto& present : *list) {
            // Null entries and presents already expired are passed over. With expiries 2 hours
            // ago, in 30 hours and in 50 hours, the one in 30 hours is returned; with none ahead
            // the result is empty.
            if (present && present->expireAt > now && (!earliest || present->expireAt < *earliest)) {
                earliest = present->expireAt;
            }
        }
    }
    return earliest;
}

}  // namespace

void PushNotification::Clear() {
    // The ids are copied first because the loop erases from m_notificationList, which would
    // invalidate an iteration over the list itself. Negative ids are neither cancelled nor
    // removed.
    std::vector<int> scheduled;
    std::ranges::copy_if(m_notificationList, std::back_inserter(scheduled), [](int id) { return id >= 0; });
    for (const int id : scheduled) {
        Notifications::CancelNotification(id);
        std::erase(m_notificationList, id);
    }
}

void PushNotification::SetNotification(int id, TimeSpan span, const std::string& message) {
    SetNotification(id, static_cast<int64_t>(span.TotalSeconds()), kTitle, message, kSmallIcon, kBigIcon, 0, true, true,
                    true);
}

// The time is turned into a span from now, so a time already past gives a negative span, which the
// last overload raises to 0.
void PushNotification::SetNotification(int id, DateTime time, const std::string& message) {
    SetNotification(id, LocalClock::CalcTimeDiff(time), message);
}

// A delay below 0 would be a time in the past, which platforms treat as they like; it is due at once instead.
void PushNotification::SetNotification(int id, int64_t delaySeconds, const std::string& title,
                                       const std::string& message, const std::string& smallIcon,
                                       const std::string& bigIcon, uint32_t bgColor, bool sound, bool vibrate,
                                       bool lights) {
    // The platform wants milliseconds: 90 seconds become 90000, and -5 seconds become 0. The mask
    // keeps the lower 24 bits of the colour and drops the top byte.
    Notifications::SetNotification({.id = id,
                                    .delayMilliseconds = std::max<int64_t>(delaySeconds, 0) * kMillisecondsPerSecond,
                                    .title = title,
                                    .message = message,
                                    .sound = sound,
                                    .vibrate = vibrate,
                                    .lights = lights,
                                    .bigIcon = bigIcon,
                                    .smallIcon = smallIcon,
                                    .backgroundColor = bgColor & 0xFFFFFF,
                                    .activity = kMainActivity});
    // An id set twice is entered once, so Clear cancels it once.
    if (std::ranges::find(m_notificationList, id) == m_notificationList.end()) m_notificationList.push_back(id);
}

void PushNotification::SetLocalPushBattle() {
    if (!SystemDataManager::Instance().pushBattleEnd) return;
    // A one-to-one battle is fought while the game is open; only the normal slot's battle runs on without the player.
    BattleEntryInfo::SwitchNormal();
    // The work is a method of its own so that its many early returns all lead back to the
    // RevertSwitch below; returning from here directly would leave the normal slot switched in.
    ScheduleBattleNotices();
    BattleEntryInfo::RevertSwitch();
}

void PushNotification::ScheduleBattleNotices() {
    const BattleEntryInfo::BattleInfo& slot = *BattleEntryInfo::current();
    if (!slot.isEntry || slot.vsCPU || !slot.regulation) return;
    const RDHTypes::BattleRegulation& rule = *slot.regulation;
    const DateTime now = LocalClock::GetNowTime();
    // The end itself still counts as under way; only a later time ends the matter here.
    if (now > rule.battle_end_date) return;
    if (now < rule.battle_start_date) {
        if (const auto text = GameMessage::GetOrNull(Msg::LocalPushBattleStart))
            SetNotification(ID_BATTLE_START, rule.battle_start_date, *text);
        // Before the start there is only the start notice; a turn notice has to wait for a
        // scheduling during the battle.
        return;
    }
    // A real-time turn ends when every side has acted, so its start cannot be foretold.
    if (rule.realtime != 0 || slot.battleEntrySide == 0) return;
    const auto text = GameMessage::GetOrNull(Msg::LocalPushTurnStart);
    if (!text) return;
    // The player's next turn is the one after the other side's.
    const int turn = BattleEntryInfo::nowTurn();
    // If turn 4 is the player's, the next one is 6; if turn 4 is the other side's, it is 5. The
    // current turn is never announced.
    const int next = turn + (BattleEntryInfo::IsMyTurn(turn) ? 2 : 1);
    SetNotification(ID_TURN_START, BattleEntryInfo::getTurnStartTime(next), *text);
}

void PushNotification::SetLocalPushSearch() {
    // This setting is the reverse of the others: true switches the notices off.
    if (SystemDataManager::Instance().nopushSearchEnd) return;
    using Key = GameMessage::eKeyword;
    const SearchManager& searches = UserDataManager::Instance().GetSearchManager();
    const DateTime now = LocalClock::GetNowTime();
    // Looked up once, before the loop. A missing return text skips only the return notices; the
    // battle notices further down have a text and a check of their own.
    const bool hasReturnText = GameMessage::GetOrNull(Msg::SearchText_LocalPush_Return).has_value();
    for (int i = 0; i < searches.IsSearchingDeckNum(); ++i) {
        const auto search = searches.GetSearchingDataFromIndex(i);
        // A search already back must be skipped here, since its past time would otherwise be
        // raised towards now and announced again at every scheduling.
        if (!hasReturnText || !search || search->m_ReturnDate <= now) continue;
        const auto row = SearchParam::Get(search->m_eID);
        // Levels count from 1 and the subtitles from 0, so level 3 takes entry 2. Level 0, a level
        // beyond the list or a missing row gives an empty subtitle.
        const std::string subTitle = row && search->m_iLevel >= 1 && search->m_iLevel <= std::ssize(row->m_SubTitle)
                                         ? row->m_SubTitle[search->m_iLevel - 1]
                                         : "";
        const std::string text = GameMessage::Get(Msg::SearchText_LocalPush_Return,
                                                  {{Key::STR1, PlayerData().GetCommanderName(search->m_iDeckNo)},
                                                   {Key::NUM1, std::to_string(search->m_iLevel)},
                                                   {Key::STR2, subTitle}});
        // Adding the index gives each returning deck an id of its own, so that several returns can
        // be pending together. The extra seconds put the notice a little after the return.
        SetNotification(ID_SEARCH_RETURN + i,
                        LocalClock::CalcTimeDiff(search->m_ReturnDate) + TimeSpan::FromSeconds(SEARCH_ADD_SEC), text);
    }
    if (!GameMessage::GetOrNull(Msg::SearchText_LocalPush_Battle)) return;
    for (int i = 0; i < searches.GetBattleDeckNum(); ++i) {
        const auto search = searches.GetBattleDataFromIndex(i);
        if (!search || search->m_BattleDate <= now) continue;
        SetNotification(ID_SEARCH_BATTLE, search->m_BattleDate,
                        GameMessage::Get(Msg::SearchText_LocalPush_Battle, Key::STR1,
                                         PlayerData().GetCommanderName(search->m_iDeckNo)));
    }
}

void PushNotification::SetLocalPushRemind() {
    // The delay runs from this call, so clearing and scheduling again pushes the reminder back by
    // the full span.
    if (!SystemDataManager::Instance().pushBattleRemind) return;
    const bool isMale = PlayerData().gender == GameServer::eGender::Male;
    SetIfText(ID_REMIND, kRemindAfter, isMale ? Msg::LocalPushRemind1M : Msg::LocalPushRemind1F);
}

// The siege times are the server's, so they are measured against the game clock, not the device's.
void PushNotification::SetLocalPushRaidMulti() {
    // wtbUnlock is not saved, so after a start it stays 0, and no siege is announced, until the
    // server's player record has been imported.
    if (PlayerData().wtbUnlock == 0 || !SystemDataManager::Instance().pushBattleTurn) return;
    const auto& login = GlobalData::GetInstance().playerLogin();
    if (!login) return;
    const DateTime now = LocalClock::GetNowTime();
    for (const auto& siege : login->battle_castle_info) {
        if (siege.entry_start_at > now) {
            SetNotification(ID_MULTI_BEFORE_START, siege.entry_start_at, GameMessage::Get(Msg::LocalPushStartTime));
        }
    }
    // Entry and battle start are tested separately: a siege whose entry is already open gets no
    // entry notice but can still have its start announced.
    for (const auto& siege : login->battle_castle_info) {
        if (siege.start_at > now) {
            SetNotification(ID_MULTI_START, siege.start_at, GameMessage::Get(Msg::LocalPushOpenTime));
        }
    }
}

void PushNotification::SetLocalPushPresent() {
    const std::optional<DateTime> expiry = EarliestExpiry(LocalClock::GetNowTime());
    // A present expiring in 30 hours is announced in 6. One expiring in 5 hours gives a time 19
    // hours past, which SetNotification makes due at once.
    if (expiry) SetNotification(ID_PRESENT, *expiry - kPresentWarning, GameMessage::Get(Msg::LocalPushGetPresent));
}

std::string PushNotification::ExportJson() {
    return JsonUtil::ExportList(m_notificationList);
}

void PushNotification::ImportJson(const std::optional<std::string>& notification) {
    // An absent text keeps the present list, while a given one replaces it entirely. Ids set
    // before the import and not in the text are then no longer known to Clear.
    if (notification) m_notificationList = JsonUtil::ImportList(*notification);
}

}  // namespace tw
