/*
 * Keeps an output folder in step with its sources while writing as little as possible. Each file
 * has an origin, a digest of its bytes or, for a cached file, of its path in the cache. Write and
 * CopyCached ask Renew whether the origin differs from the last record, and Finish deletes
 * leftovers and saves the new record.
 */
#include "pack/Output.h"

#include <algorithm>

#include "platform/Crypto.h"

namespace tw::pack {
namespace {

// The stamp of the sources, then "origin, tab, path" for each file.
constexpr const char* kRecord = ".packed";

// Exists while the files may differ from the record, as after a run that failed half way.
constexpr const char* kUnfinishedMark = ".packing";

}  // namespace

Output::Output(fs::path folder) : m_folder(std::move(folder)) {
    if (!fs::exists(m_folder / kRecord)) return;
    const bool isReliable = !fs::exists(m_folder / kUnfinishedMark);
    for (const Line& line : LinesOf(ReadSource(m_folder / kRecord))) {
        // After a broken run the paths are kept with blank origins: no digest equals a blank, so
        // all is rewritten, yet Finish can still remove leftovers.
        const auto cells = SplitCells(line.text, '\t');
        (cells.size() == 1 ? m_lastStamp : m_lastOrigins[cells[1]]) = isReliable ? cells[0] : "";
    }
}

bool Output::IsCurrent(const std::string& sourceStamp) const {
    return sourceStamp == m_lastStamp &&
           std::ranges::all_of(m_lastOrigins, [&](const auto& file) { return fs::exists(m_folder / file.first); });
}

bool Output::Renew(const std::string& path, const std::string& origin) {
    if (m_origins.empty()) WriteFile(m_folder / kUnfinishedMark, "");
    if (!m_origins.emplace(path, origin).second) throw ContentError({m_folder / path}, "two sources make this file");
    const auto last = m_lastOrigins.find(path);
    return last == m_lastOrigins.end() || last->second != origin || !fs::exists(m_folder / path);
}

void Output::Write(const fs::path& path, std::string_view bytes) {
    if (Renew(path, Crypto::Sha256Hex(bytes))) WriteFile(m_folder / path, bytes);
}

void Output::CopyCached(const fs::path& path, const fs::path& cached) {
    if (Renew(path, Crypto::Sha256Hex(cached.native()))) WriteFile(m_folder / path, ReadFile(cached));
}

void Output::Finish(const std::string& sourceStamp) {
    for (const auto& [path, origin] : m_lastOrigins) {
        if (!m_origins.contains(path)) fs::remove(m_folder / path);
    }
    std::string record = sourceStamp + "\n";
    for (const auto& [path, origin] : m_origins) record += origin + "\t" + path + "\n";
    // The record is saved before the mark goes, so a stop in between still counts as unfinished.
    WriteFile(m_folder / kRecord, record);
    fs::remove(m_folder / kUnfinishedMark);
}

}  // namespace tw::pack
