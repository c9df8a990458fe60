#include "game/core/assets/MemoryController.h"

#include "game/core/assets/SmallIconLoader.h"
#include "game/gear/GearIconLoader.h"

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
        // TODO(castle): release the background of the town's grid.
    } else if (process == eProcess::OpenWebViewWindow) {
        // TODO(castle): BuildingAtlasLoader Release.
    }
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
        // TODO(castle): set the town's background up again with the selected town's background id.
    } else if (m_Process == eProcess::OpenWebViewWindow) {
        // TODO(castle): BuildingAtlasLoader Load for the present day state.
    }
}

bool MemoryController::StepReload() {
    if (m_Process == eProcess::SpecialityTable) {
        // TODO(castle): also wait while the town's background is loading.
        if (!SmallIconLoader::GetInstance().IsEnd()) return false;
        SmallIconLoader::GetInstance().CreateAtlas();
    }
    // TODO(castle): for OpenWebViewWindow, return BuildingAtlasLoader's IsEnd() && UpdateCreateAtlas().
    return true;
}

void MemoryController::RefreshTown() {
    // TODO(castle): switch the castle screen's main object off and on, and refresh the lord panel.
    m_Process = eProcess::None;
    m_LoadingState = eLoadingState::None;
    isUnloadResources = false;
}

void MemoryController::Update() {
    if (m_LoadingState == eLoadingState::End) return RefreshTown();
    if (IsLoading() && m_hasReloadStarted && StepReload()) m_LoadingState = eLoadingState::End;
}

}  // namespace tw
