#pragma once

#include <stdexcept>

namespace tw {

/// A step of a script or a test that could not be played, with what went wrong in the player's terms.
class PilotError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace tw
