"""What the town lays over its grid while the player places buildings: the footprint cells, which the game tints green
or red, the arrows round a moved building, and the flicker of cells that a larger town opens."""
from _look import GOLD, Picture, write


def cell():
    """One cell of the grid seen from above: a white diamond with a brighter rim, tinted by the game."""
    p = Picture(64, 34)
    p.path("M32 1L63 17L32 33L1 17Z", "#ffffff", fill_opacity=.42)
    p.path("M32 4L57 17L32 30L7 17Z", stroke="#ffffff", stroke_opacity=.55, stroke_width=1.2)
    return p.path("M32 1L63 17L32 33L1 17Z", stroke="#ffffff", stroke_width=1.6)


def flicker():
    """A cell that glows where the town will grow."""
    p = Picture(64, 34)
    p.path("M32 1L63 17L32 33L1 17Z", ("#fff6c8", "#ffd76a"), fill_opacity=.55)
    return p.path("M32 2L61 17L32 32L3 17Z", stroke=GOLD[1], stroke_width=1.5)


def arrow():
    """A gold arrow that points up and to the right, along the grid's slant; the game mirrors it for each corner."""
    p = Picture(40, 28)
    outline = "M4 24L22 14L18 9L38 3L29 20L26 15L8 26Z"
    p.path(outline, "#000", opacity=.35, transform="translate(1 2)")
    return p.path(outline, GOLD, stroke="#1c1208", stroke_width=1.6)


write({"grid_cell": cell(), "grid_flicker": flicker(), "build_arrow": arrow()})
