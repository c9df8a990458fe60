#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "widgets/Label.h"
#include "widgets/TextLayout.h"

namespace tw {

/// The letters that a label's wrapping leaves on the last line of one line of text, or 0 when the line stands whole
/// on one.
inline std::size_t LettersOnLastLine(const Label& label, const std::string& line) {
    const std::shared_ptr<Font> font = label.GetFont();
    const TextLayout layout = TextLayout::Make(
        {line, font.get(), true, label.LineWidth() / label.FontSize(), 0, 0, false, Label::kDefaultSpacing}, *font);
    return layout.lines.size() < 2 ? 0 : layout.lines.back().characters.size();
}

}  // namespace tw
