"""The small things that make a place look lived in."""

import math

from . import palette as c
from .architecture import Roof, posts
from .scene import FRONT, LAMPLIGHT, spread, tone


def yard(s, colour=c.EARTH, margin=0.04, z=0.0):
    """The plot of a building, with rounded corners and a little grit."""
    half, radius = s.size / 2 - margin, 0.14
    outline = []
    for corner, (x, y) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1))):
        for angle in spread(corner * math.pi / 2, (corner + 1) * math.pi / 2, 4):
            outline.append((x * (half - radius) + radius * math.cos(angle), y * (half - radius) + radius * math.sin(angle), z))
    s.face(outline, colour)
    s.line(outline + outline[:1], tone(colour, 0.8), 0.7, opacity=0.55)
    for _ in range(9 * s.size**2):
        card = s.card(s.random.uniform(0.1 - half, half - 0.1), s.random.uniform(0.1 - half, half - 0.1), z)
        card.oval(0, 0, s.random.uniform(0.6, 1.8), 0.5, tone(colour, s.random.choice((0.88, 1.07))))


def stepping_stones(s, x, start, end):
    for y in spread(start, end, max(2, round(abs(end - start) / 0.16) + 1)):
        with s.at(x, y):
            s.box(0.11, 0.062, 0, 0.012, c.STONE, tone(c.STONE, 1.16))


def person(s, x, y, robe=c.INDIGO, hat=False, z=0.0):
    with s.thing(x, y, z):
        s.round_shadow(3)
        card = s.card()
        card.shape([(-1.9, 0), (-2.5, 5), (-1.3, 7.4), (1.3, 7.4), (2.5, 5), (1.9, 0)], robe)
        card.line([(-1.7, 3.8), (1.7, 3.8)], c.PAPER, 0.8)
        card.oval(0, 8.7, 1.6, 1.7, "#f3cfa6")
        if hat:
            card.shape([(-3.6, 9), (0, 11.6), (3.6, 9)], c.STRAW)
        else:
            card.oval(0, 9.9, 1.6, 1.1, "#26202a")


def banner(s, x, y, colour=c.CRIMSON, height=0.7, z=0.0):
    with s.thing(x, y, z):
        card, top = s.card(), height * 38
        flutter = math.sin(s.frame * math.pi / 2) * 1.3
        card.line([(0, 0), (0, top + 1)], c.TIMBER, 0.9)
        card.shape([(0.5, top), (5.5, top - 1), (5.8 + flutter, top * 0.66), (5.4 - flutter, top * 0.3), (0.5, top * 0.33)], colour)
        mark = c.LACQUER if colour == c.PLASTER else c.PLASTER
        card.oval(3, top * 0.84, 1.5, 1.6, mark)
        card.line([(3, top * 0.68), (3, top * 0.46)], mark, 0.9)


def paper_lantern(s, x, y, z, colour=c.VERMILION):
    card = s.card(x, y, z)
    card.oval(0, 0, 1.7, 2.3, "#ff9d52" if s.night else colour, shines=s.night)
    for end in (-2.2, 2.2):
        card.oval(0, end, 1, 0.45, c.LACQUER)
    s.glow(x, y, z, 8)


def stone_lantern(s, x, y, scale=1.0, z=0.0):
    with s.thing(x, y, z):
        s.round_shadow(5 * scale)
        for half, bottom, top in ((0.07, 0, 0.03), (0.028, 0.03, 0.16), (0.062, 0.16, 0.19), (0.042, 0.19, 0.28)):
            s.box(half * scale, half * scale, bottom * scale, top * scale, tone(c.STONE, 1.1))
        for _ in s.sides(1, 1):
            opening = (-0.024 * scale, 0.024 * scale, 0.2 * scale, 0.25 * scale, -0.042 * scale)
            s.panel(*opening, LAMPLIGHT if s.night else c.DOORWAY, shines=s.night)
        s.box(0.08 * scale, 0.08 * scale, 0.28 * scale, 0.34 * scale, c.STONE, taper=0.068 * scale)
        s.card(z=0.36 * scale, scale=scale).oval(0, 0, 1, 1.3, c.STONE)
        s.glow(0, 0, 0.23 * scale, 10 * scale)


def barrel(s, x, y, scale=1.0, colour=c.PLANK, z=0.0):
    with s.thing(x, y, z):
        s.round_shadow(4 * scale)
        card = s.card(scale=scale)
        card.oval(0, 0, 3, 1.5, tone(colour, 0.8))
        card.shape([(-3, 0), (-3.4, 6), (3.4, 6), (3, 0)], colour)
        card.shape([(1, -1.2), (1.2, 6), (3.4, 6), (3, 0)], tone(colour, 0.78))
        for hoop in (1.2, 4.6):
            card.curve((-3.1, hoop), (0, hoop - 2.6), (3.1, hoop), c.TIMBER, 0.6)
        card.oval(0, 6, 3.4, 1.7, tone(colour, 1.18))


def bales(s, x, y, rows=2):
    """A pyramid of rice bales, with their ends to the front."""
    with s.thing(x, y):
        s.shadow(rows * 0.07, 0.1, 0.1)
        for row in range(rows):
            count = rows - row
            centres = spread(-0.065 * (count - 1), 0.065 * (count - 1), count)
            for u in sorted(centres, key=lambda u: s.project(u, 0)[1]):
                axis = [(u, -0.06, 0.06 + row * 0.11), (u, 0.06, 0.06 + row * 0.11)]
                s.line(axis, tone(c.STRAW, 0.62), 5.8)
                s.line(axis, c.STRAW, 4.8)
                end = s.card(*axis[0 if s.faces_viewer() else 1])
                end.oval(0, 0, 1.9, 2.1, tone(c.STRAW, 0.78))
                end.oval(0, 0, 1.1, 1.3, tone(c.STRAW, 1.1))


def chests(s, x, y, count=2):
    """A stack of iron-bound coin chests, the top one open."""
    with s.thing(x, y):
        s.shadow(0.13, 0.09, 0.1 * count)
        for i in range(count):
            with s.at(z=i * 0.1, turn=i):
                s.box(0.12, 0.085, 0, 0.1, c.BARK, c.GOLD if i == count - 1 else None)
                for _, half, depth in s.sides(0.12, 0.085):
                    s.lines([[(u, -depth, 0), (u, -depth, 0.1)] for u in (-half * 0.6, half * 0.6)], c.LACQUER, 1.0)


def bench(s, x, y, turn=0, cloth=c.CRIMSON):
    with s.thing(x, y, turn=turn):
        s.shadow(0.17, 0.07, 0.1)
        posts(s, 0.14, 0.05, 0, 0.07, width=1.0)
        s.box(0.17, 0.07, 0.06, 0.09, cloth)


def parasol(s, x, y, scale=1.0):
    with s.thing(x, y):
        s.round_shadow(9 * scale)
        card = s.card(scale=scale)
        card.line([(0, 0), (0, 19)], c.TIMBER, 0.9)
        card.oval(0, 17, 10, 4.2, tone(c.VERMILION, 0.75))
        card.oval(0, 17.8, 10, 4.2, c.VERMILION)
        for angle in spread(0, math.tau, 15):
            card.line([(0, 20), (9.6 * math.cos(angle), 17.8 + 4 * math.sin(angle))], "#f58a62", 0.35)


def stall(s, x, y, colour, wares=c.OCHRE, turn=0):
    """A market counter under a striped awning."""
    with s.thing(x, y, turn=turn):
        s.shadow(0.27, 0.2, 0.35)
        posts(s, 0.24, 0.16, 0, 0.36, c.PLANK, 1.3)
        with s.at(0, -0.08):
            s.box(0.23, 0.12, 0, 0.12, c.PLANK, c.NEW_WOOD)
            for u in spread(-0.16, 0.16, 4):
                s.card(u, -0.03, 0.14).oval(0, 0, 2, 1.5, wares)
        stripes = spread(-0.28, 0.28, 8)
        for i, (left, right) in enumerate(zip(stripes, stripes[1:])):
            cloth = c.PLASTER if i % 2 else colour
            s.face([(left, -0.19, 0.35), (right, -0.19, 0.35), (right, 0.2, 0.44), (left, 0.2, 0.44)], cloth)
            s.panel(left, right, 0.31, 0.35, -0.19, cloth)
        paper_lantern(s, -0.26, -0.2, 0.25)


def fence(s, start, end, colour=c.PLANK, height=0.16, gap=0.14):
    count = max(2, round(math.dist(start, end) / gap) + 1)
    feet = list(zip(spread(start[0], end[0], count), spread(start[1], end[1], count)))
    for (x, y), (nx, ny) in zip(feet, feet[1:]):
        with s.thing(x, y):
            s.lines([[(0, 0, h), (nx - x, ny - y, h)] for h in (height * 0.35, height * 0.75)], tone(colour, 0.8), 0.8)
            s.lines([[(u, v, 0), (u, v, height)] for u, v in ((0, 0), (nx - x, ny - y))], colour, 1.2)


def garden_wall(s, x, y, half, turn=0, colour=c.PLASTER):
    """A low plastered wall, in short lengths so that each sorts by its own place."""
    count = max(1, round(half / 0.2))
    piece = half / count
    for u in spread(piece - half, half - piece, count):
        with s.thing(*((x + u, y) if turn % 2 == 0 else (x, y + u)), turn=turn):
            s.shadow(piece, 0.05, 0.25)
            s.box(piece, 0.04, 0, 0.05, c.STONE)
            s.box(piece, 0.035, 0.05, 0.22, colour)
            coping(s, piece, 0.22, 0.075)


def coping(s, half, z, width, colour=c.TILE):
    """The little tiled roof on top of a wall that runs along x."""
    for turn, _, _ in s.sides(half, width, hidden=True):
        if turn % 2 == 0:
            peak = z + width * 0.7
            s.face([(-half, -width, z), (half, -width, z), (half, 0, peak), (-half, 0, peak)], colour, (0, -0.7, 1))
            rows = [[(u, -width, z), (u, 0, peak)] for u in spread(-half, half, round(half / 0.035) + 1)]
            s.lines(rows + [[(-half, -width, z), (half, -width, z)]], tone(colour, 0.62), 0.55)
    s.line([(-half, 0, z + width * 0.75), (half, 0, z + width * 0.75)], tone(colour, 1.35), 1.1)


def torii(s, x, y, scale=1.0):
    with s.thing(x, y):
        half, top = 0.27 * scale, 0.72 * scale
        s.shadow(half, 0.03, top)
        for u in (-half, half):
            s.line([(u, 0, 0), (u * 0.9, 0, top)], c.VERMILION, 3.2 * scale, FRONT)
            s.line([(u, 0, 0), (u, 0, 0.06 * scale)], c.LACQUER, 3.7 * scale)
        s.line([(-half * 1.35, 0, top * 0.76), (half * 1.35, 0, top * 0.76)], c.VERMILION, 2.2 * scale)
        lintel = [(u * half * 1.6, 0, top + 0.06 * scale * u * u) for u in spread(-1, 1, 9)]
        s.line(lintel, c.VERMILION, 3 * scale)
        s.line([(u, v, z + 0.045 * scale) for u, v, z in lintel], c.LACQUER, 2 * scale)
        s.panel(-0.03, 0.03, top * 0.78, top * 0.96, -0.02, c.GOLD)


def well(s, x, y):
    with s.thing(x, y):
        s.shadow(0.17, 0.17, 0.4)
        s.box(0.14, 0.14, 0, 0.13, c.STONE)
        s.floor(0.095, 0.095, 0.13, tone(c.WATER, 0.5))
        s.lines([[(u, 0, 0.05), (u, 0, 0.46)] for u in (-0.16, 0.16)], c.TIMBER, 1.7)
        s.line([(0, 0, 0.45), (0, 0, 0.24)], c.STRAW, 0.6)
        barrel(s, 0, 0, 0.5, z=0.18)
        Roof(0.23, 0.15, 0.45, 0.1, c.SHINGLE, 0).draw(s, c.PLANK)


def smoke(s, x, y, z):
    """Puffs that rise by one place over the four frames of an animation."""
    card = s.card(x, y, z)
    for i in range(4):
        age = (i + s.frame / 4) / 4
        card.oval(age * 7 + math.sin(age * 7) * 1.5, 2 + age * 20, 2 + age * 4, 1.8 + age * 3.2, "#f4f4f4", 0.75 * (1 - age))
    card.oval(0, 29, 0, 0, "#f4f4f4", 0)  # Keeps every frame the same height.


def flame(s, x, y, z, scale=1.0):
    card = s.card(x, y, z, scale)
    sway = (0, 1.3, -0.4, -1.3)[s.frame]
    for colour, size in (("#f2612b", 1), ("#ffc24a", 0.68), ("#fff6c8", 0.36)):
        tongue = [(-3.4, 0), (-3.6 + sway, 5.5), (-1.4, 4), (sway * 1.5, 10), (1.6, 4.6), (3.4 - sway, 6.5), (3.4, 0)]
        card.shape([(u * size, v * size) for u, v in tongue], colour, shines=True)
    s.glow(x, y, z + 0.08, 17 * scale)


def haystack(s, x, y):
    with s.thing(x, y):
        s.round_shadow(6)
        card = s.card()
        card.oval(0, 1, 5, 2.4, tone(c.STRAW, 0.8))
        card.shape([(-5, 1), (-3.4, 7), (0, 11), (3.4, 7), (5, 1)], c.STRAW)
        card.shape([(1, -1), (0, 11), (3.4, 7), (5, 1)], tone(c.STRAW, 0.8))


def horse(s, x, y, coat):
    with s.thing(x, y):
        s.round_shadow(7)
        card = s.card()
        for leg in (-4, -2.6, 3, 4.4):
            card.line([(leg, 0), (leg, 6)], tone(coat, 0.75), 1.1)
        card.oval(0, 7, 5.6, 2.7, coat)
        card.line([(-4, 8), (-6.4, 12), (-8.8, 10.2)], coat, 2.4)
        card.line([(-3, 9.6), (-5.6, 13)], c.LACQUER, 1)
        card.curve((5.2, 8), (7.6, 7.6), (7, 3), c.LACQUER, 1.1)


def spire(s, z, height):
    card = s.card(z=z)
    card.line([(0, 0), (0, height)], c.GOLD, 1.1)
    for ring in spread(height * 0.2, height * 0.75, 6):
        card.oval(0, ring, 2.3 - ring / height * 1.4, 0.6, c.GOLD)
