/*
 * Binds the balloon's layout parts and keeps its object inactive: Setup and Disp in the header
 * both end in Hide.
 */
#include "game/castle/hud/CastleTraderBalloonController.h"

#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(CastleTraderBalloonController) {
    BINDS(m_SpriteBack, m_LabelTitle, m_HourObject, m_LabelHourNum, m_LabelHour, m_MinObject, m_LabelMinNum,
          m_LabelSecNum);
}

void CastleTraderBalloonController::Hide() {
    Object()->SetActive(false);
}

}  // namespace tw
