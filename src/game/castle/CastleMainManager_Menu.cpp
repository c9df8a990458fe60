// The answers of the building menu and of the confirmation windows over the town: edits, previews of a background
// or a town effect, payments with coins or gems, and the detour to the gem shop.
#include "engine/render/Screen.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/ui/BuildDestructConfirmWindow.h"
#include "game/castle/ui/BuildExtentionConfirmWindow.h"
#include "game/castle/ui/CastleBuildingInfoWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/core/SoundManager.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BGParam.h"
#include "game/master/LevelParam.h"
#include "game/shop/ChargeConfirmWindow.h"
#include "game/shop/CommonChargeMenu.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/OverlayCalls.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;
using eAnswor = eBuildingMenuAnswer;
using eLayer = clsCommonDefine::eLayer;
using GemState = CastleReduceTimeConfirmWindow::eDispState;

constexpr const char* kTitleSprite = "UI_main_text_030";
constexpr const char* kGemShortSubTitle = "宝玉不足";
constexpr const char* kGemShortText = "宝玉が足りません。\nお店で購入しますか？";
constexpr const char* kCoinShortText = "両が足りません";
constexpr const char* kRefundOverSubTitle = "取壊し確認";
constexpr const char* kRefundOverText =
    "取壊しで両を回収すると\n所持限界を超えます。\n超えた分は切り捨てられますが、\nそれでも取り壊しますか？";
constexpr const char* kStoreLimitText = "これ以上建物倉庫を\n拡張できません。";
constexpr const char* kNoRateText = "通信エラーが発生しました";
/// The gem confirmations that a gem shortage leaves and the shop's detour comes back to.
constexpr eState kGemConfirmStates[] = {eState::eWaitConfirmBuildingHouju, eState::eWaitConfirmExtensionHouju,
                                        eState::eWaitConfirmReduceTime, eState::eWaitConfirmBGHouju,
                                        eState::eWaitConfirmEffectHouju};
/// An edge scroll moves the town only when the dragged building pushes beyond this.
constexpr float kEdgeScrollMin = 1;

bool IsGemConfirm(eState state) {
    return std::ranges::find(kGemConfirmStates, state) != std::end(kGemConfirmStates);
}

ConfirmWindow::eAnswer ConfirmAnswer() {
    return ConfirmWindow::Instance ? ConfirmWindow::Instance->GetAnswer() : ConfirmWindow::eAnswer::eNone;
}

void CloseConfirm() {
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

CastleReduceTimeConfirmWindow::eAnswerState GemAnswer(const Ref<CastleReduceTimeConfirmWindow>& window) {
    return AnswerOnceOpen(window);
}

PlayerDataManager& Player() {
    return PlayerData();
}

}  // namespace

// ---- Shared sequences

void CastleMainManager::CloseEdit() {
    EndEdit();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    overlay::Undim();
}

void CastleMainManager::EdgeScroll() {
    if (glm::length(m_BGMove) > kEdgeScrollMin) {
        if (m_GridManager) m_GridManager->Move(m_BGMove);
        if (const Ref<BuildingObject> building = getBuildingObject()) OnDragBuilding(building->Object());
    } else {
        m_BGMove = Vector2(0);
    }
}

void CastleMainManager::OpenGemShortage() {
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetSubTitle(kGemShortSubTitle);
        ConfirmWindow::Instance->SetText(kGemShortText);
        ConfirmWindow::Instance->Open(kTitleSprite);
    }
    PushState(m_State);
    State(eState::eWaitConfirmJumpRyoShop);
}

void CastleMainManager::OpenGemConfirm(eState confirmState) {
    if (!m_ReduceTimeConfirmWindow) return;
    switch (confirmState) {
        case eState::eWaitConfirmBuildingHouju:
            m_ReduceTimeConfirmWindow->SetupData(getBuildingObject(), GemState::eBuilding);
            break;
        case eState::eWaitConfirmExtensionHouju:
            m_ReduceTimeConfirmWindow->SetupData(getBuildingObject(), GemState::eExtention);
            break;
        case eState::eWaitConfirmReduceTime:
            m_ReduceTimeConfirmWindow->SetupData(getBuildingObject(), GemState::eReduceTime);
            break;
        case eState::eWaitConfirmBGHouju: m_ReduceTimeConfirmWindow->SetupData(m_SelectedBGID); break;
        case eState::eWaitConfirmEffectHouju: m_ReduceTimeConfirmWindow->SetupDataEffect(m_SelectedEffectID); break;
        default: return;
    }
    m_ReduceTimeConfirmWindow->Open();
}

void CastleMainManager::OpenStoreCapacityConfirm() {
    if (!UseGemConfirmWindow::Instance) return;
    UseGemConfirmWindow::Instance->SetupData(UseGemConfirmWindow::eDispState::eBuildingStoreLimitIncleaseForTown);
    UseGemConfirmWindow::Instance->Open();
}

void CastleMainManager::RefreshEstate() {
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
}

// ---- Edits of a placed building

void CastleMainManager::StepEditBuilding() {
    const eAnswor answer = m_BuildingMenu ? m_BuildingMenu->GetAnswor() : eAnswor::eNone;
    switch (answer) {
        case eAnswor::eExtention: editBuildingExtention(); break;
        case eAnswor::eDestruct: editBuildingDestruct(); break;
        case eAnswor::eInfo: editBuildingInfo(); break;
        case eAnswor::eCancel: editBuildingCancel(); break;
        case eAnswor::eMove: editBuildingMove(); break;
        case eAnswor::eAddStore:
            if (editBuildingStore()) return Hold();
            break;
        case eAnswor::eRangeSelection: editBuildingRangeSelection(); break;
        default: break;
    }
    EdgeScroll();
}

void CastleMainManager::StepReduceTime() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!building && m_BuildingObjectList.IsBuildingListEmpty()) return;
    eAnswor answer = eAnswor::eCancel;
    if (building && building->GetState() != eBuildingState::eIdle) {
        answer = m_BuildingMenu ? m_BuildingMenu->GetAnswor() : eAnswor::eNone;
        if (answer == eAnswor::eReduceTime || answer == eAnswor::eInfo) {
            overlay::Dim(eLayer::UiHeightGame);
            if (m_BGBarrier) m_BGBarrier->EnableCollider();
            if (answer == eAnswor::eReduceTime) {
                OpenGemConfirm(eState::eWaitConfirmReduceTime);
                State(eState::eWaitConfirmReduceTime);
                AdvanceTutorial();
            } else if (m_BuildingInfoWindow && building->GetBuildingData()) {
                m_BuildingInfoWindow->SetupData(*building->GetBuildingData());
                m_BuildingInfoWindow->Open();
                State(eState::eWaitBuildingInfo);
            }
            HideBuildingMenu();
            return Hold();
        }
        if (answer != eAnswor::eCancel) return;
    }
    // A cancel, or a timer that ended while the menu was open.
    if (building) building->SetHilighted(false);
    ReturnFromEdit();
    HideBuildingMenu();
    clearBuildingList();
    if (m_GridManager) m_GridManager->HideLine();
    ShowCollectButtons();
}

void CastleMainManager::StepMoveBuilding() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (!IsBuildingMenuShown() && IsRotationWindowShown() && m_BuildingRotationList) {
        switch (m_BuildingRotationList->GetAnswer()) {
            case eAnswor::eOK:
                if (building && m_ObjectManager && m_ObjectManager->IsPuttable(*building) &&
                    m_BuildingObjectList.IsPuttable(*building)) {
                    buildMoveDecide();
                    m_BuildingRotationList->ResetAnswer();
                }
                break;
            case eAnswor::eCancel:
                buildMoveCancel();
                m_BuildingRotationList->ResetAnswer();
                break;
            default: m_BuildingRotationList->UpdateDisp(); break;
        }
    } else if (IsBuildingMenuShown() && m_BuildingMenu) {
        switch (m_BuildingMenu->GetAnswor()) {
            case eAnswor::eOK: buildMoveDecide(); break;
            case eAnswor::eRotate:
                if (building) building->NextChipState();
                break;
            case eAnswor::eCancel: buildMoveCancel(); break;
            default: break;
        }
    }
    EdgeScroll();
}

// ---- Previews of a background and of a town effect

void CastleMainManager::RestoreOwnLook() {
    if (m_GridManager) m_GridManager->SetupBGManager(SelectedTown().bgID);
    if (const Ref<CastleBGManager> bg = BGManager()) bg->SetEffectID(SelectedTown().effectID);
    HideBuildingMenu();
    HideBuildingBackButton();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
}

void CastleMainManager::BackToListPage() {
    m_NextState = PopState();
    State(eState::eWaitLoadBG);
    const Ref<CastleListManager> list = List();
    if (!list) return;
    const CastleList::eState page = list->GetAndDeleteListForStackState(list->GetState());
    list->Open();
    if (CastleList::IsPageState(page)) list->Setup(page, false);
}

void CastleMainManager::EndLookPurchase() {
    HideBuildingMenu();
    HideBuildingBackButton();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    m_NextState = eState::eMain;
    State(eState::eWaitTween);
    ReturnToMain();
    UserDataManager::Instance().GetMissionManager().RegularJudge();
}

bool CastleMainManager::PayLookWithCoins(int cost) {
    // A price the purse does not cover is refused; the coins never go below zero.
    if (Player().zeni < cost) {
        if (ErrorWindow::Instance) {
            ErrorWindow::Instance->SetText(kCoinShortText);
            ErrorWindow::Instance->Open(kTitleSprite);
        }
        if (m_BGBarrier) m_BGBarrier->EnableCollider();
        overlay::Dim(eLayer::UiFrontGame);
        HideBuildingMenu();
        State(eState::eWaitErrorBGShortRyo);
        return false;
    }
    Player().AddZeni(-cost);
    RefreshEstate();
    return true;
}

void CastleMainManager::StepBGPreview() {
    if (!m_BuildingMenu) return;
    m_bPreviewIsEffect = false;
    const auto row = BGParam::Get(m_SelectedBGID);
    switch (m_BuildingMenu->GetAnswor()) {
        case eAnswor::eCancel:
            RestoreOwnLook();
            m_NextState = eState::eMain;
            State(eState::eWaitLoadBG);
            overlay::ShowBusy(true);
            break;
        case eAnswor::eBack:
            RestoreOwnLook();
            BackToListPage();
            break;
        case eAnswor::eBuildRyo:
            if (!PayLookWithCoins(row ? row->m_Cost : 0)) return Hold();
            UserDataManager::Instance().GetBGManager().AddBG(m_SelectedBGID);
            SelectedTown().bgID = m_SelectedBGID;
            EndLookPurchase();
            break;
        case eAnswor::eBuildHouju:
            overlay::Dim(eLayer::UiHeightGame);
            if (m_BGBarrier) m_BGBarrier->EnableCollider();
            OpenGemConfirm(eState::eWaitConfirmBGHouju);
            if (m_UIBarrier) m_UIBarrier->SetActive(true);
            State(eState::eWaitConfirmBGHouju);
            HideBuildingMenu();
            break;
        default: break;
    }
}

void CastleMainManager::StepEffectPreview() {
    if (!m_BuildingMenu) return;
    m_bPreviewIsEffect = true;
    const auto row = CastleEffectParam::Get(m_SelectedEffectID);
    const Ref<CastleBGManager> bg = BGManager();
    switch (m_BuildingMenu->GetAnswor()) {
        case eAnswor::eCancel:
            if (bg) bg->StopEffect();
            PlayTownEffect(SelectedTown().effectID);
            HideBuildingMenu();
            HideBuildingBackButton();
            if (m_UIBarrier) m_UIBarrier->SetActive(false);
            m_NextState = eState::eMain;
            State(eState::eWaitLoadBG);
            break;
        case eAnswor::eBack:
            if (bg) {
                bg->StopEffect();
                bg->SetEffectID(SelectedTown().effectID);
            }
            HideBuildingMenu();
            HideBuildingBackButton();
            BackToListPage();
            break;
        case eAnswor::eBuildRyo:
            if (!PayLookWithCoins(row ? row->m_Cost : 0)) return Hold();
            UserDataManager::Instance().GetBGManager().AddEffect(m_SelectedEffectID);
            SelectedTown().effectID = m_SelectedEffectID;
            EndLookPurchase();
            break;
        case eAnswor::eBuildHouju:
            overlay::Dim(eLayer::UiHeightGame);
            if (m_BGBarrier) m_BGBarrier->EnableCollider();
            OpenGemConfirm(eState::eWaitConfirmEffectHouju);
            if (m_UIBarrier) m_UIBarrier->SetActive(true);
            State(eState::eWaitConfirmEffectHouju);
            HideBuildingMenu();
            break;
        default: break;
    }
}

void CastleMainManager::StepWaitErrorBGShortRyo() {
    if (!overlay::ErrorWindowPressed()) return;
    ErrorWindow::Instance->Close();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    overlay::Undim();
    ShowLookOffer();
    State(m_bPreviewIsEffect ? eState::eEffectPreview : eState::eBGPreview);
}

void CastleMainManager::ShowLookOffer() {
    if (!m_BuildingMenu) return;
    m_bPreviewIsEffect ? m_BuildingMenu->DispEffect(m_SelectedEffectID) : m_BuildingMenu->Disp(m_SelectedBGID);
}

// ---- Gem confirmations

std::optional<int> CastleMainManager::GemsFor(int coinCost) {
    const std::optional<int> gems = BuildingUtil::CalcHoujuNumForBuilding(coinCost);
    // Without a usable exchange rate nothing is sold for gems.
    if (!gems) OpenErrorWindow(kNoRateText, eLayer::UiFrontGame);
    return gems;
}

void CastleMainManager::StepWaitConfirmBuildingHouju() {
    using eAnswer = CastleReduceTimeConfirmWindow::eAnswerState;
    const eAnswer answer = GemAnswer(m_ReduceTimeConfirmWindow);
    if (answer == eAnswer::eYes) {
        m_ReduceTimeConfirmWindow->Close();
        const int cost = getBuildingCost();
        const std::optional<int> gems = GemsFor(cost);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        if (!gems) return AbandonGemPurchase();
        if (Player().ryo < *gems) return OpenGemShortage();
        const Ref<BuildingObject> building = getBuildingObject();
        overlay::ShowBusy(true);
        KickPlayerExchangeForBuilding(cost, *gems, building ? building->GetID() : 0);
        State(eState::eWaitPlayerExchange);
    } else if (answer == eAnswer::eClose) {
        m_ReduceTimeConfirmWindow->Close();
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
        dispBuildingMenu();
        State(eState::eBuildPosSelect);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        overlay::Undim();
    }
}

void CastleMainManager::AbandonGemPurchase() {
    // The error window is up; its button goes back to the town as after any error.
    PushState(eState::eMain);
    State(eState::eWaitErrorWindow);
}

void CastleMainManager::StepWaitErrorBuildingShortRyo() {
    const ConfirmWindow::eAnswer answer = ConfirmAnswer();
    if (answer != ConfirmWindow::eAnswer::eYes && answer != ConfirmWindow::eAnswer::eNo) return;
    CloseConfirm();
    const eState popped = PopState();
    if (popped == eState::eWaitConfirmExtension) {
        if (answer == ConfirmWindow::eAnswer::eYes) ReopenExtensionConfirm();
        return;
    }
    if (popped != eState::eBuildPosSelect && popped != eState::eStartBuildBegin) return;
    overlay::Undim();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    if (answer == ConfirmWindow::eAnswer::eYes && m_BuildingMenu) m_BuildingMenu->SetUseHouju(true);
    dispBuildingMenu();
    State(eState::eBuildPosSelect);
}

void CastleMainManager::ReopenExtensionConfirm() {
    const Ref<BuildingObject> building = getBuildingObject();
    if (m_BuildExtentionConfirmWindow && building && building->GetBuildingData()) {
        m_BuildExtentionConfirmWindow->SetupData(*building->GetBuildingData());
        m_BuildExtentionConfirmWindow->Open();
    }
    State(eState::eWaitConfirmExtension);
}

void CastleMainManager::StepWaitConfirmExtension() {
    if (!m_BuildExtentionConfirmWindow) return;
    using eAnswer = BuildExtentionConfirmWindow::eAnswerState;
    const Ref<BuildingObject> building = getBuildingObject();
    switch (AnswerOnceOpen(m_BuildExtentionConfirmWindow)) {
        case eAnswer::eRyo: {
            const auto next = building ? BuildingParam::Get(building->GetID() + 1) : nullptr;
            if (!next) return;
            if (Player().zeni < next->m_Cost) {
                m_BuildExtentionConfirmWindow->Close();
                OpenGemConfirm(eState::eWaitConfirmExtensionHouju);
                State(eState::eWaitConfirmExtensionHouju);
                return Hold();
            }
            Player().AddZeni(-next->m_Cost);
            RefreshEstate();
            building->StartExtension();
            if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eBuild_Build);
            AdvanceTutorial();
            m_BuildExtentionConfirmWindow->Close();
            CloseEdit();
            break;
        }
        case eAnswer::eClose:
            DeselectBuilding();
            overlay::Undim();
            m_BuildExtentionConfirmWindow->Close();
            CloseEdit();
            break;
        default: break;
    }
}

void CastleMainManager::StepWaitConfirmExtensionHouju() {
    using eAnswer = CastleReduceTimeConfirmWindow::eAnswerState;
    const eAnswer answer = GemAnswer(m_ReduceTimeConfirmWindow);
    if (answer == eAnswer::eYes) {
        m_ReduceTimeConfirmWindow->Close();
        const Ref<BuildingObject> building = getBuildingObject();
        const auto next = building ? BuildingParam::Get(building->GetID() + 1) : nullptr;
        if (!next) return;
        const std::optional<int> gems = GemsFor(next->m_Cost);
        if (!gems) return AbandonGemPurchase();
        if (Player().ryo < *gems) return OpenGemShortage();
        overlay::ShowBusy(true);
        KickPlayerExchangeForExtention(next->m_Cost, *gems, building->GetID() + 1);
        State(eState::eWaitPlayerExchange);
    } else if (answer == eAnswer::eClose) {
        m_ReduceTimeConfirmWindow->Close();
        ReopenExtensionConfirm();
    }
}

void CastleMainManager::DestroySelected() {
    const Ref<BuildingObject> building = getBuildingObject();
    const auto row = building ? BuildingParam::Get(building->GetID()) : nullptr;
    if (!row) return;
    Player().AddZeni(row->m_DestroyCost);
    UserDataManager::Instance().GetMissionManager().OnGetKomeZeni(row->m_DestroyCost, 0);
    RefreshEstate();
    playBuildingDestroyEffect();
    building->StartDestruct();
}

void CastleMainManager::StepWaitConfirmDestruct() {
    if (!m_BuildDestructConfirmWindow) return;
    using eAnswer = BuildDestructConfirmWindow::eAnswerState;
    const eAnswer answer = AnswerOnceOpen(m_BuildDestructConfirmWindow);
    if (answer != eAnswer::eYes && answer != eAnswer::eClose) return;
    m_BuildDestructConfirmWindow->Close();
    if (answer == eAnswer::eClose) {
        destroyBuildingDestroyEffect();
        DeselectBuilding();
        CloseEdit();
        return;
    }
    const Ref<BuildingObject> building = getBuildingObject();
    const auto row = building ? BuildingParam::Get(building->GetID()) : nullptr;
    const auto level = LevelParam::Get(Player().level);
    if (row && level && Player().zeni + row->m_DestroyCost > level->trade_max) {
        if (ConfirmWindow::Instance) {
            ConfirmWindow::Instance->SetSubTitle(kRefundOverSubTitle);
            ConfirmWindow::Instance->SetText(kRefundOverText);
            ConfirmWindow::Instance->Open(kTitleSprite);
        }
        State(eState::eWaitConfirmOverLimitRyoForDestruct);
        return Hold();
    }
    DestroySelected();
    CloseEdit();
}

void CastleMainManager::StepWaitConfirmOverLimitRyoForDestruct() {
    const ConfirmWindow::eAnswer answer = ConfirmAnswer();
    if (answer == ConfirmWindow::eAnswer::eYes) {
        DestroySelected();
        CloseConfirm();
        CloseEdit();
    } else if (answer == ConfirmWindow::eAnswer::eNo) {
        DeselectBuilding();
        destroyBuildingDestroyEffect();
        CloseConfirm();
        CloseEdit();
    }
}

void CastleMainManager::StepWaitConfirmReduceTime() {
    using eAnswer = CastleReduceTimeConfirmWindow::eAnswerState;
    const Ref<BuildingObject> building = getBuildingObject();
    const eAnswer answer = GemAnswer(m_ReduceTimeConfirmWindow);
    bool bSent = false;
    if (building && building->GetState() != eBuildingState::eIdle) {
        if (answer == eAnswer::eNone) return;
        if (answer == eAnswer::eYes) {
            const bool bExtension = building->GetState() == eBuildingState::eWaitExtention;
            // The whole time of the timer is charged, as the confirmation shows it.
            const float seconds = bExtension ? building->CalcExtentionTime() : building->CalcBuildingTime();
            const std::optional<int> gems = BuildingUtil::CalcHoujuNumForReduceTime(static_cast<int>(seconds));
            if (gems && Player().ryo < *gems) {
                m_ReduceTimeConfirmWindow->Close();
                OpenGemShortage();
                return Hold();
            }
            if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) {
                // The tutorial's speed-up is shown, not sold: the purse drops by the price it showed.
                m_ReduceTimeConfirmWindow->Close();
                Player().ryo -= static_cast<int>(tutorial->dispBuildTime);
                RefreshEstate();
            } else if (!gems || *gems < 1) {
                // Less than one gem's worth finishes on the device.
                const eBuildingState state = building->GetState();
                if (state == eBuildingState::eWaitDestruct) {
                    building->DestructImmediate();
                } else if (state == eBuildingState::eWaitExtention) {
                    building->ExtentionImmediate();
                } else {
                    building->BuildImmediate(true, true, true);
                }
                m_ReduceTimeConfirmWindow->Close();
            } else {
                KickPlayerExchangeForReduceTime(static_cast<int>(seconds), *gems,
                                                bExtension ? building->GetID() + 1 : building->GetID());
                bSent = true;
            }
            AdvanceTutorial();
        }
    }
    overlay::Undim();
    ShowCollectButtons();
    if (building) building->SetHilighted(false);
    if (bSent) {
        State(eState::eWaitTownReduceTime);
        m_ReduceTimeConfirmWindow->Close();
        overlay::ShowBusy(true);
        return;
    }
    ReturnFromEdit();
    clearBuildingList();
    if (m_GridManager) m_GridManager->HideLine();
    if (m_ReduceTimeConfirmWindow) m_ReduceTimeConfirmWindow->ForceClose();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
}

void CastleMainManager::StepWaitConfirmBGHouju() {
    StepWaitConfirmLookHouju(false);
}

void CastleMainManager::StepWaitConfirmEffectHouju() {
    StepWaitConfirmLookHouju(true);
}

void CastleMainManager::StepWaitConfirmLookHouju(bool bEffect) {
    using eAnswer = CastleReduceTimeConfirmWindow::eAnswerState;
    const eAnswer answer = GemAnswer(m_ReduceTimeConfirmWindow);
    if (answer == eAnswer::eYes) {
        m_ReduceTimeConfirmWindow->Close();
        const int cost = bEffect ? CostOfEffect(m_SelectedEffectID) : CostOfBG(m_SelectedBGID);
        const std::optional<int> gems = GemsFor(cost);
        if (!gems) return AbandonGemPurchase();
        if (Player().ryo < *gems) return OpenGemShortage();
        overlay::ShowBusy(true);
        bEffect ? KickPlayerExchangeForEffect(cost, *gems, m_SelectedEffectID)
                : KickPlayerExchangeForBG(cost, *gems, m_SelectedBGID);
        State(eState::eWaitPlayerExchange);
    } else if (answer == eAnswer::eClose) {
        m_ReduceTimeConfirmWindow->Close();
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
        m_bPreviewIsEffect = bEffect;
        ShowLookOffer();
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        State(bEffect ? eState::eEffectPreview : eState::eBGPreview);
        overlay::Undim();
    }
}

int CastleMainManager::CostOfBG(int id) {
    const auto row = BGParam::Get(id);
    return row ? row->m_Cost : 0;
}

int CastleMainManager::CostOfEffect(int id) {
    const auto row = CastleEffectParam::Get(id);
    return row ? row->m_Cost : 0;
}

// ---- The storehouse's capacity

void CastleMainManager::StepWaitConfirmExtentionBuildingStore() {
    if (!UseGemConfirmWindow::Instance) return;
    using eAnswer = UseGemConfirmWindow::eAnswerState;
    const eAnswer answer = UseGemConfirmWindow::Instance->GetAnswerState();
    if (answer == eAnswer::eYes) {
        UseGemConfirmWindow::Instance->Close();
        const GlobalData& global = GlobalData::GetInstance();
        const int extra = global.playerGet ? global.playerGet->extraBldgStorCapacity : 0;
        if (extra >= global.GetBuildingStorageLimit()) {
            if (ErrorWindow::Instance) {
                ErrorWindow::Instance->SetText(kStoreLimitText);
                ErrorWindow::Instance->Open(kTitleSprite);
            }
            State(eState::eWaitErrorWindow);
            DeselectBuilding();
            clearBuildingList();
            return Hold();
        }
        if (Player().ryo < global.GetBuildingStorageCost()) {
            OpenGemShortage();
            return Hold();
        }
        overlay::ShowBusy(true);
        GameServer::Player::Increase_Building_Storage_Capacity(
            [self = Ref<CastleMainManager>(this)](RDHPlayerIncrease_Building_Storage_Capacity& reply) {
                if (self) self->CallBackIncreaseStoreCapacity(reply);
            },
            {}, GameServer::eRetry::DialogCancel);
    } else if (answer == eAnswer::eClose) {
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        UseGemConfirmWindow::Instance->Close();
        overlay::Undim();
        ShowStoreMenu();
    }
}

void CastleMainManager::CallBackIncreaseStoreCapacity(RDHPlayerIncrease_Building_Storage_Capacity& reply) {
    overlay::ShowBusy(false);
    GlobalData& global = GlobalData::GetInstance();
    if (!reply.IsErrorHappened()) global.UpdateStorageExtra(reply.bldgStorage);
    if (reply.Succeeded()) {
        if (global.playerGet) global.playerGet->extraBldgStorCapacity = reply.extraBldgStorCapacity;
        Player().ryo = reply.Ryo();
        RefreshEstate();
    }
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    if (UseGemConfirmWindow::Instance) UseGemConfirmWindow::Instance->Close();
    overlay::Undim();
    ShowStoreMenu();
}

void CastleMainManager::ShowStoreMenu() {
    if (m_BuildingMenu) m_BuildingMenu->Disp(getBuildingObject(), true);
    State(eState::eEditBuilding);
}

void CastleMainManager::StepWaitBuildingInfo() {
    if (!m_BuildingInfoWindow) return;
    if (m_BuildingInfoWindow->GetAnswerState() != CastleBuildingInfoWindow::eAnswerState::eClose) return;
    m_BuildingInfoWindow->Close();
    DeselectBuilding();
    CloseEdit();
}

// ---- Errors

void CastleMainManager::StepWaitErrorWindow() {
    if (!overlay::ErrorWindowPressed()) return;
    overlay::Undim();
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
        // A storehouse-limit error closes an edit: the side buttons come back with it.
        FadeLeftMainButton(false);
        FadeRightMainButton(false);
    }
    FadeMainViewButton(false);
    ShowCollectButtons();
}

// ---- The gem shop

void CastleMainManager::OnClickRyouButton() {
    StartGemShopFlow();
}

void CastleMainManager::StartGemShopFlow() {
    if (m_State != eState::eMain && m_State != eState::eList) return;
    m_StateStack.clear();
    PushState(m_State);
    m_OldState = m_State;
    OpenRyoShop(true);
}

void CastleMainManager::OpenRyoShop(bool bAdultConfirm) {
    if (!bAdultConfirm || SystemDataManager::Instance().adult) {
        if (CommonChargeMenu::Instance) CommonChargeMenu::Instance->KickShopGetList();
        State(eState::eWaitShopGetList);
        return;
    }
    overlay::Dim(eLayer::UiFrontGame);
    if (ChargeConfirmWindow::Instance) ChargeConfirmWindow::Instance->Open();
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    State(eState::eWaitConfirmAdult);
}

void CastleMainManager::ReopenAfterShop(eState popped) {
    if (IsGemConfirm(popped)) {
        overlay::Dim(eLayer::UiHeightGame);
        OpenGemConfirm(popped);
    } else if (popped == eState::eWaitConfirmExtentionBuildingStore) {
        overlay::Dim(eLayer::UiHeightGame);
        OpenStoreCapacityConfirm();
    } else {
        overlay::Undim();
    }
}

void CastleMainManager::StepWaitConfirmAdult() {
    if (!ChargeConfirmWindow::Instance) return;
    using eAnswer = ChargeConfirmWindow::eAnswerState;
    const eAnswer answer = ChargeConfirmWindow::Instance->GetAnswerState();
    if (answer == eAnswer::eYes) {
        if (ChargeConfirmWindow::Instance->IsCheckedAdult()) {
            SystemDataManager::Instance().adult = true;
            LocalSaveDataManager::Instance().SaveSystem();
        }
        ChargeConfirmWindow::Instance->Close();
        OpenRyoShop(false);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
    } else if (answer == eAnswer::eNo || answer == eAnswer::eClose) {
        ChargeConfirmWindow::Instance->Close();
        const eState popped = PopState();
        State(popped);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        ReopenAfterShop(popped);
    }
}

void CastleMainManager::StepWaitShopGetList() {
    LoadAnimManager* cover = LoadAnimManager::Instance ? LoadAnimManager::Instance.Get() : nullptr;
    if (m_OldState == eState::eList && cover) {
        if (cover->IsEndFadeOut() && !m_bShopCovering) {
            overlay::Undim();
            cover->FadeIn(true);
            m_bShopCovering = true;
        }
        if (!cover->IsEndFadeIn()) return;
        if (const Ref<CastleListManager> list = List()) list->Object()->SetActive(false);
    } else if (m_OldState != eState::eMain && cover && !cover->IsEndFadeIn()) {
        return;
    }
    if (!CommonChargeMenu::Instance) return;
    switch (CommonChargeMenu::Instance->GetAnswerState()) {
        case CommonChargeMenu::eAnswerState::eError: {
            m_bShopCovering = false;
            const eState popped = PopState();
            State(popped);
            SetupEstate();
            ReopenAfterShop(popped);
            if (popped == eState::eList) {
                // The shop was opened from the list: the list comes back uncovered.
                if (const Ref<CastleListManager> list = List()) list->Object()->SetActive(true);
                if (cover) cover->FadeOut(true);
            } else if (PeekState() == eState::eList && cover) {
                cover->FadeOut(true);
            }
            break;
        }
        case CommonChargeMenu::eAnswerState::eReady:
            overlay::Undim();
            CommonChargeMenu::Instance->Setup();
            CommonChargeMenu::Instance->Open();
            if (m_OldState == eState::eList && cover) cover->FadeOut(true);
            m_bShopCovering = false;
            State(eState::eWaitRyoShop);
            break;
        default: break;
    }
}

void CastleMainManager::StepWaitRyoShop() {
    if (!CommonChargeMenu::Instance || CommonChargeMenu::Instance->state() != CommonChargeMenu::eState::eMain) return;
    if (CommonChargeMenu::Instance->GetAnswerState() == CommonChargeMenu::eAnswerState::eBack) {
        if (PeekState() != eState::eList) return ReturnBackFromRyoShop();
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        m_bShopCovering = true;
    }
    if (m_bShopCovering && PeekState() == eState::eList &&
        (!LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn())) {
        m_bShopCovering = false;
        ReturnBackFromRyoShop();
    }
}

void CastleMainManager::ReturnBackFromRyoShop() {
    if (CommonChargeMenu::Instance) CommonChargeMenu::Instance->Close();
    const eState popped = PopState();
    State(popped);
    SetupEstate();
    if (popped == eState::eList) {
        SetupListOnCurrentPage();
        if (const Ref<CastleListManager> list = List()) list->Object()->SetActive(true);
        if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut())
            LoadAnimManager::Instance->FadeOut(true);
        return;
    }
    if (popped == eState::eWaitConfirmBuildingHouju) {
        overlay::Dim(eLayer::UiHeightGame);
        openBuildingConfirmWindow();
        return;
    }
    if (IsGemConfirm(popped) || popped == eState::eWaitConfirmExtentionBuildingStore) ReopenAfterShop(popped);
}

void CastleMainManager::StepWaitConfirmJumpRyoShop() {
    const ConfirmWindow::eAnswer answer = ConfirmAnswer();
    if (answer == ConfirmWindow::eAnswer::eYes) {
        CloseConfirm();
        OpenRyoShop(true);
        return;
    }
    if (answer != ConfirmWindow::eAnswer::eNo) return;
    const eState popped = PopState();
    CloseConfirm();
    if (IsGemConfirm(popped)) {
        OpenGemConfirm(popped);
        State(popped);
    } else if (popped == eState::eWaitConfirmExtentionBuildingStore) {
        OpenStoreCapacityConfirm();
        State(popped);
    } else {
        overlay::Undim();
        if (const Ref<BuildingObject> building = getBuildingObject()) building->SetHilighted(false);
        FadeAllButton(false);
        FadeMainViewButton(false);
        SetViewSprite(VIEW_SPRITE_NORMAL);
        m_NextState = eState::eMain;
        State(eState::eWaitTween);
        clearBuildingList();
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
    }
}

// ---- Loading a background

void CastleMainManager::StepWaitLoadBG() {
    if (const Ref<CastleBGManager> bg = BGManager(); bg && bg->IsLoading()) return Hold();
    overlay::ShowBusy(false);
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    if (m_NextState == eState::eBGPreview) {
        m_bPreviewIsEffect = false;
        ShowLookOffer();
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
