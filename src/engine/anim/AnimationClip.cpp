/*
 * Reads clips from text and works out a track's value at a given time. ParseAll goes line by line:
 * a heading opens a new clip, and each track or event joins the clip opened last, so the order of
 * lines matters. LoadAll keeps the clips of each file it has parsed, and everyone shares them as
 * constants.
 */
#include "engine/anim/AnimationClip.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "base/Text.h"
#include "engine/assets/Resources.h"

namespace tw {
namespace {

using Ease = AnimationClip::Ease;

// The leading space demands a value before the ease, and keeps " out" from matching the end of "1
// inout".
constexpr std::pair<std::string_view, Ease> kEaseWords[] = {
    {" in", Ease::In}, {" out", Ease::Out}, {" inout", Ease::InOut}, {" back", Ease::Back}, {" step", Ease::Step}};

// Back overshoots before it settles: at t = 0.5 it gives 1 + 0.25 * (0.85 - 0.5) = 1.0875. Step
// stays at 0 because KeyAt moves on to the next key once its time comes.
float Eased(Ease ease, float t) {
    constexpr float kOvershoot = 1.7f;
    const float rest = 1 - t;
    switch (ease) {
        case Ease::In: return t * t;
        case Ease::Out: return 1 - rest * rest;
        case Ease::InOut: return t * t * (3 - 2 * t);
        case Ease::Back: return 1 + rest * rest * (kOvershoot * t - rest);
        case Ease::Step: return 0;
        case Ease::Linear: break;
    }
    return t;
}

/// Removes the first word from the text and returns it.
std::string TakeWord(std::string_view& text) {
    // Without a space the whole text is the word, and empty text gives an empty word, which
    // ParseEvent relies on to notice a missing message.
    const std::string_view word = text.substr(0, text.find(' '));
    text = Text::Trim(text.substr(word.size()));
    return std::string(word);
}

float ParseTime(std::string_view text) {
    const std::optional<float> time = ParseFloat(text);
    // Written as a negated comparison so that NaN is turned away along with negative numbers.
    if (!time || !(*time >= 0)) throw std::invalid_argument(fmt::format("\"{}\" is not a time", text));
    return *time;
}

/// A short value is filled in as the attribute of the same name is in a scene file.
Vector4 ToNumbers(std::string_view property, std::string_view text) {
    if (text.starts_with('#')) {
        const Color color = TextForm<Color>::Parse(text);
        return {color.r, color.g, color.b, color.a};
    }
    const std::optional<float> first = ParseFloat(text.substr(0, text.find(' ')));
    // Words such as "true" get zeros here; the key keeps them as text.
    if (!first) return {};
    const bool isSingle = !Text::Contains(text, " ");
    // A lone rotation turns about z, so "90" becomes 0 0 90. A lone scale goes to all three axes,
    // while "2 3" leaves z at 1. Other single numbers, those of "rotation.y" or "alpha" among
    // them, land in x, where their setters look.
    if (property == "rotation" && isSingle) return {0, 0, *first, 0};
    if (property == "scale") return ParseNumbers(text, 3, {*first, *first, isSingle ? *first : 1, 0});
    return ParseNumbers(text, 4, {0, 0, 0, 1});
}

AnimationClip::Key ParseKey(std::string_view property, std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("a key is written as \"time: value\"");
    AnimationClip::Key key{.time = ParseTime(text.substr(0, colon))};
    std::string_view value = Text::Trim(text.substr(colon + 1));
    // For "0.3: 1.05 out" this leaves the ease Out and the value "1.05", so neither the text nor
    // the numbers see the ease word.
    for (const auto& [word, ease] : kEaseWords) {
        if (!value.ends_with(word)) continue;
        key.ease = ease;
        value = Text::Trim(value.substr(0, value.size() - word.size()));
    }
    key.text = value;
    key.numbers = ToNumbers(property, value);
    return key;
}

void ParseTrack(AnimationClip& clip, std::string object, std::string_view rest) {
    AnimationClip::Track track{.object = std::move(object), .property = TakeWord(rest)};
    for (const std::string& key : Text::Split(rest, "|")) track.keys.push_back(ParseKey(track.property, key));
    // KeyAt searches by halves and needs the keys in order of time. Equal times are allowed, and
    // the later key then wins from that time on.
    if (!std::ranges::is_sorted(track.keys, {}, &AnimationClip::Key::time)) {
        throw std::invalid_argument("the keys are out of order");
    }
    // A length in the heading is a lower bound: with 0.5 there and a last key at 0.8, the clip
    // lasts 0.8.
    clip.length = std::max(clip.length, track.keys.back().time);
    clip.tracks.push_back(std::move(track));
}

void ParseEvent(AnimationClip& clip, std::string_view rest) {
    const float time = ParseTime(TakeWord(rest));
    std::string message = TakeWord(rest);
    if (message.empty()) throw std::invalid_argument("an event needs a message");
    clip.length = std::max(clip.length, time);
    // Inserts behind events of the same time, so those are sent in the order in which they were
    // written.
    const auto later = std::ranges::upper_bound(clip.events, time, {}, &AnimationClip::Event::time);
    clip.events.insert(later, {time, std::move(message), std::string(rest)});
}

AnimationClip ParseHeading(std::string_view rest) {
    AnimationClip clip{.name = TakeWord(rest)};
    while (!rest.empty()) {
        const std::string option = TakeWord(rest);
        // Tests whether there is a number, not its value, so a written 0 counts as a length.
        // Length and wrap mode may come in either order.
        if (ParseFloat(option)) {
            clip.length = ParseTime(option);
        } else {
            ParseValue(clip.wrapMode, option);
        }
    }
    return clip;
}

void ParseLine(std::vector<AnimationClip>& clips, std::string_view line) {
    if (line.empty() || line.starts_with('#')) return;
    std::string first = TakeWord(line);
    // "clip" and "event" are taken as keywords before objects are considered, so a track cannot
    // begin with an object of either name.
    if (first == "clip") return clips.push_back(ParseHeading(line));
    if (clips.empty()) throw std::invalid_argument("the first line must be \"clip NAME\"");
    if (first == "event") return ParseEvent(clips.back(), line);
    ParseTrack(clips.back(), std::move(first), line);
}

}  // namespace

const AnimationClip::Key& AnimationClip::Track::KeyAt(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    // With keys at 0, 0.3 and 0.5, time 0.4 finds 0.5 as the next and returns the one before, 0.3.
    // The track must have at least one key.
    return next == keys.begin() ? keys.front() : next[-1];
}

Vector4 AnimationClip::Track::Evaluate(float time) const {
    const Key& from = KeyAt(time);
    if (time <= from.time || &from == &keys.back()) return from.numbers;
    // KeyAt returns a reference into `keys`, so the neighbour in memory is the next key. It lies
    // strictly later, which keeps the division below from being by zero. Linear from 1.05 at 0.3
    // to 1 at 0.5 gives 1.025 at 0.4.
    const Key& to = (&from)[1];
    return from.numbers + (to.numbers - from.numbers) * Eased(to.ease, (time - from.time) / (to.time - from.time));
}

AnimationClips AnimationClip::ParseAll(std::string_view text) {
    std::vector<AnimationClip> clips;
    // Semicolons become line breaks before anything else is read, so a value cannot contain one.
    for (const std::string& line : Text::Split(Text::Replace(text, ";", "\n"), "\n")) {
        try {
            ParseLine(clips, Text::Trim(line));
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument(fmt::format("in \"{}\": {}", Text::Trim(line), error.what()));
        }
    }
    AnimationClips shared;
    for (AnimationClip& clip : clips) shared.push_back(std::make_shared<AnimationClip>(std::move(clip)));
    return shared;
}

const AnimationClips& AnimationClip::LoadAll(std::string_view file) {
    static std::map<std::string, AnimationClips, std::less<>> loaded;
    if (const auto known = loaded.find(file); known != loaded.end()) return known->second;
    // A missing file reads as empty text and is remembered as having no clips. If parsing throws,
    // nothing is stored, and the next call reads the file again.
    AnimationClips clips = ParseAll(Resources::Read(fmt::format("Clips/{}.clip", file)).value_or(""));
    // The returned reference outlasts later loads, since a std::map leaves its entries in place.
    return loaded.emplace(file, std::move(clips)).first->second;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view file, std::string_view name) {
    for (const auto& clip : LoadAll(file)) {
        if (clip->name == name) return clip;
    }
    return nullptr;
}

ClipFile TextForm<ClipFile>::Parse(std::string_view file) {
    const AnimationClips& clips = AnimationClip::LoadAll(file);
    if (clips.empty()) throw std::invalid_argument(fmt::format("there are no clips in content/clips/{}.clip", file));
    return {clips};
}

}  // namespace tw
