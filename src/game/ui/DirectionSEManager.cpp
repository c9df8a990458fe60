/*
 * Fires sound cues as a presentation's clock passes them. Ready sorts the cues and rewinds the
 * index, UpdatePlaying moves it forward, and End stops the sources gathered on the way.
 */
#include "game/ui/DirectionSEManager.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace tw {

DEFINE_COMPONENT(DirectionSEManager) {}

void DirectionSEManager::Ready() {
    std::ranges::stable_sort(m_SEList, SEDataCompare);
    m_CurrentSEIndex = 0;
    m_bPlay = true;
}

void DirectionSEManager::UpdatePlaying(float sec) {
    if (!m_bPlay) return;
    // Stopping at the first cue not yet due relies on the sort. With cues at 0.5 and 1.0, a jump
    // to 1.2 starts both.
    for (; m_CurrentSEIndex < static_cast<int>(m_SEList.size()) && m_SEList[m_CurrentSEIndex].sec <= sec;
         ++m_CurrentSEIndex) {
        const SEData& cue = m_SEList[m_CurrentSEIndex];
        if (SoundManager::Instance) {
            m_PlayingAudioList.push_back(SoundManager::Instance->PlaySeMulti(cue.seID, cue.volume, cue.pitch));
        }
    }
}

void DirectionSEManager::End() {
    for (const Ref<AudioSource>& source : m_PlayingAudioList) {
        if (!source) continue;
        source->Stop();
        source->Remove();
    }
    Clear();
    m_bPlay = false;
}

void DirectionSEManager::Clear() {
    m_SEList.clear();
    m_PlayingAudioList.clear();
    m_StoppedAudioList.clear();
}

}  // namespace tw
