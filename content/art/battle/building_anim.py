"""Draws the pictures that a fighting building's attack shows over it: the archer on a watchtower's parapet who
draws his bow and looses. He stands over the building's room, so he is small: a head and shoulders with the bow, in
the ink outline of the board's soldiers."""

from _look import INK, Picture, write

SKIN, HELMET, HELMET_DARK = "#f0c9a0", "#3b3a40", "#26242a"
BOW, STRING = "#8a5a30", "#f4efe2"


def soldier(p, x, y):
    """Shoulders in dark armour and a head under a jingasa, the figure's middle at (x, y)."""
    p.path(f"M{x - 7} {y + 8}q7 -6 14 0v6h-14z", "#5a3a2a", stroke=INK, stroke_width=0.9)
    p.circle(x, y, 4.2, SKIN, stroke=INK, stroke_width=0.9)
    p.path(f"M{x - 7} {y - 1.5}L{x} {y - 7}L{x + 7} {y - 1.5}z", (HELMET, HELMET_DARK), stroke=INK,
           stroke_width=0.9)


def archer(loosed):
    p = Picture(30, 30)
    soldier(p, 13, 14)
    # The bow before him; drawn, its string comes back to his cheek; loosed, it springs straight.
    p.path("M22 4q7 11 0 22", stroke=BOW, stroke_width=2)
    if loosed:
        p.path("M22 4V26", stroke=STRING, stroke_width=0.8)
    else:
        p.path("M22 4L15 15L22 26", stroke=STRING, stroke_width=0.8)
        p.path("M15 15H29", stroke="#8a5a30", stroke_width=1.2)
        p.path("M27 13L30 15L27 17z", "#c9ccd4", stroke=INK, stroke_width=0.5)
    return p


write({
    "BattleBuildingAnim_archer_00": archer(False),
    "BattleBuildingAnim_archer_01": archer(True),
})
