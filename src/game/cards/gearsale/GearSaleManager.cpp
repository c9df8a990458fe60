/*
 * Turns presses on a gear list into entries of m_Slots, then redraws the list marks, the totals
 * and the sale button from those slots. Setup fills the list and leaves the state at eSetup;
 * UpdateMain, the step for each frame, moves it to eMain when the loading cover allows, and
 * touches count only there. Windows open through m_Modal, and while it is held IsMain() turns
 * touches away. The way out is m_MoveState, which GetMoveState() hands to the caller.
 */
#include "game/cards/gearsale/GearSaleManager.h"

#include "game/api/GearApi.h"
#include "game/cards/UnitEditGearListController.h"
#include "game/cards/UnitEditIconGearListButtonController.h"
#include "game/cards/sort/UnitEditGearSortSelectController.h"
#include "game/core/SoundManager.h"
#include "game/data/GearManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/GearWindow.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/net/KWwww.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/gear_sale.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/UICamera.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

using Answer = ConfirmWindow::eAnswer;

bool IsPrimaryTouch() {
    // Ids of zero and below pass, so a second finger, with an id of 1 or more, can neither pick
    // nor remove gear.
    return UICamera::CurrentTouchID() <= 0;
}

}  // namespace

DEFINE_COMPONENT(GearSaleManager) {
    BINDS(m_EditObject, m_TouchBlocker, m_IconListGear, m_SortGear, m_UnitDispArray, m_NumberObject, m_LabelMoney,
          m_LabelSaleNum, m_LabelExplain, m_LabelSortType, m_LabelZeni, m_ButtonSale);
    SETTINGS(m_ArrowController);
    HANDLERS(OnClickCloseButton, OnClickReturnButton, OnClickSortButton, OnClickResetButton, OnClickDecideButton,
             OnPressListButton, OnDragListButton, OnLongTouchListButton, OnReleaseListButton, OnPressUnitIcon,
             OnLongTouchUnitIcon, OnReleaseUnitIcon);
}

void GearSaleManager::Awake() {
    Instance = Ref<GearSaleManager>(this);
    SubSceneScreen::Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    m_Modal.SetBlocker(m_TouchBlocker);
    Object()->SetActive(false);
}

void GearSaleManager::OnDestroy() {
    // A newer screen may already have taken Instance, so it is cleared only while it still points
    // here.
    if (Instance.Get() == this) Instance = {};
}

// ---- Entry and leaving ----

void GearSaleManager::Setup() {
    // The slots are emptied and the deck gear collected before RebuildList, which hands both to
    // the list for its marks.
    m_Slots.Clear();
    CreateSortieGearArray();
    m_IconListGear->SetDataState(UnitEditGearListSort::eDataState::eGearSale);
    m_IconListGear->SetFavoriteDisable(true);
    m_EditObject->SetActive(true);
    RebuildList();
    for (const auto& slot : m_UnitDispArray) slot->Setup();
    UpdateUnitsDisp();
    m_PressedObject = {};
    m_DraggingUnitData = nullptr;
    m_PressedSlot = -1;
    m_bClickEnabled = false;
    m_MoveState = MOVE_NONE;
    // While the state is eSetup, IsMain() is false and every press is refused; UpdateSetup ends
    // this.
    m_State = eState::eSetup;
}

void GearSaleManager::Delete() {
    m_IconListGear->Delete();
    m_Slots.Clear();
    // The reset keeps a destination from the last visit from being reported again.
    m_MoveState = MOVE_NONE;
    CloseNumberWindowImmidiate();
}

// Going back to the title is allowed only when nothing is pending: state eMain, no modal held, and
// neither the sort window nor the gear window open.
bool GearSaleManager::IsReturnTitleEnable() const {
    const bool gearShown = GearWindow::Instance && GearWindow::Instance->isOpen();
    return IsMain() && !m_SortGear->isOpen() && !gearShown;
}

void GearSaleManager::DestructForReturnTitle() {
    Object()->Destroy();
    if (Instance.Get() == this) Instance = {};
}

// Forgets the press under way. A release that comes after the pause then finds no gear and no
// slot, so it neither picks nor removes anything.
void GearSaleManager::OnAppricationPauseForCommonManage() {
    m_PressedObject = {};
    m_DraggingUnitData = nullptr;
    m_PressedSlot = -1;
    m_bClickEnabled = false;
}

void GearSaleManager::OnClickCloseButton() {
    m_MoveState = MOVE_MAIN;
}

void GearSaleManager::OnClickReturnButton() {
    m_MoveState = MOVE_LIST;
}

// ---- The list and the slots ----

void GearSaleManager::CreateSortieGearArray() {
    m_SortieGearDataArray.clear();
    GearManager& owned = OwnedGear();
    for (const auto& deck : owned.GetDeckArray()) {
        // A deck without gear has an id of 0 or less. An id that finds no owned gear is skipped as
        // well, so the array holds no null entries.
        if (!deck || deck->gear_manageid <= 0) continue;
        if (GearPtr gear = owned.GetGearDataByManageId(deck->gear_manageid)) m_SortieGearDataArray.push_back(gear);
    }
}

void GearSaleManager::RebuildList() {
    // The order matters: set up first, then the deck and sale gear, then the sort, and last the
    // marks, which are drawn from what was set before.
    m_IconListGear->SetUp(m_SortState);
    m_IconListGear->SetSortieGearArray(m_SortieGearDataArray);
    m_IconListGear->SetSaleGearArray(m_Slots.Filled());
    m_IconListGear->Sort(m_SortState, false);
    m_IconListGear->UpdateSelectedDisp();
    if (m_ArrowController) {
        // With kListArrowGearNum at 20, a list of 20 hides the arrows and one of 21 shows them.
        if (m_IconListGear->GetButtonNum() > kListArrowGearNum) {
            m_ArrowController->Disp();
        } else {
            m_ArrowController->Hide();
        }
    }
    ShowSortName();
}

void GearSaleManager::ShowSortName() {
    const int index = static_cast<int>(m_SortState);
    // The state is used as an index into SORTTYPE, so a value outside the captions leaves the
    // label as it is.
    if (m_LabelSortType && index >= 0 && index < UnitEditGearListSort::kCaptionNum)
        m_LabelSortType->SetPlainText(UnitEditGearListSort::SORTTYPE[index]);
}

// Redraws everything that depends on m_Slots, so it has to follow each change to them. With three
// gears priced 100, 250 and 100 the labels read 450 and 3/10, and the sale button is available.
void GearSaleManager::UpdateUnitsDisp() {
    for (size_t i = 0; i < m_UnitDispArray.size(); ++i) {
        m_UnitDispArray[i]->UpdateData(m_Slots.At(static_cast<int>(i)), UnitEditGearListSort::eName);
    }
    const int count = m_Slots.FilledCount();
    m_LabelMoney->SetPlainText(std::to_string(m_Slots.SaleMoney()));
    m_LabelSaleNum->SetPlainText(std::to_string(count) + "/" + std::to_string(GearSaleSlots::ICON_NUM));
    if (count > 0) {
        OpenNumberWindow();
    } else {
        CloseNumberWindow();
    }
    m_LabelZeni->SetPlainText(std::to_string(PlayerData().zeni));
    // The button is touched only when its availability really changes, not on each refresh.
    if (m_ButtonSale->IsAvailable() != !m_Slots.IsEmpty()) m_ButtonSale->SetAvailable(!m_Slots.IsEmpty());
}

namespace {
// Opening, closing and resetting must name the same group, or they would drive different tweens on
// m_NumberObject.
constexpr int kNumberTweenGroup = 10;
}  // namespace

void GearSaleManager::OpenNumberWindow() {
    m_LabelExplain->Object()->SetActive(false);
    PlayTween(m_NumberObject, true, kNumberTweenGroup);
}

void GearSaleManager::CloseNumberWindow() {
    m_LabelExplain->Object()->SetActive(true);
    PlayTween(m_NumberObject, false, kNumberTweenGroup);
}

// Used when the screen is put away: it resets the tween instead of playing it, so no slide is left
// running.
void GearSaleManager::CloseNumberWindowImmidiate() {
    m_LabelExplain->Object()->SetActive(true);
    ResetTween(m_NumberObject, true, kNumberTweenGroup);
}

void GearSaleManager::OnClickResetButton() {
    if (!IsMain()) return;
    m_Slots.Clear();
    // The list keeps its own array of sale gear, so it must receive the emptied one before the
    // marks are redrawn.
    m_IconListGear->SetSaleGearArray(m_Slots.Filled());
    m_IconListGear->UpdateSelectedDisp();
    UpdateUnitsDisp();
}

void GearSaleManager::OnPressListButton(Ref<SceneObject> cell) {
    if (!IsMain() || !IsPrimaryTouch()) return;
    m_PressedObject = cell;
    // The gear is remembered even for an unavailable cell; OnReleaseListButton checks the cell
    // before it picks.
    m_DraggingUnitData = m_IconListGear->GetPushedButtonData(cell);
    m_bClickEnabled = true;
}

// Nothing here starts a drag: a finger that moves and is lifted on the cell still picks it.
void GearSaleManager::OnDragListButton(Ref<SceneObject>) {}

// Unavailable cells answer to a long touch too, so that the lord can see what a deck wears.
void GearSaleManager::OnLongTouchListButton(Ref<SceneObject> cell) {
    if (!IsMain() || !IsPrimaryTouch() || !m_PressedObject || !m_bClickEnabled) return;
    const GearPtr gear = m_IconListGear->GetPushedButtonData(cell);
    if (!gear) return;
    // Clearing the flag keeps the release that ends this long touch from also picking the gear.
    m_bClickEnabled = false;
    m_IconListGear->ForceDragEnd();
    m_DraggingUnitData = nullptr;
    OpenGearWindow(gear);
}

void GearSaleManager::OnReleaseListButton(Ref<SceneObject> cell) {
    if (!IsMain() || !IsPrimaryTouch()) return;
    if (m_bClickEnabled && m_SortGear->isOpen()) return;
    // Gear and verdict are taken before the fields are cleared, so that the press is over on
    // either path below.
    const GearPtr gear = m_DraggingUnitData;
    // A pick needs the release on the pressed cell, no long touch in between, and a cell that is
    // still active.
    const bool tapped = m_bClickEnabled && cell == m_PressedObject && gear && m_IconListGear->IsCellActive(cell);
    m_PressedObject = {};
    m_DraggingUnitData = nullptr;
    m_bClickEnabled = false;
    if (!tapped) return;
    // The new mark goes with the look, whether or not a slot was free.
    OwnedGear().MarkOldGear(gear->managementID);
    // When Add refuses the gear, the sale array stays as it was and no sound is played, but the
    // display is still refreshed.
    if (m_Slots.Add(gear)) {
        m_IconListGear->SetSaleGearArray(m_Slots.Filled());
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eDecide);
    }
    m_IconListGear->UpdateGear();
    m_IconListGear->UpdateSelectedDisp();
    UpdateUnitsDisp();
}

void GearSaleManager::OnPressUnitIcon(Ref<SceneObject> icon) {
    if (!IsMain() || !IsPrimaryTouch() || !icon) return;
    const int slot = SlotOfIconName(icon->Name());
    // A press on an empty slot ends here, so m_PressedSlot stays at -1 and the release does
    // nothing.
    if (!m_Slots.At(slot)) return;
    m_PressedSlot = slot;
    m_DraggingUnitData = m_Slots.At(slot);
    m_bClickEnabled = true;
}

// A long touch on a slot takes nothing from the release that follows.
void GearSaleManager::OnLongTouchUnitIcon(Ref<SceneObject>) {
    if (IsMain() && IsPrimaryTouch()) m_bClickEnabled = false;
}

void GearSaleManager::OnReleaseUnitIcon(Ref<SceneObject>) {
    if (!IsMain() || !IsPrimaryTouch() || m_PressedSlot < 0) return;
    // The removal goes by the gear remembered at the press, so it must come before that field is
    // cleared.
    m_Slots.Remove(m_DraggingUnitData);
    m_PressedSlot = -1;
    m_DraggingUnitData = nullptr;
    m_bClickEnabled = false;
    m_IconListGear->SetSaleGearArray(m_Slots.Filled());
    m_IconListGear->UpdateSelectedDisp();
    UpdateUnitsDisp();
}

// ---- The windows ----

void GearSaleManager::OnClickSortButton() {
    // IsMain() would be false here while the sort window is open, as that window holds the modal.
    // Testing the state alone lets a second press on the button dismiss the window.
    if (m_State != eState::eMain) return;
    if (m_SortGear->GetWindowState() == CommonWindowController::eWindowState::eOpen) {
        m_Modal.Dismiss();
        return;
    }
    // Some other window holds the modal, so the sort window must wait.
    if (m_Modal.IsHeld()) return;
    m_SortGear->SetSortState(m_SortState);
    m_Modal.Open(*m_SortGear);
}

void GearSaleManager::OpenGearWindow(const GearPtr& gear) {
    if (!gear || !GearWindow::Instance || GearWindow::Instance->isOpen()) return;
    GearWindow::Instance->UpdateData(gear);
    m_Modal.Open(*GearWindow::Instance);
}

void GearSaleManager::UpdateMainState() {
    using SortAnswer = UnitEditGearSortSelectController::eAnswer;
    // Both windows are asked in each frame of eMain. Only eDecide changes the sort; other answers
    // leave the list in its order.
    m_Modal.Answer(*m_SortGear, [this](UnitEditGearSortSelectController& window) {
        const SortAnswer answer = window.GetAnswor();
        if (answer == SortAnswer::eDecide) {
            m_SortState = window.GetSelectedSortState();
            m_IconListGear->Sort(m_SortState, false);
            m_IconListGear->UpdateSelectedDisp();
            ShowSortName();
        }
        return answer;
    });
    // The gear window keeps showing its gear until it is sent back.
    if (GearWindow::Instance) {
        m_Modal.Answer(*GearWindow::Instance, [](GearWindow& window) {
            if (window.GetAnswer() == GearWindow::eAnswer::eBack) return true;
            window.Disp();
            return false;
        });
    }
}

// ---- The frame ----

void GearSaleManager::UpdateMain() {
    switch (m_State) {
        case eState::eSetup: return UpdateSetup();
        case eState::eMain: return UpdateMainState();
        // Both questions share one handler, because the answers mean the same: yes sends the sale,
        // anything else returns to eMain.
        case eState::eWaitConfirm:
        case eState::eWaitMoneyCaution: return UpdateWaitQuestion();
        case eState::eErrorGearSale: return UpdateErrorGearSale();
        case eState::eErrorNotExistGearSale: return UpdateErrorNotExistGearSale();
        case eState::eWaitLoadAnim: return UpdateWaitLoadAnim();
        // Nothing is polled during the request; CallbackGearSale sets the next state.
        case eState::eWaitCommanderSale: return;
    }
}

// The screen opens under the loading cover, which it lifts once it has fully come down.
void GearSaleManager::UpdateSetup() {
    LoadAnimManager* cover = LoadAnimManager::Instance.Get();
    // A cover still in motion is waited for. One that has already lifted, or none at all, lets the
    // screen start at once.
    if (cover && !cover->IsEndFadeIn() && !cover->IsEndFadeOut()) return;
    if (cover && cover->IsEndFadeIn()) cover->FadeOut(true);
    m_State = eState::eMain;
}

void GearSaleManager::UpdateWaitLoadAnim() {
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeIn()) return;
    // The destination is published only now, so that the screen is left behind a closed cover.
    // UpdateErrorNotExistGearSale has set it to MOVE_TITLE.
    m_MoveState = m_NextMoveState;
}

}  // namespace tw
