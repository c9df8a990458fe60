// Lets the driver bring about the town's notices that the local server has no way to cause: once the town is set up,
// it puts into the session what a notice reports, and the town's own flow then plays the notice as it would. "loginDay"
// makes the day's first login over again: the news, the bonus, the income of the lord's specialities, and then his
// substitute battles, the gacha points that his allies earned him and commanders who rose. The others bring
// commanders levelled up on expeditions, buildings opened by specialities or through allies and closed as the allies
// go, the united sieges opened, and the build bonus.
#pragma once

#include <string>

#include "engine/Component.h"
#include "game/api/PlayerApi.h"

namespace tw {

class CastleNoticePreview : public Component {
    COMPONENT(CastleNoticePreview, Component);

protected:
    void Update() override;

private:
    void AwaitLoginBonus(RDHPlayerLogin& login);

    /// "loginDay", "cards", "speciality", "friends", "friendsGone", "raid" or "build".
    std::string m_Notice;
    bool m_bDone = false;
    bool m_bAwaitingBonus = false;
};

}  // namespace tw
