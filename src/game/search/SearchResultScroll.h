// What plays when a deck's route has ended: a hanging scroll that unrolls with the result's word and rolls up again,
// and beside it the result's scene with the navigator's line: a sun and golden sparks for a success, swaying
// will-o'-the-wisps for a failure, a darkened ground for an abort. Counters run per frame at 30 steps a second.
#pragma once

#include <array>

#include "game/api/records/Battle.h"
#include "game/core/assets/AssetTicket.h"
#include "game/effects/runtime/AnimEffectBase.h"
#include "game/title/NavigatorResultScene.h"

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
class SearchBattleResultEffect : public NavigatorResultScene {
    COMPONENT(SearchBattleResultEffect, NavigatorResultScene);

public:
    /// Only the result counts: Win a success, Lose a failure, Draw an abort.
    void SetParams(GameServer::eBattleResult result, bool isAbort);
    void Deactivate() override;
};

}  // namespace tw
