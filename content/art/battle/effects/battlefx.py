"""The pictures of the battle's announcements: the gold crest and the light behind a skill's cut-in, the flash, light
and ring of a treasure that is taken, and the four treasures themselves (rice bales, a gold koban, a commander's card
and an heirloom tea bowl). Each fills one square cell."""
import math

from _look import GOLD, INDIGO, INK, PAPER, VERMILION, Picture, write


def rays(p, c, count, far, colour, opacity, spread):
    for ray in range(count):
        a = math.tau * ray / count
        length = far * (1 if ray % 2 == 0 else .72)
        points = [(c, c), (c + length * math.cos(a - spread), c + length * math.sin(a - spread)),
                  (c + length * math.cos(a + spread), c + length * math.sin(a + spread))]
        p.path("M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points) + "Z", colour, opacity=opacity)


def crest():
    """A gold ring with the nine-star crest of a warlord's house inside, seen through a brush circle."""
    size = 224
    p = Picture(size, size)
    c = size / 2
    p.circle(c, c, c - 6, "none", stroke=GOLD[1], stroke_width=10, opacity=.95)
    p.circle(c, c, c - 20, "none", stroke=GOLD[0], stroke_width=3, opacity=.8)
    p.circle(c, c, 30, GOLD, stroke=INK, stroke_width=2)
    for k in range(8):
        a = math.tau * k / 8
        p.circle(round(c + 62 * math.cos(a), 1), round(c + 62 * math.sin(a), 1), 18, GOLD, stroke=INK, stroke_width=2)
    return p


def light(size=256, colour="#fff1c0"):
    p = Picture(size, size)
    c = size / 2
    rays(p, c, 24, c, colour, .55, math.tau / 96)
    p.circle(c, c, c * .45, p.radial(("#fffdf0", "#ffe9a0aa", "#ffd06000")))
    return p


def flash():
    p = Picture(256, 256)
    p.add("rect", width=256, height=256, fill=p.radial(("#fff8e0aa", "#ffeeb855", "#ffe0a000")))
    return p


def ring():
    p = Picture(128, 128)
    p.circle(64, 64, 54, "none", stroke=GOLD[0], stroke_width=8, opacity=.9)
    p.circle(64, 64, 44, "none", stroke="#fff6d8", stroke_width=2, opacity=.7)
    return p


def rice():
    """Two straw bales of rice bound with rope, one on the other."""
    p = Picture(256, 256)
    for x, y, w in ((128, 176, 190), (128, 96, 160)):
        p.ellipse(x, y, w / 2, 44, ("#f3dc9a", "#d3a955", "#9c7430"), stroke=INK, stroke_width=3)
        for dx in (-w / 4, 0, w / 4):
            p.add("rect", x=x + dx - 5, y=y - 44, width=10, height=88, fill="#7a4a22", opacity=.85)
    return p


def koban():
    """An oval gold coin with its stamped lines."""
    p = Picture(256, 256)
    p.ellipse(128, 128, 78, 112, GOLD, stroke=INK, stroke_width=4)
    p.ellipse(128, 128, 62, 96, "none", stroke="#8a5d1c", stroke_width=3)
    for y in range(60, 200, 14):
        p.add("rect", x=86, y=y, width=84, height=3, fill="#a67a2c", opacity=.6)
    p.brush("両", 128, 146, 64, INK)
    return p


def card():
    """A commander's card: a lacquer frame with a gold edge round a painted warrior's crest."""
    p = Picture(256, 256)
    p.add("rect", x=58, y=18, width=140, height=220, rx=10, fill=INDIGO, stroke=GOLD[1], stroke_width=8)
    p.add("rect", x=74, y=34, width=108, height=150, rx=4, fill=PAPER)
    p.path("M128 54L150 120H106Z", VERMILION, stroke=INK, stroke_width=3)
    p.circle(128, 138, 24, GOLD, stroke=INK, stroke_width=3)
    p.brush("将", 128, 222, 34, GOLD[0])
    return p


def heirloom():
    """A black raku tea bowl on a gold-edged cloth."""
    p = Picture(256, 256)
    p.add("rect", x=30, y=170, width=196, height=44, rx=6, fill=VERMILION, stroke=GOLD[1], stroke_width=4)
    p.path("M62 92Q64 190 128 190Q192 190 194 92Z", ("#3a2a22", "#18100c"), stroke=GOLD[1], stroke_width=4)
    p.ellipse(128, 92, 66, 16, "#2a1c16", stroke=GOLD[0], stroke_width=4)
    p.path("M88 120Q110 140 100 170", "none", stroke="#c8a050", stroke_width=3, opacity=.7)
    return p


def box_body():
    """The chest of a treasure box: vermilion lacquer with gold corner fittings and a lock plate."""
    p = Picture(128, 88)
    p.add("rect", x=4, y=4, width=120, height=80, rx=6, fill=VERMILION, stroke=INK, stroke_width=4)
    for x in (4, 106):
        p.add("rect", x=x, y=4, width=18, height=80, fill=GOLD, stroke=INK, stroke_width=2)
    p.add("rect", x=50, y=14, width=28, height=34, rx=4, fill=GOLD, stroke=INK, stroke_width=2)
    p.circle(64, 30, 5, INK)
    return p


def box_lid():
    """The arched lid of the box."""
    p = Picture(128, 48)
    p.path("M4 44V22Q64 -8 124 22V44Z", VERMILION, stroke=INK, stroke_width=4)
    for x in (4, 106):
        p.add("rect", x=x, y=14, width=18, height=30, fill=GOLD, stroke=INK, stroke_width=2)
    return p


def box_light():
    """Shafts of golden light that rise out of the opened box; they repeat from side to side."""
    p = Picture(128, 160)
    for x, w in ((8, 12), (34, 6), (56, 18), (86, 8), (106, 14)):
        p.add("rect", x=x, y=0, width=w, height=160, rx=w / 2, fill=p.gradient(("#ffe9a000", "#fff0c088", "#fffbe8ee")))
    return p


def skull():
    """The mark of a blow that fells at once: a bone-white skull on a dark disc."""
    p = Picture(96, 96)
    p.circle(48, 48, 44, ("#3a2a30", "#1a1014"), stroke=GOLD[1], stroke_width=3)
    p.path("M48 18C30 18 22 32 24 46C25 54 30 58 32 62V72H64V62C66 58 71 54 72 46C74 32 66 18 48 18Z",
           PAPER, stroke=INK, stroke_width=2)
    p.ellipse(38, 46, 7, 8, INK)
    p.ellipse(58, 46, 7, 8, INK)
    p.path("M48 54L44 62H52Z", INK)
    for x in (40, 48, 56):
        p.add("rect", x=x - 1, y=64, width=2, height=8, fill=INK)
    return p


write({"UI_icon_skull_00": skull(), "treasure_box": box_body(), "treasure_lid": box_lid(), "treasure_light": box_light(), "battle_skill_01": crest(), "battle_skill_02": light(), "battle_eff_00": flash(),
       "battle_eff_01": light(colour="#ffe6a8"), "battle_eff_02": ring(), "battle_item_00": rice(),
       "battle_item_01": koban(), "battle_item_02": card(), "battle_item_03": heirloom()})
