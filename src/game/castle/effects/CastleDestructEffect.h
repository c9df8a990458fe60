#pragma once

#include <array>

#include "game/core/assets/AssetTicket.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class ParticleSystem;
class Sprite;

/// The puff of smoke over a building that is destroyed: the first smoke sprite rises at once, four more and a burst
/// of particles follow a moment later, and the sprites step through the four frames of the smoke picture.
class CastleDestructEffect : public AnimEffectBase {
    COMPONENT(CastleDestructEffect, AnimEffectBase);

public:
    enum class eState { Init = 0, Play = 1, Idle = 2 };

    static constexpr int SPRITE_NUM = 5;
    /// Seconds per smoke frame.
    static constexpr float scroll_speed = 0.2f;
    /// The second wave starts this long after the first.
    static constexpr float SECOND_WAVE_SEC = 0.05f;
    /// Its position tweens then run this long.
    static constexpr float SECOND_WAVE_DURATION = 1;
    /// After this long the effect asks to end.
    static constexpr float END_SEC = 0.5f;
    static constexpr const char* ATLAS_PATH = "Texture/Battle/smoke01";
    static constexpr const char* FRAME_PREFIX = "smoke01000";
    static constexpr float FRAME_SIZE = 64;
    static constexpr int RENDER_ORDER = 5100;

    void Activate() override;
    void Deactivate() override;

    /// World position, own scale 1, the particles' size and speed times scale.x, and the root's scale.
    void SetParams(Vector3 pos, Vector3 scale, float wait, bool autoKill);
    /// The root's local position, and its scale multiplied. Nothing in the town uses it.
    void SetParams(Vector3 pos, float scale, float wait, bool autoKill);
    void StartEffect();
    /// The duration of the position tweens of sprites 1 to 4.
    void SetEffectDuration(float duration);
    float GetEffectDuration() const;
    void AtlasDestroy();
    bool IsLoadEnd() const { return !m_loadSmoke; }
    bool isStarted() const { return m_bUpdate; }
    void SetReleaseAtlas(bool release) { m_bReleaseAtlas = release; }
    bool releaseAtlas() const { return m_bReleaseAtlas; }
    eState GetState() const { return m_State; }
    int GetSpriteIndex() const { return m_SpriteIndex; }
    const Ref<SceneObject>& Root() const { return m_root; }
    const Ref<ParticleSystem>& Particle() const { return m_Particle; }

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateInit();
    void UpdatePlay();
    void ShowFrame(int index);
    /// Switches a smoke sprite's position, scale and alpha tweens on or off.
    void EnableTweens(int sprite, bool enable);

    eState m_State = eState::Init;
    std::array<Ref<Sprite>, SPRITE_NUM> m_SmokeSprite;
    Ref<ParticleSystem> m_Particle;
    Ref<SceneObject> m_root;
    float m_WaitCnt = 0;
    float m_StateCnt = 0;
    bool m_bUpdate = false;
    bool m_autoKill = false;
    AssetTicket m_smokeHandle = kNoTicket;
    bool m_loadSmoke = false;
    int m_SpriteIndex = 0;
    bool m_bReleaseAtlas = true;
    /// The queue that the template gives the grit, kept when the grit takes the smoke's picture.
    int m_gritQueue = 0;
};

}  // namespace tw
