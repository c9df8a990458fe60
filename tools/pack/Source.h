#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tw::pack {

namespace fs = std::filesystem;

struct Place {
    std::string file;
    int line = 1;
};

/// A fault in the content, worded as a compiler would: "file:line: error: what".
struct ContentError : std::runtime_error {
    ContentError(const Place& place, std::string_view what);
};

/// One picture, sound or text. It is a whole file, or one entry of a file that holds several.
struct Source {
    std::string name;
    std::string extension;  // With its dot.
    std::string text;
    Place place;
};

struct Line {
    std::string text;
    Place place;
};

/// The trimmed lines of a source that are neither empty nor a comment.
std::vector<Line> LinesOf(const Source& source);

Source ReadSource(const fs::path& file);
std::string ReadFile(const fs::path& file);

/// Makes the folder if need be, and never leaves half a file behind. Unlike Files::Write it does not wait for the disk.
void WriteFile(const fs::path& file, std::string_view bytes);

/// Every file below a folder, sorted; none when there is no such folder.
std::vector<fs::path> FilesBelow(const fs::path& folder);

std::vector<std::string> SplitCells(std::string_view text, char separator);
std::vector<std::string> SplitWords(std::string_view text);
int ParseInt(std::string_view text, const Place& place);
double ParseReal(std::string_view text, const Place& place);

/// The last run of digits in a source's name.
int LastNumber(const Source& source);

/// Calls work(0) to work(count - 1) on all cores. When calls fail, throws one error that holds all their messages.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace tw::pack
