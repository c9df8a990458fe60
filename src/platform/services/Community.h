// The game's official community on the community service.
#pragma once

#include <functional>

namespace tw::Community {

/// Opens the community. The desktop form has none to show, and reports on a later frame that it has closed.
void StartChat(std::function<void()> onClosed = {});

}  // namespace tw::Community
