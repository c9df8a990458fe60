// The sound device. Until it is opened, and on a machine that has none, every call here does nothing.
#pragma once

#include <cstdint>
#include <memory>

namespace tw {
class AudioClip;
}

namespace tw::Mixer {

/// One sounding clip. Ids are never reused, so one whose sound has ended is harmless. 0 is none.
using VoiceId = uint64_t;

struct Tone {
    float volume = 1;
    /// Above zero.
    float pitch = 1;
    bool loop = false;
};

/// Returns whether there is a device.
bool Open();
void Close();

/// `offset` is in seconds from where the sound begins, which is the clip's end when it plays backwards.
VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool backwards, float offset, const Tone& tone);
void Adjust(VoiceId voice, const Tone& tone);
void Stop(VoiceId voice);

}  // namespace tw::Mixer
