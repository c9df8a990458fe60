/*
 * Drives the fill of two bar sprites and switches the whole gauge on and off. The plain setters
 * write a fill at once, while the animated gauge stores a start, an end and a countdown that
 * Update turns into a fill frame by frame. While that countdown runs, Update overwrites whatever
 * AdjustSize puts on the bar.
 */
#include "game/ui/CommonGageController.h"

#include <algorithm>

#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CommonGageController) {
    BINDS(m_Bar);
    SETTINGS(m_Back, m_BarProgress);
}

DEFINE_COMPONENT(AnimGageController) {}

void CommonGageController::SetUp() {
    m_WidgetList = Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive);
}

void CommonGageController::Disp() {
    SetActive(true);
    m_bDisp = true;
}

void CommonGageController::Hide() {
    SetActive(false);
    m_bDisp = false;
}

void CommonGageController::SetBarDisp(bool flg) {
    m_Bar->SetActive(flg);
}

void CommonGageController::AdjustSize(float ratio) {
    m_Bar->SetFillAmount(std::min(ratio, 1.0f));
}

void CommonGageController::AdjustSize(float ratio, float progresRatio) {
    if (!m_Bar->IsActiveInTree()) m_Bar->SetActive(true);
    m_Bar->SetFillAmount(ratio);
    AdjustProgressBarSize(progresRatio);
}

void CommonGageController::AdjustProgressBarSize(float ratio) {
    if (m_BarProgress) m_BarProgress->SetFillAmount(ratio);
}

float CommonGageController::GetBarRatio() const {
    return m_Bar->FillAmount();
}

float CommonGageController::GetProgressBarRatio() const {
    return m_BarProgress ? m_BarProgress->FillAmount() : 0;
}

void CommonGageController::DestroyAll() {
    // Without an earlier SetUp the list is empty, and the gauge's own object alone is destroyed.
    for (const Ref<Widget>& widget : m_WidgetList) {
        if (widget) widget->Object()->Destroy();
    }
    Object()->Destroy();
}

void AnimGageController::SetValueWithAnim(float toW) {
    SetValueWithAnim(GetBarRatio(), toW);
}

void AnimGageController::SetValueWithAnim(float fromW, float toW) {
    m_fromW = fromW;
    m_toW = toW;
    // A call during a slide starts the wait again from the full 1.3 s.
    m_animCnt = ANIM_WAIT + ANIM_SEC;
}

// Counting down from 1.3 s, t stays 0 for the first 0.3 s and then runs to 1 in the frame that reaches 0.
void AnimGageController::Update() {
    if (m_animCnt <= 0) return;
    m_animCnt = std::max(0.0f, m_animCnt - Time::Delta());
    const float t = std::clamp(1 - m_animCnt, 0.0f, 1.0f);
    // Sliding from 0.2 to 0.8 with 0.5 s left, t is 0.5 and the fill is 0.5.
    m_Bar->SetFillAmount(m_fromW + (m_toW - m_fromW) * t);
}

}  // namespace tw
