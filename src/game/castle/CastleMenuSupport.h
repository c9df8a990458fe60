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
#include "game/ui/ScreenKit.h"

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

/// A town window's answer once the window stands fully open, and none before (see kit::AnswerOnceOpen): acted on
/// earlier, it would leave the window standing beside the next one, or open the next while it still closes.
template <class Window>
typename Window::eAnswerState AnswerOnceOpen(const Ref<Window>& window) {
    return kit::AnswerOnceOpen(window, &Window::GetAnswerState);
}

inline CastleReduceTimeConfirmWindow::eAnswerState GemAnswer(const Ref<CastleReduceTimeConfirmWindow>& window) {
    return AnswerOnceOpen(window);
}

inline PlayerDataManager& Player() {
    return PlayerData();
}

}  // namespace tw::castlemenu
