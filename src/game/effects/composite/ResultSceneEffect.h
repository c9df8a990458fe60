// The scene that stands beside a result's scroll, after a battle or a search route: a win's sun with golden sparks
// from both sides and a bobbing crest, a loss's swaying will-o'-the-wisps, a draw's darkening ground, and the
// navigator's line over it. Counters run per frame at 30 steps a second.
#pragma once

#include <array>

#include "game/api/records/Battle.h"
#include "game/core/assets/AssetTicket.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class ParticleSystem;
class Sprite;
class TweenAlpha;
class TweenPosition;
class TweenScale;

/// What the two result scenes share. A scene says where its sun stands and speaks through the navigator's window,
/// which lives with the screens above the effects.
class ResultSceneEffect : public AnimEffectBase {
    COMPONENT(ResultSceneEffect, AnimEffectBase);

public:
    static constexpr int WISPS = 6;
    static constexpr const char* SUN_ATLAS = "Texture/Battle/UI_battle_result_eff_01";
    static constexpr const char* SUN_SPRITE = "UI_battle_result_eff_010000";
    static constexpr int kSpeechAt = 10;
    static constexpr int kTweensAt = 15;
    static constexpr int kDarkenAt = 20;
    static constexpr int kWispsAt = 20;
    static constexpr int kSunAt = 25;
    /// A line read through before this frame does not end the scene; the lord must tap again.
    static constexpr int kEarliestEnd = 61;
    static constexpr int kAutoCloseAt = 180;

    void SetAutoClose(bool autoClose) { m_bAutoClose = autoClose; }
    void Activate() override { m_StateCnt = 0; }

    int frame() const { return m_StateCnt; }
    GameServer::eBattleResult result() const { return m_result; }
    float wispFactor(int i) const { return m_tweenOffset[static_cast<size_t>(i)]; }
    Ref<SceneObject> Root() const { return m_root; }

protected:
    /// Rewinds the scene for a result and starts loading a win's sun.
    void Prepare(GameServer::eBattleResult result);
    void Update() override;
    void OnDestroy() override;
    void ReleaseSunShine();

    /// The sprite that the sun is drawn on, which also darkens for a draw where the scene has no other.
    virtual Ref<Sprite> SunSprite() const { return m_SpriteBG_02; }
    virtual void OpenSpeech() = 0;
    /// Whether the lord has read the line through; the answer is taken, so each end is seen once.
    virtual bool TakeSpeechEnd() = 0;
    virtual void CloseSpeech() = 0;

    Ref<Sprite> m_SpriteBG_02;

private:
    void Close();
    void StartSun();
    void SwayWisps();

    Ref<Sprite> m_SpriteGG;
    std::array<Ref<Sprite>, WISPS> m_SpriteHitodama;
    Ref<SceneObject> m_root;
    std::array<Ref<ParticleSystem>, 3> m_particlesRight;
    std::array<Ref<ParticleSystem>, 3> m_particlesLeft;
    Ref<TweenScale> m_tweenRadian;
    int m_StateCnt = 0;
    GameServer::eBattleResult m_result = GameServer::eBattleResult::Win;
    Ref<TweenAlpha> m_tweenAlpha;
    Ref<TweenScale> m_tweenScale;
    Ref<TweenPosition> m_tweenPos;
    Ref<TweenAlpha> m_tweenAlpha_DrawBG;
    AssetTicket m_sunShineHandle = kNoTicket;
    bool m_loadSunShine = false;
    std::array<Vector2, WISPS> m_hitodama_defaultPos{};
    std::array<float, WISPS> m_tweenOffset{};
    bool m_bAutoClose = true;
};

}  // namespace tw
