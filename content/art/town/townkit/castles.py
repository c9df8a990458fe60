"""Keeps, storehouses, gates and building sites. Every design takes a scene and a level."""

from . import architecture as build
from . import nature, props
from . import palette as c
from .scene import FRONT, spread

KEEP_FLOORS = {1: 2, 2: 3, 3: 3, 4: 4, 5: 5}


def keep(s, level, flag=c.CRIMSON, floors=None, **look):
    props.yard(s, c.GRAVEL, margin=0.02)
    base = 0.5 + level * 0.06
    a, b = 0.98 + level * 0.05, 0.8 + level * 0.05
    roof = look.get("roof", c.TILE)
    props.stepping_stones(s, -0.3, -1.85, -1.4)
    with s.thing(0.15, 0.35):
        s.shadow(a + 0.4, b + 0.4, 2.5)
        build.masonry(s, a + 0.4, b + 0.4, 0, base, taper=0.33, course=0.125)
        build.tower(s, a, b, base, floors or KEEP_FLOORS[level], **look)
    with s.thing(-0.3, -1.05):
        build.house(s, 0.42, 0.26, roof, build.HIP_AND_GABLE, skirting=c.LACQUER, frame=None, door=flag, base=0.14, height=0.42)
        build.steps(s, 0.2, -0.29, 0.14, 0.18)
    turrets = [(1.3, -1.35), (-1.42, 1.35)][: (level > 1) + (level > 2)]
    for x, y in turrets:
        with s.thing(x - 0.3, y - 0.3), s.at(0.3, 0.3):
            s.shadow(0.5, 0.5, 1)
            build.masonry(s, 0.52, 0.5, 0, 0.36, taper=0.12, course=0.12)
            build.tower(s, 0.37, 0.35, 0.36, 1 if level < 4 else 2, **{**look, "finial": None})
    if level < 2:
        nature.pine(s, 1.4, -1.45, 0.95)
    if level < 3:
        nature.broadleaf(s, -1.55, 1.3, 0.85, nature.BLOSSOM)
    nature.pine(s, -1.55, -0.75, 0.8)
    for x, y in ((-1.6, -1.55), (-1.62, 0.1), (0.5, -1.7)):
        nature.shrub(s, x, y, 1.0, "#f08ab0" if level > 2 else None)
    for x in (-0.85, 0.25):
        props.banner(s, x, -1.6, flag)
    for x in (-0.62, 0.02):
        props.stone_lantern(s, x, -1.8)


def black_keep(s, level):
    keep(s, level + 2, c.INDIGO, roof=c.DARK_TILE, wall="#4a4852", skirting=c.LACQUER, trim="#d8d4c4")


def golden_keep(s, level):
    keep(s, level + 2, c.PURPLE, roof=c.COPPER, skirting=c.GOLD, trim=c.GOLD)


def _storehouse(s, level, goods, **look):
    props.yard(s)
    with s.thing(0.3 if level > 2 else 0.1, 0.2):
        build.house(s, 0.48 + (level < 3) * 0.06, 0.4, floors=1 + (level > 3), height=0.5 + level * 0.02,
                    base=0.12, frame=None, finial=c.GOLD if level > 4 else None, **look)
        build.steps(s, 0.2, -0.43, 0.12, 0.15)
    if level > 2:
        with s.thing(-0.56, 0.3, turn=1):
            build.house(s, 0.36, 0.24, height=0.42, base=0.08, frame=None, **{**look, "door": None})
    for x, y in ((-0.45, -0.62), (0.68, -0.62), (-0.72, -0.35), (-0.15, -0.76))[:level]:
        goods(s, x, y, 2 + (level > 3))
    props.banner(s, 0.85, -0.8, look["door"])


def coin_store(s, level):
    _storehouse(s, level, props.chests, skirting="lattice", door=c.OCHRE, roof=c.DARK_TILE)


def rice_store(s, level):
    _storehouse(s, level, props.bales, skirting=c.PLANK, door=c.MOSS, roof=c.RED_TILE)


def turret(s, level):
    with s.thing():
        s.shadow(0.45, 0.45, 1)
        build.masonry(s, 0.48, 0.48, 0, 0.3, taper=0.12)
        build.tower(s, 0.33, 0.32, 0.3, level, skirting=c.LACQUER, finial=None)


def castle_gate(s, level):
    """Facing 0 stands in a wall that runs along y."""
    with s.thing(turn=1):
        s.shadow(0.5, 0.25, 0.8)
        for x in sorted((-0.38, 0.38), key=lambda x: s.project(x, 0)[1]):
            with s.at(x, 0):
                build.masonry(s, 0.12, 0.2, 0, 0.42)
            if s.project(x, 0)[1] < s.project(-x, 0)[1]:
                s.panel(-0.26, 0.26, 0, 0.42, -0.08 if s.faces_viewer() else 0.08, c.TIMBER)
                s.lines([[(u, -0.08, 0), (u, -0.08, 0.42)] for u in (-0.13, 0, 0.13)], c.LACQUER, 0.7)
        build.storey(s, 0.48, 0.21, 0.42, 0.7, frame=None)
        build.Roof(0.56, 0.32, 0.68, 0.25, c.TILE).draw(s)
        for _, _, depth in (side for side in s.sides(0.48, 0.21) if side[0] % 2 == 0):
            for x in (-0.27, 0.27):
                props.paper_lantern(s, x, -depth - 0.03, 0.33, c.PAPER)


def wooden_gate(s, level):
    with s.thing(turn=1):
        s.shadow(0.45, 0.1, 0.5)
        for x in (-0.39, 0.39):
            s.panel(x - 0.11, x + 0.11, 0, 0.32, 0, c.PLANK)
        s.lines([[(x, 0, 0), (x, 0, 0.52)] for x in (-0.27, 0.27)], c.TIMBER, 3, FRONT)
        build.Roof(0.42, 0.17, 0.5, 0.13, c.BARK, build.GABLED).draw(s, c.PLANK)


def staked_plot(s, level=1):
    props.yard(s, c.SOIL)
    half = s.size / 2 - 0.1
    corners = [(-half, -half), (half, -half), (half, half), (-half, half)]
    for start, end in zip(corners, corners[1:] + corners[:1]):
        props.fence(s, start, end, c.NEW_WOOD, gap=0.4)


def earthworks(s, level=1):
    staked_plot(s)
    for _ in range(s.size**2):
        reach = s.size / 2 - 0.35
        nature.rock(s, s.random.uniform(-reach, reach), s.random.uniform(-reach, reach), 0.7)
    props.person(s, -0.2, 0.1, c.INDIGO, hat=True)
    props.barrel(s, 0.1, -0.25, 0.7)


def scaffold(s, level=1):
    props.yard(s)
    half, height = s.size * 0.32, 0.3 + s.size * 0.22
    with s.thing(0.04 * s.size, 0.04 * s.size):
        s.shadow(half, half, height)
        build.masonry(s, half + 0.03, half + 0.03, 0, 0.07, lid=c.NEW_WOOD)
        levels = spread(0.07, height, s.size + 1)[1:]
        for turn, _, _ in s.sides(half, half, hidden=True):
            columns = spread(-half, half, s.size + 2)
            if not s.faces_viewer():
                s.panel(-half, half, 0.07, height * 0.7, -half, c.CLAY)
            frame = [[(u, -half, 0.07), (u, -half, height)] for u in columns]
            frame += [[(-half - 0.05, -half, z), (half + 0.05, -half, z)] for z in levels]
            if turn % 2 == 0:
                frame += [[(u, -half, height), (u, 0, height + half * 0.6)] for u in columns]
                frame.append([(-half, 0, height + half * 0.6), (half, 0, height + half * 0.6)])
            s.lines(frame, c.BARK, 2.1)
            s.lines(frame, c.NEW_WOOD, 1.2)
    props.person(s, -s.size * 0.4, -s.size * 0.15, c.INDIGO)
    props.banner(s, s.size * 0.3, -s.size * 0.42, c.PLASTER, 0.55)
