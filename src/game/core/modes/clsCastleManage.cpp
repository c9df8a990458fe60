#include "game/core/modes/clsCastleManage.h"

#include "engine/Scenes.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/modes/AddGameSettingManager.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/net/GameServer.h"

namespace tw {

clsCastleManage::clsCastleManage() = default;
clsCastleManage::~clsCastleManage() = default;

bool clsCastleManage::CheckSceneName(const std::string& name) {
    mAddScene[static_cast<size_t>(eAddtiveScene::GamesSetting)] = std::make_unique<AddGameSettingManager>();
    // TODO(castle): the adders of the other 24 slots
    if (name != MY_SCENE_NAME) return false;
    SetCallScean(name);
    return true;
}

void clsCastleManage::ManageInit() {
    mInitializeFlag = false;
    if (!mConstructFlag) {
        mConstructFlag = true;
        mLoadOperation = Scenes::LoadAsync(MY_SCENE_NAME);
    }
    mState = eState::LoadScene;
}

void clsCastleManage::Initialize() {
    if (mLoadOperation && !mLoadOperation->isDone) return;
    if (!TownScreen::Instance) return;
    mStateMoveNum = NOT_STATE;
    mInitializeFlag = true;
    const Ref<SceneObject> town = TownScreen::Instance->Object();
    if (town->Layer() <= clsCommonDefine::Edit) clsUiRenderSupport::DispOn(town);
    mCallSceneStr.clear();
    mState = eState::InitMain;
}

void clsCastleManage::ManageUpdate() {
    if (!mInitializeFlag) return Initialize();
    switch (mState) {
        case eState::LoadScene:
        case eState::InitMain:
            // TODO(castle): set the town up: its atlases, buildings, music and lord panel
            mState = eState::Main;
            break;
        case eState::Main:
            // TODO(castle): the town's own steps, and the master mode by its move state
            break;
        case eState::InitGameSetting:
            GetAdder(eAddtiveScene::GamesSetting)->ManageInit();
            mState = eState::GameSetting;
            break;
        case eState::GameSetting: UpdateGameSetting(); break;
    }
}

void clsCastleManage::UpdateGameSetting() {
    clsAddSceneManage& adder = *GetAdder(eAddtiveScene::GamesSetting);
    adder.ManageUpdate();
    if (!adder.IsInitialized()) return;
    const int move = adder.GetStateMoveNum();
    if (move != SettingsScreen::MOVE_CLOSE && move != SettingsScreen::MOVE_RETURN) return;
    // TODO(castle): MOVE_RETURN opens the menu list again
    adder.ManageDelete();
    mState = eState::InitMain;
}

void clsCastleManage::ManageDelete() {
    if (!mInitializeFlag) return;
    mInitializeFlag = false;
    // TODO(castle): hide the town and the open sub-scene
}

bool clsCastleManage::IsReturnTitleEnable() const {
    if (GameServer::IsHasRequest() || GameServer::IsCalcRequest()) return false;
    if (mState == eState::GameSetting) return GetAdder(eAddtiveScene::GamesSetting)->IsReturnTitleEnable();
    return mInitializeFlag && mState == eState::Main;
}

bool clsCastleManage::IsSceneConstructed(eAddtiveScene id) const {
    const clsAddSceneManage* adder = GetAdder(id);
    return adder && adder->IsConstructed();
}

void clsCastleManage::DestructForReturnTitle() {
    for (const auto& adder : mAddScene) {
        if (adder) adder->DestructForReturnTitle();
    }
    // TODO(castle): the town screen's DestructForReturnTitle, and destroy its buildings
    SmallIconLoader::GetInstance().Release();
    // TODO(gear): GearIconLoader::GetInstance().Release()
    mState = eState::LoadScene;
    mConstructFlag = false;
    mInitializeFlag = false;
}

}  // namespace tw
