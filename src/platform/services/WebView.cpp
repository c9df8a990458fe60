/*
 * Fetches a page over HTTP and reduces its HTML to a list of heading and paragraph blocks. Open
 * starts the transfer, TakePage hands over the result once it is done, and ReadPage does the
 * reduction. ReadPage cuts the text at each tag and feeds a Reader, which gathers text until a
 * block tag ends the block. The open state and area live in one shared State until Close, even
 * after the page has been taken.
 */
#include "platform/services/WebView.h"

#include <memory>

#include "base/Text.h"
#include "platform/Http.h"

namespace tw::WebView {
namespace {

struct State {
    std::unique_ptr<Http::Transfer> transfer;
    Area area;
    bool isOpen = false;
};

State& Current() {
    static State state;
    return state;
}

/// The tags whose text ends a block, and whether that block is a heading.
struct BlockTag {
    std::string_view name;
    bool isHeading;
};
constexpr BlockTag kBlockTags[] = {{"h1", true},   {"h2", true},  {"h3", true}, {"h4", true},
                                   {"h5", true},   {"h6", true},  {"p", false}, {"li", false},
                                   {"div", false}, {"br", false}, {"tr", false}};
/// A page's title names its tab in a browser and is no part of the page, even where no head encloses it.
constexpr std::string_view kSkippedTags[] = {"script", "style", "head", "title"};
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Changes ASCII letters only and leaves the bytes of other UTF-8 characters as they are.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

/// The tag's name, without "/" and attributes, in lower case.
std::string TagName(std::string_view tag) {
    if (tag.starts_with('/')) tag.remove_prefix(1);
    // For "/H2 class=x" the slash goes first and the blank ends the name, which gives "h2";
    // without an end the whole tag is the name.
    const size_t end = tag.find_first_of(" \t\r\n/>");
    return Lower(tag.substr(0, end));
}

std::string Decode(std::string text) {
    for (const auto& [entity, character] : kEntities) text = Text::Replace(text, entity, character);
    return text;
}

/// Joins runs of white space into one blank.
std::string Squeeze(std::string_view text) {
    std::string squeezed;
    bool blank = false;
    for (const char c : text) {
        const bool isSpace = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        // Leading white space is dropped because nothing has been written yet; a trailing blank is
        // left to Trim. "  a \n b " becomes "a b".
        if (isSpace && !blank && !squeezed.empty()) squeezed += ' ';
        if (!isSpace) squeezed += c;
        blank = isSpace;
    }
    return std::string(Text::Trim(squeezed));
}

// Collects text and cuts it into blocks. Tags that are not in kBlockTags are ignored, so "<p>one
// <b>two</b></p>" stays a single block, "one two".
class Reader {
public:
    void Text(std::string_view text) { m_text += text; }

    void Tag(std::string_view name, bool isClosing) {
        for (const BlockTag& block : kBlockTags) {
            if (block.name != name) continue;
            // The text gathered so far belongs to the tag before this one, so it must be flushed
            // before the heading flag changes.
            Flush();
            m_isHeading = !isClosing && block.isHeading;
            return;
        }
    }

    Page Finish() {
        Flush();
        return std::move(m_page);
    }

private:
    void Flush() {
        // Entities are decoded before squeezing, so that blanks from "&nbsp;" are joined as well.
        std::string text = Squeeze(Decode(std::exchange(m_text, {})));
        // White space between two tags squeezes to nothing and makes no block.
        if (!text.empty()) m_page.blocks.push_back({m_isHeading, std::move(text)});
        m_isHeading = false;
    }

    Page m_page;
    std::string m_text;
    bool m_isHeading = false;
};

}  // namespace

Page ReadPage(std::string_view html) {
    Reader reader;
    // The name of the skipped element we are inside, empty outside one. Only its own closing tag
    // ends it, so a title within a head does not.
    std::string skipping;
    while (!html.empty()) {
        const size_t open = html.find('<');
        if (skipping.empty()) reader.Text(html.substr(0, open));
        if (open == std::string_view::npos) break;
        html.remove_prefix(open + 1);
        if (html.starts_with("!--")) {
            const size_t end = html.find("-->");
            // An unclosed comment swallows the rest of the page, which also ends the loop.
            html.remove_prefix(end == std::string_view::npos ? html.size() : end + 3);
            continue;
        }
        const size_t close = html.find('>');
        const std::string_view tag = html.substr(0, close);
        html.remove_prefix(close == std::string_view::npos ? html.size() : close + 1);
        const std::string name = TagName(tag);
        const bool isClosing = tag.starts_with('/');
        if (!skipping.empty()) {
            if (isClosing && name == skipping) skipping.clear();
            continue;
        }
        // A tag closed in itself, such as "<script/>", has no closing tag to wait for, so it
        // starts no skipping.
        if (!isClosing && std::ranges::find(kSkippedTags, name) != std::end(kSkippedTags) && !tag.ends_with('/')) {
            skipping = name;
            continue;
        }
        reader.Tag(name, isClosing);
    }
    return reader.Finish();
}

void Open(const std::string& url, Area area) {
    State& state = Current();
    state.transfer = std::make_unique<Http::Transfer>(Http::Request{.url = url});
    state.area = area;
    state.isOpen = true;
}

void Close() {
    Current() = {};
}

bool IsOpen() {
    return Current().isOpen;
}

Area GetArea() {
    return Current().area;
}

std::optional<Page> TakePage() {
    State& state = Current();
    if (!state.transfer || !state.transfer->IsDone()) return std::nullopt;
    // The response is moved out before the transfer that holds it is destroyed.
    const Http::Response response = std::move(state.transfer->Result());
    state.transfer.reset();
    if (response.error) return Page{.error = response.error};
    return ReadPage(response.body);
}

}  // namespace tw::WebView
