// The two arrows that tell that a list has more above and below it (or, sideways, to the left and right).
#pragma once

#include "engine/Component.h"

namespace tw {

class ListControler;
class UIDraggablePanel;

class ListArrowController : public Component {
    COMPONENT(ListArrowController, Component);

public:
    enum class ScrollMode { TopBottom, LeftRight };

    /// Shows the controller and both arrows; Hide hides the controller alone.
    void Disp();
    void Hide();
    /// Disp, or hides the controller with both arrows, as a list does that fits its frame.
    void Show(bool shown);
    void DispTop() { m_TopObject->SetActive(true); }
    void DispBottom() { m_BottomObject->SetActive(true); }
    void HideTop() { m_TopObject->SetActive(false); }
    void HideBottom() { m_BottomObject->SetActive(false); }
    void SetTopPos(Vector3 localPos) { m_TopObject->SetLocalPosition(localPos); }
    void SetBottomPos(Vector3 localPos) { m_BottomObject->SetLocalPosition(localPos); }

protected:
    /// An arrow changes only when two late updates in a row disagree with it, so the spring at an end does not make
    /// it flicker.
    void LateUpdate() override;

private:
    /// Whether the list has reached its top (or left) end, and its bottom (or right) end.
    bool IsTopReached() const;
    bool IsBottomReached() const;
    static void Follow(SceneObject& arrow, bool show, bool& lateFlag);

    Ref<SceneObject> m_TopObject;
    Ref<SceneObject> m_BottomObject;
    Ref<UIDraggablePanel> m_DraggeblePanel;
    bool m_bLateFlgTop = false;
    bool m_bLateFlgBottom = false;
    Ref<ListControler> m_ListControler;
    ScrollMode m_ScrollMode = ScrollMode::TopBottom;
};
ENUM_NAMES(ListArrowController::ScrollMode, TopBottom, LeftRight);

}  // namespace tw
