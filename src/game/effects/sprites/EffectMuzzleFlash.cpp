/*
 * Draws the flash and smoke of a shot, and the dust or splashes that a moving unit leaves behind.
 * The shot runs through a delay, one frame of flash and a spell of fading smoke, and then ends
 * itself. The dust has no such end: each Update first lets Request add a puff at the unit's place
 * and then ages the puffs already made. Both take their scale and atlases from the shared stage,
 * which must be set when SetParams runs, and both fade smoke along the same curve.
 */
#include <cmath>
#include <numbers>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/core/SoundManager.h"
#include "game/effects/sprites/BattleSpriteEffects.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/SpriteAnimation.h"

namespace tw {
namespace {

constexpr float kFlashScale = 1.8F;
constexpr float kRootScale = 0.3F;
/// A target whose tolerance is exactly this takes no damage, and the shot sounds otherwise.
constexpr float kNoDamage = -1;
/// The muzzle's flash, warm white.
constexpr Color kFlashColor(1, 0.8666667F, 0.7058824F, 1);
/// The sand's colour.
constexpr Color kDustColor(0.91764706F, 0.8156863F, 0.56078434F, 1);
constexpr float kDustScale = 0.3F * 1.3F;
/// Mounted units kick their splashes higher.
constexpr float kMountedSplash = 1.45F;
constexpr float kFootSplash = 1.25F;
constexpr float kSplashAlpha = 0.75F;
constexpr const char* kDustSprite = "smoke";
constexpr const char* kSplashFirst = "BattleMapChip_water_00";

/// The facing's place of the flash along x, and its turn in degrees.
struct Aim {
    float shift;
    float turn;
};
// Indexed by facing, 0 to 3. The shift is a factor for the caller's scaled x offset: facing 2 with
// an x of 25.5 at unit scale 2 gives 51, and -0.5 then moves the flash by -25.5 within the effect.
constexpr Aim kAims[4] = {{0.5F, 60}, {-0.5F, -60}, {-0.5F, -110}, {0.5F, 110}};

template <class T>
T Arg(const EffectParams& objs, size_t index, T otherwise = {}) {
    if (index >= objs.size()) return otherwise;
    return objs[index].As<T>().value_or(otherwise);
}

/// The battle passes its facing as a whole number.
int FacingArg(const EffectParams& objs) {
    // A facing that is missing or not a whole number becomes -1. SetParams then skips the aim, and
    // the flash keeps its default place and turn.
    return Arg<int>(objs, 0, -1);
}

Vector2 OuterSize(const std::shared_ptr<Atlas>& atlas, std::string_view sprite) {
    // A missing atlas or sprite gives a size of zero, which scales the picture down to nothing
    // instead of stopping the effect.
    const AtlasSprite* picture = atlas ? atlas->GetSprite(sprite) : nullptr;
    return picture ? Vector2(picture->outer.width, picture->outer.height) : Vector2(0);
}

/// Fades a puff from 1 to 0 over its life.
float Fade(float life, float maxLife) {
    const float t = std::clamp(life / maxLife, 0.0F, 1.0F);
    // The sine of t * 90 + 90 degrees is the cosine of t * 90 degrees: 1 at the start, about 0.71
    // half way and 0 at the end. The puff therefore fades slowly at first and faster towards its
    // end.
    return std::sin(t * std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> / 2);
}

}  // namespace

DEFINE_COMPONENT(EffectMuzzleFlash) {}

void EffectMuzzleFlash::SetParams(const EffectParams& objs) {
    const BattleSpriteStage& stage = BattleSpriteStage::Current();
    // Eight arguments are required and the ninth, the tolerance, is optional. The one at index 1
    // is not read, but it must be passed to keep the later ones in their places.
    if (objs.size() < 8 || !stage.IsSet()) return Refuse("param num error");
    const int facing = FacingArg(objs);
    const Vector3 muzzle = Arg<Vector3>(objs, 2);
    m_parent = Arg<Ref<SceneObject>>(objs, 3);
    const float x = Arg<float>(objs, 4) * stage.unitScale;
    const float y = Arg<float>(objs, 5) * stage.unitScale;
    const float size = Arg<float>(objs, 6);
    m_waitTime = Arg<float>(objs, 7);
    m_tolerance = Arg<float>(objs, 8, 0.0F);
    m_state = eState::Wait;
    m_fromPos = muzzle + Vector3(x, y, 0);
    Hang(m_parent, m_fromPos, stage.unitScale * kRootScale * size);

    m_spriteFlash = AddSprite("flash", stage.atlasAdditive, "gun00");
    const Vector2 flash = OuterSize(stage.atlasAdditive, "gun00");
    // The scale carries the picture's size, so the sprite has to be scaled by its atlas size to
    // appear in its own proportions.
    m_spriteFlash->Object()->SetLocalScale({flash * kFlashScale, 1});
    m_spriteFlash->SetColor(kFlashColor);
    // With the pivot at the bottom, the turn below swings the tip of the flash and leaves its
    // muzzle end in place.
    m_spriteFlash->SetPivot(Pivot::Bottom);
    const Vector2 puff = OuterSize(stage.atlasHi, kDustSprite);
    m_smoke.clear();
    // The puffs are all made up front; the later states only move, fade and switch them.
    for (int i = 0; i < MAX_SMOKE_PARTICLE; ++i) {
        Smoke smoke{.sprite = AddSprite("smoke", stage.atlasHi, kDustSprite)};
        smoke.sprite->Object()->SetLocalScale({puff, 1});
        m_smoke.push_back(smoke);
    }
    if (facing >= 0 && facing < 4) {
        const Aim& aim = kAims[facing];
        m_spriteFlash->Object()->SetLocalPosition({aim.shift * x, 0, 0});
        // The turn is the flash's own in the world.
        Vector3 euler = ToEuler(m_spriteFlash->Object()->Rotation());
        euler.z = aim.turn;
        m_spriteFlash->Object()->SetRotation(Euler(euler));
    }
}

void EffectMuzzleFlash::Update() {
    if (!IsAlive() || !m_spriteFlash) return;
    const float delta = Time::Delta();
    if (m_waitTime > 0) {
        m_waitTime -= delta;
        return;
    }
    m_timeCnt += delta;
    switch (m_state) {
        case eState::Wait:
            // Shown for exactly one frame.
            m_spriteFlash->SetEnabled(true);
            m_state = eState::Flash;
            return;
        case eState::Flash: {
            m_spriteFlash->SetEnabled(false);
            for (Smoke& smoke : m_smoke) {
                const int i = Random::Shared().Range(-20, 20);
                const int j = Random::Shared().Range(0, 40);
                SceneObject& puff = *smoke.sprite->Object();
                puff.SetLocalPosition(
                    {static_cast<float>(i), static_cast<float>(j) + smoke.speed, puff.LocalPosition().z});
                smoke.sprite->SetEnabled(false);
                smoke.sprite->SetAlpha(0);
                // Taking the delay off pushes the life below zero, and the puff stays hidden until
                // it has climbed back. From a life of 0, a delay of 0.2 means 0.2 seconds of
                // waiting, so the puffs can appear one after another.
                smoke.life -= smoke.delay;
            }
            m_state = eState::Smoke;
            if (SoundManager::Instance) {
                // Played once, as the flash goes out. A tolerance that the caller left out is 0
                // and so gives Attack3.
                SoundManager::Instance->PlaySe(m_tolerance != kNoDamage ? SoundManager::eSE::Attack3
                                                                        : SoundManager::eSE::eEnpower_Crack);
            }
            return;
        }
        case eState::Smoke: {
            bool running = false;
            for (Smoke& smoke : m_smoke) {
                SceneObject& puff = *smoke.sprite->Object();
                // The speed is added once a frame and is not multiplied by the frame's length.
                // Puffs that are still hidden rise as well.
                puff.SetLocalPosY(puff.LocalPosition().y + smoke.speed);
                if (smoke.life > smoke.maxLife) {
                    if (smoke.sprite->IsEnabled()) smoke.sprite->SetEnabled(false);
                    continue;
                }
                smoke.life += delta;
                if (smoke.life < 0) continue;
                if (!smoke.sprite->IsEnabled()) smoke.sprite->SetEnabled(true);
                smoke.sprite->SetAlpha(Fade(smoke.life, smoke.maxLife));
                running = true;
            }
            // The effect ends on the first frame that shows no puff. A puff still in its delay
            // does not count, so the delays have to overlap the lives of other puffs.
            if (running) return;
            m_state = eState::Finish;
            KillRequest();
            return;
        }
        case eState::Finish: return;
    }
}

DEFINE_COMPONENT(EffectSandDust) {}

// Only clears the flag and removes nothing: the next puff from Request sets it again. The result
// tells whether the dust was alive before the call.
bool EffectSandDust::KillRequest() {
    if (!m_isAlive) return false;
    m_isAlive = false;
    return true;
}

void EffectSandDust::SetParams(const EffectParams& objs) {
    const BattleSpriteStage& stage = BattleSpriteStage::Current();
    if (objs.size() < 5 || !stage.IsSet()) return Refuse("param num error");
    if (objs.size() != 5) Log::Info("EffectSandDust : param num error");
    m_unitObject = Arg<Ref<SceneObject>>(objs, 0);
    m_unit = nullptr;
    if (m_unitObject) {
        for (const Ref<Component>& component : m_unitObject->GetComponents<Component>()) {
            // Takes the first component that implements the unit interface. If there is none,
            // m_unit stays null and Request makes no puffs.
            if ((m_unit = dynamic_cast<const BattleSpriteUnit*>(component.Target()))) break;
        }
    }
    m_parent = Arg<Ref<SceneObject>>(objs, 1);
    m_offY = Arg<float>(objs, 2) * stage.unitScale;
    const float size = Arg<float>(objs, 3);
    m_waitTime = Arg<float>(objs, 4);
    // The root keeps the scale it has; the size argument goes into m_scale instead and is applied
    // to each dust puff.
    Hang(m_parent, Vector3(0), Root().LocalScale().x);
    m_interval = 0;
    // A size of 3 at unit scale 2 gives 3 * 2 * 0.39 = 2.34.
    m_scale = size * stage.unitScale * kDustScale;
    m_state = eState::Wait;
}

// Makes at most one puff a call. It returns false on every path and Update ignores the result;
// m_isAlive is what records that a puff was made.
bool EffectSandDust::Request() {
    // The interval counts calls, not seconds: a value of 3 skips two calls and lets the third
    // through. It also runs down while the unit stands still, so after a long enough pause the
    // first moving frame leaves a puff at once.
    if (--m_interval > 0) return false;
    // The unit may be gone before it deletes its dust.
    if (m_refused || !m_unitObject || !m_unit || !m_unit->IsTweenMovePlaying()) return false;
    const BattleSpriteStage& stage = BattleSpriteStage::Current();
    const Vector3 p = m_unit->GetBGPos();
    // The water is probed at a whole-number point a little off the unit, cut towards zero: (-3.5,
    // 4.2) becomes (-1, 14).
    const Vector2 probe(std::trunc(p.x + 2), std::trunc(p.y + 10));
    const bool water = stage.isWaterAt && stage.isWaterAt(probe);
    Smoke smoke;
    if (water) {
        // The holder takes the splash's position, its 0.3 scale and its rise, while the sprite
        // inside it carries the picture's size and mirroring.
        const Ref<SceneObject> holder = SceneObject::Create("w_root", Ref<SceneObject>(&Root()));
        holder->SetLayer(Object()->Layer());
        holder->SetLocalScale({0.3F, 0.3F, 0});
        smoke.sprite = AddSprite("water", stage.atlasHi, kSplashFirst);
        smoke.sprite->Object()->SetParent(holder);
        const Ref<SpriteAnimation> frames = smoke.sprite->Object()->AddComponent<SpriteAnimation>();
        frames->prefix = "BattleMapChip_water_";
        frames->framesPerSecond = 6;
        frames->loop = false;
        frames->fitToPicture = false;
        smoke.sprite->SetAlpha(0);
        smoke.speed = Random::Shared().Range(0.05F, 0.1F);
        smoke.maxLife = Random::Shared().Range(1.25F, 1.5F);
        smoke.size = OuterSize(stage.atlasHi, kSplashFirst).x;
        float shift = 0;
        const int facing = m_unit->GetDirection();
        if (facing == 0 || facing == 3) {
            // For the two left facings a negative width mirrors the picture, and the shift sets it
            // 8 units to the right, behind the unit. The right facings do the opposite.
            smoke.sprite->Object()->SetLocalScale({-smoke.size, smoke.size, 1});
            shift = 8;
        } else if (facing == 1 || facing == 2) {
            smoke.sprite->Object()->SetLocalScale({smoke.size, smoke.size, 1});
            shift = -8;
        }
        const float lift = m_unit->IsMounted() ? kMountedSplash : kFootSplash;
        // With an offset of 8 at unit scale 2, m_offY is 16: the splash starts 20 units above the
        // unit's position on foot and 23.2 when mounted.
        holder->SetLocalPosition({p.x + shift, p.y + m_offY * lift, p.z});
        m_interval = kSplashInterval;
    } else {
        smoke.sprite = AddSprite("smoke", stage.atlasHi, kDustSprite);
        smoke.sprite->SetAlpha(0);
        smoke.sprite->SetColor(Color(kDustColor.r, kDustColor.g, kDustColor.b, 0));
        smoke.speed = Random::Shared().Range(0.05F, 0.1F);
        smoke.maxLife = Random::Shared().Range(0.25F, 0.5F);
        // The width alone sets the size, and the puff is drawn square.
        smoke.size = OuterSize(stage.atlasHi, kDustSprite).x * m_scale;
        smoke.sprite->Object()->SetLocalScale({smoke.size, smoke.size, 1});
        const int r = Random::Shared().Range(-2, 2);
        smoke.sprite->Object()->SetLocalPosition({p.x + static_cast<float>(r), p.y + m_offY, p.z});
        m_interval = INTERVAL;
    }
    m_smoke.push_back(smoke);
    m_isAlive = true;
    return false;
}

void EffectSandDust::Update() {
    // Request has to come before the alive test, because it is what wakes a dust that has been put
    // to rest.
    if (IsActive()) Request();
    if (!IsAlive()) return;
    // The dust runs on the engine's fixed step, once a frame, whatever the frame's length.
    const float step = Time::kFixedSeconds;
    if (m_waitTime > 0) {
        m_waitTime -= step;
        return;
    }
    m_timeCnt += step;
    if (m_state == eState::Wait) {
        m_state = eState::Smoke;
        return;
    }
    if (m_state != eState::Smoke) return;
    std::erase_if(m_smoke, [&](Smoke& smoke) {
        if (!smoke.sprite) return true;
        SceneObject& puff = *smoke.sprite->Object();
        // A splash rises in its holder.
        SceneObject& riser = puff.Name() == "water" ? *puff.Parent() : puff;
        riser.SetLocalPosY(riser.LocalPosition().y + smoke.speed);
        if (smoke.life > smoke.maxLife) {
            if (!smoke.sprite->IsEnabled()) return false;
            smoke.sprite->SetEnabled(false);
            // For a splash this destroys the holder together with the sprite in it; destroying the
            // sprite alone would leave an empty holder behind for each splash.
            riser.Destroy();
            return true;
        }
        smoke.life += step;
        if (smoke.life < 0) return false;
        if (!smoke.sprite->IsEnabled()) smoke.sprite->SetEnabled(true);
        if (smoke.sprite->SpriteName() == kDustSprite) {
            const float a = Fade(smoke.life, smoke.maxLife);
            // Dust shrinks and fades by the same factor, so half way through its life it has about
            // 0.71 of its size and opacity.
            puff.SetLocalScale({a * smoke.size, a * smoke.size, 1});
            smoke.sprite->SetAlpha(a);
        } else {
            // A splash keeps one opacity until its life runs out, while its frames play through
            // once.
            smoke.sprite->SetAlpha(kSplashAlpha);
        }
        return false;
    });
}

}  // namespace tw
