// The speciality collection's states: the opening sequence, the main state with its windows, the map question, the
// building information and the failed records.
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/UserDataManager.h"
#include "game/location/speciality/SpecialityAreaPoint.h"
#include "game/location/speciality/SpecialityCollectList.h"
#include "game/location/speciality/SpecialityCollectWindow.h"
#include "game/location/speciality/SpecialityDetailWindow.h"
#include "game/location/speciality/SpecialityShared.h"
#include "game/location/speciality/SpecialityTableManager.h"
#include "game/master/AreaParam.h"
#include "game/master/GameMessage.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/speciality.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;

bool IsOpen(const Ref<SpecialityCollectWindow>& window) {
    return window && window->GetWindowState() == eWindowState::eOpen;
}

// A missing window counts as closed here but not as open in IsOpen, so a wait for a close passes
// without it while a wait for an open does not. A window in another state is neither, which keeps
// the set-up and the tab change waiting.
bool IsClosed(const Ref<SpecialityCollectWindow>& window) {
    return !window || window->GetWindowState() == eWindowState::eClose;
}

bool IsMapLinkOn() {
    return GlobalData::GetInstance().IsGoogleMapOpen();
}

}  // namespace

// Runs one state per call, so a state set during a call first acts on the next one. States without
// a case, such as eWaitGetRecored, do nothing here and last until other code sets m_State.
void SpecialityTableManager::UpdateMain() {
    switch (m_State) {
        case eState::eLoadTexture: UpdateLoadTexture(); break;
        case eState::eSetup: UpdateSetup(); break;
        case eState::eMain: UpdateMainState(); break;
        case eState::eBuildingInfo: UpdateBuildingInfo(); break;
        // Holds for one call, then goes on to whatever m_NextState names.
        case eState::eWaitTween: m_State = m_NextState; break;
        case eState::eWaitLoadAnim: UpdateWaitLoadAnim(); break;
        case eState::eConfirmJumpMap: UpdateConfirmJumpMap(false); break;
        case eState::eConfirmJumpMapAreaPoint: UpdateConfirmJumpMap(true); break;
        case eState::eCheckinError: UpdateCheckinError(); break;
        case eState::eCheckinErrorRetry: UpdateCheckinErrorRetry(); break;
        case eState::eChangeTabAnim: UpdateChangeTabAnim(); break;
        default: break;
    }
}

// Both windows are opened once, so that each has laid itself out before the player switches tabs.
void SpecialityTableManager::UpdateSetup() {
    // Takes one step at most per call. Count 0 waits for the collect window and swaps it for the
    // area window, 1 swaps them back, and 2 waits for that swap to finish.
    switch (m_SetupCount) {
        case 0:
            if (!IsOpen(m_CollectWindow)) return;
            m_CollectWindow->Close();
            m_AreaPointWindow->Open();
            m_SetupCount = 1;
            break;
        case 1:
            if (!IsOpen(m_AreaPointWindow)) return;
            m_AreaPointWindow->Close();
            m_CollectWindow->GetList()->SetUp(IsFriend());
            m_CollectWindow->Reset();
            m_CollectWindow->Open();
            m_CollectWindow->InitFade();
            m_SetupCount = 2;
            break;
        default:
            // The opening of one window and the closing of the other may end on different frames,
            // so both are checked. Only then does the load animation fade out and the touch
            // blocker go.
            if (!IsOpen(m_CollectWindow) || !IsClosed(m_AreaPointWindow)) return;
            if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
            if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
            m_State = eState::eMain;
            break;
    }
}

void SpecialityTableManager::UpdateMainState() {
    // The modal hands an answer back once its window has closed; it answers nothing for a window it did not open.
    if (m_SortSelect) UpdateSortWindow();
    if (m_DetailWindow) UpdateDetailWindow();
    // The two calls above may have opened another window or changed m_State, so both are checked
    // before a new answer is read. Otherwise a second window could open over the first.
    if (m_State != eState::eMain || m_Modal.IsHeld()) return;
    const Ref<SpecialityCollectWindow> window = OpenWindow();
    if (!window) return;
    switch (window->GetAnswer()) {
        case SpecialityCollectWindow::eAnswer::eDetail: {
            // The selected id comes from the collect window's list, so a detail answer on the area
            // tab is dropped.
            if (m_eTabType != Tab::eCollect || !m_DetailWindow) break;
            const auto list = m_CollectWindow->GetList();
            m_DetailWindow->UpdateData(list->GetSelectID(), list->IsHave());
            m_Modal.Open(*m_DetailWindow, clsCommonDefine::eLayer::UiFrontGame);
            break;
        }
        case SpecialityCollectWindow::eAnswer::eJumpMap:
            // With the map link off the answer is dropped and the state stays eMain. Otherwise the
            // tab picks the state, and the state later tells which window opens its address.
            if (IsMapLinkOn())
                AskJumpMap(m_eTabType == Tab::eCollect ? eState::eConfirmJumpMap : eState::eConfirmJumpMapAreaPoint);
            break;
        default: break;
    }
}

void SpecialityTableManager::UpdateSortWindow() {
    // No value means there is nothing to act on yet. An answer other than eDecide leaves the open
    // tab's sorting as it was.
    const auto answer = m_Modal.Answer(*m_SortSelect);
    if (!answer) return;
    if (*answer == SpecialitySortSelectWindow::eAnswer::eDecide) {
        if (const Ref<SpecialityCollectWindow> window = OpenWindow())
            window->UpdateSortData(m_SortSelect->GetSortData());
    }
}

void SpecialityTableManager::UpdateDetailWindow() {
    using eAnswer = SpecialityDetailWindow::eAnswer;
    // After eBuilding the modal is still in use: the code below either opens the building window
    // on it or ends it. The eOK path does neither.
    const auto answer = m_Modal.Answer(*m_DetailWindow, {eAnswer::eBuilding});
    if (!answer) return;
    if (*answer == eAnswer::eOK) {
        // The tutorial shows one speciality and goes on in the town.
        if (const Ref<TutorialFlow> tutorial = TutorialFlow::Instance) {
            OnClickCloseButton();
            tutorial->gotoNextState();
        }
        return;
    }
    BuildingInfoView* info = InfoView();
    const auto list = m_CollectWindow->GetList();
    const auto speciality = SpecialityParam::Get(list->GetSelectID());
    // Without the building window or a row for the selected id there is nothing to show. Ending
    // the modal while m_State stays eMain leads back to the collection.
    if (!info || !speciality) return m_Modal.End();
    // An ally's collection, or a speciality the lord lacks, shows the building without letting him build it.
    info->ShowBuilding(speciality->m_BuildingID,
                       IsFriend() || !SpecialityShared::Location().IsGotSpeciality(speciality->m_ID));
    m_Modal.Open(*m_InfoWindow, clsCommonDefine::eLayer::UiFrontGame);
    // UpdateBuildingInfo switches this off again as soon as it has an answer, whichever answer it
    // is.
    if (m_TouchBlockerInfo) m_TouchBlockerInfo->SetActive(true);
    m_State = eState::eBuildingInfo;
}

BuildingInfoView* SpecialityTableManager::InfoView() const {
    return m_InfoWindow ? dynamic_cast<BuildingInfoView*>(m_InfoWindow.Get()) : nullptr;
}

void SpecialityTableManager::UpdateBuildingInfo() {
    using eAnswer = BuildingInfoView::eAnswer;
    // The modal passes the base window, so the reader casts it to reach the building answer.
    // UpdateDetailWindow sets eBuildingInfo only after InfoView has returned a window, so neither
    // this cast nor the InfoView call below checks again.
    const auto read = [](CommonWindowController& window) {
        return dynamic_cast<BuildingInfoView&>(window).GetBuildingAnswer();
    };
    const auto answer = m_Modal.Answer(*m_InfoWindow, read, {eAnswer::eBuilding});
    if (!answer) return;
    if (m_TouchBlockerInfo) m_TouchBlockerInfo->SetActive(false);
    if (*answer == eAnswer::eBuilding) {
        InfoView()->PickSpeciality(m_CollectWindow->GetList()->GetSelectID());
        m_Modal.End();
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        // The move is parked here instead of going straight to m_MoveState, so that GetMoveState
        // does not report it before the load animation has faded in.
        m_NextMoveState = MOVE_LIST_BUILDING;
        m_State = eState::eWaitLoadAnim;
        return;
    }
    // Closed: back to the speciality's detail.
    m_Modal.Open(*m_DetailWindow, clsCommonDefine::eLayer::UiFrontGame);
    m_State = eState::eMain;
}

void SpecialityTableManager::UpdateWaitLoadAnim() {
    // Without a load animation the move is published at once. m_State is left alone, so a further
    // call would only write the same move again.
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    m_MoveState = m_NextMoveState;
}

void SpecialityTableManager::AskJumpMap(eState next) {
    ConfirmWindowLight::DIALOG_ARG arg;
    arg.m_eType = ConfirmWindowLight::DialogType::eYesNo;
    arg.m_strSubTitle = GameMessage::Get(Msg::Speciality_Confirm_JumpMap_SubTitle);
    arg.m_strText = GameMessage::Get(Msg::Speciality_Confirm_JumpMap_Text);
    OpenDialog(arg);
    m_State = next;
}

// Only eYes opens an address, that of the window whose tab asked. Every answer ends in eMain.
void SpecialityTableManager::UpdateConfirmJumpMap(bool areaPoint) {
    if (IsMapLinkOn()) m_Dialog.UpdateMain();
    if (!m_Dialog.IsEnd()) return;
    if (m_Dialog.GetAnswer() == ConfirmWindow::eAnswer::eYes) {
        if (areaPoint) {
            m_AreaPointWindow->OpenURL();
        } else {
            m_CollectWindow->OpenURL();
        }
    }
    m_State = eState::eMain;
}

void SpecialityTableManager::UpdateCheckinError() {
    // The dialog's answer is not read: once it has ended, the screen always leaves for MOVE_LIST.
    if (!m_Dialog.UpdateMain()) return;
    m_MoveState = MOVE_LIST;
}

void SpecialityTableManager::UpdateCheckinErrorRetry() {
    if (!m_Dialog.UpdateMain()) return;
    // An answer other than eYes leaves for MOVE_MAIN. A retry shows the busy sign, sends the
    // request again and goes back to waiting in eWaitGetRecored.
    if (m_Dialog.GetAnswer() != ConfirmWindow::eAnswer::eYes) {
        m_MoveState = MOVE_MAIN;
        return;
    }
    kit::ShowBusy(true);
    KickGetRecords();
    m_State = eState::eWaitGetRecored;
}

void SpecialityTableManager::UpdateChangeTabAnim() {
    // m_eTabType already names the new tab. On a change to eAreaPoint the target is the area
    // window and the other is the collect window, and touches stay blocked until the first is open
    // and the second closed.
    const Ref<SpecialityCollectWindow> target = OpenWindow();
    const Ref<SpecialityCollectWindow> other =
        m_eTabType == Tab::eCollect ? Ref<SpecialityCollectWindow>(m_AreaPointWindow) : m_CollectWindow;
    if (!IsOpen(target) || !IsClosed(other)) return;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eMain;
}

}  // namespace tw
