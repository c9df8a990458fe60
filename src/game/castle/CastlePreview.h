#pragma once

#include "engine/Component.h"

namespace tw {

/// Lets the driver look at the town before the title has logged in: it fetches the master data, which the town needs
/// and which the login would otherwise have brought, and may fix the time of day and show the showcase town. Only
/// the preview scenes hold it.
class CastlePreview : public Component {
    COMPONENT(CastlePreview, Component);

public:
    enum class eLook { Clock, Day, Night };

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowShowcase();

    eLook m_Look = eLook::Clock;
    bool m_bShowcase = false;
    bool m_bShowcaseDone = false;
};

ENUM_NAMES(CastlePreview::eLook, Clock, Day, Night);

}  // namespace tw
