"""The round crest of a side's army, which the waiting bar and the battle's result show."""
from _look import GOLD, INK, Picture


def army_mark(colour, crest, side=48):
    """A war banner's round crest: the side's colour on gold with the army's sign in brush."""
    k = side / 48
    p = Picture(side, side)
    p.circle(24 * k, 24 * k, 22 * k, GOLD, stroke=INK, stroke_width=1.5 * k)
    p.circle(24 * k, 24 * k, 18 * k, colour, stroke="#00000070")
    return p.brush(crest, 24 * k, 32 * k, 22 * k, GOLD[0])
