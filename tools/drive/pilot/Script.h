// Scripts: one command a line, words between blanks, "quoted words" that may hold blanks, and # for a comment.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "drive/pilot/Target.h"

namespace tw {

struct Word {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    std::string file;
    int number = 0;
    /// As written, for messages.
    std::string source;
    std::vector<Word> words;

    std::string Where() const { return fmt::format("{}:{}", file, number); }
};

/// The lines that hold a command. `include FILE` stands for the lines of that file, named relative to the including
/// one. Throws PilotError, naming the file and line, for an unclosed quote or a file that cannot be read.
std::vector<ScriptLine> ReadScript(const std::string& file, std::string_view text);
std::vector<ScriptLine> ReadScriptFile(const std::string& path);

/// Reads a line's words in turn. Each operation throws PilotError, saying what was expected, when the words do not fit.
class Words {
public:
    explicit Words(std::span<const Word> words) : m_words(words) {}

    bool AtEnd() const { return m_next == m_words.size(); }
    /// The next word without taking it; the empty text at the end.
    std::string_view Peek() const { return AtEnd() ? std::string_view() : std::string_view(m_words[m_next].text); }

    std::string Text(std::string_view what);
    int Integer(std::string_view what);
    float Number(std::string_view what);
    std::optional<float> OptionalNumber();
    /// A quoted word is a text, two numbers are a pixel, and any other word is an object.
    Target TakeTarget();
    /// Throws when words are left over.
    void End() const;

private:
    const Word& Take(std::string_view what);

    std::span<const Word> m_words;
    size_t m_next = 0;
};

}  // namespace tw
