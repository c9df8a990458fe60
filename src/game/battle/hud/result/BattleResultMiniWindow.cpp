/*
 * Sets the title of the small result window and arranges its buttons around the middle. BeforeOpen
 * reads the battle to decide whether replay and update apply, and ArrangeButtons shows and places
 * them, so the row is settled anew at each opening. The title is separate: it changes only through
 * SetResultForMini.
 */
#include "game/battle/hud/result/BattleResultMiniWindow.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/ui/PartShown.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tw {
namespace {

void PlaceAt(const Ref<Button>& button, float x) {
    // Only x moves; height and depth stay as the layout gives them.
    if (!button) return;
    const Vector3 at = button->Object()->LocalPosition();
    button->Object()->SetLocalPosition({x, at.y, at.z});
}

}  // namespace

DEFINE_COMPONENT(BattleResultMiniWindow) {
    BINDS(m_labelTitle, m_buttonNext, m_buttonReplay, m_buttonUpdate);
    HANDLERS(OnClickNext);
}

void BattleResultMiniWindow::Awake() {
    Instance = this;
}

void BattleResultMiniWindow::SetResultForMini(bool end) {
    m_labelTitle->SetText(end ? "合戦が終了しました" : "合戦は継続中です");
}

void BattleResultMiniWindow::BeforeOpen() {
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    if (!manager) return ArrangeButtons(false, false);
    // The replay starts at the first turn, so it needs that turn's record; new turns come only while the battle runs.
    const auto& turns = manager->battle().turnHistories;
    ArrangeButtons(turns.size() > 1 && turns[1] != nullptr, !manager->isFinished);
}

void BattleResultMiniWindow::ArrangeButtons(bool replay, bool update) {
    PartShown::Show(m_buttonReplay, replay);
    PartShown::Show(m_buttonUpdate, update);
    if (update) {
        PlaceAt(m_buttonUpdate, -150);
        PlaceAt(m_buttonReplay, 0);
        PlaceAt(m_buttonNext, 150);
    } else if (replay) {
        PlaceAt(m_buttonReplay, -75);
        PlaceAt(m_buttonNext, 75);
    } else {
        PlaceAt(m_buttonNext, 0);
    }
}

void BattleResultMiniWindow::OnClickNext() {
    // A click while the window is still opening or already closing does nothing.
    if (m_WindowState == eWindowState::eOpen) Close();
}

}  // namespace tw
