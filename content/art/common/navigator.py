"""The navigator, an old retainer: one figure in five expressions, and the open eyes of the plain one."""
from _look import INK, Picture, write

GOLD = "#e2c170"
INDIGO = "#263a70"
SKIN = "#f1d3b0"
SKIN_SHADE = "#d9b08a"
HAIR = "#e9e6de"
ROBE = "#27345f"
ROBE_DARK = "#18213f"
KATAGINU = "#3c4f86"
WIDTH, HEIGHT = 300, 360


def body():
    p = Picture(WIDTH, HEIGHT)
    # Winged shoulders of the ceremonial vest, then the robe and the collar.
    p.path("M20 360L34 250Q60 214 112 206H188Q240 214 266 250L280 360Z", ROBE_DARK)
    p.path("M6 246L110 212L150 250L190 212L294 246L272 278L188 250L150 300L112 250L28 278Z", KATAGINU,
           stroke=INK, stroke_width=2)
    p.path("M112 212L150 300L188 212L172 206L150 262L128 206Z", "#f6f0e2", stroke=INK, stroke_width=1.5)
    p.path("M40 360L60 282Q100 300 128 300L150 330L172 300Q200 300 240 282L260 360Z", ROBE)
    for x in (86, 214):
        p.circle(x, 262, 11, GOLD, stroke=INK, stroke_width=1.5)
        p.circle(x, 262, 5, INDIGO)
    # Neck, ears and head.
    p.path("M128 178H172V214Q150 226 128 214Z", SKIN_SHADE)
    p.ellipse(92, 128, 13, 20, SKIN, stroke=INK, stroke_width=1.5)
    p.ellipse(208, 128, 13, 20, SKIN, stroke=INK, stroke_width=1.5)
    p.path("M94 112Q94 50 150 48Q206 50 206 112Q206 176 150 190Q94 176 94 112Z", SKIN, stroke=INK, stroke_width=2)
    # The shaved crown, the grey sides and the topknot.
    p.path("M98 104Q104 56 150 52Q196 56 202 104Q190 82 150 80Q110 82 98 104Z", "#f7e2c8")
    p.path("M94 116Q90 88 104 76L110 120Z", HAIR, stroke=INK, stroke_width=1.2)
    p.path("M206 116Q210 88 196 76L190 120Z", HAIR, stroke=INK, stroke_width=1.2)
    p.path("M140 54Q150 22 164 30Q158 42 160 54Z", HAIR, stroke=INK, stroke_width=1.5)
    # Nose, cheeks and the long white beard.
    p.path("M150 118Q144 138 146 146Q152 150 158 146", stroke="#b07c5a", stroke_width=2.5)
    p.ellipse(118, 148, 10, 6, "#f0a890", opacity=.5)
    p.ellipse(182, 148, 10, 6, "#f0a890", opacity=.5)
    p.path("M108 156Q118 190 150 232Q182 190 192 156Q172 172 150 170Q128 172 108 156Z", HAIR, stroke=INK,
           stroke_width=1.5)
    p.path("M126 160Q138 154 150 160Q162 154 174 160Q162 166 150 164Q138 166 126 160Z", HAIR, stroke=INK,
           stroke_width=1.2)
    return p


def brows(p, inner, outer):
    """White eyebrows; `inner` and `outer` move their ends up (negative) or down."""
    p.path(f"M108 {100 + outer}Q122 {92 + (inner + outer) / 2} 138 {98 + inner}", stroke=HAIR, stroke_width=7)
    p.path(f"M192 {100 + outer}Q178 {92 + (inner + outer) / 2} 162 {98 + inner}", stroke=HAIR, stroke_width=7)
    p.path(f"M108 {100 + outer}Q122 {92 + (inner + outer) / 2} 138 {98 + inner}", stroke=INK, stroke_width=1,
           opacity=.5)
    p.path(f"M192 {100 + outer}Q178 {92 + (inner + outer) / 2} 162 {98 + inner}", stroke=INK, stroke_width=1,
           opacity=.5)


def closed_eyes(p, curve):
    """Eyes closed into arcs: a smile bends them up, a sigh down."""
    for x in (124, 176):
        p.path(f"M{x - 11} 118Q{x} {118 - curve} {x + 11} 118", stroke=INK, stroke_width=3)


def round_eyes(p, size):
    for x in (124, 176):
        p.ellipse(x, 118, size, size * 1.15, "#fff", stroke=INK, stroke_width=2)
        p.circle(x, 119, size * .5, INK)


def mouth(p, outline, fill="none"):
    p.path(outline, fill, stroke=INK, stroke_width=2.5)


def fun():
    p = body()
    brows(p, 0, 2)
    closed_eyes(p, 8)
    mouth(p, "M138 172Q150 182 162 172", "#7a2a22")
    return p


def angry():
    p = body()
    brows(p, 8, -8)
    for x, tilt in ((124, 4), (176, -4)):
        p.path(f"M{x - 11} {114 - tilt}L{x + 11} {114 + tilt}", stroke=INK, stroke_width=3)
        p.circle(x, 121, 4, INK)
    mouth(p, "M136 180Q150 170 164 180", "#7a2a22")
    p.path("M214 70l10-8m-4 14l12-2m-14 8l8 6", stroke="#c4321c", stroke_width=3)
    return p


def sad():
    p = body()
    brows(p, -8, 6)
    closed_eyes(p, -6)
    mouth(p, "M140 178Q150 172 160 178")
    p.path("M190 126q4 10 0 16q-4-6 0-16Z", "#8fc4ee", stroke="#3a6a9a", stroke_width=1)
    return p


def good():
    p = body()
    brows(p, -4, -2)
    closed_eyes(p, 10)
    mouth(p, "M134 168Q150 190 166 168Z", "#7a2a22")
    p.path("M228 190l6-16 6 16-16-10h20Z", GOLD, stroke=INK, stroke_width=1)
    return p


def shock():
    p = body()
    brows(p, -10, -12)
    round_eyes(p, 9)
    p.ellipse(150, 176, 8, 10, "#7a2a22", stroke=INK, stroke_width=2.5)
    p.path("M226 60v18M236 64l-6 14M244 74l-10 8", stroke=INK, stroke_width=3)
    return p


# The speech window stands the eye overlay this far above the figure, so its eyes are drawn that much lower.
EYES_BELOW = 128


def eyes():
    """The open eyes that turn the smiling face into the plain one."""
    p = Picture(WIDTH, HEIGHT)
    for x in (124, 176):
        p.ellipse(x, 118 + EYES_BELOW, 12, 8, SKIN)
        p.ellipse(x, 119 + EYES_BELOW, 8, 6, "#fff", stroke=INK, stroke_width=2)
        p.circle(x, 119 + EYES_BELOW, 3.5, INK)
    return p


write({
    "UI_navi_cha_00_fun": fun(),
    "UI_navi_cha_00_ang": angry(),
    "UI_navi_cha_00_sad": sad(),
    "UI_navi_cha_00_good": good(),
    "UI_navi_cha_00_shork": shock(),
    "UI_navi_cha_00_eye": eyes(),
})
