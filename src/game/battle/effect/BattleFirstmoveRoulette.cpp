/*
 * Presents a side chosen beforehand as a drum spin followed by the shared scroll banner.
 * `SetParam` resets the run; `Update` then goes through spin, banner and fade-out, each measured
 * by `m_Cnt`, which grows with the time scale and starts again at 0 for each phase. Within the
 * spin, `Event` fires the steps of the timeline once each, while touches are read through
 * `SkipTouched` and used up by `ClearSkipTouch`. The rolling sound and the banner's hidden sprite
 * text must be put right when a run is cut short, which `Deactivate` does.
 */
#include "game/battle/effect/BattleFirstmoveRoulette.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/core/Frame.h"
#include "game/core/SoundManager.h"
#include "game/ui/ScrollDirectionController.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleFirstmoveRoulette) {
    BINDS(m_BG, m_DrumMesh, m_Explain, m_root, m_startTween, m_endTween);
    HANDLERS(OnClickSkip);
}

namespace {

// Counts of the spin, at speed 1 and 30 frames a second.
constexpr float kShowAt = 5;
constexpr float kSpinUpAt = 10;
constexpr float kSpinAt = 20;
// The result comes in 8 counts before the spinning drum goes, so the two overlap from 45 to 53.
constexpr float kResultAt = 45;
constexpr float kSpinEndAt = 53;
constexpr float kFinishAt = 85;
// The spinning drum moves this much of its picture in every frame and wraps at the period of its picture.
constexpr float kSpinStep = 0.1f;
constexpr float kSpinPeriod = 0.3f;
// The result drum comes in from this far.
constexpr float kResultFrom = -0.8f;
// The banner's wait, its shortest wait after a touch, and the fade-out.
constexpr float kBannerWait = 60;
constexpr float kBannerTouchWait = 20;
constexpr float kFadeOut = 15;

constexpr int SPIN = BattleFirstmoveRoulette::MIX;

using eSE = SoundManager::eSE;

}  // namespace

void BattleFirstmoveRoulette::Awake() {
    AnimEffectBase::Awake();
    // The drums scroll through pictures that wrap around.
    for (const Ref<MeshRenderer>& drum : m_DrumMesh) {
        if (drum && drum->OwnMaterial().texture) drum->OwnMaterial().texture->SetRepeats(true);
    }
}

void BattleFirstmoveRoulette::SetParam(BattleUtil::eCorps fm_corps) {
    m_fmCorps = fm_corps;
    m_panel = ComponentOf<Panel>(m_root);
    if (m_panel) m_panel->SetAlpha(0);
    // The East drum opens the show whatever the result; the result drum takes over later.
    ShowDrum(EAST, true);
    ShowDrum(WEST, false);
    ShowDrum(SPIN, false);
    SetDrumAlpha(EAST, 0);
    if (m_startTween) m_startTween->SetEnabled(false);
    if (m_endTween) m_endTween->SetEnabled(false);
    m_State = eState::Roulette;
    m_Cnt = 0;
    // Without cleared flags the steps of a second run would not fire.
    m_eventFlag.fill(false);
}

// `index` is a slot of `m_eventFlag`, 0 to 4. Since the test is `at` or later, a count that jumps
// from 19 to 46 still fires the steps at 20 and 45, both in the same call.
bool BattleFirstmoveRoulette::Event(int index, float at) {
    bool& fired = m_eventFlag[static_cast<size_t>(index)];
    if (fired || m_Cnt < at) return false;
    fired = true;
    return true;
}

void BattleFirstmoveRoulette::Update() {
    switch (m_State) {
        case eState::Roulette: UpdateRoulette(); break;
        case eState::Scrolling: UpdateScrolling(); break;
        case eState::EndScroll: UpdateEndScroll(); break;
        case eState::Idle: killRequest = true; break;
    }
}

void BattleFirstmoveRoulette::UpdateRoulette() {
    // A negative time scale holds the count instead of running it back.
    m_Cnt += std::max(Frame::GetTimeScale(), 0.0f);
    const float c = m_Cnt;
    if (Event(0, kShowAt)) {
        PlayTween(m_root, true, kShowGroup);
        StopRollingSound();
        if (SoundManager::Instance) m_rollingSe = SoundManager::Instance->PlaySeLoop(eSE::eFMRoulette_Rolling);
    }
    // The drum's colour is set on its material, so the panel's fade is copied to it by hand.
    if (c < kSpinAt) SetDrumAlpha(EAST, PanelAlpha());
    if (c < kSpinUpAt) return;
    if (Event(1, kSpinUpAt)) ReplayTween(m_startTween);
    if (Event(2, kSpinAt)) {
        // Hiding East comes before the result is shown further down: when both steps fall in one
        // call and East is the result, the drum ends up visible.
        ShowDrum(EAST, false);
        ShowDrum(SPIN, true);
    }
    // The tween serves as a source of numbers: its alpha value becomes the drum's vertical offset.
    if (c <= kSpinAt && m_startTween) SetDrumOffset(EAST, m_startTween->Value());
    if (c > kSpinAt && c < kSpinEndAt) {
        if (const Ref<MeshRenderer>& spin = drum(SPIN)) {
            float y = spin->OwnMaterial().offset.y + kSpinStep;
            // From 0.3 the next step gives 0.4, which wraps to 0.1.
            if (y > kSpinPeriod) y -= kSpinPeriod;
            SetDrumOffset(SPIN, y);
        }
        if (SkipTouched()) {
            // A touch made on the roulette before the spin is still pending here and takes effect
            // as soon as the spin runs. It is used up at once, or it would shorten the banner's
            // wait too.
            ClearSkipTouch();
            if (m_startTween) m_startTween->SetEnabled(false);
            ShowDrum(SPIN, false);
            ShowDrum(ResultDrum(), true);
            SetDrumOffset(ResultDrum(), 0);
            return Finish();
        }
    }
    if (c >= kFinishAt) return Finish();
    if (Event(3, kResultAt)) {
        ShowDrum(ResultDrum(), true);
        SetDrumOffset(ResultDrum(), kResultFrom);
        ReplayTween(m_endTween);
    }
    if (Event(4, kSpinEndAt)) ShowDrum(SPIN, false);
    // The tween's value is added to -0.8, so the drum stands at offset 0 when the value is 0.8.
    if (c >= kResultAt && m_endTween) SetDrumOffset(ResultDrum(), m_endTween->Value() + kResultFrom);
}

void BattleFirstmoveRoulette::Finish() {
    for (const Ref<TweenAlpha>& tween : {m_startTween, m_endTween}) {
        if (!tween) continue;
        if (const Ref<Sprite> sprite = tween->Object()->GetComponentInChildren<Sprite>()) sprite->SetAlpha(0);
    }
    if (m_Explain) m_Explain->SetAlpha(0);
    m_Cnt = 0;
    if (const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance) {
        if (banner->SpriteText()) banner->SpriteText()->Object()->SetActive(false);
        banner->SetForwardText("先攻は", -355);
        banner->SetMiddleSprite(Atlas::Common(),
                                m_fmCorps == BattleUtil::eCorps::West ? "UI_main_text_807" : "UI_main_text_806");
        banner->SetEndText("となりました!!", -15);
        banner->SetPos({0, 180, -10});
        banner->Begin(false, false, clsCommonDefine::UiFrontGame);
    }
    StopRollingSound();
    if (SoundManager::Instance) SoundManager::Instance->PlaySe(eSE::eFMRoulette_Stop);
    m_State = eState::Scrolling;
}

void BattleFirstmoveRoulette::UpdateScrolling() {
    m_Cnt += std::max(Frame::GetTimeScale(), 0.0f);
    const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance;
    bool over = false;
    // An early touch stays pending: made at count 5 while the banner shows, it ends the wait on
    // the first call above 20. Without a touch, or with the banner not showing, the wait lasts to
    // 60.
    if (SkipTouched() && banner && banner->IsDisp()) {
        if (m_Cnt > kBannerTouchWait) {
            ClearSkipTouch();
            over = true;
        }
    } else {
        over = m_Cnt >= kBannerWait;
    }
    if (!over) return;
    m_Cnt = 0;
    if (banner && banner->IsPlay()) banner->PauseOff();
    PlayTween(m_root, false, kShowGroup);
    m_State = eState::EndScroll;
}

void BattleFirstmoveRoulette::UpdateEndScroll() {
    m_Cnt += std::max(Frame::GetTimeScale(), 0.0f);
    for (int i = 0; i < std::ssize(m_DrumMesh); ++i) SetDrumAlpha(i, PanelAlpha());
    // Ended by the count and not by the alpha, so a missing panel cannot hold the fade-out open.
    if (m_Cnt < kFadeOut) return;
    StopTweens();
    m_State = eState::Idle;
}

void BattleFirstmoveRoulette::Deactivate() {
    AnimEffectBase::Deactivate();
    const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance;
    if (banner && banner->IsPlay()) banner->PauseOff();
    StopTweens();
    // The rolling sound loops on its own source: it must not outlive a roulette cut short.
    StopRollingSound();
}

void BattleFirstmoveRoulette::OnDestroy() {
    StopRollingSound();
    AnimEffectBase::OnDestroy();
}

void BattleFirstmoveRoulette::StopTweens() {
    if (const Ref<TweenScale> scale = ComponentOf<TweenScale>(m_root)) scale->SetEnabled(false);
    if (const Ref<TweenAlpha> alpha = ComponentOf<TweenAlpha>(m_root)) alpha->SetEnabled(false);
    if (m_startTween) m_startTween->SetEnabled(false);
    if (m_endTween) m_endTween->SetEnabled(false);
    const Ref<ScrollDirectionController>& banner = ScrollDirectionController::Instance;
    // `Finish` hid the banner's sprite text; both the normal end and `Deactivate` pass here to
    // show it again.
    if (banner && banner->SpriteText()) banner->SpriteText()->Object()->SetActive(true);
}

bool BattleFirstmoveRoulette::rolling() const {
    return m_rollingSe && m_rollingSe->IsPlaying();
}

// Dropping the source makes a further call do nothing, so several endings can call it in turn.
void BattleFirstmoveRoulette::StopRollingSound() {
    if (m_rollingSe && SoundManager::Instance) SoundManager::Instance->StopSeMulti(m_rollingSe);
    m_rollingSe = {};
}

void BattleFirstmoveRoulette::OnClickSkip() {
    m_touched = true;
}

bool BattleFirstmoveRoulette::SkipTouched() const {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    return m_touched || (battle && battle->skipTouch());
}

// Both sources of a touch are cleared, since `SkipTouched` reports either.
void BattleFirstmoveRoulette::ClearSkipTouch() {
    m_touched = false;
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance()) battle->skipTouch(false);
}

void BattleFirstmoveRoulette::ShowDrum(int index, bool shown) {
    if (const Ref<MeshRenderer>& mesh = drum(index)) mesh->Object()->SetActive(shown);
}

void BattleFirstmoveRoulette::SetDrumOffset(int index, float y) {
    if (const Ref<MeshRenderer>& mesh = drum(index)) mesh->OwnMaterial().offset = {0, y};
}

void BattleFirstmoveRoulette::SetDrumAlpha(int index, float alpha) {
    if (const Ref<MeshRenderer>& mesh = drum(index)) mesh->OwnMaterial().color = {1, 1, 1, alpha};
}

float BattleFirstmoveRoulette::PanelAlpha() const {
    return m_panel ? m_panel->Alpha() : 1;
}

}  // namespace tw
