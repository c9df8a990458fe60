#pragma once

#include <memory>

#include "game/master/GearParam.h"

namespace tw {

/// An owned gear together with its table row at its current level: what the enhancement screen, its list and its
/// panels hand each other. The row is null for a gear that the tables lack.
struct GearInfo {
    GearPtr gearData;
    GearParam::Ptr gearParam;

    /// Null for null.
    static std::shared_ptr<GearInfo> Of(const GearPtr& gear);
};

using GearInfoPtr = std::shared_ptr<GearInfo>;

}  // namespace tw
