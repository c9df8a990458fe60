#pragma once

#include <vector>

#include "engine/Component.h"
#include "game/core/SoundManager.h"

namespace tw {

class AudioSource;

/// Plays sound-effect cues against the clock of a presentation. Its owner calls Set for each cue, then Ready, then
/// UpdatePlaying every frame with the presentation's own elapsed time, and End when it finishes or is skipped.
class DirectionSEManager : public Component {
    COMPONENT(DirectionSEManager, Component);

public:
    struct SEData {
        SEData(SoundManager::eSE id, float seconds) : seID(id), sec(seconds) {}
        SEData(SoundManager::eSE id, float seconds, float pitch, float volume)
            : seID(id), sec(seconds), volume(volume), pitch(pitch) {}

        SoundManager::eSE seID;
        /// From the start of the presentation.
        float sec;
        float volume = 1;
        float pitch = 1;
    };

    void Set(const SEData& data) { m_SEList.push_back(data); }
    /// Puts the cues in order of time and starts.
    void Ready();
    /// Starts every cue that is due at `sec`; several may start at once.
    void UpdatePlaying(float sec);
    /// Stops what still plays and forgets every cue.
    void End();
    void Clear();
    static bool SEDataCompare(const SEData& a, const SEData& b) { return a.sec < b.sec; }

    bool IsPlay() const { return m_bPlay; }
    int PlayingCount() const { return static_cast<int>(m_PlayingAudioList.size()); }

private:
    std::vector<SEData> m_SEList;
    std::vector<Ref<AudioSource>> m_PlayingAudioList;
    std::vector<Ref<AudioSource>> m_StoppedAudioList;
    bool m_bPlay = false;
    int m_CurrentSEIndex = 0;
};

}  // namespace tw
