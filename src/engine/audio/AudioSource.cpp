/*
 * Runs a main playback and a list of one-shots, each with its own position advanced by the
 * unscaled clock. Begin fixes the direction, Sound gives a playback a fresh mixer voice at its
 * position, and Animate drops those that Advance reports as over. Voices follow the positions and
 * never feed back into them, so a playback that got no voice still runs its course. Volume, pitch
 * and loop changes reach existing voices through Retune.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace tw {

DEFINE_COMPONENT(AudioSource) {
    SETTINGS(m_clip, m_volume, m_pitch, m_loop, m_playOnAwake);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) return;
    StopMain();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
    Retune();
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    Retune();
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    Retune();
}

void AudioSource::SetPosition(float seconds) {
    seconds = std::clamp(seconds, 0.0f, m_clip ? m_clip->Length() : 0.0f);
    if (m_main) {
        m_main->position = seconds;
        Sound(*m_main);
    } else {
        m_startPosition = seconds;
    }
}

void AudioSource::Play(float delay) {
    if (!m_clip || !IsRunning()) return;
    // Taken before StopMain, which rewinds it to 0. While the clip plays it is 0 already, so
    // playing again begins at the start.
    const float position = m_startPosition;
    StopMain();
    m_main = Begin({.clip = m_clip, .position = position, .delay = delay});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !IsRunning()) return;
    m_shots.push_back(Begin({.clip = std::move(clip), .volumeScale = volumeScale, .isOneShot = true}));
}

void AudioSource::Pause() {
    // Read first, because StopMain clears both places that it can come from.
    const float position = Position();
    StopMain();
    m_startPosition = position;
}

void AudioSource::Stop() {
    StopMain();
    for (const Playback& shot : m_shots) Mixer::Stop(shot.voice);
    m_shots.clear();
}

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::Animate() {
    if (m_suspended) return;
    // A voice that has run out by this clock is left to finish on the device, which lags a little.
    if (m_main && !Advance(*m_main)) m_main.reset();
    // Runs from the back, so that erasing shifts only shots that were already advanced.
    for (size_t i = m_shots.size(); i-- > 0;) {
        if (!Advance(m_shots[i])) m_shots.erase(m_shots.begin() + i);
    }
}

void AudioSource::OnApplicationPause(bool pause) {
    // Set before the loop because Sound reads it: on a pause it only stops the voices, and on
    // return it starts them again at the kept positions.
    m_suspended = pause;
    ForEachPlayback([this](Playback& playback) { Sound(playback); });
}

AudioSource::Playback AudioSource::Begin(Playback playback) const {
    // The direction holds for the whole playback. ToneOf passes on only the size of the pitch, so
    // a later change of sign does not turn it round.
    playback.backwards = m_pitch < 0;
    // Position 0 is where a backwards playback ends, so it starts from the end of the clip
    // instead.
    if (playback.backwards && playback.position == 0) playback.position = playback.clip->Length();
    Sound(playback);
    return playback;
}

void AudioSource::Sound(Playback& playback) const {
    // Stops the old voice first, so a playback never holds two. The old id may stay behind during
    // a delay or pause, which is harmless because the mixer ignores ids that it no longer has.
    Mixer::Stop(playback.voice);
    if (playback.delay > 0 || m_suspended) return;
    // A backwards voice plays a reversed buffer, in which second 3 of a 10 second clip lies at
    // second 7.
    const float offset = playback.backwards ? playback.clip->Length() - playback.position : playback.position;
    playback.voice = Mixer::Start(playback.clip, playback.backwards, offset, ToneOf(playback));
}

bool AudioSource::Advance(Playback& playback) const {
    if (playback.delay > 0) {
        playback.delay -= Time::UnscaledDelta();
        // Starts the voice in the frame that uses up the delay. The position begins to move one
        // frame later.
        Sound(playback);
        return true;
    }
    const Mixer::Tone tone = ToneOf(playback);
    const float length = playback.clip->Length();
    playback.position += Time::UnscaledDelta() * (playback.backwards ? -tone.pitch : tone.pitch);
    if (!tone.loop || length <= 0) return playback.backwards ? playback.position > 0 : playback.position < length;
    // Rounding down wraps both directions: in a clip of 2 seconds, 2.5 becomes 0.5 and -0.5
    // becomes 1.5. The test above keeps the length from being zero here.
    playback.position -= length * std::floor(playback.position / length);
    return true;
}

Mixer::Tone AudioSource::ToneOf(const Playback& playback) const {
    return {m_volume * playback.volumeScale, std::abs(m_pitch), m_loop && !playback.isOneShot};
}

void AudioSource::ForEachPlayback(const std::function<void(Playback&)>& action) {
    if (m_main) action(*m_main);
    std::ranges::for_each(m_shots, action);
}

void AudioSource::Retune() {
    ForEachPlayback([this](Playback& playback) { Mixer::Adjust(playback.voice, ToneOf(playback)); });
}

void AudioSource::StopMain() {
    if (m_main) Mixer::Stop(m_main->voice);
    m_main.reset();
    m_startPosition = 0;
}

}  // namespace tw
