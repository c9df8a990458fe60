// The previews of a background and of a town effect from the list, their purchase with coins or gems, and the
// wait while a background loads.
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleMenuSupport.h"
#include "game/castle/GridManager.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/BGParam.h"
#include "game/ui/BGBarrierController.h"
#include "game/ui/OverlayCalls.h"

namespace tw {
namespace {

// Shown by PayLookWithCoins when the purse is short; a background and an effect share it.
constexpr const char* kCoinShortText = "両が足りません";

}  // namespace

// ---- Previews of a background and of a town effect

void CastleMainManager::RestoreOwnLook() {
    // The town's record changes only in OwnSelectedLook, so during a preview it still names the
    // look from before. Feeding its two ids back undoes the preview without a saved copy.
    if (m_GridManager) m_GridManager->SetupBGManager(SelectedTown().bgID);
    if (const Ref<CastleBGManager> bg = BGManager()) bg->SetEffectID(SelectedTown().effectID);
    HideBuildingMenu();
    HideBuildingBackButton();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
}

// The popped state becomes m_NextState and is reached by way of eWaitLoadBG, since the town's own
// background may still be loading. A state must have been pushed before the preview began.
void CastleMainManager::BackToListPage() {
    m_NextState = PopState();
    State(eState::eWaitLoadBG);
    const Ref<CastleListManager> list = List();
    if (!list) return;
    // Read before the list opens. Setup runs only for a value that is a page; with any other, the
    // list stays as Open leaves it.
    const CastleList::eState page = list->GetAndDeleteListForStackState(list->GetState());
    list->Open();
    if (CastleList::IsPageState(page)) list->Setup(page, false);
}

// Payment comes first and decides the rest: after a refusal neither the owned looks nor the town's
// record change, and PayLookWithCoins has already moved to the error state.
void CastleMainManager::BuyLookWithCoins() {
    if (!PayLookWithCoins(CostOfSelectedLook(m_bPreviewIsEffect))) return Hold();
    OwnSelectedLook(m_bPreviewIsEffect);
    EndLookPurchase();
}

// Only asks; nothing is paid here. The one value picks the window's data in OpenGemConfirm and
// becomes the new state, so the question shown and the step that waits for its answer stay
// matched.
void CastleMainManager::AskGemsForLook() {
    const eState confirm = m_bPreviewIsEffect ? eState::eWaitConfirmEffectHouju : eState::eWaitConfirmBGHouju;
    overlay::Dim(castlemenu::eLayer::UiHeightGame);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    OpenGemConfirm(confirm);
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    State(confirm);
    HideBuildingMenu();
}

// Adds the look to the owned ones and puts it on the selected town at once. No price is checked
// here, so a successful payment has to come first.
void CastleMainManager::OwnSelectedLook(bool bEffect) {
    tw::BGManager& owned = UserDataManager::Instance().GetBGManager();
    if (bEffect) {
        owned.AddEffect(m_SelectedEffectID);
        SelectedTown().effectID = m_SelectedEffectID;
    } else {
        owned.AddBG(m_SelectedBGID);
        SelectedTown().bgID = m_SelectedBGID;
    }
}

void CastleMainManager::EndLookPurchase() {
    HideBuildingMenu();
    HideBuildingBackButton();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    TweenToMain();
    // Judged last, when the payment is made and the look recorded, so the missions see the
    // finished purchase.
    UserDataManager::Instance().GetMissionManager().RegularJudge();
}

// On false the message is already open and the state changed, so the caller has only to stop. With
// 300 coins and a price of 500 the purse stays at 300; with exactly 500 the purchase goes through
// and leaves 0.
bool CastleMainManager::PayLookWithCoins(int cost) {
    // A price the purse does not cover is refused; the coins never go below zero.
    if (castlemenu::Player().zeni < cost) {
        m_Message.Open(kCoinShortText, castlemenu::kTitleSprite);
        if (m_BGBarrier) m_BGBarrier->EnableCollider();
        overlay::Dim(castlemenu::eLayer::UiFrontGame);
        HideBuildingMenu();
        State(eState::eWaitErrorBGShortRyo);
        return false;
    }
    castlemenu::Player().AddZeni(-cost);
    RefreshEstate();
    return true;
}

void CastleMainManager::StepBGPreview() {
    if (!m_BuildingMenu) return;
    // Set before the answer is read: both ways of buying, and later the step after a shortage of
    // coins, take the kind of look from this flag.
    m_bPreviewIsEffect = false;
    switch (m_BuildingMenu->GetAnswor()) {
        case castlemenu::eAnswor::eCancel:
            RestoreOwnLook();
            // The own background may have to load again, so the main state waits behind
            // eWaitLoadBG, and the busy sign stays until StepWaitLoadBG removes it.
            m_NextState = eState::eMain;
            State(eState::eWaitLoadBG);
            overlay::ShowBusy(true);
            break;
        case castlemenu::eAnswor::eBack:
            RestoreOwnLook();
            BackToListPage();
            break;
        case castlemenu::eAnswor::eBuildRyo: BuyLookWithCoins(); break;
        case castlemenu::eAnswor::eBuildHouju: AskGemsForLook(); break;
        default: break;
    }
}

void CastleMainManager::StepEffectPreview() {
    if (!m_BuildingMenu) return;
    m_bPreviewIsEffect = true;
    const Ref<CastleBGManager> bg = BGManager();
    switch (m_BuildingMenu->GetAnswor()) {
        case castlemenu::eAnswor::eCancel:
            // The previewed effect stops before the town's own one starts. The background was not
            // touched, so RestoreOwnLook is not needed.
            if (bg) bg->StopEffect();
            PlayTownEffect(SelectedTown().effectID);
            HideBuildingMenu();
            HideBuildingBackButton();
            if (m_UIBarrier) m_UIBarrier->SetActive(false);
            m_NextState = eState::eMain;
            State(eState::eWaitLoadBG);
            break;
        case castlemenu::eAnswor::eBack:
            if (bg) {
                bg->StopEffect();
                bg->SetEffectID(SelectedTown().effectID);
            }
            HideBuildingMenu();
            HideBuildingBackButton();
            BackToListPage();
            break;
        case castlemenu::eAnswor::eBuildRyo: BuyLookWithCoins(); break;
        case castlemenu::eAnswor::eBuildHouju: AskGemsForLook(); break;
        default: break;
    }
}

// Takes back each thing the refusal in PayLookWithCoins did: collider, dim, hidden menu and state.
// The selected id is unchanged, so the same offer returns and can still be paid with gems.
void CastleMainManager::StepWaitErrorBGShortRyo() {
    if (!m_Message.Dismissed()) return;
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    overlay::Undim();
    ShowLookOffer();
    State(m_bPreviewIsEffect ? eState::eEffectPreview : eState::eBGPreview);
}

void CastleMainManager::ShowLookOffer() {
    if (!m_BuildingMenu) return;
    m_bPreviewIsEffect ? m_BuildingMenu->DispEffect(m_SelectedEffectID) : m_BuildingMenu->Disp(m_SelectedBGID);
}

void CastleMainManager::StepWaitConfirmBGHouju() {
    StepWaitConfirmLookHouju(false);
}

void CastleMainManager::StepWaitConfirmEffectHouju() {
    StepWaitConfirmLookHouju(true);
}

// A yes hands the price to the gem payment with the callback for that kind of look. A close
// reverses AskGemsForLook and returns to the preview. Until one of the two comes, nothing changes.
void CastleMainManager::StepWaitConfirmLookHouju(bool bEffect) {
    using eAnswer = CastleReduceTimeConfirmWindow::eAnswerState;
    const eAnswer answer = castlemenu::GemAnswer(m_ReduceTimeConfirmWindow);
    if (answer == eAnswer::eYes) {
        m_ReduceTimeConfirmWindow->Close();
        const int cost = CostOfSelectedLook(bEffect);
        if (bEffect) {
            PayGemsInsteadOfZeni(cost, GameServer::eGemConsumeUsage::BUY_EFFECT_INSTEAD_OF_ZENI, m_SelectedEffectID,
                                 &CastleMainManager::CallbackPlayerExchangeForEffect);
        } else {
            PayGemsInsteadOfZeni(cost, GameServer::eGemConsumeUsage::BUY_BG_INSTEAD_OF_ZENI, m_SelectedBGID,
                                 &CastleMainManager::CallbackPlayerExchangeForBG);
        }
    } else if (answer == eAnswer::eClose) {
        m_ReduceTimeConfirmWindow->Close();
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
        // ShowLookOffer reads this flag, not bEffect, so it must be set before that call.
        m_bPreviewIsEffect = bEffect;
        ShowLookOffer();
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        State(bEffect ? eState::eEffectPreview : eState::eBGPreview);
        overlay::Undim();
    }
}

// Both the coin and the gem purchase take the price from here, so they start from the same amount.
int CastleMainManager::CostOfSelectedLook(bool bEffect) const {
    if (bEffect) {
        const auto row = CastleEffectParam::Get(m_SelectedEffectID);
        return row ? row->m_Cost : 0;
    }
    const auto row = BGParam::Get(m_SelectedBGID);
    return row ? row->m_Cost : 0;
}

// ---- Loading a background

void CastleMainManager::StepWaitLoadBG() {
    // A missing manager counts as nothing to load, so the wait cannot hang on it.
    if (const Ref<CastleBGManager> bg = BGManager(); bg && bg->IsLoading()) return Hold();
    overlay::ShowBusy(false);
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    // A background preview starts here, so its offer appears only once the picture has loaded. Any
    // other next state means the way back to the town.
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
    // m_NextState is kept for what follows the tween: eMain after a cancel, the popped state after
    // BackToListPage.
    State(eState::eWaitTween);
}

}  // namespace tw
