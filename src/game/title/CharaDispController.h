#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/master/Emission.h"

namespace tw {

class Panel;
class Sprite;

/// The navigator's figure without the speech box, as the castle's character window shows it: one sprite for each
/// expression, an eye overlay for the plain face, and a second set of sprites for event scenes. The sprites of the
/// glad face (index 4) are never switched by an expression change.
class CharaDispController : public Component {
    COMPONENT(CharaDispController, Component);

public:
    /// Hides every sprite of the usual set and the eye overlay.
    void Setup();
    void ChangeEmission(eEmission emission);
    /// With `bEvent`, the event set shows the expression and the usual set is hidden.
    void ChangeEmissionAddEvent(eEmission emission, bool bEvent);
    void Disp() { SetActive(true); }
    void Hide() { SetActive(false); }

    eEmission GetEmission() const { return m_Emission; }
    /// The event set, one sprite for each expression, for the event pictures to be put on.
    const std::vector<Ref<Sprite>>& EventSprites() const { return m_SpriteEventCharaArray; }

private:
    /// The glad face, which no expression change switches.
    static constexpr int kUnswitched = 4;

    std::vector<Ref<Sprite>> m_SpriteCharaArray;
    Ref<Sprite> m_SpriteEyeDiff;
    std::vector<Ref<Sprite>> m_SpriteEventCharaArray;
    Ref<Panel> m_Panel;
    eEmission m_Emission = eEmission::eNone;
};

}  // namespace tw
