#include "game/core/assets/MemoryController.h"

#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/screens/TownScreen.h"

namespace tw {
namespace {

constexpr float kReloadDelay = 3;

}  // namespace

DEFINE_COMPONENT(MemoryController) {}

void MemoryController::UnloadUnusedResources(eProcess process) {
    if (process == eProcess::SpecialityTable) {
        SmallIconLoader::GetInstance().Release();
        // The next screen that shows gear loads its icons again.
        GearIconLoader::GetInstance().Release();
        if (TownScreen::Instance) TownScreen::Instance->ReleaseBackground();
    }
    // The building atlases stay for a page window: every building's sprite holds its atlas, so letting go of the
    // loader's copies would free nothing until the town is rebuilt, and would only double them on the reload.
    m_Process = process;
    m_LoadingState = eLoadingState::None;
    isUnloadResources = true;
}

void MemoryController::LoadResources() {
    if (!isUnloadResources) return;
    m_LoadingState = eLoadingState::Loading;
    m_hasReloadStarted = false;
    Delay(kReloadDelay, [this] { StartReload(); });
}

void MemoryController::StartReload() {
    m_hasReloadStarted = true;
    if (m_Process == eProcess::SpecialityTable) {
        // Also for a town without a lord, since the wait ends only when the icons are there.
        SmallIconLoader::GetInstance().LoadAll();
        if (TownScreen::Instance) TownScreen::Instance->ReloadBackground();
    }
}

bool MemoryController::StepReload() {
    if (m_Process == eProcess::SpecialityTable) {
        const bool backgroundLoads = TownScreen::Instance && TownScreen::Instance->IsBackgroundLoading();
        if (!SmallIconLoader::GetInstance().IsEnd() || backgroundLoads) return false;
        SmallIconLoader::GetInstance().CreateAtlas();
    }
    return true;
}

void MemoryController::RefreshTown() {
    // The background's sprite takes its new atlas when its load ends, and the lord panel's portrait holds its own
    // atlas, so neither needs a redraw here.
    m_Process = eProcess::None;
    m_LoadingState = eLoadingState::None;
    isUnloadResources = false;
}

void MemoryController::Update() {
    if (m_LoadingState == eLoadingState::End) return RefreshTown();
    if (IsLoading() && m_hasReloadStarted && StepReload()) m_LoadingState = eLoadingState::End;
}

}  // namespace tw
