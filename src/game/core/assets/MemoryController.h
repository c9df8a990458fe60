#pragma once

#include "engine/Component.h"

namespace tw {

/// Frees the town's largest pictures while a heavy screen is open. Call UnloadUnusedResources before it opens; after it
/// has closed, call LoadResources and wait until IsLoading is false.
///
/// Assets are freed as soon as their last holder lets go, so there is nothing to collect when memory runs low.
class MemoryController : public Component {
    COMPONENT(MemoryController, Component);

public:
    enum class eProcess { None, OpenWebViewWindow, SpecialityTable };

    static inline Ref<MemoryController> Instance;

    static bool NeedUnloadPlatform() { return true; }
    void UnloadUnusedResources(eProcess process);
    bool IsUnloadResources() const { return isUnloadResources; }
    /// Does nothing unless pictures are unloaded.
    void LoadResources();
    bool IsLoading() const { return m_LoadingState == eLoadingState::Loading; }
    /// Let go of and not yet asked for again.
    bool IsReloadDue() const { return isUnloadResources && m_LoadingState == eLoadingState::None; }

protected:
    void Awake() override { Instance = this; }
    void Update() override;

private:
    enum class eLoadingState { None, Loading, End };

    void StartReload();
    /// Takes one step towards the atlases of what was reloaded. True when they are all there.
    bool StepReload();
    void RefreshTown();

    eProcess m_Process = eProcess::None;
    eLoadingState m_LoadingState = eLoadingState::None;
    bool isUnloadResources = false;
    bool m_hasReloadStarted = false;
};

}  // namespace tw
