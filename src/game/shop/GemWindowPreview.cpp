/*
 * Steps through the gem window's layouts, one per closed window, with m_Next as the only progress
 * counter. Update closes an answered window, waits until it is shut, then has OpenNext show the
 * next entry of kShown.
 */
#include "game/shop/GemWindowPreview.h"

#include "game/core/clsCommonDefine.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/SearchParam.h"
#include "game/ui/CommonBlackBoardController.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;

SearchManager& Searches() {
    return UserDataManager::Instance().GetSearchManager();
}

}  // namespace

DEFINE_COMPONENT(GemWindowPreview) {}

void GemWindowPreview::Update() {
    const Ref<UseGemConfirmWindow> window = UseGemConfirmWindow::Instance;
    if (!window) return;
    if (window->GetWindowState() == eWindowState::eOpen &&
        window->GetAnswerState() != UseGemConfirmWindow::eAnswerState::eNone) {
        window->Close();
        return;
    }
    // With three layouts, m_Next runs from 0 to 2 while windows open, 3 hides the dimmer once, and
    // 4 stops the preview for good.
    if (window->GetWindowState() != eWindowState::eClose || m_Next > kShown.size()) return;
    if (m_Next == kShown.size()) {
        if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
        ++m_Next;
        return;
    }
    OpenNext(*window);
}

void GemWindowPreview::OpenNext(UseGemConfirmWindow& window) {
    const UseGemConfirmWindow::eDispState state = kShown[m_Next++];
    // An expedition already waiting for its reward is left alone; only an ID set here raises the
    // flag that makes OnDestroy reset it.
    if (state == UseGemConfirmWindow::eDispState::eSearchRevive && Searches().GetRewardSearchID() < 0 &&
        !SearchParam::GetKeys().empty()) {
        Searches().SetRewardSearchID(SearchParam::GetKeys().front());
        m_bNamedSearch = true;
    }
    window.SetupData(state);
    window.Open();
    if (CommonBlackBoardController::Instance) {
        CommonBlackBoardController::Instance->Disp(clsCommonDefine::eLayer::UiHeightGame);
    }
}

void GemWindowPreview::OnDestroy() {
    if (m_bNamedSearch) Searches().SetRewardSearchID(-1);
}

}  // namespace tw
