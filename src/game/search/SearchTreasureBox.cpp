/*
 * Runs a chest through its fall, a number of touches and a final flash, with one state machine for
 * the chest's clip and one for the box around it. The box starts each phase on the chest and then
 * polls IsWait and IsEnd in Update to learn when that phase is over. Setup has to come first, as
 * it finds the tweens of the flash; PlayStartToWait then starts a round, and Touch moves it on.
 * The end comes from the chest's SetEnd or from OnEndFlashOut, whichever is first.
 */
#include "game/search/SearchTreasureBox.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/SoundManager.h"
#include "game/effects/composite/TreasureBoxOpenAnimation.h"
#include "game/search/SearchShared.h"
#include "game/search/SearchTableManager.h"
#include "widgets/Atlas.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eSE = SoundManager::eSE;

/// The screen's own atlas, which holds the pictures of the chest's body and lid.
constexpr std::string_view kChestAtlas = "Search";

void ShowTapText(bool shown) {
    if (!SearchTableManager::Instance) return;
    if (shown) return SearchTableManager::Instance->EnableTapText(SearchTableManager::TREASURE_BOX_TAP_POS);
    SearchTableManager::Instance->DisableTapText();
}

// Plays a tween from its beginning even if it has run before; an empty reference is skipped.
template <class Tween>
void Restart(const Ref<Tween>& tween, bool forward) {
    if (!tween) return;
    tween->ForceReset(forward);
    tween->Play(forward);
}

// The plane and the circle each have an alpha tween for the way out and one for the way in, so the
// group number tells them apart.
template <class Tween>
Ref<Tween> TweenOfGroup(const Ref<SceneObject>& object, int group) {
    return object ? FindTween<Tween>(object, group) : Ref<Tween>();
}

}  // namespace

// SetEnd must stay bound as a handler: StepState only counts frames in eOpen and never leads from
// there to eEnd.
DEFINE_COMPONENT(SearchTreasureEffect) {
    BINDS(m_SkinMeshRenderer, m_Painter);
    HANDLERS(SetEnd);
}

DEFINE_COMPONENT(SearchTreasureBox) {
    BINDS(m_Chest, m_Effect, m_Flash, m_FlashPlane, m_FlashCircle);
    HANDLERS(OnEndFlashOut, OnEndFlashIn, StopFlash);
}

// ---- The chest ----

void SearchTreasureEffect::Activate() {
    // Runs once for the life of the component, since Deactivate leaves the flag set. So
    // m_RestPosition keeps the place that the chest had at the first call.
    if (std::exchange(m_bActivated, true)) return;
    m_StateCnt = 0;
    m_RestPosition = Object()->LocalPosition();
    if (m_Painter) m_Painter->SetTexture(Atlas::Load(kChestAtlas));
    for (size_t i = LIGHT_INDEX; i < m_SkinMeshRenderer.size(); ++i) {
        if (!m_SkinMeshRenderer[i]) continue;
        Material& light = m_SkinMeshRenderer[i]->OwnMaterial();
        // The light streams round and round its picture.
        if (light.texture) light.texture->SetRepeats(true);
    }
    SetLight(0);
}

void SearchTreasureEffect::Deactivate() {
    AnimEffectBase::Deactivate();
    m_eState = eState::eNone;
}

void SearchTreasureEffect::FindAnim() {
    if (!m_Anim) m_Anim = Object()->GetComponent<Animation>();
}

// Sample applies the pose at once, which is needed while the clip's speed is 0 and it would not
// move by itself.
void SearchTreasureEffect::SetClipTime(float time) {
    if (!m_Anim) return;
    for (const auto& state : m_Anim->States()) state->time = time;
    m_Anim->Sample();
}

void SearchTreasureEffect::SetClipSpeed(float speed) {
    if (!m_Anim) return;
    for (const auto& state : m_Anim->States()) state->speed = speed;
}

float SearchTreasureEffect::ClipTime() const {
    return m_Clip ? m_Clip->time : 0;
}

void SearchTreasureEffect::SetLight(float alpha) {
    for (size_t i = LIGHT_INDEX; i < m_SkinMeshRenderer.size(); ++i) {
        if (m_SkinMeshRenderer[i]) m_SkinMeshRenderer[i]->OwnMaterial().color = Color(1, 1, 1, alpha);
    }
}

// Adds to the offset that is already there, so the calls of successive frames sum up;
// PlayWaitToEnd sets it back to zero.
void SearchTreasureEffect::MoveLight(float dx) {
    for (size_t i = LIGHT_INDEX; i < m_SkinMeshRenderer.size(); ++i) {
        if (!m_SkinMeshRenderer[i]) continue;
        Vector2& offset = m_SkinMeshRenderer[i]->OwnMaterial().offset;
        offset = {offset.x + dx, 0};
    }
}

void SearchTreasureEffect::SetPos(Vector3 position, float zoom) {
    Object()->SetLocalPosition(position);
    m_scale = zoom;
}

// Undoes what an earlier round left behind: a clip speed of 0 from the wait, lit light meshes, the
// frame count and the opening flag. Activate has to run before SetPos, because it reads the rest
// position that SetPos puts back.
void SearchTreasureEffect::PlayStartToWait() {
    Activate();
    FindAnim();
    if (m_Anim) {
        m_Anim->Stop();
        m_Anim->Play(CLIP_NAME);
        m_Clip = m_Anim->State(CLIP_NAME);
    }
    SetClipSpeed(1);
    SetPos(m_RestPosition, 1);
    SetLight(0);
    m_StateCnt = 0;
    m_fOpenTime = 0;
    m_bOpening = false;
    killRequest = false;
    m_eState = eState::eFadeIn;
}

void SearchTreasureEffect::PlayWaitToEnd() {
    ShowTapText(false);
    SetClipSpeed(1);
    for (size_t i = LIGHT_INDEX; i < m_SkinMeshRenderer.size(); ++i) {
        if (m_SkinMeshRenderer[i]) m_SkinMeshRenderer[i]->OwnMaterial().offset = {0, 0};
    }
    // The fall has already counted beyond 20, about 24 frames at 30 a second, so the count is set
    // back here. Otherwise the cues would come too early.
    m_StateCnt = WAITCOUNT;
    m_bOpening = true;
    m_eState = eState::eOpen;
}

// Leaves the clip at the speed of 0 that the wait gave it and m_bOpening false, so StepCues plays
// and lights nothing. As the clip doesn't run on to its end event, the box ends through
// OnEndFlashOut.
void SearchTreasureEffect::DummyWaitToEnd() {
    ShowTapText(false);
    m_eState = eState::eOpen;
}

void SearchTreasureEffect::PlayTouchOpen(float openTime, float openWaitTime) {
    // StepState sets the clip's time itself while the lid lifts and falls, so this speed shows
    // only during the hold: 0.25 seconds there move the clip on by 0.0125.
    SetClipSpeed(0.05F);
    m_eState = eState::eTouchOpenIn;
    m_openSrcTime = m_openTimer = m_waitTime;
    // With an opening time of 0.19 the lid rises from 0.7702293 to 0.9602293 on the clip.
    m_openDstTime = m_waitTime + openTime;
    m_openWaitTime = openWaitTime;
    m_openWaitTimer = 0;
}

void SearchTreasureEffect::Update() {
    StepState();
    StepCues();
}

void SearchTreasureEffect::StepState() {
    const float dt = Time::Delta();
    switch (m_eState) {
        case eState::eFadeIn:
            m_fOpenTime += dt;
            ++m_StateCnt;
            if (m_fOpenTime < WAITTIME) return;
            ShowTapText(true);
            m_eState = eState::eWait;
            SetClipSpeed(0);
            // The frame that passes the rest time overshoots it: at 30 frames a second the 24th
            // stands at 0.8 seconds. Setting the time puts the chest exactly on its rest pose,
            // from which later openings start.
            SetClipTime(WAITTIME);
            m_waitTime = WAITTIME;
            return;
        case eState::eTouchOpenIn:
            m_openTimer += dt;
            // Clamped, so that the lid stops at the same height whatever the frame length.
            if (m_openTimer >= m_openDstTime) {
                m_openTimer = m_openDstTime;
                m_eState = eState::eTouchOpenWait;
            }
            return SetClipTime(m_openTimer);
        case eState::eTouchOpenWait:
            m_openWaitTimer += dt;
            if (m_openWaitTimer >= m_openWaitTime) m_eState = eState::eTouchOpenOut;
            return;
        case eState::eTouchOpenOut:
            m_openTimer -= dt;
            if (m_openTimer < m_openSrcTime) {
                SetClipSpeed(0);
                // Back in eWait, IsWait is true again, and that lets the box leave eTouchOpen and
                // take the next touch.
                m_eState = eState::eWait;
                m_openTimer = m_openSrcTime;
            }
            return SetClipTime(m_openTimer);
        case eState::eOpen:
        case eState::eEnd: ++m_StateCnt; return;
        default: return;
    }
}

// Cues compare with single values of the count, which works because StepState has just raised it
// by one in this frame. The drop is tied to eFadeIn, and all the rest to a real opening.
void SearchTreasureEffect::StepCues() {
    using SearchShared::PlaySe;
    const int c = m_StateCnt;
    if (c == kDropCue && m_eState == eState::eFadeIn) PlaySe(eSE::eDrop_DispTreasureBox);
    if (!m_bOpening) return;
    if (c == kOpenCue) PlaySe(eSE::eDrop_OpenTreasureBox);
    if (c == kLightCue) PlaySe(eSE::eDrop_LightTreasureBox);
    // Frame 29 gives an alpha of 0, frame 30 gives 0.2 and frame 33 gives 0.8, where the light
    // then stays.
    if (c >= kLightFadeFrom && c <= kLightFadeTo) SetLight(static_cast<float>(c - kLightFadeFrom) * 0.2F);
    // The step grows with the count, so the stream speeds up: 0.0005 at frame 30 and 0.0305 at
    // frame 90, about 0.95 in all.
    if (c >= kLightCue && c <= kLightStreamTo) MoveLight(-static_cast<float>(c - kLightFadeFrom) * scroll_speed);
}

// ---- The box ----

void SearchTreasureBox::Setup() {
    using SearchShared::Show;
    Stop();
    Show(m_Flash, true);
    // PlayFlashOut and PlayFlashIn play the tweens found here and skip those that are empty.
    m_FlashPlaneAlphaIn = TweenOfGroup<TweenAlpha>(m_FlashPlane, kFlashInGroup);
    m_FlashPlaneAlphaOut = TweenOfGroup<TweenAlpha>(m_FlashPlane, kFlashOutGroup);
    Show(m_FlashCircle, true);
    if (m_FlashCircle) {
        m_FlashCircleScale = m_FlashCircle->GetComponent<TweenScale>();
        m_FlashCircleAlphaIn = TweenOfGroup<TweenAlpha>(m_FlashCircle, kFlashInGroup);
        m_FlashCircleAlphaOut = TweenOfGroup<TweenAlpha>(m_FlashCircle, kFlashOutGroup);
        m_FlashCircleRotation = m_FlashCircle->GetComponent<TweenRotation>();
    }
    Show(m_Flash, false);
}

void SearchTreasureBox::PlayStartToWait(int touchNum, bool success) {
    Object()->SetActive(true);
    // At least 1, because IsTouchEnd compares with the shake count plus one and could never match
    // 0.
    m_TouchNum = std::clamp(touchNum, 1, kMaxTouches);
    m_bSuccess = success;
    // Read on the first call only: in a later round the chest may still stand where a shake moved
    // it.
    if (m_Chest && !std::exchange(m_bPlaced, true)) m_ChestAt = m_Chest->LocalPosition();
    SetChestOffset({0, 0});
    SearchShared::Show(m_Chest, true);
    if (m_Effect) m_Effect->PlayStartToWait();
    m_eState = eState::eFadeIn;
    m_iShakeCount = 0;
}

// With three touches, the first two find shake counts 0 and 1 and shake the chest; the third finds
// 2, so IsTouchEnd holds and m_bSuccess picks the ending. With one touch there is no shake at all.
void SearchTreasureBox::Touch() {
    if (m_eState != eState::eTouchWait) return;
    if (!IsTouchEnd()) return Shake();
    m_bSuccess ? PlayWaitToEnd() : PlayFlashToEnd();
}

void SearchTreasureBox::Shake() {
    ++m_iShakeCount;
    m_shakeTimer = 0;
    m_eState = eState::eTouch;
    m_openBox = false;
    setNextPosition();
    // The count has just been raised, so the first shake takes entry 0 here, while Index gives
    // entry 1 for its time and strength.
    SearchShared::PlaySe(eSE::eSkill_PowerUp,
                         BOX_SE_PITCH[std::min<size_t>(static_cast<size_t>(m_iShakeCount - 1), 4)]);
}

// Sets the count itself, so IsTouchEnd goes by the new value afterwards too.
void SearchTreasureBox::ShakeTreasureBox(int count) {
    m_iShakeCount = std::clamp(count, 0, kMaxTouches - 1);
    m_openBox = false;
    m_shakeTimer = 0;
    m_eState = eState::eTouch;
    setNextPosition();
}

size_t SearchTreasureBox::Index() const {
    return static_cast<size_t>(std::clamp(m_iShakeCount, 0, kMaxTouches - 1));
}

void SearchTreasureBox::setNextPosition() {
    const size_t n = Index();
    m_moveTimer = 0;
    m_moveSrc = m_Chest ? Vector2(m_Chest->LocalPosition() - m_ChestAt) : Vector2(0);
    // Each step swings back across the rest position, as far as the shake's power allows.
    const auto swing = [&](float from) {
        // From an offset of 15 with a power of 20, a draw of 18 leads to -3. From rest, where the
        // offset is 0, the first step goes to the negative side on both axes.
        const float amount = m_Random.Range(0.0F, SHAKE_MOVE_POWER[n]);
        return from >= 0 ? from - amount : from + amount;
    };
    const float x = swing(m_moveSrc.x);
    const float y = swing(m_moveSrc.y);
    m_moveDst = {x, y};
}

// Measured from m_ChestAt and not from the present place, so offsets don't pile up and {0, 0} is
// an exact return. The depth is kept.
void SearchTreasureBox::SetChestOffset(Vector2 offset) {
    if (m_Chest) m_Chest->SetLocalPosition({m_ChestAt.x + offset.x, m_ChestAt.y + offset.y, m_ChestAt.z});
}

void SearchTreasureBox::TouchOpenTreasureBox(int count) {
    const size_t n = static_cast<size_t>(std::clamp(count, 0, kMaxTouches - 1));
    if (m_Effect) m_Effect->PlayTouchOpen(BOX_OPEN_RATE[n], BOX_OPEN_WAIT_RATE[n]);
}

void SearchTreasureBox::UpdateShake() {
    const size_t n = Index();
    const float dt = Time::Delta();
    m_shakeTimer += dt;
    m_moveTimer += dt;
    // Tested before the movement, so that the shake ends exactly at the rest position. The box
    // then waits in eTouchOpen until the lid is down again.
    if (m_shakeTimer >= SHAKE_TIME[n]) {
        SetChestOffset({0, 0});
        m_eState = eState::eTouchOpen;
        return;
    }
    float a = m_moveTimer / MOVE_TIME[n];
    if (a >= 1) {
        setNextPosition();
        a = 1;
    }
    SetChestOffset((1 - a) * m_moveSrc + a * m_moveDst);
    // Late in the shake the lid lifts a little, as if something inside pushed it.
    if (SHAKE_TIME[n] - m_shakeTimer < DISSHAKE_TIME[n] && !m_openBox) {
        TouchOpenTreasureBox(static_cast<int>(n));
        m_openBox = true;
    }
}

void SearchTreasureBox::Update() {
    switch (m_eState) {
        case eState::eFadeIn:
            if (m_Effect && m_Effect->IsWait()) m_eState = eState::eTouchWait;
            return;
        case eState::eTouch: return UpdateShake();
        case eState::eTouchOpen:
            if (!m_Effect || m_Effect->IsWait()) m_eState = eState::eTouchWait;
            return;
        case eState::eFadeOut:
            if (!m_Effect || m_Effect->IsEnd()) m_eState = eState::eEnd;
            return;
        default: return;
    }
}

void SearchTreasureBox::PlayWaitToEnd() {
    SearchShared::PlaySe(eSE::eGacha_Get_Rare_Short);
    PlayFlashOut();
    if (m_Effect) m_Effect->PlayWaitToEnd();
    // Set after PlayFlashOut, which puts the state to eNone; in eNone Update would no longer look
    // for the chest's end.
    m_eState = eState::eFadeOut;
}

void SearchTreasureBox::PlayFlashToEnd() {
    SearchShared::PlaySe(eSE::eGacha_Get_Rare_Short);
    PlayFlashOut();
    if (m_Effect) m_Effect->DummyWaitToEnd();
    m_eState = eState::eFadeOut;
}

void SearchTreasureBox::PlayFlashOut() {
    SearchShared::Show(m_Flash, true);
    // All six are put back, also the two fade-in tweens that are not played here, so nothing of an
    // earlier flash remains.
    for (const Ref<UITweener>& tween : {m_FlashPlaneAlphaIn.As<UITweener>(), m_FlashPlaneAlphaOut.As<UITweener>(),
                                        m_FlashCircleScale.As<UITweener>(), m_FlashCircleAlphaIn.As<UITweener>(),
                                        m_FlashCircleAlphaOut.As<UITweener>(), m_FlashCircleRotation.As<UITweener>()}) {
        if (tween) tween->ForceReset(true);
    }
    Restart(m_FlashPlaneAlphaOut, true);
    SearchShared::Show(m_FlashCircle, true);
    Restart(m_FlashCircleScale, true);
    Restart(m_FlashCircleAlphaOut, true);
    Restart(m_FlashCircleRotation, true);
    m_eState = eState::eNone;
}

void SearchTreasureBox::PlayFlashIn() {
    SearchShared::Show(m_Flash, true);
    if (m_FlashPlaneAlphaIn) m_FlashPlaneAlphaIn->ForceReset(true);
    // Both alpha tweens act on the same plane, so the one for the way out is switched off before
    // the other plays.
    if (m_FlashPlaneAlphaOut) m_FlashPlaneAlphaOut->SetEnabled(false);
    SearchShared::Show(m_FlashCircle, false);
    Restart(m_FlashPlaneAlphaIn, true);
    m_eState = eState::eNone;
}

void SearchTreasureBox::OnEndFlashOut() {
    // Under the full white the chest goes, and the screen comes back without it.
    Stop();
    PlayFlashIn();
    // Comes after PlayFlashIn, which sets eNone. IsEnd is thus true while the flash is still
    // fading, and this also ends the box of a failed route.
    m_eState = eState::eEnd;
}

void SearchTreasureBox::StopFlash() {
    SearchShared::Show(m_Flash, false);
}

// Hides the chest only; the state and the flash stay as they are.
void SearchTreasureBox::Stop() {
    SearchShared::Show(m_Chest, false);
}

}  // namespace tw
