"""The hall in which cards are enhanced: gold clouds on sliding screens, above a lacquered floor."""
from _look import GOLD, LACQUER, Picture, write

WIDTH, HEIGHT, FLOOR = 1024, 512, 390
CLOUDS = ((-40, 70, 330), (90, 104, 300), (700, 52, 360), (620, 86, 250), (-30, 290, 260), (770, 268, 300),
          (690, 302, 220))

p = Picture(WIDTH, HEIGHT)
p.box(0, 0, p.radial(("#3d5596", "#1f2b52", "#0d1228"), 'r=".7"'))
for ray in range(24):
    p.path("M512 230L1200 190V270Z", "#fbeeb4", opacity=.045, transform=f"rotate({ray * 15} 512 230)")
for radius, opacity in ((170, .5), (158, .25)):
    p.circle(512, 230, radius, stroke=GOLD[1], stroke_width=2, opacity=opacity)
for x, y, length in CLOUDS:
    p.add("rect", x=x, y=y, width=length, height=36, rx=18, fill=GOLD[:3], opacity=.55)
for x in (0, 170, 846, 1016):
    p.path(f"M{x} 0h8V{FLOOR}h-8Z", "#0c0a10", opacity=.85)
p.path(f"M0 {FLOOR}H{WIDTH}V{HEIGHT}H0Z", ("#3a2420", LACQUER[1]))
for board in range(-9, 10):
    p.path(f"M{512 + board * 60} {FLOOR}L{512 + board * 120} {HEIGHT}", stroke="#000", opacity=.4)
p.ellipse(512, 440, 300, 40, p.radial(("#fbeeb455", "#fbeeb400")))
for y in (16, FLOOR):
    p.path(f"M0 {y - 16}H{WIDTH}v16H0Z", LACQUER).path(f"M0 {y}H{WIDTH}", stroke=GOLD[1], stroke_width=2)



def backdrop(sky):
    """The presentation's backdrop, whose colour names the kind of result: rays from the middle over the sky and a
    lacquered floor."""
    w, h, floor = 400, 240, 190
    b = Picture(w, h)
    b.box(0, 0, b.radial(sky, 'r=".75"'))
    for ray in range(18):
        b.path(f"M{w / 2} {h / 2}L{w + 200} {h / 2 - 20}V{h / 2 + 20}Z", "#fbeeb4", opacity=.06,
               transform=f"rotate({ray * 20} {w / 2} {h / 2})")
    b.path(f"M0 {floor}H{w}V{h}H0Z", ("#3a2420", LACQUER[1]))
    b.path(f"M0 {floor}H{w}", stroke=GOLD[1], stroke_width=2)
    return b


BACKDROPS = {"": ("#3d5596", "#1f2b52", "#0d1228"), "_a": ("#c8583a", "#6e1e14", "#240806"),
             "_b": ("#8a5ac0", "#3e2066", "#140a24"), "_c": ("#e8c468", "#8a6420", "#2a1c06"),
             "_e": ("#ff8a3a", "#a02818", "#2a0404"), "_f": ("#6ab07c", "#24583a", "#081a10"),
             "_g": ("#4ab0b8", "#1a5a66", "#061c22")}
write({"EnpowerAnimBG": p} | {f"powup_back{suffix}": backdrop(sky) for suffix, sky in BACKDROPS.items()})
