"""The parts of the enhancement presentation, each in a cell of its own: the glow about a card, the ring and the core
that flare where a card is cut, the flash of the cut, the blade's trace, which enters from the right as its texture
scrolls, the energy ball, and the radial lines of the end; and the card parts: the gold rim about the large picture
in the middle, and the sheet of small card backgrounds, whose one card sits where the presentation looks for it; and
the shine that sweeps over a chosen card."""
import math

from _look import GOLD, INK, LACQUER, Picture, write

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


def card_rim():
    """A gold rim whose open middle shows the large picture under it, with a blossom at each corner."""
    p = Picture(SIZE * 2, SIZE * 2)
    p.path("M0 0H256V256H0ZM9 9V247H247V9Z", (GOLD[0], GOLD[1], GOLD[2]), fill_rule="evenodd", stroke=INK,
           stroke_width=1.5)
    p.path("M4 4H252V252H4Z", stroke=GOLD[0], stroke_width=1.2, opacity=.8)
    p.path("M9 9H247V247H9Z", stroke=INK, stroke_width=2)
    for transform in p.corners():
        p.path("M3 30V3H30", stroke=GOLD[0], stroke_width=2.5, transform=transform)
    for x in (10, 246):
        for y in (10, 246):
            p.blossom(x, y, 9, GOLD[1], GOLD[0])
    return p


def icon_background():
    """The sheet of small card backgrounds: a quarter of its width square, one up and one in from its foot, as the
    card parts look for it; a little wider, so that a window widened about its middle finds lacquer too."""
    p = Picture(SIZE * 2, SIZE * 2)
    left, top, side = 62, 62, 68
    p.add("rect", x=left, y=top, width=side, height=side, fill=LACQUER)
    p.circle(left + side * .7, top + side * .3, side * .45, p.radial(("#6a5a8a80", "#6a5a8a00")))
    for x, y in ((.2, .25), (.8, .7), (.35, .85), (.6, .15)):
        p.circle(left + side * x, top + side * y, 1.2, GOLD[0], opacity=.7)
    return p


def shine():
    """A slanted band of light on nothing, a fifth of the way across, which repeats side by side: a card shows half
    the width at a time, so the band is out of sight for half of every slide across."""
    p = Picture(SIZE, SIZE)
    centre, lean, half = SIZE * .2, 18, 12
    p.path(f"M{centre + lean - half} 0H{centre + lean + half}L{centre - lean + half} {SIZE}H{centre - lean - half}Z",
           p.gradient(("#fff8e000", "#fff8e0b0", "#fff8e000"), attributes='x2="1" y2="0"'))
    return p


write({
    "ea_shine": shine(),
    "ea_card_rim": card_rim(),
    "ea_icon_bg": icon_background(),
    "ea_glow": glow(),
    "ea_ball": glow(("#ffffff", "#bfe6ff", "#5aa8f600")),
    "ea_ring": ring(),
    "ea_core": star(4, .18, "#fff3c8"),
    "ea_flash": star(8, .12, "#ffffff"),
    "ea_trace": trace(),
    "ea_lines": lines(),
})
