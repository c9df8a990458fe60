"""The icons of the gear items: the whetstone that levels gear up, the silver mallet that breaks its limit and the
rabbit's flame that grants extra abilities."""
from _look import GOLD, INK, VERMILION, Picture, write

SILVER = ("#f4f6fa", "#b9c2d0", "#7d8899", "#c9d1dc")


def mallet(metal, cord):
    p = Picture(94, 108)
    p.ellipse(47, 100, 30, 6, "#000", opacity=.3)
    # The handle, wrapped in cord.
    p.path("M43 54 L51 54 L55 98 Q47 104 39 98 Z", ("#8a5a2c", "#5c3a1a"), stroke=INK, stroke_width=2)
    for y in (64, 74, 84):
        p.path(f"M42 {y} L52 {y + 4}", stroke=cord, stroke_width=3)
    # The head: a barrel with bound ends and a treasure mark.
    p.path("M12 22 Q12 10 24 10 L70 10 Q82 10 82 22 L82 44 Q82 56 70 56 L24 56 Q12 56 12 44 Z", metal,
           stroke=INK, stroke_width=2.5)
    for x in (22, 72):
        p.path(f"M{x} 11 L{x} 55", stroke=INK, stroke_opacity=.55, stroke_width=3)
    p.circle(47, 33, 12, cord, stroke=INK, stroke_width=2)
    p.brush("宝", 47, 40, 17, "#fff8e6")
    return p


def whetstone():
    p = Picture(94, 108)
    p.ellipse(47, 100, 38, 6, "#000", opacity=.3)
    # The wooden stand.
    p.path("M8 78 L86 78 L82 96 L12 96 Z", ("#8a5a2c", "#5c3a1a"), stroke=INK, stroke_width=2)
    # The stone, a long grey slab seen from above its near side, wet along its face.
    p.path("M14 48 L80 48 L84 78 L10 78 Z", ("#9aa3ab", "#6b747c", "#4c545b"), stroke=INK, stroke_width=2.5)
    p.path("M14 48 L26 36 L92 36 L80 48 Z", ("#d7dde2", "#a9b2ba"), stroke=INK, stroke_width=2.5)
    p.path("M80 48 L92 36 L94 64 L84 78 Z", ("#5f676e", "#3f464c"), stroke=INK, stroke_width=2.5)
    p.path("M32 41 L78 41", stroke="#fff", stroke_opacity=.7, stroke_width=2.5)
    # A drop of water on the stone.
    p.path("M52 8 Q60 20 60 26 Q60 32 52 32 Q44 32 44 26 Q44 20 52 8 Z", ("#d6ecff", "#5d9be0"), stroke=INK,
           stroke_width=2)
    p.brush("砥", 47, 72, 20, "#fff8e6")
    return p


def flame():
    p = Picture(94, 108)
    p.ellipse(47, 100, 28, 6, "#000", opacity=.3)
    p.path("M47 6 Q58 28 70 40 Q86 56 80 76 Q74 96 47 98 Q20 96 14 76 Q8 58 24 42 Q28 58 36 60 Q30 32 47 6 Z",
           VERMILION, stroke=INK, stroke_width=2.5)
    p.path("M47 42 Q58 56 62 68 Q66 88 47 90 Q28 88 32 70 Q34 60 42 56 Q42 48 47 42 Z", GOLD[:2], stroke=INK,
           stroke_width=2)
    p.brush("炎", 47, 84, 18, VERMILION[2])
    return p


write({
    "UI_main_koduchi": whetstone(),
    "UI_main_koduchi_02": mallet(SILVER, "#3d5596"),
    "UI_main_koduchi_03": flame(),
})
