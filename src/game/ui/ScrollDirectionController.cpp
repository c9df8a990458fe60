#include "game/ui/ScrollDirectionController.h"

#include <algorithm>

#include "game/core/clsUiRenderSupport.h"
#include "widgets/Anchor.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

/// The rolled part of the scroll stays this far inside the width, and the forward text this far from its left end.
constexpr float kRollInset = 20;
constexpr float kForwardInset = 25;
constexpr float kEndX = -15;
/// How far the end line keeps below the middle text where it runs under it.
constexpr float kEndBelowMiddle = 2;
/// The lowest that the end line goes for it, clear of the paper's lower edge.
constexpr float kLowestEndY = -44;
/// How far the middle text keeps from each end of the open paper, where the rods stand over it.
constexpr float kMiddleInset = 16;
constexpr size_t kLabelCount = 4;

}  // namespace

DEFINE_COMPONENT(ScrollDirectionController) {
    BINDS(m_LabelFront, m_LabelForward, m_LabelMiddle, m_LabelEnd, m_SpriteText, m_SpriteMiddle, m_TweenSpriteRoll,
          m_TweenContaints, m_TweenClipingSize, m_TouchBlocker);
    SETTINGS(m_anchor);
    HANDLERS(OnClickCollider, OnClickBlocker, OnFadeTweenEnd, OnRollTweenEnd, OnTextTweenEnd);
}

void ScrollDirectionController::Awake() {
    if (Instance) {
        Object()->Destroy();
        return;
    }
    Instance = this;
}

void ScrollDirectionController::Start() {
    m_State = eState::eIdle;
    clsUiRenderSupport::DispOn(Object());
    if (m_anchor) clsUiRenderSupport::DispOn(m_anchor->Object());
    m_LabelFront->SetActive(false);
}

std::array<Ref<Label>, 4> ScrollDirectionController::Labels() const {
    return {m_LabelFront, m_LabelForward, m_LabelMiddle, m_LabelEnd};
}

// ---- Starting ----

void ScrollDirectionController::Begin(bool bPause, bool bBlocker, eLayer layer) {
    SetLayer(layer);
    SetScrollWidth(SCROLL_WIDTH_NORMAL, true);
    Begin(bPause, SCROLL_WIDTH_NORMAL, bBlocker, false, layer);
}

void ScrollDirectionController::Begin(bool bPause, float scrollWidth, eLayer layer) {
    SetLayer(layer);
    SetScrollWidth(scrollWidth, true);
    Begin(bPause, scrollWidth, true, false, layer);
}

void ScrollDirectionController::Begin(bool bPause, float scrollWidth, bool bBlocker, bool bUpdateTextPos,
                                      eLayer layer) {
    SetLayer(layer);
    SetScrollWidth(scrollWidth, false);
    m_bPause = bPause;
    SetActive(true);
    // Every banner begins at its full size; one that its caller shrank for a single line stays so only until then.
    Object()->SetLocalScale(Vector3(1));
    m_State = eState::eFadeIn;
    for (const int group : {kFadeGroup, kRollGroup, kTextGroup, kFrontTextGroup}) ResetTween(Object(), true, group);
    Play(kFadeGroup, true);
    m_TouchBlocker->SetActive(bBlocker);
    if (bUpdateTextPos) MoveTextsToFit();
}

void ScrollDirectionController::SetLayer(eLayer layer) {
    if (Object()->Layer() == layer) return;
    if (m_anchor) m_anchor->Object()->SetLayerRecursively(layer);
    Object()->SetLayerRecursively(layer);
    m_TweenClipingSize->Object()->SetLayerRecursively(layer);
}

// The scroll unrolls to the left of its rod, so every target lies at minus the width.
void ScrollDirectionController::SetScrollWidth(float width, bool moveTexts) {
    m_TweenContaints->to.x = width;
    m_TweenSpriteRoll->to.x = -(width - kRollInset);
    const float clipWidth = 2 * width - kRollInset;
    m_TweenClipingSize->to.z = clipWidth;
    m_TweenClipingSize->to.x = -clipWidth / 2;
    if (moveTexts) MoveTextsToFit();
    FitMiddleText();
}

void ScrollDirectionController::MoveTextsToFit() {
    const float clipWidth = m_TweenClipingSize->to.z;
    SceneObject& forward = *m_LabelForward->Object();
    forward.SetLocalPosX(-(clipWidth - kForwardInset));
    m_LabelFront->Object()->SetLocalPosition(forward.LocalPosition());
    const float middleX = m_TweenClipingSize->to.x;
    SceneObject& middle = *m_LabelMiddle->Object();
    middle.SetLocalPosX(middleX);
    m_SpriteMiddle->Object()->SetLocalPosition({middleX, 0, middle.LocalPosition().z});
    m_LabelEnd->Object()->SetLocalPosX(kEndX);
    KeepEndBelowMiddle();
}

// ---- Filling ----

void ScrollDirectionController::SetTextState(eTextState state) {
    const auto index = static_cast<size_t>(state);
    if (state == eTextState::eNone || index >= SPRITENAME_TEXT.size()) {
        m_SpriteText->SetActive(false);
        return;
    }
    m_SpriteText->SetActive(true);
    m_SpriteText->ShowPicture(SPRITENAME_TEXT[index]);
}

void ScrollDirectionController::SetFrontText(const std::string& text, Color color) {
    m_LabelFront->SetActive(true);
    m_LabelFront->SetText(text);
    m_LabelFront->SetColor(color);
}

void ScrollDirectionController::SetForwardText(const std::string& text, float x) {
    m_LabelForward->SetText(text);
    m_LabelForward->Object()->SetLocalPosition({x, FORWARDTEXT_STANDARD_POS_Y, -1});
}

void ScrollDirectionController::SetMiddleText(const std::string& text, [[maybe_unused]] float x,
                                              const std::vector<Color>& colors) {
    m_LabelMiddle->SetEnabled(true);
    m_LabelMiddle->SetText(text);
    m_SpriteMiddle->SetEnabled(false);
    m_SpriteMiddle->SetAtlas(nullptr);
    m_LabelMiddle->SetColor(colors.empty() ? DEFAULT_COLOR_CENTER_STRING : colors.front());
}

void ScrollDirectionController::SetMiddleSprite(std::shared_ptr<Atlas> atlas, const std::string& name) {
    m_LabelMiddle->SetEnabled(false);
    m_SpriteMiddle->SetEnabled(true);
    m_SpriteMiddle->SetAtlas(std::move(atlas));
    // The banner's picture has no size of its own: it takes that of each picture shown.
    m_SpriteMiddle->ShowPicture(name);
}

void ScrollDirectionController::SetEndText(const std::string& text, float x) {
    m_LabelEnd->SetText(text);
    m_LabelEnd->Object()->SetLocalPosition({x, ENDTEXT_STANDARD_POS_Y, -1});
}

// ---- The labels' layout ----

void ScrollDirectionController::SetPos(Vector3 pos) {
    Object()->SetLocalPosition(pos);
    const auto labels = Labels();
    for (size_t i = 0; i < kLabelCount; ++i) labels[i]->Object()->SetLocalPosition(DefaultTextPos[i]);
    for (size_t i = 0; i < kLabelCount; ++i) labels[i]->Object()->SetLocalScale(DefaultTextSize[i]);
    FitMiddleText();
    KeepEndBelowMiddle();
}

void ScrollDirectionController::FitMiddleText() {
    // Two lines of the large brush word ran up under the title and down onto the paper's blue edge, and a long line,
    // as the skill's call to choose its target, ran past both ends of the paper under the rods.
    const Vector2 ems = m_LabelMiddle->RelativeSize();
    const float size = DefaultTextSize[2].x;
    float fit = size;
    if (ems.y * fit > MIDDLETEXT_ROOM) fit = MIDDLETEXT_ROOM / ems.y;
    const float room = m_TweenClipingSize->to.z - 2 * kMiddleInset;
    if (ems.x * fit > room) fit = room / ems.x;
    if (fit >= size) return;
    m_LabelMiddle->Object()->SetLocalScale({fit, fit, 1});
}

namespace {

/// A label's box in the coordinates of its parent.
Rect BoxInParent(const Label& label) {
    const Rect bounds = label.LocalBounds();
    const Vector3 at = label.Object()->LocalPosition();
    const Vector3 scale = label.Object()->LocalScale();
    return {at.x + bounds.x * scale.x, at.y + bounds.y * scale.y, bounds.width * scale.x, bounds.height * scale.y};
}

}  // namespace

void ScrollDirectionController::KeepEndBelowMiddle() {
    // A wide middle text in the large brush, such as a count of seconds, reaches over the end line's first letters
    // and stood on them.
    const Label& middle = *m_LabelMiddle;
    const Label& end = *m_LabelEnd;
    if (!middle.IsEnabled() || middle.Text().empty() || end.Text().empty()) return;
    const Rect above = BoxInParent(middle);
    const Rect below = BoxInParent(end);
    const bool under = below.x < above.x + above.width && above.x < below.x + below.width;
    const float overlap = below.y + below.height + kEndBelowMiddle - above.y;
    if (!under || overlap <= 0) return;
    SceneObject& line = *end.Object();
    line.SetLocalPosY(std::max(line.LocalPosition().y - overlap, kLowestEndY));
}

void ScrollDirectionController::SetTextPosition(const std::vector<Vector3>& pos_s, std::vector<Vector3>& past_pos) {
    if (pos_s.size() < kLabelCount || past_pos.size() < kLabelCount) return;
    const auto labels = Labels();
    for (size_t i = 0; i < kLabelCount; ++i) {
        past_pos[i] = labels[i]->Object()->LocalPosition();
        labels[i]->Object()->SetLocalPosition(pos_s[i]);
    }
}

void ScrollDirectionController::SetTextSize(const std::vector<Vector3>& size, std::vector<Vector3>& past_size) {
    if (size.size() < kLabelCount || past_size.size() < kLabelCount) return;
    const auto labels = Labels();
    for (size_t i = 0; i < kLabelCount; ++i) {
        past_size[i] = labels[i]->Object()->LocalScale();
        labels[i]->Object()->SetLocalScale(size[i]);
    }
}

// ---- Running ----

void ScrollDirectionController::Play(int group, bool forward) {
    PlayTween(Object(), forward, group);
}

void ScrollDirectionController::OnFadeTweenEnd() {
    if (m_State == eState::eFadeOut) {
        End();
    } else if (m_State == eState::eFadeIn) {
        m_State = eState::eUnroll;
        Play(kRollGroup, true);
    }
}

void ScrollDirectionController::OnRollTweenEnd() {
    if (m_State == eState::eRoll) {
        m_State = eState::eFadeOut;
        Play(kFadeGroup, false);
    } else if (m_State == eState::eUnroll) {
        m_State = eState::eTextIn;
        Play(kFrontTextGroup, true);
        Play(kTextGroup, true);
    }
}

void ScrollDirectionController::OnTextTweenEnd() {
    if (m_State != eState::eTextIn) return;
    if (m_bPause) {
        m_Answer = eAnswer::ePauseOn;
    } else {
        m_DispSec = 0;
    }
    m_State = eState::eDisp;
}

void ScrollDirectionController::Update() {
    if (!m_bInitialize) {
        SetActive(false);
        m_bInitialize = true;
        return;
    }
    if (m_State != eState::eDisp || m_bPause) return;
    m_DispSec += Time::Delta();
    if (m_DispSec >= DISP_SEC) PauseOff();
}

void ScrollDirectionController::PauseOff() {
    if (m_State == eState::eDisp) ForcePauseOff();
}

void ScrollDirectionController::ForcePauseOff() {
    Play(kRollGroup, false);
    Play(kTextGroup, false);
    m_State = eState::eRoll;
}

void ScrollDirectionController::End() {
    m_State = eState::eIdle;
    m_LabelFront->SetActive(false);
    m_SpriteMiddle->SetAtlas(nullptr);
    SetActive(false);
    m_TouchBlocker->SetActive(false);
    m_bBlockerLeadsOn = false;
}

void ScrollDirectionController::PlayImmediate() {
    m_State = eState::eDisp;
    SetActive(true);
}

ScrollDirectionController::eAnswer ScrollDirectionController::GetAnswer() {
    return std::exchange(m_Answer, eAnswer::eNone);
}

void ScrollDirectionController::OnClickBlocker() {
    if (m_bBlockerLeadsOn) OnClickCollider();
}

void ScrollDirectionController::OnClickCollider() {
    if (m_Answer != eAnswer::eNone || m_State == eState::eIdle) return;
    switch (m_State) {
        case eState::eFadeIn:
        case eState::eUnroll:
        case eState::eTextIn:
            // Skips ahead to the shown scroll.
            for (const int group : {kRollGroup, kFrontTextGroup, kTextGroup}) Play(group, true);
            for (const int group : {kRollGroup, kTextGroup, kFrontTextGroup}) ForceEndTween(Object(), group);
            m_State = eState::eDisp;
            if (m_bPause) m_Answer = eAnswer::ePauseOn;
            break;
        case eState::eDisp:
            if (m_bPause) {
                m_Answer = eAnswer::ePauseOff;
            } else {
                PauseOff();
            }
            break;
        case eState::eRoll:
        case eState::eFadeOut:
            Play(kFadeGroup, false);
            for (const int group : {kFadeGroup, kRollGroup, kTextGroup}) ForceEndTween(Object(), group);
            m_Answer = eAnswer::eClose;
            End();
            break;
        default: break;
    }
}

}  // namespace tw
