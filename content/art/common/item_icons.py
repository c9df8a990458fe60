"""The icons of the gear items: the lucky mallet of gold that levels gear up, the silver one that breaks its limit and
the vermilion one that grants extra abilities."""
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


write({
    "UI_main_koduchi": mallet(GOLD, VERMILION[1]),
    "UI_main_koduchi_02": mallet(SILVER, "#3d5596"),
    "UI_main_koduchi_03": mallet(VERMILION, GOLD[1]),
})
