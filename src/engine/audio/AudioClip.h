#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Fields.h"

namespace tw {

/// A decoded sound: 16-bit samples, mono or stereo.
class AudioClip {
public:
    /// Null unless the bytes are a whole WAV file of that kind.
    static std::shared_ptr<AudioClip> FromWav(std::string_view bytes, std::string name = {});
    /// A built-in sound such as "SE/Decide", shared for as long as anyone holds it. Null when there is none.
    static std::shared_ptr<AudioClip> Load(std::string_view name);

    const std::string& Name() const { return m_name; }
    int Channels() const { return m_channels; }
    int Frequency() const { return m_frequency; }
    /// Per channel.
    int SampleCount() const { return static_cast<int>(m_samples.size()) / m_channels; }
    /// In seconds.
    float Length() const { return static_cast<float>(SampleCount()) / m_frequency; }
    /// The channels alternate.
    const std::vector<int16_t>& Samples() const { return m_samples; }

private:
    std::string m_name;
    int m_channels = 1;
    int m_frequency = 1;
    std::vector<int16_t> m_samples;
};

template <>
struct TextForm<std::shared_ptr<AudioClip>> {
    static std::shared_ptr<AudioClip> Parse(std::string_view name);
};

}  // namespace tw
