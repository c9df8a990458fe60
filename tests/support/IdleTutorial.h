// The tutorial's manager standing idle on a screen, for tests that run one of its steps there.
#pragma once

#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/title/TutorialMainManager.h"

namespace tw {

/// The manager made from its template under `parent`, with no run going and its object shown, as a step finds it.
inline Ref<TutorialMainManager> IdleTutorialUnder(const char* parent) {
    const Ref<TutorialMainManager> manager =
        Template::Load("TutorialMainManager")->Instantiate(World::Find(parent))->GetComponent<TutorialMainManager>();
    TutorialMainManager::EndTutorial();
    manager->Object()->SetActive(true);
    return manager;
}

}  // namespace tw
