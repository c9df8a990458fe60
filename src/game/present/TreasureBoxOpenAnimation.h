// The treasure box of the opening: a lacquered body and its lid, which shakes, then flies open in a burst of light.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace tw {

class Atlas;
class Sprite;

/// The box's clip "00": the closed box shakes ever harder, then the lid lifts away while a glow rises from inside.
/// Its normalised time runs from 0 to 1 over the clip and on past it; the tab starts its flash at half.
class TreasureBoxOpenAnimation : public Component {
    COMPONENT(TreasureBoxOpenAnimation, Component);

public:
    static constexpr float CLIP_LENGTH = 1.4f;
    /// The part of the clip in which the closed box shakes.
    static constexpr float SHAKE_END = 0.45f;
    static constexpr const char* SPRITE_BODY = "TreasureBox_Body";
    static constexpr const char* SPRITE_LID = "TreasureBox_Lid";

    /// Paints the body and the lid with a kind's pictures; a kind without them keeps the box as it was.
    void SetTexture(const std::shared_ptr<Atlas>& atlas);
    /// Starts the clip from its first frame.
    void Play();
    float NormalizedTime() const { return m_Time / CLIP_LENGTH; }

protected:
    void Update() override;

private:
    void Pose();

    Ref<Sprite> m_SpriteBody;
    Ref<Sprite> m_SpriteLid;
    Ref<Sprite> m_SpriteGlow;
    float m_Time = 0;
};

}  // namespace tw
