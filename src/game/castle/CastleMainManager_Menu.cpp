// The building menu over a placed building: its edits, its move and its speed-up, the information window, and the
// error window that closes an edit. The confirmations it opens and the gem shop stand in files of their own.
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleMenuSupport.h"
#include "game/castle/GridManager.h"
#include "game/castle/ui/CastleBuildingInfoWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/BGBarrierController.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/OverlayCalls.h"

namespace tw {
namespace {

using TownLesson = TutorialMainManager::eState;

using GemState = CastleReduceTimeConfirmWindow::eDispState;

constexpr const char* kGemShortSubTitle = "宝玉不足";
// The text ends in a question, so the flow waits for its answer in eWaitConfirmJumpRyoShop.
constexpr const char* kGemShortText = "宝玉が足りません。\nお店で購入しますか？";
/// An edge scroll moves the town only when the dragged building pushes beyond this.
constexpr float kEdgeScrollMin = 1;

}  // namespace

// ---- Shared sequences

void CastleMainManager::CloseEdit() {
    // Takes back the collider and the dim that were raised when a window opened over the building
    // menu, as StepReduceTime does for the information window.
    EndEdit();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    overlay::Undim();
}

void CastleMainManager::EdgeScroll() {
    // A push of (3, 4) has length 5 and scrolls; one of (0.6, 0.8) has length 1, which is not
    // beyond the limit, and is cleared. Above the limit m_BGMove is kept, so the town goes on
    // scrolling at each step until the push changes.
    if (glm::length(m_BGMove) > kEdgeScrollMin) {
        if (m_GridManager) m_GridManager->Move(m_BGMove);
        // The grid has moved under the dragged building, so the drag is handled again for its new
        // place on the grid.
        if (const Ref<BuildingObject> building = getBuildingObject()) OnDragBuilding(building->Object());
    } else {
        m_BGMove = Vector2(0);
    }
}

void CastleMainManager::OpenGemShortage() {
    if (ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetSubTitle(kGemShortSubTitle);
        ConfirmWindow::Instance->SetText(kGemShortText);
        ConfirmWindow::Instance->Open(castlemenu::kTitleSprite);
    }
    // The current state is pushed before it is replaced, so the flow knows where the question came
    // from. HoldsTentativeChips also looks at the top of this stack to tell whether a placement
    // paid with gems still lies underneath.
    PushState(m_State);
    State(eState::eWaitConfirmJumpRyoShop);
}

// Fills the shared window to suit the state that will wait for its answer: a building with its
// kind of question, or the id of a look. The state itself is not changed here; that is left to the
// caller.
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
        // Returning here skips Open, so the window never appears with the data of an earlier
        // question.
        default: return;
    }
    m_ReduceTimeConfirmWindow->Open();
}

// Only opens the question; entering a state that waits for the answer is up to the caller.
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
    // Without a menu the answer is eNone: no edit starts, but the edge scroll below still runs.
    const castlemenu::eAnswor answer = m_BuildingMenu ? m_BuildingMenu->GetAnswor() : castlemenu::eAnswor::eNone;
    switch (answer) {
        case castlemenu::eAnswor::eExtention: editBuildingExtention(); break;
        case castlemenu::eAnswor::eDestruct: editBuildingDestruct(); break;
        case castlemenu::eAnswor::eInfo: editBuildingInfo(); break;
        case castlemenu::eAnswor::eCancel: editBuildingCancel(); break;
        case castlemenu::eAnswor::eMove: editBuildingMove(); break;
        case castlemenu::eAnswor::eAddStore:
            // When this returns true the step ends at once, without the edge scroll; otherwise it
            // goes on like the other edits.
            if (editBuildingStore()) return Hold();
            break;
        case castlemenu::eAnswor::eRangeSelection: editBuildingRangeSelection(); break;
        default: break;
    }
    EdgeScroll();
}

void CastleMainManager::StepReduceTime() {
    const Ref<BuildingObject> building = getBuildingObject();
    // With no building and an empty list there is nothing to let go. If only the building is
    // missing, the step goes on and closes the menu.
    if (!building && m_BuildingObjectList.IsBuildingListEmpty()) return;
    // Cancel is the starting value so that an idle building, whose work has ended, closes the menu
    // without an answer. For example, if the timer runs out while the menu is open, the menu is
    // not read and the code goes straight to the clean-up below.
    castlemenu::eAnswor answer = castlemenu::eAnswor::eCancel;
    if (building && building->GetState() != eBuildingState::eIdle) {
        answer = m_BuildingMenu ? m_BuildingMenu->GetAnswor() : castlemenu::eAnswor::eNone;
        // Both answers put a window over the town, so they share the dim and the collider here,
        // and the menu is hidden afterwards.
        if (answer == castlemenu::eAnswor::eReduceTime || answer == castlemenu::eAnswor::eInfo) {
            overlay::Dim(castlemenu::eLayer::UiHeightGame);
            if (m_BGBarrier) m_BGBarrier->EnableCollider();
            if (answer == castlemenu::eAnswor::eReduceTime) {
                OpenGemConfirm(eState::eWaitConfirmReduceTime);
                State(eState::eWaitConfirmReduceTime);
                TutorialMainManager::AdvanceFrom(TownLesson::eReduceTime_02_TouchRT);
            } else if (m_BuildingInfoWindow && building->GetBuildingData()) {
                m_BuildingInfoWindow->SetupData(*building->GetBuildingData());
                m_BuildingInfoWindow->Open();
                State(eState::eWaitBuildingInfo);
            }
            HideBuildingMenu();
            return Hold();
        }
        // No decision yet: the menu stays open and the building stays selected. Only a cancel goes
        // on to the clean-up.
        if (answer != castlemenu::eAnswor::eCancel) return;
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
    // The rotation window is read only while the building menu is hidden, so a single step never
    // acts on the answers of both.
    if (!IsBuildingMenuShown() && IsRotationWindowShown() && m_BuildingRotationList) {
        switch (m_BuildingRotationList->GetAnswer()) {
            case castlemenu::eAnswor::eOK:
                // The place must suit both the object manager and the selected list. If either
                // refuses, nothing is decided and the move goes on in the same state.
                if (building && m_ObjectManager && m_ObjectManager->IsPuttable(*building) &&
                    m_BuildingObjectList.IsPuttable(*building)) {
                    buildMoveDecide();
                    m_BuildingRotationList->ResetAnswer();
                }
                break;
            case castlemenu::eAnswor::eCancel:
                buildMoveCancel();
                m_BuildingRotationList->ResetAnswer();
                break;
            default: m_BuildingRotationList->UpdateDisp(); break;
        }
    } else if (IsBuildingMenuShown() && m_BuildingMenu) {
        switch (m_BuildingMenu->GetAnswor()) {
            // buildMoveCancel, used below, is also called by OnBeforeSave, so a save can end the
            // move without an answer from this menu.
            case castlemenu::eAnswor::eOK: buildMoveDecide(); break;
            case castlemenu::eAnswor::eRotate:
                if (building) building->NextChipState();
                break;
            case castlemenu::eAnswor::eCancel: buildMoveCancel(); break;
            default: break;
        }
    }
    EdgeScroll();
}

void CastleMainManager::StepWaitBuildingInfo() {
    if (castlemenu::AnswerOnceOpen(m_BuildingInfoWindow) != CastleBuildingInfoWindow::eAnswerState::eClose) return;
    m_BuildingInfoWindow->Close();
    // Closing the information ends the whole edit instead of returning to the menu, which was
    // hidden when the window opened.
    DeselectBuilding();
    CloseEdit();
}

// ---- Errors

void CastleMainManager::StepWaitErrorWindow() {
    if (!m_Message.Dismissed()) return;
    overlay::Undim();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    State(eState::eWaitTween);
    // Takes one entry off the stack, so whoever raises this error must have pushed the state to
    // return to. Only the map view is returned to as such; any other popped state leads to eMain.
    if (PopState() == eState::eMapView) {
        SetViewSprite(VIEW_SPRITE_MAP);
        // The state is already eWaitTween; m_NextState holds what follows once the tween has
        // ended.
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

}  // namespace tw
