/*
 * Runs the title as a small state machine, stepped once per ManageUpdate. ManageInit loads the
 * title's root and is repeated until that object is found. The states then hide the root, start
 * the child manager and forward each frame to it, until the child's step number selects the next
 * state. End closes the child and asks the game master for the castle.
 */
#include "game/core/modes/clsTitleManage.h"

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsGameMaster.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/modes/clsAddTitleManage.h"

namespace tw {
namespace {

[[maybe_unused]] const bool kRegistered =
    clsGameMaster::RegisterMode<clsTitleManage>(clsGameMaster::eGameMasterMode::Title);

}  // namespace

clsTitleManage& clsTitleManage::Instance() {
    return clsGameMaster::ManagerAs<clsTitleManage>(clsGameMaster::eGameMasterMode::Title);
}

// The child is renewed on every call, whatever the name. A match marks the child's scene as
// present, not this manager's own.
bool clsTitleManage::CheckSceneName(const std::string& name) {
    mcManage = std::make_unique<clsAddTitleManage>();
    if (name != ADD_SCENE_NAME) return false;
    mcManage->SkipConstruct();
    SetCallScean(name);
    return true;
}

clsTitleManage::clsTitleManage() : mcManage(std::make_unique<clsAddTitleManage>()) {}
clsTitleManage::~clsTitleManage() = default;

clsAddTitleManage& clsTitleManage::Adder() {
    return *mcManage;
}

void clsTitleManage::ManageInit() {
    mInitializeFlag = false;
    if (!mConstructFlag) {
        // Set before the load, so that the repeats from ManageUpdate don't load the scene again
        // while its root is missing.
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
    // Forgotten after one use, so a later initialisation starts from Title with the root shown.
    mCallSceneStr.clear();
}

void clsTitleManage::ManageUpdate() {
    if (!mInitializeFlag) return ManageInit();
    switch (mState) {
        case eState::Title:
            mTitleObject->SetActive(false);
            mState = eState::InitAdd;
            break;
        case eState::InitAdd:
            Adder().ManageInit();
            mState = eState::RunAdd;
            break;
        case eState::RunAdd:
            Adder().ManageUpdate();
            // The child's number is taken as an eState value: 1 starts it again, 3 selects End,
            // which acts on the next update.
            if (Adder().GetStateMoveNum() != NOT_STATE) mState = static_cast<eState>(Adder().GetStateMoveNum());
            break;
        case eState::End:
            Adder().ManageDelete();
            clsGameMaster::SetMasterMode(clsGameMaster::eGameMasterMode::Castle);
            break;
    }
}

void clsTitleManage::ManageDelete() {
    if (!mInitializeFlag) return;
    mInitializeFlag = false;
    mConstructFlag = false;
    Adder().ManageDelete();
    if (mTitleObject) mTitleObject->Destroy();
    mTitleObject = nullptr;
}

}  // namespace tw
