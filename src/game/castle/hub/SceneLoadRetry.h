#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"

namespace tw {

class SceneObject;
struct SceneLoad;

/// An additive scene load that does not leave the castle waiting for ever: when the load ends without the scene, or
/// without what the caller needs of it, the error window offers a retry, and pressing its button loads again.
class SceneLoadRetry {
public:
    /// Starts loading the scene over the next frames.
    void Start(std::string_view sceneName, bool bAsync = true);
    /// True once the load has ended and `ready` holds. A load that ended otherwise opens the error window once; the
    /// button loads the scene again, after destroying what the failed load left.
    bool Poll(bool ready);
    bool IsStarted() const { return static_cast<bool>(m_Load) || m_bSyncDone; }
    void Reset();

private:
    void Fail();

    std::string m_SceneName;
    std::shared_ptr<const SceneLoad> m_Load;
    /// The root that a synchronous load gave.
    Ref<SceneObject> m_SyncRoot;
    bool m_bAsync = true;
    bool m_bSyncDone = false;
    bool m_bShowingError = false;
};

}  // namespace tw
