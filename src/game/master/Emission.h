#pragma once

namespace tw {

/// The navigator's expression, wherever she speaks.
enum class eEmission { eNone = -1, eNormal, eHappy, eAngry, eSad, eJoy, eSuprise };

}  // namespace tw
