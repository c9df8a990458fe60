// The closing countdown of a real-time battle: once every lord on turn has acted, the server closes the turn a few
// seconds later, and the scroll banner counts those seconds down until the turn moves on.
#include <fmt/format.h>

#include "game/battle/flow/BattleMainManager.h"
#include "game/core/LocalClock.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/ScrollDirectionController.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr float kForwardX = -355, kMiddleX = -190, kEndX = -15;
constexpr Vector3 kBannerAt{0, -240, 0};
constexpr Color kCountdownColor{1, 0, 0, 1};
/// The background poll waits this many times the countdown, so that the turn's end comes before the next poll.
constexpr float kPollsPerCountdown = 10;

}  // namespace

bool BattleMainManager::IsRealtimeBattle() const {
    const auto& regulation = m_battle->settings.regulation;
    return regulation && regulation->realtime == 1;
}

std::string BattleMainManager::CountdownText(int seconds) {
    return fmt::format("あと {:02} 秒", seconds);
}

int BattleMainManager::CountdownSeconds() const {
    return (m_turnChangeTime - LocalClock::GetNowTime()).Seconds();
}

void BattleMainManager::TakeRealtimeTurnEnd(const RDHBattleGetturninfo& reply, DateTime countFrom, bool advanced) {
    const int closing = reply.turn_change_time;
    const bool inTurn = m_mode == eMode::EastTurn || m_mode == eMode::WestTurn;
    if (advanced || closing < 1 || watchingMode || !inTurn) {
        m_turnChangeTime = reply.next_turn_date;
        return;
    }
    m_waitBackgroundTime = static_cast<float>(closing) * kPollsPerCountdown;
    m_turnChangeTime = countFrom + TimeSpan::FromSeconds(closing);
    HideBottomButtons();
    DisableUpdateButton(0);
    OpenLimitScroll();
}

void BattleMainManager::OpenLimitScroll() {
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsFadeIn()) return;
    if (ScrollDirectionController* banner = ScrollDirectionController::Instance.Get()) {
        const char* corps = m_mode == eMode::EastTurn ? "東軍" : "西軍";
        banner->SetForwardText(std::string(corps) + "の行動が終了しました。", kForwardX);
        banner->SetMiddleText(CountdownText(CountdownSeconds()), kMiddleX, {kCountdownColor});
        banner->SetEndText("でターンが進行します。", kEndX);
        if (banner->SpriteText()) banner->SpriteText()->Object()->SetActive(false);
        banner->SetPos(kBannerAt);
        banner->Begin(true, false, ScrollDirectionController::eLayer::UiMiddleGame);
    }
    m_waitRealtimeChangeTurn = true;
}

bool BattleMainManager::UpdateCountdown() {
    ScrollDirectionController* banner = ScrollDirectionController::Instance.Get();
    if (!m_waitRealtimeChangeTurn || !banner || !banner->IsDisp()) return false;
    const int seconds = CountdownSeconds();
    banner->SetMiddleText(CountdownText(seconds), kMiddleX, {kCountdownColor});
    if (seconds == 0) NextTurn();
    return true;
}

}  // namespace tw
