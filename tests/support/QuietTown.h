// A town screen with no town behind it, for the tests of what reaches the town through its small interface.
#pragma once

#include "game/core/screens/TownScreen.h"

namespace tw {

/// Its save, pause and quit hooks do nothing, and it is the town's Instance from the moment it wakes. A test derives
/// from it to hear the calls that it checks.
class QuietTown : public TownScreen {
    COMPONENT(QuietTown, TownScreen);

public:
    void OnBeforeSave(bool) override {}
    void OnPauseBegin() override {}
    void OnPauseEnd() override {}
    void OnAppricationPauseForCommonManage() override {}
    void OnApplicationQuitForCommonManage() override {}
    void DestructForReturnTitle() override {}

protected:
    void Awake() override { Instance = this; }
};

}  // namespace tw
