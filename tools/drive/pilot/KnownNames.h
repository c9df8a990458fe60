// What the scene has held, shown or not, so that a wait for something to go can tell a real name from a misspelt one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tw {

class SceneObject;

/// The places of the objects that the scene has held and the texts that its labels have read. The scene is noted after
/// every line of a script, and holds many thousands of objects in a battle, so an object costs a look-up of its name
/// and of its place under its parent, and nothing is copied unless it is new.
///
/// Where the names to be asked about are known beforehand, as those of a script's waits for something to go are, only
/// those are watched for: a note looks for the ones that it has not met yet, and once it has met them all it costs
/// nothing, however many objects the scene holds.
class KnownNames {
public:
    /// Notes every object below `top` and the text of every label, switched on or not; while names are watched, only
    /// those of them that were not met yet.
    void Note(const SceneObject& top);
    /// From now on only these paths and texts are noted, besides what is known already. Adds to those watched before.
    void Watch(const std::vector<std::string>& paths, const std::vector<std::string>& texts);
    bool Watches() const { return m_watches; }
    /// Whether an object whose path is `path`, or ends in it, was noted.
    bool HasPath(std::string_view path) const;
    /// Whether a label read `text`, line breaks aside.
    bool HasText(std::string_view text) const;
    /// Keeps what is noted in a file, for a later life of the client in the same run: reads what the file holds,
    /// writes all that is known, and adds to it whatever each later Note finds new.
    void KeepIn(std::string path);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    /// An object's name under the place of its parent, which is -1 at the top.
    struct Place {
        int parent = -1;
        int name = 0;
    };

    int NameOf(std::string_view name);
    int PlaceOf(int parent, std::string_view name);
    void NoteText(std::string_view text);
    void NotePath(std::string_view path);
    std::string PathOf(int place) const;
    void NoteAll(const SceneObject& top);
    /// Looks below `top` for the watched names that were not met yet.
    void NoteWatched(const SceneObject& top);

    std::vector<std::string> m_names;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> m_nameIds;
    std::vector<Place> m_places;
    std::unordered_map<uint64_t, int> m_placeIds;
    std::unordered_set<std::string, Hash, std::equal_to<>> m_texts;
    /// While names are watched: the whole paths met, and the paths and texts (without line breaks) still to be met.
    bool m_watches = false;
    std::unordered_set<std::string, Hash, std::equal_to<>> m_paths;
    std::vector<std::string> m_awaitedPaths;
    std::vector<std::string> m_awaitedTexts;
    /// Where the names are kept, and the lines still to be added to it: "p PARENT NAME" for a place, "t TEXT" for a
    /// text, "w PATH" for a watched path.
    std::string m_file;
    std::string m_added;
};

}  // namespace tw
