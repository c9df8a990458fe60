#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "game/core/scene/MapProjection.h"
#include "game/master/GridCell.h"

namespace tw {

class BattleBuildingObject;
class GridableObject;
class Panel;
class Sprite;
class UIDraggablePanel;

/// The geometry of the battle map and the view onto it. The map is a diamond of gridX by gridY cells; cells turn into
/// positions on the background layer (where chips, units and buildings stand), on the screen and back. The view is a
/// clipping panel that the finger drags, that a pinch (or the wheel) zooms between 2 and 6 about the pinch point, and
/// that is kept over the diamond once the finger lets go.
///
/// Screen positions are device pixels from the lower left. The view centre is the clip centre of the view panel: the
/// view position (a background position times the zoom) shown in the middle of the screen.
class BattleGridManager : public Component {
    COMPONENT(BattleGridManager, Component);

public:
    static constexpr float BG_MIN_SCALE = 2.0f;
    static constexpr float BG_MAX_SCALE = 6.0f;
    static constexpr float BG_DAMP_SCALE = 0.0f;
    static constexpr float BG_WIDTH = 1138;
    static constexpr float BG_HEIGHT = 640;

    enum class eState { Setup, Main, AutoScroll };
    enum class eGridState { eEmpty, eFilled, eDisable };

    /// What a pinch reports at each change. It begins with ratio 1; a negative ratio ends it.
    struct PinchListener {
        float initialDistance = 0;
        float ratio = 1;
        Vector2 focusScreenPos{0};
    };

    /// Sets the grid up for a map of this size at the battle's map and chip scales. Forgets the registered objects.
    void Setup(int gridX, int gridY, float bgScale, float chipScale);
    /// Recomputes the cell steps and the origin for new scales.
    void SetSize(float bgScale, float chipScale);
    /// The view at its start: no drag and the view centre at (0, 0).
    void ResetPos();
    /// The view's work of a frame: automatic scrolling, easing the zoom back into its range, and keeping the view over
    /// the map once it is let go.
    void UpdateMain();

    eState GetState() const { return m_State; }
    int gridX() const { return m_gridX; }
    int gridY() const { return m_gridY; }
    Vector2 xAxis() const { return m_xAxis; }
    Vector2 yAxis() const { return m_yAxis; }
    Vector2 thickness() const { return m_thickness; }
    Vector2 gridSize() const { return m_gridSideSize; }
    /// The product of the zoom root's and the background scale root's scales.
    float currentScale() const;
    float GetBGScale() const { return currentScale(); }
    float GetPixelSizeAdjustment() const { return m_projection.pixelSize; }
    Vector2 ViewCenter() const;
    bool NoClipAdjust() const { return m_noClipAdjust; }
    void SetNoClipAdjust(bool noClipAdjust) { m_noClipAdjust = noClipAdjust; }

    /// Zooms to `nextScale`, keeping the background point under the screen position where it is. A zoom outside 2 to 6
    /// is refused.
    void Scaling(float nextScale, Vector2 focusScreenPos);
    /// Moves the view; false for no movement.
    bool Move(Vector2 move);
    /// Scrolls the view by `screenVec` divided by the zoom over the next tenth of a second.
    void SetScroll(Vector2 screenVec);

    void OnPressBG() { m_bDragGesture = true; }
    void OnReleaseBG() { m_bDragGesture = false; }
    void OnPinchBG(const PinchListener& pinch);
    /// A turn of the wheel over the map, as a whole pinch about the pointer that spreads by a tenth for each notch.
    void OnWheelBG(float notches, Vector2 pointerScreenPos);

    /// Selects a picture of the background's atlas.
    void SetBGTextureName(const std::string& name);

    Vector2 GridPosToLocalBGPos(GridCell g) const { return m_xAxis * g.x + m_yAxis * g.y; }
    /// The lowest corner of the cell.
    Vector2 GridPosToBGPos(GridCell g) const { return GridPosToLocalBGPos(g) + m_posOrigin; }
    Vector2 GridPosToBGPosWithThickness(GridCell g) const { return GridPosToBGPos(g) - m_thickness; }
    Vector2 GridPosToScreenPos(GridCell g) const { return BGPosToScreenPos(GridPosToBGPos(g)); }
    Vector2 ScreenPosToBGPos(Vector2 p, float s, Vector4 clipRange) const;
    Vector2 ScreenPosToBGPos(Vector2 p) const;
    Vector2 BGPosToScreenPos(Vector2 b, float s, Vector4 clipRange) const;
    Vector2 BGPosToScreenPos(Vector2 b) const;
    /// The cell under a background position; cells off the map come as they are, so callers test them.
    GridCell BGPosToGridPos(Vector2 b) const;
    GridCell ScreenPosToGridPos(Vector2 p) const { return BGPosToGridPos(ScreenPosToBGPos(p)); }

    /// Depths that make nearer cells draw over farther ones: for units on a cell, for units between cells, and for
    /// battle objects.
    float CalcUnitDepth(GridCell g) const;
    int CalcUnitOffsetDepth(GridCell g) const;
    float CalcMapDepth(GridCell g) const;

    /// Registers an object that fits the map, at the end of the list; one that does not fit is left out.
    void AddObject(const Ref<GridableObject>& gridableObj);
    void RemoveObject(const Ref<GridableObject>& gridableObj);
    bool IsExistObject(const Ref<GridableObject>& obj) const;
    /// A copy of the list; none before the first set-up.
    std::optional<std::vector<Ref<GridableObject>>> GetObjectArray() const { return m_ObjectList; }
    bool IsPuttable(const GridableObject& obj) const { return IsInBounds(obj); }
    bool IsPuttable(GridCell gridPos, GridCell size, eDirection direction) const {
        return IsInBounds(gridPos, size, direction);
    }
    bool IsInBounds(const GridableObject& obj) const;
    /// A footprint facing eLB or eLT is taken as square, as long in y as in x.
    bool IsInBounds(GridCell gridPos, GridCell size, eDirection direction) const;
    /// The first registered object that covers the cell, by its stored size; none for a negative cell.
    Ref<GridableObject> GetObjectByGridPos(GridCell g) const;
    /// All that cover the cell, in list order; none, not an empty list, when nothing does.
    std::optional<std::vector<Ref<GridableObject>>> GetObjectsByGridPos(GridCell g) const;
    /// Whether the cell lies in a finished battle building that is not hidden; the first building over the cell that
    /// is hidden or finished decides.
    bool IsInTower(GridCell g) const;
    /// The first battle building that stands on the cell, or none.
    Ref<BattleBuildingObject> GetBuildingObject(GridCell g) const;
    /// The registered battle buildings, in list order.
    std::vector<Ref<BattleBuildingObject>> GetBuildingObjects() const;
    void HideBuildingObjects();
    void SetObjectSelectionEnable(bool flag);
    /// Destroys every registered object.
    void DebugAllErase();
    /// The battle grid keeps no filled cells.
    void ChangeGridFilledArray(const Ref<GridableObject>&, bool) {}

protected:
    void Awake() override;

private:
    /// The diamond's size in background units plus one screen at the current zoom.
    void UpdateBoundingBox();
    /// The view's clip, middle and pixel scale for the screen as it is now.
    void FitToScreen();
    void UpdateAutoScroll();
    void UpdateMainState();
    /// Moves a view centre that lies beyond an edge of the diamond, pushed out by a margin, onto that edge.
    void KeepViewOverMap();
    Vector2 ScreenSize() const;
    Vector4 ClipRange() const;

    Ref<UIDraggablePanel> m_DraggablePanel;
    Ref<Panel> m_RistrictPanel;
    Ref<SceneObject> m_zoomRoot;
    Ref<SceneObject> m_bgScaleRoot;
    Ref<Sprite> m_BGSprite;

    eState m_State = eState::Setup;
    Vector2 m_ScreenCenter{0};
    bool m_bDamping = false;
    bool m_calibration = false;
    int m_gridX = 0;
    int m_gridY = 0;
    Vector2 m_xAxis{0};
    Vector2 m_yAxis{0};
    Vector2 m_thickness{0};
    float m_boundingBoxW = 0;
    float m_boundingBoxH = 0;
    Vector2 m_posOrigin{0};
    Vector2 m_gridSideSize{0};
    MapProjection m_projection;
    /// The screen size that the view was last fitted to.
    Vector2 m_FittedScreen{0};
    std::optional<std::vector<Ref<GridableObject>>> m_ObjectList;
    bool m_bDragGesture = false;
    bool m_bPinchGesture = false;
    float m_InitialScale = 1;
    Vector2 m_TotalScroll{0};
    float m_ScrollTime = 0.1f;
    float m_CurrentScrollTime = 0;
    bool m_noClipAdjust = false;
};

}  // namespace tw
