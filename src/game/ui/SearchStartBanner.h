// The scroll that names the search and the route on which a deck sets out, over the navigator's question whether it
// should go.
#pragma once

namespace tw::SearchStartBanner {

/// Unrolls the scroll for route `route` (from 0) of search `searchID` and pauses it there, on the front layer: its
/// answer ePauseOn tells that it stands unrolled.
void Play(int searchID, int route);
/// Lets the paused scroll go: it rolls up where it stands unrolled, and ends at once otherwise.
void Release();

}  // namespace tw::SearchStartBanner
