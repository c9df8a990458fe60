#pragma once

#include "engine/Component.h"

namespace tw {

/// What shows from the start of the app until the title flow begins; the flow's first state removes it.
class InitialObjectManager : public Component {
    COMPONENT(InitialObjectManager, Component);

public:
    static inline Ref<InitialObjectManager> Instance;

    void Destruct() { Object()->Destroy(); }

protected:
    void Awake() override { Instance = this; }
    void Start() override;
};

}  // namespace tw
