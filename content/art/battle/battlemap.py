"""Draws the chips of the battle maps, one for each kind of ground, as blocks of an isometric board.

Every chip is 128 by 128. Its top face is the diamond of one cell, 126 wide and 66 high, raised 19 above the chip's
lower edge, where the cell's lowest corner lies; above the face there is room for trees, walls and bridges."""

import math
import random

from _look import Picture, write
import _walls as walls
from _walls import EDGE_MX, EDGE_MY, EDGE_PX, EDGE_PY, PLASTER, ROOF, STONE, WALL_LINKS

SIZE = 128
# The corners of the top face: top, right, bottom (the cell's lowest corner, raised) and left; and the raise.
TOP, RIGHT, BOTTOM, LEFT = (64, 43), (127, 76), (64, 109), (1, 76)
RAISE = 19
CENTRE = (64, 76)

# Along the cell's own axes, from its lowest corner: +x runs to the upper right, +y to the upper left.
X_STEP = ((RIGHT[0] - BOTTOM[0]), (RIGHT[1] - BOTTOM[1]))
Y_STEP = ((LEFT[0] - BOTTOM[0]), (LEFT[1] - BOTTOM[1]))

GRASS = ["#8db45a", "#86ad55", "#93b862", "#9cae5c", "#8aa85a"]
EARTH = ("#7b5a35", "#5c4226")
WATER = ("#4f8fb0", "#3c7396", "#2d5b7c")
PINE = ("#2f6b45", "#245838", "#1a4429")
EAST, WEST = "#c8402a", "#2f4f9c"

# The corners of each edge of the top face, by the neighbour that lies beyond it.
EDGES = {EDGE_PX: (RIGHT, TOP), EDGE_MX: (BOTTOM, LEFT), EDGE_PY: (LEFT, TOP), EDGE_MY: (BOTTOM, RIGHT)}
# The middle of each edge, where walls and roads leave the cell.
def midpoint(a, b):
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


def at(u, v, lift=0):
    """The picture's point for a place on the top face, u along x and v along y, from 0 to 1, lifted by `lift`."""
    return (BOTTOM[0] + u * X_STEP[0] + v * Y_STEP[0], BOTTOM[1] + u * X_STEP[1] + v * Y_STEP[1] - lift)


def points(*corners):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in corners)


def block(top, left_side=EARTH[0], right_side=EARTH[1]):
    """A chip's body: the two visible sides and the top face."""
    p = Picture(SIZE, SIZE)
    low = lambda c: (c[0], c[1] + RAISE)
    p.add("polygon", points=points(LEFT, BOTTOM, low(BOTTOM), low(LEFT)), fill=left_side)
    p.add("polygon", points=points(BOTTOM, RIGHT, low(RIGHT), low(BOTTOM)), fill=right_side)
    p.add("polygon", points=points(TOP, RIGHT, BOTTOM, LEFT), fill=top)
    # A darker line along the lower edges keeps the cells apart on the board.
    p.add("polyline", points=points(LEFT, BOTTOM, RIGHT), fill="none", stroke="#00000030", stroke_width=1.2)
    return p


def scatter(p, rng, count, colour, size=(1.2, 2.4), opacity=0.55):
    for _ in range(count):
        u, v = rng.uniform(0.08, 0.92), rng.uniform(0.08, 0.92)
        x, y = at(u, v)
        r = rng.uniform(*size)
        p.ellipse(x, y, r * 1.6, r * 0.8, colour, opacity=f"{opacity:.2f}")


def tufts(p, rng, count, colour):
    for _ in range(count):
        x, y = at(rng.uniform(0.1, 0.9), rng.uniform(0.1, 0.9))
        p.path(f"M{x - 3:.1f},{y:.1f} l2,-5 l1,5 l2,-6 l1,6", stroke=colour, stroke_width=1.1)


def meadow(kind):
    rng = random.Random(kind)
    p = block(GRASS[kind % len(GRASS)])
    scatter(p, rng, 14, "#6f9446")
    scatter(p, rng, 8, "#b4cf7a", opacity=0.5)
    tufts(p, rng, 5 + kind, "#5b7f38")
    if kind == 2:
        for _ in range(9):
            x, y = at(rng.uniform(0.15, 0.85), rng.uniform(0.15, 0.85))
            p.circle(x, y, 1.6, rng.choice(["#fbf3c8", "#f2c94c", "#e9a3b8"]))
    return p


def hill():
    """A grassy rise: the face swells into a mound with a few stones."""
    rng = random.Random(4)
    p = block(GRASS[3])
    fill = p.radial(("#b5c978", "#8aa553", "#6e8a42"), 'cx="0.45" cy="0.35" r="0.7"')
    p.ellipse(64, 70, 44, 20, fill)
    p.ellipse(56, 64, 20, 8, "#c8d892", opacity=0.5)
    for _ in range(4):
        x, y = at(rng.uniform(0.2, 0.8), rng.uniform(0.2, 0.8))
        p.ellipse(x, y + 2, 3.5, 2, STONE[1])
    tufts(p, rng, 6, "#59773a")
    return p


def road():
    """A beaten earth road, worn by carts and marching feet."""
    rng = random.Random(33)
    p = block("#c7a874", "#8a6a40", "#6b5030")
    scatter(p, rng, 18, "#a88a5a", opacity=0.6)
    scatter(p, rng, 10, "#ddc48f", size=(0.8, 1.6))
    for u in (0.35, 0.65):
        p.path(f"M{at(u, 0)[0]:.1f},{at(u, 0)[1]:.1f} L{at(u, 1)[0]:.1f},{at(u, 1)[1]:.1f}", stroke="#9c7d4f",
               stroke_width=1.4, opacity=0.6)
    return p


def paddy():
    """A flooded rice paddy behind low earth banks."""
    p = block("#9bb468")
    inner = [at(0.12, 0.12), at(0.88, 0.12), at(0.88, 0.88), at(0.12, 0.88)]
    p.add("polygon", points=points(*inner), fill="#8fb9b8")
    for i in range(1, 6):
        a, b = at(0.12, 0.12 + i * 0.127), at(0.88, 0.12 + i * 0.127)
        p.path(f"M{a[0]:.1f},{a[1]:.1f} L{b[0]:.1f},{b[1]:.1f}", stroke="#5f9a48", stroke_width=2,
               stroke_dasharray="2 3")
    return p


def pine(p, x, y, height, rng):
    """A pine of three tiers on its trunk, its foot at (x, y)."""
    p.ellipse(x + 4, y + 1, height * 0.32, height * 0.12, "#00000030")
    p.add("rect", x=x - 1.5, y=y - height * 0.3, width=3, height=height * 0.3, fill="#5a3c22")
    for tier in range(3):
        base = y - height * (0.22 + tier * 0.24)
        half = height * (0.34 - tier * 0.08)
        colour = PINE[min(tier, 2)] if tier else PINE[2]
        p.add("polygon", points=points((x - half, base), (x + half, base), (x, base - height * 0.34)), fill=colour)
        p.add("polygon", points=points((x - half * 0.2, base - 2), (x + half * 0.9, base), (x, base - height * 0.34)),
              fill="#3f8457", opacity=0.55)


def forest():
    rng = random.Random(5)
    p = block("#6e9a4c")
    scatter(p, rng, 16, "#507a38")
    for u, v, h in ((0.7, 0.75, 40), (0.3, 0.65, 44), (0.62, 0.35, 46), (0.25, 0.25, 40)):
        pine(p, *at(u, v), h, rng)
    return p


def water(banks, kind):
    """Water with a sandy bank along each edge that borders land."""
    rng = random.Random(kind)
    p = block("#5d9cbb", "#3c6f8e", "#2f5a76")
    fill = p.gradient(WATER[:2])
    p.add("polygon", points=points(TOP, RIGHT, BOTTOM, LEFT), fill=fill)
    for bit, (a, b) in EDGES.items():
        if banks & bit:
            inner_a = (a[0] + (CENTRE[0] - a[0]) * 0.22, a[1] + (CENTRE[1] - a[1]) * 0.22)
            inner_b = (b[0] + (CENTRE[0] - b[0]) * 0.22, b[1] + (CENTRE[1] - b[1]) * 0.22)
            p.add("polygon", points=points(a, b, inner_b, inner_a), fill="#cdb98a")
            p.add("polyline", points=points(inner_a, inner_b), fill="none", stroke="#e9f3f4", stroke_width=1.4,
                  opacity=0.7)
    for _ in range(6):
        x, y = at(rng.uniform(0.25, 0.75), rng.uniform(0.25, 0.75))
        p.path(f"M{x - 6:.1f},{y:.1f} q3,-2 6,0 t6,0", stroke="#d8eef4", stroke_width=1.1, opacity=0.7)
    return p


def ford():
    """A shallow ford: gravel under a film of water."""
    rng = random.Random(6)
    p = block("#a9b98a")
    p.add("polygon", points=points(at(0, 0.2), at(1, 0.2), at(1, 0.8), at(0, 0.8)), fill="#8fb6c2", opacity=0.8)
    scatter(p, rng, 20, STONE[0], size=(0.8, 1.8), opacity=0.8)
    return p


def bridge(along_x, raised, lacquered, kind):
    """A wooden bridge over water, along one axis; an arched one stands higher."""
    p = water(EDGE_PX | EDGE_MX if not along_x else EDGE_PY | EDGE_MY, kind)
    rise = 10 if raised else 3
    wood = ("#b0483a", "#8a2f24") if lacquered else ("#a57a48", "#7c5832")
    # The deck runs across the cell along its axis, between u or v of 0.3 and 0.7.
    steps = 8
    for i in range(steps):
        t0, t1 = i / steps, (i + 1) / steps
        h0, h1 = (rise * math.sin(math.pi * t0), rise * math.sin(math.pi * t1)) if raised else (rise, rise)
        quad = ([at(t0, 0.3, h0), at(t1, 0.3, h1), at(t1, 0.7, h1), at(t0, 0.7, h0)] if along_x else
                [at(0.3, t0, h0), at(0.3, t1, h1), at(0.7, t1, h1), at(0.7, t0, h0)])
        p.add("polygon", points=points(*quad), fill=wood[i % 2], stroke="#4a3018", stroke_width=0.5)
    for t in (0.1, 0.5, 0.9):
        h = rise * math.sin(math.pi * t) if raised else rise
        for s in (0.3, 0.7):
            foot = at(t, s) if along_x else at(s, t)
            top = at(t, s, h + 6) if along_x else at(s, t, h + 6)
            p.path(f"M{foot[0]:.1f},{foot[1]:.1f} L{top[0]:.1f},{top[1]:.1f}", stroke=wood[1], stroke_width=2)
    for s in (0.3, 0.7):
        rail = [at(i / steps, s, (rise * math.sin(math.pi * i / steps) if raised else rise) + 6) if along_x else
                at(s, i / steps, (rise * math.sin(math.pi * i / steps) if raised else rise) + 6)
                for i in range(steps + 1)]
        p.add("polyline", points=points(*rail), fill="none", stroke=wood[0], stroke_width=2)
    return p


def tower_ground(occupied):
    """Ground cleared for a watchtower: a low platform of fitted stones."""
    p = block("#b9a27a", STONE[1], STONE[2])
    ring = [at(0.15, 0.15), at(0.85, 0.15), at(0.85, 0.85), at(0.15, 0.85)]
    p.add("polygon", points=points(*ring), fill="#cfc3a4" if not occupied else "#a08d6a", stroke=STONE[2],
          stroke_width=1.5)
    for u in (0.15, 0.85):
        for v in (0.15, 0.85):
            x, y = at(u, v)
            p.add("rect", x=x - 3, y=y - 2, width=6, height=4, fill="#5a4630" if occupied else STONE[1])
    return p


def wall(links):
    """A stone wall with a plastered parapet and a tiled cap, running from the middle to each joined edge."""
    p = block("#8f9a68", STONE[1], STONE[2])
    walls.arms(p, links, at)
    return p


def camp(colour, kind):
    """Where a side's troops stand at the start: trampled grass with a banner of the side's colour."""
    p = meadow(kind % 2)
    ring = [at(0.1, 0.1), at(0.9, 0.1), at(0.9, 0.9), at(0.1, 0.9)]
    p.add("polygon", points=points(*ring), fill=colour, opacity=0.14, stroke=colour, stroke_width=1.2)
    return p


def chasm():
    """No ground: a dark drop between crags."""
    rng = random.Random(255)
    p = Picture(SIZE, SIZE)
    p.add("polygon", points=points(TOP, RIGHT, BOTTOM, LEFT), fill=p.gradient(("#2a2622", "#151210")))
    for _ in range(5):
        x, y = at(rng.uniform(0.1, 0.9), rng.uniform(0.1, 0.9))
        p.ellipse(x, y, 4, 2, "#3e3832")
    return p


def cursor():
    p = Picture(SIZE, SIZE)
    p.add("polygon", points=points(TOP, RIGHT, BOTTOM, LEFT), fill="#ffe08a", opacity=0.28)
    p.add("polygon", points=points(at(0.04, 0.04), at(0.96, 0.04), at(0.96, 0.96), at(0.04, 0.96)), fill="none",
          stroke="#e8c468", stroke_width=3)
    p.add("polygon", points=points(at(0.1, 0.1), at(0.9, 0.1), at(0.9, 0.9), at(0.1, 0.9)), fill="none",
          stroke="#cc3a22", stroke_width=1.5)
    return p


def backdrop():
    """What lies round the battlefield: dark fields fading into evening mist."""
    p = Picture(284, 160)
    p.add("rect", x=0, y=0, width=284, height=160, fill=p.gradient(("#3b4a3a", "#26321f", "#1a2216")))
    p.add("rect", x=0, y=0, width=284, height=60, fill=p.gradient(("#8a9a9a", "#3b4a3a00")), opacity=0.5)
    return p


def watchtower(stage, banner=None):
    """A wooden watchtower on its cell, after its stage: 0 standing, 1 a frame of poles still being raised."""
    p = Picture(SIZE, SIZE)
    wood, dark = ("#b58b55", "#7a5630") if stage == 0 else ("#d9bf8e", "#a98a5c")
    legs = [at(0.25, 0.25), at(0.75, 0.25), at(0.75, 0.75), at(0.25, 0.75)]
    floor = 34
    for x, y in legs:
        p.path(f"M{x:.1f},{y:.1f} L{x:.1f},{y - floor:.1f}", stroke=dark, stroke_width=3)
    for t in (0.35, 0.7):
        a, b, c = legs[0], legs[1], legs[3]
        for u, v in ((a, b), (a, c)):
            p.path(f"M{u[0]:.1f},{u[1] - floor * t:.1f} L{v[0]:.1f},{v[1] - floor * (1 - t) * 0.6:.1f}", stroke=wood,
                   stroke_width=1.4)
    deck = [at(0.15, 0.15, floor), at(0.85, 0.15, floor), at(0.85, 0.85, floor), at(0.15, 0.85, floor)]
    if stage == 1:
        p.add("polygon", points=points(*deck), fill="none", stroke=wood, stroke_width=2)
        return p
    rail = [at(0.15, 0.15, floor + 10), at(0.85, 0.15, floor + 10), at(0.85, 0.85, floor + 10)]
    p.add("polygon", points=points(deck[0], deck[1], rail[1], rail[0]), fill="#e9dcc0", stroke=dark, stroke_width=1)
    p.add("polygon", points=points(deck[1], deck[2], rail[2], rail[1]), fill="#d4c4a2", stroke=dark, stroke_width=1)
    roof = [at(0.05, 0.05, floor + 14), at(0.95, 0.05, floor + 14), at(0.95, 0.95, floor + 14), at(0.05, 0.95, floor + 14)]
    peak = at(0.5, 0.5, floor + 26)
    p.add("polygon", points=points(roof[0], roof[1], peak), fill="#3a3840")
    p.add("polygon", points=points(roof[1], roof[2], peak), fill="#2a282e")
    p.add("polygon", points=points(roof[3], roof[0], peak), fill="#4a4850")
    if banner:
        # A banner at the right corner, where the roof does not hide it.
        x, y = at(0.85, 0.15, floor + 10)
        p.path(f"M{x:.1f},{y:.1f} L{x:.1f},{y - 28:.1f}", stroke="#3a270c", stroke_width=1.5)
        p.add("rect", x=x + 1, y=y - 27, width=8, height=20, fill=banner)
        p.add("rect", x=x - 2, y=y - 29, width=12, height=2.5, fill="#3a270c")
    return p


def chips():
    pictures = {}
    name = lambda kind: f"BattleMapChip_0000{kind:02d}"
    for kind in range(4):
        pictures[name(kind)] = meadow(kind)
    pictures[name(4)] = hill()
    pictures[name(5)] = forest()
    pictures[name(6)] = ford()
    for kind in range(7, 23):
        pictures[name(kind)] = water(kind - 7, kind)
    pictures[name(23)] = water(0, 23)
    for i, kind in enumerate(range(24, 30)):
        pictures[name(kind)] = bridge(along_x=i % 2 == 0, raised=kind in (24, 25, 28, 29), lacquered=kind >= 28,
                                      kind=kind)
    pictures[name(30)] = tower_ground(False)
    pictures[name(31)] = tower_ground(True)
    pictures[name(32)] = paddy()
    pictures[name(33)] = road()
    for kind, links in zip(range(34, 45), WALL_LINKS):
        pictures[name(kind)] = wall(links)
    for kind in range(51, 81):
        pictures[name(kind)] = camp(EAST, kind)
    for kind in range(101, 131):
        pictures[name(kind)] = camp(WEST, kind)
    pictures[name(255)] = chasm()
    for stage, name_, banner in ((0, 0, None), (1, 1, None), (0, 2, EAST), (0, 3, WEST)):
        pictures[f"BattleBuildingObjects_00000{name_}"] = watchtower(stage, banner)
    pictures["BattleMapCursor"] = cursor()
    pictures["BackGround_0000000"] = backdrop()
    return pictures


write(chips())
