/*
 * Places, spaces and switches the arrow groups around a building. SetPos moves the whole set,
 * while SetSize moves the four groups inside it, so the two can be called in either order.
 */
#include "game/castle/effects/CastleBuildingArrowController.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingArrowController) {
    BINDS(m_RootObjectLT, m_RootObjectLB, m_RootObjectRT, m_RootObjectRB);
}

void CastleBuildingArrowController::SetPos(Vector3 localPos) {
    Object()->SetLocalPosition({localPos.x, localPos.y, 0});
}

void CastleBuildingArrowController::SetSize(int size) {
    // Sizes 1 to 4 become indexes 0 to 3; a size of 6 is clamped to 4 and puts the LT group at
    // (-48, 57).
    const size_t index = static_cast<size_t>(std::clamp(size, 1, SIZE_COUNT) - 1);
    const std::pair<const Ref<SceneObject>&, const std::array<Vector3, SIZE_COUNT>&> groups[] = {
        {m_RootObjectLT, POS_NORMAL_LT},
        {m_RootObjectLB, POS_NORMAL_LB},
        {m_RootObjectRT, POS_NORMAL_RT},
        {m_RootObjectRB, POS_NORMAL_RB},
    };
    for (const auto& [group, positions] : groups) {
        if (group) group->SetLocalPosition(positions[index]);
    }
}

void CastleBuildingArrowController::Disp() {
    Object()->SetActive(true);
}

void CastleBuildingArrowController::Hide() {
    Object()->SetActive(false);
}

}  // namespace tw
