// What the town's menu files share, inside this folder only: the names of the states and answers they speak of, the
// title of their windows, and how a confirmation's answer is read.
#pragma once

#include "game/castle/CastleMainManager.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ConfirmWindow.h"

namespace tw::castlemenu {

using eState = CastleMainManager::eState;
using eAnswor = eBuildingMenuAnswer;
using eLayer = clsCommonDefine::eLayer;

inline constexpr const char* kTitleSprite = "UI_main_text_030";

inline ConfirmWindow::eAnswer ConfirmAnswer() {
    return ConfirmWindow::Instance ? ConfirmWindow::Instance->GetAnswer() : ConfirmWindow::eAnswer::eNone;
}

inline void CloseConfirm() {
    if (ConfirmWindow::Instance) ConfirmWindow::Instance->Close();
}

/// A window's answer once the window stands fully open, and none before. A button tapped while the window still
/// opens answers at once, but a window that is not open yet ignores Close, so acting on that answer would leave it
/// standing beside the next window, or open the next one while it still closes, and Open ignores that too.
template <class Window>
typename Window::eAnswerState AnswerOnceOpen(const Ref<Window>& window) {
    if (!window || window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return {};
    return window->GetAnswerState();
}

inline CastleReduceTimeConfirmWindow::eAnswerState GemAnswer(const Ref<CastleReduceTimeConfirmWindow>& window) {
    return AnswerOnceOpen(window);
}

inline PlayerDataManager& Player() {
    return PlayerData();
}

}  // namespace tw::castlemenu
