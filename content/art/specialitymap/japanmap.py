"""The map of Japan of the speciality collection: the land tinted by district with the prefectures' borders, a lacquer
frame, one lit chip for each prefecture, the islands of Kagoshima and Okinawa in an inset, the point that marks a
check-in area, and the question mark of an unknown speciality.

The map is 1000 units square from its north-west corner at 129°E 46°N to 146°E 30.5°N, the frame of the prefecture
table's scroll values and the area table's map positions. The coasts are coarse outlines; each prefecture is the land
nearest to its place in the prefecture table, among the prefectures of its island."""
import csv
import pathlib

from _look import GOLD, INDIGO, INK, LACQUER, PAPER, VERMILION, Picture, write

SIDE = 1000
CELL = 4
WEST, EAST, NORTH, SOUTH = 129.0, 146.0, 46.0, 30.5
PREFS = pathlib.Path(__file__).resolve().parents[2] / "master" / "PrefParam.csv"

# Coasts as (longitude, latitude), clockwise.
HOKKAIDO = [(140.1, 41.4), (140.8, 41.75), (141.15, 41.8), (140.6, 42.1), (141.0, 42.35), (141.6, 42.6),
            (143.25, 41.93), (143.3, 42.3), (144.4, 42.95), (145.6, 43.3), (145.3, 44.35), (144.3, 44.0),
            (143.4, 44.35), (142.6, 44.9), (141.95, 45.5), (141.6, 45.2), (141.6, 43.95), (141.0, 43.2),
            (140.45, 43.35), (140.1, 42.8), (139.85, 42.2), (140.0, 41.85)]
HONSHU = [(140.35, 41.25), (140.9, 41.55), (141.45, 41.4), (141.55, 40.5), (142.05, 39.65), (141.9, 39.25),
          (141.65, 38.9), (141.5, 38.3), (141.0, 38.2), (140.95, 37.8), (140.95, 37.0), (140.65, 36.6),
          (140.85, 35.7), (140.4, 35.15), (139.85, 34.9), (139.95, 35.45), (139.75, 35.3), (139.65, 35.15),
          (139.15, 35.25), (138.85, 34.6), (138.75, 35.05), (138.5, 35.05), (138.2, 34.6), (137.7, 34.65),
          (137.0, 34.6), (136.9, 34.75), (136.85, 34.5), (136.9, 34.3), (136.2, 34.05), (135.75, 33.45),
          (135.35, 33.75), (135.1, 34.25), (135.4, 34.6), (135.1, 34.65), (134.6, 34.75), (133.9, 34.55),
          (133.35, 34.4), (132.45, 34.3), (132.2, 34.15), (132.1, 33.95), (131.6, 34.0), (130.9, 33.95),
          (131.4, 34.4), (131.85, 34.7), (132.1, 34.9), (132.65, 35.4), (133.3, 35.6), (134.2, 35.55),
          (134.8, 35.65), (135.2, 35.75), (135.7, 35.5), (136.05, 35.65), (136.1, 36.2), (136.55, 36.6),
          (136.75, 37.1), (137.3, 37.5), (137.0, 37.05), (137.2, 36.75), (137.85, 37.05), (138.25, 37.2),
          (138.55, 37.4), (139.05, 37.95), (139.45, 38.25), (139.85, 38.9), (140.05, 39.7), (139.7, 39.95),
          (140.0, 40.2), (139.95, 40.65), (140.2, 41.1)]
SHIKOKU = [(132.0, 33.35), (132.7, 33.85), (133.0, 34.1), (133.3, 34.0), (133.8, 34.35), (134.05, 34.35),
           (134.6, 34.2), (134.65, 33.85), (134.2, 33.25), (133.55, 33.5), (133.0, 32.72), (132.65, 32.9),
           (132.5, 33.2)]
KYUSHU = [(130.95, 33.95), (130.4, 33.6), (129.95, 33.5), (129.55, 33.35), (129.7, 33.15), (129.85, 32.75),
          (129.8, 32.6), (130.1, 32.4), (130.35, 32.2), (130.2, 31.85), (130.2, 31.3), (130.55, 31.2),
          (130.7, 31.05), (130.85, 31.0), (131.1, 31.4), (131.45, 31.9), (131.65, 32.45), (131.95, 32.95),
          (131.65, 33.25), (131.7, 33.6), (131.2, 33.6)]
# The inset in the north-west corner, in map units: Okinawa, and above it the southern islands of Kagoshima.
INSET = (24, 120, 200, 350)
OKINAWA = [(62, 300), (72, 262), (92, 232), (112, 196), (124, 190), (118, 214), (100, 246), (82, 280), (70, 304)]
AMAMI = [(128, 170), (146, 150), (158, 146), (152, 164), (134, 178)]
ISLANDS = [(HOKKAIDO, True), (HONSHU, True), (SHIKOKU, True), (KYUSHU, True), (OKINAWA, False)]

# The land's tint by district, muted so that the lit chips stand out.
DISTRICT_TINTS = ["#e9dcb4", "#e4e1b8", "#efd9b8", "#dde2c0", "#ecd6c0", "#e8d2c8", "#dcdcc4", "#e3d6b0", "#e8dcc8"]
SEA = (INDIGO[1], INDIGO[2])
LIT = (VERMILION[0], VERMILION[1])
BORDER = "#8a6a3a"


def to_map(lon, lat):
    return (lon - WEST) / (EAST - WEST) * SIDE, (NORTH - lat) / (NORTH - SOUTH) * SIDE


def polygon(points, geographic):
    return [to_map(*p) for p in points] if geographic else list(points)


def inside(x, y, poly):
    hit = False
    for (x1, y1), (x2, y2) in zip(poly, poly[1:] + poly[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def read_prefs():
    with PREFS.open(encoding="utf-8") as table:
        rows = [line for line in table if not line.startswith(("#", "@", "id"))]
    prefs = []
    for row in csv.reader(rows, skipinitialspace=True):
        if len(row) >= 5 and row[0].strip().isdigit():
            prefs.append((int(row[0]), float(row[2]) * SIDE, float(row[3]) * SIDE, int(row[4])))
    return prefs


def island_of(x, y, polys):
    for index, poly in enumerate(polys):
        if inside(x, y, poly):
            return index
    return None


def regions(prefs, polys):
    """Each land cell's prefecture: the nearest of those on its island."""
    by_island = {}
    for pref, px, py, _ in prefs:
        by_island.setdefault(island_of(px, py, polys), []).append((pref, px, py))
    owner = {}
    n = SIDE // CELL
    for row in range(n):
        for col in range(n):
            x, y = (col + .5) * CELL, (row + .5) * CELL
            island = island_of(x, y, polys)
            if island is None or island not in by_island:
                continue
            owner[col, row] = min(by_island[island], key=lambda p: (p[1] - x) ** 2 + (p[2] - y) ** 2)[0]
    return owner


def rects(cells):
    """Runs of cells in each row, merged downwards where they repeat, as (x, y, width, height) in units."""
    runs = {}
    for row in sorted({r for _, r in cells}):
        cols = sorted(c for c, r in cells if r == row)
        start = prev = None
        for c in cols + [None]:
            if start is None:
                start = prev = c
            elif c is not None and c == prev + 1:
                prev = c
            else:
                runs.setdefault((start, prev), []).append(row)
                start = prev = c
    out = []
    for (a, b), rows in runs.items():
        top = last = rows[0]
        for r in rows[1:] + [None]:
            if r is not None and r == last + 1:
                last = r
                continue
            out.append((a * CELL, top * CELL, (b - a + 1) * CELL, (last - top + 1) * CELL))
            if r is not None:
                top = last = r
    return out


def borders(owner, keep):
    """The edges between a kept cell and a cell of another owner, as one path."""
    segments = []
    for (c, r), pref in owner.items():
        if not keep(pref):
            continue
        for dc, dr in ((1, 0), (0, 1), (-1, 0), (0, -1)):
            if owner.get((c + dc, r + dr)) == pref:
                continue
            x, y = c * CELL, r * CELL
            if dc == 1:
                segments.append(f"M{x + CELL} {y}v{CELL}")
            elif dc == -1:
                segments.append(f"M{x} {y}v{CELL}")
            elif dr == 1:
                segments.append(f"M{x} {y + CELL}h{CELL}")
            else:
                segments.append(f"M{x} {y}h{CELL}")
    return "".join(segments)


def fill_cells(p, cells, fill):
    for x, y, w, h in rects(cells):
        p.add("rect", x=x, y=y, width=w, height=h, fill=fill, shape_rendering="crispEdges")


def base(owner, districts):
    p = Picture(SIDE, SIDE)
    p.add("rect", width=SIDE, height=SIDE, fill=p.gradient(SEA))
    for row in range(40, SIDE, 56):  # faint waves
        for col in range(28 if row % 112 else 0, SIDE, 56):
            p.path(f"M{col} {row} q7 -7 14 0 t14 0", stroke="#ffffff", stroke_width=1.2, opacity=.12)
    x0, y0, x1, y1 = INSET
    p.add("rect", x=x0, y=y0, width=x1 - x0, height=y1 - y0, fill="none", stroke=GOLD[2], stroke_width=2,
          stroke_dasharray="6 4", opacity=.8)
    for district in range(9):
        cells = [cell for cell, pref in owner.items() if districts[pref] == district]
        fill_cells(p, cells, DISTRICT_TINTS[district])
    fill_cells(p, AMAMI_CELLS, DISTRICT_TINTS[8])
    p.path(borders(owner, lambda pref: True), stroke=BORDER, stroke_width=1.2, opacity=.7)
    return p


def chip(owner, pref):
    p = Picture(SIDE, SIDE)
    cells = [cell for cell, owner_pref in owner.items() if owner_pref == pref]
    fill_cells(p, cells, LIT[1])
    p.path(borders({cell: pref for cell in cells}, lambda _: True), stroke=GOLD[0], stroke_width=2)
    return p


def frame():
    p = Picture(SIDE, SIDE)
    p.add("rect", x=6, y=6, width=SIDE - 12, height=SIDE - 12, fill="none", stroke=LACQUER[0], stroke_width=12)
    p.add("rect", x=13, y=13, width=SIDE - 26, height=SIDE - 26, fill="none", stroke=GOLD[1], stroke_width=3)
    p.add("rect", x=1, y=1, width=SIDE - 2, height=SIDE - 2, fill="none", stroke=GOLD[2], stroke_width=2)
    return p


def point():
    p = Picture(40, 40)
    p.ellipse(20, 36, 9, 3, "#000", opacity=.35)
    p.path("M20 37 C12 26 8 21 8 15 a12 12 0 0 1 24 0 C32 21 28 26 20 37Z", LIT, stroke=INK, stroke_width=2)
    p.circle(20, 15, 5, GOLD[0], stroke=INK, stroke_width=1.5)
    return p


def question():
    p = Picture(64, 64)
    p.circle(32, 32, 28, (PAPER[0], PAPER[1]), stroke=GOLD[2], stroke_width=3)
    p.path("M23 25 q0 -10 9 -10 q9 0 9 8 q0 5 -5 8 q-4 3 -4 8 v3", stroke=INK, stroke_width=6)
    p.circle(32, 50, 3.6, INK)
    return p


def cells_of(poly):
    n = SIDE // CELL
    return [(c, r) for r in range(n) for c in range(n) if inside((c + .5) * CELL, (r + .5) * CELL, poly)]


prefs = read_prefs()
districts = {pref: district for pref, _, _, district in prefs}
polys = [polygon(points, geographic) for points, geographic in ISLANDS]
owner = regions(prefs, polys)
AMAMI_CELLS = cells_of(AMAMI)

pictures = {"japanmap_base": base(owner, districts), "japanmap_frame": frame(), "japanmap_icon_00": point(),
            "size_test_64": Picture(64, 64), "japanmap_question": question()}
for pref, _, _, _ in prefs:
    pictures[f"japanmap_chip_{pref:02}"] = chip(owner, pref)
islands = Picture(SIDE, SIDE)
fill_cells(islands, AMAMI_CELLS, LIT[1])
islands.path(borders({cell: 45 for cell in AMAMI_CELLS}, lambda _: True), stroke=GOLD[0], stroke_width=2)
pictures["japanmap_chip_45_2"] = islands
write(pictures)
