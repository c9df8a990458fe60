#include "game/battle/hud/result/BattleResultMiniWindow.h"

#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(BattleResultMiniWindow) {
    BINDS(m_labelTitle, m_buttonNext);
    HANDLERS(OnClickNext);
}

void BattleResultMiniWindow::Awake() {
    Instance = this;
}

void BattleResultMiniWindow::SetResultForMini(bool end) {
    m_labelTitle->SetText(end ? "合戦が終了しました" : "合戦は継続中です");
}

void BattleResultMiniWindow::OnClickNext() {
    if (m_WindowState == eWindowState::eOpen) Close();
}

}  // namespace tw
