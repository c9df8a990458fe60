// Small pieces with which the composite effects drive the parts they are made of.
#pragma once

#include "game/core/Ranges.h"

namespace tw {

/// A range that always draws `value`.
inline RangeF Both(float value) {
    return {value, value};
}

/// Steps each part in the order given; whether any of them is still alive afterwards.
template <class... Parts>
bool UpdateParts(Parts&... parts) {
    bool living = false;
    ((parts.Update(), living = parts.IsAlive() || living), ...);
    return living;
}

template <class... Parts>
void KillParts(Parts&... parts) {
    (parts.Kill(), ...);
}

template <class... Parts>
void DestParts(Parts&... parts) {
    (parts.Dest(), ...);
}

}  // namespace tw
