/*
 * Decodes WAV data into 16-bit samples and shares the built-in sounds by name. FromWav checks the
 * header, the chunks and the format before it builds anything, so refused data gives null and not
 * a partly filled clip. Load passes that null on, and the text parser turns it into an exception.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "engine/assets/Resources.h"

namespace tw {
namespace {

constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFormatSize = 16;
constexpr uint32_t kPlainSamples = 1;
constexpr uint32_t kHighestFrequency = 192000;

// Goes from the last byte down: the bytes 0x44 0xAC give 0xAC44, which is 44100. The cast stops
// bytes above 127 from being sign-extended. The caller must make sure that the range lies within
// the bytes.
uint32_t LittleEndian(std::string_view bytes, size_t at, size_t size) {
    uint32_t value = 0;
    while (size--) value = value << 8 | static_cast<uint8_t>(bytes[at + size]);
    return value;
}

/// Nothing when the chunk is missing or cut short.
std::optional<std::string_view> FindChunk(std::string_view file, std::string_view id) {
    for (size_t at = kFileHeaderSize; at + kChunkHeaderSize <= file.size();) {
        const size_t size = LittleEndian(file, at + 4, 4);
        const size_t body = at + kChunkHeaderSize;
        // The loop condition keeps body within the file, so this subtraction cannot wrap. A chunk
        // that claims more than is left ends the search, whatever its id.
        if (size > file.size() - body) break;
        if (file.substr(at, 4) == id) return file.substr(body, size);
        // Chunks begin at even distances, so one with 5 bytes takes up 6.
        at = body + size + size % 2;
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string_view bytes, std::string name) {
    if (bytes.size() < kFileHeaderSize || !bytes.starts_with("RIFF") || bytes.substr(8, 4) != "WAVE") return nullptr;
    const auto format = FindChunk(bytes, "fmt ");
    const auto data = FindChunk(bytes, "data");
    // The size test covers the fixed offsets read below, the last of which ends at byte 16.
    if (!format || !data || format->size() < kFormatSize) return nullptr;

    const uint32_t encoding = LittleEndian(*format, 0, 2);
    const uint32_t channels = LittleEndian(*format, 2, 2);
    const uint32_t frequency = LittleEndian(*format, 4, 4);
    const uint32_t bits = LittleEndian(*format, 14, 2);
    if (encoding != kPlainSamples || bits != 16 || channels < 1 || channels > 2) return nullptr;
    // A frequency or channel count of zero would make Length and SampleCount divide by zero.
    if (frequency < 1 || frequency > kHighestFrequency) return nullptr;

    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_channels = static_cast<int>(channels);
    clip->m_frequency = static_cast<int>(frequency);
    // Drops an unfinished last frame: 10 bytes of stereo hold 2 whole frames, so 4 samples.
    clip->m_samples.resize(data->size() / (2 * channels) * channels);
    for (size_t i = 0; i < clip->m_samples.size(); ++i) {
        clip->m_samples[i] = static_cast<int16_t>(LittleEndian(*data, 2 * i, 2));
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    static std::map<std::string, std::weak_ptr<AudioClip>> loaded;
    // A weak pointer, so the table does not keep a sound in memory once its last user lets go.
    std::weak_ptr<AudioClip>& known = loaded[std::string(name)];
    if (auto clip = known.lock()) return clip;

    const auto bytes = Resources::Read(fmt::format("{}.wav", name));
    auto clip = bytes ? FromWav(*bytes, std::string(name)) : nullptr;
    // Storing null leaves the entry expired, so a missing sound is looked for again at the next
    // call.
    known = clip;
    return clip;
}

std::shared_ptr<AudioClip> TextForm<std::shared_ptr<AudioClip>>::Parse(std::string_view name) {
    auto clip = AudioClip::Load(name);
    if (!clip) throw std::invalid_argument(fmt::format("there is no sound {}", name));
    return clip;
}

}  // namespace tw
