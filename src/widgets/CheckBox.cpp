#include "widgets/CheckBox.h"

namespace tw {

DEFINE_COMPONENT(CheckBox) {
    SETTINGS(m_checked, m_mark, m_group, m_change);
    type.AddHandler("OnClick", &Self::Toggle);
}

void CheckBox::SetChecked(bool checked) {
    const bool changed = checked != m_checked;
    m_checked = checked;
    if (m_mark) m_mark->SetActive(checked);
    if (checked && m_group) {
        // The other boxes of the group let go.
        for (const Ref<CheckBox>& other : m_group->GetComponentsInChildren<CheckBox>(Search::IncludeInactive)) {
            if (other.Get() != this && other->m_group == m_group && other->m_checked) other->SetChecked(false);
        }
    }
    if (changed) m_change(Ref<CheckBox>(this));
}

void CheckBox::Toggle() {
    if (!IsAvailable()) return;
    OnClick();
    // A radio button stays on when it is tapped again.
    if (m_group && m_checked) return;
    SetChecked(!m_checked);
}

void CheckBox::FinishLoading() {
    Button::FinishLoading();
    if (m_mark) m_mark->SetActive(m_checked);
}

}  // namespace tw
