#pragma once

#include <array>
#include <cmath>
#include <string>

#include "game/master/CardParam.h"

namespace tw {

/// What the commander icons share.
struct UnitUtil {
    /// The job marks, by the high flag (aroused, or above SSR) and then by job. Archer and lancer use each other's
    /// frame numbers; the assets are named so.
    static constexpr std::array<std::array<const char*, 6>, 2> JOB_ICON_NAME{{
        {"UI_iconframe_01_00a", "UI_iconframe_00_00a", "UI_iconframe_02_00a", "UI_iconframe_03_00a",
         "UI_iconframe_04_00a", "UI_iconframe_05_00a"},
        {"UI_iconframe_01_00b", "UI_iconframe_00_00b", "UI_iconframe_02_00b", "UI_iconframe_03_00b",
         "UI_iconframe_04_00b", "UI_iconframe_05_00b"},
    }};

    /// The job mark of a job; empty for a job outside archer to gun cavalry, which shows none.
    static std::string JobIconName(int job, bool high) {
        if (job < 0 || job >= static_cast<int>(JOB_ICON_NAME[0].size())) return {};
        return JOB_ICON_NAME[high ? 1 : 0][job];
    }

    /// How bright a blinking job mark is at a moment: a slow pulse between full and a third, once a second.
    static float BlinkStrength(float seconds) {
        constexpr float kTurn = 6.2832f;
        constexpr float kLow = 0.35f;
        const float phase = 0.5f + 0.5f * std::cos(seconds * kTurn);
        return kLow + (1 - kLow) * phase;
    }

    static constexpr const auto& RARITY_NAME = CardParam::RARITY_NAME;

    /// The rarity's name, followed by "+" for an aroused commander; empty for a rarity without a name.
    static std::string RarityName(int rarity, int arousal) { return CardParam::RarityName(rarity, arousal); }
};

}  // namespace tw
