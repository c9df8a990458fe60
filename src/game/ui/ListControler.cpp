#include "game/ui/ListControler.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "game/core/screens/TutorialFlow.h"
#include "widgets/Panel.h"
#include "widgets/ScreenFit.h"
#include "widgets/ScrollBar.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

/// The one step of the tutorial in which lists may be dragged.
constexpr int kTutorialTouchPartner = 267;
/// Content this far beyond an edge of the clip counts as hidden there.
constexpr float kEndTolerance = 5;
constexpr float kSmallestBar = 0.01f;
constexpr float kLargestBar = 0.5f;

bool IsListFrozenByTutorial() {
    return TutorialFlow::Instance && TutorialFlow::Instance->GetState() != kTutorialTouchPartner;
}

struct ClipEdges {
    float centreX, centreY, halfWidth, halfHeight;
};

// A clip that does not clip along an axis stands for the whole screen along it.
ClipEdges EdgesOf(UIDraggablePanel& panel) {
    const Vector4 clip = panel.GetPanel() ? panel.GetPanel()->ClipRange() : Vector4(0);
    const float width = clip.z != 0 ? clip.z : static_cast<float>(Screen::Width());
    const float height = clip.w != 0 ? clip.w : static_cast<float>(Screen::Height());
    return {clip.x, clip.y, width * 0.5f, height * 0.5f};
}

bool IsNearlyZero(float value) {
    return std::abs(value) < 1e-5f;
}

}  // namespace

DEFINE_COMPONENT(ListControler) {
    BINDS(m_DraggablePanel);
    SETTINGS(m_ScrollBar, m_bRoopEnabled, m_bHorizontalScalewAdjust, m_externalScroll, m_Padding);
}

// ---- Set-up ----

void ListControler::SetupRoop(int dataNum, int cellNum, int cellHeight, int cellMaxPerLine, int changeOffset,
                              Vector4 clipRange, ScrollType eScrollType) {
    m_CellNum = cellNum;
    m_CellHeight = cellHeight;
    m_ChangeOffset = changeOffset;
    m_ClipRange = clipRange;
    m_CellMaxPerLine = cellMaxPerLine;
    m_eScrollType = eScrollType;
    m_CellLineNum = LineCount(cellNum, cellMaxPerLine);
    const int dataLineNum = LineCount(dataNum, cellMaxPerLine);
    m_MaxLoopNum = std::max(0, dataLineNum - m_CellLineNum);
    ResetLoop();
    m_SaveScrollValue = m_CurrentScrollValue;
    m_TotalScrollValue = static_cast<float>(dataLineNum * cellHeight) - clipRange.w + m_Padding.top + m_Padding.bottom;
    if (!m_DraggablePanel) return;
    // The recycled cells show only part of the data, so the list, not the cells, says whether there is more to
    // scroll to.
    m_DraggablePanel->DecideScrollBars(m_TotalScrollValue > 0);
    m_DraggablePanel->InitializeFit(static_cast<float>(cellHeight));
    if (m_ScrollBar) SetupScrollBar(dataLineNum);
    // While the tutorial runs, every list is frozen but in the step that asks for a drag.
    m_DraggablePanel->SetEnabled(!IsListFrozenByTutorial());
}

void ListControler::SetupScrollBar(int dataLineNum) {
    m_ScrollBar->SetActive(false);
    if (m_TotalScrollValue <= 0) return;
    m_ScrollBar->SetActive(true);
    m_BarSize = std::clamp(m_ClipRange.w / static_cast<float>(dataLineNum * m_CellHeight), 0.0f, kLargestBar);
    m_ScrollBar->SetBarSize(m_BarSize);
}

void ListControler::ResetLoop() {
    if (!m_DraggablePanel) return;
    m_DraggablePanel->SetCurrentMomentum(Vector3(0));
    m_DraggablePanel->ResetPosition();
    m_CurrentLoopNum = 0;
    m_CurrentScrollValue = 0;
    m_OldClipCenter = m_ClipRange.y;
    ResetScrollBar();
    SetSpring(true);
}

void ListControler::ResetScrollBar() {
    if (m_ScrollBar) m_ScrollBar->SetValue(0);
}

void ListControler::SetSpring(bool spring) {
    m_DraggablePanel->restrictWithinPanel = spring;
    m_DraggablePanel->dragEffect =
        spring ? UIDraggablePanel::DragEffect::MomentumAndSpring : UIDraggablePanel::DragEffect::Momentum;
}

// ---- Following the panel ----

Vector4 ListControler::ClipNow() const {
    return m_DraggablePanel->GetPanel()->ClipRange();
}

float ListControler::MoveScale() const {
    return m_bHorizontalScalewAdjust ? HorizontalScaleAdjuster::CalcScale(false, 1, 0) : 1;
}

void ListControler::MovePanel(Vector3 distance) {
    m_DraggablePanel->MoveRelative(distance);
}

void ListControler::Update() {
    if (!m_bRoopEnabled || !m_DraggablePanel || !m_DraggablePanel->GetPanel() || m_TotalScrollValue == 0) return;
    FollowFromRest();
    const Vector4 clip = ClipNow();
    if (m_eScrollType == ScrollType::eHorizontal) {
        // While the snap to a cell runs, its own steps are the scrolling.
        if (m_DraggablePanel->IsStartFit() || m_DraggablePanel->IsFinishedFit()) {
            m_CurrentScrollValue += m_DraggablePanel->GetOffsetFit().x;
            Roop();
            m_OldClipCenter = ClipNow().x;
            return;
        }
        m_CurrentScrollValue += clip.x - m_OldClipCenter;
    } else if (!m_bExclusiveFlag) {
        m_CurrentScrollValue -= clip.y - m_OldClipCenter;
    }
    UpdateScrollBar();
    Roop();
    // Read after Roop, whose jumps are no scrolling.
    const Vector4 after = ClipNow();
    m_OldClipCenter = m_eScrollType == ScrollType::eHorizontal ? after.x : after.y;
    SetSpring(!(kSpringMargin < m_CurrentScrollValue && m_CurrentScrollValue < m_TotalScrollValue - kSpringMargin));
    m_bExclusiveFlag = false;
    m_SaveScrollValue = m_CurrentScrollValue;
}

// The clip rests where the content's bounds put it, which is seldom where the clip range given to SetupRoop is centred,
// and screens put the panel back at rest again once they have laid their cells out. The scrolling counts from where the
// panel last came to rest, so that no reset is taken for a scroll and the thumb of a list opened at its top is at the
// top; a move after the reset, such as a screen's return to the place it kept, still counts.
void ListControler::FollowFromRest() {
    const int resets = m_DraggablePanel->ResetCount();
    if (resets == m_seenPanelResets) return;
    m_seenPanelResets = resets;
    const Vector2 rest = m_DraggablePanel->RestingClipCentre();
    m_OldClipCenter = m_eScrollType == ScrollType::eHorizontal ? rest.x : rest.y;
}

void ListControler::UpdateScrollBar() {
    if (!m_ScrollBar) return;
    const float scale = MoveScale();
    const float value = m_CurrentScrollValue / m_TotalScrollValue / scale;
    float size = m_BarSize;
    // Pulled past an end, the thumb shrinks as the content does.
    if (value < 0) {
        size = std::max(kSmallestBar, m_BarSize * (1 - (-m_CurrentScrollValue) / (m_ClipRange.w * scale)));
    } else if (value > 1) {
        size = std::max(kSmallestBar,
                        m_BarSize * (1 - (m_CurrentScrollValue - m_TotalScrollValue) / (m_ClipRange.w * scale)));
    }
    m_ScrollBar->SetBarSize(size);
    m_ScrollBar->SetValue(value);
    if (m_externalScroll && (value <= 0 || value >= 1)) m_DraggablePanel->RestrictWithinBounds(false);
    m_externalScroll = false;
}

// ---- Turning lines ----

void ListControler::Roop() {
    if (m_MaxLoopNum < 1) return;
    const float scale = MoveScale();
    const bool moved = m_eScrollType == ScrollType::eVertical ? StepVertical(scale) : StepHorizontal(scale);
    if (!moved) return;
    UpdateCell();
    m_DraggablePanel->InvalidateBounds();
}

bool ListControler::StepVertical(float scale) {
    const auto height = static_cast<float>(m_CellHeight);
    const auto offset = static_cast<float>(m_ChangeOffset);
    bool moved = false;
    if (ClipNow().y > offset && m_CurrentLoopNum > 0) {
        while (ClipNow().y > offset && m_CurrentLoopNum > 0) {
            MovePanel({0, height * scale, 0});
            --m_CurrentLoopNum;
            moved = true;
        }
        return moved;
    }
    while (ClipNow().y < offset - height && m_CurrentLoopNum < m_MaxLoopNum) {
        MovePanel({0, -height * scale, 0});
        ++m_CurrentLoopNum;
        moved = true;
    }
    return moved;
}

bool ListControler::StepHorizontal(float scale) {
    if (m_DraggablePanel->IsFinishedFit()) {
        m_DraggablePanel->ResetFinishedFit();
        return false;
    }
    if (m_MaxLoopNum >= 3) return StepHorizontalOnce(scale);
    const auto width = static_cast<float>(m_CellHeight);
    const auto offset = static_cast<float>(m_ChangeOffset);
    bool moved = false;
    if (-ClipNow().x > offset && m_CurrentLoopNum > 0) {
        while (-ClipNow().x > offset && m_CurrentLoopNum > 0) {
            MovePanel({-width * scale, 0, 0});
            --m_CurrentLoopNum;
            moved = true;
        }
        return moved;
    }
    while (-ClipNow().x < offset - width && m_CurrentLoopNum < m_MaxLoopNum) {
        MovePanel({width * scale, 0, 0});
        ++m_CurrentLoopNum;
        moved = true;
    }
    return moved;
}

// A long horizontal list turns at most one line a frame, in the direction of the scrolling since the last frame.
bool ListControler::StepHorizontalOnce(float scale) {
    const auto width = static_cast<float>(m_CellHeight);
    const float clipX = ClipNow().x;
    if (m_CurrentScrollValue < m_SaveScrollValue) {
        if (m_CurrentLoopNum < 1) {
            m_CurrentLoopNum = 0;
            return false;
        }
        if (!(static_cast<float>(m_ChangeOffset) < -clipX)) return false;
        MovePanel({-width * scale, 0, 0});
        --m_CurrentLoopNum;
        return true;
    }
    if (m_CurrentScrollValue > m_SaveScrollValue) {
        if (m_CurrentLoopNum >= m_MaxLoopNum) {
            m_CurrentLoopNum = m_MaxLoopNum;
            return false;
        }
        if (!(clipX > 2)) return false;
        MovePanel({width * scale, 0, 0});
        ++m_CurrentLoopNum;
        return true;
    }
    return false;
}

// ---- The scroll bar ----

void ListControler::SetPosScrollBar(float setValue) {
    if (m_bExclusiveFlag) return;
    m_bExclusiveFlag = true;
    ResetLoop();
    if (setValue < kJumpToStart) return;
    m_CurrentScrollValue = (m_TotalScrollValue + kJumpOvershoot) * setValue;
    Roop();
    m_DraggablePanel->ResetPosition();
    m_DraggablePanel->SetPos({0, m_CurrentScrollValue, 0});
    m_OldClipCenter = m_ClipRange.y;
}

float ListControler::GetPosScrollBar() const {
    return m_ScrollBar ? m_ScrollBar->Value() : 0;
}

// ---- Ends ----

bool ListControler::IsTopEnd(UIDraggablePanel& panel) {
    if (IsNearlyZero(panel.scale.y)) return true;
    const ClipEdges clip = EdgesOf(panel);
    const Rect bounds = panel.Bounds();
    return !(bounds.y + bounds.height > clip.centreY + clip.halfHeight + kEndTolerance);
}

bool ListControler::IsBottomEnd(UIDraggablePanel& panel) {
    if (IsNearlyZero(panel.scale.y)) return true;
    const ClipEdges clip = EdgesOf(panel);
    return !(panel.Bounds().y < clip.centreY - clip.halfHeight - kEndTolerance);
}

bool ListControler::IsRightEnd(UIDraggablePanel& panel) {
    if (IsNearlyZero(panel.scale.x)) return true;
    const ClipEdges clip = EdgesOf(panel);
    return !(panel.Bounds().x < clip.centreX - clip.halfWidth - kEndTolerance);
}

bool ListControler::IsLeftEnd(UIDraggablePanel& panel) {
    if (IsNearlyZero(panel.scale.x)) return true;
    const ClipEdges clip = EdgesOf(panel);
    const Rect bounds = panel.Bounds();
    return !(bounds.x + bounds.width > clip.centreX + clip.halfWidth + kEndTolerance);
}

bool ListControler::IsTopEnd() const {
    return !m_DraggablePanel || IsTopEnd(*m_DraggablePanel);
}

bool ListControler::IsBottomEnd() const {
    return !m_DraggablePanel || IsBottomEnd(*m_DraggablePanel);
}

}  // namespace tw
