#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"

namespace tw {

class Animation;
struct AnimationState;

/// Plays the full-screen loading clip on the animation among its children, 1.4 times as fast as it was made, and
/// switches itself off when the clip has run out.
class LoadAnimController : public Component {
    COMPONENT(LoadAnimController, Component);

public:
    struct ANIM_INFO {
        std::string m_Name;
        WrapMode m_WrapMode = WrapMode::ClampForever;
        /// The cross-fade, in frames.
        float m_Interpolate = 1;

        FIELDS(m_Name, m_WrapMode, m_Interpolate);
    };

    static constexpr float ANIM_SPEED = 1.4f;

    /// Switches itself on and plays the clip from `startSec` of clip time.
    void Play(float startSec = 0);
    /// Cross-fades to the clip from its start.
    void Req();
    void Pause(bool bOn);
    /// Rewinds, stops and switches itself off.
    void End();

    float GetAnimTime() const;
    bool IsPlaying() const { return m_bPlaying; }
    bool IsPause() const { return m_bPause; }

protected:
    void Start() override;
    void Update() override;

private:
    void SetSpeed(float speed);
    void Step();

    Ref<Animation> m_ThisAnimation;
    std::shared_ptr<AnimationState> m_AnimStat;
    std::vector<ANIM_INFO> m_AnimInfoArray{{.m_Name = "00"}};
    bool m_bPlaying = false;
    bool m_bPause = false;
};

}  // namespace tw
