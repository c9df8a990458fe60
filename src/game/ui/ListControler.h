#pragma once

#include "engine/Component.h"

namespace tw {

class ScrollBar;
class UIDraggablePanel;

/// The base of the scrolling lists that show many data lines with a small, fixed set of cells. It follows the clip
/// centre of its draggable panel, turns the distance scrolled into a loop number (the cell lines that the list has
/// moved past), keeps the scroll bar in step, and lets the panel spring back only near the two ends.
///
/// With this base the panel is kept within one cell line: when it passes a line the whole content jumps back by a cell
/// and the subclass fills every cell again in UpdateCell, cell i with data index GetCurrentLoopNum() x per line + i.
class ListControler : public Component {
    COMPONENT(ListControler, Component);

public:
    enum class ScrollType { eVertical, eHorizontal };

    /// Added to the scrollable length.
    struct Padding {
        float top = 0;
        float bottom = 0;

        FIELDS(top, bottom);
    };

    /// Prepares the list for `dataNum` items; call it after filling the data and whenever the data changes. `clipRange`
    /// is the panel's clip (centre x, centre y, width, height), and `changeOffset` the clip centre at which lines turn.
    /// `cellMaxPerLine` is at least 1.
    virtual void SetupRoop(int dataNum, int cellNum, int cellHeight, int cellMaxPerLine, int changeOffset,
                           Vector4 clipRange, ScrollType eScrollType);
    /// Back to the start.
    virtual void ResetLoop();
    /// Turns lines as far as the clip centre has gone.
    virtual void Roop();
    /// Fills every cell from the loop number.
    virtual void UpdateCell() {}
    /// Jumps to a place of the scroll bar, from 0 to 1, as the bar's handlers ask. For vertical lists.
    virtual void SetPosScrollBar(float setValue);

    int GetCurrentLoopNum() const { return m_CurrentLoopNum; }
    int GetMaxLoopNum() const { return m_MaxLoopNum; }
    float GetPosScrollBar() const;
    float GetScrollValue() const { return m_CurrentScrollValue; }
    float GetTotalScrollValue() const { return m_TotalScrollValue; }
    Ref<UIDraggablePanel> GetDraggablePanel() const { return m_DraggablePanel; }

    bool IsTopEndFromScrollValue() const { return m_CurrentScrollValue < kEndMargin; }
    bool IsBottomEndFromScrollValue() const { return m_TotalScrollValue < m_CurrentScrollValue + kEndMargin; }

    /// Whether nothing of the panel's content lies more than 5 units beyond that edge of its clip.
    static bool IsTopEnd(UIDraggablePanel& panel);
    static bool IsBottomEnd(UIDraggablePanel& panel);
    /// Nothing hidden on the left, and on the right.
    static bool IsRightEnd(UIDraggablePanel& panel);
    static bool IsLeftEnd(UIDraggablePanel& panel);
    bool IsTopEnd() const;
    bool IsBottomEnd() const;

    /// The number of lines that `count` items fill at `perLine` a line.
    static int LineCount(int count, int perLine) { return count < 1 ? 0 : (count - 1) / perLine + 1; }

protected:
    static constexpr float kEndMargin = 3;
    /// The panel springs back only this close to an end.
    static constexpr float kSpringMargin = 10;
    /// A jump to the scroll bar goes this far beyond the end.
    static constexpr float kJumpOvershoot = 10;
    static constexpr float kJumpToStart = 0.05f;

    void Update() override;
    void SetupScrollBar(int dataLineNum);
    void UpdateScrollBar();
    /// The horizontal UI scale, when the list follows it.
    float MoveScale() const;
    Vector4 ClipNow() const;
    void MovePanel(Vector3 distance);
    /// Springs at the ends only.
    void SetSpring(bool spring);
    void ResetScrollBar();

    Ref<UIDraggablePanel> m_DraggablePanel;
    Ref<ScrollBar> m_ScrollBar;
    int m_MaxLoopNum = 0;
    int m_CurrentLoopNum = 0;
    int m_CellNum = 0;
    int m_CellHeight = 100;
    int m_ChangeOffset = 0;
    int m_CellLineNum = 0;
    int m_CellMaxPerLine = 1;
    bool m_bRoopEnabled = true;
    bool m_bHorizontalScalewAdjust = false;
    bool m_bExclusiveFlag = false;
    Vector4 m_ClipRange{0};
    float m_TotalScrollValue = 0;
    float m_OldClipCenter = 0;
    float m_BarSize = 0;
    float m_CurrentScrollValue = 0;
    float m_SaveScrollValue = 0;
    bool m_externalScroll = false;
    /// The panel's resets that the scrolling has counted from.
    int m_seenPanelResets = 0;
    ScrollType m_eScrollType = ScrollType::eVertical;
    Padding m_Padding;

private:
    void FollowFromRest();
    bool StepVertical(float scale);
    bool StepHorizontal(float scale);
    bool StepHorizontalOnce(float scale);
};

ENUM_NAMES(ListControler::ScrollType, eVertical, eHorizontal);

}  // namespace tw
