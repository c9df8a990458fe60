#include "game/search/SearchResultScroll.h"

#include <cmath>

#include "base/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/title/CharaMessage.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(SearchResultScrollController) {
    BINDS(m_ResultSuccessText, m_ResultFailedText, m_ResultAbortText, m_TouchBlocker, m_root, m_Contains);
    HANDLERS(OnFadeTweenEnd, OnRollTweenEnd, OnTextTweenEnd, OnClickCollider);
}

DEFINE_COMPONENT(SearchBattleResultEffect) {
    BINDS(m_SpriteGG, m_root);
    // Each result's scene has only some of these.
    SETTINGS(m_SpriteBG_02, m_SpriteHitodama, m_particlesRight, m_particlesLeft, m_tweenRadian);
}

namespace {

using eBattleResult = GameServer::eBattleResult;

/// Switches a tween on from its start.
void Restart(const Ref<UITweener>& tween) {
    if (!tween) return;
    tween->ForceReset(true);
    tween->SetEnabled(true);
}

/// Puts a tween at its start and leaves it off.
void Rewind(const Ref<UITweener>& tween) {
    if (!tween) return;
    tween->ForceReset(true);
    tween->SetEnabled(false);
}

Ref<SceneObject> ObjectOf(const Ref<Sprite>& sprite) {
    return sprite ? sprite->Object() : Ref<SceneObject>();
}

template <class T>
Ref<T> Own(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<T>() : Ref<T>();
}

}  // namespace

// ---- The scroll ----

Ref<SceneObject> SearchResultScrollController::ResultText() const {
    switch (m_result) {
        case eBattleResult::Win: return m_ResultSuccessText;
        case eBattleResult::Lose: return m_ResultFailedText;
        case eBattleResult::Draw: return m_ResultAbortText;
    }
    return {};
}

void SearchResultScrollController::SetParams(eBattleResult result, int /*corps*/, bool /*isAbort*/) {
    m_result = result;
    const char* sprite = nullptr;
    switch (result) {
        case eBattleResult::Win: sprite = "UI_main_text_815"; break;
        case eBattleResult::Lose: sprite = "UI_main_text_816"; break;
        case eBattleResult::Draw: sprite = "UI_main_text_821"; break;
    }
    // Another result keeps the word that was there.
    if (sprite) {
        for (const Ref<SceneObject>& text : {m_ResultSuccessText, m_ResultFailedText, m_ResultAbortText}) {
            if (text) text->SetActive(text == ResultText());
        }
        if (const Ref<SceneObject> text = ResultText())
            m_ResultSprite = text->GetComponentInChildren<Sprite>(Search::IncludeInactive);
    }
    if (m_ResultSprite) {
        if (sprite) m_ResultSprite->SetSpriteName(sprite);
        m_ResultSprite->Object()->SetLocalScale(kWordScale);
        m_ResultSprite->Object()->SetActive(false);
    }
    m_State = eState::eFadeIn;
    ResetTween(m_Contains, true, kFadeGroup);
    ResetTween(m_root, true, kRollGroup);
    PlayTween(m_Contains, true, kFadeGroup);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void SearchResultScrollController::OnFadeTweenEnd() {
    if (m_State == eState::eFadeOut) return End();
    if (m_State != eState::eFadeIn) return;
    m_State = eState::eUnroll;
    PlayTween(m_root, true, kRollGroup);
}

void SearchResultScrollController::OnRollTweenEnd() {
    if (m_State == eState::eRoll) {
        m_State = eState::eFadeOut;
        PlayTween(m_Contains, false, kFadeGroup);
        return;
    }
    if (m_State != eState::eUnroll) return;
    m_State = eState::eTextIn;
    if (m_ResultSprite) m_ResultSprite->Object()->SetActive(true);
    const Ref<SceneObject> text = ResultText();
    Restart(Own<TweenAlpha>(text));
    if (m_result == eBattleResult::Lose) Restart(Own<TweenPosition>(text));
    if (m_result == eBattleResult::Win) Restart(Own<TweenScale>(text));
}

void SearchResultScrollController::OnTextTweenEnd() {
    if (m_State != eState::eTextIn) return;
    m_State = eState::eDisp;
    m_DispSec = 0;
}

void SearchResultScrollController::Update() {
    if (m_State != eState::eDisp) return;
    m_DispSec += Time::Delta();
    if (m_DispSec >= DISP_SEC) PauseOff();
}

void SearchResultScrollController::OnClickCollider() {
    if (m_State == eState::eDisp && m_DispSec >= kTapAfter) PauseOff();
}

void SearchResultScrollController::PauseOff() {
    if (m_State != eState::eDisp) return;
    PlayTween(m_root, false, kRollGroup);
    m_State = eState::eRoll;
}

void SearchResultScrollController::End() {
    m_State = eState::eIdle;
    Object()->SetActive(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    killRequest = true;
}

// ---- The result's scene ----

void SearchBattleResultEffect::SetParams(eBattleResult result, bool /*isAbort*/) {
    m_result = result;
    m_tweenAlpha = Own<TweenAlpha>(m_root);
    m_tweenScale = Own<TweenScale>(m_root);
    m_tweenPos = Own<TweenPosition>(ObjectOf(m_SpriteGG));
    for (const Ref<UITweener>& tween :
         {m_tweenAlpha.As<UITweener>(), m_tweenScale.As<UITweener>(), m_tweenPos.As<UITweener>()})
        Rewind(tween);
    m_sunShineHandle = kNoTicket;
    m_loadSunShine = false;
    switch (result) {
        case eBattleResult::Draw:
            m_tweenAlpha_DrawBG = Own<TweenAlpha>(ObjectOf(m_SpriteBG_02));
            Rewind(m_tweenAlpha_DrawBG);
            break;
        case eBattleResult::Lose:
            for (float& factor : m_tweenOffset) {
                factor = 2 * Random::Shared().Value() + 1;
                if (Random::Shared().Value() > 0.5F) factor = -factor;
            }
            break;
        case eBattleResult::Win:
            if (!DynamicAssetMaker::Instance) break;
            m_sunShineHandle =
                DynamicAssetMaker::Instance->CreateAtlas(SUN_ATLAS, 0,
                                                         {.loadType = AtlasDynamicMaker::eLoadType::Resource,
                                                          .order = clsCommonDefine::EffectLow,
                                                          .cell = {256, 256},
                                                          .padding = 0,
                                                          .shader = AtlasDynamicMaker::eShader::ZOff,
                                                          .cacheType = eCacheType::name});
            m_loadSunShine = true;
            break;
    }
}

bool SearchBattleResultEffect::IsSunShown() const {
    return m_SpriteBG_02 && m_SpriteBG_02->GetAtlas() && m_SpriteBG_02->SpriteName() == SUN_SPRITE;
}

void SearchBattleResultEffect::Update() {
    if (m_loadSunShine) {
        if (!DynamicAssetMaker::Instance->Sync(m_sunShineHandle)) return;
        if (m_SpriteBG_02) {
            m_SpriteBG_02->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(m_sunShineHandle));
            m_SpriteBG_02->SetSpriteName(SUN_SPRITE);
        }
        m_loadSunShine = false;
    }
    if (killRequest) return;
    const int frame = m_StateCnt;
    if (frame == kSpeechAt && CharaMessage::Instance) CharaMessage::Instance->Open();
    if (frame == kTweensAt) {
        for (const Ref<UITweener>& tween :
             {m_tweenAlpha.As<UITweener>(), m_tweenScale.As<UITweener>(), m_tweenPos.As<UITweener>()}) {
            if (tween) tween->SetEnabled(true);
        }
    }
    switch (m_result) {
        case eBattleResult::Draw:
            if (frame == kDarkenAt && m_tweenAlpha_DrawBG) m_tweenAlpha_DrawBG->SetEnabled(true);
            break;
        case eBattleResult::Lose:
            if (frame == kWispsAt) {
                for (size_t i = 0; i < WISPS; ++i) {
                    if (m_SpriteHitodama[i])
                        m_hitodama_defaultPos[i] = Vector2(m_SpriteHitodama[i]->Object()->LocalPosition());
                }
                if (m_tweenRadian) m_tweenRadian->SetEnabled(true);
            }
            if (frame > kWispsAt) SwayWisps();
            break;
        case eBattleResult::Win:
            if (frame == kSunAt) StartSun();
            break;
    }
    // The navigator's answer is read, and so lost, on every frame.
    const auto answer = CharaMessage::Instance ? CharaMessage::Instance->GetAnswer() : CharaMessage::eAnswer::eNone;
    if (answer == CharaMessage::eAnswer::eEnd) {
        if (frame > kEarliestEnd) return Close();
    } else if (frame == kAutoCloseAt && m_bAutoClose) {
        return Close();
    }
    ++m_StateCnt;
}

void SearchBattleResultEffect::SwayWisps() {
    if (!m_tweenRadian) return;
    const float radian = m_tweenRadian->Object()->LocalScale().x;
    for (size_t i = 0; i < WISPS; ++i) {
        const Ref<Sprite>& wisp = m_SpriteHitodama[i];
        if (!wisp) continue;
        const float a = radian * m_tweenOffset[i];
        const Vector2 rest = m_hitodama_defaultPos[i];
        wisp->Object()->SetLocalPosition({rest.x + 5 * std::sin(a), rest.y + a, wisp->Object()->LocalPosition().z});
    }
}

void SearchBattleResultEffect::StartSun() {
    Restart(Own<TweenColor>(ObjectOf(m_SpriteBG_02)));
    for (const auto* side : {&m_particlesRight, &m_particlesLeft}) {
        for (const Ref<ParticleSystem>& sparks : *side) {
            if (sparks) sparks->Play();
        }
    }
    // The word bobs from here on.
    if (m_tweenPos) {
        m_tweenPos->style = UITweener::Style::PingPong;
        m_tweenPos->method = UITweener::Method::EaseIn;
        m_tweenPos->from = {0, -64, 0};
        Restart(m_tweenPos);
    }
}

void SearchBattleResultEffect::Close() {
    if (CharaMessage::Instance) CharaMessage::Instance->Close();
    if (m_result == eBattleResult::Win) {
        for (const auto* side : {&m_particlesRight, &m_particlesLeft}) {
            for (const Ref<ParticleSystem>& sparks : *side) {
                if (sparks) sparks->Stop();
            }
        }
    }
    killRequest = true;
    ReleaseSunShine();
}

void SearchBattleResultEffect::ReleaseSunShine() {
    if (m_sunShineHandle == kNoTicket) return;
    if (m_SpriteBG_02) m_SpriteBG_02->SetAtlas(nullptr);
    if (DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_sunShineHandle);
    m_sunShineHandle = kNoTicket;
    m_loadSunShine = false;
}

void SearchBattleResultEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    if (CharaMessage::Instance) CharaMessage::Instance->ForceCloseOnClosed();
}

void SearchBattleResultEffect::OnDestroy() {
    ReleaseSunShine();
    AnimEffectBase::OnDestroy();
}

}  // namespace tw
