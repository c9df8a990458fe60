// The four small sprite effects that the battle creates with an argument list: the arrow, the hit spark, the muzzle
// flash and the dust under a moving unit. Each sits on a template with a child named "Root", reads its arguments once
// in SetParams, and draws with sprites of the battle's atlases. A caller learns that a projectile has landed when the
// effect's ticket is gone, so the moment at which each ends is part of its contract.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/effects/runtime/EffectBase.h"

namespace tw {

class Atlas;
class Sprite;

/// A unit as the sand dust sees it. The battle's units implement it beside their component.
class BattleSpriteUnit {
public:
    virtual ~BattleSpriteUnit() = default;
    virtual bool IsTweenMovePlaying() const = 0;
    /// Where the unit stands on the background.
    virtual Vector3 GetBGPos() const = 0;
    /// `eLT` 0, `eRT` 1, `eRB` 2, `eLB` 3.
    virtual int GetDirection() const = 0;
    /// Cavalry and gun cavalry raise their splashes higher.
    virtual bool IsMounted() const = 0;
};

/// What the sprite effects read of the battle that shows them. The battle fills it while it runs; a gallery may fill
/// it with stand-ins. Effects made while it is empty read their arguments and end at once.
struct BattleSpriteStage {
    float unitScale = 1;
    /// Arrows, smoke and water; the hit's spark and the muzzle's flash.
    std::shared_ptr<Atlas> atlasHi;
    std::shared_ptr<Atlas> atlasAdditive;
    /// Where the hits that a resting arrow leaves are hung.
    Ref<SceneObject> effectRoot;
    /// One grid step along the grid's x axis, in background units.
    Vector2 gridXAxis{1, 0};
    /// Whether the cell under a background position is water.
    std::function<bool(Vector2 bgPos)> isWaterAt;

    static BattleSpriteStage& Current();
    bool IsSet() const { return atlasHi && atlasAdditive; }
};

/// What the four share: a one-shot life in which Request starts the play and returns false, a child "Root" that
/// carries the size, and a frame time. An effect given too few arguments ends at once.
class BattleSpriteEffect : public EffectBase {
    COMPONENT(BattleSpriteEffect, EffectBase);

public:
    bool IsOneShotType() const override { return true; }
    bool Activate() override;
    /// Sets the alive flag; false, as the callers expect.
    bool Request() override;
    bool KillRequest() override;
    bool Kill() override;

protected:
    void Awake() override { FindLocatorComponentsAndSetting(); }
    /// The child "Root", found once.
    SceneObject& Root();
    /// A new sprite under "Root" on the effect's layer, hidden.
    Ref<Sprite> AddSprite(const std::string& name, const std::shared_ptr<Atlas>& atlas, const std::string& sprite);
    /// Ends an effect whose arguments could not be read; it then never plays.
    void Refuse(std::string_view why);
    /// Hangs the effect under `parent` at a local position, with a scale of 1 and "Root" scaled by `rootScale`.
    void Hang(const Ref<SceneObject>& parent, const Vector3& at, float rootScale);

    bool m_refused = false;

private:
    Ref<SceneObject> m_scaleTrans;
};

class EffectArrow : public BattleSpriteEffect {
    COMPONENT(EffectArrow, BattleSpriteEffect);

public:
    static constexpr float SPEED = 5;

    /// End, start, parent, height, size, wait; then optionally the sprite, the speed and whether it rests.
    void SetParams(const EffectParams& objs) override;
    float GetRatio() const override { return m_ratio; }
    float ratio() const { return m_ratio; }
    Vector3 ControlPos() const { return m_ctrlPos; }

protected:
    void Update() override;

private:
    void DispHitEffect(const Vector2& point);

    Ref<Sprite> m_spriteArrow;
    float m_speed = SPEED;
    Vector3 m_toPos{0};
    Vector3 m_fromPos{0};
    Vector3 m_ctrlPos{0};
    Vector3 m_prevPos{0};
    Ref<SceneObject> m_parent;
    float m_timeCnt = 0;
    float m_ratio = 0;
    float m_gridLen = 0;
    float m_dist = 0;
    float m_waitTime = 0;
    float m_endWaitTime = 0;
    bool m_restArrow = false;
};

class EffectHit : public BattleSpriteEffect {
    COMPONENT(EffectHit, BattleSpriteEffect);

public:
    enum class eState { Wait, Hit, Finish };
    /// The bundle record of the hit that a resting arrow makes where it lands, and its template's name.
    static constexpr int kRecord = 400001;
    static constexpr const char* kTemplate = "EffectHit";

    /// Base position, parent, x and y offsets, size, wait.
    void SetParams(const EffectParams& objs) override;
    /// The tweeners' end: hides the spark and ends the effect.
    void cbFinished();
    eState State() const { return m_state; }

protected:
    void Update() override;

private:
    Ref<Sprite> m_spriteHit;
    float m_timeCnt = 0;
    float m_waitTime = 0;
    eState m_state = eState::Wait;
    Ref<SceneObject> m_parent;
};

class EffectMuzzleFlash : public BattleSpriteEffect {
    COMPONENT(EffectMuzzleFlash, BattleSpriteEffect);

public:
    enum class eState { Wait, Flash, Smoke, Finish };
    static constexpr int MAX_SMOKE_PARTICLE = 6;

    struct Smoke {
        Ref<Sprite> sprite;
        /// Rise a frame, in local units.
        float speed = 1;
        float maxLife = 1;
        float life = 0;
        float delay = 0;
    };

    /// Facing, target, muzzle, parent, x and y offsets, size, wait; then optionally the target's tolerance.
    void SetParams(const EffectParams& objs) override;
    eState state() const { return m_state; }
    const Ref<Sprite>& FlashSprite() const { return m_spriteFlash; }
    const std::vector<Smoke>& Puffs() const { return m_smoke; }

protected:
    void Update() override;

private:
    Ref<Sprite> m_spriteFlash;
    std::vector<Smoke> m_smoke;
    float m_timeCnt = 0;
    float m_waitTime = 0;
    float m_tolerance = 0;
    eState m_state = eState::Wait;
    Ref<SceneObject> m_parent;
    Vector3 m_fromPos{0};
};

/// Puffs of dust, or splashes over water, under a unit while its move plays. It never ends by itself: the unit
/// deletes it by its ticket. Its timers advance by the engine's fixed step once a frame, and it spawns by frames.
class EffectSandDust : public BattleSpriteEffect {
    COMPONENT(EffectSandDust, BattleSpriteEffect);

public:
    enum class eState { Wait, Smoke, Finish };
    /// Frames between two dust puffs, and between two splashes.
    static constexpr int INTERVAL = 24;
    static constexpr int kSplashInterval = 16;

    struct Smoke {
        Ref<Sprite> sprite;
        float speed = 0;
        float maxLife = 0;
        float life = 0;
        float delay = 0;
        /// The drawn width of the puff.
        float size = 0;
    };

    bool IsOneShotType() const override { return false; }
    /// Clears the alive flag only.
    bool KillRequest() override;
    /// Spawns a puff when the interval has run out and the unit moves; false.
    bool Request() override;
    /// Unit, parent, height of the puffs, size, wait.
    void SetParams(const EffectParams& objs) override;
    eState State() const { return m_state; }
    const std::vector<Smoke>& Puffs() const { return m_smoke; }

protected:
    void Update() override;

private:
    std::vector<Smoke> m_smoke;
    float m_timeCnt = 0;
    float m_waitTime = 0;
    float m_offY = 0;
    eState m_state = eState::Wait;
    Ref<SceneObject> m_parent;
    int m_interval = 0;
    const BattleSpriteUnit* m_unit = nullptr;
    Ref<SceneObject> m_unitObject;
    float m_scale = 0;
};

}  // namespace tw
