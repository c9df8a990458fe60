#include "game/battle/playback/GenericSteps.h"

#include "engine/Time.h"

namespace tw {

void PROC_WaitTime::ExecLocal() {
    m_cnt += Time::Delta();
}

}  // namespace tw
