// The geometry of the castle town and the view onto it: a diamond of 30 × 30 cells over a background picture of
// 1138 × 640, of which a centred square of the lord's town size is usable.
#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "game/core/scene/MapProjection.h"
#include "game/master/GridCell.h"

namespace tw {

class CastleBGManager;
class CastleDataManager;
class GridableObject;
class GridableObjectBuilder;
class GridLineController;
class Panel;
class PinchEventListner;
class UIDraggablePanel;

class GridManager : public Component {
    COMPONENT(GridManager, Component);

public:
    static constexpr float BG_MIN_SCALE = 1.0f;
    static constexpr float BG_INITIAL_SCALE = 1.7f;
    static constexpr float BG_MAX_SCALE = 3.3f;
    static constexpr float BG_DAMP_SCALE = 0.1f;
    static constexpr float BG_WIDTH = 1138;
    static constexpr float BG_HEIGHT = 640;
    static constexpr int GRID_NUM_MAX = 30;
    /// The background's centre in its own picture's pixels.
    static constexpr Vector2 BG_CENTRE{569, 320};
    /// What one notch of the wheel does to the zoom, as the ratio of a pinch.
    static constexpr float WHEEL_PINCH_RATIO = 1.08f;

    /// The grid while it is shown; empty in tests that build towns without a view.
    static inline Ref<GridManager> Instance;

    enum class eState { eMain, eAutoScroll };
    enum class eGridState { eEmpty, eFilled, eDisable };
    /// The debug shapes of the grid.
    enum class eGridSize {
        e18SquereNoMask,
        eDefault,
        e20SquereNoMask,
        e20Octangle,
        e25Square,
        e25Octangle,
        e30Square,
        e30Octangle,
        e40Square,
        e40Octangle,
        eRectangle
    };

    /// Derives the axes from the reference points, clears the cells, and sets the builder and the lines up.
    void Setup();
    /// Makes a centred square of `gridSize` cells usable (one more for an odd size) and the rest disabled.
    void ChangeGridSize(int gridSize);
    void UpdateMain();

    /// Zooms within 1 to 3.3, keeping the background point under the focus (screen pixels) in place.
    void Scaling(float nextScale, Vector2 focusScreenPos);
    /// Moves the view, then pulls the visible area back onto the picture. True when the pull was under a unit.
    bool Move(Vector2 move);
    void SetScroll(Vector2 screenVec);
    /// The pinch of the background; the wheel comes here as a pinch too.
    void OnPinchBG(Ref<PinchEventListner> listener);
    void OnPinch(float ratio, Vector2 focus);
    /// The background's press and release belong to the town screen, which decides what a tap does.
    void OnPressBG();
    void OnReleaseBG(Ref<SceneObject> background);
    /// One notch of the wheel: a pinch that begins, steps once and ends.
    void OnScroll(float notches);
    bool IsPinching() const { return m_bPinchGesture; }

    /// The facing of a movement in background units.
    static eDirection GetDirection(Vector2 v);

    Vector2 GridPosToBGPos(GridCell g) const;
    /// The same with the picture's own reference points, for a town built without a view.
    static Vector2 DefaultGridPosToBGPos(GridCell g);
    /// Without the shift to the background's centre, as the tutorial's aim relies on.
    Vector2 GridPosToScreenPos(GridCell g) const;
    Vector2 ScreenPosToBGPos(Vector2 p, float s, Vector4 clipRange) const;
    Vector2 ScreenPosToBGPos(Vector2 p) const;
    Vector2 BGPosToScreenPos(Vector2 b, float s, Vector4 clipRange) const;
    Vector2 BGPosToScreenPos(Vector2 b) const;
    GridCell ScreenPosToGridPos(Vector2 p) const;

    /// Whether the footprint lies on the grid with no disabled corner.
    bool IsInBounds(GridCell gridPos, Vector2 size, eDirection direction) const;
    bool IsInBounds(GridCell gridPos) const { return IsInBounds(gridPos, {1, 1}, eDirection::eRB); }
    bool IsInBounds(const GridableObject& object) const;
    /// In bounds, and no covered cell filled or disabled.
    bool IsPuttable(GridCell gridPos, Vector2 size, eDirection direction) const;
    bool IsPuttable(const GridableObject& object) const;
    GridCell ClampObjectPos(GridCell gridPos, Vector2 size, eDirection direction) const;
    GridCell ClampObjectPos(const GridableObject& object) const;
    /// The offset that moves a rectangle (x, y, width, height) of cells into the usable area.
    Vector2 ClampObjectRect(Vector4 gridRect) const;
    bool IsTouchBoundX() const;
    bool IsTouchBoundY() const;

    void AddObject(GridableObject& object);
    void RemoveObject(GridableObject& object);
    bool IsExistObject(const GridableObject& object) const;
    std::vector<Ref<GridableObject>> GetObjectArray() const { return m_ObjectList; }
    Ref<GridableObject> GetObjectByGridPos(GridCell g) const;
    std::vector<Ref<GridableObject>> GetObjectsByGridPos(GridCell g) const;
    void SetObjectSelectionEnable(bool flag);
    eGridState GetGridState(int x, int y) const { return m_GridFilledArray[x][y]; }

    void SetupBGManager(int bgID);
    void SetupBGManager(const CastleDataManager& dataManager);
    void SetCastleLineColor(int bgID);
    Ref<CastleBGManager> GetBGManager() const;
    void DispLine();
    void HideLine();
    Ref<UIDraggablePanel> GetDraggablePanel() const { return m_DraggablePanel; }
    /// The panel whose scale is the town's zoom.
    Ref<SceneObject> ScalingPanel() const { return m_ScalingPanel; }
    Ref<GridableObjectBuilder> GetObjectBuilder() const { return m_ObjectBuilder; }
    void DebugAllErase();
    /// Lays the debug shape m_DebugGS over a fresh grid. Nothing in the game calls it.
    void DebugChangeGridSize(bool bNext = true);

    float gridSize() const { return m_GridSize; }
    float GetBGScale() const;
    float GetPixelSizeAdjustment() const { return m_projection.pixelSize; }
    Vector2 GetPosOrigin() const { return m_PosOrigin; }
    Vector2 GetPosLeftEnd() const { return m_PosLeftEnd; }
    Vector2 GetPosRightEnd() const { return m_PosRightEnd; }
    int GetDisableGridMin() const { return m_DisableGridMin; }
    int GetDisableGridMax() const { return m_DisableGridMax; }
    eState GetState() const { return m_State; }
    bool NoClipAdjust = false;

protected:
    void Awake() override;

private:
    void ChangeGridFilledArray(const GridableObject& object, bool bPut);
    Vector2 ScreenSize() const;
    /// Sets the view's clip, its centre and its projection to the screen's size.
    void FitToScreen();
    Vector4 ClipRange() const;
    void UpdateAutoScroll();
    void UpdateDamping();
    /// Tells the view's draggable panel where the picture lies at the current zoom, so that a finger's drag and its
    /// fling stop at the picture's edge.
    void KeepViewOnPicture();

    Ref<GridableObjectBuilder> m_ObjectBuilder;
    eState m_State = eState::eMain;
    Vector2 m_ScreenCenter{0};
    /// The screen size that the view was last fitted to.
    Vector2 m_FittedScreen{0};
    bool m_bDamping = false;
    bool m_bCalibration = false;
    /// The zoom at which the view's panel was last told where the picture lies.
    float m_PictureScale = 0;
    Vector2 m_PosOrigin{570, 116};
    Vector2 m_PosLeftEnd{182, 321};
    Vector2 m_PosRightEnd{958, 321};
    Ref<Panel> m_RistrictPanel;
    Ref<UIDraggablePanel> m_DraggablePanel;
    Ref<SceneObject> m_ScalingPanel;
    Ref<SceneObject> m_BGSprite;
    Ref<GridLineController> m_LineController;
    Vector2 m_VAxis{1, 0};
    Vector2 m_WAxis{0, 1};
    glm::mat4 m_MatrixGrid{1};
    int m_CurrentGridNum = GRID_NUM_MAX;
    int m_DisableGridMin = -1;
    int m_DisableGridMax = GRID_NUM_MAX;
    float m_GridSize = 1;
    float m_GridAspectRatio = 1;
    MapProjection m_projection;
    std::array<std::array<eGridState, GRID_NUM_MAX>, GRID_NUM_MAX> m_GridFilledArray{};
    std::vector<Ref<GridableObject>> m_ObjectList;
    bool m_bPinchGesture = false;
    float m_InitialScale = 1;
    Vector2 m_TotalScroll{0};
    float m_ScrollTime = 0.1f;
    float m_CurrentScrollTime = 0;
    eGridSize m_DebugGS = eGridSize::eDefault;
};

ENUM_NAMES(GridManager::eGridSize, e18SquereNoMask, eDefault, e20SquereNoMask, e20Octangle, e25Square, e25Octangle,
           e30Square, e30Octangle, e40Square, e40Octangle, eRectangle);

/// Turns the wheel over its object, the background or a building, into a pinch of the town about the pointer.
class GridWheelPinch : public Component {
    COMPONENT(GridWheelPinch, Component);

public:
    void OnScroll(float notches);
};

}  // namespace tw
