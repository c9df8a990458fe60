/*
 * Records what a scene tree has held, as object paths and label texts, and answers later whether a
 * given one was ever met. A note takes one of two ways: the full walk turns each object into a
 * numbered place under its parent's place, while the watching walk stores just the awaited paths
 * and texts that it finds. Both ways feed the same sets, which the questions read. With a file
 * set, each new entry also queues a line, and the note appends the queue at its end, so a later
 * run can load it.
 */
#include "drive/pilot/KnownNames.h"

#include <fstream>

#include <fmt/format.h>

#include "base/Text.h"
#include "drive/pilot/Seen.h"
#include "engine/SceneObject.h"
#include "widgets/Label.h"

namespace tw {
namespace {

/// Whether an object of this path is one that `path` names: the whole of it, or its end after a slash.
bool Ends(std::string_view full, std::string_view path) {
    // With "Root/Panel/Close" and "Close", the character at 16 - 5 - 1 = 10 is the slash, so it
    // matches; "AutoClose" has an "o" there and does not. The size test comes first because the
    // index would wrap below zero otherwise.
    return full == path ||
           (full.size() > path.size() && full.ends_with(path) && full[full.size() - path.size() - 1] == '/');
}

}  // namespace

// An id is the name's index in m_names, so objects of the same name share one string.
int KnownNames::NameOf(std::string_view name) {
    if (const auto found = m_nameIds.find(name); found != m_nameIds.end()) return found->second;
    m_names.emplace_back(name);
    return m_nameIds.emplace(m_names.back(), static_cast<int>(m_names.size() - 1)).first->second;
}

int KnownNames::PlaceOf(int parent, std::string_view name) {
    const int nameId = NameOf(name);
    // Parent 2 and name 5 give 0x200000005. The top's -1 fills the high half with 0xFFFFFFFF,
    // which no real place number reaches.
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(parent)) << 32 | static_cast<uint32_t>(nameId);
    // Unlike emplace, try_emplace makes no node for a key that is there, as nearly every key is after the first note.
    const auto [found, isNew] = m_placeIds.try_emplace(key, static_cast<int>(m_places.size()));
    if (!isNew) return found->second;
    // The number handed out above was the size before this push, so it is this entry's index.
    // Siblings of the same name share one place.
    m_places.push_back({parent, nameId});
    if (!m_file.empty()) m_added += fmt::format("p {} {}\n", parent, name);
    return found->second;
}

// Texts are stored without line breaks, since the file holds one entry a line; "Line\nTwo" is kept
// as "LineTwo".
void KnownNames::NoteText(std::string_view text) {
    if (text.find('\n') != std::string_view::npos) {
        const std::string unbroken = Text::Replace(text, "\n", "");
        return NoteText(unbroken);
    }
    if (m_texts.contains(text)) return;
    m_texts.emplace(text);
    if (!m_file.empty()) m_added += fmt::format("t {}\n", text);
}

void KnownNames::NotePath(std::string_view path) {
    if (m_paths.contains(path)) return;
    m_paths.emplace(path);
    if (!m_file.empty()) m_added += fmt::format("w {}\n", path);
}

void KnownNames::Watch(const std::vector<std::string>& paths, const std::vector<std::string>& texts) {
    // Nothing here turns this off again, so even empty lists end the full walks.
    m_watches = true;
    for (const std::string& path : paths) {
        if (std::ranges::find(m_awaitedPaths, path) == m_awaitedPaths.end()) m_awaitedPaths.push_back(path);
    }
    for (const std::string& text : texts) {
        // Stripped as NoteText strips, or a met text would never match its awaited form and would
        // be looked for at every note.
        std::string unbroken = Text::Replace(text, "\n", "");
        if (std::ranges::find(m_awaitedTexts, unbroken) == m_awaitedTexts.end())
            m_awaitedTexts.push_back(std::move(unbroken));
    }
}

void KnownNames::NoteWatched(const SceneObject& top) {
    // What a note before or an earlier life met is not looked for again.
    std::erase_if(m_awaitedPaths, [&](const std::string& path) { return HasPath(path); });
    std::erase_if(m_awaitedTexts, [&](const std::string& text) { return m_texts.contains(text); });
    if (m_awaitedPaths.empty() && m_awaitedTexts.empty()) return;
    // The lambda is handed itself as `self` because it cannot name itself to recurse.
    const auto visit = [&](const auto& self, const SceneObject& parent) -> void {
        for (const std::unique_ptr<SceneObject>& object : parent.LiveChildren()) {
            const std::string_view name = object->Name();
            for (const std::string& path : m_awaitedPaths) {
                // Only an object named by the path's last step can end it, or one whose own name holds a slash.
                if (name != std::string_view(path).substr(path.rfind('/') + 1) &&
                    name.find('/') == std::string_view::npos) {
                    continue;
                }
                // The watched path is stored as it was given, not the object's full path. The
                // awaited lists stay unchanged during the walk; the next note drops what was met.
                if (Ends(object->Path(), path)) NotePath(path);
            }
            for (const std::unique_ptr<Component>& component : object->LiveComponents()) {
                if (m_awaitedTexts.empty()) break;
                if (!component->Is<Label>()) continue;
                const auto& label = static_cast<const Label&>(*component);
                for (const std::string& text : m_awaitedTexts) {
                    if (seen::ReadsAs(label.Text(), text) ||
                        (label.HasMarkup() && seen::ReadsAs(label.VisibleText(), text))) {
                        NoteText(text);
                    }
                }
            }
            self(self, *object);
        }
    };
    visit(visit, top);
}

void KnownNames::Note(const SceneObject& top) {
    if (m_watches) {
        NoteWatched(top);
    } else {
        NoteAll(top);
    }
    // Without a file nothing is ever queued, so this returns here.
    if (m_added.empty()) return;
    std::ofstream(m_file, std::ios::app) << m_added;
    m_added.clear();
}

void KnownNames::NoteAll(const SceneObject& top) {
    const auto visit = [&](const auto& self, const SceneObject& parent, int parentPlace) -> void {
        for (const std::unique_ptr<SceneObject>& object : parent.LiveChildren()) {
            const int place = PlaceOf(parentPlace, object->Name());
            for (const std::unique_ptr<Component>& component : object->LiveComponents()) {
                if (!component->Is<Label>()) continue;
                const auto& label = static_cast<const Label&>(*component);
                NoteText(label.Text());
                if (label.HasMarkup()) NoteText(label.VisibleText());
            }
            self(self, *object, place);
        }
    };
    // The top itself gets no place and its name is in no path: its children start at parent -1.
    visit(visit, top, -1);
}

// Climbs from the place to the top, putting each parent's name in front: "Close", then
// "Panel/Close", then "Root/Panel/Close".
std::string KnownNames::PathOf(int place) const {
    std::string path = m_names[m_places[place].name];
    for (int above = m_places[place].parent; above >= 0; above = m_places[above].parent)
        path = m_names[m_places[above].name] + "/" + path;
    return path;
}

bool KnownNames::HasPath(std::string_view path) const {
    if (m_paths.contains(path)) return true;
    // Only a place named by the path's last step can end it, or one whose own name holds a slash.
    const auto last = m_nameIds.find(path.substr(path.rfind('/') + 1));
    // The leading slash makes a match begin at a whole step, as in Ends.
    const std::string tail = fmt::format("/{}", path);
    for (int place = 0; place < static_cast<int>(m_places.size()); ++place) {
        const int name = m_places[place].name;
        // If no object had the last step as its name, just the names that hold a slash are still
        // tried.
        if ((last == m_nameIds.end() || name != last->second) && m_names[name].find('/') == std::string::npos) {
            continue;
        }
        const std::string full = PathOf(place);
        if (full == path || full.ends_with(tail)) return true;
    }
    return false;
}

bool KnownNames::HasText(std::string_view text) const {
    if (text.find('\n') == std::string_view::npos) return m_texts.contains(text);
    return m_texts.contains(Text::Replace(text, "\n", ""));
}

void KnownNames::KeepIn(std::string path) {
    // With no file set, the entries read below are not queued to be added a second time.
    m_file.clear();
    {
        // A missing file reads as empty. The block closes the stream before the same path is
        // opened for truncation.
        std::ifstream kept(path);
        for (std::string line; std::getline(kept, line);) {
            if (line.starts_with("t ")) NoteText(std::string_view(line).substr(2));
            if (line.starts_with("w ")) NotePath(std::string_view(line).substr(2));
            if (!line.starts_with("p ")) continue;
            // The split is at the first space after the number, so a name may hold spaces: "p 3
            // Close Button" gives parent 3 and "Close Button".
            const size_t space = line.find(' ', 2);
            if (space == std::string::npos) continue;
            PlaceOf(std::stoi(line.substr(2, space - 2)), std::string_view(line).substr(space + 1));
        }
    }
    // The file is written anew with all that is known, places in the order of their numbers.
    std::ofstream file(path, std::ios::trunc);
    // A parent is numbered before its children, so its line comes first, and reading the lines
    // into an empty list gives each place its old number again.
    for (const Place& place : m_places) file << fmt::format("p {} {}\n", place.parent, m_names[place.name]);
    for (const std::string& text : m_texts) file << fmt::format("t {}\n", text);
    for (const std::string& path : m_paths) file << fmt::format("w {}\n", path);
    m_file = std::move(path);
}

}  // namespace tw
