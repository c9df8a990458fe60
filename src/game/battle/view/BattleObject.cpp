/*
 * Places a chip or building by its cell and colours the cell through an overlay sprite. The
 * overlay is driven by two tweeners, one for alpha and one for colour; a method that shows a range
 * stops the one it does not need, paints the overlay and, unless the cell is to stay steady,
 * starts the other. The tweeners are shared by all ranges, so settings left by one range have to
 * be overwritten by the next. m_Color remembers what was painted and decides whether the danger
 * range may be shown or cleared. A skill cell that shows later goes into WaitDelay and is finished
 * by proc.
 */
#include "game/battle/view/BattleObject.h"

#include "engine/Time.h"
#include "engine/input/BoxCollider.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/battle/view/BattleMapChipManager.h"
#include "game/data/GlobalData.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

using eCurve = GlobalData::eCurve;

/// A pulse runs from its alpha to this and back each second; a skill cell's between 1 and 0.6.
constexpr float kPulseTo = 0.7f, kSkillPulseFrom = 1, kSkillPulseTo = 0.6f;
constexpr float kPulseSeconds = 1, kFlashSeconds = 0.4f;
/// A skill area's outer rings show later: a third of a second for each ring beyond the second.
constexpr int kRingsShownAtOnce = 2;
constexpr float kSecondsPerRing = 3;
constexpr Color kClearWhite{1, 1, 1, 0};

/// The battle's own colours for an enemy's range and for the cells in the player's view; defaults without one.
Color EnemyMoveColor() {
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    return mgr ? mgr->enemyMoveColor() : Color::FromBytes(16, 180, 96, 164);
}

Color EnemyAttackColor() {
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    return mgr ? mgr->enemyAttackColor() : Color::FromBytes(185, 0, 0, 178);
}

Color ScoutColor() {
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    return mgr ? mgr->enemyScoutColor() : Color::FromBytes(255, 255, 0, 164);
}

/// Plays a tweener from its start: forward, then back to its first value.
void StartTween(UITweener& tweener) {
    tweener.Play(true);
    tweener.Reset();
}

}  // namespace

DEFINE_COMPONENT(BattleObject) {
    SETTINGS(m_textureName);
}

void BattleObject::AfterSetUp([[maybe_unused]] int id) {
    // The setter takes its argument by value, so the member is copied before it is moved back into
    // itself.
    SetTextureNameDirect(m_textureName);
    if (m_Sprite) m_Sprite->SetColor(Color::White());
    m_Color = eColor::None;
    corps = 0;
}

void BattleObject::SetGridPos(GridCell gridPos) {
    m_GridPos = gridPos;
    Relocation();
}

void BattleObject::Relocation() {
    // This writes a depth of 0, so SetupDepth has to follow it. Without a grid the object keeps
    // its x and y and gets depth 0.
    if (s_Grid) Object()->SetLocalPosition({s_Grid->GridPosToBGPos(m_GridPos), 0});
    SetupDepth();
}

void BattleObject::SetupDepth() {
    Object()->SetLocalPosZ(CalcDepth());
}

float BattleObject::CalcDepth() const {
    return s_Grid ? s_Grid->CalcMapDepth(m_GridPos) : 0;
}

// The chip scale is read at the time of the call, so a change of scale needs a new call, with the
// unscaled size again. At scale 0.5 a size of 128 by 96 becomes 64 by 48, and the touch box 32 by
// 24, centred at height 12.
void BattleObject::SetSpriteSize(Vector2 size) {
    const Vector2 scaled = size * BattleMapChipManager::chipScale();
    m_chipSize = scaled.x;
    GridableObject::SetSpriteSize(scaled);
    // A touch box over the lower half of the picture, where the cell's face lies.
    if (const Ref<BoxCollider> box = GetComponent<BoxCollider>()) {
        box->SetSize({scaled / 2.0f, 0});
        box->SetCenter({0, scaled.y / 4, 0});
    }
    Relocation();
}

void BattleObject::BuildImmediate() {
    // Idle is also what IsSelectable asks for, so from here on the object can be selected.
    m_State = eState::Idle;
    if (m_Sprite) m_Sprite->SetColor(Color::White());
    SetTextureNameDirect(m_textureName);
    SetupDepth();
}

void BattleObject::SetTextureNameDirect(std::string textureName) {
    m_textureName = std::move(textureName);
    // The name is kept even without a sprite.
    if (m_Sprite) m_Sprite->SetSpriteName(m_textureName);
}

void BattleObject::SetSelected(bool selected) {
    m_State = selected ? eState::Selected : eState::Idle;
    if (!selected && m_Sprite) m_Sprite->SetColor(Color::White());
}

void BattleObject::SetOverlay(Ref<Sprite> overlay) {
    m_spriteOverride = std::move(overlay);
    // The old tweeners are dropped together with the old sprite. The other methods test only
    // m_spriteOverride and then use both tweeners, so the three have to be set or empty together.
    m_overlayAlpha = {};
    m_overlayColor = {};
    if (!m_spriteOverride) return;
    const Ref<SceneObject> object = m_spriteOverride->Object();
    m_overlayAlpha = object->GetComponent<TweenAlpha>();
    if (!m_overlayAlpha) m_overlayAlpha = object->AddComponent<TweenAlpha>();
    m_overlayColor = object->GetComponent<TweenColor>();
    if (!m_overlayColor) m_overlayColor = object->AddComponent<TweenColor>();
    // Both tweeners stay off and the overlay hidden until a range is shown.
    m_overlayAlpha->SetEnabled(false);
    m_overlayColor->SetEnabled(false);
    m_spriteOverride->SetEnabled(false);
}

bool BattleObject::IsOverlayShown() const {
    return m_spriteOverride && m_spriteOverride->IsEnabled();
}

Color BattleObject::OverlayColor() const {
    return m_spriteOverride ? m_spriteOverride->GetColor() : Color::Clear();
}

// Callers have already checked that there is an overlay. The colour brings its own alpha, so an
// alpha meant to differ has to be set after this call.
void BattleObject::ShowOverlay(Color color) {
    m_spriteOverride->SetEnabled(true);
    m_spriteOverride->SetColor(color);
}

void BattleObject::PulseOverlay(float from, float to, bool keepFrom) {
    TweenAlpha& alpha = *m_overlayAlpha;
    alpha.style = UITweener::Style::PingPong;
    alpha.duration = kPulseSeconds;
    // A delayed skill cell leaves its delays on this tweener, and they would hold back the next
    // pulse.
    alpha.delay = alpha.forwardDelay = alpha.reverceDelay = 0;
    // With keepFrom the argument is ignored and the tweener keeps the start it last had, for
    // instance 1 after a skill pulse.
    if (!keepFrom) alpha.from = from;
    alpha.to = to;
    alpha.SetTweenFactor(0);
    StartTween(alpha);
}

// Duration and style are not set here and stay as the tweener has them.
void BattleObject::FadeOverlayTo(Color from, Color to) {
    TweenColor& color = *m_overlayColor;
    color.from = from;
    color.to = to;
    color.animationCurve = GlobalData::GetAnimationCurve(eCurve::Liner_Wait);
    StartTween(color);
}

void BattleObject::SetMoveArea(bool movable, bool dispVisible, bool tweenColor) {
    if (!m_spriteOverride) return;
    m_Color = eColor::MoveColor;
    if (movable) {
        // The colour tweener is stopped first, since it would go on writing over the colour
        // painted next.
        m_overlayColor->SetEnabled(false);
        ShowOverlay(m_colorMove);
        // Set on each call, because the skill methods remove the curve from the shared tweener.
        m_overlayAlpha->animationCurve = GlobalData::GetAnimationCurve(eCurve::Liner_Normal);
        PulseOverlay(0, kPulseTo, true);
        return;
    }
    m_overlayAlpha->SetEnabled(false);
    ShowOverlay(EnemyMoveColor());
    // Both flags are needed for the fade. A cell in view without tweenColor stays steady in the
    // enemy colour.
    if (dispVisible && tweenColor) {
        FadeOverlayTo(EnemyMoveColor(), ScoutColor());
    } else {
        m_overlayColor->SetEnabled(false);
    }
}

void BattleObject::SetAttackArea([[maybe_unused]] int depth, [[maybe_unused]] int maxRange, bool movable,
                                 bool dispVisible, bool tweenColor) {
    if (!m_spriteOverride) return;
    m_Color = eColor::AttackColor;
    if (movable) {
        m_overlayColor->SetEnabled(false);
        ShowOverlay(m_colorAttack);
        m_overlayAlpha->animationCurve = GlobalData::GetAnimationCurve(eCurve::Liner_Normal);
        PulseOverlay(0, kPulseTo, true);
        return;
    }
    m_overlayAlpha->SetEnabled(false);
    ShowOverlay(EnemyAttackColor());
    if (dispVisible && tweenColor) {
        FadeOverlayTo(EnemyAttackColor(), ScoutColor());
    } else {
        m_overlayColor->SetEnabled(false);
    }
}

void BattleObject::SetSkillArea(int wait, bool stopTween) {
    if (!m_spriteOverride) return;
    m_Color = eColor::SkillColor;
    m_overlayColor->SetEnabled(false);
    ShowOverlay(m_colorSkill);
    // Removes the curve that a move, attack or danger range may have left.
    m_overlayAlpha->animationCurve.reset();
    if (wait <= kRingsShownAtOnce) {
        if (stopTween) {
            m_overlayAlpha->SetEnabled(false);
        } else {
            PulseOverlay(kSkillPulseFrom, kSkillPulseTo, false);
        }
        return;
    }
    // The one figure serves as countdown, tween delay and tween duration: a wait of 3 gives a
    // third of a second, a wait of 5 gives one second. It is above zero here, since waits up to 2
    // have returned.
    const float later = static_cast<float>(wait - kRingsShownAtOnce) / kSecondsPerRing;
    m_stateCnt = later;
    TweenAlpha& alpha = *m_overlayAlpha;
    alpha.style = UITweener::Style::Once;
    alpha.forwardDelay = alpha.reverceDelay = later;
    alpha.duration = later;
    alpha.from = 0;
    alpha.to = 1;
    alpha.SetTweenFactor(0);
    StartTween(alpha);
    // ShowOverlay has just painted the full colour, which would show the cell before its turn.
    m_spriteOverride->SetAlpha(0);
    // Goes through SetState so that the count of begun waits rises; the map looks for new waiting
    // chips by that count, and proc runs only on those it finds.
    SetState(eState::WaitDelay);
}

void BattleObject::SetAreaNormal(bool dispVisible) {
    const Ref<BattleMainManager> mgr = BattleMainManager::Instance();
    // All the conditions must hold for the cell to keep its danger colour, and then its state
    // stays as it was too. Without a battle manager the cell is cleared.
    if (mgr && mgr->m_dispDangerRange && m_Color == eColor::DangerColor && mgr->m_DangerRangeMapArray.Covers(m_GridPos))
        return;
    // Leaving WaitDelay calls off a skill cell that is still waiting; otherwise proc would light
    // it after the area was cleared.
    m_State = eState::Idle;
    if (!m_spriteOverride) return;
    if (dispVisible) {
        m_spriteOverride->SetEnabled(true);
        m_overlayAlpha->SetEnabled(false);
        // Starting from a clear colour lets the scout colour come up from nothing instead of from
        // the range shown before.
        m_spriteOverride->SetColor(kClearWhite);
        FadeOverlayTo(kClearWhite, ScoutColor());
    } else {
        // Has to be read before the alpha tweener is switched off below, or a pulsing skill cell
        // would pass for a steady one. The steady cell stays visible this time, but m_Color
        // becomes None, so a second call hides it.
        const bool steadySkill = !m_overlayAlpha->IsEnabled() && m_Color == eColor::SkillColor;
        if (!steadySkill) m_spriteOverride->SetEnabled(false);
        m_overlayAlpha->SetEnabled(false);
        m_overlayColor->SetEnabled(false);
    }
    m_Color = eColor::None;
}

void BattleObject::SetAreaCurrent() {
    if (!m_spriteOverride) return;
    m_overlayColor->SetEnabled(false);
    ShowOverlay(Color::White());
    PulseOverlay(1, kPulseTo, true);
    // With None the cell counts as unpainted, so DispDangerArea may paint over it.
    m_Color = eColor::None;
}

void BattleObject::DispDangerArea() {
    if (!m_spriteOverride) return;
    // A cell already in the danger colour is only made visible again; its pulse is not restarted.
    if (m_Color == eColor::DangerColor) {
        m_spriteOverride->SetEnabled(true);
        return;
    }
    // Danger gives way to any range already painted on the cell.
    if (m_Color != eColor::None) return;
    m_overlayColor->SetEnabled(false);
    ShowOverlay(m_colorDanger);
    m_overlayAlpha->animationCurve = GlobalData::GetAnimationCurve(eCurve::Liner_Normal);
    PulseOverlay(1, kPulseTo, false);
    m_Color = eColor::DangerColor;
}

void BattleObject::HideDangerArea() {
    // SetAreaNormal keeps a covered danger cell while m_dispDangerRange is on, so that flag has to
    // be off before this call can clear it.
    if (m_Color == eColor::DangerColor) SetAreaNormal(false);
}

// Runs once from full alpha to none in 0.4 seconds. The overlay itself stays enabled, and the cell
// counts as a skill cell until m_Color changes.
void BattleObject::StartAlphaTween() {
    if (!m_spriteOverride) return;
    m_overlayColor->SetEnabled(false);
    ShowOverlay(m_colorSkill);
    TweenAlpha& alpha = *m_overlayAlpha;
    alpha.animationCurve.reset();
    alpha.style = UITweener::Style::Once;
    alpha.delay = alpha.forwardDelay = alpha.reverceDelay = 0;
    alpha.duration = kFlashSeconds;
    alpha.from = 1;
    alpha.to = 0;
    alpha.SetTweenFactor(0);
    StartTween(alpha);
    m_Color = eColor::SkillColor;
}

// Stops the flash and puts the skill pulse's values back without starting it. A later pulse that
// keeps its start then begins at alpha 1.
void BattleObject::ResetAlphaTween() {
    if (!m_spriteOverride) return;
    TweenAlpha& alpha = *m_overlayAlpha;
    alpha.SetEnabled(false);
    alpha.duration = kPulseSeconds;
    alpha.style = UITweener::Style::PingPong;
    alpha.from = kSkillPulseFrom;
    alpha.to = kSkillPulseTo;
    m_spriteOverride->SetAlpha(1);
    m_spriteOverride->SetEnabled(false);
}

void BattleObject::proc() {
    // The map also steps chips in WaitSkillEffect, for which there is nothing to do here.
    if (m_State != eState::WaitDelay) return;
    m_stateCnt -= Time::Delta();
    if (m_stateCnt > 0) return;
    // A wait of 0 takes the branch that shows the cell at once, so it does not begin another wait;
    // the state is then set to Idle to end this one.
    SetSkillArea(0, false);
    m_State = eState::Idle;
}

}  // namespace tw
