// Small pieces with which the composite effects drive the parts they are made of.
#pragma once

#include "game/core/Ranges.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

/// A range that always draws `value`.
inline RangeF Both(float value) {
    return {value, value};
}

}  // namespace tw
