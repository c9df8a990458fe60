#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tw {

/// The known name that a misspelt one most likely meant, ignoring case and a leading "m_"; the empty text when none
/// is close enough.
std::string NearestName(std::string_view name, std::span<const std::string> known);

/// " (did you mean x?)", or nothing.
std::string DidYouMean(std::string_view name, std::span<const std::string> known);

}  // namespace tw
