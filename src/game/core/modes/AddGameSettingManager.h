#pragma once

#include <memory>

#include "game/core/modes/clsAddSceneManage.h"

namespace tw {

struct SceneLoad;

/// Loads the settings screen's scene "AddGameSetting" once, and runs the screen while the castle shows it.
class AddGameSettingManager : public clsAddSceneManage {
public:
    static constexpr const char* MY_SCENE_NAME = "AddGameSetting";

    enum class eState { InitMain, Main };

    void ManageInit() override { Initialize(); }
    void ManageUpdate() override { UpdateManage(); }
    void ManageDelete() override { Deleted(); }
    bool CheckSceneName(const std::string&) override { return false; }

    /// Only while the screen waits for input.
    bool IsReturnTitleEnable() const override;
    void DestructForReturnTitle() override;
    void EndScreen() override;

    eState GetState() const { return mState; }

private:
    /// Shows the busy indicator while the scene loads.
    void Initialize();
    void UpdateManage();
    /// Hides the screen; the scene stays loaded.
    void Deleted();

    eState mState = eState::InitMain;
    std::shared_ptr<const SceneLoad> mLoadOperation;
};

}  // namespace tw
