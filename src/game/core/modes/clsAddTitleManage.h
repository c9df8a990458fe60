#pragma once

#include "game/core/modes/clsManageInheritance.h"

namespace tw {

/// The title's child manager: loads the scene "AddTitle", runs the title flow once a frame, and asks its owner for the
/// castle when the flow is done. Deleting it destroys the flow's object and forgets the scene, so the next entry to
/// the title loads it again.
class clsAddTitleManage : public clsManageInheritance {
public:
    static constexpr const char* MY_SCENE_NAME = "AddTitle";

    enum class eState { Wait, Load, Castle };

    void ManageInit() override;
    void ManageUpdate() override;
    void ManageDelete() override;
    bool CheckSceneName(const std::string&) override { return false; }

    eState GetState() const { return mState; }

private:
    eState mState = eState::Wait;
};

}  // namespace tw
