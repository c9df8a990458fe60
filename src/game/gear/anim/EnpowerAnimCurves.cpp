/*
 * Turns the clip's time into opacities, blink states and scroll offsets, and builds the list of
 * sound cues. The curves keep no state and depend only on their arguments, so they can be
 * evaluated for any time in any order. The named curves feed their own frame bounds into three
 * shared shapes. MakeCueTable and ChooseCues are tied together by the order of the table, which
 * ChooseCues filters by index.
 */
#include "game/gear/anim/EnpowerAnimCurves.h"

#include <cmath>

namespace tw::EnpowerAnimCurves {

namespace {

/// The landing frame of each slot's card, and the frame of its cut, which falls on its blade trace's first frame.
constexpr std::array<int, MAX_MATERIALNUM> kLandingFrames{15, 28, 42, 50, 56, 61, 64, 67, 70, 73};
constexpr std::array<int, MAX_MATERIALNUM> kCuttingFrames{43, 48, 52, 56, 59, 63, 66, 68, 69, 70};

}  // namespace

// For the material cards, which fade over frames 120 to 130, frame 125 gives about 0.5. The start
// itself still gives 1 and the end gives 0.
float FadeOut(float t, float start, float end) {
    if (start < t && t < end) return (end - t) / (end - start);
    if (t >= end) return 0;
    return 1;
}

// The circle rises over frames 121 to 126, so frame 123 gives about 0.4; it falls over 134 to 136,
// so frame 135 gives about 0.5.
float FadeInOut(float t, float inStart, float inEnd, float outStart, float outEnd) {
    if (inStart < t && t < inEnd) return (t - inStart) / (inEnd - inStart);
    if (inEnd <= t && t < outStart) return 1;
    if (outStart < t && t < outEnd) return (outEnd - t) / (outEnd - outStart);
    return 0;
}

// The white plane rises over frames 97 to 99 and falls over 99 to 102: frame 98 gives about 0.5,
// frame 100 about 0.67 and frame 101 about 0.33.
float Flash(float t, float inStart, float inEnd, float outStart, float outEnd) {
    if (inStart < t && t < inEnd) return (t - inStart) / (inEnd - inStart);
    if (outStart < t && t < outEnd) return (outEnd - t) / (outEnd - outStart);
    return 0;
}

float ItemAlpha(float t) {
    return FadeOut(t, ITEM_FADE_STARTSEC, ITEM_FADE_ENDSEC);
}

float ItemEffAlpha(float t) {
    return FadeInOut(t, ITEMEFF_FADEIN_STARTSEC, ITEMEFF_FADEIN_ENDSEC, ITEMEFF_FADEOUT_STARTSEC,
                     ITEMEFF_FADEOUT_ENDSEC);
}

float CircleAlpha(float t) {
    return FadeInOut(t, CIRCLE_FADEIN_STARTSEC, CIRCLE_FADEIN_ENDSEC, CIRCLE_FADEOUT_STARTSEC, CIRCLE_FADEOUT_ENDSEC);
}

float CoreAlpha(float t) {
    return FadeInOut(t, CORE_FADEIN_STARTSEC, CORE_FADEIN_ENDSEC, CORE_FADEOUT_STARTSEC, CORE_FADEOUT_ENDSEC);
}

float CharaEffectAlpha(float t) {
    return FadeInOut(t, CHARAEFFECT_FADEIN_STARTSEC, CHARAEFFECT_FADEIN_ENDSEC, CHARAEFFECT_FADEOUT_STARTSEC,
                     CHARAEFFECT_FADEOUT_ENDSEC);
}

float WhitePlaneAlpha(float t) {
    return Flash(t, WHITEPLANE_FADEIN_STARTSEC, WHITEPLANE_FADEIN_ENDSEC, WHITEPLANE_FADEOUT_STARTSEC,
                 WHITEPLANE_FADEOUT_ENDSEC);
}

float CenterBallAlpha(float t) {
    return FadeOut(t, CENTERBALL_FADE_STARTSEC, CENTERBALL_FADE_ENDSEC);
}

float CenterLineAlpha(float t) {
    if (!(CENTERLINE_DISP_SEC < t && t < CENTERLINE_HIDE_SEC)) return 0;
    // The time is cut down to a whole frame and its parity decides: 187.5 frames count as 187 and
    // give 1, 188.5 count as 188 and give 0.
    return static_cast<float>(static_cast<int>(t * 30.0f) % 2);
}

bool ScrollShown(float t, float disp, float hide) {
    return disp <= t && t <= hide;
}

// The result is not clamped, so it is meaningful only while ScrollShown holds for the same bounds.
// Halfway through it is -0.5; equal bounds would divide by zero.
float ScrollOffset(float t, float disp, float hide) {
    return -1.0f + (t - disp) / (hide - disp);
}

std::vector<SEData> MakeCueTable(const std::array<int, MAX_MATERIALNUM>& flights) {
    std::vector<SEData> table;
    // Slot s fills indices 3s to 3s + 2, so ten slots take 0 to 29 and the closing sounds 30 to
    // 32. ChooseCues relies on this layout. The table is not sorted by time: the cut of slot 0 at
    // frame 43 stands before the landing of slot 1 at frame 28.
    for (int slot = 0; slot < MAX_MATERIALNUM; ++slot) {
        table.emplace_back(SoundManager::eSE::eEnpower_Card_Flying, FrameSec(flights[slot]));
        table.emplace_back(SoundManager::eSE::eEnpower_Card_Landing, FrameSec(kLandingFrames[slot]));
        table.emplace_back(SoundManager::eSE::eEnpower_Cutting, FrameSec(kCuttingFrames[slot]));
    }
    table.emplace_back(SoundManager::eSE::eEnpower_Crack, FrameSec(90));
    table.emplace_back(SoundManager::eSE::eEnpower_Absorption, FrameSec(103));
    table.emplace_back(SoundManager::eSE::eEnpower_Intence, FrameSec(186));
    return table;
}

std::vector<SEData> ChooseCues(const std::vector<SEData>& table, int materialNum) {
    std::vector<SEData> chosen;
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        // With 4 cards, cues 0 to 11 and 30 to 32 remain, 15 in all; with none, only the three
        // closing sounds do.
        if (i > 29 || i < 3 * materialNum) chosen.push_back(table[i]);
    }
    return chosen;
}

}  // namespace tw::EnpowerAnimCurves
