"""Trees, shrubs and rocks. Each plant is a thing of its own at (x, y)."""

import math

from . import palette as c
from .scene import mix, spread, tone

# Shade, body and highlight of a crown.
BLOSSOM = ("#d9819f", "#f5b3c8", "#ffe3ea")
PLUM = ("#a92f58", "#df5685", "#f9a0bb")
MAPLE = ("#a32a22", "#dd4c2a", "#f7903f")
GINKGO = ("#c3921c", "#ecc22f", "#fbe774")
LEAF = ("#2f6636", "#4f9140", "#8cc257")
NEEDLE = ("#1f4a35", "#336f43", "#67a458")
TRUNK = "#5d4030"


def foliage(card, x, y, rx, ry, colours, grain=3.0):
    """A mass of leaves, lit from the upper left."""
    random = card.scene.random
    card.oval(x, y, rx * 0.9, ry * 0.9, colours[0])
    count = round(rx * ry / grain**2 * 2.2) + 3
    layers = ((colours[0], 0, 1, 1), (colours[1], 0.17, 0.8, 0.9), (colours[2], 0.42, 0.52, 0.55))
    for colour, shift, reach, size in layers:
        for i in range(count):
            angle, distance = i * 2.4 + random.random(), math.sqrt((i + 0.5) / count) * reach
            radius = grain * size * random.uniform(0.7, 1.1)
            card.oval(
                x + rx * (math.cos(angle) * distance - shift * 0.5),
                y + ry * (math.sin(angle) * distance + shift),
                radius, radius * 0.8, mix(colour, colours[1], random.uniform(0, 0.35)),
            )


def dots(card, x, y, rx, ry, colour, count, radius):
    random = card.scene.random
    for i in range(count):
        angle, distance = i * 2.4 + random.random(), math.sqrt((i + 0.5) / count)
        card.oval(x + rx * math.cos(angle) * distance, y + ry * math.sin(angle) * distance, radius, radius, colour)


def broadleaf(s, x, y, scale=1.0, colours=LEAF, fruit=None, z=0.0):
    with s.thing(x, y, z):
        s.round_shadow(19 * scale)
        card = s.card(scale=scale)
        card.shape([(-3.6, -0.6), (-1.8, 5), (-2, 18), (2, 18), (1.6, 5), (3.6, -0.6), (0, -1.6)], TRUNK)
        for tip in ((-13, 24), (13, 23), (1, 32)):
            card.curve((0, 9), (tip[0] * 0.2, 17), tip, TRUNK, 2.2)
        for crown in ((1, 37, 13, 8), (-12, 28, 10, 7), (12, 27, 10, 7), (-1, 25, 9, 5.5)):
            foliage(card, *crown, colours, grain=3.0 / max(scale, 0.9) ** 0.6)
        if fruit:
            dots(card, 0, 29, 18, 10, fruit, 14, 1.8)
        if colours is not LEAF:
            dots(card, 1, -1, 17, 6, colours[1], 12, 0.7)


def pine(s, x, y, scale=1.0, z=0.0, colours=NEEDLE):
    with s.thing(x, y, z):
        s.round_shadow(17 * scale)
        card = s.card(scale=scale)
        lean = s.random.choice((-1, 1))
        card.curve((0, 0), (-7 * lean, 11), (lean, 22), TRUNK, 4.4)
        card.curve((lean, 22), (6 * lean, 31), (0, 41), TRUNK, 3.0)
        card.curve((-1, 0), (-7 * lean - 1, 11), (lean - 1, 22), "#8a6446", 1.2)
        for px, py, radius in ((13, 19, 9), (-12, 25, 10), (9, 32, 9), (-6, 37, 8), (1, 44, 8)):
            card.curve((lean, py - 5), (px * lean / 2, py - 6), (px * lean, py - 1), TRUNK, 1.6)
            foliage(card, px * lean, py, radius, 3.3, colours, grain=2.1)


def cedar(s, x, y, scale=1.0, z=0.0):
    with s.thing(x, y, z):
        s.round_shadow(12 * scale)
        card = s.card(scale=scale)
        card.line([(0, 0), (0, 14)], TRUNK, 3.2)
        for height, radius in zip(spread(13, 52, 7), spread(12, 1.5, 7)):
            foliage(card, 0, height, radius, 4.2, NEEDLE, grain=2.0)


def willow(s, x, y, scale=1.0):
    with s.thing(x, y):
        s.round_shadow(17 * scale)
        card = s.card(scale=scale)
        card.curve((0, 0), (4, 18), (-1, 38), TRUNK, 3.8)
        for colour in ("#4c8440", "#72ad4c", "#a8d36a"):
            for reach in spread(-21, 21, 14):
                reach += s.random.uniform(-2, 2)
                end = (reach, s.random.uniform(8, 24))
                card.curve((reach * 0.1, 40 + s.random.uniform(-4, 3)), (reach * 1.05, 53 - abs(reach) * 0.3), end, colour, 1.3)


def bamboo(s, x, y, scale=1.0):
    with s.thing(x, y):
        s.round_shadow(7 * scale)
        card = s.card(scale=scale)
        height, lean = s.random.uniform(38, 50), s.random.uniform(-4, 4)
        card.curve((0, 0), (0, height / 2), (lean, height), "#79ab45", 1.7)
        for node in spread(5, 23, 4):
            card.oval(lean * (node / height) ** 2, node, 1.1, 0.4, "#dcebb0")
        for _ in range(34):
            px, py = lean + s.random.uniform(-5, 5), height * s.random.uniform(0.55, 1.04)
            tip = (px + s.random.choice((-4, 4)), py - s.random.uniform(0.5, 3))
            card.line([(px, py), tip], s.random.choice(("#3f7f3b", "#6cae49", "#a5d468")), 1.2)


def shrub(s, x, y, scale=1.0, flowers=None, z=0.0, petal=1.1):
    with s.thing(x, y, z):
        s.round_shadow(8 * scale)
        card = s.card(scale=scale)
        foliage(card, 0, 4.5, 6.5, 4, LEAF, grain=2.0)
        if flowers:
            dots(card, 0, 5.5, 6, 3.8, flowers, round(16 / petal**1.6), petal)
            dots(card, -1, 6.5, 5, 3, mix(flowers, "#ffffff", 0.45), round(8 / petal), petal * 0.6)


def rock(s, x, y, scale=1.0, z=0.0):
    with s.thing(x, y, z):
        s.round_shadow(6 * scale)
        card = s.card(scale=scale)
        peak = s.random.uniform(6, 9)
        card.shape([(-6, 0), (-4.5, peak * 0.7), (-1, peak), (4, peak * 0.75), (6, 0), (1, -2.4)], tone(c.STONE, 0.68))
        card.shape([(-6, 0), (-4.5, peak * 0.7), (-1, peak), (1.5, peak * 0.5), (0.4, -2.2)], c.STONE)
        card.shape([(-4.5, peak * 0.7), (-1, peak), (4, peak * 0.75), (0.6, peak * 0.5)], tone(c.STONE, 1.2))


def pond(s, x, y, radius):
    state = s.random.getstate()
    for colour, share, z in ((c.STONE, 1.08, 0), (tone(c.WATER, 0.72), 1, 0), (c.WATER, 0.93, -0.02)):
        s.random.setstate(state)
        s.disc(x, y, z, radius * share, colour, wobble=0.09)
    ripples(s, x, y, radius * 0.55, round(radius * 10))


def ripples(s, x, y, reach, count, z=-0.02):
    for _ in range(count):
        card = s.card(x + s.random.uniform(-reach, reach), y + s.random.uniform(-reach, reach), z)
        card.oval(0, 0, s.random.uniform(2, 4), 0.4, "#e6f8ff", 0.6)
