"""The country round the battle board, by the hour: bare earth in front, hills fading into mist behind.

The board covers the middle of the screen, so the picture keeps its detail to the edges and its colours low, and
nothing in it competes with the units."""

import math
import random

from _look import Picture, write

WIDTH, HEIGHT = 568, 320

# Sky (top to horizon), three ridges (far to near), earth (near to far), mist, and the light of sun or moon.
HOURS = {
    "day": (("#aebfc4", "#c9d1c6", "#d8d6c2"), ("#9aa8a6", "#7f8f84", "#5f7058"), ("#8a8f5c", "#6f7347", "#55583a"),
            "#e8e6d8", ("#f4efd6", 0.35)),
    "dusk": (("#5e5a74", "#a9787a", "#d9a37a"), ("#8a6f78", "#6a5560", "#4a3f44"), ("#6e5a3e", "#57472f", "#43382a"),
             "#e6b894", ("#f5c98a", 0.45)),
    "night": (("#0e1428", "#1c2640", "#2c3650"), ("#2e3850", "#232c40", "#1a2030"), ("#2a2e2c", "#222622", "#1a1d1b"),
              "#6d7894", ("#dfe4f0", 0.5)),
}


def ridge(rng, base, height, roughness):
    """The outline of a line of hills, as a closed path down to the foot of the picture."""
    points, x = [], -60
    phase = rng.uniform(0, math.tau)
    while x <= WIDTH + 60:
        y = base - height * (0.55 + 0.45 * math.sin(x / 90 + phase)) - rng.uniform(0, roughness)
        points.append(f"{x:.0f},{y:.1f}")
        x += rng.randint(14, 30)
    return f"M-60,{HEIGHT} L" + " L".join(points) + f" L{WIDTH + 60},{HEIGHT} Z"


def scene(hour):
    sky, ridges, earth, mist, (light, glow) = HOURS[hour]
    rng = random.Random(hour)
    p = Picture(WIDTH, HEIGHT)
    p.add("rect", x=0, y=0, width=WIDTH, height=HEIGHT, fill=p.gradient(sky))
    sun_x, sun_y = (420, 60) if hour != "dusk" else (150, 118)
    p.circle(sun_x, sun_y, 60, p.radial((light, light + "00")), opacity=glow)
    p.circle(sun_x, sun_y, 9 if hour == "night" else 13, light, opacity=0.8, filter=p.blur(2))
    if hour == "night":
        for _ in range(40):
            p.circle(rng.uniform(0, WIDTH), rng.uniform(0, 100), rng.uniform(0.4, 0.9), "#e8ecf4",
                     opacity=rng.uniform(0.25, 0.6))
    haze = p.blur(3)
    for (base, height, roughness), colour in zip(((128, 52, 6), (150, 40, 8), (178, 28, 6)), ridges):
        p.path(ridge(rng, base, height, roughness), colour, filter=haze)
        p.add("rect", x=0, y=base - 30, width=WIDTH, height=60, fill=p.gradient((mist + "00", mist, mist + "00")),
              opacity=0.35)
    p.add("rect", x=-20, y=178, width=WIDTH + 40, height=HEIGHT - 170, fill=p.gradient(earth[::-1]), filter=p.blur(4))
    # Furrows and tufts, soft and low, so the ground reads as worked earth from afar.
    strokes = p.blur(1.2)
    for _ in range(70):
        x, y = rng.uniform(-20, WIDTH), rng.uniform(185, HEIGHT)
        length = rng.uniform(20, 60) * (y / HEIGHT)
        p.path(f"M{x:.0f},{y:.0f} l{length:.0f},{rng.uniform(-2, 2):.1f}", stroke=rng.choice(earth), stroke_width=2,
               opacity=0.5, filter=strokes)
    p.add("rect", x=0, y=160, width=WIDTH, height=50, fill=p.gradient((mist + "00", mist, mist + "00")), opacity=0.55)
    # A darker edge draws the eye to the board in the middle.
    p.add("rect", x=0, y=0, width=WIDTH, height=HEIGHT, fill=p.radial(("#00000000", "#00000000", "#00000055")))
    write({f"BackGround_b00{list(HOURS).index(hour) + 1}0000": p})
