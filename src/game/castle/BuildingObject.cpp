/*
 * Gives a town building its place, picture, touch handling and stages of work. State, cell and end
 * time are kept in m_Data; commands such as StartBuilding and BuildImmediate write the state first
 * and then bring texture, animation, gauge, listeners and depth into line with it. AfterSetUp
 * finds the tweens, message senders and listeners which those commands switch, and a command
 * passes over a part that is absent. Buildings that join their neighbours are also entered by cell
 * in m_ConnectingObjectDictionary, which has to follow each move and the destruction.
 */
#include "game/castle/BuildingObject.h"

#include <algorithm>

#include "engine/input/BoxCollider.h"
#include "game/castle/BuildingAnimation.h"
#include "game/castle/BuildingObjectManager.h"
#include "game/castle/CastleMainManager.h"
#include "game/castle/CastleStorehouse.h"
#include "game/castle/GridManager.h"
#include "game/castle/effects/CastleBuildingArrowController.h"
#include "game/castle/effects/CastleGridDispController.h"
#include "game/core/LocalClock.h"
#include "game/core/input/PinchEventListner.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/ui/CommonGageController.h"
#include "widgets/DragEventListener.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(BuildingObject) {
    BINDS(m_Sprite, m_ColliderObject);
    SETTINGS(m_Gage, m_LabelLastTime, m_Animation);
    HANDLERS(OnEndAddStoreAnim, OnClickBuilding, OnPressBuilding, OnReleaseBuilding, OnDragBuilding, OnPinchBG);
}

namespace {

// The sprite's shift from the cell's corner, in shares of a cell's width for each cell of its side.
constexpr float kOffsetX = -0.0515625f;
constexpr float kOffsetY = -0.009375f;
// The depth of a selected building, over the deepest cell's: gridNum × 2 + this.
constexpr int kSelectedDepthExtra = 5;
// Negative, so that a greater depth gives a smaller z and the object keeps the same order as its
// sprite: depth 71 becomes z -0.71.
constexpr float kDepthToZ = -0.01f;

// Falls back to the static conversion, so a building can be placed before a GridManager exists.
Vector2 CellToBGPos(GridCell cell) {
    return GridManager::Instance ? GridManager::Instance->GridPosToBGPos(cell)
                                 : GridManager::DefaultGridPosToBGPos(cell);
}

DateTime Now() {
    return LocalClock::GetNowTime();
}

}  // namespace

void BuildingObject::Awake() {
    if (!m_Sprite) m_Sprite = Object()->GetComponentInChildren<Sprite>(Search::IncludeInactive);
}

// Null without data or without a row for the ID, so callers test the result.
BuildingParam::Ptr BuildingObject::Row() const {
    return m_Data ? BuildingParam::Get(m_Data->buildingID()) : nullptr;
}

// Takes the row with the following ID as the next level, which relies on the levels of a building
// having consecutive IDs.
BuildingParam::Ptr BuildingObject::NextRow() const {
    return m_Data ? BuildingParam::Get(m_Data->buildingID() + 1) : nullptr;
}

// Passes a touch on to the town screen with the collider's object as sender, or this object when
// it has no collider. Without a town screen the message is dropped.
void BuildingObject::Forward(std::string_view handler) {
    if (s_TownScreen)
        s_TownScreen->SendMessage(handler, Ref<SceneObject>(m_ColliderObject ? m_ColliderObject : Object()));
}

void BuildingObject::SetState(eState state) {
    if (m_Data) m_Data->SetState(state);
}

bool BuildingObject::IsManualConnect() const {
    return SystemDataManager::Instance().manualConnect;
}

// ---- binding and set-up

void BuildingObject::SetEmptyBuildingData(BuildingDataPtr data) {
    // Row() reads m_Data, so the data is stored first. It must not be null, since direction and
    // chip are written into it below.
    m_Data = std::move(data);
    const auto row = Row();
    m_bProduct = row && row->m_ProductTime > 0;
    m_bConnect = row && row->m_bConnect;
    m_Direction = eDirection::eLB;
    m_Data->SetDirection(eDirection::eLB);
    m_ChipState = eConnectChipItem::eLBLine;
    m_Data->SetChipState(m_ChipState);
}

void BuildingObject::SetBuildingDataFromLocalSave(BuildingDataPtr data, bool bFriend) {
    m_Data = std::move(data);
    m_bfriend = bFriend;
    const auto row = Row();
    // A friend's building is never treated as producing, whatever its row says.
    m_bProduct = !bFriend && row && row->m_ProductTime > 0;
    m_bConnect = row && row->m_bConnect;
    m_Direction = m_Data->direction();
    m_bUpdateChip = true;
    m_ChipState = m_Data->chipState();
    SetGridPosForLoadData(m_Data->GetPos());
    // An end time still ahead outweighs a saved state that is not one of work: a building saved as
    // eIdle with 60 seconds to go comes back as eWaitBuild, with construction texture and gauge.
    if (m_Data->buildEndTime() > Now() && !IsUnderWork(GetState())) SetState(eState::eWaitBuild);
    switch (GetState()) {
        // Being moved or selected does not outlast a load, so both fall back to eIdle.
        case eState::eMove:
        case eState::eIdle:
        case eState::eSelected:
            SetState(eState::eIdle);
            if (m_Sprite && m_AtlasNormal) m_Sprite->SetAtlas(m_AtlasNormal);
            UpdateTextureName(m_BuildingTextureName);
            if (m_TweenColor) m_TweenColor->SetEnabled(false);
            ShowGauge(false);
            BeginAnimation();
            break;
        case eState::eWaitBuild:
        case eState::eWaitDestruct:
        case eState::eWaitExtention:
            UpdateTextureName(m_ConstructionTextureName);
            EndAnimation();
            if (m_TweenColor) m_TweenColor->SetEnabled(false);
            ShowGauge(true);
            break;
        default: break;
    }
    if (m_DragEventListener) m_DragEventListener->SetEnabled(false);
    if (m_Sprite) m_Sprite->SetColor(Color::White());
    // Needed again although placing the building already set a depth: at that time the state could
    // still be eMove, which sets none, or eSelected, which lifts the building above the others.
    SetupDepth();
}

void BuildingObject::AfterSetUp(int, int gridNum) {
    if (m_ColliderObject) {
        m_ColliderObject->SetActive(true);
        // The parent is set before scale and position, as both are relative to it.
        m_ColliderObject->SetParent(Object());
        m_ColliderObject->SetLocalScale(Vector3(1));
        m_ColliderObject->SetLocalPosition(Vector3(0));
    }
    if (m_Sprite) {
        // The sprite carries several tweens, told apart by their group. Those for storing are
        // switched off here so that they wait for PlayAddStoreAnim.
        for (const Ref<TweenScale>& tween : m_Sprite->Object()->GetComponents<TweenScale>()) {
            if (tween->tweenGroup == ADD_STORE_TWEEN_GROUP) {
                m_TweenScaleAddStore = tween;
                tween->SetEnabled(false);
            }
            if (tween->tweenGroup == POP_TWEEN_GROUP) m_TweenScale = tween;
        }
        for (const Ref<TweenColor>& tween : m_Sprite->Object()->GetComponents<TweenColor>()) {
            if (tween->tweenGroup == ADD_STORE_TWEEN_GROUP) tween->SetEnabled(false);
            if (tween->tweenGroup == SELECT_TWEEN_GROUP) m_TweenColor = tween;
        }
    }
    // Both shifts grow with the side of the building. With cells 128 wide, a building of side 2 is
    // shifted by 128 × -0.0515625 × 2 = -13.2 in x and by 128 × -0.009375 × 2 = -2.4 in y.
    DEFAULT_OFFSET = {m_GridWidth * kOffsetX * m_Size.x, m_GridWidth * kOffsetY * m_Size.x, 0};
    m_GridNum = gridNum;
    // The texture names come from the row and must be known before ShowStateTexture chooses
    // between them.
    if (const auto row = Row()) SetupTextureName(*row);
    if (m_Sprite && m_AtlasNormal) m_Sprite->SetAtlas(m_AtlasNormal);
    ShowStateTexture();
    for (const Ref<UIButtonMessageLight>& sender :
         Object()->GetComponentsInChildren<UIButtonMessageLight>(Search::IncludeInactive)) {
        // Senders are recognised by the handler they name, but each one found is pointed at the
        // town screen, including those that match none of the three names.
        if (sender->functionName == "OnClickBuilding") m_ButtonMessage = sender;
        if (sender->functionName == "OnPressBuilding") m_ButtonPressMessage = sender;
        if (sender->functionName == "OnReleaseBuilding") m_ButtonReleaseMessage = sender;
        if (s_TownScreen) sender->target = s_TownScreen;
    }
    // Press and release are reported only while a building is being moved; StartMove switches
    // these two on and EndMove switches them off.
    for (const Ref<UIButtonMessageLight>& sender : {m_ButtonPressMessage, m_ButtonReleaseMessage}) {
        if (!sender) continue;
        sender->SetEnabled(false);
        sender->SetCheckPressTouchCount(false);
    }
    m_DragEventListener = Object()->GetComponentInChildren<DragEventListener>(Search::IncludeInactive);
    if (m_DragEventListener && s_TownScreen) m_DragEventListener->target = s_TownScreen;
    m_DragPanelContents = Object()->GetComponentInChildren<DragPanelContents>(Search::IncludeInactive);
    if (m_DragPanelContents) m_DragPanelContents->SetEnabled(false);
    m_PinchMessage = Object()->GetComponentInChildren<PinchEventListner>(Search::IncludeInactive);
    if (m_PinchMessage && s_GridManager) m_PinchMessage->target = s_GridManager;
    if (m_Gage) m_Gage->SetUp();
}

void BuildingObject::SetAtlasNormal(std::shared_ptr<Atlas> atlas) {
    m_AtlasNormal = std::move(atlas);
    if (m_Sprite) m_Sprite->SetAtlas(m_AtlasNormal);
    if (m_Data) ShowStateTexture();
}

void BuildingObject::ShowStateTexture() {
    UpdateTextureName(IsUnderWork(GetState()) ? m_ConstructionTextureName : m_BuildingTextureName);
}

// ---- placement

void BuildingObject::SetGridPos(GridCell gridPos, bool bUpdateColor, bool bDoubleUpdate, bool bBeginAnimation) {
    // Must run while m_GridPos still holds the old cell; the new cell is entered at the end, once
    // object and data have the new position.
    if (m_bConnect) LeaveConnectCell(bDoubleUpdate, bBeginAnimation);
    m_GridPos = gridPos;
    m_BasePos = {CellToBGPos(gridPos), 0};
    Object()->SetLocalPosition(m_BasePos);
    updateSpritePos();
    FollowWithOverlays(bUpdateColor);
    SetupDepth();
    if (m_Data) m_Data->SetPos(gridPos);
    if (m_bConnect) EnterConnectCell(bBeginAnimation);
}

// Places the building without touching the dictionary of joining buildings, the footprint or the
// arrows.
void BuildingObject::SetGridPosForRangeSelection(GridCell gridPos) {
    m_GridPos = gridPos;
    m_BasePos = {CellToBGPos(gridPos), 0};
    Object()->SetLocalPosition(m_BasePos);
    updateSpritePos();
    SetupDepth();
    if (m_Data) m_Data->SetPos(gridPos);
}

void BuildingObject::SetGridPosForLoadData(GridCell gridPos) {
    SetGridPosForRangeSelection(gridPos);
    // try_emplace leaves a building already entered for this cell in place.
    if (m_bConnect) m_ConnectingObjectDictionary.try_emplace(ConnectCell::Of(gridPos), this);
}

void BuildingObject::updateSpritePos() {
    if (!m_Sprite) return;
    SceneObject& sprite = *m_Sprite->Object();
    // A sprite under this object needs only its offset, but under another parent it must add the
    // building's position and takes z 0. With base (100, 50) and offset (-13, -2) it goes to (-13,
    // -2) or to (87, 48).
    const bool own = sprite.Parent().Get() == Object();
    const Vector3 at = own ? m_Offset : m_BasePos + m_Offset;
    sprite.SetLocalPosition({at.x, at.y, own ? at.z : 0});
}

// Moves the sprite or the whole object for display only; m_BasePos and m_GridPos keep their
// values, so the next SetGridPos overrides it.
void BuildingObject::SetSpritePos(Vector3 v, bool bSprite) {
    if (bSprite) {
        if (m_Sprite) m_Sprite->Object()->SetLocalPosition(v + m_Offset);
    } else {
        Object()->SetLocalPosition(v);
    }
}

Vector3 BuildingObject::GetSpritePos() const {
    return m_Sprite ? m_Sprite->Object()->LocalPosition() : Vector3(0);
}

void BuildingObject::SetDirection(eDirection direction, bool bBeginAnimation) {
    m_Direction = direction;
    if (m_Data) m_Data->SetDirection(direction);
    // Only these two directions have a line chip here; for another the chip stays as it is.
    if (direction == eDirection::eRB) SetChipState(eConnectChipItem::eRBLine, false, bBeginAnimation);
    if (direction == eDirection::eLB) SetChipState(eConnectChipItem::eLBLine, false, bBeginAnimation);
}

// Cells with a smaller x + y lie deeper in number and a larger side lowers the result. With
// gridNum 40, a building of side 2 at (3, 5) gets 80 - 3 - 5 - 2 + 1 = 71.
int BuildingObject::CalcDepth(GridCell gridPos) const {
    return m_GridNum * 2 - static_cast<int>(gridPos.x) - static_cast<int>(gridPos.y) - static_cast<int>(m_Size.y) + 1;
}

void BuildingObject::SetupDepth() {
    const eState state = GetState();
    if (state == eState::eMove) return;
    // A selected building is drawn over the rest: with gridNum 40 it gets 85, while a building of
    // side 1 at (0, 0) reaches 80.
    const int depth = state == eState::eSelected ? m_GridNum * 2 + kSelectedDepthExtra : CalcDepth(m_GridPos);
    if (m_Sprite) m_Sprite->SetDepth(depth);
    Object()->SetLocalPosZ(static_cast<float>(depth) * kDepthToZ);
    m_bChangeDepth = true;
}

void BuildingObject::SetSpriteSize(Vector2 size) {
    GridableObject::SetSpriteSize(size);
    if (const Ref<BoxCollider> collider = GetComponent<BoxCollider>()) {
        // The touch box has half the sprite's width and height and starts at the origin: a sprite
        // of 200 × 120 gets a box of 100 × 60 centred at y 30, which spans y 0 to 60.
        collider->SetSize({size * 0.5f, 0});
        collider->SetCenter({0, size.y * 0.25f, 0});
    }
    // The tweens scale from the sprite's size itself, so they have to follow it, or the animation
    // would bring back the old size.
    if (m_TweenScale) {
        m_TweenScale->from = {size, 1};
        m_TweenScale->to = {size * POP_SCALE, 1};
    }
    if (m_TweenScaleAddStore) {
        m_TweenScaleAddStore->from = {size, 1};
        m_TweenScaleAddStore->to = {size * ADD_STORE_SCALE, 1};
    }
}

// ---- commands

void BuildingObject::SetTouch(bool drag, bool tap, bool panel) {
    // The three switches are set together: tap and panel for a building at rest, drag alone while
    // it is moved, and none during a range move or on the way to the storehouse.
    if (m_DragEventListener) m_DragEventListener->SetEnabled(drag);
    if (m_ButtonMessage) m_ButtonMessage->SetEnabled(tap);
    if (m_DragPanelContents) m_DragPanelContents->SetEnabled(panel);
}

void BuildingObject::SetPressRelease(bool press, bool release) {
    if (m_ButtonPressMessage) m_ButtonPressMessage->SetEnabled(press);
    if (m_ButtonReleaseMessage) m_ButtonReleaseMessage->SetEnabled(release);
}

// The common entry into building, extension and destruction. The state goes first because
// SetupDepth at the end reads it and would otherwise keep the depth of a moved or selected
// building.
void BuildingObject::BeginWaiting(eState state, DateTime endTime) {
    SetState(state);
    if (m_Data) m_Data->SetBuildEndTime(endTime);
    UpdateTextureName(m_ConstructionTextureName);
    EndAnimation();
    ShowGauge(true);
    if (m_Gage) m_Gage->AdjustSize(0);
    SetTouch(false, true, true);
    SetHilighted(false);
    SetupDepth();
}

void BuildingObject::StartProduction(const BuildingRow& row) {
    if (!row.HasOutput() || !m_Data) return;
    // Production starts after the work is done, so both times are added: 30 seconds of building
    // and 300 of production make the first output due in 330 seconds.
    m_Data->SetNextProductTime(Now().AddSeconds(row.m_ProductTime + row.m_BuildingTime));
}

void BuildingObject::StartBuilding(bool bResetProductTime) {
    // Without a reset the stored end time stays, so work already begun goes on with the time it
    // had left.
    const DateTime end = bResetProductTime ? Now().AddSeconds(static_cast<int>(CalcBuildingTime()))
                                           : (m_Data ? m_Data->buildEndTime() : Now());
    BeginWaiting(eState::eWaitBuild, end);
    HideOverlays();
    if (const auto row = Row(); row && bResetProductTime) StartProduction(*row);
}

void BuildingObject::StartBuildingA(bool bBuildRyo) {
    UpdateTextureName(m_ConstructionTextureName);
    if (!bBuildRyo) {
        BuildImmediate(true, true, true);
        return;
    }
    // Set after the construction texture has been shown, and held until StartBuildingB releases
    // it.
    m_bLockTexture = true;
}

void BuildingObject::StartBuildingB(const BuildingRow& row, bool bResetProductTime) {
    // Released before BeginWaiting, which sets the texture. Unlike StartBuilding, this takes the
    // row from the caller and leaves the overlays alone.
    m_bLockTexture = false;
    const DateTime end = bResetProductTime ? Now().AddSeconds(static_cast<int>(CalcBuildingTime()))
                                           : (m_Data ? m_Data->buildEndTime() : Now());
    BeginWaiting(eState::eWaitBuild, end);
    if (bResetProductTime) StartProduction(row);
}

// Finishes the work at once. The flags decide separately whether the mission log hears of it,
// production restarts and the end time becomes now.
void BuildingObject::BuildImmediate(bool bRecordLog, bool bResetProductTime, bool bUpdateBuildEndTime) {
    SetState(eState::eIdle);
    if (m_Data && bUpdateBuildEndTime) m_Data->SetBuildEndTime(Now());
    if (m_Sprite && m_AtlasNormal) m_Sprite->SetAtlas(m_AtlasNormal);
    UpdateTextureName(m_BuildingTextureName);
    BeginAnimation();
    ShowGauge(false);
    SetTouch(false, true, true);
    SetHilighted(false);
    SetupDepth();
    if (m_bProduct && bResetProductTime) ResetProductTime();
    // Only the player's own buildings count for missions.
    if (bRecordLog && m_Data && !m_bfriend)
        UserDataManager::Instance().GetMissionManager().OnEndBuild(m_Data->buildingID());
}

void BuildingObject::ExtentionImmediate() {
    if (!m_Data) return;
    // The level-up comes first so that Row() gives the new level; m_bProduct and the texture names
    // must then be renewed before BuildImmediate uses them.
    m_Data->LevelUp();
    const auto row = Row();
    m_bProduct = row && row->m_ProductTime > 0;
    if (row) SetupTextureName(*row);
    BuildImmediate(true, true, true);
    if (CastleStorehouse::Instance) CastleStorehouse::Instance->UpdateStoreMax(true);
}

void BuildingObject::DestructImmediate() {
    if (!m_bfriend) UserDataManager::Instance().GetMissionManager().OnEndBuildingDestroy();
    // Taken out of the manager before Delete, so the manager does not keep a building that is
    // being destroyed.
    if (BuildingObjectManager::Instance) BuildingObjectManager::Instance->RemoveObject(*this, false);
    Delete();
}

void BuildingObject::StartDestruct() {
    // Destruction takes no time of its own, so its end time is already reached.
    BeginWaiting(eState::eWaitDestruct, Now());
    SetPressRelease(false, false);
}

void BuildingObject::StartExtension() {
    BeginWaiting(eState::eWaitExtention, Now().AddSeconds(static_cast<int>(CalcExtentionTime())));
    // The data stays at the old level until ExtentionImmediate, so the production time has to be
    // taken from the next row.
    if (const auto next = NextRow()) StartProduction(*next);
}

void BuildingObject::StartAddStore() {
    SetState(eState::eWaitAddStore);
    if (m_Data) m_Data->SetBuildEndTime(Now());
    EndAnimation();
    SetTouch(false, false, false);
    SetHilighted(false);
    // The manager gives the building up at once, while the object lives on until its animation
    // ends; its touches are switched off for that time.
    if (BuildingObjectManager::Instance) BuildingObjectManager::Instance->RemoveObject(*this, true);
    PlayAddStoreAnim();
}

void BuildingObject::StartMove(bool bVisibleArrow) {
    EndAnimation();
    SetTouch(true, false, false);
    SetPressRelease(true, true);
    // The arrows stay hidden during the tutorial, and the other methods that handle them make the
    // same check.
    if (bVisibleArrow && !TutorialFlow::Instance && m_ArrowController) {
        m_ArrowController->SetPos(Object()->LocalPosition());
        m_ArrowController->SetSize(static_cast<int>(m_Size.x));
        m_ArrowController->Disp();
    }
    if (m_GridDispController) {
        m_GridDispController->Disp(CastleGridDispController::DispType::eNormal);
        // Gives the footprint its place and the right colour from the start, before the first
        // move.
        FollowWithOverlays(true);
    }
}

void BuildingObject::EndMove(bool bBeginAnimation) {
    if (bBeginAnimation) BeginAnimation();
    SetTouch(false, true, true);
    SetPressRelease(false, false);
    HideOverlays();
}

void BuildingObject::StartRangeSelect() {
    if (!m_GridDispController) return;
    m_GridDispController->Disp(CastleGridDispController::DispType::eRangeSelect);
    m_GridDispController->SetColor(CastleGridDispController::PUTTABLE_COLOR);
    m_GridDispController->SetDispSize(m_GridPos, static_cast<int>(m_Size.x));
}

void BuildingObject::EndRangeSelect() {
    // A building waiting for its extension keeps its animation stopped.
    if (GetState() != eState::eWaitExtention) BeginAnimation();
    EnableCollider();
    if (m_GridDispController) m_GridDispController->Hide();
}

void BuildingObject::StartRangeSelectMove(bool) {
    EndAnimation();
    SetTouch(false, false, false);
    SetPressRelease(false, false);
    // EndRangeSelectMove brings back the touches but not the collider; that returns in
    // EndRangeSelect.
    DisableCollider();
}

void BuildingObject::EndRangeSelectMove() {
    SetTouch(false, true, true);
    SetPressRelease(false, false);
}

void BuildingObject::SetRangeSelect(GridCell startGridPos, GridCell endGridPos, const GridFilledArray& filled) {
    if (!m_GridDispController) return;
    // Copies the filled cells into a square table indexed by x and then y, which is the form
    // SetDispRange is given.
    std::vector<std::vector<bool>> cells(static_cast<size_t>(filled.Size()));
    for (int x = 0; x < filled.Size(); ++x) {
        cells[x].resize(static_cast<size_t>(filled.Size()));
        for (int y = 0; y < filled.Size(); ++y) cells[x][y] = filled.Get(x, y);
    }
    m_GridDispController->SetDispRange(startGridPos, endGridPos, cells);
}

void BuildingObject::SetEnableGridColor() {
    if (m_GridDispController) m_GridDispController->SetColor(CastleGridDispController::PUTTABLE_COLOR);
}

void BuildingObject::SetDisableGridColor() {
    if (m_GridDispController) m_GridDispController->SetColor(CastleGridDispController::UNPUTTABLE_COLOR);
}

void BuildingObject::SetSelected(bool flg) {
    // The state is set before the depth, which depends on it. Deselecting leads to eIdle whatever
    // the state was before.
    SetState(flg ? eState::eSelected : eState::eIdle);
    SetupDepth();
    SetHilighted(flg);
}

// ---- presentation

void BuildingObject::SetHilighted(bool flg) {
    if (m_TweenColor) m_TweenColor->SetEnabled(flg);
    // A tween switched off halfway leaves its colour on the sprite, so white is put back by hand.
    if (!flg && m_Sprite) m_Sprite->SetColor(Color::White());
}

void BuildingObject::StopHilichted() {
    if (m_TweenColor) m_TweenColor->Stop(SELECT_TWEEN_GROUP);
}

void BuildingObject::ResetSelectTween() {
    if (!m_Sprite) return;
    // Rewound before it plays, so a repeated selection starts from the beginning.
    ResetTween(m_Sprite->Object(), true, SELECT_TWEEN_GROUP);
    PlayTween(m_Sprite->Object(), true, SELECT_TWEEN_GROUP);
}

void BuildingObject::PlayPopAnim() {
    if (!m_Sprite) return;
    ResetTween(m_Sprite->Object(), true, POP_TWEEN_GROUP);
    PlayTween(m_Sprite->Object(), true, POP_TWEEN_GROUP);
}

void BuildingObject::PlayAddStoreAnim() {
    if (!m_Sprite || !m_TweenScaleAddStore) {
        // Without its tween the building goes into the storehouse at once.
        OnEndAddStoreAnim();
        return;
    }
    ResetTween(m_Sprite->Object(), true, ADD_STORE_TWEEN_GROUP);
    PlayTween(m_Sprite->Object(), true, ADD_STORE_TWEEN_GROUP);
}

void BuildingObject::OnEndAddStoreAnim() {
    Delete();
}

void BuildingObject::EnableCollider() {
    if (m_ColliderObject) m_ColliderObject->SetActive(true);
}

void BuildingObject::DisableCollider() {
    if (m_ColliderObject) m_ColliderObject->SetActive(false);
}

void BuildingObject::EnablePinch() {
    if (m_PinchMessage) m_PinchMessage->SetEnabled(true);
}

void BuildingObject::OnPinchBG(Ref<PinchEventListner> listener) {
    if (s_GridManager) s_GridManager->SendMessage("OnPinchBG", listener);
}

bool BuildingObject::IsDragEnabled() const {
    return m_DragEventListener && m_DragEventListener->IsEnabled();
}

void BuildingObject::DisablePinch() {
    if (m_PinchMessage) m_PinchMessage->SetEnabled(false);
}

void BuildingObject::Hide() {
    // The sprite may have another parent, in which case switching this object alone would leave it
    // visible.
    if (m_Sprite) m_Sprite->Object()->SetActive(false);
    Object()->SetActive(false);
}

void BuildingObject::Disp() {
    if (m_Sprite) m_Sprite->Object()->SetActive(true);
    Object()->SetActive(true);
}

void BuildingObject::BeginAnimation() {
    if (m_Animation) m_Animation->Begin();
}

void BuildingObject::EndAnimation() {
    if (m_Animation) m_Animation->End();
}

void BuildingObject::CorrectAnimationFrame() {
    // Under work the construction texture is shown, and CorrectFrame would replace it with a frame
    // of the finished building.
    if (m_Animation && !IsUnderWork(GetState())) m_Animation->CorrectFrame();
}

void BuildingObject::Delete() {
    if (m_Gage) m_Gage->DestroyAll();
    // The sprite may hang under a drawing panel.
    if (m_Sprite && m_Sprite->Object()->Parent().Get() != Object()) m_Sprite->Object()->Destroy();
    Object()->Destroy();
}

void BuildingObject::DestroyForManager() {
    // Set before Delete, so that OnDestroy does not refresh neighbours for a building which the
    // manager itself removes.
    m_bDestroyByManager = true;
    Delete();
}

void BuildingObject::OnDestroy() {
    // A building given up while it is placed takes its footprint and arrows with it, joining or not.
    if (GetState() == eState::eMove) HideOverlays();
    if (!m_bConnect) return;
    const auto entry = m_ConnectingObjectDictionary.find(ConnectCell::Of(m_GridPos));
    // Another building may have been entered for this cell meanwhile, so the entry is erased only
    // when it is this one.
    if (entry != m_ConnectingObjectDictionary.end() && entry->second.Get() == this && m_bRemoveConnectDictionary) {
        m_ConnectingObjectDictionary.erase(entry);
    }
    // Comes after the erasure, so that the neighbours choose their chips without this building.
    if (!m_bDestroyByManager && !IsManualConnect()) UpdateSurroundChip(true, true);
}

// ---- the footprint display and the arrows

bool BuildingObject::IsPlaceable() const {
    // Grid, building manager and the town's building list must all agree; one that does not exist
    // raises no objection.
    const Ref<GridManager> grid = ComponentOf<GridManager>(s_GridManager);
    if (grid && !grid->IsPuttable(*this)) return false;
    if (BuildingObjectManager::Instance && !BuildingObjectManager::Instance->IsPuttable(*this)) return false;
    const Ref<CastleMainManager>& town = CastleMainManager::Instance;
    return !town || town->GetBuildingObjectList().IsPuttable(*this);
}

void BuildingObject::FollowWithOverlays(bool bUpdateColor) {
    if (!TutorialFlow::Instance && m_ArrowController) m_ArrowController->SetPos(m_BasePos + m_Offset);
    if (!m_GridDispController) return;
    m_GridDispController->SetDispSize(m_GridPos, static_cast<int>(m_Size.x));
    // Callers that need no colour skip the placement check, which asks up to three managers.
    if (!bUpdateColor) return;
    m_GridDispController->SetColor(IsPlaceable() ? CastleGridDispController::PUTTABLE_COLOR
                                                 : CastleGridDispController::UNPUTTABLE_COLOR);
}

void BuildingObject::HideOverlays() {
    if (!TutorialFlow::Instance && m_ArrowController) m_ArrowController->Hide();
    if (m_GridDispController) m_GridDispController->Hide();
}

}  // namespace tw
