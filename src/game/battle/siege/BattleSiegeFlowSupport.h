// What the siege flow's files share, inside this folder only: the texts and pauses that more than one of them uses,
// and the callbacks that reach the flow through the battle screen.
#pragma once

#include <functional>

#include "base/DateTime.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/net/GameServer.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadingIndicater.h"

namespace tw::siegeflow {

using GameServer::eAct;
using GameServer::eResult;
using GameServer::eWTBattleStatus;
using RDHTypes::WTBHistory;
using RDHTypes::WTBUnitData;

inline constexpr const char* kSentAway = "強制退場となりました\n城下町へ帰還します";
inline constexpr const char* kRetryToTown =
    "通信エラーが発生しました。\n再試行しますか？\n※いいえを選ぶと城下町へ戻ります。";
/// The device ends a turn this long before the server does, so that its act arrives in time.
inline constexpr TimeSpan kTurnEndMargin = TimeSpan::FromSeconds(4);
/// The pause before the server is asked again while it moves the siege on.
inline constexpr float kBusyPause = 1.5f;
/// A played entry's pause, so that each act can be followed.
inline constexpr float kEntryPause = 0.3f;
/// In the siege's last minute a fallen lord can no longer come back.
inline constexpr TimeSpan kLastMinute = TimeSpan::FromSeconds(60);

/// The one-button error window, whose button the screen's error modes wait on before going home.
inline void ShowError(const char* text) {
    if (!ErrorWindow::Instance) return;
    ErrorWindow::Instance->SetText(text);
    ErrorWindow::Instance->Open("UI_main_text_030");
}

inline void ShowLoading(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(true) : LoadingIndicater::Instance->Deactivate();
}

/// A callback that reaches the screen's siege flow, or does nothing once the screen or its flow is gone.
template <class Reply>
std::function<void(Reply&)> ToFlow(void (BattleSiegeFlow::*method)(Reply&)) {
    return [screen = BattleMainManager::Instance(), method](Reply& reply) {
        if (!screen || screen->mode() == BattleMode::None || !screen->siegeFlow()) return;
        (screen->siegeFlow()->*method)(reply);
    };
}

/// A step's callback that reaches the flow through the screen, so that it does nothing once either is gone.
inline std::function<void()> Later(void (BattleSiegeFlow::*method)()) {
    return [screen = BattleMainManager::Instance(), method] {
        if (screen && screen->siegeFlow()) (screen->siegeFlow()->*method)();
    };
}

}  // namespace tw::siegeflow
