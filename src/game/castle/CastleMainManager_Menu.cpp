// The answers of the building menu and of the confirmation windows over the town: edits, previews of a background
// or a town effect, payments with coins or gems, and the detour to the gem shop.
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/model/BGManager.h"
#include "game/castle/model/CastleDataManager.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/BGParam.h"
#include "game/mission/MissionManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;

bool ErrorWindowPressed() {
    return ErrorWindow::Instance && ErrorWindow::Instance->IsPushButton();
}

}  // namespace

void CastleMainManager::StepEditBuilding() {
    // TODO(castle): the building menu's answer goes to its edit handler; then the edge scroll
}

void CastleMainManager::StepReduceTime() {
    // TODO(castle): the menu of a building whose timer runs
}

void CastleMainManager::StepMoveBuilding() {
    // TODO(castle): deciding, turning or cancelling the move of a building
}

void CastleMainManager::StepBGPreview() {
    // TODO(castle): the building menu's answer to a background under preview
}

void CastleMainManager::StepEffectPreview() {
    // TODO(castle): the building menu's answer to a town effect under preview
}

void CastleMainManager::StepWaitConfirmBuildingHouju() {
    // TODO(castle): the answer to paying a new building with gems
}

void CastleMainManager::StepWaitErrorBuildingShortRyo() {
    // TODO(castle): the answer to building with gems when the coins are short
}

void CastleMainManager::StepWaitConfirmExtension() {
    // TODO(castle): the extension confirmation's answer
}

void CastleMainManager::StepWaitConfirmExtensionHouju() {
    // TODO(castle): the answer to paying an extension with gems
}

void CastleMainManager::StepWaitConfirmDestruct() {
    // TODO(castle): the destroy confirmation's answer
}

void CastleMainManager::StepWaitConfirmOverLimitRyoForDestruct() {
    // TODO(castle): the answer to a destroy refund above the coin limit
}

void CastleMainManager::StepWaitConfirmReduceTime() {
    // TODO(castle): the answer to finishing a timer with gems
}

void CastleMainManager::StepWaitConfirmBGHouju() {
    // TODO(castle): the answer to paying a background with gems
}

void CastleMainManager::StepWaitConfirmEffectHouju() {
    // TODO(castle): the answer to paying a town effect with gems
}

void CastleMainManager::StepWaitErrorBGShortRyo() {
    if (!ErrorWindowPressed()) return;
    ErrorWindow::Instance->Close();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    // TODO(castle): the building menu shows the background's offer again
    State(eState::eBGPreview);
}

void CastleMainManager::StepWaitConfirmExtentionBuildingStore() {
    // TODO(castle): the answer to raising the storehouse capacity
}

void CastleMainManager::StepWaitBuildingInfo() {
    // TODO(castle): on the information window's close, deselect the building and close the edit
}

void CastleMainManager::StepWaitErrorWindow() {
    if (!ErrorWindowPressed()) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    ErrorWindow::Instance->Close();
    State(eState::eWaitTween);
    if (PopState() == eState::eMapView) {
        SetViewSprite(VIEW_SPRITE_MAP);
        m_NextState = eState::eMapView;
        FadeParam(true);
    } else {
        SetViewSprite(VIEW_SPRITE_NORMAL);
        m_NextState = eState::eMain;
    }
    FadeMainViewButton(false);
}

void CastleMainManager::StepWaitConfirmAdult() {
    // TODO(castle): the age confirmation before the gem shop
}

void CastleMainManager::StepWaitShopGetList() {
    // TODO(castle): the gem shop's product list
}

void CastleMainManager::StepWaitRyoShop() {
    // TODO(castle): the gem shop's back answer
}

void CastleMainManager::StepWaitConfirmJumpRyoShop() {
    // TODO(castle): the answer to going to the gem shop
}

void CastleMainManager::StepWaitLoadBG() {
    if (const Ref<CastleBGManager> bg = BGManager(); bg && bg->IsLoading()) return Hold();
    // TODO(castle): loading indicator off; with eBGPreview next, the building menu shows the background's offer
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    if (m_NextState == eState::eBGPreview) {
        CloseList(true, true);
        FadeAllButton(true);
        FadeMainViewButton(true);
        State(eState::eBGPreview);
        return;
    }
    FadeAllButton(false);
    FadeMainViewButton(false);
    SetViewSprite(VIEW_SPRITE_NORMAL);
    State(eState::eWaitTween);
}

}  // namespace tw
