/*
 * Plays the reel as a sequence that Update advances frame by frame: a short wait, speeding up, a
 * pause at full speed, slowing down, finding the stop value, a pause on it, and a last stay before
 * the effect asks to be removed. SetParam lays out the values and must come first, since it sizes
 * the cell values by the labels. A value up to the hit count is a number and the five above it are
 * ailments; the same coding runs through the cells, the stop value and the walk along the reel.
 * Skip, SetEndEffectDisp and Close shorten the sequence by changing the speed and the one shared
 * wait time.
 */
#include "game/battle/effect/BattleSkillRoulette.h"

#include "base/Random.h"
#include "engine/Time.h"
#include "game/core/SoundManager.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

DEFINE_COMPONENT(BattleSkillRoulette) {
    BINDS(m_root, m_label, m_frame, m_coverTweenAlpha, m_coverTweenPos, m_CurveSource);
    HANDLERS(EndCoverTweenPos);
}

namespace {

constexpr Color kHitsColor{1, 0.2f, 0.15f, 1};
constexpr Color kNumberColor{1, 1, 1, 1};
/// Cells are this far apart, and a cell that leaves at the bottom comes back this many cells higher.
constexpr float kCellPitch = 100;
/// The band in which the reel, slow, looks for its stop value, and where the stopped value comes to rest.
constexpr float kFindFrom = -105, kFindTo = -85;
constexpr float kRestAt = -40;
constexpr float kStopLabelAt = -50, kStopIconAt = -30;
// An icon stands this much higher than the label of its cell, whose position leads.
constexpr float kIconAbove = 24, kIconAboveAtFill = 20;
// The stop's bounce, fade and pulse, which do not follow the game's speed.
constexpr float kStopSeconds = 1.5f, kFadeSeconds = 0.6f, kPulseSeconds = 0.3f;
// In order: the wait after a normal stop, the wait when the result is shown at once, the stay
// after the end unless Close shortens it, the delay of the closing tweens, and the stay after
// Close.
constexpr float kPauseAfterStop = 2, kShownAtOnce = 1.25f, kEndedStay = 30, kCloseDelay = 0.25f, kCloseStay = 2;

}  // namespace

// With 3 hits, 0 to 3 are numbers and 4 to 8 are the ailments 0 to 4. A number is on the reel
// whenever it is not negative, an ailment only when its flag was set.
bool BattleSkillRoulette::IsOffered(int v) const {
    if (!IsFlagValue(v)) return v >= 0;
    const int k = v - m_atkNum - 1;
    return k < kFlags && m_stateChangeNum[static_cast<size_t>(k)] >= 0;
}

// Goes past the top to 0. With 3 hits and only ailment 1 offered (value 5), 3 is followed by 5,
// and 5 by 0.
int BattleSkillRoulette::NextUp(int v) const {
    int next = v + 1 > m_numMax ? 0 : v + 1;
    if (IsOffered(next)) return next;
    for (int above = next + 1; above <= m_numMax; ++above) {
        if (IsOffered(above)) return above;
    }
    return 0;
}

// The reverse of NextUp: with the same reel 0 is followed by 5, and 5 by 3. When no ailment is
// left below, the walk lands on the hit count.
int BattleSkillRoulette::NextDown(int v) const {
    int next = v - 1 < 0 ? m_numMax : v - 1;
    if (IsOffered(next)) return next;
    for (int below = next - 1; below > m_atkNum; --below) {
        if (IsOffered(below)) return below;
    }
    return m_atkNum;
}

Ref<SceneObject> BattleSkillRoulette::ShownPart(int cell) const {
    const size_t i = static_cast<size_t>(cell);
    if (IsFlagValue(m_reelNum[i]) && i < m_Sprites.size() && m_Sprites[i]) return m_Sprites[i]->Object();
    return ObjectOf(m_label[i]);
}

void BattleSkillRoulette::ShowValue(int cell, int v) {
    const size_t i = static_cast<size_t>(cell);
    m_reelNum[i] = v;
    const Ref<Label>& label = m_label[i];
    const Ref<Sprite> icon = i < m_Sprites.size() ? m_Sprites[i] : Ref<Sprite>();
    const bool ailment = IsFlagValue(v);
    if (label) {
        // For an ailment the label is emptied but not switched off, because its position still
        // moves the cell and decides its visibility.
        label->SetText(ailment ? "" : std::to_string(v));
        label->SetColor(v == m_atkNum ? kHitsColor : kNumberColor);
    }
    if (!icon) return;
    icon->Object()->SetActive(ailment);
    if (!ailment) return;
    const int k = v - m_atkNum - 1;
    // The third ailment's icon lies in another atlas than the skill icons, so the atlas has to be
    // set again each time the cell changes its value.
    icon->SetAtlas(k == 2 ? Atlas::Load("BattleEffects") : m_atlas);
    icon->SetSpriteName(kIcons[static_cast<size_t>(k)]);
    icon->Object()->SetLocalScale({SPRITE_SIZE, SPRITE_SIZE, 1});
}

void BattleSkillRoulette::UpdateAlpha(int cell) {
    const size_t i = static_cast<size_t>(cell);
    if (!m_label[i]) return;
    // The label's height decides for the icon too, so both parts of a cell appear and vanish
    // together although the icon stands higher.
    const float y = m_label[i]->Object()->LocalPosition().y;
    const float alpha = y >= DISP_Y_MIN && y <= DISP_Y_MAX ? 1 : 0;
    m_label[i]->SetAlpha(alpha);
    if (i < m_Sprites.size() && m_Sprites[i]) m_Sprites[i]->SetAlpha(alpha);
}

void BattleSkillRoulette::SetParam(Vector3 pos, const std::shared_ptr<Atlas>& skillIconAtlas, int atkNum,
                                   const std::vector<bool>& stateChangeFlg, int stopNum, bool isNoTouch) {
    Object()->SetPosition(pos);
    m_speed = SPEED;
    m_atkNum = atkNum;
    m_atlas = skillIconAtlas;
    m_numMax = atkNum + kFlags;
    for (int k = 0; k < kFlags; ++k) {
        const bool set = k < std::ssize(stateChangeFlg) && stateChangeFlg[static_cast<size_t>(k)];
        m_stateChangeNum[static_cast<size_t>(k)] = set ? atkNum + k + 1 : -1;
    }
    m_stopNum = stopNum;
    // The first value to come in at the top is the highest ailment offered, or the hit count when
    // there is none: with 3 hits and ailments 0 and 3 it is 7.
    m_nextReelNum = atkNum;
    for (int k = kFlags - 1; k >= 0; --k) {
        if (m_stateChangeNum[static_cast<size_t>(k)] >= 0) {
            m_nextReelNum = m_stateChangeNum[static_cast<size_t>(k)];
            break;
        }
    }
    m_reelNum.assign(m_label.size(), 0);
    int v = Random::Shared().Range(0, m_numMax + 1);
    for (int i = 0; i < cellCount(); ++i) {
        // NextUp from one below tries this value again, rejects it and goes on upwards: with 3
        // hits and only 7 offered, a 5 becomes 7.
        if (!IsOffered(v)) v = NextUp(v - 1 < 0 ? m_numMax : v - 1);
        ShowValue(i, v);
        const size_t cell = static_cast<size_t>(i);
        if (cell < m_Sprites.size() && m_Sprites[cell] && m_label[cell]) {
            const Vector3 at = m_label[cell]->Object()->LocalPosition();
            m_Sprites[cell]->Object()->SetLocalPosition({at.x, at.y + kIconAboveAtFill, at.z});
        }
        UpdateAlpha(i);
        v = v + 1 > m_numMax ? 0 : v + 1;
    }
    m_stopIdx = 0;
    m_toStopNum = false;
    m_stopReel = false;
    m_waitTime = 0;
    m_noTouch = isNoTouch;
    m_accele = true;
    m_endEffect = false;
    const int r = Random::Shared().Range(0, 4);
    // The spin varies a little from one roulette to the next: r = 0 gives 1.2 per frame and r = 3
    // gives 1.5.
    ACCELE = 1.5f + 0.1f * static_cast<float>(r - 3);
    const int extra = Random::Shared().Range(0, 11);
    MAX_SPEED = 50 + static_cast<float>(extra);
}

void BattleSkillRoulette::Update() {
    if (killRequest) return;
    const float dt = Time::Delta();
    if (m_endEffect) {
        m_waitTime -= dt;
        if (m_waitTime <= 0) {
            m_waitTime = 0;
            killRequest = true;
        }
        return;
    }
    // Rolling and pausing both wait until this time is used up.
    if (m_startWait > 0) {
        m_startWait = std::max(0.0f, m_startWait - dt);
        return;
    }
    // The cells roll before the pause is looked at, so the reel keeps turning during its pause at
    // full speed.
    if (!m_stopReel) {
        if (const std::optional<float> rest = RollCells()) Stop(*rest);
    }
    if (m_waitTime > 0) {
        CountDownPause(dt);
        return;
    }
    ChangeSpeed();
}

std::optional<float> BattleSkillRoulette::RollCells() {
    std::optional<float> rest;
    for (int i = 0; i < cellCount(); ++i) {
        const size_t cell = static_cast<size_t>(i);
        if (!m_label[cell]) continue;
        float y = m_label[cell]->Object()->LocalPosition().y - m_speed;
        // The limit rises by half a step, so a cell wraps at about the same place at any speed. At
        // speed 50 it is -125: with four cells, one at -130 comes back at 270 and keeps its
        // spacing.
        if (y <= -150 + m_speed * 0.5f) {
            ShowValue(i, m_nextReelNum);
            m_nextReelNum = NextDown(m_nextReelNum);
            y += static_cast<float>(cellCount()) * kCellPitch;
        }
        // The band is 20 high and the reel moves 5 per frame by now, so the stop value cannot jump
        // over it. Only the first match counts; found at -90, it gives a distance of 50.
        if (m_toStopNum && !rest && y >= kFindFrom && y <= kFindTo && m_reelNum[cell] == m_stopNum) {
            rest = kRestAt - y;
            m_stopIdx = i;
        }
        m_label[cell]->Object()->SetLocalPosition({0, y, 0});
        if (cell < m_Sprites.size() && m_Sprites[cell])
            m_Sprites[cell]->Object()->SetLocalPosition({0, y + kIconAbove, 0});
        UpdateAlpha(i);
    }
    return rest;
}

void BattleSkillRoulette::CountDownPause(float dt) {
    m_waitTime -= dt;
    if (m_waitTime > 0) return;
    m_waitTime = 0;
    // Both pauses end here, and this flag tells them apart: still set, it was the one at full
    // speed and slowing begins; otherwise it was the one after the stop and the effect ends.
    if (m_accele) {
        m_accele = false;
    } else {
        m_endEffect = true;
        m_waitTime = kEndedStay;
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::eEnpower_Crack);
    }
}

void BattleSkillRoulette::ChangeSpeed() {
    if (m_accele) {
        m_speed += ACCELE;
        if (m_speed >= MAX_SPEED) {
            // Set to exactly the top speed, which Skip compares with. The speed-up flag stays on
            // until the pause has run out.
            m_speed = MAX_SPEED;
            m_waitTime = m_noTouch ? WAIT_MAX_NOTOUCH : WAIT_MAX;
        }
    } else if (!m_stopReel) {
        m_speed -= ACCELE;
        if (m_speed <= MIN_SPEED) {
            m_speed = MIN_SPEED;
            // Only at the lowest speed may RollCells look for the stop value, as a faster reel
            // could step over the band.
            m_toStopNum = true;
        }
    }
}

void BattleSkillRoulette::Stop(float d) {
    for (int i = 0; i < cellCount(); ++i) {
        const Ref<SceneObject> part = ShownPart(i);
        const float alpha = m_reelNum[static_cast<size_t>(i)] == m_stopNum ? 1 : 0;
        if (const Ref<Widget> widget = ComponentOf<Widget>(part)) widget->SetAlpha(alpha);
    }
    m_speed = 0;
    m_toStopNum = false;
    m_waitTime = kPauseAfterStop;
    m_stopReel = true;
    // Only the stop cell and the cells next to it by index are animated; an index outside the reel
    // is passed over.
    for (int i = m_stopIdx - 1; i <= m_stopIdx + 1; ++i) {
        if (i < 0 || i >= cellCount()) continue;
        const Ref<SceneObject> part = ShownPart(i);
        if (!part) continue;
        const bool icon = IsFlagValue(m_reelNum[static_cast<size_t>(i)]);
        const Vector3 at = part->LocalPosition();
        // The stop cell goes to a fixed height, and its neighbours shift by the distance found:
        // with d = 50 a number at 10 goes to 60, an icon to 80.
        const float y = i == m_stopIdx ? (icon ? kStopIconAt : kStopLabelAt) : at.y + d + (icon ? 20 : 0);
        const Ref<TweenPosition> bounce = TweenPosition::Begin(part, kStopSeconds, {at.x, y, at.z});
        bounce->from = at;
        bounce->method = UITweener::Method::BounceIn;
        bounce->steeperCurves = true;
        bounce->ignoreTimeScale = true;
        if (i != m_stopIdx) {
            const Ref<TweenAlpha> fade = TweenAlpha::Begin(part, kFadeSeconds, 0);
            fade->from = 1;
            fade->forwardDelay = fade->reverceDelay = fade->delay = kStopSeconds;
            fade->steeperCurves = true;
            fade->ignoreTimeScale = true;
        } else {
            const Vector3 scale = part->LocalScale();
            const Ref<TweenScale> pulse = TweenScale::Begin(part, kPulseSeconds, scale * 1.5f);
            pulse->from = scale;
            pulse->forwardDelay = pulse->reverceDelay = pulse->delay = kStopSeconds;
            // This tween only lends its curve to the pulse.
            if (m_CurveSource && m_CurveSource->animationCurve) pulse->animationCurve = m_CurveSource->animationCurve;
            pulse->steeperCurves = true;
            pulse->ignoreTimeScale = true;
        }
    }
}

void BattleSkillRoulette::Skip() {
    // Works only during the pause at full speed of a reel that is not the player's, and leaves a
    // tenth of a second of it.
    if (m_accele && m_noTouch && m_speed == MAX_SPEED) m_waitTime = 0.1f;
}

void BattleSkillRoulette::SetEndEffectDisp() {
    // A speed of 0 means that the reel has stopped, is closing or has been through here already.
    if (m_speed == 0) return;
    m_speed = 0;
    m_accele = false;
    m_waitTime = kShownAtOnce;
    // The stop value stands in the middle cell, between its neighbours on the reel.
    int v = NextDown(m_stopNum);
    constexpr std::array<float, 3> kAt{50, -50, -150};
    for (int i = 0; i < cellCount(); ++i) {
        const size_t cell = static_cast<size_t>(i);
        const Ref<Sprite> icon = cell < m_Sprites.size() ? m_Sprites[cell] : Ref<Sprite>();
        if (i >= 3) {
            if (m_label[cell]) m_label[cell]->Object()->SetActive(false);
            if (icon) icon->Object()->SetActive(false);
            continue;
        }
        // With 3 hits, value 5 offered and 3 as the stop, the cells get 2, 3 and 5. The first
        // stands at 50, above the visible range, so UpdateAlpha hides it.
        if (i > 0) v = NextUp(v);
        ShowValue(i, v);
        if (m_label[cell]) m_label[cell]->Object()->SetLocalPosition({0, kAt[cell], 0});
        if (icon) icon->Object()->SetLocalPosition({0, kAt[cell] + kIconAbove, 0});
        UpdateAlpha(i);
    }
    m_stopReel = true;
}

void BattleSkillRoulette::Close() {
    m_speed = 0;
    // Once the effect has ended this replaces what is left of its long stay, so the removal
    // follows two seconds later.
    m_waitTime = kCloseStay;
    if (const Ref<TweenScale> open = ComponentOf<TweenScale>(m_root)) {
        open->forwardDelay = open->reverceDelay = kCloseDelay;
        open->Play(false);
    }
    for (const Ref<TweenPosition>& cover : m_coverTweenPos) {
        if (!cover) continue;
        cover->forwardDelay = cover->reverceDelay = kCloseDelay;
        cover->Play(false);
    }
}

void BattleSkillRoulette::EndCoverTweenPos(Ref<UITweener> tween) {
    // The cover fades back only after its closing move; the end of the opening move also arrives
    // here and is ignored.
    if (tween && !tween->IsForward() && m_coverTweenAlpha) m_coverTweenAlpha->Play(false);
}

}  // namespace tw
