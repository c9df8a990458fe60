/*
 * Flies single missiles over the battle board and shows the short pictures that go with them. Fire
 * builds an object with its sprite under the given parent; from then on Update counts down the
 * delay, moves and turns the object along PositionAt and HeadingAt, and ends the shot once the
 * share of its flight reaches 1. The muzzle's flash and the burst come from Flash, which hangs
 * them under the shot's parent, so they outlive the shot and share its coordinates.
 */
#include "game/battle/units/BattleShot.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/Time.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr const char* kFlash = "BattleHits_flash";
constexpr const char* kBurst = "BattleHits_spark";
constexpr float kFlashSeconds = 0.15f, kBurstSeconds = 0.25f;
/// Missiles and bursts draw over every figure of the board, below the numbers.
constexpr int kShotDepth = 1900;

Ref<Sprite> MakePicture(const Ref<SceneObject>& object, const std::string& name) {
    const Ref<Sprite> sprite = object->AddComponent<Sprite>();
    sprite->SetAtlas(Atlas::Load(BattleShot::AtlasName()));
    sprite->SetSpriteName(name);
    sprite->SetPivot(Pivot::Center);
    sprite->SetDepth(kShotDepth);
    // The atlas measures its pictures in chip pixels.
    sprite->FitToPicture();
    object->SetLocalScale(object->LocalScale() *
                          Vector3(BattleMapChipManager::chipScale(), BattleMapChipManager::chipScale(), 1));
    return sprite;
}

/// The picture's size in the board's units, from its size in the atlas and the scale of what it flies over.
Vector3 PictureScale(const Ref<SceneObject>& object, float size) {
    const Vector3 own = object->LocalScale();
    return {own.x * size, own.y * size, 1};
}

}  // namespace

DEFINE_COMPONENT(BattleShot) {}
DEFINE_COMPONENT(BattleFlash) {}

Ref<BattleShot> BattleShot::Fire(const Ref<SceneObject>& parent, const Flight& flight) {
    const Ref<SceneObject> object = SceneObject::Create("Shot", parent);
    const Ref<BattleShot> shot = object->AddComponent<BattleShot>();
    shot->m_flight = flight;
    shot->m_delay = flight.delay;
    shot->m_sprite = MakePicture(object, flight.sprite);
    shot->m_sprite->SetEnabled(flight.delay <= 0);
    object->SetLocalPosition(flight.from);
    object->SetLocalEulerAngles({0, 0, shot->HeadingAt(0)});
    return shot;
}

void BattleShot::Flash(const Ref<SceneObject>& parent, const std::string& sprite, Vector3 at, float size, float seconds,
                       float delay, const char* name) {
    const Ref<SceneObject> object = SceneObject::Create(name, parent);
    object->SetLocalPosition(at);
    const Ref<Sprite> picture = MakePicture(object, sprite);
    const Ref<BattleFlash> flash = object->AddComponent<BattleFlash>();
    flash->seconds = seconds;
    flash->delay = delay;
    // PictureScale reads the scale that MakePicture has left on the object, so the picture has to
    // be made first.
    flash->size = PictureScale(object, size);
    picture->SetEnabled(delay <= 0);
    object->Destroy(delay + seconds);
}

Vector3 BattleShot::PositionAt(float share) const {
    const Vector3 line = m_flight.from + (m_flight.to - m_flight.from) * share;
    // A parabola over the straight line: highest halfway.
    return line + Vector3(0, m_flight.arc * 4 * share * (1 - share), 0);
}

// The rise is the derivative of PositionAt's height, so the two must change together. For a level
// flight 2 units across with an arc of 0.5, it is 2 at the start, 0 halfway and -2 at the end:
// headings of 45, 0 and -45 degrees.
float BattleShot::HeadingAt(float share) const {
    const Vector3 d = m_flight.to - m_flight.from;
    const float rise = d.y + m_flight.arc * 4 * (1 - 2 * share);
    if (std::abs(d.x) < 1e-6f && std::abs(rise) < 1e-6f) return 0;
    return glm::degrees(std::atan2(rise, d.x));
}

void BattleShot::Update() {
    const float seconds = Time::Delta();
    if (m_delay > 0) {
        m_delay -= seconds;
        if (m_delay > 0) return;
        m_sprite->SetEnabled(true);
        if (m_flight.flash) Flash(Object()->Parent(), kFlash, m_flight.from, 1, kFlashSeconds);
    }
    // The frame that ends the delay counts in full towards the flight, not just the part of it
    // after the delay.
    m_flown += seconds;
    // A flight of 0 seconds lands on its first moving frame instead of dividing by zero.
    const float share = m_flight.seconds > 0 ? std::min(m_flown / m_flight.seconds, 1.f) : 1.f;
    Object()->SetLocalPosition(PositionAt(share));
    Object()->SetLocalEulerAngles({0, 0, HeadingAt(share)});
    if (share < 1) return;
    if (m_flight.burst) Flash(Object()->Parent(), kBurst, m_flight.to, 1, kBurstSeconds);
    Object()->SetActive(false);
    Object()->Destroy();
}

void BattleFlash::Update() {
    const Ref<Sprite> sprite = GetComponent<Sprite>();
    if (delay > 0) {
        delay -= Time::Delta();
        if (delay > 0) return;
        if (sprite) sprite->SetEnabled(true);
    }
    m_age += Time::Delta();
    const float share = seconds > 0 ? std::min(m_age / seconds, 1.f) : 1.f;
    const float grown = 1 + grow * share;
    Object()->SetLocalScale({size.x * grown, size.y * grown, 1});
    // The fade starts slowly: halfway through, the picture keeps 0.75 of its alpha and, with
    // `grow` at 0.4, stands at 1.2 times its size.
    if (sprite) sprite->SetAlpha(1 - share * share);
}

}  // namespace tw
