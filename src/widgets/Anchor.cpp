#include "widgets/Anchor.h"

#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(Anchor) {
    // The offset is taken from the file's position when it loads; listed so that a copy keeps it.
    SETTINGS(m_side, m_relativeOffset, m_offset);
}

DEFINE_COMPONENT(Stretch) {
    SETTINGS(m_mode, m_margin);
}

void Anchor::FinishLoading() {
    m_offset = Vector2(Object()->LocalPosition());
}

void Anchor::Place() {
    const Vector2 view = UIRoot::ViewSize();
    const Vector2 units = (PivotPoint(m_side) - Vector2(0.5f) + m_relativeOffset) * view + m_offset;
    SceneObject& object = *Object();
    // The UI cameras share one space, whose origin is the middle of the view.
    object.SetPosition({units * UIRoot::kUnit, object.Position().z});
}

void Stretch::Fit() {
    const Ref<Widget> widget = GetComponent<Widget>();
    if (!widget) return;
    const Ref<SceneObject> parent = Object()->Parent();
    const Vector2 parentScale = parent ? Vector2(parent->WorldScale()) : Vector2(1);
    if (parentScale.x == 0 || parentScale.y == 0) return;
    const Vector2 view = (UIRoot::ViewSize() - 2.0f * m_margin) * UIRoot::kUnit / glm::abs(parentScale);
    const Vector2 size = widget->Size();
    Vector2 fitted = view;
    switch (m_mode) {
        case StretchMode::Width: fitted.y = std::abs(size.y); break;
        case StretchMode::Height: fitted.x = std::abs(size.x); break;
        case StretchMode::Cover:
            if (size.x != 0 && size.y != 0) {
                const float grow = std::max(view.x / std::abs(size.x), view.y / std::abs(size.y));
                fitted = glm::abs(size) * grow;
            }
            break;
        default: break;
    }
    widget->SetSize({std::copysign(fitted.x, size.x), std::copysign(fitted.y, size.y)});
}

}  // namespace tw
