"""The marks of a gear cell: the tag of gear new to the player, the seal of gear with extra abilities, the look of a
slot that holds no gear, and the vermilion wash behind gear that a deck wears."""
from _look import GOLD, INK, INDIGO, VERMILION, Picture, write


def new_tag():
    p = Picture(40, 40)
    p.circle(20, 20, 18, VERMILION, stroke=GOLD[1], stroke_width=2)
    return p.brush("新", 20, 28, 24, "#fff8e0")


def extra_seal():
    p = Picture(40, 40)
    p.path("M20 2L38 20L20 38L2 20Z", INDIGO, stroke=GOLD[1], stroke_width=2.5)
    p.path("M20 10L30 20L20 30L10 20Z", "none", stroke=GOLD[0], stroke_width=1)
    return p.brush("技", 20, 27, 18, GOLD[0])


def blank():
    p = Picture(128, 128)
    p.box(6, 12, "#1a120c80", stroke=GOLD[2], stroke_width=3, stroke_dasharray="10 7")
    return p.brush("装", 64, 84, 56, "#a67a2c70")


def sortie_wash():
    p = Picture(120, 40, border=12)
    p.box(2, 8, ("#f08a60a0", "#cc3a22c0"), stroke="#9c2214", stroke_width=2)
    return p


write({
    "gear_new": new_tag(),
    "gear_extra": extra_seal(),
    "gear_blank": blank(),
    "gear_sortie_bg": sortie_wash(),
})
