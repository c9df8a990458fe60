#include "game/ui/SharedOverlays.h"

#include "base/Text.h"
#include "engine/Scenes.h"
#include "game/core/clsGameMaster.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingGage.h"
#include "game/ui/LoadingIndicater.h"

namespace tw {
namespace {

constexpr const char* kErrorSubTitle = "エラー";
using eWindowState = CommonWindowController::eWindowState;

/// The texts of results mark their line breaks as in the message table.
std::string Lines(const std::string& text) {
    return Text::Replace(text, "<br>", "\n");
}

bool IsClosed(const CommonWindowController* window) {
    return !window || window->GetWindowState() == eWindowState::eClose;
}

bool IsCovered() {
    return LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn();
}

}  // namespace

DEFINE_COMPONENT(SharedOverlays) {
    SETTINGS(m_layouts);
}

// The layouts are authored in the edit layers; here they move to the game layers that the cameras draw.
void SharedOverlays::Awake() {
    for (const std::shared_ptr<Template>& layout : m_layouts) {
        if (layout) clsUiRenderSupport::DispOn(layout->Instantiate(Object()));
    }
    CommonOverlays::Set(this);
}

void SharedOverlays::OnDestroy() {
    if (CommonOverlays::Current() == this) CommonOverlays::Set(nullptr);
}

bool SharedOverlays::IsHoldingReplies() const {
    const Ref<ConfirmWindow>& confirm = ConfirmWindow::Instance;
    return !IsClosed(ErrorWindow::Instance.Get()) || (!IsClosed(confirm.Get()) && !confirm->enableWebRequest());
}

void SharedOverlays::OpenError(const std::string& text, bool endsSession) {
    m_errorEndsSession = endsSession;
    ErrorWindow& window = *ErrorWindow::Instance;
    window.SetText(Lines(text));
    m_errorTicket = window.Open(kTitleSprite);
    if (endsSession && LoadAnimManager::Instance && !IsCovered()) LoadAnimManager::Instance->FadeIn(true);
    ShowBusy(false);
}

bool SharedOverlays::PollError() {
    if (m_errorEndsSession && LoadAnimManager::Instance && !IsCovered()) return false;
    // The window is the whole game's: a battle's turn that closes the questions of its steps may close it while the
    // request's message stands there. That close answers the message too, so the request goes on rather than wait for
    // ever.
    if (!ErrorWindow::Instance->CloseIfAnswered(m_errorTicket)) return false;
    ShowBusy(true);
    return true;
}

void SharedOverlays::OpenConfirm(const std::string& text) {
    ConfirmWindow& window = *ConfirmWindow::Instance;
    window.SetSubTitle(kErrorSubTitle);
    window.SetText(Lines(text));
    window.SetYesButtonText(YesNoWindow::eButtonText::eYes);
    window.SetNoButtonText(YesNoWindow::eButtonText::eNo);
    window.Open(kTitleSprite);
    ShowBusy(false);
}

// The close button is no answer; the retry dialog waits for yes or no.
SharedOverlays::Answer SharedOverlays::PollConfirm() {
    ConfirmWindow& window = *ConfirmWindow::Instance;
    if (window.GetWindowState() != eWindowState::eOpen) return Answer::None;
    switch (window.GetAnswer()) {
        case ConfirmWindow::eAnswer::eYes:
            window.Close();
            ShowBusy(true);
            return Answer::Yes;
        case ConfirmWindow::eAnswer::eNo: window.Close(); return Answer::No;
        default: return Answer::None;
    }
}

void SharedOverlays::ReturnToTitle() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    clsGameMaster::ForceReturnTitle();
    clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Title);
}

bool SharedOverlays::IsAnyWindowUp() const {
    const bool dimmed = CommonBlackBoardController::Instance && CommonBlackBoardController::Instance->isDisplayed();
    return !IsClosed(ConfirmWindow::Instance.Get()) || !IsClosed(ErrorWindow::Instance.Get()) || dimmed;
}

CommonOverlays::eCover SharedOverlays::GetCoverState() const {
    if (!LoadAnimManager::Instance) return eCover::eIdle;
    switch (LoadAnimManager::Instance->GetState()) {
        case LoadAnimManager::eState::eFadeIn: return eCover::eFadeIn;
        case LoadAnimManager::eState::eWait: return eCover::eWait;
        case LoadAnimManager::eState::eFadeOut: return eCover::eFadeOut;
        default: return eCover::eIdle;
    }
}

void SharedOverlays::FadeInCover() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
}

void SharedOverlays::FadeOutCover() {
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
}

int SharedOverlays::OpenErrorWindow(const std::string& text) {
    if (!ErrorWindow::Instance) return 0;
    ErrorWindow::Instance->SetText(text);
    return ErrorWindow::Instance->Open(kTitleSprite);
}

bool SharedOverlays::IsErrorWindowOpen() const {
    return ErrorWindow::Instance && ErrorWindow::Instance->isOpen();
}

bool SharedOverlays::IsErrorWindowAnswered(int ticket) {
    return !ErrorWindow::Instance || ErrorWindow::Instance->CloseIfAnswered(ticket);
}

void SharedOverlays::ShowGauge(bool shown) {
    if (LoadingGage::Instance) LoadingGage::Instance->SetActive(shown);
}

void SharedOverlays::SetGauge(const std::string& text, float progress) {
    if (LoadingGage::Instance) LoadingGage::Instance->SetData(text, progress);
}

bool SharedOverlays::IsBusyShown() const {
    return LoadingIndicater::Instance && LoadingIndicater::Instance->IsDisp();
}

void SharedOverlays::ShowBusy(bool show) {
    if (!LoadingIndicater::Instance) return;
    // A hidden sign stays as it is; hiding it again would only replay its fade.
    if (show) {
        LoadingIndicater::Instance->Activate(true);
    } else if (!LoadingIndicater::Instance->IsHide()) {
        LoadingIndicater::Instance->Deactivate();
    }
}

}  // namespace tw
