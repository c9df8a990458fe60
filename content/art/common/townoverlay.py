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


def coin(frame):
    """A gold coin with its square hole, turning: four frames from face-on to edge-on and back."""
    p = Picture(32, 32)
    width = (15, 10, 4, 10)[frame]
    p.ellipse(16, 17, width, 15, "#000", opacity=.3)
    p.ellipse(16, 16, width, 15, GOLD, stroke="#6a4a14", stroke_width=1.2)
    if width > 6:
        p.path(f"M{16 - width * .25} 12H{16 + width * .25}V20H{16 - width * .25}Z", "#6a4a14")
    return p


def rice(frame):
    """A little sack of rice tied at the neck, rocking."""
    p = Picture(32, 32)
    tilt = (-8, 0, 8)[frame]
    body = "M9 29Q5 18 11 12L13 9L19 9L21 12Q27 18 23 29Z"
    p.path(body, "#000", opacity=.3, transform=f"rotate({tilt} 16 20) translate(1 1)")
    p.path(body, ("#f6ecd0", "#d8c49a"), stroke="#7a5a30", stroke_width=1.2, transform=f"rotate({tilt} 16 20)")
    return p.path("M11 11Q16 13 21 11", stroke="#a23a20", stroke_width=2, transform=f"rotate({tilt} 16 20)")


pictures = {"grid_cell": cell(), "grid_flicker": flicker(), "build_arrow": arrow()}
pictures.update({f"fly_zeni_{frame}": coin(frame) for frame in range(4)})
pictures.update({f"fly_kome_{frame}": rice(frame) for frame in range(3)})
write(pictures)
