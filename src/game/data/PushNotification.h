#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"

namespace tw {

/// Reminds the player, while the game is in the background, of what happens at known times. The notices are
/// scheduled when the game goes to the background or quits, and all cancelled while it runs. The ids scheduled are
/// kept in the user save, so that a later start can cancel them.
class PushNotification {
public:
    static constexpr int ID_BATTLE_START = 100;
    static constexpr int ID_TURN_START = 110;
    /// Plus the index of the searching deck.
    static constexpr int ID_SEARCH_RETURN = 120;
    static constexpr int ID_SEARCH_BATTLE = 130;
    static constexpr int ID_REMIND = 140;
    static constexpr int ID_MULTI_BEFORE_START = 150;
    static constexpr int ID_MULTI_START = 160;
    static constexpr int ID_PRESENT = 170;
    static constexpr double SEARCH_ADD_SEC = 30;

    /// Cancels every notice scheduled so far.
    static void Clear();

    // One kind each, when the player's settings and the game's state call for it.
    static void SetLocalPushBattle();
    static void SetLocalPushSearch();
    static void SetLocalPushRemind();
    static void SetLocalPushRaidMulti();
    static void SetLocalPushPresent();

    /// Due after the span, with the standard title and icons. A span below 0 is due at once.
    static void SetNotification(int id, TimeSpan span, const std::string& message);
    /// Due at a time of the game clock.
    static void SetNotification(int id, DateTime time, const std::string& message);
    static void SetNotification(int id, int64_t delaySeconds, const std::string& title, const std::string& message,
                                const std::string& smallIcon, const std::string& bigIcon, uint32_t bgColor, bool sound,
                                bool vibrate, bool lights);

    /// The ids scheduled, as a JSON array.
    static std::string ExportJson();
    /// Replaces the ids by those of a JSON array; no text leaves them. Throws JsonError for a malformed text.
    static void ImportJson(const std::optional<std::string>& notification);
    static const std::vector<int>& GetScheduledIds() { return m_notificationList; }

private:
    /// The notices of the battle of the current slot.
    static void ScheduleBattleNotices();

    static inline std::vector<int> m_notificationList;
};

}  // namespace tw
