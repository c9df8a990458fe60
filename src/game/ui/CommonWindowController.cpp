#include "game/ui/CommonWindowController.h"

#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/BattleController.h"
#include "game/core/screens/TownScreen.h"
#include "widgets/Panel.h"
#include "widgets/UITweener.h"

namespace tw {

DEFINE_COMPONENT(CommonWindowController) {
    SETTINGS(m_bZeroClear);
    HANDLERS(OnTweenEnd);
}

bool IsCastleScreenRunning() {
    return TownScreen::Instance && TownScreen::Instance->IsActiveInTree();
}

bool IsBattleScreenRunning() {
    return BattleController::Instance && BattleController::Instance->IsActiveInTree();
}

void CommonWindowController::Open() {
    // A screen may reopen a window that it has just closed, before the close tween is over. The close ends here, or
    // the tween's end would switch the reopened window off and leave the screen waiting on a window that is gone.
    if (m_WindowState == eWindowState::eClosing) {
        m_WindowState = eWindowState::eClose;
        JustClose();
    }
    if (m_WindowState != eWindowState::eClose) return;
    SetActive(true);
    BeforeOpen();
    m_WindowState = eWindowState::eInitOpening;
}

void CommonWindowController::Close() {
    if (m_WindowState != eWindowState::eOpen) return;
    PlayCloseTween(true);
    m_WindowState = eWindowState::eClosing;
    BeforeClose();
}

void CommonWindowController::ForceClose() {
    PlayCloseTween(false);
    m_WindowState = eWindowState::eClosing;
    BeforeClose();
}

void CommonWindowController::ForceCloseOnClosed() {
    PlayCloseTween(false);
    m_WindowState = eWindowState::eClose;
    BeforeClose();
    JustClose();
}

void CommonWindowController::CloseImmediate() {
    BeforeClose();
    m_WindowState = eWindowState::eClose;
    JustClose();
    SetActive(false);
}

void CommonWindowController::Reset() {
    ResetTween(Object(), true, kTweenGroup);
    m_WindowState = eWindowState::eClose;
    SetActive(false);
}

void CommonWindowController::OnTweenEnd() {
    switch (m_WindowState) {
        case eWindowState::eClosing:
            m_WindowState = eWindowState::eClose;
            JustClose();
            SetActive(false);
            break;
        case eWindowState::eOpening:
            m_WindowState = eWindowState::eOpen;
            JustOpen();
            break;
        default: break;
    }
}

bool CommonWindowController::IsTweening() const {
    switch (m_WindowState) {
        case eWindowState::eInitOpening:
        case eWindowState::eStartOpening:
        case eWindowState::eOpening:
        case eWindowState::eClosing: return true;
        default: return false;
    }
}

void CommonWindowController::Start() {
    clsUiRenderSupport::DispOn(Object());
    m_bInitialized = false;
    m_WindowState = eWindowState::eClose;
}

void CommonWindowController::Update() {
    if (!m_bInitialized) Initialize();
    switch (m_WindowState) {
        case eWindowState::eInitOpening: m_WindowState = eWindowState::eStartOpening; break;
        case eWindowState::eStartOpening:
            PlayOpenTween();
            m_WindowState = eWindowState::eOpening;
            break;
        default: UpdateMain(); break;
    }
}

// The open tween grows the window from nothing and fades it in, so both start at zero.
void CommonWindowController::Initialize() {
    if (m_bZeroClear) Object()->SetLocalScale(Vector3(0));
    if (const Ref<Panel> panel = GetComponent<Panel>()) panel->SetAlpha(0);
    SetActive(false);
    m_bInitialized = true;
}

// The town's helper reaches the window's root alone; the battle's reaches its whole tree and nothing while the window
// is switched off. The title has no helper for opening, and so borrows the battle's.
void CommonWindowController::PlayOpenTween() {
    if (IsCastleScreenRunning()) {
        PlayTweenLight(Object(), true, kTweenGroup);
    } else {
        PlayTween(Object(), true, kTweenGroup);
    }
}

void CommonWindowController::PlayCloseTween(bool byClose) {
    if (IsCastleScreenRunning()) {
        PlayTweenLight(Object(), false, kTweenGroup);
    } else if (!byClose || IsBattleScreenRunning()) {
        PlayTween(Object(), false, kTweenGroup);
    } else {
        PlayTweenLight(Object(), false, kTweenGroup);
    }
}

}  // namespace tw
