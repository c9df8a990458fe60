/*
 * Fills one log line and reads its height and text back from the label, which holds the only copy
 * of the text.
 */
#include "game/ui/SimpleLogItem.h"

#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(SimpleLogItem) {
    BINDS(m_label);
}

void SimpleLogItem::Set(eType type, int userID, const std::string& text) {
    Object()->SetLocalPosition(Vector3(0));
    Object()->SetLocalScale(Vector3(1));
    m_userID = userID;
    m_type = type;
    m_label->SetText(text);
    const auto index = static_cast<size_t>(type);
    if (index < kColors.size()) m_label->SetColor(kColors[index]);
}

float SimpleLogItem::height() const {
    // A relative height of 2 at a label scale of 18 gives 36.
    return m_label->RelativeSize().y * m_label->Object()->LocalScale().y;
}

const std::string& SimpleLogItem::text() const {
    return m_label->Text();
}

}  // namespace tw
