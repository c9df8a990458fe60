#pragma once

#include "game/castle/hud/CastleTimeLimitBalloon.h"

namespace tw {

class Sprite;

/// The balloon over the missions button: how long the time-limited mission that ends first still runs.
class CastleQuestBalloonController : public CastleTimeLimitBalloon {
    COMPONENT(CastleQuestBalloonController, CastleTimeLimitBalloon);

protected:
    std::optional<DateTime> FindLimitTime() const override;

private:
    Ref<Sprite> m_SpriteBack;
    Ref<Label> m_LabelTitle;
};

}  // namespace tw
