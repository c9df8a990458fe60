#pragma once

#include "engine/Component.h"

namespace tw {

class Sprite;

/// Drops the decorations beside the picture when the screen is too narrow to show them.
class SideScreenUnloader : public Component {
    COMPONENT(SideScreenUnloader, Component);

public:
    static inline Ref<SideScreenUnloader> Instance;

    bool IsEnd() const { return !IsEnabled(); }

protected:
    void Awake() override { Instance = this; }
    void Update() override;

private:
    std::vector<Ref<Sprite>> m_SpriteSideScreen;
};

}  // namespace tw
