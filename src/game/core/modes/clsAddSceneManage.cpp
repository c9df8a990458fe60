/*
 * Takes a sub-scene screen through opening, running and closing, and copies its move state into
 * mStateMoveNum for the owner to read.
 */
#include "game/core/modes/clsAddSceneManage.h"

#include "game/core/screens/FeatureScreens.h"

namespace tw {

void clsAddSceneManage::OpenScreen(SubSceneScreen& screen) {
    screen.SetActive(true);
    screen.Setup();
}

void clsAddSceneManage::RunScreen(SubSceneScreen& screen) {
    screen.UpdateMain();
    mStateMoveNum = screen.GetMoveState();
}

void clsAddSceneManage::CloseScreen(SubSceneScreen& screen) {
    screen.Delete();
    screen.SetActive(false);
}

void clsAddSceneManage::EndOpenScreen(SubSceneScreen* screen) {
    if (mInitializeFlag && screen) screen->EndFlows();
    // Runs even when no screen was open.
    ManageDelete();
}

}  // namespace tw
