// The icons that lists of players show in their rows: each lord's commander and the gear of his helpers.
#pragma once

namespace tw::RowIcons {

/// Whether the commander and gear icons have finished loading. Once they have, their atlases are built, so that the
/// rows filled next show their pictures; the caller polls this once a frame while it waits.
bool BuildWhenLoaded();

}  // namespace tw::RowIcons
