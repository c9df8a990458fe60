#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "game/core/scene/ClassExtensions.h"

namespace tw {

class UIDraggablePanel;

/// Lets the player pick an item of a list up with a long press, drag a copy of it over the list and drop it on another
/// item to swap their data. Near the left or right edge of the screen the list scrolls by itself. The owning screen
/// starts and ends the swap and decides with onEndSwapItemCallback whether a swap is refused.
class SwapManager : public Component {
    COMPONENT(SwapManager, Component);

public:
    enum class eState { eNone, eStart, eSwapItem, eSwapItemError, eEnd };

    /// The screen rectangle in pixels from the lower left; its right and top edges lie outside it.
    struct Area {
        float x = 0, y = 0, width = 0, height = 0;
        bool Contains(Vector2 point) const {
            return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
        }
    };

    eState state() const { return m_State; }
    /// The copy that follows the finger, while a drag runs.
    const Ref<SceneObject>& dragObject() const { return m_DragObject; }
    bool swapped = false;
    Area leftArea() const { return m_LeftArea; }
    Area rightArea() const { return m_RightArea; }

    std::function<void()> onStartSwapCallback;
    std::function<void()> onEndSwapCallback;
    /// True refuses the swap.
    std::function<bool()> onEndSwapItemCallback;
    std::function<void()> onEndSwapItemErrorCallback;

    /// Copies the item under `parent` (its own parent when empty) where it stands, on the high UI layer; a sort
    /// order above 0 gives the copy a panel of its own.
    void OnStartSwap(const Ref<SceneObject>& selectItem, int panelSortOrder, Ref<SceneObject> parent, bool resetScale);

    /// Swaps the elements of two rows, each taking a copy of the other's, unless the test refuses.
    template <class T>
    void SwapItem(std::vector<T>& source, std::vector<T>& dest) {
        m_State = eState::eSwapItem;
        if (onStartSwapCallback) onStartSwapCallback();
        Exchange(source, dest);
        if (onEndSwapItemCallback && onEndSwapItemCallback() && onEndSwapItemErrorCallback) {
            onEndSwapItemErrorCallback();
        }
    }
    /// Swaps them back.
    template <class T>
    void SwapItemError(std::vector<T>& source, std::vector<T>& dest) {
        m_State = eState::eSwapItemError;
        if (onStartSwapCallback) onStartSwapCallback();
        Exchange(source, dest);
    }

    void OnEndSwap();
    /// Ends the drag, whatever `pause` says.
    void OnApplicationPauseProc(bool) { OnEndSwap(); }

protected:
    void Awake() override;
    void Update() override;
    virtual void UpdateDragObject();

private:
    template <class T>
    static void Exchange(std::vector<T>& source, std::vector<T>& dest) {
        for (size_t i = 0; i < source.size() && i < dest.size(); ++i) {
            T former = ClassExtensions::Clone(source[i]);
            source[i] = ClassExtensions::Clone(dest[i]);
            dest[i] = std::move(former);
        }
    }

    void ScrollAtEdges();
    /// Whether the list's content shows its right or its left end.
    bool IsAtRightEnd() const;
    bool IsAtLeftEnd() const;
    void Scroll(float distance);
    void SnapBack();

    Ref<SceneObject> m_DragObject;
    Vector3 m_DragScale{1, 1, 0};
    /// The list's draggable panel.
    Ref<UIDraggablePanel> m_List;
    Ref<SceneObject> m_Arrow;
    float m_ScrollScale = 0.1f;
    Ref<SceneObject> m_SelectItem;
    eState m_State = eState::eNone;
    Area m_LeftArea;
    Area m_RightArea;
    bool m_ExecRestrictWithinBounds = false;
};

}  // namespace tw
