"""The pictures of the regional specialities: a lacquer dish in the colour of the speciality's kind (field, meat, sea,
paddy, tree, food, river), the kind's sign drawn faintly on it, and the first character of the speciality's name
brushed large over it, so that forty-seven dishes are told apart at a glance."""
import csv
import math
import pathlib

from _look import GOLD, INDIGO, INK, PAPER, PINE, VERMILION, Picture, write

SIDE = 128
TABLE = pathlib.Path(__file__).resolve().parents[2] / "master" / "SpecialityParam.csv"

# By kind: the dish's inside (light, dark), and the colour of the character.
KINDS = {
    0: (("#cfe3a8", "#7fa85a"), INK),        # field
    1: ((VERMILION[0], VERMILION[2]), PAPER[0]),  # meat
    2: ((INDIGO[0], INDIGO[2]), PAPER[0]),   # sea
    3: (("#f6e6a6", "#d2ad48"), INK),        # paddy
    4: ((PINE[0], PINE[2]), PAPER[0]),       # tree
    5: ((PAPER[0], PAPER[1]), INK),          # food
    6: (("#a9d6e6", "#4f8fb0"), INK),        # river
}


def sign(p, kind, colour):
    """The kind's sign, faint behind the character."""
    c = SIDE / 2
    style = dict(stroke=colour, stroke_width=4, opacity=.35)
    if kind in (2, 6):  # waves or a stream
        for row in range(3):
            y = c - 22 + row * 20
            p.path(f"M{c - 40} {y} q10 -10 20 0 t20 0 t20 0 t20 0", **style)
    elif kind == 3:  # an ear of rice
        p.path(f"M{c - 20} {c + 36} Q{c} {c} {c + 18} {c - 38}", **style)
        for i in range(5):
            t = i / 5
            x, y = c - 14 + 30 * t, c + 26 - 60 * t
            p.ellipse(x + 8, y, 6, 3, colour, opacity=.35, transform=f"rotate(-40 {x + 8} {y})")
    elif kind in (0, 4):  # a leaf
        p.path(f"M{c - 34} {c + 30} Q{c - 30} {c - 34} {c + 34} {c - 30} Q{c + 30} {c + 34} {c - 34} {c + 30}Z",
               colour, opacity=.25)
        p.path(f"M{c - 30} {c + 26} L{c + 28} {c - 26}", **style)
    elif kind == 5:  # a bowl with steam
        p.path(f"M{c - 36} {c + 4} Q{c} {c + 50} {c + 36} {c + 4}Z", colour, opacity=.25)
        for dx in (-14, 0, 14):
            p.path(f"M{c + dx} {c - 6} q-6 -10 0 -20 t0 -20", **style)
    else:  # a crest of three lines for meat
        for angle in (0, 120, 240):
            a = math.radians(angle)
            p.path(f"M{c} {c} L{c + 40 * math.sin(a):.1f} {c - 40 * math.cos(a):.1f}", **style)


def dish(name, kind):
    inside, ink = KINDS.get(kind, KINDS[5])
    p = Picture(SIDE, SIDE)
    c = SIDE / 2
    p.ellipse(c + 3, c + 6, 58, 54, "#000", opacity=.3)
    p.circle(c, c, 58, (GOLD[0], GOLD[2]), stroke=INK, stroke_width=2)
    p.circle(c, c, 50, p.radial(inside), stroke=GOLD[2], stroke_width=2)
    sign(p, kind, ink)
    p.brush(name[0], c, c + 22, 62, ink, stroke=INK if ink != INK else PAPER[0], stroke_width=1.2)
    return p


pictures = {}
with TABLE.open(encoding="utf-8") as table:
    rows = [line for line in table if not line.startswith(("#", "@", "enum"))]
for row in csv.reader(rows, skipinitialspace=True):
    if len(row) < 9 or not row[0]:
        continue
    pictures[row[8]] = dish(row[2], int(row[3]))
write(pictures)
