"""The sun that rises behind a won battle's result: gold rays about a bright heart, in one 256-unit cell."""
import math

from _look import Picture, write

SIZE = 256


def sun():
    p = Picture(SIZE, SIZE)
    c = SIZE / 2
    glow = p.radial(("#fff6d0", "#f6c75a", "#e0902800"))
    for ray in range(16):
        a = math.tau * ray / 16
        spread = math.tau / 64
        far = c * (1 if ray % 2 == 0 else .8)
        points = [(c, c), (c + far * math.cos(a - spread), c + far * math.sin(a - spread)),
                  (c + far * math.cos(a + spread), c + far * math.sin(a + spread))]
        p.path("M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points) + "Z", "#f8d77a", opacity=.55)
    p.circle(c, c, c * .62, glow)
    return p


write({"UI_battle_result_eff_01": sun()})
