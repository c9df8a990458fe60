#include "widgets/ChildCulling.h"

namespace tw {

DEFINE_COMPONENT(ChildCulling) {}

}  // namespace tw
