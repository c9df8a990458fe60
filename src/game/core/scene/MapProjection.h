// The town and the battle show their ground the same way: a map inside a clipping panel, scaled about its origin and
// moved by moving the clip. Both meet the screen through this.
#pragma once

#include "engine/Math.h"

namespace tw {

/// Screen pixels (from the lower left) against points of such a map. The clip's centre is the map point that stands
/// at the screen's centre.
struct MapProjection {
    /// UI units per screen pixel.
    float pixelSize = 1;
    /// The screen's centre in UI units, negated, so that the screen's centre lands on the clip's centre.
    Vector2 origin{0};

    /// Fits the projection to a screen of `screenSize` pixels; called again whenever that size changes.
    void Fit(Vector2 screenSize, float unitsPerPixel) {
        pixelSize = unitsPerPixel;
        origin = -(screenSize * 0.5f) * unitsPerPixel;
    }
    Vector2 ToMap(Vector2 pixel, float scale, Vector4 clip) const {
        return (pixel * pixelSize + origin + Vector2(clip)) / scale;
    }
    Vector2 ToScreen(Vector2 point, float scale, Vector4 clip) const {
        return (point * scale - origin - Vector2(clip)) / pixelSize;
    }
};

}  // namespace tw
