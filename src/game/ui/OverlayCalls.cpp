/*
 * Passes calls on to the shared black board and busy sign, and does nothing while their Instance
 * is unset, so callers need no check of their own.
 */
#include "game/ui/OverlayCalls.h"

#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadingIndicater.h"

namespace tw::overlay {

void Dim(clsCommonDefine::eLayer layer) {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(layer);
}

void Undim() {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
}

void ShowBusy(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(true) : LoadingIndicater::Instance->Deactivate();
}

}  // namespace tw::overlay
