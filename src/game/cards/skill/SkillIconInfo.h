#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Atlas;
class Label;
class Sprite;

/// One cell of the skill window's icon lists: an effect icon in a coloured frame, a selection cursor, and a
/// description that a label shows when the cell has one.
class SkillIconInfo : public Component {
    COMPONENT(SkillIconInfo, Component);

public:
    /// Shows the icon and the frame from the atlas, hides the cursor and keeps the description.
    void Setup(const std::shared_ptr<Atlas>& atlas, const std::string& skillIconName, Color frameColor,
               const std::string& description, Color descriptionColor, Color iconColor);
    /// Hides icon, frame and cursor, and forgets the description.
    void Reset();
    void Select(bool selected);

    const std::string& GetDescription() const { return m_Description; }
    Color GetDescriptionColor() const { return m_DescriptionColor; }
    /// Whether the icon shows, which a tap needs.
    bool IsIconShown() const;

private:
    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteIconFrame;
    Ref<Sprite> m_SpriteCursor;
    Ref<Label> m_LabelDescription;
    std::string m_Description;
    Color m_DescriptionColor;
};

/// The cells of one list slot of the skill window, in display order. The scene fixes how many there are.
class SkillIconList : public Component {
    COMPONENT(SkillIconList, Component);

public:
    std::vector<Ref<SkillIconInfo>> m_SkillIconList;
};

}  // namespace tw
