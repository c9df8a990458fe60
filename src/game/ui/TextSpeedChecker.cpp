/*
 * Looks up the label once at start, then moves its object a fixed step each update, wrapping past
 * the edge.
 */
#include "game/ui/TextSpeedChecker.h"

#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(TextSpeedChecker) {}

void TextSpeedChecker::Start() {
    m_Label = GetComponent<Label>();
}

void TextSpeedChecker::Update() {
    if (!m_Label) return;
    SceneObject& object = *m_Label->Object();
    const float x = object.LocalPosition().x + kStep;
    object.SetLocalPosX(x > kEdge ? -kEdge : x);
}

}  // namespace tw
