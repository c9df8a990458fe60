#pragma once

namespace tw {

class Pilot;

/// A balloon that a touch on another lord's row of a battle result's ranking opened stands over the whole result, and
/// a touch anywhere beside it closes it, as a player closes it: here at a corner of the screen that the balloon leaves
/// free. While it opens or closes it is left to settle, for a touch at the corner once it has gone would reach the
/// result. Returns whether a balloon stands there, so that the caller lets a frame pass instead of going on.
bool CloseRankingBalloon(Pilot& pilot);

}  // namespace tw
