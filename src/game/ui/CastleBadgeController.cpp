/*
 * Shows a clamped count on a badge and switches the badge's object on or off with it.
 */
#include "game/ui/CastleBadgeController.h"

#include <algorithm>

#include "game/core/clsUiRenderSupport.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(CastleBadgeController) {
    BINDS(m_LabelNum);
}

void CastleBadgeController::SetNum(int i, bool bHide) {
    SetNum(i, "", bHide, MAX_NUM);
}

void CastleBadgeController::SetNum(int i, const std::string& surfix, bool bHide, int maxNum) {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // With a bound of 99, 150 shows 99 and -3 counts as 0.
    const int shown = std::clamp(i, 0, std::max(maxNum, 0));
    if (shown == 0 && bHide) return Hide();
    Disp();
    m_LabelNum->SetText(std::to_string(shown) + surfix);
    clsUiRenderSupport::DispOn(Object());
}

void CastleBadgeController::Disp() {
    Object()->SetActive(true);
}

void CastleBadgeController::Hide() {
    Object()->SetActive(false);
}

}  // namespace tw
