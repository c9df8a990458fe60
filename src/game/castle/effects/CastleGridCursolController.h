#pragma once

#include "game/core/scene/GridableObject.h"

namespace tw {

/// A one-cell marker on the town grid that forwards its taps to the town screen, which opens the shop list there.
class CastleGridCursolController : public GridableObject {
    COMPONENT(CastleGridCursolController, GridableObject);

public:
    /// The depth of the marker above the town.
    static constexpr float CURSOL_Z = -60;
    /// The object that receives the marker's taps.
    static constexpr const char* TAP_RECEIVER = "CastleMainUI";

    void AfterSetUp(int id, int gridNum) override;
    void SetGridPos(GridCell gridPos) override;
};

}  // namespace tw
