// Placing a new building: the preview head and its first cell, the building menu or rotation window and their
// answers, the trail of pieces that a dragged road or wall lays behind it, and the decision with coins or gems.
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/castle/BuildingObjectBuilder.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/GridManager.h"
#include "game/castle/ui/BuildDestructConfirmWindow.h"
#include "game/castle/ui/BuildDestructConfirmWindowRangeSelection.h"
#include "game/castle/ui/BuildExtentionConfirmWindow.h"
#include "game/castle/ui/CastleBuildingInfoWindow.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/castle/ui/CastleListManager.h"
#include "game/castle/ui/CastleReduceTimeConfirmWindow.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/BuildingUtil.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;
using eAnswor = eBuildingMenuAnswer;

/// How far, in rings of cells, the first cell of a new building is looked for.
constexpr int kEmptyAreaRadius = 100;
/// A piece of a dragged trail is drawn over the town: 1000 less the cell's row and column.
constexpr int kTrailDepthBase = 1000;
// One row outweighs 29 columns: a piece at x 5, y 3 gets 1000 - 30 * 3 - 5 = 905, while its
// neighbour at y 4 gets 875.
constexpr int kTrailDepthRow = 30;
/// The layer of the dimmer behind the gem confirmation.
constexpr auto kConfirmDimmerLayer = clsCommonDefine::UiHeightGame;

// False when no tutorial exists, so a caller that gets true may use
// TutorialMainManager::Instance() without testing it again, as EndPlacement does. GetState() gives
// a plain int, hence the cast of the enumerator.
bool IsTutorialAtTouchDecision() {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial &&
           tutorial->GetState() == static_cast<int>(TutorialMainManager::eState::eMakeJointly_07_TouchDecision);
}

BuildingLockManager& Locks() {
    return UserDataManager::Instance().GetBuildingLockManager();
}

}  // namespace

// ---- the selection

void CastleMainManager::addBuildingList(const Ref<BuildingObject>& building) {
    m_BuildingObjectList.AddBuildingList(building);
}

// Empties the list of heads and the list of registered pieces together. It does not call Delete on
// the objects; a caller that wants them gone does that first, as destroyBuildingList does.
void CastleMainManager::clearBuildingList() {
    m_BuildingObjectList.ClearBuildingList();
    m_BuildingObjectList.ClearRegistGrid();
}

bool CastleMainManager::isBuildingListEmpty() const {
    return m_BuildingObjectList.IsBuildingListEmpty();
}

// Counts the registered entries, which are the trail pieces of a placement or the group of a range
// selection. The head or anchor is not part of this number.
int CastleMainManager::getRegisterGridListCount() {
    return static_cast<int>(m_BuildingObjectList.GetRegisterGridList().size());
}

// Gives one id for each registered entry that has an object, duplicates included: three pieces of
// the same road give the same id three times. IsTrailAllowed passes the result on so that the
// pieces already laid enter the limit.
std::vector<BuildingParam::eID> CastleMainManager::RegisteredIDs() {
    std::vector<BuildingParam::eID> ids;
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList())
        if (entry.m_BuildingObject) ids.push_back(entry.m_BuildingObject->GetID());
    return ids;
}

// Null when there is no head as well as when its id has no master row. The callers below turn both
// cases into false or 0, so they can be asked at a time when nothing is being placed.
BuildingParam::Ptr CastleMainManager::HeadRow() const {
    const Ref<BuildingObject> head = getBuildingObject();
    return head ? BuildingParam::Get(head->GetID()) : nullptr;
}

// This flag chooses the user interface of a placement: with it the rotation window opens and takes
// the back button, without it the building menu does. CreateBuildingObject and
// OnClickBuildingMenuBackButton must agree on it.
bool CastleMainManager::isEnableRotationBuilding() const {
    const auto row = HeadRow();
    return row && row->m_bRotate;
}

int CastleMainManager::getRotateDirection() const {
    const auto row = HeadRow();
    return row ? row->m_RotateDirection : 0;
}

bool CastleMainManager::isCastleBuilding() const {
    const auto row = HeadRow();
    return row && row->m_Class == BuildingParam::eBuildingClass::eCastle;
}

// The setting is stored the other way round. True lets dragBuild choose the chip of a trail piece
// from the drag step; false makes the piece copy the head's direction.
bool CastleMainManager::isAutoConnect() {
    return !SystemDataManager::Instance().manualConnect;
}

// ---- the placement test and the first cell

bool CastleMainManager::IsPuttable(GridCell pos, Vector2 size, eDirection dir) const {
    // A missing manager counts as not puttable. The bounds test stands before the object test, so
    // m_ObjectManager is asked only about positions that lie inside the grid.
    return m_GridManager && m_ObjectManager && m_GridManager->IsInBounds(pos, size, dir) &&
           m_ObjectManager->IsPuttable(pos, size, dir);
}

bool CastleMainManager::IsPuttable(const BuildingObject& building) const {
    return IsPuttable(building.GetGridPos(), building.GetSize(), building.GetDirection());
}

// Searches outwards from origin in square rings, ring 0 being origin itself, and returns the first
// cell where the head's size fits. Within a ring j grows from 0 to i, so the middles of the four
// sides are tried first and the corners last.
GridCell CastleMainManager::SeachEnptyArea(GridCell origin, int area) const {
    const Ref<BuildingObject> head = getBuildingObject();
    // Without a head the search looks for room for a single cell.
    const Vector2 size = head ? head->GetSize() : Vector2(1);
    for (int i = 0; i <= area; ++i) {
        for (int j = 0; j <= i; ++j) {
            const float fi = static_cast<float>(i), fj = static_cast<float>(j);
            // The eight mirror images of (i, j) cover the ring. For i = 2, j = 1 they are (2,-1),
            // (-2,1), (2,1), (-2,-1), (1,2), (-1,-2), (-1,2) and (1,-2). With j = 0 or j = i some
            // cells come up twice, which costs a second test but changes nothing.
            const GridCell ring[] = {{fi, -fj}, {-fi, fj},  {fi, fj},  {-fi, -fj},
                                     {fj, fi},  {-fj, -fi}, {-fj, fi}, {fj, -fi}};
            for (const GridCell& step : ring)
                if (IsPuttable(origin + step, size, eDirection::eLB)) return origin + step;
        }
    }
    // Nothing was free within the radius. The caller gets a cell that may be blocked and has to
    // test it again, as CreateBuildingObject does before it leaves the build buttons on.
    return origin;
}

// ---- starting a placement

void CastleMainManager::CreateBuildingObject() {
    if (!m_ObjectBuilder || !m_GridManager) return;
    // Has to come before the code below, which opens the menu or the rotation window through the
    // pointers that this call fills.
    ResolveTownWindows();
    const Ref<SceneObject> created = m_ObjectBuilder->CreateObject(m_SelectedBuildObjectID);
    const Ref<BuildingObject> head = ComponentOf<BuildingObject>(created);
    if (!head) return;
    // The head is listed before anything else is asked about it: SeachEnptyArea,
    // isEnableRotationBuilding and fadeInBuildingRotationWindow take no building as argument and
    // fetch it through getBuildingObject.
    addBuildingList(head);
    head->SetSpriteDepth(FORGROUND_DRAG_BUILDING_DEPTH);
    BuildingObject::AllBufChipState();
    // No flow offers a grid cursor, so the first cell is the free one nearest the middle of the screen.
    const GridCell centre = m_GridManager->ScreenPosToGridPos(Vector2(Screen::Width(), Screen::Height()) * 0.5f);
    // The head is moved to its first cell before a window is shown, so the puttable test further
    // down judges the cell where it will really stand.
    head->SetGridPos(SeachEnptyArea(centre, kEmptyAreaRadius));
    if (isEnableRotationBuilding()) {
        // A building from the storehouse is already owned, so the window is set up with eOK, which
        // buildPosSelect sends straight to buildPosSelectDecideStore without a choice between
        // coins and gems.
        if (bBuildingStore) {
            fadeInBuildingRotationWindow(eAnswor::eOK);
            HideBuildingBackButton();
        } else {
            // The choice between gems and coins is taken from the building menu and handed to the
            // rotation window as its answer. buildPosSelect later reads that answer and takes the
            // gem or the coin path.
            const bool bHouju = m_BuildingMenu && m_BuildingMenu->IsUseHouju();
            fadeInBuildingRotationWindow(bHouju ? eAnswor::eBuildHouju : eAnswor::eBuildRyo);
            if (m_ButtonBack) m_ButtonBack->Setup(eAnswor::eBack, 0);
            SetBuildingBackButtonVisible(true);
        }
    } else if (m_BuildingMenu) {
        m_BuildingMenu->Disp(head, bBuildingStore);
    }
    // The search may have fallen back to a blocked cell. The build buttons then start disabled,
    // until the head is moved to a cell where it fits.
    if (m_ObjectManager && !m_ObjectManager->IsPuttable(*head)) DisableBuildButtons();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    head->StartMove(false);
    // m_bBuildingRotate is flipped by each eRotate answer and cleared by EndPlacement. If another
    // head is created without an EndPlacement in between, it starts turned the same way as the one
    // before.
    if (m_bBuildingRotate) head->Rotate();
}

// ---- the menus

void CastleMainManager::ResolveTownWindows() {
    // The building windows lie in a scene piece of their own, outside the town screen's tree.
    if (!m_BuildingMenu) m_BuildingMenu = World::FindComponent<CastleBuildingMenuController>(Search::IncludeInactive);
    // Each window is searched for only while its pointer is empty, so repeated calls cost little.
    // Inactive objects are included because a closed window is switched off and would not be found
    // otherwise.
    if (!m_BuildingRotationList)
        m_BuildingRotationList = World::FindComponent<CastleBuildingRotationList>(Search::IncludeInactive);
    // The window is the parent object of the rotation list, so this step depends on the lookup
    // just above it.
    if (!m_BuildingRotationWindow && m_BuildingRotationList)
        m_BuildingRotationWindow = m_BuildingRotationList->Object()->Parent();
    if (!m_ReduceTimeConfirmWindow)
        m_ReduceTimeConfirmWindow = World::FindComponent<CastleReduceTimeConfirmWindow>(Search::IncludeInactive);
    if (!m_BuildDestructConfirmWindow)
        m_BuildDestructConfirmWindow = World::FindComponent<BuildDestructConfirmWindow>(Search::IncludeInactive);
    if (!m_BuildExtentionConfirmWindow)
        m_BuildExtentionConfirmWindow = World::FindComponent<BuildExtentionConfirmWindow>(Search::IncludeInactive);
    if (!m_BuildingInfoWindow)
        m_BuildingInfoWindow = World::FindComponent<CastleBuildingInfoWindow>(Search::IncludeInactive);
    if (!m_DestructRangeWindow)
        m_DestructRangeWindow = World::FindComponent<BuildDestructConfirmWindowRangeSelection>(Search::IncludeInactive);
}

// Both tests must hold: the object is active in the tree and the menu reports itself as shown. The
// placement code uses this to decide whether the menu or the rotation window is the one to enable,
// disable or close.
bool CastleMainManager::IsBuildingMenuShown() const {
    return m_BuildingMenu && m_BuildingMenu->Object()->IsActiveInTree() && m_BuildingMenu->IsShown();
}

bool CastleMainManager::IsRotationWindowShown() const {
    return m_BuildingRotationWindow && m_BuildingRotationWindow->IsActiveInTree();
}

// Switches off both ways to pay. The other buttons of the menu are not touched, so the player can
// still cancel or go back while the head stands on a blocked cell.
void CastleMainManager::DisableBuildButtons() {
    if (!m_BuildingMenu) return;
    m_BuildingMenu->DisableButton(eAnswor::eBuildHouju);
    m_BuildingMenu->DisableButton(eAnswor::eBuildRyo);
}

// Turns the decision back on in whichever window is up. The branch for the rotation window is also
// taken when neither is shown, which is why the calls there test their pointers.
void CastleMainManager::EnablePlacementDecision() {
    if (IsBuildingMenuShown()) {
        dispBuildingMenu();
    } else {
        enableDecideBuildingRotationWindow();
        if (m_BuildingRotationList) m_BuildingRotationList->InitRotation();
    }
}

// The counterpart of EnablePlacementDecision: it picks the window by the same test, so that
// enabling and disabling act on the same one.
void CastleMainManager::DisablePlacementDecision() {
    if (IsBuildingMenuShown()) {
        DisableBuildButtons();
    } else {
        disableDecideBuildingRotationWindow();
        if (m_BuildingRotationList) m_BuildingRotationList->InitRotation();
    }
}

// With hideBack false the back button keeps its current setup; buildPosSelectBuildHouju uses that
// when it closes the menu behind the gem confirmation.
void CastleMainManager::closeBuildingMenu(bool hideBack) {
    // A rotation window that took the menu's place is closed too, or it would stay over the town and every screen
    // opened after.
    if (IsBuildingMenuShown()) m_BuildingMenu->Hide();
    if (IsRotationWindowShown()) closeBuildingRotationWindow();
    if (hideBack) HideBuildingBackButton();
}

// Gives the button the answer eNone rather than switching its object off.
// SetBuildingBackButtonVisible checks for this and puts eBack in again.
void CastleMainManager::HideBuildingBackButton() {
    if (m_ButtonBack) m_ButtonBack->Setup(eAnswor::eNone, 0);
}

void CastleMainManager::SetBuildingBackButtonVisible(bool visible) {
    if (!m_ButtonBack) return;
    // After HideBuildingBackButton the answer is eNone, so showing the object alone would bring up
    // a button that does not lead back. A button that already answers eBack is not set up a second
    // time.
    if (visible && m_ButtonBack->GetAnswer() != eAnswor::eBack) m_ButtonBack->Setup(eAnswor::eBack, 0);
    m_ButtonBack->Object()->SetActive(visible);
}

// Shows the rotation window in place of the building menu. The window object is activated before
// its list is set up and the tween starts. The answer passed in is the one this placement should
// end with: eOK, eBuildRyo or eBuildHouju.
void CastleMainManager::fadeInBuildingRotationWindow(eAnswor answer) {
    if (IsBuildingMenuShown()) m_BuildingMenu->Hide();
    if (!m_BuildingRotationWindow) return;
    m_BuildingRotationWindow->SetActive(true);
    if (m_BuildingRotationList) m_BuildingRotationList->Setup(getBuildingObject(), answer);
    PlayTween(m_BuildingRotationWindow, true, TWEEN_BUILDING_ROTATION_IN);
}

void CastleMainManager::closeBuildingRotationWindow() {
    if (m_BuildingRotationList) m_BuildingRotationList->setIsGetCallBack(false);
    if (m_BuildingRotationWindow) m_BuildingRotationWindow->SetActive(false);
}

// Passes a pointer to the live registration list, not a copy, so the trail pieces present at the
// time of reading count.
void CastleMainManager::enableDecideBuildingRotationWindow() {
    if (m_BuildingRotationList) m_BuildingRotationList->EnableDecide(&m_BuildingObjectList.GetRegisterGridList());
}

void CastleMainManager::disableDecideBuildingRotationWindow() {
    if (m_BuildingRotationList) m_BuildingRotationList->DisableDecide();
}

void CastleMainManager::OnClickBuildingMenuBackButton() {
    // With no building listed the preview may be a background or an effect. Their ids count as
    // chosen from 1 upwards, and the building menu then handles the back button for them.
    if (isBuildingListEmpty()) {
        if ((m_SelectedBGID >= 1 || m_SelectedEffectID >= 1) && m_BuildingMenu) m_BuildingMenu->OnClickBackButton();
        return;
    }
    // The press goes to the window that CreateBuildingObject opened for this kind of building,
    // chosen by the same test. Its answer is picked up by buildPosSelect in a later step.
    if (isEnableRotationBuilding()) {
        if (m_BuildingRotationList) m_BuildingRotationList->OnClickBackButton();
    } else if (m_BuildingMenu) {
        m_BuildingMenu->OnClickBackButton();
    }
}

// ---- the step of eBuildPosSelect

void CastleMainManager::buildPosSelect() {
    // One step of the placement: take the answer of the open window, act on it, then refresh the
    // limit and scroll at the screen edge. The menu's answer is the default, and the rotation
    // window replaces it while shown.
    eAnswor answer = m_BuildingMenu ? m_BuildingMenu->GetAnswor() : eAnswor::eNone;
    if (IsRotationWindowShown() && m_BuildingRotationList) {
        answer = m_BuildingRotationList->GetAnswer();
        // The answer is taken once and then cleared. Left standing, a single eRotate would turn
        // the head again at every step.
        m_BuildingRotationList->ResetAnswer();
    }
    switch (answer) {
        case eAnswor::eOK: buildPosSelectDecideStore(); break;
        case eAnswor::eCancel:
            buildPosSelectCancel();
            HideBuildingBackButton();
            break;
        case eAnswor::eBack:
            buildPosSelectBack();
            HideBuildingBackButton();
            // Must follow buildPosSelectBack: EndPlacement there sets m_NextState to eMain, and
            // this call overwrites it with the state the player came from.
            ReturnToListFromPlacement();
            break;
        case eAnswor::eRotate:
            if (const Ref<BuildingObject> head = getBuildingObject()) head->Rotate();
            // Remembers the turn for the next head that CreateBuildingObject makes; two turns
            // cancel out.
            m_bBuildingRotate = !m_bBuildingRotate;
            break;
        case eAnswor::eBuildRyo: buildPosSelectBuildRyo(); break;
        case eAnswor::eBuildHouju: buildPosSelectBuildHouju(); break;
        default:
            if (IsRotationWindowShown() && m_BuildingRotationList) m_BuildingRotationList->UpdateDisp();
            break;
    }
    if (m_BuildingMenu) m_BuildingMenu->SetLimit(static_cast<BuildingParam::eID>(m_SelectedBuildObjectID));
    // During a tutorial the view scrolls at the edge only at the touch decision, so the scene
    // stays where the other tutorial steps expect it.
    if (!TutorialMainManager::Instance() || IsTutorialAtTouchDecision()) ApplyEdgeScroll();
}

// Leads back to the list from which the building was chosen. It relies on EndPlacement having
// closed the placement and set the waiting state; the speciality shop then replaces that state,
// the other cases keep it.
void CastleMainManager::ReturnToListFromPlacement() {
    m_NextState = PopState();
    const Ref<CastleListManager> list = List();
    if (!list) return;
    // Reading the list state also takes its entry off the list's stack, so the same entry is not
    // returned to twice.
    const CastleList::eState listState = list->GetAndDeleteListForStackState(list->GetState());
    if (listState == CastleList::eState::eSpecialityBuildingShop) {
        // The speciality shop is not a page of this list: the load animation is faded in, and
        // eOtherScene becomes the next state.
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        m_NextState = eState::eOtherScene;
        State(eState::eWaitSpecialityLoadAnim);
    } else if (listState == CastleList::eState::eQuestBuildingShop) {
        // The way back from the quest shop ends at the quest top. Its own stack entry is removed
        // as well before the page is set up afresh.
        list->GetAndDeleteListForStackState(CastleList::eState::eQuestTop);
        OpenList();
        list->Setup(CastleList::eState::eQuestTop, false);
    } else {
        OpenList();
        if (const Ref<CastleMenuListController> page = list->GetPage(listState)) page->Setup(listState);
        // The page is set up first, since restoring the scroll position needs the entries in
        // place.
        list->RestoreScrollPosition(listState);
    }
}

// The common end of a placement that is given up, by cancel or by back. It undoes a pending castle
// change, closes the windows, deletes the preview with its trail and heads for eMain.
void CastleMainManager::EndPlacement() {
    // A pending next castle means that the standing one was to be replaced. The pending one is
    // forgotten, and the current castle is shown with its cells marked as filled.
    if (const Ref<BuildingObject> castle = m_ObjectManager ? m_ObjectManager->GetNextCastleObject() : nullptr) {
        m_ObjectManager->SetNextCastleObject({});
        if (const Ref<BuildingObject> current = m_ObjectManager->GetCastleObject()) {
            current->Disp();
            m_ObjectManager->ChangeGridFilledArray(*current, true);
        }
    }
    if (m_BuildingRotationList) m_BuildingRotationList->ResetAnswer();
    closeBuildingMenu(true);
    // Comes after the windows are closed, because the rotation list was given the head and a
    // pointer to the registrations that are deleted here.
    destroyBuildingList();
    FadeAllButton(false);
    FadeMainViewButton(false);
    SetViewSprite(VIEW_SPRITE_NORMAL);
    if (m_GridManager) m_GridManager->HideLine();
    if (IsTutorialAtTouchDecision()) TutorialMainManager::Instance()->StopMakeJointlyState_BuildBuilding();
    m_bBuildingRotate = false;
    m_bRevertChipState = true;
    m_NextState = eState::eMain;
    State(eState::eWaitTween);
}

void CastleMainManager::buildPosSelectCancel() {
    EndPlacement();
}

void CastleMainManager::buildPosSelectBack() {
    EndPlacement();
}

// Deletes the heads and the trail pieces and then empties both lists, so no reference to a deleted
// building stays behind in them.
void CastleMainManager::destroyBuildingList() {
    for (const Ref<BuildingObject>& building : m_BuildingObjectList.GetBuildingObjectList())
        if (building) building->Delete();
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList()) {
        if (!entry.m_BuildingObject) continue;
        // The piece is taken out of its connections while it still exists, and deleted after that.
        entry.m_BuildingObject->RemoveConnectOff();
        entry.m_BuildingObject->Delete();
    }
    clearBuildingList();
}

// ---- deciding

void CastleMainManager::buildPosSelectBuildRyo() {
    const Ref<BuildingObject> head = getBuildingObject();
    // The cell is tested again at the moment of the decision; if the head does not fit, the answer
    // has no effect and the placement goes on.
    if (!head || !m_ObjectManager || !m_ObjectManager->IsPuttable(*head)) return;
    // The head plus its trail: a head with two pieces behind it makes 3 and goes through
    // eStartBuildBegin, a lone head makes 1 and is built directly below.
    const size_t buildings =
        m_BuildingObjectList.GetBuildingObjectList().size() + m_BuildingObjectList.GetRegisterGridList().size();
    if (!bBuildingStore && buildings != 1) {
        // Both members are set before the state changes, so the steps that start there find the
        // kind of payment and the state to end in.
        m_bBuildRyo = true;
        m_eBuildEndState = eState::eBuildPosSelectEnd;
        State(eState::eStartBuildBegin);
        return;
    }
    buildPosSelectDecideStore();
}

void CastleMainManager::buildPosSelectBuildHouju() {
    // Gems are only spent on a building that can stand where it is.
    const Ref<BuildingObject> head = getBuildingObject();
    if (!head || !IsPuttable(*head)) {
        DisableBuildButtons();
        return;
    }
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(kConfirmDimmerLayer);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    openBuildingConfirmWindow();
    // The windows are closed but the back button is left as it is, since the placement has not
    // ended yet.
    closeBuildingMenu(false);
    State(eState::eWaitConfirmBuildingHouju);
}

// Also the path of a single building bought with coins, not just of one from the storehouse. The
// tutorial is moved on after the building has been started.
void CastleMainManager::buildPosSelectDecideStore() {
    StartBuildingSimple(true);
    if (TutorialMainManager::Instance()) TutorialMainManager::Instance()->gotoNextState();
    if (m_BuildingRotationList) m_BuildingRotationList->ResetAnswer();
}

void CastleMainManager::SetGridPos_Proc(float x, float y) {
    if (const Ref<BuildingObject> head = getBuildingObject()) head->SetGridPos({x, y});
}

// A shorter end than EndPlacement: it deletes the head and returns to eMain, but leaves the
// rotation flag and the castle objects alone.
void CastleMainManager::EndSelectBuildingPos() {
    if (const Ref<BuildingObject> head = getBuildingObject()) head->Delete();
    clearBuildingList();
    if (m_BuildingMenu) m_BuildingMenu->Hide();
    HideBuildingBackButton();
    m_NextState = eState::eMain;
    State(eState::eWaitTween);
    FadeAllButton(false);
    FadeMainViewButton(false);
    SetViewSprite(VIEW_SPRITE_NORMAL);
}

// ---- the trail

bool CastleMainManager::IsTrailAllowed(BuildingParam::eID id) {
    // An id without a limit can be dragged out freely. With a limit, the value that takes the laid
    // pieces into account must be at least 1 and the plain value above 1. A building limited to
    // one therefore never lays a trail; it just moves.
    if (!BuildingUtil::IsBuildLimit(id)) return true;
    const std::vector<BuildingParam::eID> registered = RegisteredIDs();
    return Locks().GetBuildLimit(id, registered) >= 1 && Locks().GetBuildLimit(id) > 1;
}

// Picks the chip from the direction of the drag. Without the four-way pattern the axis decides:
// (1,0) and (-1,0) give eRBLine, (0,1) gives eLBLine. With it the sign counts too: (-1,0) is
// eRBLine, (1,0) eRCorner, (0,-1) eLBLine, (0,1) eLCorner. In a diagonal step x wins.
eConnectChipItem CastleMainManager::TrailChip(GridCell step) const {
    if (getRotateDirection() != BuildingObject::ROTATE_PATTERN_FOUR)
        return step.x != 0 ? eConnectChipItem::eRBLine : eConnectChipItem::eLBLine;
    if (step.x < 0) return eConnectChipItem::eRBLine;
    if (step.x > 0) return eConnectChipItem::eRCorner;
    return step.y < 0 ? eConnectChipItem::eLBLine : eConnectChipItem::eLCorner;
}

// Moves the head to gridPos and, if allowed, leaves a new piece on the cell it came from. Whenever
// no piece can be laid the head still follows the finger.
void CastleMainManager::dragBuild(GridCell gridPos) {
    const Ref<BuildingObject> head = getBuildingObject();
    if (!head || !m_ObjectManager || !m_ObjectBuilder) return;
    // The old cell is kept now, because the head is moved before the piece is put there and
    // registered.
    const GridCell p = head->GetGridPos();
    if (!IsTrailAllowed(head->GetID())) {
        head->SetGridPosWithBeginAnimationOff(gridPos);
        return;
    }
    // Drag events repeat while the finger stays within a cell; without this test a piece would be
    // laid under the head itself.
    if (gridPos == p) return;
    // The tests concern the cell being left: it must be free in the town and not yet taken by the
    // trail. The onceBuild setting switches trails off altogether.
    const bool bFree = m_ObjectManager->IsPuttable(*head) && m_BuildingObjectList.IsPuttable(*head) &&
                       !SystemDataManager::Instance().onceBuild;
    const Ref<SceneObject> created = bFree ? m_ObjectBuilder->CreateObject(m_SelectedBuildObjectID) : nullptr;
    const Ref<BuildingObject> piece = ComponentOf<BuildingObject>(created);
    // Covers a blocked cell and a failed creation alike, as no object is created when bFree is
    // false.
    if (!piece) {
        head->SetGridPosWithBeginAnimationOff(gridPos);
        return;
    }
    piece->DisableCollider();
    const bool bRotate = isEnableRotationBuilding();
    if (bRotate) {
        if (isAutoConnect()) {
            // The step runs from the old cell to the new one: from (4,6) to (5,6) it is (1,0).
            // Piece and head get the same chip, so the two ends of the step match.
            const eConnectChipItem chip = TrailChip(gridPos - p);
            piece->DragConnect(chip);
            head->DragConnect(chip);
        } else {
            piece->SetDirection(head->GetDirection(), true);
        }
    }
    // Uses the old cell, where the piece will stand: for x 12, y 20 the depth is 1000 - 600 - 12 =
    // 388.
    piece->SetSpriteDepth(kTrailDepthBase - kTrailDepthRow * static_cast<int>(p.y) - static_cast<int>(p.x));
    // The head leaves the old cell first, so the piece does not come to stand on the same cell.
    head->SetGridPosWithBeginAnimationOff(gridPos);
    piece->SetGridPosWithBeginAnimationOff(p);
    if (bRotate && isAutoConnect()) piece->ForceConnectionChip();
    // Registered under the old cell. removeRegisterGrid looks for exactly this position when the
    // head is dragged back.
    m_BuildingObjectList.AddRegistGrid(piece, p, false);
    head->SetGridPosWithBeginAnimationOff(gridPos);
    m_BuildingObjectList.ResetTweenColor();
}

// Takes back a part of the trail: when the head stands on the cell of a laid piece, that piece is
// deleted and its entry removed. Other entries stay as they are.
void CastleMainManager::removeRegisterGrid() {
    // A reference to the live list is needed, since the entry is erased from it below.
    auto& registrations = m_BuildingObjectList.GetRegisterGridList();
    if (!m_BuildingObjectList.IsFitBuilding()) return;
    const Ref<BuildingObject> head = getBuildingObject();
    if (!head) return;
    const auto it = std::ranges::find_if(registrations, [&](const BuildingObjectList::RegistBuilding& entry) {
        return entry.m_vGridPos == head->GetGridPos();
    });
    if (it == registrations.end()) return;
    if (it->m_BuildingObject) {
        it->m_BuildingObject->RemoveConnectOff();
        it->m_BuildingObject->Delete();
    }
    // Erasing ends the life of the iterator, so the object behind it is disconnected and deleted
    // before this.
    registrations.erase(it);
}

}  // namespace tw
