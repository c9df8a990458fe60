#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Animation;
class Sprite;
struct AnimationState;

/// The base of the effects that are driven by clips, tweens and particle systems. One ends by letting its main clip run
/// out or by asking for its removal, and its manager then destroys it.
class AnimEffectBase : public Component {
    COMPONENT(AnimEffectBase, Component);

public:
    /// Called once when the effect starts.
    virtual void Activate() {}
    /// Stops the clips and asks for removal. An override calls this first.
    virtual void Deactivate();
    virtual bool finished() const;

    /// Both clips run from this frame; `finished` follows the main one.
    void Play(std::string_view mainAnim, std::string_view subAnim = {});
    /// At the end of the frame.
    void Destroy() { Object()->Destroy(); }

    /// Whether a skill's particle colour replaces those of the template.
    static bool IsChangeColor(int particleStartColor) { return particleStartColor != -1; }

    bool isPlay = false;
    bool killRequest = false;

protected:
    void Awake() override;
    /// Returns to the template's local position and scale, unless `m_keepTransform` is set, and activates.
    void Start() override;

    bool m_keepTransform = false;
    std::vector<Ref<Sprite>> m_Sprites;
    Ref<Animation> m_ThisAnimation;
    std::shared_ptr<AnimationState> m_animStat;

private:
    Vector3 m_localPos;
    Vector3 m_localScale;
};

}  // namespace tw
