#include "game/core/modes/clsTitleManage.h"

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsGameMaster.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/ui/LoadAnimManager.h"

namespace tw {

bool clsTitleManage::CheckSceneName(const std::string& name) {
    // TODO(title): put a new clsAddTitleManage into the adder slot
    if (name != ADD_SCENE_NAME) return false;
    SetCallScean(name);
    return true;
}

void clsTitleManage::ManageInit() {
    mInitializeFlag = false;
    if (!mConstructFlag) {
        mConstructFlag = true;
        mTitleObject = Scenes::Load(MY_SCENE_NAME);
    }
    // A game that started in the title's scene finds its object there.
    if (!mTitleObject) mTitleObject = World::Find(MY_SCENE_NAME);
    if (!mTitleObject) return;
    if (mTitleObject->Layer() <= clsCommonDefine::Edit) clsUiRenderSupport::DispOn(mTitleObject);
    mStateMoveNum = NOT_STATE;
    mInitializeFlag = true;
    const bool startsFromSecondScene = mCallSceneStr == ADD_SCENE_NAME;
    mTitleObject->SetActive(!startsFromSecondScene);
    mState = startsFromSecondScene ? eState::InitAdd : eState::Title;
    mCallSceneStr.clear();
}

void clsTitleManage::ManageUpdate() {
    if (!mInitializeFlag) return ManageInit();
    switch (mState) {
        case eState::Title:
            // TODO(title): TitleMainManager runs the title flow, uncovers the screen after its first fade-in and ends
            // by starting the second scene; until then the placeholder only uncovers a return to the title.
            if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) {
                LoadAnimManager::Instance->FadeOut(false);
            }
            break;
        case eState::InitAdd:
            // TODO(title): initialise the clsAddTitleManage of the adder slot
            mState = eState::RunAdd;
            break;
        case eState::RunAdd:
            // TODO(title): run the adder, and take a move state other than -1 as the next state
            break;
        case eState::End:
            // TODO(title): delete the adder
            clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Castle);
            break;
    }
}

void clsTitleManage::ManageDelete() {
    if (!mInitializeFlag) return;
    mInitializeFlag = false;
    mConstructFlag = false;
    // TODO(title): delete the adder; the title object then tears itself down
    if (mTitleObject) mTitleObject->Destroy();
    mTitleObject = nullptr;
}

}  // namespace tw
