/*
 * Runs an on/off switch from taps and drags. A press clears the drag flag, a drag sets it and
 * moves the knob between limits worked out in Start, and the release then either toggles or reads
 * the state off the knob's place. A change by the player raises m_Answer, which the next GetAnswer
 * hands out and clears; a SetState from outside raises nothing.
 */
#include "game/ui/CommonSliderController.h"

#include <algorithm>

#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"
#include "widgets/UIRoot.h"

namespace tw {

DEFINE_COMPONENT(CommonSliderController) {
    BINDS(m_Button, m_SpriteButtonBack);
    SETTINGS(m_LabelState, m_SpliteText, m_OffPosition, m_OnPosition, m_OffTextureName, m_OnTextureName, m_OnText,
             m_OffText, m_OnSpriteTextName, m_OffSpriteTextName, m_TextColorOn, m_TextColorOff);
    HANDLERS(OnPressButton, OnDragButton, OnReleaseButton, OnClickBack);
}

void CommonSliderController::Start() {
    m_bRightIsOff = m_OffPosition.x > m_OnPosition.x;
    m_MinPos = std::min(m_OffPosition.x, m_OnPosition.x);
    m_MaxPos = std::max(m_OffPosition.x, m_OnPosition.x);
    m_CenterPos = (m_MinPos + m_MaxPos) / 2;
}

void CommonSliderController::SetState(bool bOn) {
    m_Button->Object()->SetLocalPosition(bOn ? m_OnPosition : m_OffPosition);
    m_SpriteButtonBack->SetSpriteName(bOn ? m_OnTextureName : m_OffTextureName);
    const Color color = bOn ? m_TextColorOn : m_TextColorOff;
    if (m_LabelState) {
        m_LabelState->SetText(bOn ? m_OnText : m_OffText);
        m_LabelState->SetColor(color);
    }
    if (m_SpliteText) {
        m_SpliteText->SetSpriteName(bOn ? m_OnSpriteTextName : m_OffSpriteTextName);
        m_SpliteText->SetColor(color);
    }
    m_bOn = bOn;
}

CommonSliderController::eAnswer CommonSliderController::GetAnswer() {
    return std::exchange(m_Answer, eAnswer::eNone);
}

void CommonSliderController::Toggle() {
    SetState(!m_bOn);
    // Two toggles before a GetAnswer read as one change, although the state is back where it was.
    m_Answer = eAnswer::eChanged;
}

void CommonSliderController::OnPressButton() {
    m_bDragged = false;
}

void CommonSliderController::OnDragButton() {
    m_bDragged = true;
    const UITouch* touch = UICamera::CurrentTouch();
    if (!touch) return;
    SceneObject& knob = *m_Button->Object();
    const float x = knob.LocalPosition().x + touch->delta.x * UIRoot::PixelSizeAdjustment();
    knob.SetLocalPosX(std::clamp(x, m_MinPos, m_MaxPos));
}

// After a drag the knob's side of the centre decides; a tap on the knob toggles.
void CommonSliderController::OnReleaseButton() {
    if (!m_bDragged) {
        Toggle();
        return;
    }
    const bool leftOfCentre = m_Button->Object()->LocalPosition().x < m_CenterPos;
    // With off at 40 and on at -40 the centre is 0; a knob at -10 is left of it while off is on
    // the right, so the switch goes on. A knob exactly at the centre counts as right.
    const bool on = leftOfCentre == m_bRightIsOff;
    // Compared before SetState overwrites m_bOn. SetState runs even without a change, to snap the
    // knob to its resting place.
    if (on != m_bOn) m_Answer = eAnswer::eChanged;
    SetState(on);
}

void CommonSliderController::OnClickBack() {
    Toggle();
}

}  // namespace tw
