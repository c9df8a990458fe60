#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"

namespace tw {

class Atlas;
class Sprite;

/// A free-standing effect icon in its frame, which pops in or fades out. Battle effects make one from a template for
/// each status that they show, call SetUp and then Disp.
class SkillEffectIcon : public Component {
    COMPONENT(SkillEffectIcon, Component);

public:
    enum class eDispType { Normal, FadeInOut };
    /// Which way a status changed; it picks the frame's colour.
    enum class eChangeStatus { NONE, UP, DOWN };

    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kFadeSeconds = 0.2f;

    void SetUp(const std::shared_ptr<Atlas>& atl, const std::string& spriteName, eChangeStatus st);
    /// FadeInOut fades, Normal pops in; any other value shows nothing.
    void Disp(eDispType type, float delay);
    /// Invisible for `delay` seconds, then at full size, shrinking to half.
    void TweenDisp(float delay);
    /// At half size at once, shrinking to nothing after `delay` seconds. Only the first call animates.
    void FadeDisp(float delay);

private:
    Ref<Sprite> m_SpriteFrame;
    Ref<Sprite> m_SpriteIcon;
};

}  // namespace tw
