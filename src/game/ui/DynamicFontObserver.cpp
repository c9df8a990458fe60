/*
 * Remembers the label's text and width at start, and sets that text again in every update that
 * finds the label narrower than it was.
 */
#include "game/ui/DynamicFontObserver.h"

#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(DynamicFontObserver) {}

void DynamicFontObserver::Start() {
    m_label = GetComponent<Label>();
    if (!m_label) return;
    m_text = m_label->Text();
    m_initW = m_label->RelativeSize().x;
}

void DynamicFontObserver::Update() {
    if (!m_label || m_label->RelativeSize().x >= m_initW) return;
    m_label->SetText("");
    m_label->SetText(m_text);
}

}  // namespace tw
