"""Shrines, temples, residences, gardens and ornaments."""

import math

from . import architecture as build
from . import nature, props
from . import palette as c
from .scene import spread, tone


def shrine(s, level):
    props.yard(s, c.GRAVEL)
    props.stepping_stones(s, 0, -0.85, -0.3)
    nature.cedar(s, 0.75, 0.78, 1.0)
    with s.thing(0, 0.38):
        ridge = build.house(s, 0.42 + level * 0.04, 0.32, c.COPPER, build.HIP_AND_GABLE, frame=c.VERMILION, skirting=None,
                            door=c.PURPLE, base=0.15, eaves=0.17, finial=c.GOLD)
        build.dormer(s, 0, -0.44, ridge - 0.33, 0.3, 0.24, 0.36, c.COPPER, c.GOLD)
        build.steps(s, 0.18, -0.35, 0.15, 0.2)
    props.torii(s, 0, -0.74, 0.8)
    for x in (-0.6, 0.6):
        props.stone_lantern(s, x, -0.45)
    props.person(s, -0.75, 0, c.VERMILION)


def temple(s, level):
    props.yard(s, c.GRAVEL)
    props.stepping_stones(s, 0, -1.35, -0.7)
    with s.thing(0.05, 0.4):
        build.house(s, 0.95, 0.68, c.DARK_TILE, build.HIP_AND_GABLE, level, skirting=None, door=c.PURPLE, height=0.52,
                    base=0.16, eaves=0.27, finial=c.GOLD, pitch=0.8)
        build.steps(s, 0.32, -0.71, 0.16, 0.26)
    for x in (-0.5, 0.5):
        props.stone_lantern(s, x, -1, 1.3)
    nature.broadleaf(s, -1.12, -1.0, 0.7, nature.MAPLE)
    nature.pine(s, 1.15, -1.05, 0.75)
    props.person(s, 0.1, -1.05, c.LACQUER, hat=True)


def pagoda(s, level):
    props.yard(s, c.GRAVEL)
    with s.thing(0.05, 0.05):
        s.shadow(0.65, 0.65, 2)
        build.masonry(s, 0.6, 0.6, 0, 0.12)
        build.steps(s, 0.18, -0.6, 0.12, 0.18)
        z = 0.12
        for floor, half in enumerate(spread(0.38, 0.24, 5)):
            height, last = 0.4 if floor == 0 else 0.27, floor == 4
            build.storey(s, half, half, z, z + height, frame=c.VERMILION, bay=0.22)
            run = half + 0.26 if last else 0.29
            build.Roof(half + 0.26, half + 0.26, z + height - 0.03, run * 0.5, c.DARK_TILE, build.HIPPED, run).draw(s)
            z += height - 0.03 + run * 0.5
        props.spire(s, z, 19)
    nature.shrub(s, -0.75, -0.72, 0.9, "#f08ab0")
    props.stone_lantern(s, 0.72, -0.78)


def golden_pavilion(s, level):
    props.yard(s, c.LAWN)
    nature.pond(s, -0.15, -0.15, 0.7)
    with s.thing(0.22, 0.22):
        s.shadow(0.6, 0.55, 1)
        s.box(0.58, 0.52, 0, 0.06, c.TIMBER, c.PLANK)
        build.storey(s, 0.48, 0.42, 0.06, 0.38)
        s.box(0.56, 0.5, 0.38, 0.41, c.GOLD)
        build.storey(s, 0.48, 0.42, 0.41, 0.76, "#ffd84e", "#c8962a")
        build.railing(s, 0.56, 0.5, 0.41, "#c8962a")
        build.Roof(0.68, 0.62, 0.74, 0.17, c.BARK, build.HIPPED, 0.36).draw(s)
        build.storey(s, 0.28, 0.27, 0.91, 1.24, "#ffd84e", "#c8962a")
        build.Roof(0.48, 0.48, 1.22, 0.3, c.BARK, build.HIPPED).draw(s)
        props.spire(s, 1.52, 8)
    nature.pine(s, -0.72, 0.7, 0.55)
    nature.rock(s, -0.55, -0.5, 0.8)


def residence(s, level):
    props.yard(s, c.GRAVEL)
    props.stepping_stones(s, 0, -1.25, -0.2)
    with s.thing(0.3, 0.5):
        build.house(s, 0.8, 0.48, hips=build.HIP_AND_GABLE, floors=level, door=c.PLASTER, eaves=0.15, base=0.08)
    with s.thing(-0.85, 0.1, turn=1):
        build.house(s, 0.5, 0.27, hips=build.HIP_AND_GABLE, base=0.08)
    for x, y, half, turn in ((0, 1.38, 1.38, 0), (1.38, 0, 1.38, 1), (-1.38, 0, 1.38, 1), (0.84, -1.38, 0.54, 0), (-0.84, -1.38, 0.54, 0)):
        props.garden_wall(s, x, y, half, turn)
    with s.thing(0, -1.36):
        build.pavilion(s, 0.27, 0.05, 0.42, c.TILE, build.GABLED)
    nature.pine(s, 0.85, -0.7, 0.75)
    nature.broadleaf(s, -0.8, -0.85, 0.5, nature.PLUM)


def dojo(s, level):
    props.yard(s)
    with s.thing(0.05, 0.35):
        build.house(s, 0.7, 0.4, c.DARK_TILE, build.HIP_AND_GABLE, wall=c.PLANK, skirting=c.TIMBER, door=c.PLASTER, base=0.09, eaves=0.14)
    for x, robe in ((-0.25, c.PLASTER), (0.15, c.INDIGO)):
        props.person(s, x, -0.6, robe)
    with s.thing(-0.72, -0.5):
        card = s.card()
        card.line([(-2.5, 0), (0, 8), (2.5, 0)], c.TIMBER, 0.9)
        for radius, colour in ((4, c.PLASTER), (2.8, c.LACQUER), (1.9, c.PLASTER), (0.9, c.LACQUER)):
            card.oval(0, 8, radius * 0.85, radius, colour)
    props.banner(s, 0.8, -0.6, c.PLASTER)


def stable(s, level):
    props.yard(s)
    with s.thing(0, 0.55):
        build.house(s, 0.76, 0.26, c.SHINGLE, wall=c.PLANK, skirting=c.TIMBER, door=c.BARK)
    for start, end in (((-0.88, 0.2), (-0.88, -0.88)), ((-0.88, -0.88), (0.88, -0.88)), ((0.88, -0.88), (0.88, 0.2))):
        props.fence(s, start, end, gap=0.22)
    props.horse(s, 0.35, -0.4, "#8a5432")
    props.horse(s, -0.35, -0.35, c.PLASTER)
    props.haystack(s, -0.66, 0.05)


def noh_stage(s, level):
    props.yard(s, c.GRAVEL)

    def stage():
        s.panel(-0.5, 0.5, 0, 0.62, 0.5, c.NEW_WOOD)
        props.person(s, -0.25, -0.25, c.GOLD)

    with s.thing(0.15, 0.15):
        s.box(0.58, 0.58, 0, 0.14, c.TIMBER, c.NEW_WOOD)
        build.steps(s, 0.14, -0.58, 0.14, 0.16, c.PLANK)
        with s.at(z=0.14):
            build.pavilion(s, 0.52, 0.52, 0.66, c.BARK, wood=c.PLANK, inside=stage)
    for y in (-0.6, 0, 0.6):
        nature.pine(s, -0.76, y, 0.33)


def tea_room(s, level):
    props.yard(s, c.LAWN)
    with s.thing(0.08, 0.1):
        build.house(s, 0.27, 0.23, c.THATCH, 0.7, wall=c.CLAY, skirting=None, height=0.33)
    props.stone_lantern(s, -0.33, -0.3, 0.75)
    nature.shrub(s, 0.28, -0.34, 0.55)


def war_camp(s, level):
    props.yard(s)
    for turn in (2, 3, 1):
        with s.at(turn=turn), s.thing(0, -0.8):
            s.shadow(0.8, 0.02, 0.3)
            s.panel(-0.8, 0.8, 0.04, 0.34, 0, c.PLASTER)
            s.panel(-0.8, 0.8, 0.15, 0.23, 0, c.INDIGO)
            s.lines([[(u, 0, 0), (u, 0, 0.4)] for u in spread(-0.8, 0.8, 5)], c.TIMBER, 1)
    props.bench(s, 0.1, 0.3, cloth=c.PLANK)
    for x, y, robe in ((0.1, 0.12, c.CRIMSON), (-0.25, -0.35, c.LACQUER), (0.45, -0.35, c.LACQUER)):
        props.person(s, x, y, robe, hat=robe != c.CRIMSON)
    for x in spread(-0.6, 0.6, 4):
        props.banner(s, x, 0.68, c.CRIMSON, 0.85)


def bell_tower(s, level):
    def bell():
        card = s.card(z=0.14)
        card.shape([(-4, 0), (-3.4, 8), (0, 10.5), (3.4, 8), (4, 0), (0, -1.4)], "#4f7d6c")

    with s.thing():
        build.masonry(s, 0.42, 0.42, 0, 0.18, taper=0.07)
        with s.at(z=0.18):
            build.pavilion(s, 0.26, 0.24, 0.56, c.DARK_TILE, inside=bell)


def watchtower(s, level):
    props.yard(s)
    with s.thing():
        s.shadow(0.25, 0.25, 1)
        for _ in s.sides(1, 1, hidden=True):
            rungs = list(zip(spread(0.28, 0.16, 4), spread(0, 0.9, 4)))
            for (low, bottom), (high, top) in zip(rungs, rungs[1:]):
                s.lines([[(sign * low, -low, bottom), (-sign * high, -high, top)] for sign in (-1, 1)], c.PLANK, 0.9)
            s.lines([[(sign * 0.28, -0.28, 0), (sign * 0.16, -0.16, 0.9)] for sign in (-1, 1)], c.TIMBER, 1.9)
        s.box(0.21, 0.21, 0.88, 1.0, c.PLANK, c.TIMBER)
        with s.at(z=1.0):
            build.pavilion(s, 0.17, 0.17, 0.26, c.SHINGLE, build.HIPPED, inside=lambda: props.paper_lantern(s, -0.15, -0.15, 0.1))


def rock_garden(s, level):
    props.yard(s, "#efebdc")
    s.lines([[(-0.88, y, 0), (0.88, y, 0)] for y in spread(-0.86, 0.8, 20)], "#c9c3ae", 0.5)
    for x, y, size in ((0.35, 0.25, 1.7), (-0.45, -0.3, 1.2), (0.4, -0.55, 0.8)):
        for radius, colour in ((0.22, "#c9c3ae"), (0.205, "#efebdc"), (0.15, c.MOSS)):
            s.disc(x, y, 0, radius * size, colour)
        nature.rock(s, x, y, size)
    props.garden_wall(s, 0, 0.9, 0.9, colour=c.CLAY)
    props.garden_wall(s, 0.9, 0, 0.9, 1, c.CLAY)
    nature.broadleaf(s, -0.6, 0.6, 0.6, nature.MAPLE)


def pond_garden(s, level):
    props.yard(s, c.LAWN)
    nature.pond(s, -0.15, -0.15, 1.0)
    s.disc(0.1, 0.1, 0.01, 0.27, c.LAWN, wobble=0.1)
    nature.pine(s, 0.1, 0.1, 0.7)
    with s.thing(0.1, -0.68, turn=1):
        arched_bridge(s, 0.55, 0.13, c.VERMILION)
    nature.broadleaf(s, 1.05, 1.05, 1.0, nature.BLOSSOM)
    nature.broadleaf(s, -1.0, 1.1, 0.75, nature.MAPLE)
    with s.thing(1.1, -0.9):
        build.pavilion(s, 0.2, 0.2, 0.36, c.THATCH, build.HIPPED)
    props.stone_lantern(s, -1.15, -0.9, 1.2)
    for x, y in ((-0.8, -1.2), (-1.25, 0.3), (1.15, 0.1)):
        nature.shrub(s, x, y, 1, "#f0709c")
        nature.rock(s, x * 0.85, y * 0.85 + 0.15, 0.8)


def arched_bridge(s, half, width, rail, rise=0.17):
    """A bridge whose deck runs along x."""
    arch = [(u * half, 0.02 + rise * (1 - u * u)) for u in spread(-1, 1, 11)]
    far, near = (width, -width) if s.faces_viewer() else (-width, width)

    def handrail(y):
        s.line([(x, y, z) for x, z in arch], tone(rail, 0.7), 2.2)
        s.lines([[(x, y, z), (x, y, z + 0.14)] for x, z in arch[::2]] + [[(x, y, z + 0.11) for x, z in arch]], rail, 1.3)
        for x, z in (arch[0], arch[-1]):
            s.card(x, y, z + 0.16).oval(0, 0, 1, 1.2, c.GOLD if rail == c.VERMILION else rail)

    s.shadow(half * 0.7, width, 0.2)
    handrail(far)
    for i, ((x, z), (nx, nz)) in enumerate(zip(arch, arch[1:])):
        s.face([(x, far, z), (nx, far, nz), (nx, near, nz), (x, near, z)], tone(c.NEW_WOOD, 0.9 + i % 2 * 0.1), (z - nz, 0, nx - x))
    handrail(near)


def sumo_ring(s, level):
    props.yard(s)
    with s.thing():
        s.box(0.72, 0.72, 0, 0.12, c.PLANK, c.CLAY, taper=0.1)
        s.line([(0.45 * math.cos(a), 0.45 * math.sin(a), 0.12) for a in spread(0, math.tau, 25)], c.PAPER, 1.5)
        for x in (0.17, -0.17):
            card = s.card(x, -x, 0.12)
            card.oval(0, 4.6, 3.8, 4.4, "#e09a68")
            card.line([(-3, 3), (3, 3)], c.INDIGO if x > 0 else c.CRIMSON, 1.7)
            card.oval(0, 9.6, 1.7, 1.7, "#26202a")
    for (x, y), cloth in zip(((0.85, 0.85), (0.85, -0.8), (-0.8, 0.85), (0.85, 0), (0, 0.85)), (c.CRIMSON, c.MOSS, c.INDIGO, c.OCHRE, c.PURPLE)):
        props.banner(s, x, y, cloth, 0.8)


def festival_stage(s, level):
    props.yard(s)
    with s.thing():
        for _, half, depth in s.sides(0.4, 0.4):
            stripes = spread(-half, half, 9)
            for i, (left, right) in enumerate(zip(stripes, stripes[1:])):
                s.panel(left, right, 0, 0.45, -depth, c.PLASTER if i % 2 else c.CRIMSON)
        s.floor(0.4, 0.4, 0.45, c.NEW_WOOD)
        with s.at(z=0.45):
            build.pavilion(s, 0.34, 0.34, 0.55, c.RED_TILE, build.HIPPED, inside=lambda: props.barrel(s, -0.1, -0.1, 1.4, c.VERMILION))
        for x, y in ((1, -1), (-1, 1), (-1, -1)):
            cord = [(x * t, y * t, 0.95 - (t - 0.4) * 1.1) for t in spread(0.4, 0.86, 4)]
            s.line(cord + [(x * 0.86, y * 0.86, 0)], c.TIMBER, 0.7)
            for point in cord[1:]:
                props.paper_lantern(s, *point)
    for x, y, robe in ((-0.65, -0.2, "#e8879f"), (0.1, -0.68, c.INDIGO), (-0.66, 0.35, c.OCHRE)):
        props.person(s, x, y, robe)


def wisteria(s, level):
    with s.thing():
        s.shadow(0.38, 0.38, 0.3)
        build.posts(s, 0.34, 0.34, 0, 0.55, c.PLANK)
        props.bench(s, 0, 0, cloth=c.NEW_WOOD)
        for y in spread(0.36, -0.36, 7):
            for x in spread(0.36, -0.36, 7):
                card = s.card(x, y, 0.55)
                card.oval(0, -s.random.uniform(3, 5), 1.6, 4.4, s.random.choice(("#8f6fd0", "#b79af0", "#d9c8fa")))
                card.oval(0, 1, 3, 1.7, s.random.choice(("#6cae49", "#93c85c", "#b79af0")))


def brazier(s, level):
    with s.thing():
        s.round_shadow(7)
        card = s.card()
        for foot in (-5, 0.5, 5):
            card.line([(foot, -abs(foot - 5) % 2), (-foot * 0.5, 15)], c.TIMBER, 1.3)
        card.oval(0, 27, 0, 0, c.TIMBER, 0)  # Keeps every frame the same height.
        props.flame(s, 0, 0, 0.42)
        card.shape([(-4.6, 17), (-2.6, 12.5), (2.6, 12.5), (4.6, 17)], c.LACQUER)


def statues(s, level):
    with s.thing():
        s.shadow(0.34, 0.13, 0.3)
        s.box(0.36, 0.14, 0, 0.06, c.STONE)
        for x in (0.22, 0, -0.22):
            card = s.card(x, 0, 0.06)
            card.oval(0, 4, 3, 4.6, c.STONE)
            card.shape([(-2.8, 7), (0, 2.6), (2.8, 7)], c.VERMILION)
            card.oval(0, 9.4, 2.4, 2.4, tone(c.STONE, 1.15))
    nature.shrub(s, 0.25, 0.3, 0.9, c.PAPER)


def wind_bells(s, level):
    with s.thing():
        s.shadow(0.32, 0.06, 0.5)
        s.lines([[(u, 0, 0), (u, 0, 0.6)] for u in (-0.32, 0.32)], c.PLANK, 1.8)
        for u, glass in zip(spread(-0.2, 0.2, 4), ("#8fd8f0", "#f7a0b8", "#fbe774", "#a0e6b0")):
            card = s.card(u, 0, 0.44)
            card.line([(0, 6), (0, -3), (math.sin(s.frame * math.pi / 2 + u * 9) * 1.5, -8)], c.PAPER, 0.9)
            card.oval(0, 0, 1.9, 1.9, glass)
        build.Roof(0.4, 0.1, 0.6, 0.07, c.SHINGLE, build.GABLED).draw(s, c.PLANK)


def tree(plant, **look):
    """A design of one plant that grows with its level."""
    return lambda s, level: plant(s, 0, 0, (0.78 + level * 0.14) * s.size**0.9, **look)


def flowers(colour, petal):
    def design(s, level):
        for x, y in ((0.2, 0.2), (-0.22, 0.18), (0.2, -0.22), (-0.17, -0.17)):
            nature.shrub(s, x, y, 1.25, colour, petal=petal)

    return design


def bamboo_grove(s, level):
    for x in spread(-0.3, 0.3, 3):
        for y in spread(-0.3, 0.3, 2 + level):
            nature.bamboo(s, x + s.random.uniform(-0.08, 0.08), y + s.random.uniform(-0.06, 0.06))


def lantern(s, level):
    props.stone_lantern(s, 0, 0, 1.8)


def well(s, level):
    props.yard(s)
    props.well(s, 0.05, 0.05)
    props.barrel(s, -0.28, -0.22, 0.8)


def banners(s, level):
    for x, colour in ((0.28, c.CRIMSON), (0, c.PLASTER), (-0.28, c.CRIMSON)):
        props.banner(s, x, 0, colour, 0.9)


def resting_place(s, level):
    props.parasol(s, 0.12, 0.15, 1.4)
    props.bench(s, -0.05, -0.15)
    props.person(s, -0.3, 0.1, "#e8879f")


def torii(s, level):
    props.stepping_stones(s, 0, -0.4, 0.4)
    props.torii(s, 0, 0, 1.1)
