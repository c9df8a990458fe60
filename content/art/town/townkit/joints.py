"""Pieces that join their neighbours. A design takes a scene and a chip number.

The chips are the game's `eConnectChipItem`. Their sides are named as the game names them:
T is +y, B is -y, L is +x and R is -x; a corner such as "LT" is filled between two joined sides.
"""

from . import architecture as build
from . import landmarks, nature, props
from . import palette as c
from .scene import mix, path_of, spread, tone

CHIPS = (
    "TB", "LR", "TR", "BL", "BR", "TL", "TBL", "TLR", "BLR", "TBR", "TBLR", "L", "T", "B", "R", "", "",
    "TR RT", "BL LB", "BR RB", "TL LT",
    "TBLR LT RT RB", "TBLR LT LB RB", "TBLR RT LB RB", "TBLR LT RT LB",
    "TBLR RT RB", "TBLR LB RB", "TBLR LT LB", "TBLR LT RT", "TBLR LT RB", "TBLR RT LB",
    "TBLR RB", "TBLR LB", "TBLR LT", "TBLR RT",
    "TBR RT RB", "BLR LB RB", "TBL LT LB", "TLR LT RT", "TBLR LT RT LB RB",
    "TBL LB", "TBL LT", "TLR LT", "TLR RT", "BLR LB", "BLR RB", "TBR RB", "TBR RT",
)
STEPS = {"T": (0, 1), "B": (0, -1), "L": (1, 0), "R": (-1, 0)}
# A lone piece and the end of a wall keep the full length of a straight piece.
STRAIGHTENED = {11: "LR", 12: "TB", 13: "TB", 14: "LR", 15: "TB", 16: "LR"}


def shape_of(chip):
    """The joined sides and the filled corners of a chip."""
    sides, *corners = CHIPS[chip].split(" ")
    return sides, corners


def _region(chip, half, reach):
    """Polygons that cover a band of half-width `half`, carried to `reach` on the joined sides."""
    sides, corners = shape_of(chip)
    cut = half * 0.42
    middle = [(half, half - cut), (half - cut, half), (cut - half, half), (-half, half - cut)]
    polygons = [middle + [(-x, -y) for x, y in middle]]

    def rectangle(x0, x1, y0, y1):
        (x0, x1), (y0, y1) = sorted((x0, x1)), sorted((y0, y1))
        polygons.append([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

    for dx, dy in (STEPS[side] for side in sides):
        if dx:
            rectangle(0, dx * reach, -half, half)
        else:
            rectangle(-half, half, 0, dy * reach)
    for across, along in corners:
        rectangle(0, STEPS[across][0] * reach, 0, STEPS[along][1] * reach)
    return polygons


def _outline(s, polygons, z=0.0):
    return "".join(path_of([s.project(x, y, z) for x, y in polygon]) + "Z" for polygon in polygons)


def _fill(s, polygons, colour, z=0.0):
    s.add(f'<path d="{_outline(s, polygons, z)}" fill="{s.paint(colour)}"/>')


def _covers(chip, half, x, y):
    sides, corners = shape_of(chip)
    across = "" if abs(x) < half else "L" if x > 0 else "R"
    along = "" if abs(y) < half else "T" if y > 0 else "B"
    return across + along in corners if across and along else (across + along) in sides


def road(s, chip):
    # Each layer reaches a little further than the one below, which hides the seams between cells.
    _fill(s, _region(chip, 0.42, 0.5), mix(c.EARTH, c.MOSS, 0.42))
    _fill(s, _region(chip, 0.38, 0.525), "#dcc494")
    _fill(s, _region(chip, 0.24, 0.55), "#e6d2a6")
    for _ in range(22):
        x, y = s.random.uniform(-0.46, 0.46), s.random.uniform(-0.46, 0.46)
        if _covers(chip, 0.33, x, y):
            s.card(x, y).oval(0, 0, s.random.uniform(0.5, 1.2), 0.5, s.random.choice(("#bfa676", "#f3e6c4")))


def pavement(s, chip):
    _fill(s, _region(chip, 0.41, 0.52), "#8b8876")
    for x in spread(-0.4, 0.4, 5):
        for y in spread(-0.4, 0.4, 5):
            # The outer ring of slabs is cut down to a kerb wherever the path does not go on.
            extents = [(0.088, u) if abs(u) < 0.3 or side in shape_of(chip)[0] else (0.036, u * 0.875)
                       for u, side in ((x, "L" if x > 0 else "R"), (y, "T" if y > 0 else "B"))]
            if abs(x) > 0.3 and abs(y) > 0.3:
                extents = [(0.088, u) if other[0] < 0.05 and own[0] > 0.05 else (0.036, u * 0.875)
                           for u, own, other in ((x, *extents), (y, *extents[::-1]))]
            (a, u), (b, v) = extents
            with s.at(u, v):
                s.floor(a, b, 0, tone(mix("#cfcbbb", c.CLAY, s.random.uniform(0, 0.3)), s.random.uniform(0.92, 1.06)))


def _water(s, chip, half, bank, colour):
    _fill(s, _region(chip, half + 0.07, 0.505), bank)
    opening = _outline(s, _region(chip, half, 0.535))
    s.add(f'<clipPath id="water"><path d="{opening}"/></clipPath><g clip-path="url(#water)">')
    _fill(s, _region(chip, half, 0.52), tone(bank, 0.6))
    _fill(s, _region(chip, half, 0.8), tone(colour, 0.8), -0.07)
    _fill(s, _region(chip, half, 0.8), colour, -0.13)
    nature.ripples(s, 0, 0, 0.25, 3, -0.08)
    s.add("</g>")


def canal(s, chip):
    _water(s, chip, 0.33, "#bdb9a8", c.WATER)


def moat(s, chip):
    _water(s, chip, 0.41, "#bdb9a8", "#4a9cc0")


def pool(s, chip):
    _water(s, chip, 0.36, "#6f9c48", "#62bcc8")
    card = s.card(s.random.uniform(-0.15, 0.15), s.random.uniform(-0.15, 0.15), -0.08)
    if chip % 3 == 0:
        card.oval(0, 0, 2.2, 0.9, "#f2642e")
    elif chip % 3 == 1:
        card.oval(0, 0, 2.8, 1.4, "#58a850")
        card.oval(0.4, 1, 1.1, 1, "#fbb4cc")


def _bridge(s, chip, rail, rise):
    canal(s, chip)
    with s.thing(turn=chip):
        landmarks.arched_bridge(s, 0.5, 0.26, rail, rise)


def wooden_bridge(s, chip):
    _bridge(s, chip, c.BARK, 0.1)


def red_bridge(s, chip):
    _bridge(s, chip, c.VERMILION, 0.19)


def _runs(s, chip, gap=0.0):
    """Turns along each stretch of a wall in drawing order, and yields its half-length.

    At a junction, the stretches stop `gap` short of the middle.
    """
    sides = STRAIGHTENED.get(chip, shape_of(chip)[0])
    if sides in ("TB", "LR"):
        with s.thing(turn=int(sides == "TB")):
            yield 0.5
        return
    for dx, dy in (STEPS[side] for side in sides):
        with s.thing(dx * (0.5 + gap) / 2, dy * (0.5 + gap) / 2, turn=int(dy != 0)):
            yield (0.5 - gap) / 2


def _is_junction(chip):
    return 2 <= chip <= 10


def castle_wall(s, chip):
    for half in _runs(s, chip, gap=0.15):
        s.shadow(half, 0.14, 0.45)
        build.masonry(s, half, 0.13, 0, 0.2)
        s.box(half, 0.07, 0.2, 0.43, c.PLASTER)
        for turn, _, _ in s.sides(half, 0.07):
            if turn % 2 == 0:
                s.panel(-half, half, 0.36, 0.43, -0.07, "#1c1830", opacity=0.2)
                for u in (-0.33, 0, 0.33) if half > 0.3 else (0,):
                    s.panel(u - 0.018, u + 0.018, 0.27, 0.32, -0.07, c.LACQUER)
        props.coping(s, half, 0.42, 0.12)
    if _is_junction(chip):
        with s.thing():
            build.masonry(s, 0.17, 0.17, 0, 0.24)
            s.box(0.15, 0.15, 0.24, 0.66, c.PLASTER)
            build.Roof(0.23, 0.23, 0.65, 0.16, c.TILE, build.HIPPED).draw(s)


def hedge(s, chip):
    sides = STRAIGHTENED.get(chip, shape_of(chip)[0])
    places = [(0, 0)] + [(STEPS[side][0] * d, STEPS[side][1] * d) for side in sides for d in (0.14, 0.28, 0.42)]
    for x, y in places:
        with s.thing(x, y):
            s.shadow(0.11, 0.11, 0.25)
            s.box(0.085, 0.085, 0, 0.2, nature.LEAF[0])
            card = s.card()
            nature.foliage(card, 0, 6, 4.4, 4.6, nature.LEAF, grain=1.7)
            nature.dots(card, 0, 6, 4, 4, "#ec5f7a", 1, 0.9)


def bamboo_fence(s, chip):
    for half in _runs(s, chip):
        s.shadow(half, 0.02, 0.3)
        for u in spread(-half, half, round(half / 0.025) + 1):
            s.line([(u, 0, 0), (u, 0, 0.3)], tone("#cdb868", s.random.uniform(0.82, 1.1)), 1.6)
        s.lines([[(-half, 0, z), (half, 0, z)] for z in (0.09, 0.22)], c.BARK, 1.1)
    if _is_junction(chip):
        with s.thing():
            s.line([(0, 0, 0), (0, 0, 0.34)], c.TIMBER, 2.4)
