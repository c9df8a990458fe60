// The detour to the gem shop: the adult confirmation, the shop's list, and the way back to the confirmation or
// page that was left for it.
#include <algorithm>

#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleMenuSupport.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/shop/ChargeConfirmWindow.h"
#include "game/shop/CommonChargeMenu.h"
#include "game/ui/BGBarrierController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/OverlayCalls.h"

namespace tw {
namespace {

/// The gem confirmations that a gem shortage leaves and the shop's detour comes back to.
constexpr castlemenu::eState kGemConfirmStates[] = {
    castlemenu::eState::eWaitConfirmBuildingHouju, castlemenu::eState::eWaitConfirmExtensionHouju,
    castlemenu::eState::eWaitConfirmReduceTime, castlemenu::eState::eWaitConfirmBGHouju,
    castlemenu::eState::eWaitConfirmEffectHouju};

// The store capacity confirmation is not in the table, so callers that must reopen it test
// eWaitConfirmExtentionBuildingStore separately.
bool IsGemConfirm(castlemenu::eState state) {
    return std::ranges::find(kGemConfirmStates, state) != std::end(kGemConfirmStates);
}

}  // namespace

// ---- The gem shop

void CastleMainManager::OnClickRyouButton() {
    StartGemShopFlow();
}

// Starts the detour only from the main view or the list. The stack is emptied first, so the one
// state pushed here is what the way back pops, and m_OldState keeps the same origin for
// StepWaitShopGetList, which picks its cover handling by it.
void CastleMainManager::StartGemShopFlow() {
    if (m_State != eState::eMain && m_State != eState::eList) return;
    m_StateStack.clear();
    PushState(m_State);
    m_OldState = m_State;
    OpenRyoShop(true);
}

// With bAdultConfirm false the question is skipped whatever the stored flag says.
// StepWaitConfirmAdult relies on that: after a yes with the box unchecked the flag is still false,
// and passing true would ask again. Neither branch touches the state stack, so the caller must
// have the return state on top of it.
void CastleMainManager::OpenRyoShop(bool bAdultConfirm) {
    if (!bAdultConfirm || SystemDataManager::Instance().adult) {
        if (CommonChargeMenu::Instance) CommonChargeMenu::Instance->KickShopGetList();
        State(eState::eWaitShopGetList);
        return;
    }
    overlay::Dim(castlemenu::eLayer::UiFrontGame);
    if (ChargeConfirmWindow::Instance) ChargeConfirmWindow::Instance->Open();
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    State(eState::eWaitConfirmAdult);
}

// Expects the state to be popped and set already; this restores only the dimmer and the window
// that belong to it. A state without a confirmation, such as eMain or eList, just loses the
// dimmer.
void CastleMainManager::ReopenAfterShop(eState popped) {
    if (IsGemConfirm(popped)) {
        overlay::Dim(castlemenu::eLayer::UiHeightGame);
        OpenGemConfirm(popped);
    } else if (popped == eState::eWaitConfirmExtentionBuildingStore) {
        overlay::Dim(castlemenu::eLayer::UiHeightGame);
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
        // Only a ticked box is remembered and saved; a plain yes holds for this visit alone.
        if (ChargeConfirmWindow::Instance->IsCheckedAdult()) {
            SystemDataManager::Instance().adult = true;
            LocalSaveDataManager::Instance().SaveSystem();
        }
        ChargeConfirmWindow::Instance->Close();
        OpenRyoShop(false);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
    } else if (answer == eAnswer::eNo || answer == eAnswer::eClose) {
        ChargeConfirmWindow::Instance->Close();
        // A refusal uses up the stack entry that the shop would have returned to.
        const eState popped = PopState();
        State(popped);
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        ReopenAfterShop(popped);
    }
}

void CastleMainManager::StepWaitShopGetList() {
    LoadAnimManager* cover = LoadAnimManager::Instance ? LoadAnimManager::Instance.Get() : nullptr;
    if (m_OldState == eState::eList && cover) {
        // This step runs repeatedly while it waits, so m_bShopCovering lets the fade start only
        // once. The list is hidden only after the cover has closed over it.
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
    // While neither an error nor a ready list is reported, the state stays and the next step asks
    // again.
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
            // StepWaitRyoShop uses the same flag for the closing cover; left set, it would count
            // as a back press already taken.
            m_bShopCovering = false;
            State(eState::eWaitRyoShop);
            break;
        default: break;
    }
}

void CastleMainManager::StepWaitRyoShop() {
    if (!CommonChargeMenu::Instance || CommonChargeMenu::Instance->state() != CommonChargeMenu::eState::eMain) return;
    if (CommonChargeMenu::Instance->GetAnswerState() == CommonChargeMenu::eAnswerState::eBack) {
        // Only a return to the list needs the cover; any other origin is restored at once.
        if (PeekState() != eState::eList) return ReturnBackFromRyoShop();
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        m_bShopCovering = true;
    }
    // Reached again on later steps until the cover has closed, so the shop is swapped for the list
    // unseen. Without a LoadAnimManager the return happens in the same step.
    if (m_bShopCovering && PeekState() == eState::eList &&
        (!LoadAnimManager::Instance || LoadAnimManager::Instance->IsEndFadeIn())) {
        m_bShopCovering = false;
        ReturnBackFromRyoShop();
    }
}

// Pops the entry that the ready branch of StepWaitShopGetList left in place. The list is set up
// before it is activated and before the cover lifts.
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
    // Must come before the IsGemConfirm test, which also accepts this state and would reopen it
    // through OpenGemConfirm instead.
    if (popped == eState::eWaitConfirmBuildingHouju) {
        overlay::Dim(castlemenu::eLayer::UiHeightGame);
        openBuildingConfirmWindow();
        return;
    }
    // Other states need nothing more, since the dimmer was already removed when the shop opened.
    if (IsGemConfirm(popped) || popped == eState::eWaitConfirmExtentionBuildingStore) ReopenAfterShop(popped);
}

void CastleMainManager::StepWaitConfirmJumpRyoShop() {
    const ConfirmWindow::eAnswer answer = castlemenu::ConfirmAnswer();
    if (answer == ConfirmWindow::eAnswer::eYes) {
        castlemenu::CloseConfirm();
        // The stack is left alone, so the confirmation that ran short of gems is still on top when
        // the shop closes.
        OpenRyoShop(true);
        return;
    }
    if (answer != ConfirmWindow::eAnswer::eNo) return;
    const eState popped = PopState();
    castlemenu::CloseConfirm();
    if (IsGemConfirm(popped)) {
        OpenGemConfirm(popped);
        State(popped);
    } else if (popped == eState::eWaitConfirmExtentionBuildingStore) {
        OpenStoreCapacityConfirm();
        State(popped);
    } else {
        // With no confirmation to go back to, the building operation is dropped: highlight,
        // building list and background collider are all reset. The popped state is not set here;
        // TweenToMain leads the way out.
        overlay::Undim();
        if (const Ref<BuildingObject> building = getBuildingObject()) building->SetHilighted(false);
        TweenToMain();
        clearBuildingList();
        if (m_BGBarrier) m_BGBarrier->DisableCollider();
    }
}

}  // namespace tw
