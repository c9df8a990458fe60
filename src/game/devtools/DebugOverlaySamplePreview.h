// The developers' overlays at work, for the driver and the tests: it writes the frame count, the process's memory
// peaks and the time of its own step into the text box, line by line by id.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "game/devtools/DebugTools.h"

namespace tw {

class DebugOverlaySamplePreview : public Component {
    COMPONENT(DebugOverlaySamplePreview, Component);

protected:
    void Update() override;

private:
    DebugMemoryChecker m_memory;
    DebugMeasureProcessTime m_watch{false};
    int m_frames = 0;
};

}  // namespace tw
