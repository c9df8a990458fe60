/*
 * Measures text and picks the face for each character, falling back to the default font where a
 * face lacks one. Fonts are created on first request by name and shared from then on.
 */
#include "widgets/Font.h"

#include <map>

#include "base/Text.h"
#include "engine/render/FontFace.h"
#include "widgets/Label.h"
#include "widgets/TextLayout.h"

namespace tw {

std::shared_ptr<Font> Font::Named(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> named;
    if (const auto found = named.find(name); found != named.end()) return found->second;
    std::shared_ptr<FontFace> face = FontFace::Load(name);
    // Unknown names are not stored.
    if (!face) return nullptr;
    return named.emplace(name, std::make_shared<Font>(std::move(face))).first->second;
}

FontFace& Font::FaceFor(char32_t character) const {
    if (m_face->Has(character)) return *m_face;
    const std::shared_ptr<Font> fallback = Default();
    // The default font has no further fallback, so it answers with its own face even for a
    // character that it lacks.
    return fallback && fallback.get() != this ? *fallback->m_face : *m_face;
}

float Font::Advance(char32_t character) const {
    return FaceFor(character).Advance(character);
}

Vector2 Font::PrintedSize(std::string_view text, bool markup) const {
    const std::vector<MarkedCharacter> characters = ReadMarkup(text, markup);
    float widest = 0, line = 0;
    int lines = 1;
    for (const MarkedCharacter& marked : characters) {
        if (marked.character == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else {
            line += Advance(marked.character);
        }
    }
    // The last line has no break after it to record its width.
    widest = std::max(widest, line);
    // Spacing counts only between lines: three lines are 3 + 2 * kDefaultSpacing high. An empty
    // text still counts as one line, with width 0.
    return {widest, static_cast<float>(lines) + (lines - 1) * Label::kDefaultSpacing};
}

std::shared_ptr<Font> TextForm<std::shared_ptr<Font>>::Parse(std::string_view name) {
    std::shared_ptr<Font> font = Font::Named(name);
    if (!font) throw std::invalid_argument(fmt::format("there is no font \"{}\"; use regular, bold or brush", name));
    return font;
}

}  // namespace tw
