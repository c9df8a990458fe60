#pragma once

#include <array>
#include <string>

#include "engine/Component.h"

namespace tw {

class Label;

/// One line of the simple log, in the colour of its kind.
class SimpleLogItem : public Component {
    COMPONENT(SimpleLogItem, Component);

public:
    enum class eType { System, East, West, Comment, Damage, Skill, Died, Revive };

    static constexpr Color SYS_COLOR = Color::FromBytes(255, 255, 255);
    static constexpr Color EAST_COLOR = Color::FromBytes(255, 36, 36);
    static constexpr Color WEST_COLOR = Color::FromBytes(0, 204, 255);
    static constexpr Color COM_COLOR = Color::FromBytes(234, 255, 0);
    static constexpr Color DMG_COLOR = Color::FromBytes(255, 104, 102);
    static constexpr Color SKL_COLOR = Color::FromBytes(52, 188, 77);
    static constexpr Color DIED_COLOR = Color::FromBytes(128, 128, 128);
    static constexpr Color REV_COLOR = Color::FromBytes(255, 128, 255);
    static constexpr std::array kColors{SYS_COLOR, EAST_COLOR, WEST_COLOR, COM_COLOR,
                                        DMG_COLOR, SKL_COLOR,  DIED_COLOR, REV_COLOR};

    /// Puts the line at its parent's origin and shows the text; a kind outside the eight keeps the colour.
    void Set(eType type, int userID, const std::string& text);
    bool Exists(int id, const std::string& _text) const { return id == m_userID && _text == text(); }

    /// In units.
    float height() const;
    int userID() const { return m_userID; }
    eType type() const { return m_type; }
    const std::string& text() const;

private:
    Ref<Label> m_label;
    int m_userID = 0;
    eType m_type = eType::System;
};

ENUM_NAMES(SimpleLogItem::eType, System, East, West, Comment, Damage, Skill, Died, Revive);

}  // namespace tw
