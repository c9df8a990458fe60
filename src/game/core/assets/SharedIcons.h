// The icons that all screens share: the commanders' small ones and the gear's.
#pragma once

namespace tw::SharedIcons {

/// Asks for those whose atlases are not there yet. True when it asked for either.
bool Load();
/// Whether both have finished loading. Once they have, their atlases are built, so that what is filled next shows their
/// pictures; the caller polls this once a frame while it waits. Icons that another screen let go of meanwhile are
/// asked for again, so the wait ends whatever became of the loads that Load found.
bool BuildWhenLoaded();

}  // namespace tw::SharedIcons
