/*
 * Hooks a character filter into the text field beside it. Start installs the callback, and
 * Validate then judges each offered character against the text so far, handing back the character,
 * a dot in its place, or kRefused.
 */
#include "game/ui/CustamValidater.h"

#include <array>

#include "base/Text.h"
#include "widgets/TextInput.h"

namespace tw {
namespace {

struct Range {
    char32_t first, last;
};

/// Letters, Japanese punctuation, kana, ideographs and full-width forms; emoji and other symbols fall outside.
constexpr std::array kNormalRanges{
    Range{0x0000, 0x007E}, Range{0x3000, 0x3003}, Range{0x3005, 0x3007}, Range{0x300C, 0x300F},
    Range{0x3041, 0x309F}, Range{0x30A0, 0x30FF}, Range{0x31F0, 0x31FF}, Range{0x3400, 0x4DBF},
    Range{0x4E00, 0x9FCF}, Range{0xF900, 0xFAFF}, Range{0xFF00, 0xFF64}, Range{0xFF65, 0xFF9F},
};

/// The places of a player id's dots.
constexpr int kFirstDot = 3;
// Counted from 0, as in 123.456.789, where the dots sit at 3 and 7.
constexpr int kSecondDot = 7;

bool IsDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}

bool IsNormal(char32_t ch) {
    for (const Range& range : kNormalRanges) {
        if (ch >= range.first && ch <= range.last) return true;
    }
    return false;
}

bool IsPlayerIdDigit(char32_t ch) {
    return IsDigit(ch) || (ch >= 0xFF10 && ch <= 0xFF19);
}

/// Without 0 and O, which read alike.
bool IsSerialCharacter(char32_t ch) {
    if (ch >= U'1' && ch <= U'9') return true;
    if (ch >= U'a' && ch <= U'z') return ch != U'o';
    if (ch >= U'A' && ch <= U'Z') return ch != U'O';
    return false;
}

}  // namespace

DEFINE_COMPONENT(CustamValidater) {
    SETTINGS(logic, m_TextLength);
}

void CustamValidater::Start() {
    if (const Ref<TextInput> input = GetComponent<TextInput>()) {
        // The callback can outlast this component; once the reference is empty, characters pass
        // unfiltered.
        input->validator = [self = Ref<CustamValidater>(this)](const std::string& text, char32_t ch) {
            return self ? self->Validate(text, ch) : ch;
        };
    }
}

char32_t CustamValidater::Validate(const std::string& text, char32_t ch) const {
    const int length = Text::Length(text);
    // Checked before the kind of filter, so the limit holds for None and for a disabled component
    // too. With m_TextLength 10, a text of 10 still takes one more and a text of 11 refuses.
    if (m_TextLength > 0 && length > m_TextLength) return kRefused;
    if (logic == Validation::None || !IsEnabled()) return ch;
    switch (logic) {
        case Validation::NormalValidation: return IsNormal(ch) ? ch : kRefused;
        case Validation::PlayerID:
            // The text's length is the place of the next character: after "123" a typed 4 yields
            // the dot, and the digit itself is not added.
            if (length == kFirstDot || length == kSecondDot) return U'.';
            return IsPlayerIdDigit(ch) ? ch : kRefused;
        case Validation::SerialCode: return IsSerialCharacter(ch) ? ch : kRefused;
        case Validation::InviteID: return IsDigit(ch) ? ch : kRefused;
        default: return ch;
    }
}

}  // namespace tw
