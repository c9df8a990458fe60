// The developer tools' immediate-mode GUI over the game's own drawing: the GUI's triangles go into the frame's draw
// list on a layer of their own, which a camera of the tools' scene draws over everything else. Only the driver and the
// tests link the tools; the shipped client has none of them.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace tw {

/// A component that draws with the GUI. Each frame, after the frame's updates, the host calls OnGUI of every enabled
/// one of them in the order in which they woke.
class DevGuiComponent : public Component {
    COMPONENT(DevGuiComponent, Component);

public:
    virtual void OnGUI() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Runs the GUI: feeds it the pointer, the wheel and the screen's size, starts its frame, lets every DevGuiComponent
/// draw, and hands what they drew to the frame's drawing. One host at a time; it lives on the tools' scene.
class DevGuiHost : public Component {
    COMPONENT(DevGuiHost, Component);

public:
    /// The layer on which the GUI is drawn; the tools' camera draws it.
    static constexpr int kLayer = 30;
    /// The GUI's text size in pixels at a screen 640 pixels high.
    static constexpr float kFontSize = 18;

    static inline Ref<DevGuiHost> Instance;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace tw
