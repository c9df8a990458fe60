/*
 * Turns the seconds played into an index into the atlas's names for the prefix and shows that
 * picture, adding the frame's time only afterwards, so the first picture shows at time zero.
 */
#include "widgets/SpriteAnimation.h"

#include <cmath>

#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(SpriteAnimation) {
    SETTINGS(prefix, framesPerSecond, loop, fitToPicture);
}

void SpriteAnimation::Reset() {
    m_seconds = 0;
    m_playing = true;
}

void SpriteAnimation::Update() {
    const Ref<Sprite> sprite = GetComponent<Sprite>();
    if (!sprite || !m_playing || framesPerSecond <= 0) return;
    const std::shared_ptr<Atlas> atlas = sprite->GetAtlas();
    if (!atlas) return;
    const std::vector<std::string> names = atlas->SpriteNames(prefix);
    if (names.empty()) return;

    const auto count = static_cast<int64_t>(names.size());
    // With 4 pictures at 10 a second, 0.45 s gives frame 4: a loop wraps it to 0, a single run
    // stops on 3.
    auto frame = static_cast<int64_t>(std::floor(m_seconds * framesPerSecond));
    if (loop) {
        frame %= count;
    } else if (frame >= count) {
        m_playing = false;
        frame = count - 1;
    }
    if (sprite->SpriteName() != names[frame]) {
        if (fitToPicture) {
            sprite->ShowPicture(names[frame]);
        } else {
            sprite->SetSpriteName(names[frame]);
        }
    }
    m_seconds += Time::Delta();
}

}  // namespace tw
