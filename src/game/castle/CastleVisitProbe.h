#pragma once

#include "engine/Component.h"

namespace tw {

/// Lets the driver visit a town whose record a damaged client wrote: in the game's test mode it has the server cut the
/// lord's own town record short and then, once the town is idle, visits that town from the town screen, as the ally
/// list would. Only a test scene holds it.
class CastleVisitProbe : public Component {
    COMPONENT(CastleVisitProbe, Component);

protected:
    void Update() override;

private:
    bool m_bSent = false;
};

}  // namespace tw
