/*
 * Plays the effects at the end of a search, with one m_eState shared by two separate uses. A
 * result animation starts in PlayFailed, PlayAbort or PlayWin, where Copy clones the templates and
 * sets an init state; repeated UpdateMain calls then take it through InitPlay, the running
 * animation and the wait for the navigator's window to eEnd. A result text starts in PlayText and
 * ends with a tap, which sets eTextEnd. Starting one use overwrites the other's state. Setup has
 * to run first, since it looks up the tweens that the texts play.
 */
#include "game/search/SearchResultEffect.h"

#include "engine/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/SoundManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/GameMessage.h"
#include "game/search/SearchResultScroll.h"
#include "game/search/SearchShared.h"
#include "game/search/SearchTableManager.h"
#include "game/title/CharaMessage.h"
#include "messages/castle_navi.h"
#include "messages/search_effects.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eSE = SoundManager::eSE;
using eBattleResult = GameServer::eBattleResult;

// Searches inactive children too, because the copies are looked into while they are still hidden.
// A null object gives a null reference, so callers need just one check.
template <class T>
Ref<T> Under(const Ref<SceneObject>& object) {
    return object ? object->GetComponentInChildren<T>(Search::IncludeInactive) : Ref<T>();
}

// Clears the caller's reference as well, so a second call does nothing and later null checks hold.
void DestroyObject(Ref<SceneObject>& object) {
    if (object) object->Destroy();
    object = {};
}

}  // namespace

DEFINE_COMPONENT(SearchResultEffect) {
    BINDS(m_ResultCommon, m_ResultLose, m_ResultAbort, m_ResultWin, m_PaperSnow, m_SuccessEffect, m_FailedEffect,
          m_ResultEffect, m_ClearEffect, m_SearchTreasureBox, m_TreasureBoxTouch, m_ResultTextTouch);
    HANDLERS(OnClickTreasureBox, OnClickResultText, CallbackEndText);
}

void SearchResultEffect::Awake() {
    Instance = Ref<SearchResultEffect>(this);
}

void SearchResultEffect::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

void SearchResultEffect::Setup() {
    using SearchShared::Show;
    m_eState = State::eNone;
    for (const Ref<SceneObject>& text : {m_SuccessEffect, m_FailedEffect, m_ResultEffect, m_ClearEffect})
        Show(text, true);
    m_SuccessScale = Under<TweenScale>(m_SuccessEffect);
    m_FailedScale = Under<TweenScale>(m_FailedEffect);
    m_FailedPosition = Under<TweenPosition>(m_FailedEffect);
    m_ResultScale = Under<TweenScale>(m_ResultEffect);
    m_ClearScale = Under<TweenScale>(m_ClearEffect);
    for (const Ref<SceneObject>& text : {m_SuccessEffect, m_FailedEffect, m_ResultEffect, m_ClearEffect})
        Show(text, false);
    if (m_SearchTreasureBox) m_SearchTreasureBox->Setup();
    Show(m_TreasureBoxTouch, false);
    Show(m_ResultTextTouch, false);
}

// ---- The result texts ----

void SearchResultEffect::PlayText(const Ref<SceneObject>& effect, const Ref<TweenScale>& scale,
                                  const Ref<TweenPosition>& position, int sound) {
    Object()->SetActive(true);
    SearchShared::Show(effect, true);
    // Just the failed text brings a position tween; for the others that entry is empty and
    // skipped. The reset makes a text that was played before start from its beginning.
    for (const Ref<UITweener>& tween : {scale.As<UITweener>(), position.As<UITweener>()}) {
        if (!tween) continue;
        tween->ForceReset(true);
        tween->Play(true);
    }
    SearchShared::PlaySe(static_cast<eSE>(sound));
    // This wipes an eTextEnd left by the previous text, so IsTextEnd stays false until the new
    // text is tapped.
    m_eState = State::eNone;
}

void SearchResultEffect::PlaySuccessEffect() {
    PlayText(m_SuccessEffect, m_SuccessScale, {}, static_cast<int>(eSE::eMissionClear));
}

void SearchResultEffect::PlayFailedEffect() {
    PlayText(m_FailedEffect, m_FailedScale, m_FailedPosition, static_cast<int>(eSE::Jin_BattleLose));
}

void SearchResultEffect::PlayResultEffect() {
    PlayText(m_ResultEffect, m_ResultScale, {}, static_cast<int>(eSE::eFMRoulette_Rolling));
}

void SearchResultEffect::PlayClearEffect() {
    PlayText(m_ClearEffect, m_ClearScale, {}, static_cast<int>(eSE::Jin_BattleWin));
}

// The text's tap area appears only here, after the text has played, so a tap cannot end it early.
// The box's tap area goes off first, which leaves the tap to the text.
void SearchResultEffect::CallbackEndText() {
    SearchShared::Show(m_TreasureBoxTouch, false);
    if (SearchTableManager::Instance)
        SearchTableManager::Instance->EnableTapText(SearchTableManager::RESULT_EFFECT_TAP_POS);
    SearchShared::Show(m_ResultTextTouch, true);
}

void SearchResultEffect::OnClickResultText() {
    m_eState = State::eTextEnd;
}

void SearchResultEffect::StopEffect() {
    if (SearchTableManager::Instance) SearchTableManager::Instance->DisableTapText();
    for (const Ref<SceneObject>& text : {m_SuccessEffect, m_FailedEffect, m_ResultEffect, m_ClearEffect})
        SearchShared::Show(text, false);
    SearchShared::Show(m_ResultTextTouch, false);
}

// ---- The paper snow ----

void SearchResultEffect::PlayPaperSnow() {
    // One shower at a time: an old copy is stopped and destroyed before the next is made.
    if (m_PaperSnowClone) {
        if (const Ref<ParticleSystem> snow = Under<ParticleSystem>(m_PaperSnowClone)) snow->Stop();
        DestroyObject(m_PaperSnowClone);
    }
    if (!m_PaperSnow) return;
    m_PaperSnowClone = m_PaperSnow->Clone(m_PaperSnow->Parent());
    m_PaperSnowClone->SetActive(true);
    // The reference follows the new copy, so StopPaperSnow reaches the shower that is falling
    // until Copy points it elsewhere.
    m_EffectPaperSnow = Under<ParticleSystem>(m_PaperSnowClone);
    if (m_EffectPaperSnow) m_EffectPaperSnow->Play();
}

void SearchResultEffect::StopPaperSnow() {
    if (m_EffectPaperSnow) m_EffectPaperSnow->Stop();
}

void SearchResultEffect::Destroy() {
    DestroyObject(m_PaperSnowClone);
    DestroyCopies();
}

// Leaves the snow alone, unlike Destroy. Copy and the end of an animation call this, so a shower
// under way goes on through both.
void SearchResultEffect::DestroyCopies() {
    DestroyObject(m_ResultCommonClone);
    DestroyObject(m_ResultClone);
    m_ResultRoot = {};
}

// ---- The result animations ----

void SearchResultEffect::Copy(const Ref<SceneObject>& result, State init) {
    Object()->SetActive(true);
    // Old copies go first, so starting a result while another still plays replaces it and leaves
    // no stray objects behind.
    DestroyCopies();
    if (m_ResultCommon) m_ResultCommonClone = m_ResultCommon->Clone(Object());
    if (result) m_ResultClone = result->Clone(Object());
    // Both copies stay hidden until the next UpdateMain call reaches InitPlay, which shows them
    // and hands over the result.
    SearchShared::Show(m_ResultCommonClone, false);
    SearchShared::Show(m_ResultClone, false);
    // The snow that a later stop reaches is the template's, which never falls: the copy's shower ends by itself.
    m_EffectPaperSnow = Under<ParticleSystem>(m_PaperSnow);
    m_eState = init;
}

void SearchResultEffect::PlayFailed() {
    Copy(m_ResultLose, State::eInitFailed);
}

void SearchResultEffect::PlayAbort() {
    Copy(m_ResultAbort, State::eInitAbort);
}

void SearchResultEffect::PlayWin() {
    Copy(m_ResultWin, State::eInitWin);
}

Ref<SearchResultScrollController> SearchResultEffect::Scroll() const {
    return Under<SearchResultScrollController>(m_ResultCommonClone);
}

Ref<SearchBattleResultEffect> SearchResultEffect::ResultScene() const {
    return Under<SearchBattleResultEffect>(m_ResultClone);
}

void SearchResultEffect::InitPlay() {
    // The result is read back from the init state, with an abort counted as a draw. Whatever is
    // neither eInitFailed nor eInitAbort counts as a win, so this may run only in one of the three
    // init states.
    const eBattleResult result = m_eState == State::eInitFailed  ? eBattleResult::Lose
                                 : m_eState == State::eInitAbort ? eBattleResult::Draw
                                                                 : eBattleResult::Win;
    SearchShared::Show(m_ResultCommonClone, true);
    if (const Ref<SearchResultScrollController> scroll = Scroll()) scroll->SetParams(result, 0, false);
    SearchShared::Show(m_ResultClone, true);
    const Ref<SearchBattleResultEffect> scene = ResultScene();
    if (scene) scene->SetParams(result, false);
    // The navigator speaks of the commander who led the deck.
    const std::string leader = PlayerData().GetCommanderName(SearchShared::Searches().m_SearchRewardData.deck_id);
    std::string text;
    switch (result) {
        case eBattleResult::Lose:
            text = GameMessage::Get(Msg::SearchText_Failed_Text, GameMessage::eKeyword::STR1, leader);
            break;
        case eBattleResult::Win:
            text = GameMessage::Get(Msg::SearchText_Win_Text, GameMessage::eKeyword::STR1, leader);
            break;
        case eBattleResult::Draw: text = GameMessage::Get(Msg::SearchText_Abort_Text); break;
    }
    if (CharaMessage::Instance) CharaMessage::Instance->SetUp(text, 0.4F);
    if (scene) {
        // Auto-close is off so that the scene stays until UpdateMain closes it; the root is kept
        // for UpdateMain to hide.
        scene->SetAutoClose(false);
        m_ResultRoot = scene->Root();
    }
    // Relies on the order of State, where each init value is directly followed by its animation
    // and then its wait: 1 to 2, 5 to 6, 8 to 9. Values put between them would break this step and
    // the like one in UpdateMain.
    m_eState = static_cast<State>(static_cast<int>(m_eState) + 1);
}

void SearchResultEffect::UpdateMain() {
    switch (m_eState) {
        case State::eInitFailed:
        case State::eInitAbort:
        case State::eInitWin: return InitPlay();
        case State::eFailedAnim:
        case State::eAbortAnim:
        case State::eWinAnim: {
            const Ref<SearchResultScrollController> scroll = Scroll();
            const Ref<SearchBattleResultEffect> scene = ResultScene();
            // Whichever of the scroll and the scene finishes first ends the animation for both. A
            // missing one counts as finished, so an incomplete layout moves on at once and does
            // not hang.
            const bool over = (!scroll || scroll->finished()) || (!scene || scene->finished());
            if (!over) return;
            SearchShared::Show(m_ResultCommonClone, false);
            if (scroll) scroll->PauseOff();
            SearchShared::Show(m_ResultRoot, false);
            if (scene) {
                // Undoes the setting from InitPlay before the scene is deactivated.
                scene->SetAutoClose(true);
                scene->Deactivate();
            }
            // Moves on to the matching wait state: 2 to 3, 6 to 7 or 9 to 10.
            m_eState = static_cast<State>(static_cast<int>(m_eState) + 1);
            return;
        }
        case State::eWaitFailedEnd:
        case State::eWaitAbortEnd:
        case State::eWaitWinEnd:
            // The copies and eEnd wait until the navigator's window has closed, so IsEnd does not
            // turn true while the message is still up. Without a CharaMessage there is nothing to
            // wait for.
            if (CharaMessage::Instance &&
                CharaMessage::Instance->GetWindowState() != CommonWindowController::eWindowState::eClose)
                return;
            DestroyCopies();
            m_eState = State::eEnd;
            return;
        default: return;
    }
}

// ---- The treasure box ----

void SearchResultEffect::OnClickTreasureBox() {
    if (m_SearchTreasureBox) m_SearchTreasureBox->Touch();
}

void SearchResultEffect::PlayTreasureBoxStartToWait(int touchNum, bool success) {
    if (m_SearchTreasureBox) m_SearchTreasureBox->PlayStartToWait(touchNum, success);
}

void SearchResultEffect::PlayTreasureBoxWaitToEnd() {
    if (m_SearchTreasureBox) m_SearchTreasureBox->PlayWaitToEnd();
}

void SearchResultEffect::StopTreasureBox() {
    if (m_SearchTreasureBox) m_SearchTreasureBox->Stop();
}

// Without a box this and IsEndTreasureBox stay false, so a caller that waits for either would wait
// forever.
bool SearchResultEffect::IsWaitTreasureBox() const {
    return m_SearchTreasureBox && m_SearchTreasureBox->IsWait();
}

bool SearchResultEffect::IsEndTreasureBox() const {
    return m_SearchTreasureBox && m_SearchTreasureBox->IsEnd();
}

void SearchResultEffect::ShakeTreasureBox(int count) {
    if (m_SearchTreasureBox) m_SearchTreasureBox->ShakeTreasureBox(count);
}

void SearchResultEffect::TouchOpenTreasureBox(int count) {
    if (m_SearchTreasureBox) m_SearchTreasureBox->TouchOpenTreasureBox(count);
}

void SearchResultEffect::PlayFlashOut() {
    if (m_SearchTreasureBox) m_SearchTreasureBox->PlayFlashOut();
}

void SearchResultEffect::PlayFlashIn() {
    if (m_SearchTreasureBox) m_SearchTreasureBox->PlayFlashIn();
}

void SearchResultEffect::SetActiveTreasureBoxTouch(bool active) {
    SearchShared::Show(m_TreasureBoxTouch, active);
}

}  // namespace tw
