/*
 * Dresses an icon and its frame from one atlas and animates the pair by scaling the object that
 * holds them. SetUp fills the two sprites, then Disp hands the delay to TweenDisp or FadeDisp.
 * Both work through a single TweenScale component on the object, so whichever runs first creates
 * it, and its presence decides what a later call does.
 */
#include "game/cards/skill/SkillEffectIcon.h"

#include "game/cards/skill/SkillDetailWindow.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {

namespace {

constexpr Vector3 kFull{1, 1, 1};
constexpr Vector3 kHalf{0.5f, 0.5f, 1};
// Only x and y go to zero; the depth scale stays 1, as in kHalf.
constexpr Vector3 kNothing{0, 0, 1};

Ref<TweenScale> AddScaleTween(SceneObject& object, Vector3 from, Vector3 to, float seconds, float delay) {
    Ref<TweenScale> tween = object.AddComponent<TweenScale>();
    tween->from = from;
    tween->to = to;
    tween->duration = seconds;
    tween->method = UITweener::Method::EaseInOut;
    tween->style = UITweener::Style::Once;
    tween->forwardDelay = tween->reverceDelay = delay;
    return tween;
}

}  // namespace

DEFINE_COMPONENT(SkillEffectIcon) {
    BINDS(m_SpriteFrame, m_SpriteIcon);
}

void SkillEffectIcon::SetUp(const std::shared_ptr<Atlas>& atl, const std::string& spriteName, eChangeStatus st) {
    m_SpriteIcon->SetAtlas(atl);
    m_SpriteIcon->SetSpriteName(spriteName);
    m_SpriteIcon->FitToPicture();
    m_SpriteFrame->SetAtlas(atl);
    m_SpriteFrame->SetSpriteName(SkillDetailWindow::kIconFrameSprite);
    // Anything but UP takes the lowered colour, NONE included.
    m_SpriteFrame->SetColor(st == eChangeStatus::UP ? SkillDetailWindow::LABELCOLOR_UP
                                                    : SkillDetailWindow::LABELCOLOR_DOWN);
}

void SkillEffectIcon::Disp(eDispType type, float delay) {
    switch (type) {
        case eDispType::FadeInOut: FadeDisp(delay); break;
        case eDispType::Normal: TweenDisp(delay); break;
    }
}

void SkillEffectIcon::TweenDisp(float delay) {
    Ref<TweenScale> tween = GetComponent<TweenScale>();
    if (!tween) tween = AddScaleTween(*Object(), kFull, kHalf, kPopSeconds, 0);
    tween->forwardDelay = tween->reverceDelay = delay;
    tween->Reset();
    // Hidden until the delay has run; the tween then starts from full size.
    Object()->SetLocalScale(kNothing);
    tween->Play(true);
}

void SkillEffectIcon::FadeDisp(float delay) {
    // A tween made by TweenDisp stops the fade as well, so an icon that has popped in stays as it
    // is.
    if (GetComponent<TweenScale>()) return;
    Ref<TweenScale> tween = AddScaleTween(*Object(), kHalf, kNothing, kFadeSeconds, delay);
    tween->Play(true);
    tween->Reset();
}

}  // namespace tw
