// A result's scene whose line the navigator speaks in his own window.
#pragma once

#include "game/effects/composite/ResultSceneEffect.h"

namespace tw {

/// Opens, reads and closes the navigator's window for the scene; with no navigator there is no line to wait for.
class NavigatorResultScene : public ResultSceneEffect {
    COMPONENT(NavigatorResultScene, ResultSceneEffect);

protected:
    void OpenSpeech() override;
    bool TakeSpeechEnd() override;
    void CloseSpeech() override;
};

}  // namespace tw
