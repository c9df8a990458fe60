#pragma once

#include "engine/Component.h"

namespace tw {

/// The root object of the first scene. It makes the common system and hands the engine's events to it and to the
/// master. A second root object, as another scene may hold, destroys itself.
class GameMaster : public Component {
    COMPONENT(GameMaster, Component);

public:
    static inline Ref<GameMaster> Instance;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

private:
    bool IsTheRoot() const { return Instance.Get() == this; }

    std::string m_SceneName = "Main";
};

}  // namespace tw
