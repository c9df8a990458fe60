// A web page shown inline, over part of the game's screen.
//
// The desktop form has no browser inside the game: it fetches the page and keeps its headings and paragraphs, which
// the game lays out in a scrolling panel.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::WebView {

struct Block {
    bool isHeading = false;
    std::string text;
};

struct Page {
    std::vector<Block> blocks;
    /// Set when the page could not be fetched.
    std::optional<std::string> error;
};

/// In screen pixels from the top left.
struct Area {
    float x = 0, y = 0, width = 0, height = 0;
};

/// Replaces a page that is open. The page is fetched in the background; the game polls TakePage.
void Open(const std::string& url, Area area);
void Close();
bool IsOpen();
Area GetArea();
/// The page once, when it has arrived; nothing before that and after.
std::optional<Page> TakePage();

/// The headings and the paragraphs of an HTML text, in order, without tags, scripts and styles, with the common
/// entities decoded and white space joined.
Page ReadPage(std::string_view html);

}  // namespace tw::WebView
