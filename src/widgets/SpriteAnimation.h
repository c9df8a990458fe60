#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

/// Steps the sprite on its object through the atlas's pictures that share a prefix, in the order of their names.
class SpriteAnimation : public Component {
    COMPONENT(SpriteAnimation, Component);

public:
    std::string prefix;
    float framesPerSecond = 30;
    bool loop = true;
    /// Gives the sprite each picture's size.
    bool fitToPicture = true;

    void Reset();
    /// False once a single run has shown its last picture for a whole frame time.
    bool IsPlaying() const { return m_playing; }

protected:
    void Update() override;

private:
    float m_seconds = 0;
    bool m_playing = true;
};

}  // namespace tw
