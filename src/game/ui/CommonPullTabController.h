#pragma once

#include "engine/Component.h"

namespace tw {

class Button;

/// A drawer with a tab that is dragged along a straight track between a closed and an opened place, or tapped. On
/// release it finishes the move by itself, faster every frame, in the direction of the last finger movement. Its
/// contents are hidden while it is closed. During a battle turn it takes no touches.
class CommonPullTabController : public Component {
    COMPONENT(CommonPullTabController, Component);

public:
    /// The speed that the drawer gains each frame of its own move, in units a frame.
    static constexpr float kAcceleration = 15;

    /// While the drawer moves by itself it tells the state it leaves, and afterwards the state it reached.
    bool isOpened = false;
    bool dragging = false;
    bool autoProcessing = false;

    void Open();
    /// Ignored while the drawer moves by itself, unless forced.
    void Close(bool force);
    void CloseImmediate();
    void ChangeState();

    void OnClickTab();
    void OnDragTab();
    void OnReleaseButton();

    /// Moves by `delta` within the track; false once an end is reached.
    bool Move(Vector2 delta);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// A battle turn is playing out.
    static bool IsGuarded();
    void ShowContents();
    void Release();

    Ref<Button> m_pullTab;
    Ref<SceneObject> m_pullObject;
    Ref<SceneObject> m_contentsRoot;
    Vector2 m_closedPos{0};
    Vector2 m_openedPos{0};
    Ref<SceneObject> m_pullObjectTransform;
    Vector2 m_openDir{0};
    Vector2 m_delta{0};
    float m_fullDistance = 0;
};

}  // namespace tw
