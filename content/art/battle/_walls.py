"""The castle walls of the battle maps: which edges of its cell each wall kind joins, and the stone, plaster and tiled
cap of a wall's arms, drawn onto a picture through the caller's own mapping of the cell's face."""

STONE = ("#a9a294", "#8b8477", "#6d675d")
PLASTER = "#f1ead8"
ROOF = "#34323a"

# Bits of the four edges of the top face, by the neighbour that lies beyond them.
EDGE_PX, EDGE_MX, EDGE_PY, EDGE_MY = 1, 2, 4, 8
# The cell edges that each wall kind joins, 34 to 44.
WALL_LINKS = [
    EDGE_PX | EDGE_MX, EDGE_PY | EDGE_MY, EDGE_PX | EDGE_PY, EDGE_PX | EDGE_MY, EDGE_MX | EDGE_PY, EDGE_MX | EDGE_MY,
    EDGE_PX | EDGE_MX | EDGE_PY, EDGE_PX | EDGE_MX | EDGE_MY, EDGE_PY | EDGE_MY | EDGE_PX, EDGE_PY | EDGE_MY | EDGE_MX,
    EDGE_PX | EDGE_MX | EDGE_PY | EDGE_MY,
]
# Where each edge's wall leaves the cell, in the face's own coordinates.
EDGE_ENDS = {EDGE_PX: (1.0, 0.5), EDGE_MX: (0.0, 0.5), EDGE_PY: (0.5, 1.0), EDGE_MY: (0.5, 0.0)}
HEIGHT, HALF = 22, 0.14


def points(*corners):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in corners)


def arms(p, links, at):
    """The wall's arms from the middle to each joined edge, from the back to the front; `at(u, v, lift)` is the
    picture's point for a place on the face."""
    def box(u0, v0, u1, v1):
        a, b, c, d = (u0, v0), (u1, v0), (u1, v1), (u0, v1)
        lo = [at(*q, 0) for q in (a, b, c, d)]
        hi = [at(*q, HEIGHT) for q in (a, b, c, d)]
        # Front faces: along -y (from a to b) and along +x (from b to c).
        p.add("polygon", points=points(lo[0], lo[1], hi[1], hi[0]), fill=STONE[0], stroke=STONE[2], stroke_width=0.6)
        p.add("polygon", points=points(lo[1], lo[2], hi[2], hi[1]), fill=STONE[1], stroke=STONE[2], stroke_width=0.6)
        p.add("polygon", points=points(*hi), fill=PLASTER)
        cap = [at(*q, HEIGHT + 4) for q in (a, b, c, d)]
        p.add("polygon", points=points(*cap), fill=ROOF)
        for t in (0.3, 0.7):
            x0, y0 = at(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, 0)
            x1, y1 = at(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, HEIGHT * 0.7)
            p.path(f"M{x0:.1f},{y0:.1f} L{x1:.1f},{y1:.1f}", stroke=STONE[2], stroke_width=0.6, opacity=0.6)
    for bit in sorted((bit for bit in EDGE_ENDS if links & bit), key=lambda bit: -sum(EDGE_ENDS[bit])):
        u, v = EDGE_ENDS[bit]
        box(min(u, 0.5 - HALF), min(v, 0.5 - HALF), max(u, 0.5 + HALF), max(v, 0.5 + HALF))
