"""The parts of the enhancement presentation, each in a cell of its own: the glow about a card, the ring and the core
that flare where a card is cut, the flash of the cut, the blade's trace, which enters from the right as its texture
scrolls, the energy ball, and the radial lines of the end."""
import math

from _look import Picture, write

SIZE = 128
C = SIZE / 2


def glow(colours=("#ffffff", "#fff3c8cc", "#f6c75a00")):
    p = Picture(SIZE, SIZE)
    p.circle(C, C, C, p.radial(colours))
    return p


def ring():
    p = Picture(SIZE, SIZE)
    p.circle(C, C, C * .8, stroke="#fff6d8", stroke_width=6, opacity=.9)
    p.circle(C, C, C * .8, stroke="#f6c75a", stroke_width=16, opacity=.3)
    return p


def star(points, inner, colour):
    p = Picture(SIZE, SIZE)
    corners = []
    for k in range(points * 2):
        a = math.pi * k / points - math.pi / 2
        r = C * (1 if k % 2 == 0 else inner)
        corners.append(f"{C + r * math.cos(a):.1f} {C + r * math.sin(a):.1f}")
    p.circle(C, C, C * .5, p.radial(("#ffffff", "#ffffff00")))
    p.path("M" + "L".join(corners) + "Z", colour, opacity=.9)
    return p


def trace():
    """A slash that is bright at its head on the right and fades to nothing on the left, with clear edges so that a
    scroll from -1 brings it in from the right."""
    p = Picture(SIZE * 2, SIZE // 2)
    p.path(f"M4 {SIZE / 4}L{SIZE * 2 - 8} {SIZE / 4 - 7}L{SIZE * 2 - 4} {SIZE / 4}L{SIZE * 2 - 8} {SIZE / 4 + 7}Z",
           p.gradient(("#9fd8ff00", "#e8f6ff", "#ffffff"), attributes='x2="1" y2="0"'))
    return p


def lines():
    p = Picture(SIZE * 2, SIZE * 2)
    c = SIZE
    for ray in range(24):
        a = math.tau * ray / 24
        spread = math.tau / 180
        points = [(c + 18 * math.cos(a), c + 18 * math.sin(a)),
                  (c + c * math.cos(a - spread), c + c * math.sin(a - spread)),
                  (c + c * math.cos(a + spread), c + c * math.sin(a + spread))]
        p.path("M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points) + "Z", "#fff6d8", opacity=.8)
    return p


write({
    "ea_glow": glow(),
    "ea_ball": glow(("#ffffff", "#bfe6ff", "#5aa8f600")),
    "ea_ring": ring(),
    "ea_core": star(4, .18, "#fff3c8"),
    "ea_flash": star(8, .12, "#ffffff"),
    "ea_trace": trace(),
    "ea_lines": lines(),
})
