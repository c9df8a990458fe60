// The town's side of the scripted tutorial: the controls that its steps point at, the prologue's showcase town, the
// zoom that the steps drive, the switches that keep the player's hands off the town while a step waits, and the
// restart of a chapter.
#include "engine/SceneObject.h"
#include "game/castle/BuildingObject.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/location/LocationManager.h"
#include "game/castle/navi/CastleCharaWindowController.h"
#include "game/castle/notice/CastleScrollDirectionController.h"
#include "game/castle/ui/CastleBuildingMenuButtonController.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/core/input/PinchEventListner.h"
#include "game/friends/FriendTableCellController.h"
#include "game/friends/FriendTableListController.h"
#include "game/friends/FriendTopMenuListController.h"
#include "game/mission/QuestTopCellController.h"
#include "game/mission/QuestTopListController.h"
#include "game/shop/ShopAndBattleTopListController.h"
#include "game/shop/ShopBuildingCellController.h"
#include "game/shop/ShopBuildingListControler.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleEstateDispController.h"
#include "widgets/DragEventListener.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

/// In the table of what the tutorial points at, the left button of the mission list's navigator, which is none of
/// the page's own buttons.
constexpr int kCharaWindowLeftButton = -1;

}  // namespace

// Climbs to the topmost parent and searches the tree from there by name. A control that exists but
// is hidden, by itself or through a parent, comes back as an empty reference, so a caller can ask
// again until it shows.
Ref<SceneObject> CastleMainManager::FindHudControl(std::string_view name) const {
    // The header and the banner lie beside the screen's own object, under the castle scene's root.
    Ref<SceneObject> root = Object();
    while (root->Parent()) root = root->Parent();
    const Ref<SceneObject> found = root->FindRecursive(name);
    return found && found->IsActiveInTree() ? found : Ref<SceneObject>();
}

// Gives the state as a plain number, and -1 while there is no location manager to ask.
int CastleMainManager::GetCheckInStateNumber() const {
    return m_LocationManager ? static_cast<int>(m_LocationManager->GetState()) : -1;
}

Ref<SceneObject> CastleMainManager::GetCheckInPart(CheckInPart part) const {
    return m_LocationManager ? m_LocationManager->TutorialPart(part) : Ref<SceneObject>();
}

// Switches the town's data between its two sources. Going to the showcase leaves the header as it
// is; only the way back touches it.
void CastleMainManager::ShowShowcaseTown(bool showcase) {
    showcase ? SetCastleDataFromAdminToolData() : SetCastleDataFromSaveData();
    // The lord's own town comes back with his panel, which the prologue hid.
    if (!showcase && m_Header) m_Header->SetActive(true);
}

void CastleMainManager::SetHudShown(bool shown) {
    if (m_MineUI) m_MineUI->SetActive(shown);
    // The friend UI goes off in both cases, so showing the HUD again brings back the player's own
    // controls and not an ally's.
    if (m_FriendUI) m_FriendUI->SetActive(false);
    if (m_PlayerInfo) m_PlayerInfo->SetActive(shown);
    if (m_Header) m_Header->SetActive(shown);
}

// Reads x alone, since SetZoom writes the same scale to x and y. Without a panel the town counts
// as unscaled, which is 1.
float CastleMainManager::GetZoom() const {
    const Ref<SceneObject> panel = m_GridManager ? m_GridManager->ScalingPanel() : Ref<SceneObject>();
    return panel ? panel->LocalScale().x : 1;
}

// There are two ways to zoom: `direct` writes the scale straight to the panel and ignores
// `gridPos`, while the other hands the scale to the grid manager together with the screen position
// of that cell.
void CastleMainManager::SetZoom(float scale, Vector2 gridPos, bool direct) {
    if (!m_GridManager) return;
    if (direct) {
        if (const Ref<SceneObject> panel = m_GridManager->ScalingPanel()) panel->SetLocalScale({scale, scale, 1});
        return;
    }
    m_GridManager->Scaling(scale, m_GridManager->GridPosToScreenPos(gridPos));
}

void CastleMainManager::SetNoClipAdjust(bool on) {
    if (m_GridManager) m_GridManager->NoClipAdjust = on;
}

// Switches three kinds of input together: the drag listeners and the pinch listeners below the
// grid, and the draggable panel itself. One left on would still let the player move or zoom the
// town.
void CastleMainManager::SetDragEnabled(bool enabled) {
    if (!m_GridManager) return;
    const SceneObject& grid = *m_GridManager->Object();
    // Inactive objects are included, because a listener that is hidden now would otherwise keep
    // its old setting and come up with it later.
    for (const Ref<DragEventListener>& drag : grid.GetComponentsInChildren<DragEventListener>(Search::IncludeInactive))
        drag->SetEnabled(enabled);
    for (const Ref<PinchEventListner>& pinch : grid.GetComponentsInChildren<PinchEventListner>(Search::IncludeInactive))
        pinch->SetEnabled(enabled);
    if (const Ref<UIDraggablePanel> panel = m_GridManager->GetDraggablePanel()) panel->SetEnabled(enabled);
}

void CastleMainManager::RefreshCurrency() {
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
}

void CastleMainManager::SetStorehouseShown(bool shown) {
    if (!m_Storehouse) return;
    shown ? m_Storehouse->Disp() : m_Storehouse->Hide();
}

// The list's own state counts only while the town is in eList; in another state, or without a
// list, the answer is -1.
int CastleMainManager::GetListStateNumber() const {
    return m_State == eState::eList && m_List ? static_cast<int>(m_List->GetState()) : -1;
}

// The casts drop the fraction towards zero, so (3.7, 5.2) asks for the cell (3, 5).
Ref<SceneObject> CastleMainManager::GetBuildingObjectAt(Vector2 gridPos) const {
    if (!m_ObjectManager) return {};
    const Ref<BuildingObject> building =
        m_ObjectManager->GetObjectByGridPos({static_cast<int>(gridPos.x), static_cast<int>(gridPos.y)});
    return ObjectOf(building);
}

// A slot whose button is hidden counts as absent, so a step cannot point at a button that the
// player does not see.
Ref<SceneObject> CastleMainManager::GetBuildingMenuSlot(int slot) const {
    const Ref<CastleBuildingMenuButtonController> button = m_BuildingMenu ? m_BuildingMenu->GetButton(slot) : nullptr;
    return button && button->Object()->IsActiveInTree() ? button->Object() : Ref<SceneObject>();
}

// Finds a button by what it answers rather than by its slot. Hidden slots are passed over,
// whatever answer they still carry, and the first visible match wins.
Ref<SceneObject> CastleMainManager::GetBuildingMenuButton(int answer) const {
    for (int slot = 0; slot < CastleBuildingMenuController::SLOT_NUM; ++slot) {
        const Ref<CastleBuildingMenuButtonController> button =
            m_BuildingMenu ? m_BuildingMenu->GetButton(slot) : nullptr;
        if (button && button->Object()->IsActiveInTree() && static_cast<int>(button->GetAnswer()) == answer)
            return button->Object();
    }
    return {};
}

// Sets the pools instead of adding to them: with a maximum of 500 and 450 in the pool, 300 coins
// give 300, where Add alone would stop at 500. Add still caps both amounts and may refuse; the
// pools then stay at 0 while the town's record keeps its old stocks.
void CastleMainManager::RefillStorehouse(int coins, int rice) {
    if (!m_Storehouse) return;
    m_Storehouse->ClearPool();
    m_Storehouse->Add(coins, rice);
    m_Storehouse->Disp();
}

// The scroll controller's mission messages come first; the navigator's window is looked at only
// when the controller is in none of the four states below. Without the controller the answer is
// eNone, even if that window is open.
TownScreen::MissionNotice CastleMainManager::GetMissionNotice() const {
    using eNotice = CastleScrollDirectionController::eState;
    if (!m_ScrollDirectionController) return MissionNotice::eNone;
    switch (m_ScrollDirectionController->state()) {
        case eNotice::eDispClearMissionMessage: return MissionNotice::eMessage;
        case eNotice::eDispClearMissionGetRewardConfirm: return MissionNotice::eRewardQuestion;
        case eNotice::eDispClearMissionContributionConfirm: return MissionNotice::eContributionQuestion;
        case eNotice::eWaitClearMissionEnd: return MissionNotice::eEnding;
        default: break;
    }
    const Ref<CastleCharaWindowController> chara = CastleCharaWindowController::Instance;
    return chara && chara->GetWindowState() == NavigatorWindow::eWindowState::eOpen ? MissionNotice::eCharaOpen
                                                                                    : MissionNotice::eNone;
}

// ---- Restarting a chapter

void CastleMainManager::RestartTutorialFrom(int storedState) {
    TutorialMainManager::StartChapterRun(storedState);
}

// Starts the chapter run first and then calls the town's AfterSetup_InTutorial, a step that
// RestartTutorialFrom leaves to its caller.
void CastleMainManager::RestartMainTutorial(int storedState) {
    RestartTutorialFrom(storedState);
    AfterSetup_InTutorial();
}

void CastleMainManager::AdvanceTutorial() {
    if (const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance()) tutorial->gotoNextState();
}

// ---- What the tutorial points at

Ref<SceneObject> CastleMainManager::GetButton(int state) const {
    using Step = TutorialMainManager::eState;
    using Page = CastleList::eState;
    // One row of the table below. `button` is an index, counted from 0, into the button list of
    // the page.
    struct Pointed {
        Step step;
        Page page;
        int button;
    };
    // Each step, the hub page it points into and the button of that page.
    static constexpr Pointed kPointed[] = {
        {Step::eGacha_02_TouchGacha, Page::eBattleTop, 5},
        {Step::eMakeFarm_01_TouchFood, Page::eShopTop, 0},
        {Step::eMakeFarm_02_TouchFarm, Page::eShopMeal, 0},
        {Step::eMission_04_DispDetail, Page::eQuestTop, 0},
        {Step::eMission_05_GetReward, Page::eQuestTop, kCharaWindowLeftButton},
        {Step::eFriendCastle_011_TouchFriendList, Page::eFriendTop, 0},
        {Step::eUnitEnpower_002_TouchEnpower, Page::eBattleTop, 2},
        {Step::eUnitEdit_0022_TouchBTable, Page::eBattleTop, 0},
        {Step::eUnitEdit_02_TouchEdit, Page::eBattleTop, 1},
        {Step::eBattleTable_02_TouchTable, Page::eBattleTop, 0},
        {Step::eUnitEdit2_02_TouchEdit, Page::eBattleTop, 1},
        {Step::eBattleTable2_02_TouchTable, Page::eBattleTop, 0},
        {Step::eMakeJointly_02_TouchCommerce, Page::eShopTop, 1},
        {Step::eMakeJointly_03_TouchGoldMine, Page::eShopCommerce, 0},
        {Step::eMakeJointly_05_TouchPartner, Page::eShopBuildingCooper, 0},
    };
    // Each step has one row at most, so the first match is the only one. For example,
    // eMakeJointly_03_TouchGoldMine leads to entry 0 of the eShopCommerce page, while a step that
    // is not listed points at nothing.
    const auto found = std::ranges::find(kPointed, static_cast<Step>(state), &Pointed::step);
    if (found == std::end(kPointed) || !m_List) return {};
    return PointedButton(m_List->GetPage(found->page).Get(), found->button);
}

// The kinds of page are told apart by casts, tried one after the other, and each gives its own
// button list to the same index check. A null page fails every cast and so ends, like a page of
// another kind, in an empty reference.
Ref<SceneObject> CastleMainManager::PointedButton(CastleMenuListController* page, int index) {
    const auto at = [index](const auto& buttons) -> Ref<SceneObject> {
        // The bounds are tested before the entry is read. An index outside the list gives an empty
        // reference, negative ones included, and so does an empty entry.
        if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[index]) return {};
        // A list may hold scene objects or components. The choice falls at compile time, since
        // Object() need only exist for entries that are components.
        if constexpr (std::is_same_v<std::decay_t<decltype(buttons[index])>, Ref<SceneObject>>) {
            return buttons[index];
        } else {
            return buttons[index]->Object();
        }
    };
    if (const auto* menu = dynamic_cast<ShopAndBattleTopListController*>(page)) return at(menu->GetButtonArray());
    if (const auto* catalogue = dynamic_cast<ShopBuildingListControler*>(page)) return at(catalogue->GetButtonArray());
    if (const auto* quest = dynamic_cast<QuestTopListController*>(page)) return at(quest->GetButtonArray());
    if (const auto* allies = dynamic_cast<FriendTopMenuListController*>(page)) return at(allies->GetButtonArray());
    // A set-up starts the rows at the top, so the first cell shows the first row.
    if (const auto* people = dynamic_cast<FriendTableListController*>(page)) return at(people->GetButtonArray());
    return {};
}

}  // namespace tw
