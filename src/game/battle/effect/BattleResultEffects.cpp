#include "game/battle/effect/BattleResultEffects.h"

#include <cmath>

#include "base/Random.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/core/clsCommonDefine.h"
#include "game/master/GameMessage.h"
#include "game/title/CharaMessage.h"
#include "messages/battle_effects.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleResultEffect) {
    BINDS(m_SpriteGG, m_root);
    // Each result's scene has only some of these.
    SETTINGS(m_SpriteBG, m_SpriteBG_02, m_SpriteHitodama, m_particlesRight, m_particlesLeft, m_tweenRadian);
}

DEFINE_COMPONENT(BattleResultScrollController) {
    BINDS(m_ResultText, m_OwnCorps, m_TouchBlocker, m_root, m_Contains, m_SpriteText);
    HANDLERS(OnFadeTweenEnd, OnRollTweenEnd, OnTextTweenEnd, OnClickCollider);
}

namespace {

using eBattleResult = GameServer::eBattleResult;

/// Switches a tween on from its start.
void Restart(const Ref<UITweener>& tween) {
    if (!tween) return;
    tween->ForceReset(true);
    tween->SetEnabled(true);
}

Ref<SceneObject> ObjectOf(const Ref<Sprite>& sprite) {
    return sprite ? sprite->Object() : Ref<SceneObject>();
}

}  // namespace

// ---- The result scene

std::string BattleResultEffect::SpeechText(eBattleResult result, bool isAbort) {
    switch (result) {
        case eBattleResult::Win: return GameMessage::Get(Msg::BattleResultSpeechWin);
        case eBattleResult::Lose: return GameMessage::Get(Msg::BattleResultSpeechLose);
        case eBattleResult::Draw:
            return GameMessage::Get(isAbort ? Msg::BattleResultSpeechAbort : Msg::BattleResultSpeechDraw);
    }
    return {};
}

void BattleResultEffect::SetParams(bool win, bool isAbort) {
    SetParams(win ? eBattleResult::Win : eBattleResult::Lose, isAbort);
}

void BattleResultEffect::SetParams(eBattleResult result, bool isAbort) {
    m_result = result;
    if (m_root) {
        m_tweenAlpha = m_root->GetComponent<TweenAlpha>();
        m_tweenScale = m_root->GetComponent<TweenScale>();
    }
    if (const Ref<SceneObject> emblem = ObjectOf(m_SpriteGG)) m_tweenPos = emblem->GetComponent<TweenPosition>();
    for (const Ref<UITweener>& tween :
         {m_tweenAlpha.As<UITweener>(), m_tweenScale.As<UITweener>(), m_tweenPos.As<UITweener>()}) {
        if (!tween) continue;
        tween->ForceReset(true);
        tween->SetEnabled(false);
    }
    m_sunShineHandle = kNoTicket;
    m_loadSunShine = false;
    switch (result) {
        case eBattleResult::Draw:
            if (const Ref<SceneObject> dusk = ObjectOf(m_SpriteBG_02)) {
                m_tweenAlpha_DrawBG = dusk->GetComponent<TweenAlpha>();
                if (m_tweenAlpha_DrawBG) {
                    m_tweenAlpha_DrawBG->ForceReset(true);
                    m_tweenAlpha_DrawBG->SetEnabled(false);
                }
            }
            break;
        case eBattleResult::Lose:
            for (float& factor : m_tweenOffset) {
                factor = 2 * Random::Shared().Value() + 1;
                const float side = Random::Shared().Value();
                if (side > 0.5f) factor = -factor;
            }
            break;
        case eBattleResult::Win:
            if (DynamicAssetMaker::Instance) {
                m_sunShineHandle =
                    DynamicAssetMaker::Instance->CreateAtlas(SUN_ATLAS, 0,
                                                             {.loadType = AtlasDynamicMaker::eLoadType::Resource,
                                                              .order = clsCommonDefine::EffectLow,
                                                              .cell = {256, 256},
                                                              .padding = 0,
                                                              .shader = AtlasDynamicMaker::eShader::ZOff,
                                                              .cacheType = eCacheType::name});
                m_loadSunShine = true;
            }
            break;
    }
    if (CharaMessage::Instance) CharaMessage::Instance->SetUp(SpeechText(result, isAbort), 0.4f);
}

void BattleResultEffect::Update() {
    if (m_loadSunShine) {
        if (!DynamicAssetMaker::Instance->Sync(m_sunShineHandle)) return;
        if (m_SpriteBG.size() > 1 && m_SpriteBG[1]) {
            m_SpriteBG[1]->SetAtlas(DynamicAssetMaker::Instance->GetAtlas(m_sunShineHandle));
            m_SpriteBG[1]->SetSpriteName(std::string("UI_battle_result_eff_01") + "0000");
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
            if (frame == kDrawAt && m_tweenAlpha_DrawBG) m_tweenAlpha_DrawBG->SetEnabled(true);
            break;
        case eBattleResult::Lose:
            if (frame == kWispsAt) {
                for (int i = 0; i < WISPS; ++i) {
                    if (const Ref<Sprite>& wisp = m_SpriteHitodama[static_cast<size_t>(i)]) {
                        m_hitodama_defaultPos[static_cast<size_t>(i)] = Vector2(wisp->Object()->LocalPosition());
                    }
                }
                if (m_tweenRadian) m_tweenRadian->SetEnabled(true);
            }
            if (frame > kWispsAt && m_tweenRadian) {
                for (int i = 0; i < WISPS; ++i) {
                    const Ref<Sprite>& wisp = m_SpriteHitodama[static_cast<size_t>(i)];
                    if (!wisp) continue;
                    const float a = m_tweenRadian->Object()->LocalScale().x * m_tweenOffset[static_cast<size_t>(i)];
                    const Vector2 rest = m_hitodama_defaultPos[static_cast<size_t>(i)];
                    const float z = wisp->Object()->LocalPosition().z;
                    wisp->Object()->SetLocalPosition({rest.x + 5 * std::sin(a), rest.y + a, z});
                }
            }
            break;
        case eBattleResult::Win:
            if (frame == kSparksAt) StartSparks();
            break;
    }
    const auto answer = CharaMessage::Instance ? CharaMessage::Instance->GetAnswer() : CharaMessage::eAnswer::eNone;
    if (answer == CharaMessage::eAnswer::eEnd && frame >= kEarliestEnd) return Close();
    if (answer == CharaMessage::eAnswer::eNone && frame >= kAutoCloseAt && m_bAutoClose) return Close();
    ++m_StateCnt;
}

void BattleResultEffect::StartSparks() {
    if (m_SpriteBG.size() > 1 && m_SpriteBG[1]) {
        if (const Ref<TweenColor> glow = m_SpriteBG[1]->Object()->GetComponent<TweenColor>()) Restart(glow);
    }
    for (const auto* side : {&m_particlesRight, &m_particlesLeft}) {
        for (const Ref<ParticleSystem>& sparks : *side) {
            if (sparks) sparks->Play();
        }
    }
    // The emblem bobs from here on.
    if (m_tweenPos) {
        m_tweenPos->style = UITweener::Style::PingPong;
        m_tweenPos->method = UITweener::Method::EaseIn;
        m_tweenPos->from = {0, -64, 0};
        Restart(m_tweenPos);
    }
}

void BattleResultEffect::Close() {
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

void BattleResultEffect::ReleaseSunShine() {
    if (m_sunShineHandle == kNoTicket) return;
    if (m_SpriteBG.size() > 1 && m_SpriteBG[1]) m_SpriteBG[1]->SetAtlas(nullptr);
    if (DynamicAssetMaker::Instance) DynamicAssetMaker::Instance->DestroyAsset(m_sunShineHandle);
    m_sunShineHandle = kNoTicket;
    m_loadSunShine = false;
}

void BattleResultEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    if (CharaMessage::Instance) CharaMessage::Instance->CloseImmediate();
    // The registry destroys a stopped effect without closing it: its picture must go with it.
    ReleaseSunShine();
}

void BattleResultEffect::OnDestroy() {
    ReleaseSunShine();
    AnimEffectBase::OnDestroy();
}

// ---- The result scroll

void BattleResultScrollController::Awake() {
    AnimEffectBase::Awake();
    if (m_ResultText) m_ResultSprite = m_ResultText->GetComponentInChildren<Sprite>(Search::IncludeInactive);
}

void BattleResultScrollController::SetTitle(const char* sprite, Vector3 size) {
    if (!m_ResultSprite) return;
    m_ResultSprite->SetSpriteName(sprite);
    m_ResultSprite->Object()->SetLocalScale(size);
}

void BattleResultScrollController::SetParams(eBattleResult result, BattleUtil::eCorps corps, bool isAbort) {
    m_result = result;
    constexpr Vector3 kNarrow{144, 80, 1};
    switch (result) {
        case eBattleResult::Win: SetTitle("UI_battle_result_00", kNarrow); break;
        case eBattleResult::Lose: SetTitle("UI_battle_result_01", kNarrow); break;
        case eBattleResult::Draw:
            SetTitle(isAbort ? "UI_battle_result_04" : "UI_battle_result_02", {224, 80, 1});
            break;
        default: SetTitle("", kNarrow); break;
    }
    const char* own = corps != BattleUtil::eCorps::East ? "UI_battle_army_01" : "UI_battle_army_00";
    const bool draw = result == eBattleResult::Draw;
    if (m_OwnCorps[0]) m_OwnCorps[0]->SetSpriteName(draw ? "UI_battle_army_00" : own);
    if (m_OwnCorps[1]) m_OwnCorps[1]->SetSpriteName(draw ? "UI_battle_army_01" : own);
    Begin();
}

void BattleResultScrollController::SetParams(GameServer::eWTBattleResult result, BattleUtil::eCorps, bool) {
    using enum GameServer::eWTBattleResult;
    const bool known = result == NONE || result == WIN_EAST || result == WIN_WEST || result == WIN_ENEMY;
    const char* title = !known                                      ? ""
                        : BattleAnimEffectManager::SiegeWon(result) ? "UI_battle_result_00"
                                                                    : "UI_battle_result_01";
    SetTitle(title, {144, 80, 1});
    if (m_OwnCorps[0]) m_OwnCorps[0]->SetSpriteName("UI_battle_army_00");
    if (m_OwnCorps[1]) m_OwnCorps[1]->SetSpriteName("UI_battle_army_01");
    Begin();
}

void BattleResultScrollController::Begin() {
    if (m_ResultSprite) m_ResultSprite->Object()->SetActive(false);
    ResetTween(m_Contains, true, kFadeGroup);
    ResetTween(m_root, true, kRollGroup);
    ResetTween(m_SpriteText, true, kTextAlphaGroup);
    ResetTween(m_SpriteText, true, kTextScaleGroup);
    PlayTween(m_Contains, true, kFadeGroup);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    m_State = eState::eFadeIn;
}

void BattleResultScrollController::Update() {
    if (m_State != eState::eDisp) return;
    m_DispSec += Time::Delta();
    if (m_DispSec >= DISP_SEC) PauseOff();
}

void BattleResultScrollController::PauseOff() {
    if (m_State != eState::eDisp) return;
    PlayTween(m_root, false, kRollGroup);
    PlayTween(m_SpriteText, false, kTextAlphaGroup);
    m_State = eState::eRoll;
}

void BattleResultScrollController::OnClickCollider() {
    if (m_State == eState::eDisp && m_DispSec >= kTapAfter) PauseOff();
}

void BattleResultScrollController::OnFadeTweenEnd() {
    if (m_State == eState::eFadeIn) {
        PlayTween(m_root, true, kRollGroup);
        PlayTween(m_SpriteText, true, kTextScaleGroup);
        PlayTween(m_SpriteText, true, kTextAlphaGroup);
        m_State = eState::eUnroll;
    } else if (m_State == eState::eFadeOut) {
        Object()->SetActive(false);
        if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
        killRequest = true;
        m_State = eState::eIdle;
    }
}

void BattleResultScrollController::OnRollTweenEnd() {
    if (m_State == eState::eUnroll) {
        if (m_ResultSprite) m_ResultSprite->Object()->SetActive(true);
        if (m_ResultText) {
            Restart(m_ResultText->GetComponent<TweenAlpha>());
            if (m_result == eBattleResult::Win) Restart(m_ResultText->GetComponent<TweenScale>());
        }
        m_State = eState::eTextIn;
    } else if (m_State == eState::eRoll) {
        PlayTween(m_Contains, false, kFadeGroup);
        m_State = eState::eFadeOut;
    }
}

void BattleResultScrollController::OnTextTweenEnd() {
    if (m_State != eState::eTextIn) return;
    m_DispSec = 0;
    m_State = eState::eDisp;
}

}  // namespace tw
