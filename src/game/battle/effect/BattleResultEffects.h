// The two presentations of a battle's end, made together and waited for together: the scroll banner with the
// result's title over the army marks, and the result scene (a win's sun and sparks, a loss's wisps, a draw's dusk)
// with the navigator's line.
#pragma once

#include <array>
#include <vector>

#include "game/api/records/Battle.h"
#include "game/api/records/Siege.h"
#include "game/core/assets/AssetTicket.h"
#include "game/effects/runtime/AnimEffectBase.h"
#include "game/master/BattleTypes.h"

namespace tw {

class ParticleSystem;
class Sprite;
class TweenAlpha;
class TweenColor;
class TweenPosition;
class TweenScale;

class BattleResultEffect : public AnimEffectBase {
    COMPONENT(BattleResultEffect, AnimEffectBase);

public:
    static constexpr int WISPS = 6;
    static constexpr const char* SUN_ATLAS = "Texture/Battle/UI_battle_result_eff_01";
    static constexpr int kSpeechAt = 10;
    static constexpr int kTweensAt = 15;
    static constexpr int kDrawAt = 20;
    static constexpr int kWispsAt = 20;
    static constexpr int kSparksAt = 25;
    /// A speech ended before this frame does not end the scene.
    static constexpr int kEarliestEnd = 61;
    static constexpr int kAutoCloseAt = 180;

    void SetParams(GameServer::eBattleResult result, bool isAbort);
    /// The united siege's form.
    void SetParams(bool win, bool isAbort);
    void SetAutoClose(bool autoClose) { m_bAutoClose = autoClose; }
    void Activate() override { m_StateCnt = 0; }
    void Deactivate() override;

    int frame() const { return m_StateCnt; }
    GameServer::eBattleResult result() const { return m_result; }
    float wispFactor(int i) const { return m_tweenOffset[static_cast<size_t>(i)]; }
    /// The navigator's line for a result.
    static std::string SpeechText(GameServer::eBattleResult result, bool isAbort);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Close();
    void ReleaseSunShine();
    void StartSparks();

    std::vector<Ref<Sprite>> m_SpriteBG;
    Ref<Sprite> m_SpriteBG_02;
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

/// The result's scroll: it fades in, unrolls, brings the title in, stays six seconds or until tapped after two,
/// rolls up and fades out.
class BattleResultScrollController : public AnimEffectBase {
    COMPONENT(BattleResultScrollController, AnimEffectBase);

public:
    enum class eState { eIdle = 0, eFadeIn = 1, eUnroll = 2, eTextIn = 3, eDisp = 4, eRoll = 5, eFadeOut = 6 };
    static constexpr float DISP_SEC = 6.0f;
    static constexpr float kTapAfter = 2.0f;
    static constexpr int kFadeGroup = 140;
    static constexpr int kRollGroup = 141;
    static constexpr int kTextAlphaGroup = 142;
    static constexpr int kTextScaleGroup = 143;

    void SetParams(GameServer::eBattleResult result, BattleUtil::eCorps corps, bool isAbort);
    void SetParams(GameServer::eWTBattleResult result, BattleUtil::eCorps corps, bool isAbort);
    /// Only while the title stays: rolls up.
    void PauseOff();
    bool IsPlay() const { return m_State != eState::eIdle; }
    eState state() const { return m_State; }
    const Ref<Sprite>& resultSprite() const { return m_ResultSprite; }
    const std::array<Ref<Sprite>, 2>& ownCorps() const { return m_OwnCorps; }

    void OnFadeTweenEnd();
    void OnRollTweenEnd();
    void OnTextTweenEnd();
    void OnClickCollider();

protected:
    void Awake() override;
    void Update() override;

private:
    void SetTitle(const char* sprite, Vector3 size);
    void Begin();

    eState m_State = eState::eIdle;
    float m_DispSec = 0;
    Ref<SceneObject> m_ResultText;
    Ref<Sprite> m_ResultSprite;
    std::array<Ref<Sprite>, 2> m_OwnCorps;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_root;
    Ref<SceneObject> m_Contains;
    Ref<SceneObject> m_SpriteText;
    GameServer::eBattleResult m_result = GameServer::eBattleResult::Win;
};

}  // namespace tw
