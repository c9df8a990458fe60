/*
 * Plays the result scroll as a chain of states, each advanced by the end of a tween. SetParams
 * picks the word, resets both tween groups and starts the fade; the fade, roll and text handlers
 * then check m_State, move it on and start the next step. Update and OnClickCollider only matter
 * while the word is on display, and both leave it through PauseOff, which rolls the scroll up. The
 * roll and the fade run backwards on the way out, so the same handlers serve both directions and
 * end in End.
 */
#include "game/search/SearchResultScroll.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "game/title/CharaMessage.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(SearchResultScrollController) {
    BINDS(m_ResultSuccessText, m_ResultFailedText, m_ResultAbortText, m_TouchBlocker, m_root, m_Contains);
    HANDLERS(OnFadeTweenEnd, OnRollTweenEnd, OnTextTweenEnd, OnClickCollider);
}

DEFINE_COMPONENT(SearchBattleResultEffect) {}

namespace {

using eBattleResult = GameServer::eBattleResult;

}  // namespace

// ---- The scroll ----

Ref<SceneObject> SearchResultScrollController::ResultText() const {
    // A value outside these three gives an empty Ref.
    switch (m_result) {
        case eBattleResult::Win: return m_ResultSuccessText;
        case eBattleResult::Lose: return m_ResultFailedText;
        case eBattleResult::Draw: return m_ResultAbortText;
    }
    return {};
}

// The last two parameters are ignored, so an abort has to arrive as Draw.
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
        // One word object stays active. The sprite inside it may have been left inactive by an
        // earlier call, hence the search through inactive children.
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
    // Both groups go back to their start before the fade plays, so the scroll appears still rolled
    // up.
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
    // Draw gets the alpha tween alone. Should more than one tween report its end, OnTextTweenEnd
    // ignores the later ones, as the state is then eDisp.
    ReplayTween(ComponentOf<TweenAlpha>(text));
    if (m_result == eBattleResult::Lose) ReplayTween(ComponentOf<TweenPosition>(text));
    if (m_result == eBattleResult::Win) ReplayTween(ComponentOf<TweenScale>(text));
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
    // A tap 1.5 seconds into the display does nothing; one at 2 seconds rolls the scroll up.
    if (m_State == eState::eDisp && m_DispSec >= kTapAfter) PauseOff();
}

void SearchResultScrollController::PauseOff() {
    if (m_State != eState::eDisp) return;
    PlayTween(m_root, false, kRollGroup);
    m_State = eState::eRoll;
}

void SearchResultScrollController::End() {
    // From here IsPlay is false. The touch blocker raised in SetParams is released only now, after
    // the closing fade.
    m_State = eState::eIdle;
    Object()->SetActive(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    killRequest = true;
}

// ---- The result's scene ----

void SearchBattleResultEffect::SetParams(eBattleResult result, bool /*isAbort*/) {
    Prepare(result);
}

void SearchBattleResultEffect::Deactivate() {
    Super::Deactivate();
    if (CharaMessage::Instance) CharaMessage::Instance->ForceCloseOnClosed();
}

}  // namespace tw
