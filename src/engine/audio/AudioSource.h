#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace tw {

/// Plays its own clip and any number of one-shots. It keeps its own time from the unscaled clock, so it answers the
/// same with and without a sound device. Switching it off stops everything that it plays.
class AudioSource : public Component {
    COMPONENT(AudioSource, Component);

public:
    const std::shared_ptr<AudioClip>& Clip() const { return m_clip; }
    /// Stops the clip that it replaces, and rewinds.
    void SetClip(std::shared_ptr<AudioClip> clip);

    /// From 0 to 1. Volume and pitch also act on what is sounding.
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    /// A play that starts with a pitch below zero runs backwards.
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool Loops() const { return m_loop; }
    void SetLoop(bool loop);

    /// The place in the clip, in seconds. Set while stopped, it is where the next play begins.
    float Position() const { return m_main ? m_main->position : m_startPosition; }
    void SetPosition(float seconds);

    /// Plays the clip, from the start again if it was playing already. Without a clip nothing happens.
    void Play(float delay = 0);
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// Stops the clip and keeps its place for the next Play.
    void Pause();
    /// Stops the clip and the one-shots.
    void Stop();
    /// Also while a delay runs or a one-shot sounds.
    bool IsPlaying() const { return m_main || !m_shots.empty(); }

protected:
    void OnEnable() override;
    void Animate() override;
    void OnDisable() override { Stop(); }
    void OnApplicationPause(bool pause) override;

private:
    struct Playback {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        bool isOneShot = false;
        bool backwards = false;
        float position = 0;
        float delay = 0;
        Mixer::VoiceId voice = 0;
    };

    Playback Begin(Playback playback) const;
    void Sound(Playback& playback) const;
    /// Returns whether it still plays.
    bool Advance(Playback& playback) const;
    Mixer::Tone ToneOf(const Playback& playback) const;
    void ForEachPlayback(const std::function<void(Playback&)>& action);
    void Retune();
    void StopMain();

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_playOnAwake = false;

    float m_startPosition = 0;
    bool m_suspended = false;
    std::optional<Playback> m_main;
    std::vector<Playback> m_shots;
};

}  // namespace tw
