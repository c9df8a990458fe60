/*
 * Fills, clears and marks the cells of an icon list. Setup and Reset are a pair: one switches icon
 * and frame on and loads them, the other switches them off, and both put the cursor away, so
 * Select has to come after Setup. IsIconShown reads the icon sprite's own active flag, with no
 * separate state to keep in step.
 */
#include "game/cards/skill/SkillIconInfo.h"

#include "game/cards/skill/SkillDetailWindow.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(SkillIconInfo) {
    BINDS(m_SpriteIcon, m_SpriteIconFrame, m_SpriteCursor);
    SETTINGS(m_LabelDescription);
}

DEFINE_COMPONENT(SkillIconList) {
    BINDS(m_SkillIconList);
}

void SkillIconInfo::Setup(const std::shared_ptr<Atlas>& atlas, const std::string& skillIconName, Color frameColor,
                          const std::string& description, Color descriptionColor, Color iconColor) {
    m_SpriteIcon->SetActive(true);
    m_SpriteIconFrame->SetActive(true);
    m_SpriteCursor->SetActive(false);
    m_SpriteIcon->SetAtlas(atlas);
    m_SpriteIcon->SetSpriteName(skillIconName);
    m_SpriteIcon->SetColor(iconColor);
    m_SpriteIconFrame->SetAtlas(atlas);
    m_SpriteIconFrame->SetSpriteName(SkillDetailWindow::kIconFrameSprite);
    m_SpriteIconFrame->SetColor(frameColor);
    m_Description = description;
    m_DescriptionColor = descriptionColor;
    // A cell without a label still keeps the text and colour for the getters.
    if (m_LabelDescription) {
        m_LabelDescription->SetPlainText(description);
        m_LabelDescription->SetColor(descriptionColor);
    }
}

void SkillIconInfo::Reset() {
    m_SpriteIcon->SetActive(false);
    m_SpriteIconFrame->SetActive(false);
    m_SpriteCursor->SetActive(false);
    // The description colour is left as it was.
    m_Description.clear();
    if (m_LabelDescription) m_LabelDescription->SetPlainText("");
}

void SkillIconInfo::Select(bool selected) {
    m_SpriteCursor->SetActive(selected);
}

bool SkillIconInfo::IsIconShown() const {
    return m_SpriteIcon->IsActive();
}

}  // namespace tw
