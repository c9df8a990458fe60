// The tweeners. Each runs from `from` to `to`, and each Begin runs from the present value to the given one.
#pragma once

#include <vector>

#include "widgets/UITweener.h"

namespace tw {

class UIDraggablePanel;

/// Fades the panel on its object, or else the widget. An object with neither gets a panel.
class TweenAlpha : public UITweener {
    COMPONENT(TweenAlpha, UITweener);

public:
    float from = 1, to = 1;

    float Value() const;
    void SetValue(float alpha);
    static Ref<TweenAlpha> Begin(const Ref<SceneObject>& object, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Colours the widget on its object, or else all widgets below.
class TweenColor : public UITweener {
    COMPONENT(TweenColor, UITweener);

public:
    Color from, to;

    static Ref<TweenColor> Begin(const Ref<SceneObject>& object, float duration, Color color);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class TweenPosition : public UITweener {
    COMPONENT(TweenPosition, UITweener);

public:
    Vector3 from{0}, to{0};

    static Ref<TweenPosition> Begin(const Ref<SceneObject>& object, float duration, Vector3 localPosition);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Blends Euler angles, so from 0 to 360 is a whole turn.
class TweenRotation : public UITweener {
    COMPONENT(TweenRotation, UITweener);

public:
    Vector3 from{0}, to{0};

    static Ref<TweenRotation> Begin(const Ref<SceneObject>& object, float duration, Vector3 degrees);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class TweenScale : public UITweener {
    COMPONENT(TweenScale, UITweener);

public:
    Vector3 from{1}, to{1};

    static Ref<TweenScale> Begin(const Ref<SceneObject>& object, float duration, Vector3 localScale);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Moves, turns and scales its object from one object's place to another's. Without `from` it starts where it stands.
class TweenTransform : public UITweener {
    COMPONENT(TweenTransform, UITweener);

public:
    Ref<SceneObject> from, to;

    static Ref<TweenTransform> Begin(const Ref<SceneObject>& object, float duration, const Ref<SceneObject>& target);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static Pose PoseOf(const SceneObject& object);

    std::optional<Pose> m_origin;
};

/// The field of view of the camera on its object.
class TweenFieldOfView : public UITweener {
    COMPONENT(TweenFieldOfView, UITweener);

public:
    float from = 45, to = 45;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// The orthographic size of the camera on its object.
class TweenCameraSize : public UITweener {
    COMPONENT(TweenCameraSize, UITweener);

public:
    float from = 1, to = 1;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// The volume of the audio source on its object.
class TweenVolume : public UITweener {
    COMPONENT(TweenVolume, UITweener);

public:
    float from = 0, to = 1;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// The clip rectangle of the panel on its object.
class TweenClipingSize : public UITweener {
    COMPONENT(TweenClipingSize, UITweener);

public:
    Vector4 from{1}, to{1};

    static Ref<TweenClipingSize> Begin(const Ref<SceneObject>& object, float duration, Vector4 clipRange);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

/// Scrolls a draggable panel.
class TweenDragAmount : public UITweener {
    COMPONENT(TweenDragAmount, UITweener);

public:
    Vector3 from{0}, to{0};

    /// Keeps both ends as they are.
    static Ref<TweenDragAmount> Begin(const Ref<SceneObject>& object, float duration);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    Ref<UIDraggablePanel> m_DraggablePanel;
};

/// One value that a MaltiTweenMaster drives.
class MaltiTweenSlave : public Component {
    COMPONENT(MaltiTweenSlave, Component);

public:
    virtual void OnUpdate(float factor) = 0;
};

/// Drives several values from one timeline.
class MaltiTweenMaster : public UITweener {
    COMPONENT(MaltiTweenMaster, UITweener);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    std::vector<Ref<MaltiTweenSlave>> m_SlaveAllay;
};

/// Fades the panel on its object, or else every widget of its tree.
class MaltiTweenAlpha : public MaltiTweenSlave {
    COMPONENT(MaltiTweenAlpha, MaltiTweenSlave);

public:
    float from = 1, to = 1;

    void OnUpdate(float factor) override;
};

class MaltiTweenPosition : public MaltiTweenSlave {
    COMPONENT(MaltiTweenPosition, MaltiTweenSlave);

public:
    Vector3 from{0}, to{0};

    void OnUpdate(float factor) override;
};

class MaltiTweenScale : public MaltiTweenSlave {
    COMPONENT(MaltiTweenScale, MaltiTweenSlave);

public:
    Vector3 from{0}, to{0};

    void OnUpdate(float factor) override;
};

}  // namespace tw
