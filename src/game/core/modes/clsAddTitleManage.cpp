/*
 * Loads the title scene and runs its flow until that asks for the castle. ManageUpdate repeats
 * ManageInit each frame until the flow exists and is set up, then updates it in the Wait state.
 */
#include "game/core/modes/clsAddTitleManage.h"

#include "engine/Scenes.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/clsUiRenderSupport.h"
#include "game/core/modes/clsTitleManage.h"
#include "game/core/screens/TitleFlow.h"

namespace tw {

void clsAddTitleManage::ManageInit() {
    mInitializeFlag = false;
    if (!mConstructFlag) {
        mConstructFlag = true;
        Scenes::LoadAsync(MY_SCENE_NAME);
        return;
    }
    const Ref<TitleFlow> flow = TitleFlow::Instance;
    // The load's handle is not kept: the flow's instance appearing is the sign that the scene is
    // there.
    if (!flow) return;
    mStateMoveNum = NOT_STATE;
    mInitializeFlag = true;
    const Ref<SceneObject> object = flow->Object();
    if (object->Layer() <= clsCommonDefine::Edit) clsUiRenderSupport::DispOn(object);
    object->SetActive(true);
    flow->Setup();
    // Off and on again, so that the flow's components start afresh.
    object->SetActive(false);
    object->SetActive(true);
    mState = eState::Wait;
}

void clsAddTitleManage::ManageUpdate() {
    if (!mInitializeFlag) return ManageInit();
    if (mState != eState::Wait) return;
    const Ref<TitleFlow> flow = TitleFlow::Instance;
    flow->UpdateMain();
    if (flow->GetMoveState() != TitleFlow::MOVE_CASTLE) return;
    // The owner reads its own End state from mStateMoveNum. Leaving Wait keeps later frames from
    // updating the deleted flow.
    mStateMoveNum = static_cast<int>(clsTitleManage::eState::End);
    flow->Delete();
    mState = eState::Load;
}

void clsAddTitleManage::ManageDelete() {
    // While the load is still under way the construct flag stays set, so the next ManageInit does
    // not start a second load.
    if (!mInitializeFlag) return;
    mStateMoveNum = NOT_STATE;
    mConstructFlag = false;
    mInitializeFlag = false;
    if (const Ref<TitleFlow> flow = TitleFlow::Instance) flow->Object()->Destroy();
}

}  // namespace tw
