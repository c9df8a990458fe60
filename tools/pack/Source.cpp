/*
 * Reads and writes content files, cuts their text into lines, cells and words, and spreads work
 * over threads. A Place goes with the text from ReadSource through LinesOf to the number parsers,
 * so that a ContentError can name the file and line at fault. ParallelFor gathers the errors of
 * its calls and reports them together.
 */
#include "pack/Source.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/Number.h"
#include "base/Text.h"
#include "platform/Files.h"

namespace tw::pack {
namespace {

constexpr std::string_view kDigits = "0123456789";

template <class Number>
Number Require(std::optional<Number> number, std::string_view text, const Place& place) {
    if (!number) throw ContentError(place, fmt::format("'{}' is no number", text));
    return *number;
}

}  // namespace

ContentError::ContentError(const Place& place, std::string_view what)
    : std::runtime_error(fmt::format("{}:{}: error: {}", place.file, place.line, what)) {}

std::vector<Line> LinesOf(const Source& source) {
    std::vector<Line> lines;
    Place place = source.place;
    for (std::string& text : SplitCells(source.text, '\n')) {
        if (!text.empty() && text.front() != '#') lines.push_back({std::move(text), place});
        // Skipped lines count too, and counting starts at the source's own line, so an entry
        // inside a larger file still reports that file's line numbers.
        ++place.line;
    }
    return lines;
}

Source ReadSource(const fs::path& file) {
    return {file.stem(), file.extension(), ReadFile(file), {file}};
}

std::string ReadFile(const fs::path& file) {
    auto bytes = Files::Read(file);
    if (!bytes) throw ContentError({file}, "cannot be read");
    return std::move(*bytes);
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    const fs::path partial = file.string() + ".partial";
    std::ofstream stream(partial, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    // Closing flushes the last bytes, so a failure there shows in the check that follows. The
    // rename comes last, and until then an older file stays as it was.
    stream.close();
    if (!stream) throw ContentError({file}, "cannot be written");
    fs::rename(partial, file);
}

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    // With an error code, a missing folder gives an empty loop instead of an exception.
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory order is unspecified, and the cache keys that StateOf builds from this list need a
    // fixed one.
    std::ranges::sort(files, {}, [](const fs::path& file) -> const std::string& { return file.native(); });
    return files;
}

std::vector<std::string> SplitCells(std::string_view text, char separator) {
    std::vector<std::string> cells = Text::Split(text, {&separator, 1});
    for (std::string& cell : cells) cell = std::string(Text::Trim(cell));
    return cells;
}

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(text)};
    // A lone '#' begins a comment; inside a word it may be a colour or a sharp.
    for (std::string word; stream >> word && word != "#";) words.push_back(word);
    return words;
}

int ParseInt(std::string_view text, const Place& place) {
    return Require(tw::ParseInt(text), text, place);
}

double ParseReal(std::string_view text, const Place& place) {
    return Require(ParseDouble(text), text, place);
}

int LastNumber(const Source& source) {
    const std::string& name = source.name;
    const size_t last = name.find_last_of(kDigits);
    if (last == name.npos) throw ContentError(source.place, "the name needs a number");
    // For "icon_12_034" this leads to "034". When the name begins with the digits,
    // find_last_not_of gives npos and adding 1 wraps to 0.
    const size_t first = name.find_last_not_of(kDigits, last) + 1;
    return ParseInt(name.substr(first, last + 1 - first), source.place);
}

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
    std::vector<std::string> errors(count);
    std::atomic<size_t> next = 0;
    const auto worker = [&] {
        // Each index is handed out once. A failed call leaves its message at its index and the
        // rest go on, so the report follows the order of the work, not of the threads.
        for (size_t index = next++; index < count; index = next++) {
            try {
                work(index);
            } catch (const std::exception& error) {
                errors[index] = error.what();
            }
        }
    };
    {
        // The calling thread is a worker too: 3 calls on 8 cores start 2 threads. They are joined
        // at the end of this block, before the errors are read.
        std::vector<std::jthread> threads;
        while (threads.size() + 1 < std::min<size_t>(count, std::thread::hardware_concurrency())) {
            threads.emplace_back(worker);
        }
        worker();
    }
    std::erase(errors, "");
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    if (!errors.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(errors, "\n")));
}

}  // namespace tw::pack
