#pragma once

#include "engine/Component.h"

namespace tw {

class Label;

/// Runs the label on its object across the screen from left to right, 5 units a frame, and starts it over at the left.
class TextSpeedChecker : public Component {
    COMPONENT(TextSpeedChecker, Component);

public:
    static constexpr float kStep = 5;
    static constexpr float kEdge = 800;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Label> m_Label;
};

}  // namespace tw
