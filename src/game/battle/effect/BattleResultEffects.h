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
#include "game/title/NavigatorResultScene.h"

namespace tw {

class ParticleSystem;
class Sprite;
class TweenAlpha;
class TweenColor;
class TweenPosition;
class TweenScale;

class BattleResultEffect : public NavigatorResultScene {
    COMPONENT(BattleResultEffect, NavigatorResultScene);

public:
    void SetParams(GameServer::eBattleResult result, bool isAbort);
    /// The united siege's form.
    void SetParams(bool win, bool isAbort);
    void Deactivate() override;

    /// The navigator's line for a result.
    static std::string SpeechText(GameServer::eBattleResult result, bool isAbort);

protected:
    Ref<Sprite> SunSprite() const override;

private:
    /// The glow and the sun behind the crest.
    std::vector<Ref<Sprite>> m_SpriteBG;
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
