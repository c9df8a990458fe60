#include "game/core/assets/SideScreenUnloader.h"

#include "engine/render/Screen.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(SideScreenUnloader) {
    BINDS(m_SpriteSideScreen);
}

void SideScreenUnloader::Update() {
    // A little above 16:9, so that a screen of just that shape counts as narrow.
    constexpr float kWidestWithoutSides = 1.778f;
    SetEnabled(false);
    if (Screen::Size().x / Screen::Size().y > kWidestWithoutSides) return;
    for (const Ref<Sprite>& side : m_SpriteSideScreen) side->SetAtlas(nullptr);
    SetActive(false);
}

}  // namespace tw
