/*
 * Plays a written recipe and returns it as a 16-bit stereo WAV. Each line given to
 * Performance::Read defines a phrase, plays a voice or changes a setting, and voices are mixed
 * into the two channels as they are read. Lines therefore take effect in order: phrases, tempo and
 * loop have to stand before the voices that rely on them. Finish adds the reverb, folds a loop's
 * tail back to its start, sets the loudness and encodes the result.
 */
#include "pack/Score.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "pack/Instruments.h"

namespace tw::pack {
namespace {

using Channel = std::vector<float>;
using Stereo = std::array<Channel, 2>;
using Settings = std::map<std::string, double, std::less<>>;

constexpr float kReverbTail = 2;  // Seconds.
// Serves both as the level below which an ending is cut off and as the least loudness that
// Normalise assumes.
constexpr float kSilence = 0.002f;
constexpr float kSoftStroke = 0.55f;

// "A4" is 69; "F#3" and "Bb5" are as in a score.
float ParsePitch(std::string_view text, const Instrument& instrument, const Place& place) {
    if (text == "x") return OwnPitch(instrument);
    // The position in the string is the semitone above C, with blanks where the black keys lie: E
    // is 4, F is 5, A is 9.
    const size_t semitone = text.size() < 2 ? text.npos : std::string_view("C D EF G A B").find(text[0]);
    if (semitone == text.npos) throw ContentError(place, fmt::format("'{}' is no note", text));
    const int accidental = (text[1] == '#') - (text[1] == 'b');
    const int octave = ParseInt(text.substr(accidental == 0 ? 1 : 2), place);
    // "A4" gives 12 * 5 + 9 = 69, and "Bb5" gives 12 * 6 + 11 - 1 = 82.
    return static_cast<float>(12 * (octave + 1) + static_cast<int>(semitone) + accidental);
}

void Set(Settings& settings, std::string_view name, std::string_view value, const Place& place) {
    const auto setting = settings.find(name);
    // Settings are never added here, so the presets of the map are also the list of names allowed.
    if (setting == settings.end()) throw ContentError(place, fmt::format("there is no setting '{}'", name));
    setting->second = ParseReal(value, place);
}

// Parallel combs into two all-pass filters. `spread` lengthens the delays, so that the two sides differ.
void AddReverb(Channel& samples, float amount, size_t spread) {
    constexpr float kFeedback = 0.84f, kDamping = 0.35f, kDiffusion = 0.5f, kLevel = 0.12f;
    Channel wet(samples.size());
    for (const size_t length : {1013, 1123, 1277, 1361, 1499, 1613}) {
        Channel delay(length + spread);
        float smoothed = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            // Holds what was stored one whole delay ago, and is read before it is overwritten.
            float& slot = delay[i % delay.size()];
            wet[i] += slot;
            // Keeps 65% of the new value and 35% of the running one, so high tones fade sooner
            // than low ones. With the feedback below 1 the echoes die away.
            smoothed = std::lerp(slot, smoothed, kDamping);
            slot = samples[i] + smoothed * kFeedback;
        }
    }
    for (const size_t length : {401, 163}) {
        Channel delay(length + spread);
        for (size_t i = 0; i < wet.size(); ++i) {
            float& slot = delay[i % delay.size()];
            const float fed = wet[i] + slot * kDiffusion;
            // The exchange stores the new value and yields the old one, which is the delayed
            // signal.
            wet[i] = std::exchange(slot, fed) - fed * kDiffusion;
        }
    }
    for (size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i] * amount * kLevel;
}

// What rings on past the end of a loop sounds at its start.
void Wrap(Channel& samples, size_t length) {
    // With a length of 1000, sample 2300 is added to sample 300. The length must be above 0 and no
    // more than the size of the channel.
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void Normalise(Stereo& mix, float peak) {
    // Starting above 0 avoids a division by zero for a silent mix, and keeps faint noise from
    // being raised to full loudness.
    float loudest = kSilence;
    for (const Channel& channel : mix) {
        for (const float sample : channel) loudest = std::max(loudest, std::abs(sample));
    }
    for (Channel& channel : mix) {
        // One factor for both sides keeps the balance between them.
        for (float& sample : channel) sample *= peak / loudest;
    }
}

void TrimSilence(Stereo& mix) {
    // The sides are shortened together, so they stay equally long, and at least one sample
    // remains.
    while (mix[0].size() > 1 && std::abs(mix[0].back()) + std::abs(mix[1].back()) < kSilence) {
        for (Channel& channel : mix) channel.pop_back();
    }
}

std::string EncodeWav(const Stereo& mix) {
    constexpr int kChannels = 2, kSampleBytes = 2, kFrameBytes = kChannels * kSampleBytes, kPcm = 1;
    const auto bytes = [](long value, int count) {
        std::string text;
        // Lowest byte first, as WAV wants it: 32000 in four bytes is 00 7D 00 00.
        for (int i = 0; i < count; ++i) text += static_cast<char>(value >> (8 * i));
        return text;
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return type + bytes(std::ssize(data), 4) + data;
    };
    const std::string format = bytes(kPcm, 2) + bytes(kChannels, 2) + bytes(kSampleRate, 4) +
                               bytes(kSampleRate * kFrameBytes, 4) + bytes(kFrameBytes, 2) + bytes(8 * kSampleBytes, 2);
    std::string data;
    for (size_t i = 0; i < mix[0].size(); ++i) {
        for (const Channel& channel : mix) data += bytes(std::lround(channel[i] * INT16_MAX), kSampleBytes);
    }
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

class Performance {
public:
    void Read(const Line& line) {
        const auto words = SplitWords(line.text);
        if (words.size() > 2 && words[1] == "=") {
            // Expanded when it is defined, so a phrase can use earlier ones, and redefining those
            // later does not alter it.
            m_phrases[words[0]] = Expand(std::span(words).subspan(2), line.place);
        } else if (const Instrument* instrument = FindInstrument(words[0])) {
            PlayVoice(*instrument, std::span(words).subspan(1), line.place);
        } else {
            Set(m_settings, words[0], words.back(), line.place);
        }
    }

    std::string Finish() {
        const size_t loop = ToSamples(m_settings["loop"]);
        // Room for the reverb to die away, 64000 samples past the last note or the end of the
        // loop.
        const size_t length = std::max({m_mix[0].size(), m_mix[1].size(), loop}) + kReverbTail * kSampleRate;
        size_t spread = 0;
        for (Channel& channel : m_mix) {
            channel.resize(length);
            // The exchange gives 0 to the left side and 23 to the right.
            AddReverb(channel, m_settings["reverb"], std::exchange(spread, 23));
            // Follows the reverb, so that its tail is carried over to the start as well.
            if (loop > 0) Wrap(channel, loop);
        }
        // A peak above 1 would overflow the 16-bit samples.
        Normalise(m_mix, std::min(1.0, m_settings["peak"]));
        // A loop keeps its exact length, even if it ends in silence.
        if (loop == 0) TrimSilence(m_mix);
        return EncodeWav(m_mix);
    }

private:
    // At tempo 120, 1.5 beats are 0.75 seconds, or 24000 samples.
    size_t ToSamples(double beats) const { return std::lround(beats * 60 / m_settings.at("tempo") * kSampleRate); }

    // Replaces phrases by their notes, carries out "*N" and drops bar lines.
    std::vector<std::string> Expand(std::span<const std::string> words, const Place& place) const {
        std::vector<std::string> notes;
        for (const std::string& word : words) {
            if (word == "|") continue;
            const auto parts = SplitCells(word, '*');
            const auto phrase = m_phrases.find(parts[0]);
            // A word that names no phrase stands for itself, so settings, rests and notes can be
            // repeated too.
            const auto once = phrase == m_phrases.end() ? std::vector{parts[0]} : phrase->second;
            for (int count = parts.size() > 1 ? ParseInt(parts[1], place) : 1; count > 0; --count) {
                notes.insert(notes.end(), once.begin(), once.end());
            }
        }
        return notes;
    }

    void PlayVoice(const Instrument& instrument, std::span<const std::string> words, const Place& place) {
        Settings voice{{"gain", 1}, {"pan", 0}, {"step", 1}, {"shift", 0}};
        // Every voice starts at the beginning, so voices on separate lines sound together.
        double beat = 0;
        for (const std::string& word : Expand(words, place)) {
            if (const auto setting = SplitCells(word, '='); setting.size() == 2) {
                // Holds for the notes that follow it in this voice.
                Set(voice, setting[0], setting[1], place);
                continue;
            }
            const auto parts = SplitCells(word, ':');
            // A length counts in steps: with step=0.5, "C4:2" lasts one beat.
            const double beats = voice["step"] * (parts.size() > 1 ? ParseReal(parts[1], place) : 1);
            if (beats <= 0) throw ContentError(place, fmt::format("'{}' has no length", word));
            // A rest just moves the time on.
            if (parts[0] != "-") PlayChord(instrument, parts[0], beat, beats, voice, place);
            beat += beats;
        }
        // A voice of the wrong length would fall out of step with the others.
        const double loop = m_settings["loop"];
        // Compared in samples, so that beats such as thirds, which do not add up exactly, still
        // pass.
        if (loop > 0 && ToSamples(beat) != ToSamples(loop)) {
            throw ContentError(place, fmt::format("the voice has {} beats, but the loop has {}", beat, loop));
        }
    }

    void PlayChord(const Instrument& instrument, std::string_view chord, double beat, double beats,
                   const Settings& voice, const Place& place) {
        // The closing dot softens the whole chord, as in "C4+E4.".
        const bool isSoft = chord.ends_with('.');
        chord.remove_suffix(isSoft);
        const float gain = voice.at("gain") * (isSoft ? kSoftStroke : 1);
        const float pan = voice.at("pan");
        const float shift = voice.at("shift");
        for (const std::string& note : SplitCells(chord, '+')) {
            // Without '>' the front and the back are the same pitch, and the note holds steady.
            const auto glide = SplitCells(note, '>');
            const Channel samples = PlayNote(instrument, ParsePitch(glide.front(), instrument, place) + shift,
                                             ParsePitch(glide.back(), instrument, place) + shift,
                                             static_cast<float>(std::max<size_t>(1, ToSamples(beats))) / kSampleRate);
            // The squares of the two gains add up to the square of the whole, so a voice sounds
            // equally loud wherever it is placed. Pan runs from -1, all left, to 1, all right; at
            // 0 each side gets about 0.71.
            Add(m_mix[0], samples, ToSamples(beat), gain * std::sqrt((1 - pan) / 2));
            Add(m_mix[1], samples, ToSamples(beat), gain * std::sqrt((1 + pan) / 2));
        }
    }

    static void Add(Channel& channel, const Channel& samples, size_t start, float gain) {
        // Grows the channel when needed but does not cut it, as other voices may reach further.
        channel.resize(std::max(channel.size(), start + samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) channel[start + i] += samples[i] * gain;
    }

    Settings m_settings{{"tempo", 60}, {"loop", 0}, {"reverb", 0.15}, {"peak", 0.7}};
    std::map<std::string, std::vector<std::string>> m_phrases;
    Stereo m_mix;
};

}  // namespace

std::string Synthesise(const Source& recipe) {
    Performance performance;
    for (const Line& line : LinesOf(recipe)) performance.Read(line);
    return performance.Finish();
}

}  // namespace tw::pack
