// Touches on the town: the gate and the per-frame tap test that find the tapped building by its footprint or by the
// opaque pixels of its picture, and the dispatcher that decides by the state what a tap does.
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleBGManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/ui/CastleBuildingMenuController.h"
#include "game/castle/ui/CastleBuildingRotationList.h"
#include "game/core/SoundManager.h"
#include "game/data/SystemDataManager.h"
#include "game/friends/FriendCastle.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"
#include "widgets/UITweener.h"

namespace tw {

namespace {

using eState = CastleMainManager::eState;
using TutorialState = TutorialMainManager::eState;

/// How far the first finger may wander and still tap.
constexpr float kTapSlop = 10;
/// The sprite's local scale is its size; the alpha test reads its height in hundredths.
constexpr float kSpriteScaleUnit = 100;
// TouchedBuilding compares the touched object's name with this. On a match the building is looked
// up by grid cell, not through the object's parent.
constexpr const char* kBGObjectName = "BGObject";
/// A building is placed or tapped to at most this cell of the full grid, less its size.
constexpr float kPlaceCellLimit = 30;

/// The states in which the tap test looks for a building.
constexpr eState kBuildingInputStates[] = {eState::eMain,
                                           eState::eMapView,
                                           eState::eFriendMain,
                                           eState::eFriendMapView,
                                           eState::eFriendBuildingMenu,
                                           eState::eEditBuilding,
                                           eState::eReduceTime,
                                           eState::eMoveBuilding,
                                           eState::eRangeSelection};
/// The states in which a press on the background arms a tap.
constexpr eState kPressBGStates[] = {
    eState::eMain,         eState::eMapView,    eState::eFriendBuildingMenu, eState::eBuildPosSelect,
    eState::eEditBuilding, eState::eReduceTime, eState::eMoveBuilding,       eState::eRangeSelectionMoveBuilding};

// The array is taken by reference, so its length is deduced and a new entry in either table needs
// no change here.
template <size_t N>
bool IsOneOf(eState state, const eState (&states)[N]) {
    return std::ranges::find(states, state) != std::end(states);
}

// The tutorial counts as running for as long as its manager exists, whatever step it is at.
bool IsTutorialRunning() {
    return static_cast<bool>(TutorialMainManager::Instance());
}

// Also false when no tutorial exists, so a caller that wants to block every other step must pair
// it with IsTutorialRunning, as TapPlace and OnPressBG do.
bool IsTutorialAt(TutorialState state) {
    const Ref<TutorialMainManager> tutorial = TutorialMainManager::Instance();
    return tutorial && tutorial->GetState() == static_cast<int>(state);
}

// Off during the tutorial even when the setting is on. The per-frame tap test then finds nothing,
// and taps on buildings come through OnClickBuilding.
bool IsTouchBuildingOn() {
    return SystemDataManager::Instance().touchBuilding && !IsTutorialRunning();
}

// eWaitAddStore is not one of these: SelectOwnBuilding opens the edit menu for it, as for an idle
// building.
bool IsWaitingState(eBuildingState state) {
    return state == eBuildingState::eWaitBuild || state == eBuildingState::eWaitDestruct ||
           state == eBuildingState::eWaitExtention;
}

// A building without a parameter row, or a scene without a sound manager, stays silent.
void PlayTouchSound(const BuildingObject& building) {
    const auto row = BuildingParam::Get(building.GetID());
    if (row && SoundManager::Instance)
        SoundManager::Instance->PlaySe(static_cast<SoundManager::eSE>(row->m_SEID), 1.0f, 1.0f);
}

}  // namespace

// ---- the alpha test

bool CastleMainManager::IsOpaqueFramePixel(const Texture& texture, const AtlasSprite& frame, Vector2 fromAnchor,
                                           float zoom, float spriteScaleY) {
    // The two factors turn a finger offset on the screen into texture pixels. With zoom 2 and a
    // sprite scale of 150, one unit of offset spans 2 columns and 1.5 * 2 = 3 rows.
    const float factorX = zoom;
    const float factorY = spriteScaleY / kSpriteScaleUnit * zoom;
    const float height = texture.Height();
    // The anchor is the bottom centre of the whole picture, whose empty margins the atlas may have trimmed off; the
    // row counts from the texture's bottom.
    const Rect& kept = frame.outer;
    // Paddings are fractions of the kept size. With x 10, width 40, left padding 0.25 and right
    // padding 0, the untrimmed picture runs from 0 to 50, and the formula gives its centre: 10 +
    // 20 * 0.75 = 25.
    const float anchorX = kept.x + 0.5f * kept.width * (1 + frame.paddingRight - frame.paddingLeft);
    // Rows of the atlas rectangle count downwards, so the bottom margin is added. With y 20,
    // height 60 and bottom padding 0.5 the anchor lies at 20 + 90 = 110.
    const float anchorY = kept.y + kept.height * (1 + frame.paddingBottom);
    const int column = static_cast<int>(anchorX + fromAnchor.x * factorX);
    // Screen y grows upwards, so an offset above the anchor lowers the atlas row. With height 256,
    // anchorY 110 and a scaled offset of 10, the atlas row is 100 and the row from the bottom 156.
    const int row = static_cast<int>(height - (anchorY - fromAnchor.y * factorY));
    // A point off the texture shows no pixel of it.
    if (column < 0 || row < 0 || column >= texture.Width() || row >= height) return false;
    // The row is turned back to count from the top for the lookup: row 156 of a texture 256 high
    // is asked for as 255 - 156 = 99.
    return texture.CoversAt({static_cast<float>(column), height - 1 - static_cast<float>(row)});
}

// Finds where the picture's anchor stands on the screen and tests the finger's offset from it.
// Whatever is lacking on the way, from sprite to texture, makes the answer false, so the tap
// passes the building by.
bool CastleMainManager::IsOpaqueSpriteAt(const BuildingObject& building, Vector2 screenPos) const {
    const Ref<Sprite>& sprite = building.GetSprite();
    if (!sprite || !m_GridManager) return false;
    const std::shared_ptr<Atlas> atlas = sprite->GetAtlas();
    const AtlasSprite* frame = sprite->GetAtlasSprite();
    if (!atlas || !frame || !atlas->GetMaterial() || !atlas->GetMaterial()->texture) return false;
    const Vector3 local = sprite->Object()->LocalPosition();
    const Vector2 anchor = m_GridManager->BGPosToScreenPos({local.x, local.y});
    return IsOpaqueFramePixel(*atlas->GetMaterial()->texture, *frame, screenPos - anchor, m_GridManager->GetBGScale(),
                              sprite->Object()->LocalScale().y);
}

// ---- the gate and the tap test

bool CastleMainManager::isEnableBuildingInput() const {
    // Every condition must hold for a tap to reach a building; a window, barrier, loading screen
    // or black board that is absent from the scene does not block.
    if (!IsTouchBuildingOn()) return false;
    if (!IsOneOf(GetState(), kBuildingInputStates)) return false;
    if (m_FriendCastle && m_FriendCastle->GetState() == FriendCastle::State::eBalloon) return false;
    if (m_UIBarrier && m_UIBarrier->IsActiveInTree()) return false;
    if (ConfirmWindow::Instance && ConfirmWindow::Instance->isOpen()) return false;
    if (ErrorWindow::Instance && ErrorWindow::Instance->isOpen()) return false;
    if (LoadAnimManager::Instance && !LoadAnimManager::Instance->IsEndFadeOut()) return false;
    if (CommonBlackBoardController::Instance && CommonBlackBoardController::Instance->isDisplayed()) return false;
    // The lock is only read here. UpdateBuildingTouch clears it, so asking the gate does not use
    // it up.
    return !m_bLockBuildingTouch;
}

// Reads the toolkit's entry for finger 0, whereas the building lookups use its last touch
// position.
Vector2 CastleMainManager::getTouchedPos() const {
    return UICamera::GetTouch(0).pos;
}

bool CastleMainManager::IsDisableClick() const {
    return GetState() != eState::eMain;
}

// Holds only until UpdateBuildingTouch next reads the gate, so whoever needs a longer block must
// call this again each frame.
void CastleMainManager::lockBuildingTouch() {
    m_bLockBuildingTouch = true;
}

// Boils finger 0 down to one step per frame and ignores other fingers. A tap is reported once, on
// the frame the finger lifts, with its place left in m_vTapPos.
CastleMainManager::eFingerStep CastleMainManager::ReadFirstFinger() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.finger != 0) continue;
        switch (touch.phase) {
            case Touch::Phase::Began: m_vLockBeginPos = touch.position; return eFingerStep::eDown;
            case Touch::Phase::Moved:
            case Touch::Phase::Stationary:
                // The flag stays up even if the finger returns to its start. Down at (100, 100)
                // and over to (108, 108) is a distance of about 11.3, past the limit of 10, so the
                // touch is a drag for good.
                if (glm::distance(touch.position, m_vLockBeginPos) > kTapSlop) m_bLockDragBuilding = true;
                return eFingerStep::eHeld;
            case Touch::Phase::Ended:
                // The end of a drag is reported as held, not as a tap, and the flag is lowered
                // here so that the next touch starts afresh.
                if (m_bLockDragBuilding) {
                    m_bLockDragBuilding = false;
                    return eFingerStep::eHeld;
                }
                m_vTapPos = touch.position;
                return eFingerStep::eTapped;
        }
    }
    return eFingerStep::eNone;
}

// Turns a tap of the first finger into a call of OnReleaseBG. Taps that find no building end here;
// they reach the dispatcher by other handlers.
void CastleMainManager::UpdateBuildingTouch() {
    // A touch that fired a button of the rotation window belongs to the window.
    if (m_BuildingRotationList && m_BuildingRotationList->isGetCallBack()) {
        // The mark is taken down as it is read, so it swallows one update only.
        m_BuildingRotationList->setIsGetCallBack(false);
        return;
    }
    // The gate must be read before the lock is lowered; the other way round, lockBuildingTouch
    // would have no effect.
    const bool bEnable = isEnableBuildingInput();
    m_bLockBuildingTouch = false;
    if (!bEnable || !m_GridManager || !m_ObjectManager) return;
    if (ReadFirstFinger() != eFingerStep::eTapped) return;
    // The toolkit's last touch position and its press and release messages are brought up to date first.
    UICamera::ProcessEvents();
    const Ref<BuildingObject> building = FindTappedBuilding(m_vTapPos);
    if (!building || building->IsDragEnabled()) return;
    const Ref<SceneObject> touchObject = building->GetTouchObject();
    // ClampedTapCell and other users of the current touch may run outside a toolkit message, where
    // none is set. Finger 0's entry then gets the tap's position and stands in for it.
    if (!UICamera::CurrentTouch()) {
        UITouch& first = UICamera::GetTouch(0);
        first.pos = m_vTapPos;
        UICamera::SetCurrentTouch(&first);
    }
    // OnReleaseBG drops an unarmed tap, and an earlier drag may have left the flag down.
    m_bTouchEnable = true;
    OnReleaseBG(touchObject);
}

// Looks for a footprint first and a picture second. The grid and the collider are asked with the
// toolkit's last touch position, the pixel test with the finger's own.
Ref<BuildingObject> CastleMainManager::FindTappedBuilding(Vector2 fingerPos) const {
    if (!m_GridManager || !m_ObjectManager) return {};
    const Vector2 touched = UICamera::LastTouchPosition();
    // A hit on the footprint wins without a look at the pixels, so a transparent spot over a
    // building's own cells still selects it.
    if (Ref<BuildingObject> building = m_ObjectManager->GetObjectByGridPos(m_GridManager->ScreenPosToGridPos(touched)))
        return building;
    // Serves the part of a picture that stands above its footprint. The collider sits on a child
    // of the building, hence the step to the parent, and a transparent pixel there counts as no
    // hit.
    const Ref<SceneObject> hit = UICamera::HitTest(touched);
    const Ref<SceneObject> holder = hit ? hit->Parent() : Ref<SceneObject>();
    const Ref<BuildingObject> candidate = ComponentOf<BuildingObject>(holder);
    if (!candidate || !IsOpaqueSpriteAt(*candidate, fingerPos)) return {};
    return candidate;
}

// Goes by footprint alone and gives null for an empty cell or missing managers.
Ref<BuildingObject> CastleMainManager::FindBuildingAt(Vector2 screenPos) const {
    if (!m_GridManager || !m_ObjectManager) return {};
    return m_ObjectManager->GetObjectByGridPos(m_GridManager->ScreenPosToGridPos(screenPos));
}

// With no object, or the background, the grid decides; otherwise the object must be a direct child
// of the building. A null result is meaningful: the dispatcher's handlers take it as a tap on
// empty ground.
Ref<BuildingObject> CastleMainManager::TouchedBuilding(const Ref<SceneObject>& go) const {
    if (!go || go->Name() == kBGObjectName) return FindBuildingAt(UICamera::LastTouchPosition());
    const Ref<SceneObject> holder = go->Parent();
    return ComponentOf<BuildingObject>(holder);
}

// ---- the dispatcher

void CastleMainManager::OnReleaseBG(Ref<SceneObject> go) {
    if (isBusyBattleShortcutMenu()) return;
    // OnDragBG lowers the flag, so the release that ends a drag is not a tap. Range selection arms
    // itself again here, because OnPressBG ignores that state.
    if (!m_bTouchEnable) {
        if (GetState() == eState::eRangeSelection) m_bTouchEnable = true;
        return;
    }
    switch (GetState()) {
        case eState::eMain:
        case eState::eMapView: SelectOwnBuilding(TouchedBuilding(go)); break;
        case eState::eFriendMain:
        case eState::eFriendMapView:
        case eState::eFriendBuildingMenu: SelectFriendBuilding(TouchedBuilding(go)); break;
        case eState::eBuildPosSelect: TapPlace(); break;
        case eState::eEditBuilding: TapWhileEditing(TouchedBuilding(go)); break;
        case eState::eReduceTime: TapWhileReducingTime(TouchedBuilding(go)); break;
        case eState::eMoveBuilding: TapMove(); break;
        case eState::eRangeSelection: updateRangeSelection(); break;
        case eState::eRangeSelectionMoveBuilding: TapRangeMove(); break;
        // While a building is going up a tap selects nothing and only asks to skip.
        case eState::eStartBuildBuilding: m_bSkipBuild = true; break;
        default: break;
    }
}

void CastleMainManager::ForgetWarningAndCursor() {
    if (m_WarningObject) ForceEndTween(m_WarningObject, CastleStorehouse::WARNING_TWEEN_GROUP);
    // No flow offers a grid cursor, so there is none to drop.
}

// The building must not be null. m_BuildingMenu is tested only after the windows are resolved, and
// the plate is hidden when the building has no parameter row.
void CastleMainManager::ShowBuildingMenuFor(const Ref<BuildingObject>& building) {
    ResolveTownWindows();
    if (m_BuildingMenu) m_BuildingMenu->Disp(building, bBuildingStore);
    // The name plate stands in for the menu where the scene has none.
    if (m_BuildingMenu) return;
    const auto row = BuildingParam::Get(building->GetID());
    if (m_LabelBuildingName && row) m_LabelBuildingName->SetText(row->m_Name);
    if (m_BuildingNamePlate) m_BuildingNamePlate->SetActive(row != nullptr);
}

void CastleMainManager::HideBuildingMenu() {
    if (m_BuildingMenu) m_BuildingMenu->Hide();
    if (m_BuildingNamePlate) m_BuildingNamePlate->SetActive(false);
}

void CastleMainManager::PopAndPlay(const Ref<BuildingObject>& building) {
    building->PlayPopAnim();
    PlayTouchSound(*building);
}

// More than a question: the warning's tween is ended even when the answer is no, while the
// storehouse is hidden only on a yes outside the tutorial.
bool CastleMainManager::CanSelectTapped(const BuildingObject& building) {
    ForgetWarningAndCursor();
    const eBuildingState buildingState = building.GetState();
    if (!building.IsSelectable() || buildingState == eBuildingState::eMove ||
        buildingState == eBuildingState::eSelected)
        return false;
    if (!IsTutorialRunning() && m_Storehouse) m_Storehouse->Hide();
    return true;
}

// Selects a building in the player's own town, from the main or the map view. A waiting building
// leads to eReduceTime, an idle one to eEditBuilding, both by way of eWaitTween.
void CastleMainManager::SelectOwnBuilding(const Ref<BuildingObject>& building) {
    if (!building || !CanSelectTapped(*building)) return;
    const eBuildingState buildingState = building->GetState();
    if (const Ref<BuildingObject> previous = m_BuildingObjectList.GetBuildingObject()) previous->SetSelected(false);
    m_BuildingObjectList.AddBuildingList(building);
    eState next;
    if (IsWaitingState(buildingState)) {
        building->SetHilighted(true);
        ShowBuildingMenuFor(building);
        next = eState::eReduceTime;
    } else if (buildingState == eBuildingState::eIdle || buildingState == eBuildingState::eWaitAddStore) {
        // During the tutorial only the food building may be picked among idle ones; for another
        // the list is emptied and the state stays as it was.
        if (IsTutorialRunning() && building->GetID() != TutorialMainManager::STATIC_EID_FOOD) {
            clearBuildingList();
            return;
        }
        building->SetSelected(true);
        ShowBuildingMenuFor(building);
        next = eState::eEditBuilding;
    } else {
        return;
    }
    SetViewSprite(VIEW_SPRITE_MENU);
    // The state to arrive at is kept here while eWaitTween is the current one.
    m_NextState = next;
    FadeAllButton(true);
    FadeMainViewButton(true);
    if (GetState() == eState::eMapView) FadeParam(false);
    // The stack is left with one entry, the view the tap came from. It must be pushed before State
    // is called, or eWaitTween would be the state to return to.
    m_StateStack.clear();
    PushState(GetState());
    State(eState::eWaitTween);
    PopAndPlay(building);
    if (IsTutorialRunning() && !IsTutorialAt(TutorialState::eWareHouse_00_Explanation))
        TutorialMainManager::Instance()->gotoNextState();
}

// With a building, shows it in the friend's menu; with null, closes the menu and returns to the
// view it was opened from.
void CastleMainManager::SelectFriendBuilding(const Ref<BuildingObject>& building) {
    const Ref<BuildingObject> selected = m_BuildingObjectList.GetBuildingObject();
    if (building) {
        if (!CanSelectTapped(*building)) return;
        if (selected) selected->SetSelected(false);
        clearBuildingList();
        m_BuildingObjectList.AddBuildingList(building);
        building->SetSelected(true);
        // In an ally's town the menu tells what the building is and whose lord it serves, with no way back of its own.
        SetBuildingBackButtonVisible(false);
        ResolveTownWindows();
        if (m_BuildingMenu) {
            m_BuildingMenu->DispFriend(building, bBuildingStore, m_FriendCardData.get());
        } else {
            ShowBuildingMenuFor(building);
        }
        SetViewSprite(VIEW_SPRITE_MENU);
        m_NextState = eState::eFriendBuildingMenu;
        FadeFriendGroups(true);
        FadeFriendViewButton(true);
        if (m_FriendCastle) m_FriendCastle->enableCastle(false);
        // Going from one building straight to another keeps the stack as it is, so a later tap on
        // empty ground still returns to the main or map view and not to the menu.
        if (GetState() != eState::eFriendBuildingMenu) {
            m_StateStack.clear();
            PushState(GetState());
        }
        State(eState::eWaitTween);
        PopAndPlay(building);
        if (IsTutorialRunning()) TutorialMainManager::Instance()->gotoNextState();
        return;
    }
    // With nothing selected there is no menu to close, and the stack must not be popped.
    if (!selected) return;
    selected->SetSelected(false);
    const eState back = PopState();
    // Only the main view gets its button groups and castle back; on the way to the map view they
    // stay as they are.
    if (back == eState::eFriendMain) {
        FadeFriendGroups(false);
        if (m_FriendCastle) m_FriendCastle->enableCastle(true);
    }
    // The view keeps the town's buttons away but its own: 眺める is the only way out of it.
    FadeFriendViewButton(false);
    m_NextState = back;
    State(eState::eWaitTween);
    HideBuildingMenu();
    clearBuildingList();
}

void CastleMainManager::ReturnFromBuildingMenu() {
    EndEdit();
}

// A tap on empty ground or on the selected building itself closes the menu, a tap on another one
// moves the menu there, and an unselectable one changes nothing.
void CastleMainManager::TapWhileEditing(const Ref<BuildingObject>& building) {
    const Ref<BuildingObject> selected = m_BuildingObjectList.GetBuildingObject();
    if (!building || building == selected) {
        if (selected) {
            selected->PlayPopAnim();
            selected->SetSelected(false);
        }
        ReturnFromBuildingMenu();
        return;
    }
    if (!building->IsSelectable()) return;
    if (selected) selected->SetSelected(false);
    // An idle building keeps the current state and only swaps the menu's subject; a waiting one
    // needs the other state.
    if (ListWithMenu(building) == eState::eReduceTime) State(eState::eReduceTime);
}

// The counterpart of TapWhileEditing for waiting buildings, which are marked by highlight instead
// of selection. Tapping the listed building again does not close the menu but lists it anew, and
// the tutorial does not let a tap on empty ground close it.
void CastleMainManager::TapWhileReducingTime(const Ref<BuildingObject>& building) {
    const Ref<BuildingObject> listed = m_BuildingObjectList.GetBuildingObject();
    if (!building) {
        if (IsTutorialRunning()) return;
        if (listed) listed->SetHilighted(false);
        ReturnFromBuildingMenu();
        return;
    }
    if (!building->IsSelectable()) return;
    if (listed) listed->SetHilighted(false);
    if (ListWithMenu(building) == eState::eEditBuilding) State(eState::eEditBuilding);
}

// Makes the building the only one listed and returns the state its menu belongs to, or nullopt
// when no menu was opened. Changing the state, and taking the mark off the former building, is
// left to the caller.
std::optional<CastleMainManager::eState> CastleMainManager::ListWithMenu(const Ref<BuildingObject>& building) {
    clearBuildingList();
    m_BuildingObjectList.AddBuildingList(building);
    PopAndPlay(building);
    const eBuildingState buildingState = building->GetState();
    if (buildingState == eBuildingState::eIdle) {
        building->SetSelected(true);
        ShowBuildingMenuFor(building);
        return eState::eEditBuilding;
    }
    if (IsWaitingState(buildingState)) {
        building->SetHilighted(true);
        ShowBuildingMenuFor(building);
        return eState::eReduceTime;
    }
    return std::nullopt;
}

// The caller must have checked m_GridManager. The result is the cell nearest the tap at which the
// whole footprint still fits.
GridCell CastleMainManager::ClampedTapCell(const BuildingObject& building) const {
    const UITouch* touch = UICamera::CurrentTouch();
    const Vector2 pos = touch ? touch->pos : UICamera::LastTouchPosition();
    const GridCell cell = m_GridManager->ScreenPosToGridPos(pos);
    const Vector2 size = building.GetSize();
    // A building of 4 by 3 may start at 26 and 27 at most, so a tap at cell (28, -2) becomes (26,
    // 0). std::clamp needs its lower bound not above the upper, so no side may exceed 30.
    const GridCell clamped{std::clamp(cell.x, 0.0f, kPlaceCellLimit - size.x),
                           std::clamp(cell.y, 0.0f, kPlaceCellLimit - size.y)};
    return m_GridManager->ClampObjectPos(clamped, size, eDirection::eLB);
}

// Moves the first listed building to the tapped cell, then offers or withdraws the decision to
// build. During the tutorial this works at a single step only.
void CastleMainManager::TapPlace() {
    if (IsTutorialRunning() && !IsTutorialAt(TutorialState::eMakeJointly_07_TouchDecision)) return;
    const Ref<BuildingObject> head = m_BuildingObjectList.GetBuildingObject();
    if (!head || !m_GridManager || !m_ObjectManager) return;
    const GridCell target = ClampedTapCell(*head);
    // If the cell is refused the building stays put, and the check below judges the place it
    // already has.
    if (m_GridManager->IsInBounds(target, head->GetSize(), head->GetDirection()))
        head->SetGridPosWithBeginAnimationOff(target);
    if (m_ObjectManager->IsPuttable(*head) && m_BuildingObjectList.IsPuttable(*head)) {
        dispBuildingMenu();
        if (m_BuildingRotationWindow && m_BuildingRotationWindow->IsActiveInTree() && m_BuildingRotationList)
            m_BuildingRotationList->InitRotation();
    } else {
        DisablePlacementDecision();
    }
}

// Moves the building under the finger, unless the menu already holds an answer waiting to be
// handled.
void CastleMainManager::TapMove() {
    if (m_BuildingMenu && m_BuildingMenu->GetAnsworNotReset() != CastleBuildingMenuController::eAnswor::eNone) return;
    const Ref<BuildingObject> building = m_BuildingObjectList.GetBuildingObject();
    if (!building || !m_GridManager || !m_ObjectManager) return;
    // The raw cell is tested, because the clamped one is pulled back onto the grid and could not
    // tell a tap outside it, which calls the move off.
    if (!m_GridManager->IsInBounds(m_GridManager->ScreenPosToGridPos(UICamera::LastTouchPosition()))) {
        CancelMove();
        return;
    }
    const GridCell target = ClampedTapCell(*building);
    if (m_GridManager->IsInBounds(target, building->GetSize(), building->GetDirection()))
        building->SetGridPosWithBeginAnimationOff(target);
    const bool bFits = m_ObjectManager->IsPuttable(*building) &&
                       (m_BuildingObjectList.IsPuttable(*building) || m_BuildingObjectList.IsFitBuilding());
    SetMoveDecision(bFits);
}

// Puts the building back where the move began and reopens its edit menu.
void CastleMainManager::CancelMove() {
    const Ref<BuildingObject> building = m_BuildingObjectList.GetBuildingObject();
    if (!building) return;
    building->EndMove(true);
    building->RevertGridPos();
    building->RevertChipState();
    BuildingObject::AllRevertChipState();
    ShowBuildingMenuFor(building);
    closeBuildingRotationWindow();
    State(eState::eEditBuilding);
    // Comes after RevertGridPos, so the cells are marked as filled with the building back at its
    // old place.
    if (m_ObjectManager) m_ObjectManager->ChangeGridFilledArray(*building, true);
    if (m_GridManager) m_GridManager->HideLine();
}

// Ends a press that OnPressBG began on the group of buildings, or leaves the mode when the tap
// fell off the grid. A tap elsewhere on the grid moves nothing.
void CastleMainManager::TapRangeMove() {
    if (m_bPressBG) {
        OnReleaseBuilding(DragColliderObject());
    } else if (m_GridManager &&
               !m_GridManager->IsInBounds(m_GridManager->ScreenPosToGridPos(UICamera::LastTouchPosition()))) {
        returnBuldingEditFromRangeSelectionMove();
    }
    // Runs on both paths, since OnPressBG stops the scroll when it takes hold of the group.
    enableBGScroll();
    m_bPressBG = false;
}

// ---- the other touch handlers

void CastleMainManager::OnClickBuilding(Ref<SceneObject> go) {
    // While the tap test is on it dispatches taps on buildings itself, and passing the click along
    // would handle one tap twice. Placing and moving still take the click.
    if (IsTouchBuildingOn() && GetState() != eState::eBuildPosSelect && GetState() != eState::eMoveBuilding) return;
    m_bTouchEnable = true;
    OnReleaseBG(go);
}

// Arms the tap that OnReleaseBG will act on. In the range move a press inside the group also
// starts dragging it, with the scroll held still meanwhile.
void CastleMainManager::OnPressBG() {
    if (isBusyBattleShortcutMenu()) return;
    if (!IsOneOf(GetState(), kPressBGStates)) return;
    if (IsTutorialRunning() && !IsTutorialAt(TutorialState::eMakeJointly_07_TouchDecision)) return;
    m_bTouchEnable = true;
    if (GetState() != eState::eRangeSelectionMoveBuilding || !m_GridManager) return;
    // A press outside the group leaves the tap armed, so that its release can still leave the
    // mode.
    if (!isInDragEndGridPos(m_GridManager->ScreenPosToGridPos(getTouchedPos()))) return;
    OnPressBuilding(DragColliderObject());
    disableBGScroll();
    m_bPressBG = true;
}

// A drag of the background disarms the tap, unless it is carrying the group.
void CastleMainManager::OnDragBG() {
    const eState state = GetState();
    if (state == eState::eRangeSelectionMoveBuilding && m_bPressBG) {
        OnDragBuilding(DragColliderObject());
        return;
    }
    // A finger that slides during construction keeps its tap, so its release can still skip.
    if (state == eState::eStartBuildBegin || state == eState::eStartBuildBuilding || state == eState::eStartBuildEnd)
        return;
    m_bTouchEnable = false;
}

void CastleMainManager::OnClickGridCursor() {
    if (GetState() == eState::eWaitTween || IsTutorialRunning()) return;
    SetViewSprite(VIEW_SPRITE_MENU);
    // Chosen before the list is opened, as the state to follow.
    m_NextState = eState::eList;
    OpenListOn(CastleList::eState::eShopTop);
    if (m_BGBarrier) m_BGBarrier->EnableCollider();
}

// The barrier turns a click into a request to cut short what is playing: the construction, or the
// effect of a demolition.
void CastleMainManager::OnClickBGBarrier() {
    if (GetState() == eState::eStartBuildBuilding) m_bSkipBuild = true;
    if (GetState() == eState::eWaitBuildingDestructEffect) m_eEffectState = EffectState::eEffectAbort;
}

void CastleMainManager::onReleaseBuildBuilding() {
    m_bSkipBuild = true;
}

}  // namespace tw
