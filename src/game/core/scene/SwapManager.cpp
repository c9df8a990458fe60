/*
 * Carries one drag from OnStartSwap to OnEndSwap. The start clones the chosen item and keeps both;
 * each Update places the clone between the item and the pointer, and scrolls the list while the
 * pointer is in a side strip of the screen. The end tells the owner, destroys the clone and clears
 * both references, which stops the per-frame work. The exchange of data is separate, in the
 * header's templates.
 */
#include "game/core/scene/SwapManager.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/core/clsCommonDefine.h"
#include "widgets/Panel.h"
#include "widgets/Tweens.h"
#include "widgets/UIDraggablePanel.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

constexpr float kEdgeShare = 0.2f;
/// Units within which the content counts as at its end.
constexpr float kEndTolerance = 0.5f;

float ClampedLerp(float from, float to, float rate) {
    return from + (to - from) * Clamp01(rate);
}

}  // namespace

DEFINE_COMPONENT(SwapManager) {
    SETTINGS(m_DragScale, m_List, m_Arrow, m_ScrollScale);
}

void SwapManager::Awake() {
    const Vector2 screen = Screen::Size();
    // On a screen 1000 pixels wide the strips are 0 to 200 and 800 to 1000. They are measured
    // once, here.
    m_LeftArea = {0, 0, kEdgeShare * screen.x, screen.y};
    m_RightArea = {(1 - kEdgeShare) * screen.x, 0, kEdgeShare * screen.x, screen.y};
}

void SwapManager::OnStartSwap(const Ref<SceneObject>& selectItem, int panelSortOrder, Ref<SceneObject> parent,
                              bool resetScale) {
    if (!parent) parent = selectItem->Parent();
    m_SelectItem = selectItem;
    m_DragObject = selectItem->Clone(parent);
    m_DragObject->SetPosition(selectItem->Position());
    m_DragObject->SetLayerRecursively(clsCommonDefine::UiHeightGame);
    if (panelSortOrder > 0) {
        const Ref<Panel> panel = m_DragObject->GetComponent<Panel>() ? m_DragObject->GetComponent<Panel>()
                                                                     : m_DragObject->AddComponent<Panel>();
        panel->SetDepth(panelSortOrder);
    }
    if (resetScale) {
        for (const Ref<TweenScale>& tween :
             m_DragObject->GetComponentsInChildren<TweenScale>(Search::IncludeInactive)) {
            tween->Object()->SetLocalScale(Vector3(1));
        }
    }
    // The original no longer takes the drag itself; OnEndSwap switches its DragPanelContents back
    // on.
    if (const auto drag = selectItem->GetComponent<DragObject>()) drag->SetEnabled(false);
    if (const auto contents = selectItem->GetComponent<DragPanelContents>()) contents->SetEnabled(false);
    Ref<DragObject> drag = m_DragObject->GetComponent<DragObject>();
    if (!drag) drag = m_DragObject->AddComponent<DragObject>();
    drag->target = m_DragObject;
    drag->SetEnabled(true);
    m_State = eState::eStart;
}

void SwapManager::OnEndSwap() {
    // Runs before the clean-up, so the callback can still read dragObject().
    if (onEndSwapCallback) onEndSwapCallback();
    if (m_DragObject) m_DragObject->Destroy();
    m_DragObject = nullptr;
    if (const auto contents = ComponentOf<DragPanelContents>(m_SelectItem)) contents->SetEnabled(true);
    m_SelectItem = nullptr;
    m_State = eState::eEnd;
}

void SwapManager::Update() {
    UpdateDragObject();
    if (m_DragObject) ScrollAtEdges();
}

void SwapManager::UpdateDragObject() {
    if (!m_SelectItem || !m_DragObject) return;
    const Vector3 pointer = UIRoot::ScreenToWorld(Input::PointerPosition());
    const Vector3 item = m_SelectItem->Position();
    // A drag scale of 1 follows the pointer and 0 stays at the item: from item x 10 and pointer x
    // 30, a scale of 0.5 gives 20.
    m_DragObject->SetPosition(
        {ClampedLerp(item.x, pointer.x, m_DragScale.x), ClampedLerp(item.y, pointer.y, m_DragScale.y), 0});
}

// The deeper the pointer sits in an edge, the faster the list moves.
void SwapManager::ScrollAtEdges() {
    if (!m_List) return;
    const Vector2 pointer = Input::PointerPosition();
    if (m_LeftArea.Contains(pointer)) {
        if (!IsAtRightEnd()) {
            // With a strip of 0 to 200 and a scroll scale of 0.1, a pointer at 50 moves the
            // content right by 15 in this frame.
            Scroll(m_ScrollScale * (m_LeftArea.x + m_LeftArea.width - pointer.x));
        } else if (m_ExecRestrictWithinBounds) {
            SnapBack();
        }
    }
    if (m_RightArea.Contains(pointer)) {
        if (!IsAtLeftEnd()) {
            Scroll(-m_ScrollScale * (pointer.x - m_RightArea.x));
        } else if (m_ExecRestrictWithinBounds) {
            SnapBack();
        }
    }
}

void SwapManager::Scroll(float distance) {
    m_List->MoveRelative({distance, 0, 0});
    // Arms a single SnapBack for when the end shows; without the flag the edge checks would call
    // it in every frame there.
    m_ExecRestrictWithinBounds = true;
}

void SwapManager::SnapBack() {
    m_List->RestrictWithinBounds(true);
    m_ExecRestrictWithinBounds = false;
}

// Moving the content right shows its left part, so scrolling from the left edge stops once the left end shows.
bool SwapManager::IsAtRightEnd() const {
    const Rect clip = m_List->GetPanel()->ClipRect();
    // With the clip's left edge at -400, content starting at -400.3 already counts, as the limit
    // is -400.5.
    return m_List->Bounds().x >= clip.x - kEndTolerance;
}

bool SwapManager::IsAtLeftEnd() const {
    const Rect clip = m_List->GetPanel()->ClipRect();
    const Rect content = m_List->Bounds();
    // Content narrower than the clip can satisfy both end tests, and then neither strip scrolls.
    return content.x + content.width <= clip.x + clip.width + kEndTolerance;
}

}  // namespace tw
