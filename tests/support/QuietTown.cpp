#include "support/QuietTown.h"

namespace tw {

DEFINE_COMPONENT(QuietTown) {}

}  // namespace tw
