"""Fields and farm buildings. A higher level means a richer crop."""

import math

from . import architecture as build
from . import nature, props
from . import palette as c
from .scene import mix, spread, tone

RICE = ("#7cc04e", "#58a83e", "#e3bf45")


def _rows(s, a, b, row_gap, plant_gap):
    """Planting places from far to near."""
    places = [
        (x, y)
        for y in spread(-b, b, round(2 * b / row_gap) + 1)
        for x in spread(-a, a, round(2 * a / plant_gap) + 1)
    ]
    return sorted(places, key=lambda place: s.project(*place)[1])


def _tufts(s, a, b, colour, height, ears=None, gap=0.13):
    for x, y in _rows(s, a, b, gap * 1.2, gap * 0.8):
        card = s.card(x, y)
        shade = tone(colour, s.random.uniform(0.88, 1.12))
        card.line([(-1.4, height * 0.8), (0, 0), (1.4, height * 0.8)], tone(shade, 0.82), 0.9)
        card.line([(0, 0), (0, height)], shade, 1.0)
        if ears:
            card.oval(0.5, height, 1.5, 1.1, tone(ears, s.random.uniform(0.92, 1.08)))


def _flooded(s, a, b, level):
    s.floor(a, b, 0, "#8fae52")
    s.floor(a - 0.06, b - 0.06, 0, "#6d6a3e")
    s.floor(a - 0.07, b - 0.07, -0.015, ("#8cc2c4", "#78b09a", "#a89a48")[level - 1], sheen=True)
    _tufts(s, a - 0.15, b - 0.15, RICE[level - 1], 1.6 + level * 1.3, "#f5dc72" if level == 3 else None)


def _furrows(s, a, b, gap):
    rows = [[(-a, y, 0.01), (a, y, 0.01)] for y in spread(-b, b, round(2 * b / gap) + 1)]
    s.lines(rows, tone(c.SOIL, 0.74), 4.6)
    s.lines([[(x, y, z + 0.02) for x, y, z in row] for row in rows], tone(c.SOIL, 1.16), 3)


def paddy(s, level):
    if s.size == 1:
        _flooded(s, 0.49, 0.49, level)
        return
    for y in (0.495, -0.495):
        with s.at(0, y):
            _flooded(s, 0.99, 0.495, level)
    props.person(s, 0.3, 0, c.INDIGO, hat=True)


def terraces(s, level):
    for i, y in enumerate((0.98, 0, -0.98)):
        z = 0.3 - i * 0.14
        with s.at(0, y):
            build.masonry(s, 1.47, 0.49, 0, z)
            with s.at(z=z):
                _flooded(s, 1.47, 0.49, level)
    props.person(s, -0.5, -0.5, c.CRIMSON, hat=True, z=0.03)
    nature.broadleaf(s, 1.25, 1.3, 0.6, fruit="#f08a2c", z=0.3)


def vegetables(s, level):
    props.yard(s, c.SOIL)
    half = s.size / 2 - 0.22
    _furrows(s, half, half, 0.27)
    for x, y in _rows(s, half - 0.03, half, 0.27, 0.17):
        card = s.card(x, y, 0.03, 0.7 + level * 0.17)
        card.oval(0, 0.8, 2.6, 1.8, "#3f8238")
        card.oval(-0.4, 1.6, 1.7, 1.3, "#8fce5a")
        if level > 1 and round(y / 0.27 + 0.25) % 2:
            card.oval(0.9, 0.6, 1.1, 1.1, "#f08a2c" if y > 0 else "#fbf7ea")
    if s.size > 1:
        props.fence(s, (0.93, -0.9), (0.93, 0.93))
        props.fence(s, (-0.9, 0.93), (0.93, 0.93))
        props.person(s, 0.1, 0.02, c.INDIGO, hat=True)
        if level > 2:
            props.haystack(s, 0.74, 0.74)


def wheat(s, level):
    props.yard(s, mix(c.SOIL, c.STRAW, 0.3))
    _tufts(s, 0.82, 0.8, ("#9cc052", "#c6bb4e", "#d9ab45")[level - 1], 3 + level, ("#c2dc78", "#e6dc7e", "#f6dc8a")[level - 1])
    props.haystack(s, -0.72, 0.72)


def rapeseed(s, level):
    props.yard(s, "#6f9a3e")
    _tufts(s, 0.36, 0.36, "#5fa23e", 2.5 + level, "#fbe23c", gap=0.11)


def lotus(s, level):
    s.floor(0.49, 0.49, 0, "#8fae52")
    s.floor(0.42, 0.42, -0.01, "#5b9f9f", sheen=True)
    for i, (x, y) in enumerate(_rows(s, 0.28, 0.28, 0.19, 0.19)):
        card = s.card(x + s.random.uniform(-0.05, 0.05), y + s.random.uniform(-0.05, 0.05))
        card.oval(0, 1, 3.8, 2, "#3d8446")
        card.oval(-0.3, 1.4, 3.2, 1.5, "#6db95e")
        if i % (5 - level) == 0:
            card.shape([(0, 2), (-2.6, 5.4), (-0.9, 4.6), (0, 6.8), (0.9, 4.6), (2.6, 5.4)], "#fba6c4")


def tea(s, level):
    props.yard(s, c.SOIL)
    for y in spread(0.72, -0.72, 5):
        for colour, width, z in (("#2c6234", 7 + level, 0.06), ("#4c983e", 5 + level, 0.09), ("#8ccb56", 1.6 + level, 0.13)):
            s.line([(-0.76, y, z), (0.76, y, z)], colour, width)
        for x in spread(-0.76, 0.76, 16):
            s.card(x, y + s.random.uniform(-0.05, 0.05), 0.12).oval(0, 0, 1, 0.6, "#b4e072")
    props.person(s, 0.1, -0.18, c.CRIMSON, hat=True, z=0.04)


def orchard(s, level):
    props.yard(s, c.LAWN)
    for x, y in ((0.45, 0.45), (-0.45, 0.45), (0.45, -0.45), (-0.4, -0.4)):
        nature.broadleaf(s, x, y, 0.5 + level * 0.09, fruit="#f7922a")
    props.barrel(s, -0.8, 0, 0.8, c.STRAW)


def farmhouse(s, level):
    props.yard(s)
    with s.thing(0.1, 0.3):
        build.house(s, 0.52 + level * 0.05, 0.36, c.THATCH, 0.6, wall=c.CLAY, door=c.BARK, eaves=0.14)
    with s.at(0.45, -0.6):
        _furrows(s, 0.36, 0.16, 0.16)
        _tufts(s, 0.33, 0.16, "#5fb040", 3)
    props.haystack(s, -0.7, -0.3)
    props.person(s, -0.2, -0.5, c.BARK, hat=True)
    if level > 1:
        props.bales(s, -0.55, -0.72)
    if level > 2:
        nature.broadleaf(s, -0.72, 0.68, 0.6, fruit="#f07a22")


def watermill(s, level):
    props.yard(s, c.LAWN)
    with s.at(0, -0.42):
        s.floor(0.95, 0.26, 0, c.STONE)
        s.floor(0.95, 0.2, -0.01, c.WATER, sheen=True)
    nature.ripples(s, 0, -0.42, 0.15, 3)
    with s.thing(0.1, 0.3):
        build.house(s, 0.5, 0.38, c.THATCH, build.GABLED, wall=c.CLAY, height=0.5, base=0.08)
    with s.thing(0.0, -0.4, 0.33):
        def rim(angle, y, radius=0.37):
            return radius * math.cos(angle), y, radius * math.sin(angle)

        spokes = [angle + s.frame * math.tau / 48 for angle in spread(0, math.tau, 13)[:-1]]
        for y, wood in ((0.08, c.TIMBER), (-0.08, c.PLANK)):
            s.lines([[(0, y, 0), rim(angle, y)] for angle in spokes], wood, 1.0)
            s.line([rim(angle, y, 0.34) for angle in spread(0, math.tau, 25)], wood, 2.4)
            if y > 0:
                for angle in spokes:
                    s.face([rim(angle, 0.08, 0.29), rim(angle, 0.08, 0.4), rim(angle, -0.08, 0.4), rim(angle, -0.08, 0.29)], c.BARK)
    for x, y in ((-0.68, 0.3), (-0.68, 0.7))[: level - 1]:
        props.bales(s, x, y)
    nature.shrub(s, -0.7, -0.8, 0.8, "#8f9cf0")


def fishery(s, level):
    props.yard(s, c.LAWN)
    nature.pond(s, -0.25, -0.25, 0.58)
    for _ in range(level * 2):
        s.card(s.random.uniform(-0.55, 0.05), s.random.uniform(-0.55, 0.05)).oval(0, 0, 2, 0.8, s.random.choice(("#f2642e", "#fff4e6")))
    with s.thing(0.5, 0.55):
        build.house(s, 0.32, 0.25, c.SHINGLE, wall=c.PLANK, skirting=None, door=c.INDIGO, height=0.36)
    props.person(s, 0.5, -0.3, c.INDIGO, hat=True)
    props.barrel(s, 0.72, -0.55)
    nature.willow(s, -0.55, 0.62, 0.7)
