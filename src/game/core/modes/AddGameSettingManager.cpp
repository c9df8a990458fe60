/*
 * Loads the settings scene over several frames and then drives its screen. Initialize starts the
 * load on its first call, and UpdateManage repeats it each frame until the load is done. After
 * that one frame opens the screen and the following ones run it. Deleted keeps mConstructFlag, so
 * the next visit skips the load, while DestructForReturnTitle clears it.
 */
#include "game/core/modes/AddGameSettingManager.h"

#include "engine/Scenes.h"
#include "game/core/CommonOverlays.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/screens/FeatureScreens.h"

namespace tw {

bool AddGameSettingManager::IsReturnTitleEnable() const {
    return mState == eState::Main && SettingsScreen::Instance && SettingsScreen::Instance->IsReturnTitleEnable();
}

void AddGameSettingManager::DestructForReturnTitle() {
    if (SettingsScreen::Instance) SettingsScreen::Instance->DestructForReturnTitle();
    mConstructFlag = false;
    mInitializeFlag = false;
    mState = eState::InitMain;
}

void AddGameSettingManager::EndScreen() {
    EndOpenScreen(SettingsScreen::Instance.Get());
}

void AddGameSettingManager::Initialize() {
    mInitializeFlag = false;
    if (!mConstructFlag) {
        mConstructFlag = true;
        mLoadOperation = Scenes::LoadAsync(MY_SCENE_NAME);
        CommonOverlays::Busy(true);
        return;
    }
    // A null operation counts as done, which covers a construct flag that was set without a load
    // from here.
    if (mLoadOperation && !mLoadOperation->isDone) return;
    mStateMoveNum = NOT_STATE;
    mInitializeFlag = true;
    if (SettingsScreen::Instance && SettingsScreen::Instance->Object()->Layer() <= clsCommonDefine::Edit) {
        clsUiRenderSupport::DispOn(SettingsScreen::Instance->Object());
    }
    CommonOverlays::Busy(false);
    if (mCallSceneStr.empty()) mState = eState::InitMain;
}

void AddGameSettingManager::UpdateManage() {
    if (!mInitializeFlag) return Initialize();
    const Ref<SettingsScreen> screen = SettingsScreen::Instance;
    // Without a screen the frame is skipped and the state kept, so opening is tried again on the
    // next one.
    if (!screen) return;
    switch (mState) {
        case eState::InitMain:
            OpenScreen(*screen);
            mState = eState::Main;
            break;
        case eState::Main: RunScreen(*screen); break;
    }
}

void AddGameSettingManager::Deleted() {
    // A visit that has not finished initialising has opened no screen, so there is nothing to
    // close.
    if (!mInitializeFlag) return;
    mInitializeFlag = false;
    if (const Ref<SettingsScreen> screen = SettingsScreen::Instance) CloseScreen(*screen);
    mState = eState::InitMain;
}

}  // namespace tw
