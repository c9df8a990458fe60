/*
 * Turns script text into one flat list of commands, then reads each command's words in turn as its
 * arguments. ReadScriptFile loads a file for ReadScript, which splits the lines into words, skips
 * those without any and puts an included file's lines where its include line stood. A Words then
 * walks over one line by an index that moves on with each word taken, so calls must follow the
 * order of the arguments, with End last.
 */
#include "drive/pilot/Script.h"

#include <filesystem>

#include "base/Number.h"
#include "base/Text.h"
#include "drive/pilot/PilotError.h"
#include "engine/render/Screen.h"
#include "platform/Files.h"

namespace tw {
namespace {

/// Inclusions deeper than this are taken for a loop.
constexpr int kMostNesting = 16;

// A # opens a comment only where a word could begin: a#b is one word, while a #b gives just a. A
// closing quote ends its word even with no blank behind it, so "a"b gives a quoted a and a bare b.
std::vector<Word> SplitWords(std::string_view line, const std::string& where) {
    std::vector<Word> words;
    for (size_t at = 0; at < line.size();) {
        const char first = line[at];
        if (first == ' ' || first == '\t' || first == '\r') {
            ++at;
        } else if (first == '#') {
            break;
        } else if (first == '"') {
            Word word{.quoted = true};
            for (++at; at < line.size() && line[at] != '"'; ++at) {
                // A backslash takes the next character as it is, so \" does not end the word. As
                // the line's last character it stands for itself, and the quote then counts as
                // unclosed.
                if (line[at] == '\\' && at + 1 < line.size()) ++at;
                word.text += line[at];
            }
            if (at == line.size()) throw PilotError(fmt::format("{}: the quote is not closed", where));
            ++at;
            words.push_back(std::move(word));
        } else {
            const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
            words.push_back({std::string(line.substr(at, end - at))});
            at = end;
        }
    }
    return words;
}

// Appends to the one list while it reads, which keeps included lines between their neighbours. The
// first script has depth 0, so depth 16 still passes and 17 throws.
void Read(const std::string& file, std::string_view text, int depth, std::vector<ScriptLine>& lines) {
    if (depth > kMostNesting) throw PilotError(fmt::format("{}: scripts include each other in a loop", file));
    int number = 0;
    for (const std::string& source : Text::Split(text, "\n")) {
        // The number goes up before the line can be skipped, so a line with only a comment counts
        // too.
        ScriptLine line{file, ++number, std::string(Text::Trim(source))};
        line.words = SplitWords(source, line.Where());
        if (line.words.empty()) continue;
        if (line.words[0].text != "include") {
            lines.push_back(std::move(line));
            continue;
        }
        if (line.words.size() != 2) throw PilotError(fmt::format("{}: write include FILE", line.Where()));
        // From maps/a.txt, ../b.txt becomes b.txt. An absolute name replaces the folder
        // altogether.
        const std::string path = (std::filesystem::path(file).parent_path() / line.words[1].text).lexically_normal();
        const auto included = Files::Read(path);
        if (!included) throw PilotError(fmt::format("{}: there is no script {}", line.Where(), path));
        Read(path, *included, depth + 1, lines);
    }
}

}  // namespace

// Does not open `file`: the name serves for messages and as the place that includes start from.
std::vector<ScriptLine> ReadScript(const std::string& file, std::string_view text) {
    std::vector<ScriptLine> lines;
    Read(file, text, 0, lines);
    return lines;
}

std::vector<ScriptLine> ReadScriptFile(const std::string& path) {
    const auto text = Files::Read(path);
    if (!text) throw PilotError(fmt::format("There is no script {}", path));
    return ReadScript(path, *text);
}

// The word returned lies in the caller's storage, which Words only views, so that must outlive
// this object.
const Word& Words::Take(std::string_view what) {
    if (AtEnd()) throw PilotError(fmt::format("{} is missing", what));
    return m_words[m_next++];
}

std::string Words::Text(std::string_view what) {
    return Take(what).text;
}

int Words::Integer(std::string_view what) {
    const Word& word = Take(what);
    // A quoted "5" is refused, since quotes mark a text.
    if (const auto number = ParseInt(word.text); number && !word.quoted) return *number;
    throw PilotError(fmt::format("{} must be a whole number, not {}", what, word.text));
}

float Words::Number(std::string_view what) {
    const Word& word = Take(what);
    if (const auto number = ParseFloat(word.text); number && !word.quoted) return *number;
    throw PilotError(fmt::format("{} must be a number, not {}", what, word.text));
}

std::optional<float> Words::OptionalNumber() {
    // Looks before it takes, so a word that is no number stays for the next reader. The empty name
    // below never reaches a message, as Number's own checks have already passed here.
    if (AtEnd() || m_words[m_next].quoted || !ParseFloat(Peek())) return std::nullopt;
    return Number("");
}

namespace {

/// "@DX,DY": so many pixels right of and below the middle of the screen, which points at the same place of a centred
/// view, such as the town or a map, on a screen of any width.
Vector2 FromMiddle(const std::string& word) {
    // For @-8,20 the comma is at 3, which leaves -8 and 20; on a screen of 960 by 640 that is the
    // pixel 472, 340.
    const size_t comma = word.find(',');
    const auto dx = comma == std::string::npos ? std::nullopt : ParseFloat(word.substr(1, comma - 1));
    const auto dy = comma == std::string::npos ? std::nullopt : ParseFloat(word.substr(comma + 1));
    if (!dx || !dy) throw PilotError(fmt::format("{} is no place from the middle of the screen, such as @-8,20", word));
    return {static_cast<float>(Screen::Width()) / 2 + *dx, static_cast<float>(Screen::Height()) / 2 + *dy};
}

/// "cell:X,Y": the middle of that cell of the board on the screen.
Vector2 CellOf(const std::string& word) {
    // Skips the five characters of the prefix, which TakeTarget has checked.
    const std::string place = word.substr(5);
    const size_t comma = place.find(',');
    const auto x = comma == std::string::npos ? std::nullopt : ParseFloat(place.substr(0, comma));
    const auto y = comma == std::string::npos ? std::nullopt : ParseFloat(place.substr(comma + 1));
    if (!x || !y) throw PilotError(fmt::format("{} is no cell of a board, such as cell:12,8", word));
    return {*x, *y};
}

}  // namespace

Target Words::TakeTarget() {
    const Word& word = Take("The target");
    // Quotes are looked at first, so that a quoted "@1,2" or "12" stays a text. A bare number
    // settles on a pixel, and the word after it must then be a number too.
    if (word.quoted) return Target::Text(word.text);
    if (word.text.starts_with('@')) return Target::Pixel(FromMiddle(word.text));
    if (word.text.starts_with("cell:")) return Target::Cell(CellOf(word.text));
    const auto x = ParseFloat(word.text);
    if (!x) return Target::Object(word.text);
    return Target::Pixel({*x, Number("The target's y")});
}

void Words::End() const {
    if (!AtEnd()) throw PilotError(fmt::format("{} is one word too many", m_words[m_next].text));
}

}  // namespace tw
