#include "game/core/clsCommonSystem.h"

#include "base/MathFunc.h"
#include "game/core/AnimationFrameCounter.h"
#include "game/core/CommonOverlays.h"
#include "game/core/clsGameMaster.h"
#include "game/core/input/InputTouch.h"
#include "game/core/screens/BattleController.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/core/screens/PlayerStore.h"
#include "game/core/screens/RequestQueue.h"
#include "game/core/screens/TownScreen.h"
#include "game/core/screens/TutorialFlow.h"
#include "platform/services/Replies.h"

namespace tw {
namespace {

using eMode = clsGameMaster::eGameMasterMode;

bool IsMode(eMode mode) {
    return clsGameMaster::GetMasterMode() == mode;
}

}  // namespace

void clsCommonSystem::CreateInstance() {
    if (mInstance) return;
    static clsCommonSystem s_instance;
    mInstance = &s_instance;
    CommonSystemInit();
}

// The frame rate is the engine's own fixed 30 steps a second, so there is nothing to set for it here.
void clsCommonSystem::CommonSystemInit() {
    InputTouch::Create();
    MathFunc::Init();
    PlayerStore::Instance->Create();
    PlayerStore::Instance->ClearNotifications();
}

void clsCommonSystem::CommonSystemUpdate() {
    ServiceReplies::Deliver();
    InputTouch::Instance()->Update();
}

// Without the shared windows there is no one to tell of a failed request, so the queue waits for them.
void clsCommonSystem::CommonSystemLateUpdate() {
    if (CommonOverlays* overlays = CommonOverlays::Current()) RequestQueue::Instance->Update(*overlays);
    AnimationFrameCounter::UpdateCounter();
}

// The town screen is missing while its scene loads; the save is written all the same.
void clsCommonSystem::CommonSystemOnApplicationPause(bool pause) {
    if (!pause) {
        PlayerStore::Instance->ClearNotifications();
        if (TutorialFlow::Instance) TutorialFlow::Instance->OnAppricationPauseProc(false);
        if (SortieSelection::Instance) SortieSelection::Instance->OnApplicationPauseProc(false);
        const Ref<BattleController> battle = BattleController::Instance;
        if (battle && battle->IsContinueWindowOpen()) battle->OnContinueWindowPause(false);
        return;
    }
    PlayerStore::Instance->ScheduleNotifications();
    if (IsMode(eMode::Castle)) {
        if (DeckEditor::Instance) DeckEditor::Instance->RevertUnitFilledArray();
        const Ref<TownScreen> town = TownScreen::Instance;
        if (town) town->OnPauseBegin();
        if (town) town->OnBeforeSave(false);
        PlayerStore::Instance->Save();
        if (town) town->OnPauseEnd();
        if (town) town->OnAppricationPauseForCommonManage();
    }
    if (TutorialFlow::Instance) TutorialFlow::Instance->OnAppricationPauseProc(true);
    if (SortieSelection::Instance) SortieSelection::Instance->OnApplicationPauseProc(true);
}

// The save manager writes nothing over a file that it could not load, so a failed start keeps the player's file.
void clsCommonSystem::CommonSystemOnApplicationQuit() {
    if (IsMode(eMode::Battle) && BattleController::Instance) BattleController::Instance->EmptyBattleAtlas();
    if (IsMode(eMode::Castle) && TownScreen::Instance) {
        TownScreen::Instance->OnBeforeSave(true);
        TownScreen::Instance->OnApplicationQuitForCommonManage();
    }
    PlayerStore::Instance->ScheduleNotifications();
    PlayerStore::Instance->Save();
}

}  // namespace tw
