// What the town does around a save, a pause and a quit: half-done edits are put into a state that may be stored, and
// the tentative display is put back after the pause's save. Also the tear-down and the rebuilds of the shown town.
#include "engine/World.h"
#include "game/cards/deck/UnitEditManager.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/cards/enpower/CardEnpowerManager.h"
#include "game/cards/gearsale/GearSaleManager.h"
#include "game/cards/lord/LordSelectManager.h"
#include "game/cards/sale/CardSaleManager.h"
#include "game/cards/skill/SkillDetailWindow.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"

#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/hub/clsCastleManage.h"
#include "game/castle/location/LocationManager.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/castle/select/CastleSelectManager.h"
#include "game/castle/ui/BuildExtentionConfirmWindow.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingData.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/LevelParam.h"
#include "game/shop/ChargeConfirmWindow.h"
#include "game/shop/CommonChargeMenu.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ScrollDirectionController.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;

/// A town of 500 buildings is created in one call, five buildings at a time.
constexpr int kMaxCreateCalls = 100;

bool IsBetween(eState state, eState first, eState last) {
    return static_cast<int>(state) >= static_cast<int>(first) && static_cast<int>(state) <= static_cast<int>(last);
}

}  // namespace

bool CastleMainManager::HoldsTentativeChips() const {
    if (m_State == eState::eBuildPosSelect || m_State == eState::eWaitConfirmBuildingHouju ||
        m_State == eState::eWaitErrorBuildingShortRyo)
        return true;
    // The gem shop's detour from a building paid with gems keeps the placement underneath.
    return IsBetween(m_State, eState::eWaitConfirmAdult, eState::eWaitConfirmJumpRyoShop) && !m_StateStack.empty() &&
           m_StateStack.back() == eState::eWaitConfirmBuildingHouju;
}

bool CastleMainManager::IsRangeMoveState(eState state) {
    return IsBetween(state, eState::eRangeSelectionMoveBuilding, eState::eStoreErrorRetry);
}

void CastleMainManager::StoreRegisteredCells() {
    // A range drag writes its trial cells into the records; what is stored is where the group stands registered, with
    // the chips it had before the drag, so that the next load finds no overlap.
    for (const BuildingObjectList::RegistBuilding& entry : m_BuildingObjectList.GetRegisterGridList()) {
        if (!entry.m_BuildingObject) continue;
        const BuildingDataPtr& data = entry.m_BuildingObject->GetBuildingData();
        if (!data) continue;
        data->SetPos(entry.m_vGridPos);
        if (entry.m_BuildingObject->IsConnect()) data->SetChipState(entry.m_BuildingObject->GetInitialChipState());
    }
}

void CastleMainManager::OnBeforeSave(bool) {
    // A save may call back into the town and finish a construction, which saves again.
    if (m_bInBeforeSave) return;
    m_bInBeforeSave = true;
    if (HoldsTentativeChips()) {
        BuildingObject::AllRevertChipState();
    } else if (m_State == eState::eMoveBuilding) {
        // Every save ends a move: the building goes back to its cell and chip.
        buildMoveCancel();
    } else if (m_State == eState::eStartBuildBuilding || m_State == eState::eStartBuildEnd) {
        buildSkip();
    }
    if (IsRangeMoveState(m_State)) StoreRegisteredCells();
    m_bInBeforeSave = false;
}

void CastleMainManager::OnPauseBegin() {
    if (m_State == eState::eRangeSelection) {
        if (m_ObjectManager) m_ObjectManager->RevertRangeSelect();
        returnEditBuilding();
        enablePinch();
        enableBGScroll();
    } else if (m_State == eState::eRangeSelectionMoveBuilding) {
        returnBuldingEditFromRangeSelectionMove();
        enablePinch();
        enableBGScroll();
    } else if (IsBetween(m_State, eState::eWaitConfirmInvalidBuildingDestroy, eState::eStoreErrorRetry)) {
        if (IsBetween(m_State, eState::eCheckRangeSelectStore, eState::eStoreErrorRetry)) {
            if (ChargeConfirmWindow::Instance) ChargeConfirmWindow::Instance->CloseImmediate();
            if (UseGemConfirmWindow::Instance) UseGemConfirmWindow::Instance->CloseImmediate();
            if (m_UIBarrier) m_UIBarrier->SetActive(false);
        }
        closeAllDestructMenu();
        returnBuldingEditFromRangeSelectionMove();
        enablePinch();
        enableBGScroll();
        clearDestructList();
    }
    if (HoldsTentativeChips()) backupConnect();
}

void CastleMainManager::OnPauseEnd() {
    if (HoldsTentativeChips()) revertConnect();
}

void CastleMainManager::backupConnect() {
    m_ConnectBackup.clear();
    for (const auto& [cell, building] : BuildingObject::GetConnectDictionary()) {
        if (building) m_ConnectBackup.emplace_back(building, building->GetChipState());
    }
}

void CastleMainManager::revertConnect() {
    for (const auto& [building, chip] : m_ConnectBackup) {
        if (building) building->SetChipState(chip);
    }
}

void CastleMainManager::OnAppricationPauseForCommonManage() {
    // Each open feature screen drops an icon the lord was dragging. The town selection has nothing to drop.
    if (UnitEditManager::Instance) UnitEditManager::Instance->OnAppricationPauseForCommonManage();
    if (CastleSelectManager::Instance) CastleSelectManager::Instance->OnAppricationPauseForCommonManage();
    if (CardEnpowerManager::Instance) CardEnpowerManager::Instance->OnAppricationPauseForCommonManage();
    if (CardSaleManager::Instance) CardSaleManager::Instance->OnAppricationPauseForCommonManage();
    if (LordSelectManager::Instance) LordSelectManager::Instance->OnAppricationPauseForCommonManage();
    if (GearSaleManager::Instance) GearSaleManager::Instance->OnAppricationPauseForCommonManage();
}

void CastleMainManager::OnApplicationQuitForCommonManage() {
    if (m_ObjectManager) m_ObjectManager->DestroyAll();
    BuildingObject::CreateConnectDictionary();
}

bool CastleMainManager::IsReturnTitleEnable() const {
    if (m_State == eState::eMain || m_State == eState::eMapView) return true;
    if (m_State != eState::eList) return false;
    const Ref<CastleListManager> list = List();
    return list && list->IsReturnTitleEnable();
}

void CastleMainManager::EndFlowsBeside() {
    // A feature screen that holds the screen for the town, or is being entered, ends with it: nobody would end it
    // under the next screen, and it would stand half-alive over the town that the lord comes back to.
    if (m_State == eState::eOtherScene) clsCastleManage::EndFeatureScreen();
    EndTownFlows();
}

void CastleMainManager::EndTownFlows() {
    // Whatever the town was doing when the screen was asked of it is ended here: the next screen finds nothing of it.
    m_MoveState = MOVE_STATE_NONE;
    if (m_LocationManager) m_LocationManager->Abort();
    const Ref<CastleListManager> list = List();
    if (list && list->isOpen() && list->Object()->IsActive()) {
        // The town comes back as a closed window leaves it, to its idle state once the mode returns.
        m_NextState = eState::eCheckDispLoginBonus;
        CloseList(false, true);
        list->CloseImmediate();
    }
    EndMessagesAndMenus();
    CloseWindowsBeside();
    BlockTouches(false);
    // The town's dims go with it, however many of its flows had asked for one: nothing over the next screen would take
    // one away.
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Clear();
}

void CastleMainManager::EndMessagesAndMenus() {
    // The town's own message, such as the storehouse's, waits in the shared window.
    m_Message.Withdraw();
    // A building's question, such as its extension's, stands where its menu stood, and the display is as far away.
    const bool extensionAsked = m_BuildExtentionConfirmWindow && m_BuildExtentionConfirmWindow->isOpen();
    if (IsBuildingMenuShown() || IsRotationWindowShown() || extensionAsked) {
        // The menu took the head-up display away; it comes back with the building let go, as the menu's way back
        // does, for the town that the lord comes back to.
        ReturnToMain();
        if (const Ref<BuildingObject> selected = m_BuildingObjectList.GetBuildingObject()) selected->SetSelected(false);
        clearBuildingList();
        ShowCollectButtons();
    }
    closeBuildingMenu(true);
    HideBuildingMenu();
    // The notices of a login: the scroll over the screen, and the navigator that tells what it rolled out.
    if (m_ScrollDirectionController) m_ScrollDirectionController->DestroyForReturnTitle();
    if (const Ref<ScrollDirectionController>& scroll = ScrollDirectionController::Instance; scroll && scroll->IsPlay())
        scroll->EndImmediate();
    if (const Ref<CastleCharaWindowController> navigator = CastleCharaWindowController::Instance) {
        navigator->HideImmidiate();
    }
    if (m_InitialInfoWindow && m_InitialInfoWindow->isOpen()) m_InitialInfoWindow->CloseImmediate();
    // The gem windows are shared, and whichever flow asked its question has ended.
    m_GemShopFlow.EndAtOnce();
    if (CommonChargeMenu::Instance && CommonChargeMenu::Instance->isOpen())
        CommonChargeMenu::Instance->CloseImmediate();
    if (UseGemConfirmWindow::Instance && UseGemConfirmWindow::Instance->isOpen())
        UseGemConfirmWindow::Instance->CloseImmediate();
    if (ChargeConfirmWindow::Instance && ChargeConfirmWindow::Instance->isOpen())
        ChargeConfirmWindow::Instance->CloseImmediate();
    if (CommonPointExchange::Instance && CommonPointExchange::Instance->isOpen())
        CommonPointExchange::Instance->CloseImmediate();
}

void CastleMainManager::CloseWindowsBeside() {
    // The scene's roots that hold the windows opened over the town and its list, each with its own frame or ground.
    static constexpr std::string_view kWindowRoots[] = {
        "BannerInfoRoot", "PresentWindows",    "TipsWindows",  "MissionWindows",    "FriendWindows",
        "SquadDetail",    "OtherFrontWindows", "OtherWindows", "CastleNoticeFront", "FriendApplication"};
    bool closed = false;
    for (const std::string_view name : kWindowRoots) {
        const Ref<SceneObject> root = World::Find(name);
        if (!root) continue;
        for (const Ref<CommonWindowController>& window : root->GetComponentsInChildren<CommonWindowController>()) {
            if (!window->isOpen()) continue;
            window->CloseImmediate();
            closed = true;
        }
    }
    // The town's own questions over its buildings, such as a storehouse's extension; the hub window beside them stays,
    // for the way back to it.
    if (const Ref<SceneObject> root = World::Find("CastleBuildingWindows/Windows")) {
        const Ref<CastleListManager> list = List();
        for (const Ref<CommonWindowController>& window : root->GetComponentsInChildren<CommonWindowController>()) {
            if (!window->isOpen() || (list && window.Get() == list.Get())) continue;
            window->CloseImmediate();
            closed = true;
        }
    }
    if (const Ref<CommanderDetailController> detail = CommanderDetailController::Instance;
        detail && detail->Object()->IsActive()) {
        detail->Hide();
        closed = true;
    }
    // A skill's detail, which the deck editor and the lord's selection open over the shared layers.
    if (SkillDetailWindow::Instance && SkillDetailWindow::Instance->isOpen()) {
        SkillDetailWindow::Instance->CloseImmediate();
        closed = true;
    }
    // Their dims go with them: nothing over the next screen would take one away.
    if (closed && CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Clear();
}

void CastleMainManager::DestructForReturnTitle() {
    EndFlowsBeside();
    if (m_ObjectManager) m_ObjectManager->DestroyAll();
    SortieSelection::options.raidBattleReaderNo = 0;
    if (m_Storehouse) m_Storehouse->DestructForReturnTitle();
    if (const Ref<CastleBGManager> bg = BGManager()) bg->DestructForReturnTitle();
    // The hub window stands beside the town and outlives it, so an open one would stay over the title.
    if (const Ref<CastleListManager> list = List(); list && list->isOpen()) list->CloseImmediate();
    Object()->Destroy();
    Instance = nullptr;
}

void CastleMainManager::SetCastleDataFromAdminToolData() {
    if (m_Storehouse) {
        m_Storehouse->Setup();
        m_Storehouse->Hide();
    }
    if (m_ObjectManager) {
        m_ObjectManager->DestroyAll();
        m_ObjectManager->Setup(OBJECT_GRID_NUM);
        m_ObjectManager->CreateFromAdminToolData(TutorialMainManager::STATIC_CONSUMMATED_CITY());
    }
    if (m_MineUI) m_MineUI->SetActive(false);
    if (m_FriendUI) m_FriendUI->SetActive(false);
    if (m_PlayerInfo) m_PlayerInfo->SetActive(false);
    if (m_ButtonSetting) m_ButtonSetting->SetActive(false);
    CastleBannerSetActive(false);
}

void CastleMainManager::SetCastleDataFromSaveData() {
    if (m_ObjectManager) {
        m_ObjectManager->DestroyAll();
        m_ObjectManager->Setup(OBJECT_GRID_NUM);
        for (int call = 0; call < kMaxCreateCalls && !m_ObjectManager->IsEndCreateBuilding(); ++call) {
            m_ObjectManager->CreateFromSaveData();
        }
    }
    if (m_Storehouse) {
        m_Storehouse->SetStorehouses(SelectedTown().GetBuildingList());
        m_Storehouse->UpdateStoreMax(false);
        m_Storehouse->PayRice();
        m_Storehouse->PayMoney();
        m_Storehouse->Hide();
    }
    SetBalloonBattleActive(false);
    SetupTimeBalloons();
    UpdatePlayerInfo();
    SetupList(CastleList::eState::eShopTop, true);
    if (m_MineUI) m_MineUI->SetActive(true);
    if (m_FriendUI) m_FriendUI->SetActive(false);
    if (m_PlayerInfo) m_PlayerInfo->SetActive(true);
    if (m_ButtonSetting) m_ButtonSetting->SetActive(true);
    CastleBannerSetActive(true);
}

void CastleMainManager::OnClickDebugButton(const std::string& name) {
    if (name != "ChangeGrid" || !m_GridManager) return;
    const auto level = LevelParam::Get(PlayerData().level);
    if (level) m_GridManager->ChangeGridSize(level->grid_num);
}

void CastleMainManager::BlockTouches(bool block) {
    if (m_UIBarrier) m_UIBarrier->SetActive(block);
}

}  // namespace tw
