// Lets the driver look at the town's balloons before any battle or time-limited offer runs: once the town is set up
// it enters a field battle in its first turn and an open raid, lets the town show their balloons, and shows the
// missions balloon counting down a day and more. With `bAskSide` the battle's side is unknown and the server is asked.
#pragma once

#include "engine/Component.h"

namespace tw {

class CastleBalloonPreview : public Component {
    COMPONENT(CastleBalloonPreview, Component);

protected:
    void Update() override;

private:
    void Enter();

    /// The side of the field battle is left unknown, so that the balloon asks the server for it.
    bool m_bAskSide = false;
    bool m_bDone = false;
};

}  // namespace tw
