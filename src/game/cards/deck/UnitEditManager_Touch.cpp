// What the player does to a deck with a finger: tapping and dragging commanders in, out and across the page, gear on
// and off the leader, long touches for the details, and paging by the buttons or a flick.
#include <cmath>

#include "game/cards/UnitEditGearListController.h"
#include "game/cards/UnitEditIconListButtonController.h"
#include "game/cards/UnitEditListController.h"
#include "game/cards/deck/UnitEditDetailWindowController.h"
#include "game/cards/deck/UnitEditManager.h"
#include "game/cards/detail/CastleDragIconController.h"
#include "game/cards/sort/ConditionWindowController.h"
#include "game/cards/sort/UnitEditGearSortSelectController.h"
#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/title/TutorialMainManager.h"
#include "widgets/Button.h"
#include "widgets/ScreenFit.h"
#include "widgets/UICamera.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {

namespace {

/// Screen pixels a list press must move sideways before a commander comes out of the list.
constexpr float kListDragThreshold = 80;
/// Screen pixels sideways over the pages that change the page.
constexpr float kFlickThreshold = 100;
constexpr float kDragIconScale = 1.2f;
// Negative, so that the `index >= 0` tests turn the gear icon away, yet different from the -1 that
// stands for no slot at all.
constexpr int kGearIconIndex = -10;
/// The cells of the commander list that the tutorial points at.
constexpr int kTutorialCellNum = 2;

// The ID is 0 for the first finger only. Handlers that ask this ignore a second finger, which
// would otherwise overwrite the press, drag and flick fields they share.
bool IsPrimaryTouch() {
    return UICamera::CurrentTouchID() == 0;
}

// Outside the handling of a touch there may be no current one; finger 0 is read instead, so
// callers get a value without a null check.
Vector2 TotalMovement() {
    const UITouch* touch = UICamera::CurrentTouch();
    return touch ? touch->totalDelta : UICamera::GetTouch(0).totalDelta;
}

}  // namespace

// Slots are told apart by object name: "BaseIcon" gives 0, "Icon7" gives 7, "Icon10" gives 10,
// while "Icon0", "Icon11" and "IconList" give -1. Renaming these objects in the layout breaks
// tapping and dropping.
int UnitEditManager::GetPressedUnitIndex(const Ref<SceneObject>& object) {
    if (!object) return -1;
    const std::string& name = object->Name();
    if (name == "BaseIcon") return 0;
    // Must come before the "Icon" prefix test, which would find no digits in "Gear" and return -1.
    if (name == "IconGear") return kGearIconIndex;
    if (name.starts_with("Icon")) {
        const std::string digits = name.substr(4);
        // At most two digits reach std::stoi, so it can neither throw on letters nor overflow on a
        // long number.
        if (digits.empty() || digits.size() > 2 || !std::ranges::all_of(digits, ::isdigit)) return -1;
        const int index = std::stoi(digits);
        return index >= 1 && index <= 10 ? index : -1;
    }
    return -1;
}

bool UnitEditManager::isSearchingDeck() const {
    return UserDataManager::Instance().GetSearchManager().IsSearching(m_Decks.GetCurrentPage());
}

bool UnitEditManager::isBattlingDeck() const {
    const int page = m_Decks.GetCurrentPage();
    return GlobalData::GetInstance().IsBattling(page) || PlayerData().IsRaidLockDeck(page);
}

bool UnitEditManager::isSearchingRaidDeck() const {
    return PlayerData().IsRaidLockDeck(m_Decks.GetCurrentPage());
}

// Judged for the page on display, so the answer can change with each paging. The press handlers
// ask it first, and several later ones ask again because a deck may become locked while the finger
// is down.
bool UnitEditManager::IsLocked() const {
    return isSearchingDeck() || isBattlingDeck() || isSearchingRaidDeck();
}

// ---- Editing operations: each changes the working copy, then the lists and buttons follow ----

void UnitEditManager::AddUnitData(const CardPtr& card, int index) {
    // Held by value and read before the change, since adding may replace the leader. The full
    // refresh is made only when he differs; otherwise updating the sortie array below is enough.
    const CardPtr leader = m_Decks.GetLeader(m_Decks.GetCurrentPage());
    if (m_Decks.AddUnitData(card, index)) m_RevertButton->SetAvailable(!IsTutorial());
    if (leader != m_Decks.GetLeader(m_Decks.GetCurrentPage())) RefreshLists();
    SetAutoButtonDisp();
    m_IconListCard->SetSortieCardArray(m_Decks.CreateSortieCardArray());
}

void UnitEditManager::RemoveUnitData(const CardPtr& card) {
    if (m_Decks.RemoveUnitData(card)) m_RevertButton->SetAvailable(!IsTutorial());
    SetAutoButtonDisp();
    RefreshLists();
}

void UnitEditManager::TradeUnitData(int dept, int dest) {
    if (m_Decks.TradeUnitData(dept, dest)) m_RevertButton->SetAvailable(!IsTutorial());
    SetAutoButtonDisp();
    RefreshLists();
}

// A refused gear changes nothing here. An accepted one updates just the sortie array;
// OnReleaseListButton, which calls this, refreshes the lists itself.
void UnitEditManager::AddUnitGear(const GearPtr& gear) {
    if (!m_Decks.AddUnitGear(gear)) return;
    m_IconListGear->Order().SetSortieGearArray(m_Decks.CreateSortieGearArray());
    m_RevertButton->SetAvailable(!IsTutorial());
}

void UnitEditManager::RemoveUnitGear() {
    m_Decks.RemoveUnitGear();
    RefreshLists();
    m_RevertButton->SetAvailable(!IsTutorial());
}

// Commits the page's working copy. After that there is nothing to go back to, so the revert button
// goes out; in the tutorial it is left untouched.
void UnitEditManager::reflectionUnitFill() {
    m_Decks.reflectionUnitFill(IsTutorial());
    if (!IsTutorial()) m_RevertButton->SetAvailable(false);
}

// Takes the button's state from the decks themselves, where the editing operations above only
// switch it on. Called after paging, tab changes and releases, it also puts the button out when an
// edit has been undone by hand.
void UnitEditManager::updateSelectButton() {
    m_RevertButton->SetAvailable(!IsTutorial() && m_Decks.IsChanged());
}

// ---- Paging ----

bool UnitEditManager::UnitPaging(bool bNext) {
    // Must come before Turn: the commit is for the page being left. Everything after Turn reads
    // the current page and so shows the new one.
    reflectionUnitFill();
    m_UnitsMove = bNext ? -UNITS_MOVE : UNITS_MOVE;
    m_UnitsMoveSec = 0;
    // Leaving eMain makes the handlers that require it ignore taps, drags and flicks while the
    // pages slide, so a second paging cannot start on top of this one.
    m_State = eState::eUnitsMove;
    m_Decks.Turn(bNext);
    updateBlockerDisp();
    updatePageIndicater();
    RefreshLists();
    updateSelectButton();
    SetAutoButtonDisp();
    return true;
}

bool UnitEditManager::TryLeavePage() {
    return CheckLeave(UnitEditDecks::kNoLeaderPagingText);
}

void UnitEditManager::OnClickNextButton() {
    // The state is tested first, so leaving is not even asked about while another state is
    // running.
    if (m_State != eState::eMain || !TryLeavePage()) return;
    StoreAndSave();
    UnitPaging(true);
}

void UnitEditManager::OnClickBackButton() {
    if (m_State != eState::eMain || !TryLeavePage()) return;
    StoreAndSave();
    UnitPaging(false);
}

// A flick commits the page but neither stores nor saves; the next exit does both.
void UnitEditManager::OnDragUnitWindow() {
    if (m_State != eState::eMain || !IsPrimaryTouch() || m_bFlicked) return;
    const float moved = TotalMovement().x;
    // Only sideways movement counts, and the threshold itself is not enough: 100 pixels do
    // nothing, 101 turn the page.
    if (std::abs(moved) <= kFlickThreshold) return;
    // Set before asking to leave, so a refused flick is refused once and not again at each further
    // drag event. Lifting the finger clears it, which allows one page per flick.
    m_bFlicked = true;
    if (!TryLeavePage()) return;
    // A move to the right, such as +120, goes to the next page; -120 goes back.
    UnitPaging(moved > 0);
}

void UnitEditManager::OnReleaseUnitWindow() {
    if (!IsPrimaryTouch()) return;
    m_bFlicked = false;
    m_TouchController.Reset();
}

// ---- Modes ----

void UnitEditManager::OnClickUnitEditTab() {
    if (m_eSelectButton == SelectButton::eUnitSelect) return;
    m_eSelectButton = SelectButton::eUnitSelect;
    UpdateTab();
    updateSelectButton();
    UpdateUnitsDisp(false);
    SetAutoButtonDisp();
}

void UnitEditManager::OnClickGearSelectTab() {
    if (m_eSelectButton == SelectButton::eGearSelect) return;
    m_eSelectButton = SelectButton::eGearSelect;
    UpdateTab();
    updateSelectButton();
    UpdateUnitsDisp(false);
    SetAutoButtonDisp();
}

// ---- The drag icon ----

Vector2 UnitEditManager::TouchInUnits(Vector2 pixels) const {
    // The result is local to the template's parent, under which the drag icon is cloned too, so it
    // can be used directly as the icon's local position.
    const Vector3 world = UIRoot::ScreenToWorld(pixels);
    const Vector3 local = m_DragIconTemplate->Parent()->InverseTransformPoint(world);
    return {local.x, local.y};
}

void UnitEditManager::StartDragIcon(const CardPtr& card, Vector2 startPosition) {
    // Removes a leftover icon so that there is at most one. It also clears m_bDragStarted, so the
    // flag has to be set after this call.
    DestroyDragIcon();
    m_DragIcon = m_DragIconTemplate->Clone(m_DragIconTemplate->Parent());
    m_DragIcon->SetActive(true);
    // The icon under the finger must not hide the slot that the release lands on.
    if (const auto button = m_DragIcon->GetComponentInChildren<Button>()) button->SetTouchable(false);
    // The icon shrinks with the editor on a screen narrower than the layout.
    const float scale = kDragIconScale * HorizontalScaleAdjuster::CalcScale(false, 1, 0);
    m_DragIcon->SetLocalScale(Vector3(scale, scale, 1));
    m_DragIcon->GetComponent<CastleDragIconController>()->UpdateData(DisplayCards({card}).front(), m_SortState);
    m_DragStartedPos = startPosition;
    m_bDragStarted = true;
    // Puts the icon under the finger at once; until then it stands where the template does.
    MoveDragIcon();
}

void UnitEditManager::MoveDragIcon() {
    if (!m_DragIcon) return;
    const UITouch& touch = UICamera::GetTouch(0);
    const Vector2 at = TouchInUnits(touch.pos);
    m_DragIcon->SetLocalPosition({at.x, at.y, 0});
}

// Can be called with no icon out. It clears m_bDragStarted as well, so callers that branch on the
// flag must test it before calling.
void UnitEditManager::DestroyDragIcon() {
    if (m_DragIcon) m_DragIcon->Destroy();
    m_DragIcon = {};
    m_bDragStarted = false;
}

void UnitEditManager::SetListScroll(bool enabled) {
    for (const Ref<UIDraggablePanel>& panel :
         {m_IconListCard->GetDraggablePanel(), m_IconListGear->GetDraggablePanel()}) {
        if (panel) panel->SetEnabled(enabled);
    }
}

// The card must not be null, since its managementID is read here; callers check before calling.
// Opening the detail also counts as having seen the commander, so he is marked as no longer new.
void UnitEditManager::OpenDetail(const CardPtr& card) {
    m_SelectedCardData = card;
    m_DetailWindow->UpdateData(DisplayCards({card}).front());
    m_ListModal.Open(*m_DetailWindow);
    OwnedCards().MarkOldCard(card->managementID);
}

// ---- List cells ----

void UnitEditManager::OnPressListButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain || IsLocked() || IsFriend() || !IsPrimaryTouch()) return;
    m_PressedObject = cell;
    m_bDragStarted = false;
    // A press counts as a tap until a drag or a long touch clears this flag. The release acts on
    // the deck as a tap only if it is still set.
    m_bClickEnabled = true;
    if (m_eSelectButton == SelectButton::eUnitSelect) {
        // A greyed cell gives nothing to place: it stands in a deck already, or the deck is away.
        m_DraggingUnitData = m_IconListCard->IsCellActive(cell) ? m_IconListCard->GetPushedButtonData(cell) : nullptr;
    } else {
        m_DraggingUnitGear = m_IconListGear->IsCellActive(cell) ? m_IconListGear->GetPushedButtonData(cell) : nullptr;
    }
}

void UnitEditManager::OnDragListButton(Ref<SceneObject>) {
    if (m_State != eState::eMain) return;
    // Cleared by the first drag event, even below the threshold, so scrolling the list never ends
    // by placing a commander.
    m_bClickEnabled = false;
    if (m_eSelectButton != SelectButton::eUnitSelect || !m_DraggingUnitData || IsTutorial() || IsLocked()) return;
    if (!m_bDragStarted) {
        // Sideways movement alone takes a commander out, which leaves up and down for scrolling:
        // 80 pixels keep him in the list, 81 bring out the icon.
        if (std::abs(TotalMovement().x) <= kListDragThreshold) return;
        StartDragIcon(m_DraggingUnitData, UICamera::GetTouch(0).pos);
        if (m_PressedObject) {
            if (auto icon = m_PressedObject->GetComponent<UnitEditIconListButtonController>())
                icon->SetActiveDisp(false);
        }
        // The list lets go of the finger, or it would go on scrolling while the icon is dragged.
        m_IconListCard->ForceDragEnd();
    }
    MoveDragIcon();
}

void UnitEditManager::OnLongTouchListButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain || !IsPrimaryTouch()) return;
    const bool commanders = m_eSelectButton == SelectButton::eUnitSelect;
    // A greyed cell cannot be picked, but its commander or gear can be looked at.
    if (commanders ? !m_IconListCard->IsCellActive(cell) : !m_IconListGear->IsCellActive(cell)) {
        OnLongTouchDisableListButton(cell);
        return;
    }
    if (!m_PressedObject || !m_bClickEnabled) return;
    // The tutorial points at the first two cells, which must not open a detail instead.
    if (IsTutorial() && commanders && m_IconListCard->CellIndexOf(cell) < kTutorialCellNum) return;
    // Without this the release after the long touch would count as a tap and put the commander or
    // gear into the deck.
    m_bClickEnabled = false;
    if (commanders) {
        const CardPtr card = m_IconListCard->GetPushedButtonData(cell);
        if (!card) return;
        m_IconListCard->ForceDragEnd();
        SetListScroll(false);
        OpenDetail(card);
        m_IconListCard->UpdateSelectedDisp();
    } else {
        const GearPtr gear = m_IconListGear->GetPushedButtonData(cell);
        if (!gear) return;
        m_IconListGear->ForceDragEnd();
        SetListScroll(false);
        m_DraggingUnitGear = nullptr;
        OpenGearDetail(gear);
    }
}

// The list keeps scrolling under a greyed cell's detail, and a commander is shown only while the list's job and
// rarity filter lets it through.
void UnitEditManager::OnLongTouchDisableListButton(Ref<SceneObject> cell) {
    if (m_State != eState::eMain) return;
    m_bClickEnabled = false;
    if (m_eSelectButton == SelectButton::eGearSelect) {
        const GearPtr gear = m_IconListGear->GetPushedButtonData(cell);
        if (!gear) return;
        m_IconListGear->ForceDragEnd();
        OpenGearDetail(gear);
        return;
    }
    const CardPtr card = m_IconListCard->GetPushedButtonData(cell);
    if (!card) return;
    const auto& filter = m_IconListCard->GetFilterData();
    const auto entry = std::ranges::find(filter, card->managementID, &UnitEditListSort::FilterData::managementID);
    // A commander missing from the filter data, or with an order of 0 or less, is filtered out and
    // opens nothing. The tap has been cancelled by then all the same.
    if (entry == filter.end() || entry->order < 1) return;
    m_IconListCard->ForceDragEnd();
    OpenDetail(card);
    m_IconListCard->UpdateSelectedDisp();
}

void UnitEditManager::OpenGearDetail(const GearPtr& gear) {
    OwnedGear().MarkOldGear(gear->managementID);
    OpenGearWindow(gear);
    // The gear list is limited by the job of the current page's leader, so the limit is set anew
    // before the cells are redrawn.
    m_IconListGear->Order().SetJobTypeLimit(m_Decks.GetLeader(m_Decks.GetCurrentPage()));
    m_IconListGear->UpdateSelectedDisp();
}

void UnitEditManager::OnReleaseListButton(Ref<SceneObject>) {
    if (m_State != eState::eMain || !IsPrimaryTouch()) return;
    // A tap that reaches a cell while the list's sort window is up belongs to the window.
    const bool commanders = m_eSelectButton == SelectButton::eUnitSelect;
    // Only a tap is turned away here. A drag goes on, because its icon still has to be removed
    // below.
    if (m_bClickEnabled && (commanders ? m_ConditionWindow->isOpen() : m_SortGear->isOpen())) return;
    if (m_bClickEnabled) {
        if (m_eSelectButton == SelectButton::eUnitSelect && m_DraggingUnitData) {
            // -1 names no slot and leaves the place to the decks; a drop passes the slot under the
            // finger instead.
            AddUnitData(m_DraggingUnitData, -1);
            OwnedCards().MarkOldCard(m_DraggingUnitData->managementID);
            m_IconListCard->UpdateSelectedDisp();
            UpdateUnitsDisp(true);
        } else if (m_eSelectButton == SelectButton::eGearSelect && m_DraggingUnitGear) {
            AddUnitGear(m_DraggingUnitGear);
            OwnedGear().MarkOldGear(m_DraggingUnitGear->managementID);
            RefreshLists();
            UpdateUnitsDisp(true);
        }
        m_bClickEnabled = false;
        if (IsTutorial()) TutorialMainManager::Instance()->gotoNextState();
    } else if (m_bDragStarted) {
        DestroyDragIcon();
        const UITouch& touch = UICamera::GetTouch(0);
        // StartDragIcon made the icon's button untouchable, so `current` can be the slot beneath
        // it. A drop on the gear icon (-10) or outside the slots (-1) places nothing.
        const int index = GetPressedUnitIndex(touch.current);
        if (index >= 0 && m_DraggingUnitData) {
            AddUnitData(m_DraggingUnitData, index);
            OwnedCards().MarkOldCard(m_DraggingUnitData->managementID);
            UpdateUnitsDisp(true);
        }
        // Also needed when the drop missed: the cell was shown as inactive when the drag began and
        // must get its proper look back.
        RefreshLists();
    }
    m_DraggingUnitData = nullptr;
    m_DraggingUnitGear = nullptr;
    updateSelectButton();
    // Long touches switch scrolling off, and it comes back here. The tutorial leaves the panels as
    // they are.
    if (!IsTutorial()) SetListScroll(true);
    m_PressedObject = {};
}

// ---- Slot icons ----

void UnitEditManager::OnPressUnitIcon(Ref<SceneObject> icon) {
    // A friend's deck is let in so that long touches can show its commanders and gear. Dragging
    // and releasing ask for eMain, so it cannot be edited.
    if ((m_State != eState::eMain && m_State != eState::eFriendMain) || IsLocked() || !IsPrimaryTouch()) return;
    m_PressedObject = icon;
    m_bDragStarted = false;
    m_bClickEnabled = true;
    m_DraggingUnitData = nullptr;
    const int index = GetPressedUnitIndex(icon);
    // Keeps the gear icon's -10 and unknown objects from being used as an array index below. In
    // gear mode no commander is picked up, so slots cannot be dragged there.
    if (index < 0 || index >= UnitEditDecks::kSlotNum || m_eSelectButton != SelectButton::eUnitSelect) return;
    const CardPtr& card = m_Decks.CurrentPage()[index];
    if (UnitEditDecks::IsFilled(card)) m_DraggingUnitData = card;
}

void UnitEditManager::OnDragUnitIcon(Ref<SceneObject>) {
    if (m_eSelectButton != SelectButton::eUnitSelect || m_State != eState::eMain) return;
    // The drag did not begin on an accepted icon, so it is treated as a flick over the page.
    if (!m_PressedObject) {
        OnDragUnitWindow();
        return;
    }
    m_bClickEnabled = false;
    if (m_TouchController.IsNone()) m_TouchController.SetSelect();
    const Vector2 moved = TotalMovement();
    // Movement in any direction counts here, unlike in the list. An empty slot has no commander to
    // drag, so m_bDragStarted implies that m_DraggingUnitData is set, which the release relies on.
    if (!m_bDragStarted && glm::length(moved) > DRAG_TOTAL_MAGNITUDE && m_DraggingUnitData) {
        if (auto slot = m_PressedObject->GetComponent<UnitEditIconListButtonController>()) slot->SetActiveDisp(false);
        StartDragIcon(m_DraggingUnitData, UICamera::GetTouch(0).pos);
    }
    MoveDragIcon();
}

void UnitEditManager::OnLongTouchUnitIcon(Ref<SceneObject> icon) {
    if ((m_State != eState::eMain && m_State != eState::eFriendMain) || !IsPrimaryTouch() || !m_PressedObject ||
        !m_bClickEnabled || IsLocked()) {
        return;
    }
    const int index = GetPressedUnitIndex(icon);
    if (index == kGearIconIndex) {
        const bool hasLeader = UnitEditDecks::IsFilled(m_Decks.GetLeader(m_Decks.GetCurrentPage()));
        const GearPtr gear = hasLeader ? m_Decks.GetGear(m_Decks.GetCurrentPage()) : nullptr;
        // Gear is shown only under a leader, and a managementID of 0 means that none is worn. The
        // tap is not cancelled in these cases, so the release still counts.
        if (!gear || gear->managementID == 0) return;
        m_bClickEnabled = false;
        OpenGearWindow(gear);
        return;
    }
    if (index < 0 || index >= UnitEditDecks::kSlotNum || !UnitEditDecks::IsFilled(m_Decks.CurrentPage()[index])) return;
    m_bClickEnabled = false;
    OpenCommanderDetail(m_Decks.CurrentPage()[index]);
}

void UnitEditManager::OnReleaseUnitIcon(Ref<SceneObject>) {
    if (!IsPrimaryTouch()) return;
    m_bFlicked = false;
    m_TouchController.Reset();
    // The state or the lock may have changed since the press. The icon and the pressed object are
    // dropped even then, or the icon would stay on the screen.
    if (m_State != eState::eMain || !m_PressedObject || IsLocked()) {
        DestroyDragIcon();
        m_PressedObject = {};
        return;
    }
    const int pressed = GetPressedUnitIndex(m_PressedObject);
    if (m_eSelectButton == SelectButton::eUnitSelect) {
        // Also after a long touch has shown the gear: the lord is looking at gear, so the list follows.
        if (pressed == kGearIconIndex) {
            OnClickGearSelectTab();
        } else if (m_bDragStarted) {
            DestroyDragIcon();
            const Ref<SceneObject> hit = UICamera::GetTouch(0).current;
            // With nothing under the finger the deck stays as it was. On an object that is no
            // slot, the gear icon included, the commander leaves the deck; on his own slot nothing
            // changes; from "Icon3" to "Icon7" it is TradeUnitData(3, 7).
            if (hit) {
                const int target = GetPressedUnitIndex(hit);
                if (target < 0) {
                    RemoveUnitData(m_DraggingUnitData);
                } else if (target != pressed) {
                    TradeUnitData(pressed, target);
                }
                UpdateUnitsDisp(true);
            } else {
                UpdateUnitsDisp(false);
            }
        } else if (m_bClickEnabled && pressed >= 0 && m_DraggingUnitData) {
            RemoveUnitData(m_DraggingUnitData);
            UpdateUnitsDisp(false);
        }
        updateSelectButton();
    } else if (m_bClickEnabled) {
        // In gear mode a tap on the gear icon takes the gear off, and a tap on any commander slot,
        // even an empty one, only switches back to the commander list.
        if (pressed == kGearIconIndex) {
            RemoveUnitGear();
            UpdateUnitsDisp(false);
        } else if (pressed >= 0) {
            OnClickUnitEditTab();
        }
    }
    m_PressedObject = {};
    m_DraggingUnitData = nullptr;
}

}  // namespace tw
