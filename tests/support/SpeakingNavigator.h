// The navigator of the shared overlays saying a line, for tests of what stands beside his speech box.
#pragma once

#include <string>

#include "engine/World.h"
#include "game/title/CharaMessage.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {

/// Has the navigator say `text` and gives his speech box's place on the screen once his window stands open.
inline Rect SpeechBoxSaying(Driving& driving, const std::string& text) {
    CharaMessage& navigator = *CharaMessage::Instance;
    navigator.SetUp(text, CharaMessage::eEmission::eNormal, false);
    navigator.Open();
    for (int i = 0; i < 60 && navigator.GetWindowState() != CommonWindowController::eWindowState::eOpen; ++i)
        driving.Frames();
    return World::Find("SpeechBox")->GetComponent<Sprite>()->ScreenRect();
}

}  // namespace tw
