// One building standing on the town grid, bound to its record, which holds its state. It runs the timers of
// construction, extension and destruction, pays its production into the storehouse, orders its drawing depth, joins
// roads, walls and waterways to their neighbours (BuildingObject_Connect.cpp), fits its sprite to its atlas
// (BuildingObject_Sprite.cpp), and passes taps on itself to the town screen.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/core/scene/GridableObject.h"
#include "game/data/town/BuildingData.h"
#include "game/master/ConnectChip.h"

namespace tw {

class CastleBuildingArrowController;
class CastleGridDispController;
class GridFilledArray;
class Atlas;
class BuildingAnimation;
class CommonGageController;
class DragEventListener;
class DragPanelContents;
class Label;
class PinchEventListner;
class TweenColor;
class TweenScale;
class UIButtonMessageLight;

/// A cell of the connection map. Cells hold whole numbers, and -0 and 0 are one cell.
struct ConnectCell {
    int x = 0;
    int y = 0;
    auto operator<=>(const ConnectCell&) const = default;
    static ConnectCell Of(GridCell cell) { return {static_cast<int>(cell.x), static_cast<int>(cell.y)}; }
};

class BuildingObject : public GridableObject {
    COMPONENT(BuildingObject, GridableObject);

public:
    using eState = eBuildingState;
    using ConnectMap = std::map<ConnectCell, Ref<BuildingObject>>;

    static constexpr int SELECT_TWEEN_GROUP = 51;
    static constexpr int POP_TWEEN_GROUP = 50;
    static constexpr int ADD_STORE_TWEEN_GROUP = 55;
    static constexpr int CONNECT_PATTERN_CROSS = ConnectChip::CONNECT_PATTERN_CROSS;
    static constexpr int CONNECT_PATTERN_SLANT = ConnectChip::CONNECT_PATTERN_SLANT;
    static constexpr int CONNECT_PATTURN_BRIDGE = ConnectChip::CONNECT_PATTURN_BRIDGE;
    /// A building whose chips are its facings: Rotate steps its chip.
    static constexpr int ROTATE_PATTERN_FOUR = 4;
    static constexpr const char* DEFAULT_BUILDING_TEXTURE = "bd_0000_0002_00a";
    static constexpr const char* DEFAULT_CONSTRUCTION_TEXTURE = "bd_0000_0002_00z";
    /// The share of the pop and store tweens' growth.
    static constexpr float POP_SCALE = 1.2f;
    static constexpr float ADD_STORE_SCALE = 1.5f;

    // ---- binding and set-up (the builder and the object manager)

    /// A new building: faces eLB with the straight chip.
    void SetEmptyBuildingData(BuildingDataPtr data);
    /// A stored building of the player's town, an ally's (`bFriend`: it never pays out) or the tutorial's.
    void SetBuildingDataFromLocalSave(BuildingDataPtr data, bool bFriend);
    void AfterSetUp(int id, int gridNum) override;
    void SetAtlasNormal(std::shared_ptr<Atlas> atlas);
    void SetGridWidth(float width) { m_GridWidth = width; }
    float GetGridWidth() const { return m_GridWidth; }

    const BuildingDataPtr& GetBuildingData() const { return m_Data; }
    BuildingParam::eID GetID() const { return m_Data ? m_Data->buildingID() : BuildingParam::eInvalid; }
    /// eNone while no record is bound.
    eState GetState() const { return m_Data ? m_Data->state() : eState::eNone; }
    void SetState(eState state);
    bool IsSelectable() const { return m_bSelectable; }
    void SetSelectable(bool selectable) { m_bSelectable = selectable; }
    GridCell InitialGridPos() const { return m_InitialGridPos; }
    bool IsChangeDepth() const { return m_bChangeDepth; }
    void ResetChangeDepth() { m_bChangeDepth = false; }
    bool IsEnableRangeSelectMove() const { return GetState() == eState::eIdle || GetState() == eState::eSelected; }
    bool IsFriend() const { return m_bfriend; }
    bool IsProduct() const { return m_bProduct; }

    // ---- placement

    void SetGridPos(GridCell gridPos) override { SetGridPos(gridPos, true, true, true); }
    void SetGridPos(GridCell gridPos, bool bUpdateColor, bool bDoubleUpdate = true, bool bBeginAnimation = true);
    void SetGridPosWithBeginAnimationOff(GridCell gridPos) { SetGridPos(gridPos, true, true, false); }
    /// While a stored town is built: no colours, no chips; enters the connection map only.
    void SetGridPosForLoadData(GridCell gridPos);
    /// While a range of buildings is dragged: as the load form, without the connection map.
    void SetGridPosForRangeSelection(GridCell gridPos);
    void BufGridPos() { m_InitialGridPos = m_GridPos; }
    void RevertGridPos() { SetGridPos(m_InitialGridPos); }
    void SetSpritePos(Vector3 v, bool bSprite);
    Vector3 GetSpritePos() const;
    Vector3 GetBasePos() const { return m_BasePos; }
    void SetDirection(eDirection direction) override { SetDirection(direction, true); }
    void SetDirection(eDirection direction, bool bBeginAnimation);
    void Rotate();
    void SetupDepth() override;
    /// The depth of a building at rest on a cell: higher cells lie behind lower ones.
    int CalcDepth(GridCell gridPos) const;
    void SetSpriteSize(Vector2 size) override;

    // ---- commands of the town screens

    void StartBuilding(bool bResetProductTime);
    void StartBuilding(const BuildingRow&, bool bResetProductTime) { StartBuilding(bResetProductTime); }
    /// Without a coin build, finishes at once; a coin build keeps the site until StartBuildingB.
    void StartBuildingA(bool bBuildRyo);
    void StartBuildingB(const BuildingRow& row, bool bResetProductTime);
    void BuildImmediate(bool bRecordLog, bool bResetProductTime, bool bUpdateBuildEndTime);
    void ExtentionImmediate();
    void DestructImmediate();
    void StartDestruct();
    void StartExtension();
    void StartAddStore();
    void StartMove(bool bVisibleArrow);
    void EndMove(bool bBeginAnimation);
    void StartRangeSelect();
    void EndRangeSelect();
    void StartRangeSelectMove(bool bEnable);
    void EndRangeSelectMove();
    /// Shows on the footprint display the rectangle between the two cells, both included, and every cell that
    /// `filled` marks (the footprints of the selected group, which may reach past the rectangle).
    void SetRangeSelect(GridCell startGridPos, GridCell endGridPos, const GridFilledArray& filled);
    /// Colour the footprint display green (the group may stand there) or red.
    void SetEnableGridColor();
    void SetDisableGridColor();
    void SetSelected(bool flg);

    // ---- presentation

    void SetHilighted(bool flg);
    void StopHilichted();
    void ResetSelectTween();
    void PlayPopAnim();
    void PlayAddStoreAnim();
    void OnEndAddStoreAnim();
    void EnableCollider();
    void DisableCollider();
    void EnablePinch();
    void DisablePinch();
    /// The child "default" that takes the building's touches; the town screen's handlers receive it.
    const Ref<SceneObject>& GetTouchObject() const { return m_ColliderObject; }
    /// In move mode its own press, drag and release handle the finger.
    bool IsDragEnabled() const;
    void Hide();
    void Disp();
    void BeginAnimation();
    void EndAnimation();
    void CorrectAnimationFrame();
    /// Shows a sprite and fits size, collider and offset to it.
    void UpdateTextureName(const std::string& name);
    Vector3 GetOffset() const { return m_Offset; }

    void Delete();
    void DestroyForManager();

    // ---- timers

    float CalcBuildingTime() const;
    float CalcBuildingTime(const BuildingRow& row) const;
    float CalcExtentionTime() const;
    /// Seconds from now to the end time, negative when past.
    double CalcLastBuildTime() const;
    double GetLastBuildingTime() const { return LastTimeIn(eState::eWaitBuild); }
    double GetLastDestructTime() const { return LastTimeIn(eState::eWaitDestruct); }
    double GetLastExtensionTime() const { return LastTimeIn(eState::eWaitExtention); }
    DateTime CalcNextProductTime() const;
    void ResetProductTime();
    /// After the lord changed: whether production must restart now.
    bool NeedResetProduct();
    /// The progress of a construction that takes `total` seconds with `remaining` left, from 0 to 1. A total of 0 or
    /// less counts as done once nothing remains.
    static float ProgressRatio(float total, double remaining);
    /// The remaining-time text: at most two units, the second only when not zero.
    static std::string FormatLastTime(TimeSpan span);

    // ---- connection (BuildingObject_Connect.cpp)

    static void CreateConnectDictionary() { m_ConnectingObjectDictionary.clear(); }
    static ConnectMap& GetConnectDictionary() { return m_ConnectingObjectDictionary; }
    static void AllBufChipState();
    static void AllRevertChipState();
    void ResetConnectionObjectDictionary(const std::vector<Ref<BuildingObject>>& array);
    bool IsConnect() const { return m_bConnect; }
    eConnectChipItem GetChipState() const { return m_ChipState; }
    eConnectChipItem GetInitialChipState() const { return m_InitialChipState; }
    void BufChipState() { m_InitialChipState = m_ChipState; }
    void RevertChipState() { SetChipState(m_InitialChipState, true, true); }
    void SetUpdateChip(bool bUpdateChip) { m_bUpdateChip = bUpdateChip; }
    void RemoveConnectOff() { m_bRemoveConnectDictionary = false; }
    void SetChipState(eConnectChipItem chipState) { SetChipState(chipState, true, true); }
    void SetChipStateWithBeginAnimationOff(eConnectChipItem chipState) { SetChipState(chipState, true, false); }
    void DragConnect(eConnectChipItem nextDirection) { SetChipState(nextDirection, true, false); }
    void SetChipState(eConnectChipItem chipState, bool dontUpdate, bool bBeginAnimation);
    void UpdateConectingChip(bool bDontUpdate, bool bBeginAnimation, const ConnectMap* putErrorDictionary = nullptr);
    void ForceConnectionChip();
    void UpdateSurroundChip(bool bDontUpdate, bool bBeginAnimation, const ConnectMap* putErrorDictionary = nullptr);
    void NextChipState();
    void NextChipState(eConnectChipItem eNextChipState);
    bool IsInitialized() const { return m_bInitialized; }
    /// The full neighbour flags and the bridge mask of the piece at its cell.
    int GetConnectionFlag(const ConnectMap* putErrorDictionary, int* bridgeMask = nullptr) const;

    // A template's senders reach these until set-up aims them at the town screen itself.
    void OnClickBuilding() { Forward("OnClickBuilding"); }
    void OnPressBuilding() { Forward("OnPressBuilding"); }
    void OnReleaseBuilding() { Forward("OnReleaseBuilding"); }
    void OnDragBuilding() { Forward("OnDragBuilding"); }
    /// A pinch on the building zooms the town.
    void OnPinchBG(Ref<PinchEventListner> listener);

    /// Who the town screen's handlers are; the template's senders aim at it.
    static inline Ref<SceneObject> s_TownScreen;
    static inline Ref<SceneObject> s_GridManager;

    /// The footprint display and the arrows that the builder shares among its buildings; a move shows them.
    void SetPlacementOverlays(Ref<CastleGridDispController> disp, Ref<CastleBuildingArrowController> arrows) {
        m_GridDispController = std::move(disp);
        m_ArrowController = std::move(arrows);
    }
    /// Whether the footprint may stand at the current cell: in the usable area, free in the town and among the
    /// registered buildings.
    bool IsPlaceable() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Forward(std::string_view handler);

    // Per frame, by state.
    void UpdateWaitBuild();
    void UpdateProduct();
    void UpdateWaitDestruct();
    void UpdateWaitExtention();
    void EndOfConstruction();
    void UpdateTimeLabel();
    /// What the time label shows as left.
    TimeSpan TimeLeft() const;
    /// The share of the construction shown done.
    float BuildRatio() const;
    void ShowProgress(float ratio);
    void ShowGauge(bool show);

    BuildingParam::Ptr Row() const;
    BuildingParam::Ptr NextRow() const;
    double LastTimeIn(eState state) const;
    void SetupTextureName(const BuildingRow& row);
    void ShowStateTexture();
    void BeginWaiting(eState state, DateTime endTime);
    void SetTouch(bool drag, bool tap, bool panel);
    void SetPressRelease(bool press, bool release);
    void updateSpritePos();
    bool IsManualConnect() const;
    void StartProduction(const BuildingRow& row);

    // BuildingObject_Connect.cpp
    bool Joins(const BuildingObject& neighbour) const;
    static int Pattern(const BuildingObject& building);
    /// The piece's chip worked out afresh from its neighbours; a changed chip spreads to them.
    void connectionChip(bool bDontUpdate, bool bBeginAnimation, const ConnectMap* putErrorDictionary);
    /// The four cross sides that join, and in `bridgeMask` the sides that hold a bridge.
    int getConnectionFlagCross(const ConnectMap* putErrorDictionary, int& bridgeMask) const;
    /// The four diagonals that join a slant piece.
    int getConnectionFlagSlant(const ConnectMap* putErrorDictionary, int bridgeMask) const;
    /// The chip of the cross sides of `flag`, by the piece's state, pattern, facing and present chip.
    eConnectChipItem getChipStateCross(int flag) const;
    /// The filled shape of a slant piece's eight flags, or the cross chip when none fits.
    static eConnectChipItem getChipStateSlant(int flag, eConnectChipItem crossChip);
    void LeaveConnectCell(bool bDoubleUpdate, bool bBeginAnimation);
    void EnterConnectCell(bool bBeginAnimation);

    static inline ConnectMap m_ConnectingObjectDictionary;

    std::string m_BuildingTextureName = DEFAULT_BUILDING_TEXTURE;
    std::string m_ConstructionTextureName = DEFAULT_CONSTRUCTION_TEXTURE;
    bool m_bProduct = true;
    bool m_bSelectable = true;
    Ref<TweenColor> m_TweenColor;
    Ref<CommonGageController> m_Gage;
    Ref<Label> m_LabelLastTime;
    Ref<BuildingAnimation> m_Animation;
    BuildingDataPtr m_Data;
    Ref<SceneObject> m_ColliderObject;
    std::shared_ptr<Atlas> m_AtlasNormal;
    bool m_bUpdateChip = true;
    bool m_bInitialized = false;
    bool m_bLockTexture = false;
    Ref<UIButtonMessageLight> m_ButtonMessage;
    Ref<DragEventListener> m_DragEventListener;
    Ref<DragPanelContents> m_DragPanelContents;
    Ref<UIButtonMessageLight> m_ButtonPressMessage;
    Ref<UIButtonMessageLight> m_ButtonReleaseMessage;
    Ref<PinchEventListner> m_PinchMessage;
    eConnectChipItem m_ChipState = eConnectChipItem::eLBLine;
    eConnectChipItem m_InitialChipState = eConnectChipItem::eLBLine;
    GridCell m_InitialGridPos{0};
    bool m_bConnect = false;
    float m_GridWidth = 1;
    Vector3 m_BasePos{0};
    Vector3 DEFAULT_OFFSET{0};
    Vector3 m_Offset{0};
    Ref<TweenScale> m_TweenScale;
    bool m_bChangeDepth = false;
    bool m_bfriend = false;
    bool m_bDestroyByManager = false;
    bool m_bRemoveConnectDictionary = true;
    Ref<TweenScale> m_TweenScaleAddStore;
    std::string m_LastTimeText;
    Ref<CastleGridDispController> m_GridDispController;
    Ref<CastleBuildingArrowController> m_ArrowController;

private:
    /// The footprint display at the current cell, green or red, and the arrows with the building.
    void FollowWithOverlays(bool bUpdateColor);
    void HideOverlays();
};

}  // namespace tw
