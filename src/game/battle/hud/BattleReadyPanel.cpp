/*
 * Shows the message field by running its tweens forward and hides it by running them backward, and
 * gives out or empties the text written in it.
 */
#include "game/battle/hud/BattleReadyPanel.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/LogWindow.h"
#include "widgets/TextInput.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(BattleReadyPanel) {
    BINDS(m_InputReady);
    HANDLERS(OnClickEnter, OnTweenEnd);
}

void BattleReadyPanel::Awake() {
    Instance = this;
    // Out of sight and out of reach until the battle waits for its start.
    Object()->SetActive(false);
}

void BattleReadyPanel::OnDestroy() {
    // A newer panel may already stand in Instance, so a panel clears the entry only while it is
    // its own.
    if (Instance.Get() == this) Instance = nullptr;
}

void BattleReadyPanel::Show(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    // The object must be active before its tweens play; on the way out it stays active until
    // OnTweenEnd.
    if (shown) Object()->SetActive(true);
    if (!shown && m_InputReady) m_InputReady->SetSelected(false);
    for (const Ref<UITweener>& tween : Object()->GetComponents<UITweener>()) tween->Play(shown);
}

bool BattleReadyPanel::IsShown() const {
    return m_shown;
}

const std::string& BattleReadyPanel::Text() const {
    static const std::string none;
    return m_InputReady ? m_InputReady->Text() : none;
}

void BattleReadyPanel::Clear() {
    if (!m_InputReady) return;
    m_InputReady->SetText("");
    m_InputReady->SetSelected(false);
}

void BattleReadyPanel::OnClickEnter() {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle && battle->logWindow()) battle->logWindow()->OnClickEnter();
}

// m_shown is tested too, so a backward end that arrives after Show(true) does not switch the panel
// off.
void BattleReadyPanel::OnTweenEnd(Ref<UITweener> tween) {
    // Sunk away: nothing of it takes touches any more.
    if (tween && !tween->IsForward() && !m_shown) Object()->SetActive(false);
}

}  // namespace tw
