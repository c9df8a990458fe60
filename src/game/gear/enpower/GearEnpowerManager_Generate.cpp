// The tabs, the material slots of the generation page with their taps and drags, and the generation of "兎の炎".
#include <algorithm>

#include "base/Json.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/gear/enpower/GearEnpowerAnimManager.h"
#include "game/gear/enpower/GearEnpowerListController.h"
#include "game/gear/enpower/GearEnpowerManager.h"
#include "game/gear/enpower/GearExtraAbilityPage.h"
#include "game/gear/enpower/GearGenerateItemController.h"
#include "game/gear/enpower/GearInfoParameter.h"
#include "game/gear/enpower/GearMaterialIcon.h"
#include "game/net/GameServer.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ItemParam.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {

namespace {

// Switches the tabs and runs the generation page, where taps and drags edit
// m_MaterialGearDataArray and UpdateMaterialDisp redraws icons, list cells and progress from it.
// The array is kept filled from the front without gaps; the generate button, the id list and the
// piece count all rely on that, so changes should go through AddMaterialData, RemoveMaterialData
// or ResetMaterial. A press records the object and gear, later drag and release events are matched
// against them, and the release clears them. Generating goes from question to request to
// animation, then empties the slots and asks for the progress anew.
constexpr const char* kTabSelected = "UI_main_window_menu_tab02";
constexpr const char* kTabUnselected = "UI_main_window_menu_tab03";
// The other tabs count down from here by their index: with tab 2 chosen, tabs 0, 1 and 3 get
// depths 49, 48 and 46.
constexpr int kChosenTabDepth = 50;
constexpr Color kClosedSlot{0.5f, 0.5f, 0.5f, 1};
// The order must match eTab, because OnClickTab casts the position found here straight to that
// type. The texts must equal the names of the tab objects.
constexpr std::array<const char*, 4> kTabNames{"Enpower", "Generate", "Grant", "Reset"};
/// The drag icon stands in front of the list and the slots.
constexpr float kDragIconDepth = -50;

/// Only the first finger takes gear.
bool IsFirstFinger() {
    // Negative ids pass as well as 0; a finger with id 1 or higher is ignored.
    return UICamera::CurrentTouchID() <= 0;
}

/// The touch's place in the screen's units, from its centre.
Vector3 TouchPosition(const UITouch& touch) {
    // Pixels are scaled first and half the view taken off afterwards. With a factor of 0.5 and a
    // view of 960 by 640, a touch at (800, 600) becomes (400, 300) and then (-80, -20).
    const Vector2 units = touch.pos * UIRoot::PixelSizeAdjustment() - UIRoot::ViewSize() * 0.5f;
    return {units.x, units.y, kDragIconDepth};
}

}  // namespace

int GearEnpowerManager::GetPressedMaterialIndex(const std::string& name) {
    for (int slot = 0; slot < 10; ++slot) {
        // The whole name is compared, so "Icon10" gives 9 and is not taken for "Icon1", which
        // gives 0. Any other name gives -1, which the release handlers use to tell a slot from
        // another control.
        if (name == "Icon" + std::to_string(slot + 1)) return slot;
    }
    return -1;
}

// ---- Tabs ----

void GearEnpowerManager::OnClickTab(Ref<SceneObject> tab) {
    if (m_State != eState::eMain || !tab) return;
    const auto found = std::ranges::find(kTabNames, tab->Name());
    const auto chosen = static_cast<eTab>(found - kTabNames.begin());
    // An unknown name yields the index one past the last tab and is rejected here before it is
    // used. A tab without a page object and the tab already open are ignored as well.
    if (found == kTabNames.end() || static_cast<size_t>(chosen) >= m_ObjectArray.size() || chosen == m_Tab) return;
    m_Tab = chosen;
    UpdateTab();
}

// A switch keeps the picked gear but leaves no cell marked, and empties the slots.
void GearEnpowerManager::UpdateTab() {
    for (size_t i = 0; i < m_ObjectArray.size(); ++i) {
        const bool current = static_cast<size_t>(m_Tab) == i;
        // The chosen tab stands in front; each of the others behind the one to its left.
        const int depth = current ? kChosenTabDepth : kChosenTabDepth - 1 - static_cast<int>(i);
        if (i < m_SpriteTabArray.size()) {
            m_SpriteTabArray[i]->SetSpriteName(current ? kTabSelected : kTabUnselected);
            m_SpriteTabArray[i]->SetDepth(depth);
        }
        if (i < m_LabelTabArray.size()) {
            m_LabelTabArray[i]->SetColor(current ? kit::kChosenTabCaption : kit::kTabCaption);
            m_LabelTabArray[i]->SetDepth(depth + 1);
        }
        m_ObjectArray[i]->SetActive(current);
    }
    m_GearEnpowerListController->SetMark(m_Tab == eTab::eGenerate ? eGearListMark::eMaterials : eGearListMark::eSingle);
    switch (m_Tab) {
        case eTab::eEnpower: setActiveGearInfoWindow(nullptr); break;
        case eTab::eGenerate: ResetMaterial(); break;
        case eTab::eGrant:
            // Off until ShowOnAbilityPage judges a gear; that method also hides the explanation
            // shown again below.
            m_ButtonGrant->SetAvailable(false);
            m_GrantExtraAbilityController->m_GearInfoParam->UnSelect();
            m_GrantExtraAbilityController->SetCost(0, 0);
            if (m_GrantExtraAbilityController->m_LabelExplain) {
                m_GrantExtraAbilityController->m_LabelExplain->Object()->SetActive(true);
            }
            break;
        case eTab::eReset:
            m_ButtonReset->SetAvailable(false);
            m_ResetExtraAbilityController->m_GearInfoParam->UnSelect();
            m_ResetExtraAbilityController->SetCost(0, 0);
            break;
        default: break;
    }
    RebuildList(true);
}

// ---- The slots ----

int GearEnpowerManager::UsedPieces(int gearID) const {
    // Counts by gear id, one piece for each slot, so the same stack may fill several slots. A
    // stack of 3 placed in two slots has 3 - 2 = 1 piece left.
    return static_cast<int>(std::ranges::count_if(m_MaterialGearDataArray,
                                                  [&](const GearPtr& gear) { return gear && gear->gearId == gearID; }));
}

void GearEnpowerManager::AddMaterial(const GearPtr& gear) {
    // The stack is checked before the requirement, so when both stand in the way the player is
    // told about the stack.
    if (gear->count - UsedPieces(gear->gearId) < 1) return OpenErrorWindow(kStackUsedUp);
    if (m_GenerateItemController->IsAchieveRequire(m_MaterialGearDataArray)) return OpenErrorWindow(kRequireReached);
    AddMaterialData(gear);
    OwnedGear().MarkOldGear(gear->managementID);
}

void GearEnpowerManager::AddMaterialData(const GearPtr& gear, int index) {
    const auto firstEmpty = std::ranges::find(m_MaterialGearDataArray, nullptr);
    // Only a filled slot is replaced in place. A negative index or an empty slot leads to the
    // first empty one, which keeps the array free of gaps: with three slots filled, a drop on slot
    // 7 lands in slot 3. If no slot is empty, nothing is placed.
    if (index >= 0 && index < std::ssize(m_MaterialGearDataArray) && m_MaterialGearDataArray[index]) {
        m_MaterialGearDataArray[index] = gear;
    } else if (firstEmpty != m_MaterialGearDataArray.end()) {
        *firstEmpty = gear;
    }
    m_ButtonGenerate->SetAvailable(true);
    UpdateMaterialDisp();
}

void GearEnpowerManager::RemoveMaterialData(const GearPtr& gear) {
    // Matches the pointer, so when one stack fills several slots the foremost of them is taken
    // out, whichever was tapped. The slots hold the same gear, so what remains is the same either
    // way.
    const auto found = std::ranges::find(m_MaterialGearDataArray, gear);
    if (found == m_MaterialGearDataArray.end()) return;
    std::shift_left(found, m_MaterialGearDataArray.end(), 1);
    // Needed when the gear was in the last slot: shift_left then has nothing to move and would
    // leave it there. Otherwise A, B, C becomes A, C and an empty slot.
    m_MaterialGearDataArray.back() = nullptr;
    // With no gaps, an empty first slot means that all are empty.
    if (!m_MaterialGearDataArray.front()) m_ButtonGenerate->SetAvailable(false);
    UpdateMaterialDisp();
}

void GearEnpowerManager::ResetMaterial() {
    std::ranges::fill(m_MaterialGearDataArray, nullptr);
    m_ButtonGenerate->SetAvailable(false);
    UpdateMaterialDisp();
}

void GearEnpowerManager::OnClickResetButton() {
    if (m_State == eState::eMain && m_Tab == eTab::eGenerate) ResetMaterial();
}

void GearEnpowerManager::UpdateMaterialDisp() {
    for (size_t slot = 0; slot < m_MaterialIconArray.size(); ++slot) {
        m_MaterialIconArray[slot]->UpdateData(slot < m_MaterialGearDataArray.size() ? m_MaterialGearDataArray[slot]
                                                                                    : nullptr);
    }
    m_GearEnpowerListController->UpdateCell();
    m_GenerateItemController->UpdateData(m_MaterialGearDataArray);
    // Once the requirement is met, the empty slots are darkened because no more gear can be added;
    // filled ones stay white, since their gear can still be replaced or taken out.
    const bool closed = m_GenerateItemController->IsAchieveRequire(m_MaterialGearDataArray);
    for (size_t slot = 0; slot < m_MaterialIconBase.size(); ++slot) {
        const bool filled = slot < m_MaterialGearDataArray.size() && m_MaterialGearDataArray[slot];
        m_MaterialIconBase[slot]->SetColor(!filled && closed ? kClosedSlot : Color::White());
    }
}

// ---- Dragging gear from the list into the slots ----

void GearEnpowerManager::OnPressListButton(Ref<SceneObject> cell) {
    if (m_Tab != eTab::eGenerate || !IsFirstFinger() || !UICamera::CurrentTouch()) return;
    const GearInfoPtr info = m_GearEnpowerListController->GetGearInfo(cell);
    m_PressedObject = cell;
    m_DraggingGearData = info ? info->gearData : nullptr;
    // Marks the press as coming from the list, so the slot handlers, which need an index of 0 or
    // more, ignore its drag and release.
    m_PressedSlot = -1;
    m_bDragStarted = false;
    m_bClickEnabled = true;
    // MoveDragIcon adds the touch's total movement to this point, so it must stay fixed for the
    // whole drag.
    m_DragStartedPos = TouchPosition(*UICamera::CurrentTouch());
}

void GearEnpowerManager::OnDragListButton(Ref<SceneObject> cell) {
    if (m_Tab != eTab::eGenerate || m_PressedObject != cell || !m_DraggingGearData || !UICamera::CurrentTouch()) return;
    m_bClickEnabled = false;
    // The sideways threshold and the stack check below apply only to the start; after that the
    // icon follows the finger in every direction.
    if (m_bDragStarted) return MoveDragIcon();
    // Up and down scroll the list; only a sideways pull takes the gear out of it.
    if (std::abs(UICamera::CurrentTouch()->totalDelta.x) <= kListDragPixels) return;
    if (m_DraggingGearData->count - UsedPieces(m_DraggingGearData->gearId) < 1) {
        // Forgetting the cell makes the remaining drag events and the release of this touch fail
        // their checks, so the message is not opened again for each movement.
        m_PressedObject = {};
        return OpenErrorWindow(kStackUsedUp);
    }
    // The list's own scrolling is ended and the cell's drag contents are switched off, so the pull
    // moves the icon and not the list. The release switches the contents on again.
    m_GearEnpowerListController->ForceDragEnd();
    DragPanelContents::Of(cell)->SetEnabled(false);
    StartDrag(m_DraggingGearData);
}

void GearEnpowerManager::OnReleaseListButton(Ref<SceneObject> cell) {
    if (m_Tab != eTab::eGenerate || !IsFirstFinger() || m_PressedObject != cell) return;
    if (m_bDragStarted) {
        DragPanelContents::Of(cell)->SetEnabled(true);
        const Ref<SceneObject> dropped = UICamera::CurrentTouch() ? UICamera::CurrentTouch()->current : nullptr;
        const int slot = dropped ? GetPressedMaterialIndex(dropped->Name()) : -1;
        const GearPtr gear = m_DraggingGearData;
        EndDrag();
        if (slot >= 0) {
            const int filled =
                static_cast<int>(std::ranges::count_if(m_MaterialGearDataArray, [](auto& g) { return g != nullptr; }));
            // Only an addition is refused when the requirement is met. With four slots filled, a
            // drop on slot 2 replaces its gear, while a drop on slot 6 would add a fifth and is
            // turned down.
            if (slot >= filled && m_GenerateItemController->IsAchieveRequire(m_MaterialGearDataArray)) {
                return OpenErrorWindow(kRequireReached);
            }
            AddMaterialData(gear, slot);
            OwnedGear().MarkOldGear(gear->managementID);
        }
        UpdateMaterialDisp();
    }
    m_PressedObject = {};
    m_DraggingGearData = nullptr;
}

// ---- Taps and drags on the slots ----

void GearEnpowerManager::OnPressMaterialIcon(Ref<SceneObject> icon) {
    if (m_Tab != eTab::eGenerate || !IsFirstFinger() || !icon || !UICamera::CurrentTouch()) return;
    const int slot = GetPressedMaterialIndex(icon->Name());
    // Empty slots do not react, so a press that is recorded has gear to move.
    if (slot < 0 || slot >= std::ssize(m_MaterialGearDataArray) || !m_MaterialGearDataArray[slot]) return;
    m_PressedObject = icon;
    m_PressedSlot = slot;
    m_DraggingGearData = m_MaterialGearDataArray[slot];
    m_bDragStarted = false;
    m_bClickEnabled = true;
    m_DragStartedPos = TouchPosition(*UICamera::CurrentTouch());
}

void GearEnpowerManager::OnDragMaterialIcon(Ref<SceneObject> icon) {
    if (m_PressedObject != icon || m_PressedSlot < 0 || !UICamera::CurrentTouch()) return;
    m_bClickEnabled = false;
    if (m_bDragStarted) return MoveDragIcon();
    // Distance in any direction counts here, unlike in the list, where vertical movement is left
    // to scrolling.
    if (glm::length(UICamera::CurrentTouch()->totalDelta) <= kSlotDragPixels) return;
    if (!m_MaterialGearDataArray[m_PressedSlot]) return;
    // Only the picture goes. The gear stays in the array during the drag, so it still counts
    // towards its stack and the requirement until the release decides.
    m_MaterialIconArray[m_PressedSlot]->SetActiveDisp(false);
    StartDrag(m_DraggingGearData);
}

// A tap takes the gear out; a drag takes it out only when it ends on another control than a slot.
void GearEnpowerManager::OnReleaseMaterialIcon(Ref<SceneObject> icon) {
    if (!IsFirstFinger() || m_PressedObject != icon || m_PressedSlot < 0) return;
    const GearPtr gear = m_DraggingGearData;
    // Still true only if no drag event came. A movement too short to start a drag has cleared it
    // already, so it is neither tap nor drag and changes nothing.
    if (m_bClickEnabled) {
        RemoveMaterialData(gear);
    } else if (m_bDragStarted) {
        const Ref<SceneObject> dropped = UICamera::CurrentTouch() ? UICamera::CurrentTouch()->current : nullptr;
        EndDrag();
        // Ending over nothing leaves the gear in as well. Ending on another slot does not reorder
        // anything; the redraw just restores the display.
        if (dropped && GetPressedMaterialIndex(dropped->Name()) < 0) {
            RemoveMaterialData(gear);
        } else {
            UpdateMaterialDisp();
        }
    }
    m_PressedObject = {};
    m_PressedSlot = -1;
    m_DraggingGearData = nullptr;
}

void GearEnpowerManager::StartDrag(const GearPtr& gear) {
    m_DragIcon->UpdateData(gear);
    m_bDragStarted = true;
    MoveDragIcon();
}

void GearEnpowerManager::MoveDragIcon() {
    const UITouch* touch = UICamera::CurrentTouch();
    if (!touch) return;
    // Scaled like the starting point, so the two can be added: from (-80, -20), a movement of (40,
    // 10) pixels at a factor of 0.5 gives (-60, -15). The zero added in z keeps the icon in front.
    const Vector2 moved = touch->totalDelta * UIRoot::PixelSizeAdjustment();
    m_DragIcon->Object()->SetLocalPosition(m_DragStartedPos + Vector3(moved.x, moved.y, 0));
}

void GearEnpowerManager::EndDrag() {
    // Clears only the icon and the drag flag; the release handlers go on using the dragged gear
    // and drop it themselves.
    m_DragIcon->UpdateData(nullptr);
    m_bDragStarted = false;
}

// ---- Generation ----

void GearEnpowerManager::OnClickGenerateButton() {
    if (m_State != eState::eMain || !m_MaterialGearDataArray.front()) return;
    ConfirmWindow::Instance->SetText(kGenerateQuestion);
    m_Modal.OpenConfirm();
    m_State = eState::eConfirmGenerateItem;
}

void GearEnpowerManager::UpdateConfirmGenerateItem() {
    if (!AnsweredYes()) return;
    KickGenerateItem();
}

void GearEnpowerManager::KickGenerateItem() {
    std::vector<int> manageIds;
    for (const GearPtr& gear : m_MaterialGearDataArray) {
        // The first empty slot ends the materials. A stack placed in two slots has its id in the
        // list twice, once for each piece given up.
        if (!gear) break;
        manageIds.push_back(gear->managementID);
    }
    kit::ShowBusy(true);
    m_State = eState::eWaitGenerateItem;
    // The same pieces of a stack may be given up again: the id tells a new generation from this one sent again.
    const std::string what = JsonMapper::ToJson(manageIds);
    // The text handed to For follows the slot order, so the same gear placed in another order
    // gives a different text.
    GameServer::Gear::Generateitem(Bind(this, &GearEnpowerManager::CallbackGenerateItem),
                                   {.manageIds = manageIds, .requestId = m_GenerateRequestId.For(what)},
                                   GameServer::eRetry::None);
}

void GearEnpowerManager::CallbackGenerateItem(const ItemsReply& reply) {
    kit::ShowBusy(false);
    // Done before the early return, so the request id learns of failed replies too, and whether
    // the result was ERROR.
    m_GenerateRequestId.Answered(reply.GetResult() == GameServer::eResult::ERROR);
    if (!reply.Succeeded() || reply.IsErrorHappened()) return OpenErrorWindow(kConnectionErrorText);
    m_Modal.End();
    // Asked before CalcUseCount runs on the same controller and materials, so the animation is
    // told how things stood with the slots as they were sent.
    const bool complete = m_GenerateItemController->IsAchieveRequire(m_MaterialGearDataArray);
    m_GenerateItemController->CalcUseCount(m_MaterialGearDataArray);
    m_Anim->SetGenerateItemFlg(true, complete);
    m_Anim->SetBaseItem();
    m_Anim->SetMaterialArray(m_MaterialGearDataArray);
    for (const GearPtr& gear : m_MaterialGearDataArray) {
        if (!gear) break;
        // Runs once for each slot, so a stack used in two slots goes down by 2. Gear no longer
        // found among the owned is skipped.
        if (const GearPtr owned = OwnedGear().GetGearDataByManageId(gear->managementID)) --owned->count;
    }
    if (ItemParam::Instance) ItemParam::Instance->Set(reply.items);
    m_GrantExtraAbilityItemNum = GearEnpowerRules::CountOfType(reply.items, item_param::eType::e_GearGrantExtraAbility);
    if (m_LabelGrantItemNum) m_LabelGrantItemNum->SetPlainText(std::to_string(m_GrantExtraAbilityItemNum));
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_Anim->Play();
    m_EditObject->SetActive(false);
    m_State = eState::eWaitGenerateItemAnimation;
}

void GearEnpowerManager::UpdateWaitGenerateItemAnimation() {
    if (m_Anim->IsPlaying()) return;
    m_EditObject->SetActive(true);
    // The slots are emptied only now; until then they hold the materials that were given to the
    // animation.
    ResetMaterial();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    KickGetGenerateItemInfo();
}

void GearEnpowerManager::KickGetGenerateItemInfo() {
    // The request can run alongside the point exchange, whose state has to survive it; the
    // callback tells the two cases apart by m_State.
    EnterUnlessInExchange(eState::eWaitGetGenerateItemInfo);
    GameServer::Gear::Getgenerateiteminfo(Bind(this, &GearEnpowerManager::CallbackGetGenerateItemInfo), {},
                                          GameServer::eRetry::None);
}

void GearEnpowerManager::CallbackGetGenerateItemInfo(const GenerateInfoReply& reply) {
    if (!reply.Succeeded() || reply.IsErrorHappened()) {
        // Behind the exchange the screen is hidden: the failure is told once the player is back.
        if (m_State == eState::eWaitPointExchange) {
            // Only noted here: opening the message or changing m_State would break into the
            // exchange that is still going on.
            m_bSetupFailedInExchange = true;
            return;
        }
        m_Modal.OpenMessage(kConnectionErrorText);
        m_State = eState::eErrorGetGenerateItemInfo;
        return;
    }
    m_GenerateItemController->Setup(reply.useCount);
    m_GenerateItemController->SetRequireCount(reply.requireCount);
    // Called after both the use count and the required count are set, because it decides from them
    // whether the empty slots are closed.
    UpdateMaterialDisp();
    Refresh();
}

// The progress is asked for again after every acknowledged failure; the screen cannot go on without it.
void GearEnpowerManager::UpdateErrorGetGenerateItemInfo() {
    if (m_Modal.MessageDone()) KickGetGenerateItemInfo();
}

}  // namespace tw
