#pragma once

#include <memory>

#include "engine/Ref.h"
#include "game/core/modes/clsManageInheritance.h"

namespace tw {

class SceneObject;
class clsAddTitleManage;

/// The top manager of the title mode. It loads "TitleMaster" once, runs the title, and tears the title down when the
/// game moves on, so that a return to the title loads it again.
class clsTitleManage : public clsManageInheritance {
public:
    static constexpr const char* MY_SCENE_NAME = "TitleMaster";
    /// The one manager of this mode, which the game master owns; it exists once the game master has started.
    static clsTitleManage& Instance();
    /// The title's second scene, for a game that starts from it.
    static constexpr const char* ADD_SCENE_NAME = "AddTitle";

    /// 0 hides the title's root, 1 starts the child, 2 runs it, 3 leaves for the castle.
    enum class eState { Title, InitAdd, RunAdd, End };

    clsTitleManage();
    ~clsTitleManage() override;

    void ManageInit() override;
    void ManageUpdate() override;
    void ManageDelete() override;
    /// True for "AddTitle", which it then remembers.
    bool CheckSceneName(const std::string& name) override;

    eState GetState() const { return mState; }
    Ref<SceneObject> GetTitleObject() const { return mTitleObject; }
    /// The child that runs the scene "AddTitle".
    clsAddTitleManage& Adder();

private:
    eState mState = eState::Title;
    Ref<SceneObject> mTitleObject;
    std::unique_ptr<clsAddTitleManage> mcManage;
};

}  // namespace tw
