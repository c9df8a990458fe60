// Range selection: a rectangle of cells around a finished building takes in every movable building that it touches;
// the group is then moved as a block, destroyed one smoke after another, or put into the building storehouse, buying
// the missing capacity with gems first.
#include "engine/Time.h"
#include "game/api/PlayerApi.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleMenuSupport.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/effects/CastleBuildingEffectManager.h"
#include "game/castle/ui/BuildDestructConfirmWindowRangeSelection.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/core/SoundManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BuildingStoreManager.h"
#include "game/master/GameMessage.h"
#include "game/master/LevelParam.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/OverlayCalls.h"
#include "messages/castle_windows.h"
#include "messages/search.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;
using eAnswor = eBuildingMenuAnswer;
using Answer = ConfirmWindow::eAnswer;

constexpr auto kRangeDimmerLayer = clsCommonDefine::UiHeightGame;
/// The storehouse holds this many buildings before any capacity is bought.
constexpr int kBaseStoreCapacity = 8;
constexpr GameMessage::eID kInvalidDestroyText = Msg::BuildingText_RangeInvalidDestroy_Text;
constexpr GameMessage::eID kInvalidDestroyTitle = Msg::BuildingText_RangeInvalidDestroy_SubTitle;
constexpr GameMessage::eID kDestroyOverText = Msg::BuildingText_RangeDestroyOverLimit_Text;
constexpr GameMessage::eID kDestroyOverTitle = Msg::BuildingText_RangeDestroyOverLimit_SubTitle;
constexpr GameMessage::eID kInvalidStoreText = Msg::BuildingText_RangeInvalidStore_Text;
constexpr GameMessage::eID kInvalidStoreTitle = Msg::BuildingText_RangeInvalidStore_SubTitle;
constexpr GameMessage::eID kStoreNeverFitsText = Msg::BuildingText_RangeStoreNeverFits;
constexpr GameMessage::eID kStoreNetworkText = Msg::SearchText_Network_Error_Retry_Text;
constexpr GameMessage::eID kStoreNetworkTitle = Msg::SearchText_Network_Error_Retry_SubTitle;

// False for an id without a master row. The same test selects what is destroyed, what gets smoke,
// what is counted for the storehouse and what is moved into it, so these numbers stay in step.
bool IsDestroyable(const BuildingObject& building) {
    const auto row = BuildingParam::Get(building.GetID());
    return row && row->m_bDestruct;
}

// The subtitle is optional; without one the field keeps the default of DIALOG_ARG.
ConfirmWindowLight::DIALOG_ARG YesNo(GameMessage::eID text, std::optional<GameMessage::eID> title) {
    ConfirmWindowLight::DIALOG_ARG arg;
    arg.m_eType = ConfirmWindowLight::DialogType::eYesNo;
    arg.m_strText = GameMessage::Get(text);
    if (title) arg.m_strSubTitle = GameMessage::Get(*title);
    return arg;
}

ConfirmWindowLight::DIALOG_ARG OneButton(std::string text) {
    ConfirmWindowLight::DIALOG_ARG arg;
    arg.m_eType = ConfirmWindowLight::DialogType::eYes;
    arg.m_strText = std::move(text);
    return arg;
}

BuildingStoreManager& Store() {
    return UserDataManager::Instance().GetBuildingStoreManager();
}

}  // namespace

// ---- the rectangle

void CastleMainManager::getGridBeginEndPos(GridCell& begin, GridCell& end) const {
    // The rectangle starts at the anchor's cell. Without an anchor begin keeps the value of
    // m_BeginGridPos. The two corners come back unsorted, because the finger may be on any side of
    // the anchor.
    const Ref<BuildingObject> anchor = getBuildingObject();
    begin = anchor ? anchor->GetGridPos() : m_BeginGridPos;
    // The touched cell is clamped as an object of one cell, so the rectangle ends at the edge of
    // the grid even when the finger goes beyond it.
    end = m_GridManager->ClampObjectPos(m_GridManager->ScreenPosToGridPos(UICamera::LastTouchPosition()), {1, 1},
                                        eDirection::eLB);
}

// Sorts the corners for each axis on its own: begin (8,3) and end (5,6) become (5,3) and (8,6).
void CastleMainManager::setDragEndGridPos(GridCell begin, GridCell end) {
    m_BeginDragEndGridPos = glm::min(begin, end);
    m_EndDragEndGridPos = glm::max(begin, end);
}

// Gives the sorted corners worked out from the raw pair, so it is valid as soon as m_BeginGridPos
// and m_EndGridPos are set and does not depend on setDragEndGridPos.
void CastleMainManager::getGridBeginEndPosFromRB(GridCell& begin, GridCell& end) const {
    begin = glm::min(m_BeginGridPos, m_EndGridPos);
    end = glm::max(m_BeginGridPos, m_EndGridPos);
}

// Rebuilds the whole selection from the current touch: corners, marking of the objects, group, and
// last the anchor's display. The anchor is given the filled array of the list, so the group has to
// be registered before that.
void CastleMainManager::updateRangeSelection() {
    if (!m_GridManager || !m_ObjectManager) return;
    clearRangeSelectionRegist();
    getGridBeginEndPos(m_BeginGridPos, m_EndGridPos);
    setDragEndGridPos(m_BeginGridPos, m_EndGridPos);
    m_ObjectManager->SetupRangeSelect(m_BeginDragEndGridPos, m_EndDragEndGridPos);
    addRengeSelectionRegist();
    if (const Ref<BuildingObject> anchor = getBuildingObject())
        anchor->SetRangeSelect(m_BeginDragEndGridPos, m_EndDragEndGridPos, m_BuildingObjectList.GetGridFilledArray());
}

// Collects the group from scratch. The registrations are cleared first, so a second call for the
// same rectangle does not enter a building twice.
void CastleMainManager::addRengeSelectionRegist() {
    GridCell lo, hi;
    getGridBeginEndPosFromRB(lo, hi);
    m_ObjectManager->StartRangeSelectMove(lo, hi);
    clearRangeSelectionRegist();
    for (const Ref<BuildingObject>& building : m_ObjectManager->GetObjectArray()) {
        // Buildings that may not take part in a range move are passed over even when they lie
        // inside the rectangle.
        if (!building || !building->IsEnableRangeSelectMove()) continue;
        const GridCell at = building->GetGridPos();
        const Vector2 size = building->GetSize();
        // One shared cell is enough. A building at (4,4) of size 2 by 2 covers 4 and 5, so a
        // rectangle starting at (5,5) takes it in (5 < 6), and one starting at x = 6 does not (6 <
        // 6 fails). hi is itself a selected cell, hence the >=.
        if (lo.y < at.y + size.y && lo.x < at.x + size.x && hi.x >= at.x && hi.y >= at.y) {
            // The entry keeps the cell where the building stands now. Cancelling, destroying and
            // storing all put the building back there.
            m_BuildingObjectList.AddRegistGrid(building, at, true);
            building->BufGridPos();
        }
    }
    // Keeps the chips as they are before the move; returnBuldingEditFromRangeSelectionMove brings
    // them back if the move is given up.
    BuildingObject::AllBufChipState();
}

// Drops the group but not the anchor, which clearBuildingList would remove as well. Leaving the
// range selection for the normal edit needs that anchor.
void CastleMainManager::clearRangeSelectionRegist() {
    m_BuildingObjectList.ClearRegistGrid();
}

// One destroyable building is enough to offer the button; the others are left standing when the
// group is destroyed. An empty group gives false.
bool CastleMainManager::checkDestructButton() {
    return std::ranges::any_of(m_BuildingObjectList.GetRegisterGridList(), [](const auto& entry) {
        return entry.m_BuildingObject && IsDestroyable(*entry.m_BuildingObject);
    });
}

// Stricter than the destroy button: a single building that may not be stored, or has no master
// row, switches it off. Entries without an object do not count against it, and an empty group
// gives true.
bool CastleMainManager::checkStoreButton() {
    return std::ranges::all_of(m_BuildingObjectList.GetRegisterGridList(), [](const auto& entry) {
        if (!entry.m_BuildingObject) return true;
        const auto row = BuildingParam::Get(entry.m_BuildingObject->GetID());
        return row && row->m_bStore;
    });
}

void CastleMainManager::dispRangeSelectMenu() {
    if (m_BuildingMenu) {
        // The two flags are members worked out when the group was fixed, so the menu can be shown
        // again after a dialog without testing the group anew.
        m_BuildingMenu->DispRangeMoveBuilding(m_bDestructButton, m_bStoreButton);
        // Whether the group fits depends on where it has been dragged, so this is tested at each
        // display and the decision is switched off if it does not.
        if (m_ObjectManager && !m_ObjectManager->IsPuttableRangeSelection(m_BuildingObjectList.GetGridFilledArray()))
            m_BuildingMenu->DisableButton(eAnswor::eOK);
    }
}

// Shows the same menu without the test of the position; DisableRangeMoveDecision is the separate
// step that switches the decision off.
void CastleMainManager::DispRangeMoveMenu() {
    if (m_BuildingMenu) m_BuildingMenu->DispRangeMoveBuilding(m_bDestructButton, m_bStoreButton);
}

void CastleMainManager::DisableRangeMoveDecision() {
    if (m_BuildingMenu) m_BuildingMenu->DisableButton(eAnswor::eOK);
}

// Marks or frees the cells of the whole group. They are freed while the group is being moved, so
// that it can be put down over its own old place, and filled again when the move is decided or
// given up.
void CastleMainManager::rangeSelectionFilledArray(bool filled) {
    if (!m_ObjectManager) return;
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList())
        if (entry.m_BuildingObject) m_ObjectManager->ChangeGridFilledArray(*entry.m_BuildingObject, filled);
}

// Builds the array anew from the objects of the town instead of correcting single cells. Used
// after destroying and storing, when some buildings have gone back to their old cells.
void CastleMainManager::revertCurrentFilledArray() {
    if (!m_ObjectManager) return;
    m_ObjectManager->ClearGridFilledArray();
    for (const Ref<BuildingObject>& building : m_ObjectManager->GetObjectArray())
        if (building) m_ObjectManager->ChangeGridFilledArray(*building, true);
}

// Widens the inclusive rectangle begin to end by the dragged entries that touch it after a shift
// by moveGrid, and returns x, y, width and height. The corners are copies, so the caller's values
// stay as they were.
Vector4 CastleMainManager::getGridRect(GridCell begin, GridCell end, GridCell moveGrid) {
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList()) {
        if (!entry.m_bDrag || !entry.m_BuildingObject) continue;
        const GridCell at = entry.m_vGridPos + moveGrid;
        const Vector2 size = entry.m_BuildingObject->GetSize();
        // Entries that do not touch the rectangle are left out. The test uses the rectangle as
        // already widened by the entries before.
        if (!(at.x <= end.x && at.y <= end.y && begin.x < at.x + size.x && begin.y < at.y + size.y)) continue;
        // For begin (2,2), end (4,4) and a 2 by 2 building at (4,3), end.x becomes 4 + 2 - 1 = 5
        // and end.y stays 4. The result is {2, 2, 4, 3}.
        if (at.x < begin.x)
            begin.x = at.x;
        else if (at.x + size.x > end.x)
            end.x = at.x + size.x - 1;
        if (at.y < begin.y)
            begin.y = at.y;
        else if (at.y + size.y > end.y)
            end.y = at.y + size.y - 1;
    }
    return {begin.x, begin.y, end.x - begin.x + 1, end.y - begin.y + 1};
}

// Compares by identity of the touch object, so a touch on a member of the group can be told from
// one on another building.
bool CastleMainManager::isRangeSelectionBuilding(const Ref<SceneObject>& object) {
    return std::ranges::any_of(m_BuildingObjectList.GetRegisterGridList(), [&](const auto& entry) {
        return entry.m_BuildingObject && entry.m_BuildingObject->GetTouchObject() == object;
    });
}

void CastleMainManager::endRangeSelectionCommon() {
    if (m_ObjectManager) m_ObjectManager->RevertRangeSelect();
}

// ---- the steps of 88 and 89

void CastleMainManager::rangeSelection() {
    // Waits for the answer while the rectangle is being drawn. Cancel goes back to editing the
    // anchor alone; OK fixes the group and starts the move.
    const eAnswor answer = m_BuildingMenu ? m_BuildingMenu->GetAnswor() : eAnswor::eNone;
    if (answer == eAnswor::eCancel) {
        clearRangeSelectionRegist();
        endRangeSelectionCommon();
        if (const Ref<BuildingObject> anchor = getBuildingObject()) {
            anchor->SetSelected(true);
            if (m_BuildingMenu) m_BuildingMenu->Disp(anchor, bBuildingStore);
        }
        if (m_GridManager) m_GridManager->HideLine();
        State(eState::eEditBuilding);
    } else if (answer == eAnswor::eOK) {
        // The group is gathered once more at the decision, so the two button flags below describe
        // exactly the buildings that will move.
        addRengeSelectionRegist();
        m_bDestructButton = checkDestructButton();
        m_bStoreButton = checkStoreButton();
        dispRangeSelectMenu();
        // From here on the group's own cells no longer count as occupied. Both DecideRangeMove and
        // the cancel path fill them again.
        rangeSelectionFilledArray(false);
        State(eState::eRangeSelectionMoveBuilding);
    }
}

void CastleMainManager::rangeSelectMoveBuilding() {
    const eAnswor answer = m_BuildingMenu ? m_BuildingMenu->GetAnswor() : eAnswor::eNone;
    switch (answer) {
        case eAnswor::eDestruct:
            // Asks first if the group holds buildings that cannot be destroyed; with yes the
            // normal confirmation follows.
            if (m_BuildingObjectList.IsFindInvalidDestroyBuilding()) {
                openInvalidBuildingConfirm();
                State(eState::eWaitConfirmInvalidBuildingDestroy);
            } else {
                openDestructWindow();
                State(eState::eWaitConfirmDestructRangeSelection);
            }
            break;
        case eAnswor::eOK: DecideRangeMove(); break;
        case eAnswor::eCancel: returnBuldingEditFromRangeSelectionMove(); break;
        case eAnswor::eAddStore: BeginRangeStore(); break;
        default: break;
    }
    ApplyEdgeScroll();
}

void CastleMainManager::DecideRangeMove() {
    endRangeSelectionCommon();
    // The connections of the anchor are set up again from all objects, since the buildings now
    // stand next to other neighbours.
    if (const Ref<BuildingObject> anchor = getBuildingObject())
        if (m_ObjectManager) anchor->ResetConnectionObjectDictionary(m_ObjectManager->GetObjectArray());
    // The cells are marked at the new positions; this has to run before the list is cleared, as it
    // goes through the registrations.
    rangeSelectionFilledArray(true);
    if (m_GridManager) m_GridManager->HideLine();
    DeselectBuilding();
    ReturnFromEdit();
    if (m_BuildingMenu) m_BuildingMenu->Hide();
    ShowCollectButtons();
    clearBuildingList();
}

void CastleMainManager::returnBuldingEditFromRangeSelectionMove() {
    // The buildings go back to their registered cells before these are marked as filled, otherwise
    // the cells of the abandoned place would be marked.
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList())
        if (entry.m_BuildingObject) entry.m_BuildingObject->SetGridPosForRangeSelection(entry.m_vGridPos);
    BuildingObject::AllRevertChipState();
    rangeSelectionFilledArray(true);
    if (m_ObjectManager) m_ObjectManager->EndRangeSelectMove();
    returnEditBuilding();
    // Comes last, because restoring the positions and filling the cells both read the
    // registrations.
    clearRangeSelectionRegist();
}

void CastleMainManager::returnEditBuilding() {
    endRangeSelectionCommon();
    const Ref<BuildingObject> anchor = getBuildingObject();
    if (anchor) anchor->SetSelected(true);
    m_bTouchEnable = false;
    if (m_GridManager) m_GridManager->HideLine();
    if (m_BuildingMenu && anchor) m_BuildingMenu->Disp(anchor, bBuildingStore);
    State(eState::eEditBuilding);
}

// ---- destroying the group

void CastleMainManager::BackToRangeMenu() {
    // The common way back from a dialog or window that was refused. The group stays registered and
    // where it was dragged, so the player goes on with the move; the menu is shown again with a
    // new test of the position.
    overlay::Undim();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    dispRangeSelectMenu();
    State(eState::eRangeSelectionMoveBuilding);
}

// The dimmer and the barrier stay up until the answer: no takes them down through BackToRangeMenu,
// yes leads on to openDestructWindow, which needs them too.
void CastleMainManager::openInvalidBuildingConfirm() {
    overlay::Dim(kRangeDimmerLayer);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    m_Dialog.Setup(YesNo(kInvalidDestroyText, kInvalidDestroyTitle));
    m_Dialog.Open();
    if (m_BuildingMenu) m_BuildingMenu->Hide();
}

void CastleMainManager::waitConfirmInvalidBuildingDestroy() {
    // Until the dialog is finished nothing is read from it, as its answer does not count before
    // that.
    if (!m_Dialog.UpdateMain()) return;
    if (m_Dialog.GetAnswer() == Answer::eYes) {
        openDestructWindow();
        State(eState::eWaitConfirmDestructRangeSelection);
    } else {
        BackToRangeMenu();
    }
}

void CastleMainManager::openDestructWindow() {
    overlay::Dim(kRangeDimmerLayer);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    if (m_BuildingMenu) m_BuildingMenu->Hide();
    // The smoke is prepared while the player is still reading the window, so that less loading is
    // left after a yes. A refusal throws it away through destroyBuildingDestroyEffect.
    createDestructEffect();
    if (m_DestructRangeWindow) {
        m_DestructRangeWindow->SetupData(m_BuildingObjectList.GetRegisterGridList());
        m_DestructRangeWindow->Open();
    }
}

void CastleMainManager::createDestructEffect() {
    // Clears away what an earlier opening of the window prepared, before the list is filled again.
    destroyBuildingDestroyEffect();
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList())
        if (entry.m_BuildingObject && IsDestroyable(*entry.m_BuildingObject))
            m_DestructList.push_back(entry.m_BuildingObject);
    // One smoke for each building, in the order of m_DestructList. destructEffectPlay uses the
    // same index for the smoke and for the building, so the two orders must not drift apart.
    if (const Ref<CastleBuildingEffectManager> effects = CastleBuildingEffectManager::Instance())
        for (const Ref<BuildingObject>& building : m_DestructList)
            effects->CreateBuildingSmoke(*building, m_GridManager ? m_GridManager->GetBGScale() : 1.0f);
}

void CastleMainManager::waitConfirmDestructRangeSelection() {
    using WindowAnswer = BuildDestructConfirmWindowRangeSelection::eAnswerState;
    const WindowAnswer answer = castlemenu::AnswerOnceOpen(m_DestructRangeWindow);
    if (answer == WindowAnswer::eClose) {
        m_DestructRangeWindow->Close();
        destroyBuildingDestroyEffect();
        BackToRangeMenu();
    } else if (answer == WindowAnswer::eYes) {
        m_DestructRangeWindow->Close();
        // Held in 64 bits so that the sum with the player's coins below does not overflow.
        const int64_t refund = m_BuildingObjectList.GetDestroyCost();
        const auto level = LevelParam::Get(PlayerData().level);
        // Asks again if the refund would go over the level's limit: with a limit of 1000, 900
        // coins and a refund of 150 make 1050 and the dialog opens, a refund of 100 does not.
        // Without a level row there is no question.
        if (level && PlayerData().zeni + refund > level->trade_max) {
            openDestroyOverConfirm();
            State(eState::eWaitConfirmOverLimitRyoForDestructRangeSelection);
        } else {
            overlay::Undim();
            State(eState::eWaitBuildingDestructFade);
        }
    }
}

// Does not dim again, because the dimmer of openDestructWindow is still up at this point.
void CastleMainManager::openDestroyOverConfirm() {
    m_Dialog.Setup(YesNo(kDestroyOverText, kDestroyOverTitle));
    m_Dialog.Open();
}

void CastleMainManager::waitConfirmOverLimitRyoForDestructRangeSelection() {
    if (!m_Dialog.UpdateMain()) return;
    if (m_Dialog.GetAnswer() == Answer::eYes) {
        overlay::Undim();
        State(eState::eWaitBuildingDestructFade);
    } else {
        destroyBuildingDestroyEffect();
        BackToRangeMenu();
    }
}

void CastleMainManager::waitBuildingDestructFade() {
    // The animation waits until the dimmer has gone completely, so that the town is visible.
    // Without a controller it starts at once.
    if (CommonBlackBoardController::Instance &&
        CommonBlackBoardController::Instance->GetState() != CommonBlackBoardController::eState::eHide)
        return;
    State(eState::eWaitBuildingDestructEffect);
    m_eEffectState = EffectState::eEffectWaitLoad;
    m_fAnimationTime = 0;
}

// Runs the destruction one building after another: wait for the smoke to load, play one, wait out
// its time, then play the next or finish. A released touch switches to eEffectAbort and ends it
// early.
void CastleMainManager::waitBuildingDestructEffect() {
    switch (m_eEffectState) {
        case EffectState::eEffectWaitLoad: destructEffectLoadEnd(); break;
        case EffectState::eEffectPlay: destructEffectPlay(); break;
        case EffectState::eEffectPlayEndCheck: destructEffectPlayEndCheck(); break;
        case EffectState::eEffectAbort: destructEffectAbort(); break;
        default: break;
    }
}

void CastleMainManager::destructEffectLoadEnd() {
    const Ref<CastleBuildingEffectManager> effects = CastleBuildingEffectManager::Instance();
    // Without an effect manager there is nothing to wait for, and the buildings disappear without
    // smoke.
    if (effects && effects->IsSmokeLoading()) return;
    m_eEffectState = EffectState::eEffectPlay;
    m_iDestructCount = 0;
}

void CastleMainManager::destructEffectPlay() {
    const size_t index = static_cast<size_t>(m_iDestructCount);
    if (const Ref<CastleBuildingEffectManager> effects = CastleBuildingEffectManager::Instance())
        effects->StartSmoke(m_iDestructCount);
    // Sounds at every second building so that the effects do not pile up: five buildings give
    // sounds at 0, 2 and 4.
    if (m_iDestructCount % 2 == 0 && SoundManager::Instance)
        SoundManager::Instance->PlaySe(SoundManager::eSE::eBuild_Destroy, 1.0f, 1.0f);
    // Hides just the picture; the building itself is destroyed in startDestructRangeselection. The
    // index test also covers an empty list, where one round passes without a building.
    if (index < m_DestructList.size() && m_DestructList[index])
        if (const Ref<Sprite>& sprite = m_DestructList[index]->GetSprite()) sprite->SetEnabled(false);
    m_eEffectState = EffectState::eEffectPlayEndCheck;
    m_fAnimationTime = 0;
}

void CastleMainManager::destructEffectPlayEndCheck() {
    m_fAnimationTime += Time::Delta();
    // The last building gets its full time, the ones before it the shorter one. With three
    // buildings counts 0 and 1 are short, and at count 2 the test 3 >= 3 holds.
    const bool bLast = static_cast<size_t>(m_iDestructCount) + 1 >= m_DestructList.size();
    const float limit = bLast ? BUILDING_DESTRUCT_ANIMATION_TIME : BUILDING_DESTRUCT_ANIMATION_TIME_SKIP;
    if (m_fAnimationTime <= limit) return;
    ++m_iDestructCount;
    if (static_cast<size_t>(m_iDestructCount) >= m_DestructList.size())
        FinishRangeDestroy();
    else
        m_eEffectState = EffectState::eEffectPlay;
}

// Skipping shortens the show, not the result: buildings whose smoke has not yet played are
// destroyed as well.
void CastleMainManager::destructEffectAbort() {
    FinishRangeDestroy();
}

void CastleMainManager::onReleaseeWaitBuildingDestructEffect() {
    m_eEffectState = EffectState::eEffectAbort;
}

void CastleMainManager::FinishRangeDestroy() {
    // The anchor is deselected before the group's destruction begins: deselecting it afterwards would put a building
    // that is being pulled down back to idle, so that it stayed in the town, unseen, with its coins refunded.
    cancelBuildingDestroy();
    // Needs the registrations for the refund and for the buildings, so it comes before
    // endDestructRangeSelection, which clears them.
    startDestructRangeselection();
    endDestructRangeSelection();
}

// Runs when the destruction is carried out, too. It ends the selection, the grid lines and the
// smoke, but leaves the registrations and the state to its caller.
void CastleMainManager::cancelBuildingDestroy() {
    endRangeSelectionCommon();
    DeselectBuilding();
    if (m_GridManager) m_GridManager->HideLine();
    m_bTouchEnable = false;
    destroyBuildingDestroyEffect();
}

void CastleMainManager::startDestructRangeselection() {
    // The refund is taken from the group before its buildings start to be destroyed.
    const int refund = m_BuildingObjectList.GetDestroyCost();
    PlayerData().AddZeni(refund);
    UserDataManager::Instance().GetMissionManager().OnGetKomeZeni(refund, 0);
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList()) {
        if (!entry.m_BuildingObject) continue;
        // A group that was dragged but not put down goes back to its old cells first; the members
        // that cannot be destroyed stay there.
        entry.m_BuildingObject->SetGridPosForRangeSelection(entry.m_vGridPos);
        if (IsDestroyable(*entry.m_BuildingObject)) entry.m_BuildingObject->StartDestruct();
    }
    // Runs after the loop, when the remaining buildings are back in their old places.
    revertCurrentFilledArray();
}

void CastleMainManager::endDestructRangeSelection() {
    ReturnFromEdit();
    clearBuildingList();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    overlay::Undim();
    ShowCollectButtons();
}

// Closes everything belonging to a destruction at once, without waiting for answers or closing
// animations. The pictures hidden by destructEffectPlay are shown again, since those buildings
// have not been destroyed. The state is left to the caller.
void CastleMainManager::closeAllDestructMenu() {
    for (const Ref<BuildingObject>& building : m_DestructList)
        if (building && building->GetSprite()) building->GetSprite()->SetEnabled(true);
    overlay::Undim();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    m_Dialog.Stop();
    if (m_DestructRangeWindow) m_DestructRangeWindow->CloseImmediate();
    if (const Ref<CastleBuildingEffectManager> effects = CastleBuildingEffectManager::Instance())
        effects->ReleaseSmokes();
}

// ---- storing the group

int CastleMainManager::getEnableStoreBuildingCount() {
    // Must use the same test as the loop in rangeSelectStoreBuilding, or the capacity bought would
    // not match the buildings stored.
    return static_cast<int>(std::ranges::count_if(m_BuildingObjectList.GetRegisterGridList(), [](const auto& entry) {
        return entry.m_BuildingObject && IsDestroyable(*entry.m_BuildingObject);
    }));
}

bool CastleMainManager::isEnableRangeSelectStore() {
    // An exact fit is enough: with a capacity of 10 and 7 stored, a group of 3 goes in and a group
    // of 4 does not.
    return Store().GetCapacity() >= getEnableStoreBuildingCount() + Store().GetDataCount();
}

// True when even the largest capacity, the limit of what can be bought plus the base, is too
// small. With a limit of 40 that is 48, so 45 stored and a group of 4 are one too many.
bool CastleMainManager::isOverRangeSelectStore() {
    return !isEnableRangeSelectStore() && getEnableStoreBuildingCount() + Store().GetDataCount() >
                                              GlobalData::GetInstance().GetBuildingStorageLimit() + kBaseStoreCapacity;
}

// Gives the number of places to buy, rounded up to whole steps. It is meant for a group that does
// not fit, where over is above 0.
int CastleMainManager::getRangeSelectStoreBuildingNum() {
    const int step = GlobalData::GetInstance().GetBuildingStorageAddNum();
    if (step <= 0) return 0;
    const int over = getEnableStoreBuildingCount() + Store().GetDataCount() - Store().GetCapacity();
    // With a capacity of 10, 8 stored and a group of 9, over is 7; in steps of 5 that is 1 + 1 = 2
    // steps, so 10 places are bought.
    const int steps = over / step + (over % step != 0 ? 1 : 0);
    return steps * step;
}

int CastleMainManager::GetRangeSelectStoreCost() {
    const int step = GlobalData::GetInstance().GetBuildingStorageAddNum();
    if (step <= 0) return 0;
    // The price is for one step, not for one place: 10 places in steps of 5 at a price of 100 cost
    // 200.
    return GlobalData::GetInstance().GetBuildingStorageCost() * (getRangeSelectStoreBuildingNum() / step);
}

int CastleMainManager::GetNextStoreCapacity() {
    return Store().GetCapacity() + getRangeSelectStoreBuildingNum();
}

bool CastleMainManager::IsStorePurchasable() {
    const GlobalData& global = GlobalData::GetInstance();
    return global.GetBuildingStorageAddNum() > 0 && global.GetBuildingStorageCost() > 0;
}

void CastleMainManager::BeginRangeStore() {
    // This case comes first, so that a player whose group can never fit is not asked about
    // anything else beforehand. The dialog ends in storeError, which leads back to the menu.
    if (isOverRangeSelectStore()) {
        overlay::Dim(kRangeDimmerLayer);
        if (m_BuildingMenu) m_BuildingMenu->Hide();
        m_Dialog.Setup(OneButton(GameMessage::Get(kStoreNeverFitsText)));
        m_Dialog.Open();
        State(eState::eStoreError);
    } else if (m_BuildingObjectList.IsFindInvalidDestroyBuilding()) {
        openInvalidStoreBuildingConfirm();
        State(eState::eWaitConfirmInvalidBuildingStore);
    } else {
        State(eState::eCheckRangeSelectStore);
    }
}

void CastleMainManager::openInvalidStoreBuildingConfirm() {
    overlay::Dim(kRangeDimmerLayer);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
    m_Dialog.Setup(YesNo(kInvalidStoreText, kInvalidStoreTitle));
    m_Dialog.Open();
    if (m_BuildingMenu) m_BuildingMenu->Hide();
}

void CastleMainManager::waitConfirmInvalidBuildingStore() {
    if (!m_Dialog.UpdateMain()) return;
    if (m_Dialog.GetAnswer() == Answer::eYes)
        State(eState::eCheckRangeSelectStore);
    else
        BackToRangeMenu();
}

void CastleMainManager::checkRangeSelectStore() {
    // Enough room already: the group is stored at once, without a question and without gems.
    if (isEnableRangeSelectStore()) {
        rangeSelectStoreBuilding();
        return;
    }
    // A step or price of 0 or less would make the capacity free or store past it.
    if (!IsStorePurchasable()) {
        overlay::Dim(kRangeDimmerLayer);
        if (m_BuildingMenu) m_BuildingMenu->Hide();
        m_Dialog.Setup(OneButton(eResultExtension::ToMessageString(GameServer::eResult::UNKNOWN_ERROR)));
        m_Dialog.Open();
        State(eState::eStoreError);
        return;
    }
    openConfirmRangeSelectStore();
}

// Opened on the first attempt and again after the gem shop has closed.
void CastleMainManager::openConfirmRangeSelectStore() {
    if (m_BuildingMenu) m_BuildingMenu->Hide();
    if (UseGemConfirmWindow::Instance) {
        UseGemConfirmWindow::Instance->SetupData(UseGemConfirmWindow::eDispState::eBuildingStoreLimitIncleaseMulti);
        UseGemConfirmWindow::Instance->Open();
    }
    // Blocks the rest of the interface during the purchase. Every way out has to switch it off
    // again: the refusal, the successful reply and both error dialogs.
    if (m_UIBarrier) m_UIBarrier->SetActive(true);
    overlay::Dim(kRangeDimmerLayer);
    State(eState::eWaitConfirmRangeSelectStore);
}

void CastleMainManager::waitConfirmRangeSelectStore() {
    const Ref<UseGemConfirmWindow> window = UseGemConfirmWindow::Instance;
    if (!window) return;
    using WindowAnswer = UseGemConfirmWindow::eAnswerState;
    const WindowAnswer answer = window->GetAnswerState();
    // Other answer states mean that the window is still open or undecided, so the step just waits.
    if (answer != WindowAnswer::eYes && answer != WindowAnswer::eClose) return;
    window->Close();
    ConfirmRangeStorePurchase(answer == WindowAnswer::eYes);
}

void CastleMainManager::ConfirmRangeStorePurchase(bool bYes) {
    if (!bYes) {
        if (m_UIBarrier) m_UIBarrier->SetActive(false);
        BackToRangeMenu();
        return;
    }
    // Having exactly the cost is enough. With less the gem shop opens in place of the request.
    if (PlayerData().ryo < GetRangeSelectStoreCost()) {
        // The flow hides the dimmer itself before the shop.
        m_GemShopFlow.Open(Object(), m_EstateDisp ? m_EstateDisp->GetRyoLabel() : Ref<Label>(), false);
        State(eState::eRangeSelectStoreShopFlow);
        return;
    }
    // The state set after this is the one callbackRangeSelectStore compares with, to tell whether
    // the player is still waiting.
    kickRangeSelectStore();
    State(eState::eWaitRangeSelectStoreInclease);
}

void CastleMainManager::rangeSelectStoreShopFlow() {
    m_GemShopFlow.UpdateMain();
    // The question is asked again after the shop rather than buying directly, so the gems are
    // compared with the cost once more.
    if (m_GemShopFlow.IsEnd()) openConfirmRangeSelectStore();
}

void CastleMainManager::kickRangeSelectStore() {
    overlay::ShowBusy(true);
    // The number of places is worked out from the group at the time of sending, also on a second
    // attempt. The automatic retry is off because storeErrorRetry asks the player.
    GameServer::Player::Increase_Building_Storage_Capacity_Multi(
        Bind(this, &CastleMainManager::callbackRangeSelectStore), {.extraCapacity = getRangeSelectStoreBuildingNum()},
        GameServer::eRetry::None);
}

void CastleMainManager::callbackRangeSelectStore(RDHPlayerIncrease_Building_Storage_Capacity& reply) {
    // Taken down before the result is looked at, so that it does not stay up after an error.
    overlay::ShowBusy(false);
    // A pause may have ended the range edit while the request was out: the purchase is kept, the group is not stored.
    const bool bStillWaiting = GetState() == eState::eWaitRangeSelectStoreInclease;
    if (checkStoreError(reply, bStillWaiting)) {
        // Even a failed reply passes its storage value on, and the group is not stored.
        GlobalData::GetInstance().UpdateStorageExtra(reply.bldgStorage);
        return;
    }
    GlobalData& global = GlobalData::GetInstance();
    // The new capacity and the gems left are taken from the server's reply, not calculated here,
    // and are in place before the group is stored.
    if (global.playerGet) global.playerGet->extraBldgStorCapacity = reply.extraBldgStorCapacity;
    PlayerData().ryo = reply.Ryo();
    if (m_EstateDisp) m_EstateDisp->UpdateDisp();
    if (!bStillWaiting) return;
    overlay::Undim();
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    rangeSelectStoreBuilding();
}

// Returns true for a failure. With bShow false it reports nothing and leaves the state alone, for
// a reply that arrives after the player has left the range edit.
bool CastleMainManager::checkStoreError(const RDHPlayerIncrease_Building_Storage_Capacity& reply, bool bShow) {
    // A failed transmission can be tried again, so it gets a yes and no dialog. A refusal by the
    // server, tested below, gets its message and one button.
    if (reply.IsErrorHappened()) {
        if (bShow) {
            m_Dialog.Setup(YesNo(kStoreNetworkText, kStoreNetworkTitle));
            m_Dialog.Open();
            State(eState::eStoreErrorRetry);
        }
        return true;
    }
    if (reply.resultCode != GameServer::eResult::SUCCESS) {
        if (bShow) {
            m_Dialog.Setup(OneButton(eResultExtension::ToMessageString(reply.resultCode)));
            m_Dialog.Open();
            State(eState::eStoreError);
        }
        return true;
    }
    return false;
}

// Shared by a group that can never fit, a capacity that is not for sale and a refusal by the
// server. The barrier is switched off in each case, even where it was not on.
void CastleMainManager::storeError() {
    if (!m_Dialog.UpdateMain()) return;
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    BackToRangeMenu();
}

void CastleMainManager::storeErrorRetry() {
    if (!m_Dialog.UpdateMain()) return;
    // A yes sends the request again with the dimmer and the barrier still up; otherwise the player
    // returns to the range menu with the group intact.
    if (m_Dialog.GetAnswer() == Answer::eYes) {
        kickRangeSelectStore();
        State(eState::eWaitRangeSelectStoreInclease);
        return;
    }
    if (m_UIBarrier) m_UIBarrier->SetActive(false);
    BackToRangeMenu();
}

void CastleMainManager::rangeSelectStoreBuilding() {
    for (const auto& entry : m_BuildingObjectList.GetRegisterGridList()) {
        if (!entry.m_BuildingObject) continue;
        // As in the destruction, buildings go back to their registered cells, and those that are
        // not moved to the storehouse remain there.
        entry.m_BuildingObject->SetGridPosForRangeSelection(entry.m_vGridPos);
        if (!IsDestroyable(*entry.m_BuildingObject)) continue;
        entry.m_BuildingObject->StartAddStore();
        // One storehouse entry for each building, made from its id as mapped by StoredBuildingID.
        Store().Add(Store().CreateStorageData(StoredBuildingID(entry.m_BuildingObject->GetID())));
    }
    // The cells are worked out anew after the loop, when the members that stay behind are back in
    // their places.
    revertCurrentFilledArray();
    ReturnFromEdit();
    endRangeSelectionCommon();
    DeselectBuilding();
    // After the loop and the deselection, which still need the group and the anchor.
    clearBuildingList();
    if (m_BGBarrier) m_BGBarrier->DisableCollider();
    if (m_BuildingMenu) m_BuildingMenu->Hide();
    if (m_GridManager) m_GridManager->HideLine();
    overlay::Undim();
    ShowCollectButtons();
    m_bPlayStoreInTween = true;
}

}  // namespace tw
