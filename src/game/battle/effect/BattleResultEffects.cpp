/*
 * Presents the end of a battle in two ways: a scene with a spoken line, and a scroll bearing the
 * title and the armies. The scroll starts in `Begin` and is then driven by its tweens, whose end
 * handlers check `m_State` and move it on, from fade-in through unrolling and the title to the
 * display. `Update` measures only the display time; after it or a tap, `PauseOff` starts the way
 * back, which ends with `killRequest`.
 */
#include "game/battle/effect/BattleResultEffects.h"

#include "engine/Time.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/master/GameMessage.h"
#include "game/title/CharaMessage.h"
#include "messages/battle_effects.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleResultEffect) {
    SETTINGS(m_SpriteBG);
}

DEFINE_COMPONENT(BattleResultScrollController) {
    BINDS(m_ResultText, m_OwnCorps, m_TouchBlocker, m_root, m_Contains, m_SpriteText);
    HANDLERS(OnFadeTweenEnd, OnRollTweenEnd, OnTextTweenEnd, OnClickCollider);
}

namespace {

using eBattleResult = GameServer::eBattleResult;

}  // namespace

// ---- The result scene

std::string BattleResultEffect::SpeechText(eBattleResult result, bool isAbort) {
    // `isAbort` matters only for a draw; a result outside the three gives an empty text.
    switch (result) {
        case eBattleResult::Win: return GameMessage::Get(Msg::BattleResultSpeechWin);
        case eBattleResult::Lose: return GameMessage::Get(Msg::BattleResultSpeechLose);
        case eBattleResult::Draw:
            return GameMessage::Get(isAbort ? Msg::BattleResultSpeechAbort : Msg::BattleResultSpeechDraw);
    }
    return {};
}

void BattleResultEffect::SetParams(bool win, bool isAbort) {
    // A bool cannot express a draw, so `isAbort` does not change the speech here.
    SetParams(win ? eBattleResult::Win : eBattleResult::Lose, isAbort);
}

void BattleResultEffect::SetParams(eBattleResult result, bool isAbort) {
    Prepare(result);
    if (CharaMessage::Instance) CharaMessage::Instance->SetUp(SpeechText(result, isAbort), 0.4f);
}

Ref<Sprite> BattleResultEffect::SunSprite() const {
    // An empty reference when the scene has fewer than two background sprites.
    return m_SpriteBG.size() > 1 ? m_SpriteBG[1] : Ref<Sprite>();
}

void BattleResultEffect::Deactivate() {
    Super::Deactivate();
    if (CharaMessage::Instance) CharaMessage::Instance->CloseImmediate();
    // The registry destroys a stopped effect without closing it: its picture must go with it.
    ReleaseSunShine();
}

// ---- The result scroll

void BattleResultScrollController::Awake() {
    AnimEffectBase::Awake();
    // Inactive children are searched too, because `Begin` keeps the title's object switched off
    // until the scroll is open.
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
        // An unknown result clears the title so that the earlier one does not stay.
        default: SetTitle("", kNarrow); break;
    }
    const char* own = corps != BattleUtil::eCorps::East ? "UI_battle_army_01" : "UI_battle_army_00";
    const bool draw = result == eBattleResult::Draw;
    // A draw shows East in slot 0 and West in slot 1; otherwise both slots show the given corps,
    // so West gives `UI_battle_army_01` twice.
    if (m_OwnCorps[0]) m_OwnCorps[0]->SetSpriteName(draw ? "UI_battle_army_00" : own);
    if (m_OwnCorps[1]) m_OwnCorps[1]->SetSpriteName(draw ? "UI_battle_army_01" : own);
    Begin();
}

void BattleResultScrollController::SetParams(GameServer::eWTBattleResult result, BattleUtil::eCorps, bool) {
    using enum GameServer::eWTBattleResult;
    // Only these four values get a title; another leaves it empty. Both armies are shown whatever
    // the result, as in a draw.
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
    // All four tweens go back to their start, but only the fade is played; the others wait for
    // `OnFadeTweenEnd`.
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
    // Outside the display the call is ignored, so a tap and the time limit cannot roll the scroll
    // up twice.
    if (m_State != eState::eDisp) return;
    PlayTween(m_root, false, kRollGroup);
    PlayTween(m_SpriteText, false, kTextAlphaGroup);
    m_State = eState::eRoll;
}

void BattleResultScrollController::OnClickCollider() {
    // A tap before `kTapAfter` is dropped, not remembered.
    if (m_State == eState::eDisp && m_DispSec >= kTapAfter) PauseOff();
}

void BattleResultScrollController::OnFadeTweenEnd() {
    // The same handler serves both directions of the fade; the state tells whether the scroll has
    // just appeared or just gone.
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
            ReplayTween(m_ResultText->GetComponent<TweenAlpha>());
            // A win alone adds the scale tween to the title's alpha tween.
            if (m_result == eBattleResult::Win) ReplayTween(m_ResultText->GetComponent<TweenScale>());
        }
        m_State = eState::eTextIn;
    } else if (m_State == eState::eRoll) {
        PlayTween(m_Contains, false, kFadeGroup);
        m_State = eState::eFadeOut;
    }
}

void BattleResultScrollController::OnTextTweenEnd() {
    // The first call moves to the display; later ones are ignored and cannot set its time back to
    // 0.
    if (m_State != eState::eTextIn) return;
    m_DispSec = 0;
    m_State = eState::eDisp;
}

}  // namespace tw
