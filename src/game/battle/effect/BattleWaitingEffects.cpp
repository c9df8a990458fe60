/*
 * Keeps a countdown label up to date, reading the time left from the battle on each update, in the
 * form that the state selects. The two sentences around the turn countdown are written once, at
 * set-up, while the start countdown leaves those labels as they are.
 */
#include "game/battle/effect/BattleWaitingEffects.h"

#include "base/Number.h"
#include "game/battle/flow/BattleMainManager.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(BattleNotStartedYetEffect) {}
DEFINE_COMPONENT(BattleWaitingTimeEffect) {
    BINDS(m_labelTime, m_labelBefore, m_labelAfter);
}

void BattleWaitingTimeEffect::SetParams(eState state) {
    m_state = state;
    SetUp();
}

void BattleWaitingTimeEffect::SetUp() {
    if (m_state != eState::waitTurnChange) return;
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    // The side is read once and not followed afterwards, so the text names the side whose turn it
    // is at this call; any mode but the east's, or no battle, gives the west.
    const bool east = battle && battle->mode() == BattleMode::EastTurn;
    if (m_labelBefore) {
        m_labelBefore->SetText(std::string(east ? "東軍" : "西軍") + "の行動が終了しました。");
        const Vector3 at = m_labelBefore->Object()->LocalPosition();
        m_labelBefore->Object()->SetLocalPosition({at.x, 21, 1});
    }
    if (m_labelAfter) {
        m_labelAfter->SetText("でターンが進行します。");
        const Vector3 at = m_labelAfter->Object()->LocalPosition();
        m_labelAfter->Object()->SetLocalPosition({at.x, -28, 1});
    }
}

// With 1 hour, 5 minutes and 7 seconds left it gives 65 minutes and 07 seconds; 2 hours and 3
// minutes give 123, which takes the three-digit form.
std::string BattleWaitingTimeEffect::StartText(TimeSpan left) {
    int minutes = std::max(left.Minutes(), 0);
    const int seconds = std::max(left.Seconds(), 0);
    if (left.Hours() > 0) minutes += left.Hours() * 60;
    return "「" + FormatNumber(minutes, minutes <= 99 ? "D2" : "D3") + "分" + FormatNumber(seconds, "D2") + "秒」";
}

// Takes the seconds part of the span alone, so it suits waits of less than a minute.
std::string BattleWaitingTimeEffect::TurnText(TimeSpan left) {
    return "あと " + FormatNumber(left.Seconds(), "D2") + " 秒";
}

void BattleWaitingTimeEffect::Update() {
    switch (m_state) {
        case eState::waitStartBattle: WaitStartBattleProc(); break;
        case eState::waitTurnChange: WaitTurnChangeProc(); break;
    }
}

void BattleWaitingTimeEffect::WaitStartBattleProc() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle || battle->mode() == BattleMode::None) return;
    if (m_labelTime) m_labelTime->SetText(StartText(battle->GetTimeToStartBattle()));
}

void BattleWaitingTimeEffect::WaitTurnChangeProc() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle && m_labelTime) m_labelTime->SetText(TurnText(battle->GetTimeStartNextTurn()));
}

}  // namespace tw
