#pragma once

#include <string>

#include "engine/Math.h"

namespace tw {

/// The strip of banners that slides sideways, one banner in view and a mark for each page under it, as the town's
/// banner and the siege table's show it.
struct BannerStrip {
    /// The built-in banner, shown while the banners' atlas is missing.
    static constexpr const char* FREE_BANNER_SPRITE_NAME = "castle_banner_0000a";
    static constexpr const char* TEXTURE_NAME_PAGE_ON = "UI_main_window_page_00";
    static constexpr const char* TEXTURE_NAME_PAGE_OFF = "UI_main_window_page_01";
    static constexpr Vector3 POS_BANNER_BASE{-820, 0, 0};
    static constexpr Vector3 MOVE_BANNER_SCROLL{410, 0, 0};
    static constexpr Vector3 POS_PAGE_BASE{0, 0, 0};
    static constexpr Vector3 OFFSET_PAGE{-10, 0, 0};
    static constexpr float SEC_BANNER_MOVE = 0.2f;
    /// The sprite of the strip that shows the current banner; those after it show the following banners.
    static constexpr int CENTRE_SPRITE = 2;

    /// The index `step` banners on from `index`, round the list of `count`.
    static int Wrap(int index, int step, int count) {
        return count <= 0 ? 0 : ((index + step) % count + count) % count;
    }
    /// The picture of a banner in the atlas of `bundle`: the bundle's name and the number less one, in four digits.
    static std::string SpriteNameOf(const std::string& bundle, int number);
};

}  // namespace tw
