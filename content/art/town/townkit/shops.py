"""Houses and trades. Each trade is told apart by its roof, its curtain and what stands outside."""

from . import architecture as build
from . import nature, props
from . import palette as c
from .scene import spread


def _shop(s, level, colour, a=0.66, b=0.4, x=0.1, y=0.28, **look):
    """The common shop: a second storey at level 2, lanterns and a gilded ridge at level 3."""
    props.yard(s)
    with s.thing(x, y):
        ridge = build.house(s, a, b, floors=1 + (level > 1), door=colour, finial=c.GOLD if level > 2 else None, **look)
        for u in (-0.36, 0.36) if level < 3 else spread(0.08 - a, a - 0.08, 4):
            props.paper_lantern(s, u, -b - 0.08, 0.3)
    props.banner(s, 0.84, -0.5, colour)
    return ridge


def teahouse(s, level):
    _shop(s, level, c.CRIMSON, roof=c.BARK, hips=build.HIP_AND_GABLE, wall=c.CLAY)
    props.bench(s, -0.45, -0.62)
    props.parasol(s, -0.7, -0.5)
    props.bench(s, 0.4, -0.62)
    props.person(s, 0, -0.6, "#e8879f")


def tenement(s, level):
    props.yard(s)
    for y in (0.55, -0.45)[: 1 + (level > 1)]:
        with s.thing(0, y):
            build.house(s, 0.78, 0.24, c.TILE if level > 2 else c.SHINGLE, wall=c.CLAY, door=c.INDIGO, height=0.36)
    if level == 1:
        props.well(s, 0.4, -0.45)
        props.barrel(s, 0.05, -0.3)
        nature.shrub(s, -0.65, -0.6)
    props.person(s, -0.3, -0.86 if level > 1 else -0.2, c.MOSS)


def rice_dealer(s, level):
    _shop(s, level, c.MOSS)
    props.bales(s, -0.55, -0.55, 3)
    props.bales(s, 0.5, -0.6)
    props.person(s, -0.05, -0.62)


def draper(s, level):
    _shop(s, level, c.PURPLE, roof=c.BLUE_TILE, hips=build.HIP_AND_GABLE)
    with s.thing(-0.45, -0.68):
        s.line([(-0.36, 0, 0), (-0.36, 0, 0.36), (0.36, 0, 0.36), (0.36, 0, 0)], c.TIMBER, 1.1)
        for u, cloth in zip(spread(-0.24, 0.24, 4), (c.CRIMSON, c.GOLD, "#6fb6d8", "#f2a0bc")):
            s.panel(u - 0.06, u + 0.06, 0.07, 0.36, 0, cloth)
    props.person(s, 0.3, -0.6, "#e8879f")


def brewery(s, level):
    _shop(s, level, c.INDIGO, roof=c.DARK_TILE, skirting=c.LACQUER, frame=None, height=0.46)
    for x, y, size in ((-0.65, -0.45, 1.9), (-0.4, -0.72, 1.2), (0.45, -0.6, 1.2), (0.62, -0.75, 1.1)):
        props.barrel(s, x, y, size, c.PLANK if size > 1.5 else c.PAPER)


def smithy(s, level):
    _shop(s, level, c.LACQUER, a=0.48, x=0.3, roof=c.SHINGLE, wall=c.CLAY)
    with s.thing(-0.6, -0.2):
        s.shadow(0.22, 0.22, 0.6)
        build.masonry(s, 0.22, 0.22, 0, 0.62, taper=0.13, lid=c.DOORWAY, colour="#b08468")
        s.panel(-0.09, 0.09, 0.02, 0.18, -0.21, c.DOORWAY)
        props.flame(s, 0, -0.22, 0.03, 0.55)
        props.smoke(s, 0, 0, 0.62)
    props.person(s, -0.2, -0.62, c.PLASTER)
    props.barrel(s, 0.3, -0.6, 0.9)


def inn(s, level):
    props.yard(s)
    with s.thing(0.08, 0.2):
        build.house(s, 0.7, 0.52, hips=build.HIP_AND_GABLE, floors=2 + (level > 2), frame="#8c3a28", door=c.OCHRE)
        for u in spread(-0.62, 0.62, 2 + level * 2):
            props.paper_lantern(s, u, -0.62, 0.31)
    props.person(s, 0.3, -0.7, c.INDIGO, hat=True)
    nature.pine(s, -0.72, -0.7, 0.4 + level * 0.08)


def money_changer(s, level):
    _shop(s, level, c.OCHRE, roof=c.COPPER, hips=build.HIP_AND_GABLE, skirting="lattice", frame=None, base=0.09)
    props.chests(s, -0.55, -0.55, 2)
    props.chests(s, 0.45, -0.62, 1)
    props.person(s, -0.1, -0.66, c.LACQUER)


def bathhouse(s, level):
    _shop(s, level, "#3f8fc0", a=0.55, b=0.3, x=0.2, y=0.48, roof=c.RED_TILE, hips=build.HIP_AND_GABLE)
    s.disc(-0.35, -0.45, 0, 0.42, "#a8e2de", wobble=0.06, sheen=True)
    for x, y in ((-0.78, -0.3), (-0.7, -0.7), (-0.35, -0.85), (0.03, -0.68), (0.08, -0.3), (-0.55, -0.05), (-0.2, -0.03)):
        nature.rock(s, x, y, 0.8)
    with s.thing(-0.4, -0.5):
        props.smoke(s, 0, 0, 0)


def pottery(s, level):
    _shop(s, level, c.BARK, a=0.4, b=0.34, x=0.42, y=0.35, roof=c.THATCH, hips=0.6, wall=c.CLAY)
    for i, y in enumerate((0.55, 0.2, -0.15)):
        with s.thing(-0.55, y):
            s.round_shadow(12)
            card, height = s.card(), 11 - i * 2
            card.oval(0, height / 2, 10, height, "#a4684a")
            card.oval(-2, height * 0.8, 6.5, height * 0.6, "#c98f68")
            if i == 0:
                props.smoke(s, 0, 0, 0.42)
    for x in spread(-0.3, 0.5, 5):
        props.barrel(s, x, -0.68, 0.65, s.random.choice(("#7fb3a6", "#b5603f", c.PAPER)))


def foreign_house(s, level):
    _shop(s, level + 1, c.CRIMSON, roof=c.RED_TILE, hips=build.HIPPED, frame="#2f7f78", skirting="#b8705a")
    props.barrel(s, -0.6, -0.55, 1.2)
    props.chests(s, 0.4, -0.62, 1)
    props.person(s, -0.15, -0.65, c.CRIMSON, hat=True)


def market(s, level):
    props.yard(s)
    places = ((0.95, 1), (0, 1), (-0.95, 1), (0.95, -0.1), (-0.95, -0.1), (0.95, -1.05), (0, -0.1), (-0.95, -1.05))
    cloths = (c.CRIMSON, c.INDIGO, c.MOSS, c.OCHRE, c.PURPLE)
    for i, (x, y) in enumerate(places[: 5 + level]):
        props.stall(s, x, y, cloths[i % 5], cloths[(i + 3) % 5])
        props.person(s, x + s.random.uniform(-0.35, 0.35), y - 0.34, cloths[(i + 1) % 5], hat=i % 3 == 0)
    props.banner(s, -0.3, -1.25)
    props.bales(s, 0.2, -1)


def theatre(s, level):
    props.yard(s)
    with s.thing(0.05, 0.35):
        build.house(s, 1.12, 0.8, c.DARK_TILE, build.HIP_AND_GABLE, 2, frame=c.VERMILION, height=0.52, eaves=0.15,
                    finial=c.GOLD if level > 1 else None)
        stripes = spread(-0.75, 0.75, 13)
        for i, (left, right) in enumerate(zip(stripes, stripes[1:])):
            s.panel(left, right, 0.05, 0.42, -0.81, (c.LACQUER, "#d9702e", c.MOSS)[i % 3])
        for u in spread(-1.1, 1.1, 9):
            props.paper_lantern(s, u, -0.94, 0.43)
    for x, cloth in zip((-1.25, -0.85, 0.9, 1.3), (c.CRIMSON, c.OCHRE, c.PURPLE, c.INDIGO)):
        props.banner(s, x, -1.15, cloth, 0.85)
    for x in spread(-0.5, 0.5, 2 + level):
        props.person(s, x, s.random.uniform(-1.25, -0.85), s.random.choice((c.INDIGO, "#e8879f", c.MOSS)))


def merchant_house(s, level):
    props.yard(s)
    with s.thing(0.5, 0.1):
        build.house(s, 0.75, 0.55, hips=build.HIP_AND_GABLE, floors=2, door=c.CRIMSON, height=0.45)
    for y in (0.9, 0.05)[: 1 + (level > 1)]:
        with s.thing(-0.95, y, turn=1):
            build.house(s, 0.32, 0.3, c.DARK_TILE, skirting="lattice", frame=None, height=0.6, base=0.08)
    nature.pine(s, -0.95, -0.9, 0.8)
    props.chests(s, 1.1, -0.9, level)
    props.bales(s, -0.2, -0.95)
    props.person(s, 0.45, -0.95, c.PURPLE)


def _cottage(s, level, colour, **look):
    props.yard(s)
    with s.thing(0.03, 0.08):
        build.house(s, 0.33, 0.26, floors=1 + (level > 1), door=colour, height=0.34, eaves=0.08, **look)
        if level > 2:
            props.paper_lantern(s, -0.27, -0.33, 0.24)


def town_house(s, level):
    _cottage(s, level, c.INDIGO)
    props.barrel(s, 0.3, -0.36, 0.7)


def dumpling_shop(s, level):
    _cottage(s, level, "#e8879f", roof=c.RED_TILE, wall=c.CLAY)
    props.bench(s, -0.2, -0.36)
    props.banner(s, 0.4, -0.38, "#e8879f", 0.5)


def apothecary(s, level):
    _cottage(s, level, c.MOSS, roof=c.BLUE_TILE, hips=build.HIP_AND_GABLE, skirting=c.LACQUER)
    nature.shrub(s, -0.32, -0.34, 0.55, c.PAPER)


def noodle_stall(s, level):
    props.yard(s)
    props.stall(s, 0.05, 0.15, c.INDIGO, c.PAPER)
    props.bench(s, 0.1, -0.32, cloth=c.PLANK)
    for x in (-0.28, 0.38)[: level - 1]:
        props.person(s, x, -0.25, c.MOSS, hat=x < 0)
