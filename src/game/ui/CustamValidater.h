#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

/// The character filter of the text field on its object: free text, a player id, a promotion code or an invitation id.
class CustamValidater : public Component {
    COMPONENT(CustamValidater, Component);

public:
    enum class Validation { None, NormalValidation, PlayerID, SerialCode, InviteID };

    static constexpr char32_t kRefused = 0;

    Validation logic = Validation::None;
    /// A text of n characters still takes one more, so a field for n characters sets n - 1. 0 is no limit.
    int m_TextLength = 0;

    /// The character to add to `text`, perhaps another one, or kRefused. A player id always gets a dot as its fourth
    /// and eighth character, whatever was typed, so that it reads as three groups of three digits.
    char32_t Validate(const std::string& text, char32_t ch) const;

protected:
    void Start() override;
};

ENUM_NAMES(CustamValidater::Validation, None, NormalValidation, PlayerID, SerialCode, InviteID);

}  // namespace tw
