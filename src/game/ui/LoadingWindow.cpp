#include "game/ui/LoadingWindow.h"

namespace tw {

DEFINE_COMPONENT(LoadingWindow) {}

}  // namespace tw
