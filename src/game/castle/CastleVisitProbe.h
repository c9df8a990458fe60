#pragma once

#include "engine/Component.h"

namespace tw {

/// Lets the driver visit a town from the town screen once the town is idle, as the ally list would: the lord's own, or
/// another lord's by id.
/// With `bBreak` set, the server (in its test mode) first cuts the town record short, as a damaged client would. Only
/// test scenes hold it.
class CastleVisitProbe : public Component {
    COMPONENT(CastleVisitProbe, Component);

protected:
    void Update() override;

private:
    bool m_bSent = false;
    /// Without it the town is visited as it stands.
    bool m_bBreak = true;
    /// Another lord to visit instead of the lord's own town; 0 for none.
    int m_PlayerId = 0;
};

}  // namespace tw
