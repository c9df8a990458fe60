#pragma once

#include <vector>

#include "game/api/Request.h"

namespace tw::GameServer {

/// For every endpoint, a request whose fields all have their default values.
const std::vector<WWWReq>& Catalogue();

}  // namespace tw::GameServer
