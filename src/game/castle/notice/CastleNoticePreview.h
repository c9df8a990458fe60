// Lets the driver bring about the town's notices that the local server has no way to cause: once the town is set up,
// it puts into the session what a notice reports (substitute battles and gacha points from allies in the login
// reply, commanders levelled up on expeditions, buildings opened by a speciality or through allies and closed when
// the allies go, the united sieges opened, the build bonus due), and the town's own
// flow then plays the notice as it would after a login.
#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class CastleNoticePreview : public Component {
    COMPONENT(CastleNoticePreview, Component);

protected:
    void Update() override;

private:
    /// "login", "cards", "speciality", "friends", "friendsGone", "raid" or "build".
    std::string m_Notice;
    bool m_bDone = false;
};

}  // namespace tw
