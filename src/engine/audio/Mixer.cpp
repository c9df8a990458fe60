/*
 * Plays clips through OpenAL on the default device, with one source for each voice. Buffers are
 * made on first use for a clip and direction, and voices of the same clip share them. Without an
 * open device Start returns 0 and the other calls do nothing, so callers need not ask whether
 * there is sound. Cleaning up happens when a new voice starts, not when an old one ends.
 */
#include "engine/audio/Mixer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/Log.h"
#include "engine/audio/AudioClip.h"

namespace tw::Mixer {
namespace {

/// Beyond this many, one more sound would not be heard anyway.
constexpr size_t kMaxVoices = 64;

struct Voice {
    ALuint source;
    /// Keeps the buffer from being deleted while it sounds.
    std::shared_ptr<const AudioClip> clip;
};

struct Buffer {
    // Weak, so that the buffer does not keep the clip alive. Its expiry is the sign that the
    // buffer can be deleted.
    std::weak_ptr<const AudioClip> clip;
    bool backwards;
    ALuint name;
};

struct Device {
    ALCdevice* device;
    ALCcontext* context;
    std::map<VoiceId, Voice> voices;
    std::vector<Buffer> buffers;
};

Device* open = nullptr;
// Counts up before each use, so the first voice is 1 and 0 can stand for none.
VoiceId lastId = 0;

void DropWhatHasEnded() {
    // Voices go before buffers: a voice may hold the last reference to its clip, and OpenAL
    // refuses to delete a buffer that is still attached to a source.
    std::erase_if(open->voices, [](const auto& entry) {
        ALint state = 0;
        alGetSourcei(entry.second.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) alDeleteSources(1, &entry.second.source);
        return state != AL_PLAYING;
    });
    std::erase_if(open->buffers, [](const Buffer& buffer) {
        if (buffer.clip.expired()) alDeleteBuffers(1, &buffer.name);
        return buffer.clip.expired();
    });
}

ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip, bool backwards) {
    for (const Buffer& buffer : open->buffers) {
        // An expired clip locks to null and so cannot match, even if a new clip lies at the same
        // address.
        if (buffer.backwards == backwards && buffer.clip.lock() == clip) return buffer.name;
    }
    std::vector<int16_t> samples = clip->Samples();
    const bool isStereo = clip->Channels() == 2;
    if (backwards) {
        std::ranges::reverse(samples);
        // Reversing the samples also swaps the channels: L1 R1 L2 R2 turns into R2 L2 R1 L1, and
        // swapping each pair gives L2 R2 L1 R1. This needs whole frames, which FromWav ensures.
        for (size_t i = 0; isStereo && i < samples.size(); i += 2) std::swap(samples[i], samples[i + 1]);
    }
    ALuint name = 0;
    alGenBuffers(1, &name);
    // OpenAL copies the samples, so the local vector may go afterwards.
    alBufferData(name, isStereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->Frequency());
    open->buffers.push_back({clip, backwards, name});
    return name;
}

}  // namespace

bool Open() {
    if (open) return true;
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context) {
        // The device may have opened even though its context could not be made.
        if (device) alcCloseDevice(device);
        Log::Info("There is no sound device, so the game runs silently.");
        return false;
    }
    alcMakeContextCurrent(context);
    open = new Device{device, context, {}, {}};
    return true;
}

void Close() {
    if (!open) return;
    // Sources go first because they hold the buffers, and both need the context that is destroyed
    // after them.
    for (const auto& [id, voice] : open->voices) alDeleteSources(1, &voice.source);
    for (const Buffer& buffer : open->buffers) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(open->context);
    alcCloseDevice(open->device);
    delete std::exchange(open, nullptr);
}

VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool backwards, float offset, const Tone& tone) {
    if (!open) return 0;
    // Comes before the count, so that voices that have ended do not use up places.
    DropWhatHasEnded();
    if (open->voices.size() >= kMaxVoices) return 0;

    ALuint source = 0;
    alGenSources(1, &source);
    open->voices[++lastId] = {source, clip};
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip, backwards)));
    // An offset needs the buffer attached. On a source that is not playing yet it takes effect at
    // the play below.
    alSourcef(source, AL_SEC_OFFSET, offset);
    // Set before playing, so that not even the first moment sounds with the default volume or
    // pitch.
    Adjust(lastId, tone);
    alSourcePlay(source);
    return lastId;
}

void Adjust(VoiceId voice, const Tone& tone) {
    if (!open || !open->voices.contains(voice)) return;
    const ALuint source = open->voices.at(voice).source;
    alSourcef(source, AL_GAIN, tone.volume);
    alSourcef(source, AL_PITCH, tone.pitch);
    alSourcei(source, AL_LOOPING, tone.loop);
}

void Stop(VoiceId voice) {
    if (!open) return;
    // An unknown id gives an empty node. Otherwise the node keeps the clip alive until its source
    // is deleted.
    if (const auto node = open->voices.extract(voice)) alDeleteSources(1, &node.mapped().source);
}

}  // namespace tw::Mixer
