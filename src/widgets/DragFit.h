#pragma once

#include "engine/Math.h"

namespace tw {

class UIDraggablePanel;

/// Slides a draggable panel's content along x to the cell boundary that lies towards its base position.
class DragFit {
public:
    static constexpr float FIT_TIME = 0.2f;
    /// Content that is no farther than this from a boundary stays where it is.
    static constexpr float START_FIT_DIFF = 5;

    /// The panel owns this object.
    void SetDraggablePanel(UIDraggablePanel& panel);
    void SetCellHeight(float pitch) { m_CellHeight = pitch; }
    float GetCellHeight() const { return m_CellHeight; }
    void Initialize(Vector3 localPosition) { m_BaseLocalPosition = localPosition; }
    Vector3 GetBasePos() const { return m_BaseLocalPosition; }
    /// How far a position is from the boundary that it would slide to.
    float Remainder(Vector3 position) const;

    void Start(Vector3 source);
    void UpdateMain();
    void Off() { m_bStart = false; }
    bool IsStart() const { return m_bStart; }
    bool IsFinished() const { return m_bFinished; }
    void ResetFinished();
    /// The last step: the position before it less the position after it.
    Vector3 GetOffset() const { return m_Offset; }

private:
    bool m_bStart = false;
    bool m_bFinished = false;
    float m_fTimer = 0;
    Vector3 m_SrcPos{0}, m_DstPos{0}, m_CurrentPos{0};
    UIDraggablePanel* m_DraggablePanel = nullptr;
    Vector3 m_BaseLocalPosition{0};
    Vector3 m_Offset{0};
    float m_CellHeight = 0;
    Vector4 m_InitClipRange{0};
};

}  // namespace tw
