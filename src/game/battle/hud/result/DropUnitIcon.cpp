/*
 * Set records the colour of each child widget, and SetActiveDisp later derives the dimmed or full
 * look from those records. SetState chooses the label text, the blink and the button, and goes
 * through SetActiveDisp for the shade. Set has to run first, since without it there are no widgets
 * to shade and no button to switch.
 */
#include "game/battle/hud/result/DropUnitIcon.h"

#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Tweens.h"

namespace tw {
namespace {

constexpr float kDimmed = 0.5f;

}  // namespace

DEFINE_COMPONENT(DropUnitIcon) {
    BINDS(m_LabelState);
}

void DropUnitIcon::Set(int cardID, int level, int manageId, bool salable, bool dispSpIcon, int breakcnt,
                       int preBreakcnt, int spreBreakcnt, int arousal) {
    UnitIcon::Set(cardID, level, dispSpIcon, breakcnt, preBreakcnt, spreBreakcnt, arousal, manageId);
    if (!m_Button) m_Button = GetComponent<Button>();
    m_WigetArray = Object()->GetComponentsInChildren<Widget>(Search::IncludeInactive);
    m_InitialColorArray.clear();
    for (const Ref<Widget>& widget : m_WigetArray) m_InitialColorArray.push_back(widget->GetColor());
    // Back to None first, or a reused icon still in Normal would have the call below dropped as no
    // change.
    m_state = eState::None;
    if (m_LabelState) {
        m_LabelStateInitialColor = m_LabelState->GetColor();
        if (salable) SetState(eState::Normal);
    }
    m_bActive = true;
}

void DropUnitIcon::SetState(eState st) {
    if (!m_LabelState || st == m_state) return;
    const Ref<TweenAlpha> blink = m_LabelState->Object()->GetComponent<TweenAlpha>();
    switch (st) {
        case eState::Normal:
            m_LabelState->SetText("タップで\n選択");
            m_LabelState->SetEffect(LabelEffect::Outline);
            if (blink) {
                blink->ForceReset(true);
                blink->Play(true);
            }
            SetActiveDisp(true);
            break;
        case eState::SellSelect:
        case eState::Selled:
            m_LabelState->SetText(st == eState::SellSelect ? "選択中" : "売却済み");
            m_LabelState->SetEffect(LabelEffect::None);
            if (blink) {
                blink->SetEnabled(false);
                blink->ForceReset(true);
            }
            SetActiveDisp(false);
            // Has to follow SetActiveDisp, which turns the button off: a marked icon stays
            // touchable, a sold one does not. Going from SellSelect to Selled, SetActiveDisp
            // returns early and this line alone turns the touch off.
            if (m_Button) m_Button->SetAvailable(st == eState::SellSelect);
            break;
        case eState::None: m_LabelState->SetText(""); break;
    }
    if (st != eState::None) m_LabelState->Object()->SetActive(true);
    m_state = st;
}

void DropUnitIcon::SetActiveDisp(bool flg) {
    if (flg == m_bActive) return;
    m_bActive = flg;
    if (m_Button) m_Button->SetAvailable(flg);
    const float shade = flg ? 1 : kDimmed;
    for (size_t i = 0; i < m_WigetArray.size(); ++i) {
        if (!m_WigetArray[i]) continue;
        // Shading starts from the recorded colour, so it does not add up: red 0.8 gives 0.4 and
        // later 0.8 again.
        const Color initial = m_InitialColorArray[i];
        m_WigetArray[i]->SetColor({initial.r * shade, initial.g * shade, initial.b * shade, initial.a});
    }
    if (m_LabelState) m_LabelState->SetColor(m_LabelStateInitialColor);
}

}  // namespace tw
