/*
 * Poses a box's body, lid and glow from one running clock, working out each frame afresh from
 * m_Time instead of storing a phase. Play resets the clock, Update advances it, and both end in
 * Pose. The clock runs on past the clip's end, where the clamps in Pose hold the open box still.
 */
#include "game/present/TreasureBoxOpenAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// Where the lid rests on the body, and how far it flies.
constexpr Vector3 kLidRest{0, 150, 0};
constexpr float kLidRise = 220;
constexpr float kLidTurn = -28;
constexpr float kShakeDegrees = 5;
constexpr float kShakeSpeed = 70;

}  // namespace

DEFINE_COMPONENT(TreasureBoxOpenAnimation) {
    BINDS(m_SpriteBody, m_SpriteLid, m_SpriteGlow);
}

void TreasureBoxOpenAnimation::SetTexture(const std::shared_ptr<Atlas>& atlas) {
    if (!atlas || !atlas->GetSprite(SPRITE_BODY)) return;
    m_SpriteBody->SetAtlas(atlas);
    m_SpriteBody->SetSpriteName(SPRITE_BODY);
    m_SpriteLid->SetAtlas(atlas);
    m_SpriteLid->SetSpriteName(SPRITE_LID);
}

void TreasureBoxOpenAnimation::Play() {
    m_Time = 0;
    Pose();
}

void TreasureBoxOpenAnimation::Update() {
    m_Time += Time::Delta();
    Pose();
}

void TreasureBoxOpenAnimation::Pose() {
    const float t = NormalizedTime();
    // The swing widens with t: at t = 0.225 it reaches 2.5 degrees either way, and from 0.45 on
    // the box stands straight.
    const float shake = t < SHAKE_END ? std::sin(m_Time * kShakeSpeed) * kShakeDegrees * (t / SHAKE_END) : 0.0f;
    Object()->SetLocalEulerAngles({0, 0, shake});
    const float open = std::clamp((t - SHAKE_END) / (1 - SHAKE_END), 0.0f, 1.0f);
    // Fast at first, then slowing: half open gives 0.75, which already puts the lid 165 units up.
    const float eased = 1 - (1 - open) * (1 - open);
    m_SpriteLid->Object()->SetLocalPosition(kLidRest + Vector3(eased * kLidRise * 0.3f, eased * kLidRise, 0));
    m_SpriteLid->Object()->SetLocalEulerAngles({0, 0, eased * kLidTurn});
    m_SpriteLid->SetAlpha(1 - std::clamp((open - 0.6f) / 0.4f, 0.0f, 1.0f));
    if (m_SpriteGlow) {
        m_SpriteGlow->SetAlpha(std::clamp(open * 1.5f, 0.0f, 1.0f));
        const float size = 200 + 500 * eased;
        m_SpriteGlow->Object()->SetLocalScale({size, size, 1});
    }
}

}  // namespace tw
