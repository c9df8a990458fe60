/*
 * Builds a banner's zero-based sprite name: number 1 ends in "0000".
 */
#include "game/ui/BannerStrip.h"

#include <fmt/format.h>

namespace tw {

std::string BannerStrip::SpriteNameOf(const std::string& bundle, int number) {
    return fmt::format("{}{:04}", bundle, number - 1);
}

}  // namespace tw
