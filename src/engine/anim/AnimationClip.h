// Keyframed clips. Their text form has one line for each clip, track and event (or ";" between them):
//
//     clip Open 0.5 ClampForever                      a name, and optionally a length and a wrap mode
//     Frame scale 0: 0.8 | 0.3: 1.05 out | 0.5: 1     an object below the animated one ("." for itself), a property,
//     . alpha 0: 0 | 0.2: 1                           and keys "time: value", each with an optional ease into it
//     event 0.5 OnOpened                              a time, a message and optionally its argument
//
// Eases are in, out, inout, back and step. A clip lasts until its last key or event unless it names a length.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace tw {

/// What happens at a clip's end. `Once` shows the last pose, stops and rewinds; `ClampForever` holds the last pose
/// while its time runs on.
enum class WrapMode { Once, Loop, PingPong, ClampForever };
ENUM_NAMES(WrapMode, Once, Loop, PingPong, ClampForever);

struct AnimationClip {
    /// How a value travels to a key from the one before.
    enum class Ease { Linear, In, Out, InOut, Back, Step };

    struct Key {
        float time = 0;
        Ease ease = Ease::Linear;
        /// As written, for properties that do not blend, and as numbers for those that do.
        std::string text;
        Vector4 numbers;
    };

    struct Track {
        /// The last key at or before the time, or else the first.
        const Key& KeyAt(float time) const;
        Vector4 Evaluate(float time) const;

        /// The name or path of an object below the animated one, or "." for that one itself.
        std::string object;
        std::string property;
        std::vector<Key> keys;
    };

    /// A message to the animated object, or to the nearest one above it that handles it.
    struct Event {
        float time = 0;
        std::string message;
        std::string argument;
    };

    /// Every clip of a text. Throws std::invalid_argument with the line and the fault.
    static std::vector<std::shared_ptr<const AnimationClip>> ParseAll(std::string_view text);
    /// Every clip of content/clips/<file>.clip; none when there is no such file.
    static const std::vector<std::shared_ptr<const AnimationClip>>& LoadAll(std::string_view file);
    /// One clip of such a file, or null.
    static std::shared_ptr<const AnimationClip> Load(std::string_view file, std::string_view name);

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Track> tracks;
    std::vector<Event> events;
};

using AnimationClips = std::vector<std::shared_ptr<const AnimationClip>>;

/// The clips of a file, which a scene gives by the file's name.
struct ClipFile {
    AnimationClips clips;
};
template <>
struct TextForm<ClipFile> {
    static ClipFile Parse(std::string_view file);
};

/// Clips that are written out in the scene itself.
struct ClipText {
    AnimationClips clips;
};
template <>
struct TextForm<ClipText> {
    static ClipText Parse(std::string_view text) { return {AnimationClip::ParseAll(text)}; }
};

}  // namespace tw
