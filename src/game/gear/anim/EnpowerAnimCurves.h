// The timeline of the enhancement presentation that commanders and gear share: when each of its parts shows, how it
// fades, and which sound falls on which frame. Times are seconds of the clip's own clock, each a whole frame at 30
// frames a second stored as a float (frame 130 is 4.3333335), and the comparisons stand exactly as the curves need
// them, so that a part is on for the very frames the clip was drawn for.
#pragma once

#include <array>
#include <vector>

#include "game/ui/DirectionSEManager.h"

namespace tw::EnpowerAnimCurves {

constexpr float FrameSec(int frame) {
    return static_cast<float>(frame) / 30.0f;
}

constexpr int MAX_MATERIALNUM = 10;

constexpr float WHITEPLANE_FADEIN_STARTSEC = FrameSec(97);
constexpr float WHITEPLANE_FADEIN_ENDSEC = FrameSec(99);
constexpr float WHITEPLANE_FADEOUT_STARTSEC = FrameSec(99);
constexpr float WHITEPLANE_FADEOUT_ENDSEC = FrameSec(102);
constexpr float CUTLIGHT_HIDE_SEC = FrameSec(100);
constexpr float ENERGYBALL_DISP_SEC = FrameSec(103);
constexpr float ENERGYBALL_HIDE_SEC = FrameSec(185);
constexpr float ITEMEFF_FADEIN_STARTSEC = FrameSec(109);
constexpr float ITEMEFF_FADEIN_ENDSEC = FrameSec(114);
constexpr float ITEMEFF_FADEOUT_STARTSEC = FrameSec(116);
constexpr float ITEMEFF_FADEOUT_ENDSEC = FrameSec(121);
constexpr float ITEM_FADE_STARTSEC = FrameSec(120);
constexpr float ITEM_FADE_ENDSEC = FrameSec(130);
constexpr float CIRCLE_FADEIN_STARTSEC = FrameSec(121);
constexpr float CIRCLE_FADEIN_ENDSEC = FrameSec(126);
constexpr float CIRCLE_FADEOUT_STARTSEC = FrameSec(134);
constexpr float CIRCLE_FADEOUT_ENDSEC = FrameSec(136);
constexpr float CORE_FADEIN_STARTSEC = FrameSec(123);
constexpr float CORE_FADEIN_ENDSEC = FrameSec(126);
constexpr float CORE_FADEOUT_STARTSEC = FrameSec(130);
constexpr float CORE_FADEOUT_ENDSEC = FrameSec(147);
constexpr float CHARAEFFECT_FADEIN_STARTSEC = FrameSec(152);
constexpr float CHARAEFFECT_FADEIN_ENDSEC = FrameSec(176);
constexpr float CHARAEFFECT_FADEOUT_STARTSEC = FrameSec(180);
constexpr float CHARAEFFECT_FADEOUT_ENDSEC = FrameSec(196);
constexpr float CENTERBALL_FADE_STARTSEC = FrameSec(180);
constexpr float CENTERBALL_FADE_ENDSEC = FrameSec(184);
constexpr float CENTERLINE_DISP_SEC = FrameSec(186);
constexpr float CENTERLINE_HIDE_SEC = FrameSec(230);
/// From here the base shows its final colour: white, or grey while a generation has not gathered its total.
constexpr float ROOT_COLOR_SEC = FrameSec(180);
/// The caption starts this long before the clip's end; the presentation ends this long after it at the earliest.
constexpr float CAPTION_BEFORE_END_SEC = 1.2f;
constexpr float END_AFTER_CLIP_SEC = 1.0f;

/// The window in which each slot's blade trace sweeps across its card.
constexpr std::array<float, MAX_MATERIALNUM> WEAPONTRASE_DISPSEC_ARRAY{
    FrameSec(43), FrameSec(48), FrameSec(52), FrameSec(56), FrameSec(59),
    FrameSec(63), FrameSec(66), FrameSec(68), FrameSec(69), FrameSec(70)};
constexpr std::array<float, MAX_MATERIALNUM> WEAPONTRASE_HIDESEC_ARRAY{
    FrameSec(57), FrameSec(62), FrameSec(66), FrameSec(70), FrameSec(73),
    FrameSec(75), FrameSec(77), FrameSec(78), FrameSec(79), FrameSec(83)};

using SEData = DirectionSEManager::SEData;

/// 1 until START, falling to 0 at END, 0 from END on: the material cards and the centre ball.
float FadeOut(float t, float start, float end);
/// 0, rising over (inStart, inEnd), 1 until outStart, falling over (outStart, outEnd), then 0: card glows, circles,
/// cores and the glow of the base.
float FadeInOut(float t, float inStart, float inEnd, float outStart, float outEnd);
/// A flash that rises and falls at once, with no hold between.
float Flash(float t, float inStart, float inEnd, float outStart, float outEnd);

float ItemAlpha(float t);
float ItemEffAlpha(float t);
float CircleAlpha(float t);
float CoreAlpha(float t);
float CharaEffectAlpha(float t);
float WhitePlaneAlpha(float t);
float CenterBallAlpha(float t);
/// The radial lines blink at 15 Hz: 1 in odd frames of their window, 0 in even ones and outside it.
float CenterLineAlpha(float t);

/// Whether a scroll shows at `t`, and its texture offset along x, from -1 at `disp` to 0 at `hide`.
bool ScrollShown(float t, float disp, float hide);
float ScrollOffset(float t, float disp, float hide);

/// The three cues of each used card or slot (flight, landing, cut, in that order), then the crack, absorption and
/// intense sounds that always play. `flights` gives each slot's flight frame, which differs a little between the
/// commander and the gear presentations.
std::vector<SEData> MakeCueTable(const std::array<int, MAX_MATERIALNUM>& flights);
/// The cues that a presentation with `materialNum` cards plays: cue i when i > 29 or i < 3 × materialNum.
std::vector<SEData> ChooseCues(const std::vector<SEData>& table, int materialNum);

}  // namespace tw::EnpowerAnimCurves
