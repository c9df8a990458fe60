/*
 * Waits in Update for the town to be set up, then fills the login bonus window from the session
 * and opens it together with the dimmer. m_bOpened limits this to one opening. From then on the
 * same Update only watches the window's state, to take the dimmer away as the window closes.
 */
#include "game/castle/bonus/CastleLoginBonusPreview.h"

#include <utility>

#include "game/castle/bonus/CastleLoginBonusWindow.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/GlobalData.h"
#include "game/ui/CommonBlackBoardController.h"

namespace tw {

DEFINE_COMPONENT(CastleLoginBonusPreview) {
    BINDS(m_Window);
}

void CastleLoginBonusPreview::Update() {
    const Ref<TownScreen> town = TownScreen::Instance;
    if (!town || !town->IsSetupEnd()) return;
    // The window sets itself up closed when it starts, which is after the first update of this scene.
    if (!std::exchange(m_bStarted, true)) return;
    const GlobalData& session = GlobalData::GetInstance();
    // Tried again on each update until both the login reply and the player record are there, since
    // both are dereferenced below.
    if (!m_bOpened && session.playerLogin() && session.playerGet) {
        m_Window->SetData(*session.playerLogin(), *session.playerGet);
        m_Window->Open();
        if (CommonBlackBoardController::Instance)
            CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiFrontGame);
        m_bOpened = true;
    }
    if (m_bOpened && m_Window->GetWindowState() == CommonWindowController::eWindowState::eClosing &&
        CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Hide();
    }
}

}  // namespace tw
