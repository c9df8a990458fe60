"""The icons of the five currencies."""
from _look import VERMILION, Picture, write

EDGE = {"stroke": "#2a1a08", "stroke_width": 2}
BRIGHT_GOLD = ("#fff3b0", "#f2c644", "#c48a1c")


def sparkle(p, x, y, size):
    return p.path(f"M{x} {y - size}Q{x} {y} {x + size} {y}Q{x} {y} {x} {y + size}Q{x} {y} {x - size} {y}"
                  f"Q{x} {y} {x} {y - size}Z", "#fff")


def coin():
    """An oval gold piece with its hammer marks and seals."""
    p = Picture(64, 64)
    tilt = {"transform": "rotate(18 32 32)"}
    p.add("rect", x=15, y=4, width=38, height=57, rx=19, ry=22, fill="#9a6812", **EDGE, **tilt)
    p.add("rect", x=12.5, y=3, width=38, height=57, rx=19, ry=22, fill=BRIGHT_GOLD, **EDGE, **tilt)
    for y in range(13, 54, 5):
        half = 16 - abs(y - 32) ** 2 / 75
        p.path(f"M{31.5 - half:.1f} {y}h{2 * half:.1f}", stroke="#a87414", stroke_opacity=.55, **tilt)
    p.add("rect", x=22.5, y=21, width=18, height=21, rx=2, fill="#fbe488", stroke="#8a5a10", **tilt)
    p.brush("両", 31.5, 37.5, 17, "#4a2c06", stroke="#4a2c06", stroke_width=.7, **tilt)
    return sparkle(p, 47, 12, 7)


def rice():
    """A straw bale, bound with rope."""
    p = Picture(64, 64)
    p.path("M18 14Q34 8 49 12Q61 16 61 31Q61 46 49 50Q34 56 18 54Z", ("#f4e0a0", "#d6b25e", "#9a7430"), **EDGE)
    for y in (19, 26, 33, 40, 47):
        p.path(f"M26 {y}Q42 {y - 2} 57 {y * .8 + 5:.0f}", stroke="#8a6424", stroke_opacity=.5)
    for rope in ("M30 11Q42 31 31 54", "M44 11Q56 30 45 51"):
        p.path(rope, stroke="#3a240c", stroke_width=5).path(rope, stroke="#b5482a", stroke_width=3)
    p.ellipse(18, 34, 15, 20, ("#fbf0c4", "#dcbc70"), **EDGE).ellipse(18, 34, 11.5, 16, stroke="#a07c38")
    return p.brush("米", 18, 41, 20, "#3a240c", stroke="#3a240c", stroke_width=.8)


def gem():
    """A flaming jewel on a gold stand."""
    p = Picture(64, 64)
    p.path("M15 60L20 50H44L49 60Z", BRIGHT_GOLD, **EDGE)
    p.path("M32 2Q35 10 44 15A21.5 21.5 0 1 1 20 15Q29 10 32 2Z",
           p.radial(("#ffe4fb", "#e668d4", "#9426b0", "#48126e"), 'cx=".38" cy=".42" r=".7"'), **EDGE)
    p.path("M20 47Q33 56 46 43", stroke="#ffb8f4", stroke_opacity=.7, stroke_width=2.5)
    p.ellipse(23, 26, 4, 7, "#fff", opacity=.8, transform="rotate(35 23 26)")
    return sparkle(p, 50, 15, 8)


def gold():
    """Three stacked ingots."""
    p = Picture(64, 64)
    for x, y in ((2, 34), (31, 34), (16.5, 13)):
        place = {"transform": f"translate({x} {y})"}
        p.path("M7 0H24L27 7L31 23H0L4 7Z", ("#ffe070", "#e8ac28", "#b47412"), **EDGE, **place)
        p.path("M7.6 1.2H23.4L25.8 7H5.2Z", "#fff8cc", **place)
        p.path("M15.5 10.5L20 15L15.5 19.5L11 15Z", stroke="#8a5410", stroke_width=1.3, **place)
    return sparkle(p, 47, 14, 8)


def gacha_point():
    """A lacquer token with a plum crest."""
    p = Picture(64, 64)
    p.circle(32, 32, 28, BRIGHT_GOLD, **EDGE).circle(32, 32, 23, VERMILION, stroke="#5a140c", stroke_width=1.2)
    return p.blossom(32, 32.5, 18, "#fff3cf", "#e0a428")


write({
    "icon_coin": coin(),
    "icon_rice": rice(),
    "icon_gem": gem(),
    "icon_gold": gold(),
    "icon_point": gacha_point(),

    # Code asks for these by name.
    "UI_main_ryo_00": coin(),
    "UI_main_window_coin_00": coin(),
    "UI_main_zeni_00": coin(),
    "UI_main_zeni_L_00": coin(),
    "UI_main_tawara_00": rice(),
    "UI_main_kome_L_00": rice(),
    "UI_main_window_ryo_00": gem(),
    "UI_main_gold_01": gold(),
})
