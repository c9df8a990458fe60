"""Draws the pictures of the battle's small sprite effects: the arrow and the knife in flight (nose up, so that a turn
of the flight's heading less a quarter aims them), the spark of a hit, the flash at a gun's muzzle (its foot at the
bottom edge, where the muzzle is), the puff of smoke and dust, the crescent of a close blow's stroke, and the six
frames of a splash over water."""

import math

from _look import Picture, write
from _missiles import arrow, kunai


def spark(size=64, rays=10):
    p = Picture(size, size)
    c = size / 2
    points = []
    for i in range(rays * 2):
        r = c - 1 if i % 2 == 0 else c * 0.34
        a = math.pi * i / rays
        points.append(f"{c + math.cos(a) * r:.1f} {c + math.sin(a) * r:.1f}")
    p.path("M" + "L".join(points) + "Z", p.radial(["#ffffff", "#ffd060", "#ff7020"]), opacity=0.95)
    p.circle(c, c, c * 0.3, "#fffbe8", filter=p.blur(2))
    return p


def gun_flash():
    p = Picture(32, 56)
    p.path("M16 56C6 44 2 30 16 2C30 30 26 44 16 56Z", p.gradient(["#fff6c0", "#ffb040", "#ff6010"]),
           filter=p.blur(1.2))
    p.path("M16 54C11 44 10 34 16 18C22 34 21 44 16 54Z", "#ffffff", opacity=0.9)
    return p


def smoke():
    p = Picture(64, 64)
    blur = p.blur(3)
    for x, y, r in [(24, 36, 15), (38, 28, 17), (42, 40, 14), (30, 24, 11)]:
        p.circle(x, y, r, p.radial(["#ffffff", "#d8d4cc", "#a8a49c"]), filter=blur, opacity=0.85)
    return p


def stroke():
    """The crescent that a sword or spear leaves in the air as it cuts, white so that it takes the skill's colour."""
    p = Picture(128, 64)
    p.path("M6 50C30 12 92 4 122 20C90 14 40 24 10 56Z", p.gradient(["#fffbe8", "#f4ecd0"], attributes='x2="1" y2="0"'),
           filter=p.blur(1.5), opacity=0.95)
    p.path("M14 49C38 20 88 12 116 20C86 18 44 28 16 51Z", "#ffffff")
    return p


def splash(frame):
    """A crown of water that rises, opens and falls over six frames."""
    p = Picture(64, 48)
    rise = [0.35, 0.7, 1, 0.9, 0.65, 0.35][frame]
    spread = 10 + frame * 3
    for k in range(-2, 3):
        x = 32 + k * spread * 0.5
        top = 46 - 36 * rise * (1 - abs(k) * 0.22)
        p.path(f"M{x - 2.5:.1f} 46Q{x:.1f} {top - 6:.1f} {x + 2.5:.1f} 46Z", ("#f4fbff", "#8ec4e8"), opacity=0.9)
        p.circle(x + k * 2, top - 2, 1.6 + rise, "#e8f6ff", opacity=0.85)
    p.ellipse(32, 45, 14 + frame * 2, 3, "#cfe8f8", opacity=0.7)
    return p


PICTURES = {
    "arrow_00": arrow(up=True),
    "kunai_00": kunai(up=True),
    "damage_00": spark(),
    "gun00": gun_flash(),
    "smoke": smoke(),
    "slash_00": stroke(),
}
PICTURES.update({f"BattleMapChip_water_{n:02}": splash(n) for n in range(6)})

write(PICTURES)
