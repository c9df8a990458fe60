"""Draws the buildings that fight on the battle board: watchtowers, gun turrets and signal towers of three levels,
the camp of a headquarters in either side's colours, a food storehouse, the castle's gates, the castle keep of two levels on its stone base, the smoke and
flames of a building that has lost stages, and the ruins that fallen ones leave.

Every picture but the keep's is as large as a map chip (128 by 128) and stands on the cell's face as the chips draw
it: the face's lowest corner lies at (64, 109). Towers and keeps are taller (128 by 176), their lower 128 being the
chip's frame. "a" and "b" are two frames of a standing building (its banner
stirs); a camp's "a" looks towards the viewer and "c" away."""

from _look import INK, Picture, write
import _walls as walls

SIZE = 128
# Towers and keeps rise above a chip's frame: their pictures are this high, the chip's frame at their foot.
TALL = 176
TOP, RIGHT, BOTTOM, LEFT = (64, 43), (127, 76), (64, 109), (1, 76)
X_STEP = (RIGHT[0] - BOTTOM[0], RIGHT[1] - BOTTOM[1])
Y_STEP = (LEFT[0] - BOTTOM[0], LEFT[1] - BOTTOM[1])
WOOD, DARK_WOOD, PLASTER, ROOF, ROOF_DARK, STONE = "#b58b55", "#6e4c2a", "#f1ead8", "#3a3840", "#26242a", "#9c958a"
SIDES = {"red": ("#c8402a", "#8f2616"), "blue": ("#2f4f9c", "#1d3a7a")}


def at(u, v, lift=0):
    return (BOTTOM[0] + u * X_STEP[0] + v * Y_STEP[0], BOTTOM[1] + u * X_STEP[1] + v * Y_STEP[1] - lift)


def pts(*corners):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in corners)


def box(p, u0, v0, u1, v1, low, high, left, right, top=None):
    """An upright block over part of the face: its two front sides, and its top when given."""
    a, b, c = at(u0, v1), at(u0, v0), at(u1, v0)
    up = lambda q, h: (q[0], q[1] - h)
    p.add("polygon", points=pts(up(a, low), up(b, low), up(b, high), up(a, high)), fill=left, stroke=INK,
          stroke_width=0.8)
    p.add("polygon", points=pts(up(b, low), up(c, low), up(c, high), up(b, high)), fill=right, stroke=INK,
          stroke_width=0.8)
    if top:
        d = at(u1, v1)
        p.add("polygon", points=pts(up(a, high), up(b, high), up(c, high), up(d, high)), fill=top, stroke=INK,
              stroke_width=0.8)


def roof(p, u0, v0, u1, v1, eave, peak, spread=0.08):
    """A hipped roof of dark tiles over a block, with eaves that reach out by `spread`."""
    a, b, c, d = at(u0 - spread, v1 + spread, eave), at(u0 - spread, v0 - spread, eave), \
        at(u1 + spread, v0 - spread, eave), at(u1 + spread, v1 + spread, eave)
    mid_u, mid_v = (u0 + u1) / 2, (v0 + v1) / 2
    ridge0, ridge1 = at(mid_u - 0.05, mid_v, peak), at(mid_u + 0.05, mid_v, peak)
    p.add("polygon", points=pts(a, b, ridge0), fill=ROOF, stroke=INK, stroke_width=0.8)
    p.add("polygon", points=pts(b, c, ridge1, ridge0), fill=ROOF_DARK, stroke=INK, stroke_width=0.8)
    p.path(f"M{a[0]:.1f} {a[1]:.1f}L{b[0]:.1f} {b[1]:.1f}L{c[0]:.1f} {c[1]:.1f}", stroke="#8a8a96", stroke_width=1)


def banner(p, u, v, lift, colour, frame):
    x, y = at(u, v, lift)
    sway = 2 if frame == "b" else 0
    p.path(f"M{x:.1f} {y:.1f}V{y - 30:.1f}", stroke="#3a270c", stroke_width=1.6)
    p.path(f"M{x + 1:.1f} {y - 29:.1f}h9l{sway} 10l{-sway} 10h-9z", colour, stroke=INK, stroke_width=0.6)


def tall(p):
    """Moves what was drawn on a chip's frame down into a frame TALL high, whose lower part is the chip's."""
    p.shapes = [f'<g transform="translate(0 {TALL - SIZE})">' + "".join(p.shapes) + "</g>"]
    return p


def tower(level, frame, kind):
    """A tower on four legs: level 1 open, level 2 with a plaster room, level 3 with a second roof."""
    p = Picture(SIZE, TALL)
    floor = 20 + 6 * level
    legs = [(0.22, 0.22), (0.78, 0.22), (0.78, 0.78), (0.22, 0.78)]
    for u, v in legs:
        x, y = at(u, v)
        p.path(f"M{x:.1f} {y:.1f}V{y - floor:.1f}", stroke=DARK_WOOD, stroke_width=3.2)
    for t in (0.3, 0.65):
        for (u0, v0), (u1, v1) in ((legs[0], legs[1]), (legs[0], legs[3])):
            x0, y0 = at(u0, v0, floor * t)
            x1, y1 = at(u1, v1, floor * (t + 0.25))
            p.path(f"M{x0:.1f} {y0:.1f}L{x1:.1f} {y1:.1f}", stroke=WOOD, stroke_width=1.6)
    room = 10 + 6 * (level >= 2)
    wall = PLASTER if level >= 2 else "#e0cfa8"
    box(p, 0.15, 0.15, 0.85, 0.85, floor, floor + room, wall, "#d8ccb0")
    # Slits to shoot from, or a gun's muzzle.
    for u in (0.35, 0.62):
        x, y = at(u, 0.15, floor + room * 0.6)
        p.add("rect", x=x - 1.5, y=y - 2, width=3, height=4.5, fill=INK)
    if kind == "gun":
        x, y = at(0.5, 0.15, floor + room * 0.45)
        p.path(f"M{x:.1f} {y:.1f}l10 4", stroke="#222126", stroke_width=3.2)
    roof(p, 0.15, 0.15, 0.85, 0.85, floor + room, floor + room + 16)
    if level >= 3:
        box(p, 0.3, 0.3, 0.7, 0.7, floor + room + 10, floor + room + 20, PLASTER, "#d8ccb0")
        roof(p, 0.3, 0.3, 0.7, 0.7, floor + room + 20, floor + room + 32, 0.06)
    colour = {"arrow": "#c8402a", "gun": "#3b3a40", "support": "#d9ae52"}[kind]
    banner(p, 0.85, 0.15, floor + room, colour, frame)
    return tall(p)


def camp(side, facing):
    """A headquarters: curtains on posts round a stool, the side's banners, and its crest on the curtain."""
    light, dark = SIDES[side]
    p = Picture(SIZE, SIZE)
    front = facing == "a"
    # The curtain along the two nearer sides (or the farther ones, seen from behind), white with a coloured band.
    for (u0, v0), (u1, v1) in (((0.1, 0.9), (0.1, 0.1)), ((0.1, 0.1), (0.9, 0.1))) if front else \
            (((0.1, 0.9), (0.9, 0.9)), ((0.9, 0.9), (0.9, 0.1))):
        a, b = at(u0, v0), at(u1, v1)
        p.add("polygon", points=pts((a[0], a[1] - 4), (b[0], b[1] - 4), (b[0], b[1] - 24), (a[0], a[1] - 24)),
              fill="#f4efe2", stroke=INK, stroke_width=0.8)
        p.add("polygon", points=pts((a[0], a[1] - 12), (b[0], b[1] - 12), (b[0], b[1] - 17), (a[0], a[1] - 17)),
              fill=light)
    x, y = at(0.1, 0.1, 14) if front else at(0.9, 0.9, 14)
    p.circle(x, y, 6.5, "#f4efe2", stroke=dark, stroke_width=2)
    p.circle(x, y, 2.5, dark)
    for u, v in ((0.1, 0.9), (0.9, 0.1), (0.1, 0.1)) if front else ((0.1, 0.9), (0.9, 0.1), (0.9, 0.9)):
        banner(p, u, v, 20, light, "a")
    return p


def storehouse():
    """A food storehouse: a white-plastered store on a stone footing under a tiled roof, its door banded in iron, and
    straw bales of rice stacked before it."""
    p = Picture(SIZE, SIZE)
    box(p, 0.2, 0.2, 0.8, 0.8, 0, 6, STONE, "#857e74")
    box(p, 0.22, 0.22, 0.78, 0.78, 6, 34, PLASTER, "#d8ccb0")
    # The dark band of plaster at the foot of the walls, and the door on the front right.
    box(p, 0.22, 0.22, 0.78, 0.78, 6, 13, "#4a4650", "#3a3640")
    x0, y0 = at(0.42, 0.22, 7)
    x1, y1 = at(0.62, 0.22, 7)
    p.add("polygon", points=pts((x0, y0), (x1, y1), (x1, y1 - 20), (x0, y0 - 20)), fill=DARK_WOOD, stroke=INK,
          stroke_width=0.8)
    for t in (6, 13):
        p.path(f"M{x0:.1f} {y0 - t:.1f}L{x1:.1f} {y1 - t:.1f}", stroke="#2a2a30", stroke_width=1.4)
    roof(p, 0.22, 0.22, 0.78, 0.78, 34, 50)
    # Straw bales of rice, two below and one above, by the door.
    for u, v, lift in ((0.12, 0.3, 0), (0.12, 0.48, 0), (0.12, 0.39, 8)):
        x, y = at(u, v, lift)
        p.add("ellipse", cx=x, cy=y - 5, rx=8, ry=5.5, fill="#d9bf72", stroke="#8a6d2a", stroke_width=0.8)
        p.path(f"M{x - 4:.1f} {y - 9.5:.1f}V{y - 0.5:.1f}M{x + 4:.1f} {y - 9.5:.1f}V{y - 0.5:.1f}",
               stroke="#8a6d2a", stroke_width=0.9)
    return p


def keep(level, frame):
    """A keep of white plaster and dark roofs, three storeys at level 1 and five at level 2, on no base."""
    p = Picture(SIZE, TALL)
    shift = 0
    storeys = 3 if level == 1 else 5
    lift, size = 0, 0.36
    for i in range(storeys):
        height = 18 if i == 0 else 13
        u0, u1 = 0.5 - size, 0.5 + size
        box(p, u0, u0, u1, u1, lift - shift, lift + height - shift, PLASTER, "#ddd3bd")
        roof(p, u0, u0, u1, u1, lift + height - shift, lift + height + 10 - shift, 0.1)
        lift += height + 4
        size *= 0.82
    x, y = at(0.5, 0.5, lift + 10 - shift)
    p.path(f"M{x - 4:.1f} {y:.1f}q4 -8 8 0", "#d9ae52", stroke=INK, stroke_width=0.6)
    if frame:
        p.circle(x + 2, y - 4, 1.5, "#fff3b0")
    return tall(p)


def castle_base():
    """The stone base of the keep: sloping walls of dressed stone."""
    p = Picture(SIZE, SIZE)
    box(p, 0.05, 0.05, 0.95, 0.95, 0, 22, STONE, "#857e73", "#b3ab9e")
    for h in (6, 12, 18):
        a, b, c = at(0.05, 0.95, h), at(0.05, 0.05, h), at(0.95, 0.05, h)
        p.path(f"M{a[0]:.1f} {a[1]:.1f}L{b[0]:.1f} {b[1]:.1f}L{c[0]:.1f} {c[1]:.1f}", stroke="#6d675d",
               stroke_width=0.8)
    return p


def damage(stage):
    """Smoke, and flames from the second stage on, over a building that has lost stages."""
    p = Picture(SIZE, SIZE)
    blur = p.blur(2.5)
    for i, (u, v, lift) in enumerate(((0.35, 0.3, 40), (0.65, 0.4, 46), (0.5, 0.6, 52))[:stage + 1]):
        x, y = at(u, v, lift)
        p.circle(x, y - 10, 9 + i * 2, "#55525a", filter=blur, opacity=0.7)
        p.circle(x + 4, y - 22, 7 + i * 2, "#7a7680", filter=blur, opacity=0.55)
        if stage >= 1:
            p.path(f"M{x - 5:.1f} {y:.1f}q5 -16 10 0z", ("#fff0a0", "#ff7a20"), opacity=0.9)
    return p


def gate(level):
    """A castle gate: a tiled roof over two heavy doors between plaster walls; a higher level adds a turret room."""
    p = Picture(SIZE, TALL)
    box(p, 0.05, 0.3, 0.95, 0.7, 0, 30, PLASTER, "#ddd3bd")
    # The doors, dark timber with iron bands, on the front side.
    a, b = at(0.3, 0.3), at(0.7, 0.3)
    p.add("polygon", points=pts((a[0], a[1]), (b[0], b[1]), (b[0], b[1] - 24), (a[0], a[1] - 24)), fill="#4a3420",
          stroke=INK, stroke_width=0.8)
    for h in (6, 16):
        p.path(f"M{a[0]:.1f} {a[1] - h:.1f}L{b[0]:.1f} {b[1] - h:.1f}", stroke="#1f1f24", stroke_width=1.6)
    mid = at(0.5, 0.3)
    p.path(f"M{mid[0]:.1f} {mid[1]:.1f}V{mid[1] - 24:.1f}", stroke=INK, stroke_width=1)
    roof(p, 0.05, 0.3, 0.95, 0.7, 30, 42, 0.06)
    if level >= 2:
        box(p, 0.25, 0.35, 0.75, 0.65, 38, 50, PLASTER, "#ddd3bd")
        roof(p, 0.25, 0.35, 0.75, 0.65, 50, 62, 0.05)
    return tall(p)


def ruin(size, heap, timbers, plaster):
    """What a fallen building leaves: broken beams, tiles and stones heaped at `heap` (its middle) in a picture of
    `size` units square, drawn to be shown at a third or a fifth of that and so large."""
    p = Picture(size, size)
    cx, cy = heap
    blur = p.blur(6)
    p.ellipse(cx, cy + 34, 250, 62, "#2a2018", filter=blur, opacity=0.55)
    rng = [(-190, 10, 60, "#5a4a3a"), (-90, -10, 74, "#463a2e"), (20, 20, 66, "#6b5a46"), (130, -5, 70, "#3a3028"),
           (210, 25, 48, "#5a4a3a"), (-30, 45, 58, "#7a6a56"), (80, 50, 52, "#4a3e30")]
    for dx, dy, w, colour in rng:
        x, y = cx + dx, cy + dy
        p.add("polygon", points=pts((x - w, y + 20), (x - w / 2, y - w * 0.5), (x + w / 2, y - w * 0.65),
                                    (x + w, y + 16)), fill=colour, stroke=INK, stroke_width=3)
    if plaster:
        for dx, dy in ((-140, -20), (60, -30), (170, 10)):
            x, y = cx + dx, cy + dy
            p.add("polygon", points=pts((x - 34, y + 10), (x - 10, y - 30), (x + 36, y - 18), (x + 26, y + 14)),
                  fill=PLASTER, stroke=INK, stroke_width=3)
    for dx, dy, tx, ty in timbers:
        p.path(f"M{cx + dx:.1f} {cy + dy:.1f}l{tx} {ty}", stroke="#2a1e14", stroke_width=16)
        p.path(f"M{cx + dx:.1f} {cy + dy:.1f}l{tx} {ty}", stroke="#6e4c2a", stroke_width=9)
    for dx, dy in ((-60, -40), (40, -50), (150, -30), (-160, -15)):
        x, y = cx + dx, cy + dy
        p.add("polygon", points=pts((x - 26, y), (x, y - 12), (x + 26, y), (x, y + 12)), fill=ROOF, stroke=INK,
              stroke_width=2)
    return p


def wall_top(edge, scale, shift):
    """The arm of a wall chip's wall that runs to the building beside it, to be drawn again over the building's foot:
    shown at `scale` of a chip and moved by `shift` (chip pixels, y up) as the board shows it, the arm falls where the
    chip's own lies."""
    p = Picture(SIZE, SIZE)
    walls.arms(p, edge, at)
    # A point of the chip at (x, y) shows at x' = (x - 64) / scale + 64 - dx and y' = y / scale + 128 + dy - 128 /
    # scale in the piece, about the chip's foot (64, 128), where both stand.
    dx, dy = shift
    p.shapes = [f'<g transform="translate({64 - 64 / scale - dx:.3f} {128 + dy - 128 / scale:.3f}) '
                f'scale({1 / scale:.4f})">' + "".join(p.shapes) + "</g>"]
    return p


PICTURES = {}
for kind in ("arrow", "gun", "support"):
    for level in (1, 2, 3):
        for frame in "ab":
            PICTURES[f"eBuilding_multi_{kind}_0{level}{frame}"] = tower(level, frame, kind)
for side in SIDES:
    for facing in "ac":
        PICTURES[f"unit_{side}_honjin_{facing}"] = camp(side, facing)
for level in (1, 2):
    PICTURES[f"commander_lv{level}_00"] = keep(level, False)
    for i in (1, 2):
        PICTURES[f"commander_lv{level}_idling_0{i}"] = keep(level, i == 2)
PICTURES["eBuilding_multi_castle_00"] = castle_base()
PICTURES["BattleBuildings_storehouse_01"] = storehouse()
for level in (1, 2):
    PICTURES[f"BattleBuildings_gate_0{level}"] = gate(level)
for stage in (1, 2):
    PICTURES[f"BattleBuildings_damage_0{stage}"] = damage(stage - 1)
# The ruins, shown scaled down as a ruin is: a tower's or the keep's, and a gate's, of two cells along y (its heap lies
# to the left of the picture's middle) or of one cell or two along x (to the right), each heap over its ground.
RUIN_SIZE = 600
PICTURES["eBuilding_00000_001"] = ruin(RUIN_SIZE, (300, 104), ((-200, -20, 260, -90), (-40, 30, 230, -110)), False)
PICTURES["eBuilding_00000_002"] = ruin(RUIN_SIZE, (235, 93), ((-180, 0, 300, -60), (0, 40, 200, -120)), True)
PICTURES["eBuilding_00000_003"] = ruin(RUIN_SIZE, (360, 100), ((-200, 20, 280, -80), (-20, 30, 240, -100)), True)

# The wall tops beside a gate, turret or watchtower: the arm of the wall at x - 1 that runs along x to the building,
# and the arm of the wall at y - 1 that runs along y; each at the scale and shift that the board shows a gate's.
PICTURES["eBuilding_02001_001"] = wall_top(walls.EDGE_PX, 0.78, (1, 12))
PICTURES["eBuilding_02002_001"] = wall_top(walls.EDGE_PY, 0.82, (-3, 10))

write(PICTURES)
