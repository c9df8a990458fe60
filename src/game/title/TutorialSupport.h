// What the tutorial's steps share, inside this folder only: the town that they guide the lord through, and the signs
// and controls that they use.
#pragma once

#include "engine/SceneObject.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/TownScreen.h"
#include "game/ui/LoadingIndicater.h"
#include "widgets/TouchArea.h"

namespace tw::tutorial {

// The town's states that the steps wait for, as CastleTownState numbers them.
inline constexpr int kTownMain = 15;
inline constexpr int kTownList = 31;
inline constexpr int kTownBuildPosSelect = 33;

/// The layer of what the tutorial raises above the screens that it guides.
inline constexpr int kHighLayer = static_cast<int>(clsCommonDefine::UiHeightGame);

inline Ref<TownScreen> Town() {
    return TownScreen::Instance;
}

inline bool TownIs(int state) {
    const Ref<TownScreen> town = Town();
    return town && town->GetTownStateNumber() == state;
}

inline void LoadingOff() {
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
}

inline void SetTouchable(const Ref<SceneObject>& control, bool touchable) {
    if (const Ref<TouchArea> area = ComponentOf<TouchArea>(control)) area->SetTouchable(touchable);
}

}  // namespace tw::tutorial
