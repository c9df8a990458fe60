#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace tw {

/// The arrows around a building that is being moved: four groups at the corners of its footprint, spaced for its size.
class CastleBuildingArrowController : public Component {
    COMPONENT(CastleBuildingArrowController, Component);

public:
    static constexpr int SIZE_COUNT = 4;
    /// Local positions of each group by building size 1 to 4.
    static constexpr std::array<Vector3, SIZE_COUNT> POS_NORMAL_LT = {Vector3(-21, 20, 0), Vector3(-36, 32, 0),
                                                                      Vector3(-45, 44, 0), Vector3(-48, 57, 0)};
    static constexpr std::array<Vector3, SIZE_COUNT> POS_NORMAL_LB = {Vector3(-20, -2, 0), Vector3(-32, 2, 0),
                                                                      Vector3(-39, 6, 0), Vector3(-42, 12, 0)};
    static constexpr std::array<Vector3, SIZE_COUNT> POS_NORMAL_RT = {Vector3(19, 20, 0), Vector3(23, 33, 0),
                                                                      Vector3(27, 43, 0), Vector3(41, 56, 0)};
    static constexpr std::array<Vector3, SIZE_COUNT> POS_NORMAL_RB = {Vector3(23, -2, 0), Vector3(31, 2, 0),
                                                                      Vector3(36, 6, 0), Vector3(50, 10, 0)};

    /// Moves the set to the building's local position, at depth 0.
    void SetPos(Vector3 localPos);
    /// Spaces the groups for a footprint of `size` cells a side; sizes outside 1 to 4 are clamped.
    void SetSize(int size);
    void Disp();
    void Hide();

private:
    Ref<SceneObject> m_RootObjectLT;
    Ref<SceneObject> m_RootObjectLB;
    Ref<SceneObject> m_RootObjectRT;
    Ref<SceneObject> m_RootObjectRB;
};

}  // namespace tw
