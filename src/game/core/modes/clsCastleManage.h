#pragma once

#include <array>
#include <memory>

#include "game/core/LocalClock.h"
#include "game/core/modes/clsAddSceneManage.h"

namespace tw {

struct SceneLoad;

/// The top manager of the castle mode: it loads "CastleMaster", runs the town and, one at a time, the sub-scenes of
/// its menus.
class clsCastleManage : public clsManageInheritance {
public:
    static constexpr const char* MY_SCENE_NAME = "CastleMaster";

    /// The slots of the sub-scene adders.
    enum class eAddtiveScene { GamesSetting = 14, Max = 25 };
    enum class eState { LoadScene, InitMain, Main, InitGameSetting = 49, GameSetting = 50 };

    clsCastleManage();
    ~clsCastleManage() override;

    void ManageInit() override;
    void ManageUpdate() override;
    void ManageDelete() override;
    /// Makes the sub-scene adders; true for "CastleMaster", which it then remembers.
    bool CheckSceneName(const std::string& name) override;

    /// False while the server is busy; in a sub-scene, the adder answers.
    bool IsReturnTitleEnable() const;
    bool IsSceneConstructed(eAddtiveScene id) const;
    void PreProccessForceReturnTitle() {}
    void DestructForReturnTitle();
    LocalClock::eDayState GetDayState() const { return LocalClock::GetDayState(); }

    /// Where the town goes next, as its menus ask.
    void ChangeState(eState state) { mState = state; }
    eState GetState() const { return mState; }
    clsAddSceneManage* GetAdder(eAddtiveScene id) const { return mAddScene[static_cast<size_t>(id)].get(); }

private:
    void Initialize();
    void UpdateGameSetting();

    std::array<std::unique_ptr<clsAddSceneManage>, static_cast<size_t>(eAddtiveScene::Max)> mAddScene;
    eState mState = eState::LoadScene;
    std::shared_ptr<const SceneLoad> mLoadOperation;
};

}  // namespace tw
