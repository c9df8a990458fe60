/*
 * Passes the scene's speech hooks on to the shared navigator window, checking on each call that
 * the instance exists, since a scene may run without one.
 */
#include "game/title/NavigatorResultScene.h"

#include "game/title/CharaMessage.h"

namespace tw {

DEFINE_COMPONENT(NavigatorResultScene) {}

void NavigatorResultScene::OpenSpeech() {
    if (CharaMessage::Instance) CharaMessage::Instance->Open();
}

bool NavigatorResultScene::TakeSpeechEnd() {
    return CharaMessage::Instance && CharaMessage::Instance->GetAnswer() == CharaMessage::eAnswer::eEnd;
}

void NavigatorResultScene::CloseSpeech() {
    if (CharaMessage::Instance) CharaMessage::Instance->Close();
}

}  // namespace tw
