/*
 * Runs one scene load and repeats it after each failure for as long as the caller keeps polling.
 * Start records the request, Poll waits for its end and weighs it against the caller's condition,
 * and Fail turns the later polls into a wait for the error window.
 */
#include "game/castle/hub/SceneLoadRetry.h"

#include "engine/Scenes.h"
#include "game/core/CommonOverlays.h"
#include "game/core/ConnectionError.h"

namespace tw {

void SceneLoadRetry::Start(std::string_view sceneName, bool bAsync) {
    m_SceneName = sceneName;
    m_bAsync = bAsync;
    m_bShowingError = false;
    if (bAsync) {
        m_Load = Scenes::LoadAsync(sceneName);
        m_bSyncDone = false;
    } else {
        m_SyncRoot = Scenes::Load(sceneName);
        m_Load = nullptr;
        m_bSyncDone = true;
    }
}

void SceneLoadRetry::Reset() {
    m_Load = nullptr;
    m_SyncRoot = nullptr;
    m_bSyncDone = false;
    m_bShowingError = false;
}

bool SceneLoadRetry::Poll(bool ready) {
    CommonOverlays* overlays = CommonOverlays::Current();
    if (m_bShowingError) {
        // With no overlays there is no window to wait for, so the retry starts on this poll.
        if (overlays && !overlays->PollError()) return false;
        Start(m_SceneName, m_bAsync);
        return false;
    }
    // A synchronous load leaves m_Load null and goes straight to the caller's condition.
    if (m_Load && !m_Load->isDone) return false;
    if (ready) return true;
    Fail();
    return false;
}

void SceneLoadRetry::Fail() {
    // Whatever half of the scene came is dropped, so that the next load does not stand beside it.
    if (m_Load && m_Load->root) m_Load->root->Destroy();
    if (m_SyncRoot) m_SyncRoot->Destroy();
    m_bShowingError = true;
    if (CommonOverlays* overlays = CommonOverlays::Current()) overlays->OpenError(kConnectionRetryText, false);
}

}  // namespace tw
