// What plays when a deck's route has ended: a hanging scroll that unrolls with the result's word and rolls up again,
// and beside it the result's scene with the navigator's line: a sun and golden sparks for a success, swaying
// will-o'-the-wisps for a failure, a darkened ground for an abort. Counters run per frame at 30 steps a second.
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

/// The scroll: it fades in, unrolls, brings its word in, stays six seconds or until tapped after two, rolls up and
/// fades out.
class SearchResultScrollController : public AnimEffectBase {
    COMPONENT(SearchResultScrollController, AnimEffectBase);

public:
    enum class eState { eIdle = 0, eFadeIn = 1, eUnroll = 2, eTextIn = 3, eDisp = 4, eRoll = 5, eFadeOut = 6 };
    static constexpr float DISP_SEC = 6.0F;
    static constexpr float kTapAfter = 2.0F;
    static constexpr int kFadeGroup = 140;
    static constexpr int kRollGroup = 141;
    static constexpr Vector3 kWordScale{224, 48, 1};

    /// Only the result counts: Win a success, Lose a failure, Draw an abort.
    void SetParams(GameServer::eBattleResult result, int corps, bool isAbort);
    /// Only while the word stays: rolls up.
    void PauseOff();
    bool IsPlay() const { return m_State != eState::eIdle; }
    eState GetState() const { return m_State; }
    Ref<Sprite> ResultSprite() const { return m_ResultSprite; }

    // Handlers of the scene
    void OnFadeTweenEnd();
    void OnRollTweenEnd();
    void OnTextTweenEnd();
    void OnClickCollider();

protected:
    void Update() override;

private:
    void End();
    Ref<SceneObject> ResultText() const;

    eState m_State = eState::eIdle;
    float m_DispSec = 0;
    Ref<SceneObject> m_ResultSuccessText;
    Ref<SceneObject> m_ResultFailedText;
    Ref<SceneObject> m_ResultAbortText;
    Ref<Sprite> m_ResultSprite;
    Ref<SceneObject> m_TouchBlocker;
    Ref<SceneObject> m_root;
    Ref<SceneObject> m_Contains;
    GameServer::eBattleResult m_result = GameServer::eBattleResult::Win;
};

/// The result's scene beside the scroll, which also opens and closes the navigator's line that its owner has set.
class SearchBattleResultEffect : public AnimEffectBase {
    COMPONENT(SearchBattleResultEffect, AnimEffectBase);

public:
    static constexpr int WISPS = 6;
    static constexpr const char* SUN_ATLAS = "Texture/Battle/UI_battle_result_eff_01";
    static constexpr const char* SUN_SPRITE = "UI_battle_result_eff_010000";
    static constexpr int kSpeechAt = 10;
    static constexpr int kTweensAt = 15;
    static constexpr int kDarkenAt = 20;
    static constexpr int kWispsAt = 20;
    static constexpr int kSunAt = 25;
    /// A line read through at this frame or before does not close the scene; the lord must tap again.
    static constexpr int kEarliestEnd = 60;
    static constexpr int kAutoCloseAt = 180;

    void SetParams(GameServer::eBattleResult result, bool isAbort);
    void SetAutoClose(bool autoClose) { m_bAutoClose = autoClose; }
    void Activate() override { m_StateCnt = 0; }
    void Deactivate() override;

    int frame() const { return m_StateCnt; }
    float wispFactor(int i) const { return m_tweenOffset[static_cast<size_t>(i)]; }
    Ref<SceneObject> Root() const { return m_root; }
    bool IsSunShown() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Close();
    void ReleaseSunShine();
    void StartSun();
    void SwayWisps();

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

}  // namespace tw
