#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/ui/CommonWindowController.h"

namespace tw {

class Button;
class TextInput;

/// The window in which the player types the player id of his rival for a one-to-one battle that names its
/// opponent. The field takes digits only, and decide works only for an id of two digits or more that fits an
/// unsigned 32-bit number.
class BattleTableIDInputWindow : public CommonWindowController {
    COMPONENT(BattleTableIDInputWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eComplete, eClose };

    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnButtonDecide();
    void OnButtonClose();

    void SetInitialString(const std::string& text);
    std::string GetInputText() const;

    /// The id that a text names: digits only, at least two, and no more than an unsigned 32-bit number holds.
    static std::optional<uint32_t> ParseID(const std::string& text);

protected:
    void Awake() override;
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override { m_Answer = eAnswer::eNone; }
    void UpdateMain() override;

private:
    Ref<TextInput> m_LabelInput;
    Ref<Button> m_ButtonDecide;
    eAnswer m_Answer = eAnswer::eNone;
};

}  // namespace tw
