"""Draws what flies and flashes over the battle board: the digits of the damage numbers, arrows, knives and shells,
the muzzle's flash, the burst of a hit, the puffs of smoke and dust in which the fallen go, and the colour over a
cell's face while a range is shown (as large as a map chip, 128 by 128).

Digits are white with a dark edge, so that a tint gives every colour of the numbers. Missiles point to the right
(their nose at the right edge), so that turning them along their flight aims them."""

import math

from _look import INK, Picture, write
from effects._missiles import arrow, kunai

DIGIT_W, DIGIT_H = 40, 56


def digit(n):
    p = Picture(DIGIT_W, DIGIT_H)
    p.add("text", str(n), x=DIGIT_W / 2, y=DIGIT_H - 8, font_size=54, font_family="BIZ UDPGothic",
          font_weight="bold", text_anchor="middle", fill="#ffffff", stroke=INK, stroke_width=7,
          paint_order="stroke", stroke_linejoin="round")
    return p


def shell():
    p = Picture(12, 12)
    p.circle(6, 6, 4.6, ("#6b6a72", "#222126"), stroke=INK, stroke_width=0.8)
    p.circle(4.4, 4.2, 1.3, "#d8d8e0")
    return p


def star(size, rays, outer, inner, colours, core):
    p = Picture(size, size)
    c = size / 2

    points = []
    for i in range(rays * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / rays
        points.append(f"{c + math.cos(a) * r:.1f} {c + math.sin(a) * r:.1f}")
    p.path("M" + "L".join(points) + "Z", colours, opacity=0.95)
    p.circle(c, c, inner * 0.9, core)
    return p


def cloud(width, height, colours, puffs):
    p = Picture(width, height)
    blur = p.blur(2.2)
    for x, y, r in puffs:
        p.circle(x, y, r, colours, filter=blur, opacity=0.85)
    return p


def overlay():
    """The colour over a cell's face while a range is shown: white, for the tint to colour; its rim is brighter."""
    p = Picture(128, 128)
    face = "64,43 127,76 64,109 1,76"
    inner = "64,48 117,76 64,104 11,76"
    p.add("polygon", points=face, fill="#ffffff", opacity=0.5)
    p.add("polygon", points=inner, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.9)
    return p


PICTURES = {f"BattleHits_num_{n}": digit(n) for n in range(10)}
PICTURES.update({
    "BattleHits_overlay": overlay(),
    "arrow_00": arrow(up=False),
    "kunai_00": kunai(up=False),
    "BattleHits_shell": shell(),
    "BattleHits_flash": star(32, 7, 15, 6, ("#fff6c0", "#ff9a2a"), "#ffffff"),
    "BattleHits_spark": star(48, 9, 23, 8, ("#ffffff", "#ffd24a"), "#fffbe8"),
    "BattleHits_smoke": cloud(72, 56, ("#f4f1ea", "#a9a6a0"),
                              [(22, 34, 14), (36, 26, 17), (52, 34, 13), (34, 40, 13), (44, 20, 10)]),
    "BattleHits_dust": cloud(112, 56, ("#d9c29a", "#8c7050"),
                             [(20, 38, 14), (40, 30, 18), (62, 28, 20), (84, 34, 16), (52, 42, 12), (96, 42, 10)]),
})

write(PICTURES)
