"""The event characters who present the missions of a season in the navigator's place: for each, a bust in five
expressions and a small icon for the mission list. Character 01 is Oichi (お市), the young princess who brings the
battle of the year's end for her elder brother."""
from _look import GOLD, INK, Picture, write

SIZE, ICON = 256, 64
SKIN = "#f6dcc4"
HAIR = ("#2a2430", "#0e0b12")
KIMONO = ("#d8453a", "#a82a24")
COLLAR = "#fbf4df"
OBI = ("#f0cf7a", "#c79a3c")


def bust():
    p = Picture(SIZE, SIZE)
    # The long hair behind the shoulders, then the kimono with its white collar and the obi.
    p.path("M64 96Q60 40 128 34Q196 40 192 96L204 210H52Z", HAIR)
    p.path("M34 256L48 196Q80 170 128 176Q176 170 208 196L222 256Z", KIMONO, stroke=INK, stroke_width=2)
    for x, y in ((70, 222), (186, 226), (98, 244), (160, 240)):
        p.blossom(x, y, 10, "#f7b8c4", GOLD[1])
    p.path("M100 176L128 226L156 176L146 174L128 206L110 174Z", COLLAR, stroke=INK, stroke_width=1.5)
    p.path("M60 246H196V256H60Z", OBI)
    # Neck and face.
    p.path("M114 150H142V180Q128 188 114 180Z", "#e8c2a6")
    p.path("M82 104Q82 56 128 54Q174 56 174 104Q174 150 128 164Q82 150 82 104Z", SKIN, stroke=INK, stroke_width=2)
    # The straight fringe and the side locks of a princess's cut.
    p.path("M80 106Q78 50 128 46Q178 50 176 106L168 78Q150 86 128 84Q106 86 88 78Z", HAIR, stroke=INK,
           stroke_width=1.5)
    p.path("M80 96L76 168L92 164L90 104Z", HAIR)
    p.path("M176 96L180 168L164 164L166 104Z", HAIR)
    # A gold hairpin with a red bead and hanging chains.
    p.path("M166 60L196 40", stroke=GOLD[2], stroke_width=4)
    p.circle(198, 39, 7, "#d8453a", stroke=INK, stroke_width=1.5)
    for dx in (-6, 0, 6):
        p.path(f"M{180 + dx} 52V{70 + abs(dx)}", stroke=GOLD[1], stroke_width=1.5)
    p.ellipse(104, 130, 9, 5, "#f2a0a0", opacity=.5)
    p.ellipse(152, 130, 9, 5, "#f2a0a0", opacity=.5)
    return p


def brows(p, lift):
    for x, sign in ((110, 1), (146, -1)):
        p.path(f"M{x - 8} {90 - lift * sign}Q{x} {86} {x + 8} {90 + lift * sign}", stroke="#2a2430",
               stroke_width=2.5)


def open_eyes(p, size=1.0):
    for x in (110, 146):
        p.ellipse(x, 108, 8 * size, 9 * size, "#fff", stroke=INK, stroke_width=2)
        p.circle(x, 109, 5 * size, "#3a2418")
        p.circle(x + 2, 106, 1.6, "#fff")


def closed_eyes(p, curve):
    for x in (110, 146):
        p.path(f"M{x - 9} 108Q{x} {108 - curve} {x + 9} 108", stroke=INK, stroke_width=2.5)


def mouth(p, outline, fill="none"):
    p.path(outline, fill, stroke=INK, stroke_width=2)


def fun():
    p = bust()
    brows(p, 0)
    open_eyes(p)
    mouth(p, "M120 138Q128 144 136 138")
    return p


def good():
    p = bust()
    brows(p, -2)
    closed_eyes(p, 7)
    mouth(p, "M116 134Q128 150 140 134Z", "#b0403a")
    p.path("M206 120l5-13 5 13-13-8h16Z", GOLD[1], stroke=INK, stroke_width=1)
    return p


def angry():
    p = bust()
    brows(p, 5)
    open_eyes(p, .85)
    mouth(p, "M118 142Q128 134 138 142")
    p.path("M188 70l9-7m-3 12l11-2m-12 7l7 5", stroke="#c4321c", stroke_width=2.5)
    return p


def sad():
    p = bust()
    brows(p, -5)
    closed_eyes(p, -5)
    mouth(p, "M120 142Q128 137 136 142")
    p.path("M156 116q3 8 0 13q-3-5 0-13Z", "#8fc4ee", stroke="#3a6a9a", stroke_width=1)
    return p


def shock():
    p = bust()
    brows(p, -7)
    open_eyes(p, 1.25)
    p.ellipse(128, 142, 6, 8, "#b0403a", stroke=INK, stroke_width=2)
    p.path("M196 58v14M204 62l-5 11M211 70l-8 6", stroke=INK, stroke_width=2.5)
    return p


def icon():
    """The face alone on a round plate, for the mission list."""
    p = Picture(ICON, ICON)
    p.circle(32, 32, 30, GOLD, stroke=INK, stroke_width=1.5)
    p.circle(32, 32, 27, KIMONO)
    p.add("g", "".join(bust().shapes), transform="translate(-16 -10) scale(.375)",
          clip_path=p.define("clipPath", "", '<circle cx="128" cy="112" r="72"/>'))
    return p


write({
    "UI_navi_cha_01_fun": fun(),
    "UI_navi_cha_01_good": good(),
    "UI_navi_cha_01_ang": angry(),
    "UI_navi_cha_01_sad": sad(),
    "UI_navi_cha_01_shork": shock(),
    "UI_navi_cha_01_icon": icon(),
})
