#include "game/core/GameMaster.h"

#include "game/core/clsCommonSystem.h"
#include "game/core/clsGameMaster.h"

namespace tw {

DEFINE_COMPONENT(GameMaster) {
    SETTINGS(m_SceneName);
}

void GameMaster::Awake() {
    if (Instance) {
        Object()->Destroy();
        SetEnabled(false);
        return;
    }
    Instance = this;
    clsCommonSystem::CreateInstance();
    clsGameMaster::MasterAwake(m_SceneName);
}

void GameMaster::Start() {
    if (!IsTheRoot()) return;
    clsCommonSystem::Instance()->CommonSystemStart();
    clsGameMaster::MasterStart();
}

void GameMaster::Update() {
    clsCommonSystem::Instance()->CommonSystemUpdate();
    clsGameMaster::MasterUpdate();
}

void GameMaster::LateUpdate() {
    clsCommonSystem::Instance()->CommonSystemLateUpdate();
}

// A second root object lives on until the end of the frame in which it woke; it hands nothing on.
void GameMaster::OnApplicationPause(bool pause) {
    if (!IsTheRoot()) return;
    clsCommonSystem::Instance()->CommonSystemOnApplicationPause(pause);
}

void GameMaster::OnApplicationQuit() {
    if (!IsTheRoot()) return;
    clsCommonSystem::Instance()->CommonSystemOnApplicationQuit();
}

}  // namespace tw
