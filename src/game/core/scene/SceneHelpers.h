// Components that layouts put on objects for small jobs.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace tw {

class Button;

/// Keeps one object of a name, the first, however many scenes bring one.
class AtachSingleton : public Component {
    COMPONENT(AtachSingleton, Component);

protected:
    void Awake() override;

private:
    static inline std::vector<Ref<SceneObject>> mInstance;
};

/// Tints the widgets of its tree while its button's collider is switched off. Nothing is tinted until it first changes.
class AtachChangeButtonColor : public Component {
    COMPONENT(AtachChangeButtonColor, Component);

protected:
    void Update() override;

private:
    Ref<Button> m_Button;
    Color m_EnableColor = Color::White();
    Color m_DisableColor = Color::Grey();
    bool m_bEnable = true;
};

/// Moves its tree from the edit layers to the game layers when it is created, and then switches it on or off.
class AttachDispOn : public Component {
    COMPONENT(AttachDispOn, Component);

protected:
    void Awake() override;
    void Start() override { Object()->SetActive(m_LateActive); }

private:
    bool m_LateActive = true;
};

/// Removes its object in its first frame.
class AttachDestroy : public Component {
    COMPONENT(AttachDestroy, Component);

protected:
    void Update() override { Object()->Destroy(); }
};

/// Gives a copied object a fixed local position.
class InstantiateTransHack : public Component {
    COMPONENT(InstantiateTransHack, Component);

protected:
    void Awake() override { Object()->SetLocalPosition(m_StartPos); }

private:
    Vector3 m_StartPos{0};
};

}  // namespace tw
