#pragma once

#include <string>

#include "game/api/Result.h"

namespace tw::eResultExtension {

/// What the player is told of a result code, with "<br>" for line breaks. A code without a name has a text too.
std::string getString(GameServer::eResult result);
/// The same with line feeds, ready for a window.
std::string ToMessageString(GameServer::eResult result);
/// That text with the question whether to try again under it, for a window that offers a retry.
std::string ToRetryQuestion(GameServer::eResult result);
/// Nothing: the released game tells developers no more than players.
std::string ToDebugString(GameServer::eResult result);

}  // namespace tw::eResultExtension
