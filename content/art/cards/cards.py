"""The large commander card: a background by rarity (with gold rays once the card has broken its limit) and a frame
by rarity and arousal, in whose window the portrait stands and on whose foot the name is written. Frames are numbered
as the game chooses them: aroused cards and those from UR on take later numbers, and some numbers serve two rarities."""
import math

from _look import GOLD, INK, Picture, write

WIDTH, HEIGHT = 480, 512
WINDOW = (30, 30, 450, 420)   # left, top, right, bottom of the portrait's opening
PLATE = (40, 432, 440, 492)   # the name plate

# Sky colours of the backgrounds, N to XXXR.
SKIES = [
    ("#c9b89a", "#8a7658"), ("#a9c4a0", "#5b7d58"), ("#a9c2e0", "#4e6f9e"), ("#c3b0e6", "#6a4f9c"),
    ("#f3d58a", "#b07a2a"), ("#f5a37a", "#a8381e"), ("#f7e2a0", "#7a2a6e"), ("#bfe8f0", "#2a5a8a"),
    ("#ffd0e8", "#8a2a5a"), ("#fff2c0", "#3a2a6a"),
]

# Frames: metal of the rim, lacquer of the band, and how much ornament (0 to 3).
FRAMES = [
    (("#c8a078", "#8a5a34", "#5a3a1e"), ("#3a2418", "#1a0e08"), 0),  # N
    (("#e0b088", "#a86a40", "#6a3a1c"), ("#3a1e14", "#1a0c08"), 0),  # N aroused, HN
    (("#f4f6fa", "#b8bec8", "#6a707c"), ("#1e2a3e", "#0c1220"), 1),  # HN aroused, R
    (("#eef4ff", "#9fb4d8", "#4d6188"), ("#1a2850", "#0c1228"), 1),  # HR
    ((GOLD[0], GOLD[1], GOLD[2]), ("#2a2530", "#121016"), 2),        # HR aroused, SR
    ((GOLD[0], GOLD[1], GOLD[2]), ("#9c2214", "#4a0c06"), 2),        # SSR
    (("#fff4c8", "#e0a040", "#8a4a10"), ("#6a0c1a", "#2a0408"), 3),  # SSR aroused
    (("#f4f6fa", "#a0b0d0", "#4a5a88"), ("#263a70", "#0c1430"), 2),  # R aroused
    (("#fff0f8", "#d890d0", "#6a2a7a"), ("#2a0c3a", "#12041a"), 3),  # UR
    (("#f8e8ff", "#b070e0", "#4a1a7a"), ("#1a0830", "#080210"), 3),  # SR and UR aroused, XR
    (("#fff8e0", "#404048", "#101014"), ("#0c0c10", "#000000"), 3),  # XR aroused, XXR
    (("#ffe0d0", "#e04030", "#6a0a0a"), ("#2a0404", "#100000"), 3),  # XXR aroused, XXXR
    (("#ffffff", "#d0e8f0", "#6890a8"), ("#0c2a3a", "#041018"), 3),  # XXXR aroused
]


def ridge(p, base, height, colours, seed):
    points = [f"M0 {base}"]
    for step in range(13):
        x = step * WIDTH / 12
        y = base - height * (0.55 + 0.45 * math.sin(step * 1.7 + seed))
        points.append(f"L{x:.0f} {y:.0f}")
    points.append(f"L{WIDTH} {HEIGHT}L0 {HEIGHT}Z")
    p.path("".join(points), colours)


def background(rarity, broken):
    sky = SKIES[rarity]
    p = Picture(WIDTH, HEIGHT)
    p.add("rect", width=WIDTH, height=HEIGHT, fill=sky)
    p.circle(360, 120, 56, p.radial(("#fffbe8", "#fffbe800")))
    if broken:
        for ray in range(18):
            p.path("M240 200L760 170V230Z", GOLD[0], opacity=.18, transform=f"rotate({ray * 20} 240 200)")
        for x, y, length in ((20, 90, 160), (300, 60, 150), (250, 300, 200), (10, 330, 130)):
            p.add("rect", x=x, y=y, width=length, height=22, rx=11, fill=GOLD[:3], opacity=.6)
    ridge(p, 360, 110, (sky[1], "#1a120c"), rarity)
    ridge(p, 430, 70, ("#2a2220", "#0c0806"), rarity + 2)
    for x in range(40, WIDTH, 90):
        p.path(f"M{x} 470l-14 30h28Z", "#0c0806").path(f"M{x} 446l-10 30h20Z", "#0c0806")
    return p


def frame(metal, band, ornament):
    p = Picture(WIDTH, HEIGHT)
    left, top, right, bottom = WINDOW
    opening = f"M{left} {top}H{right}V{bottom}H{left}Z"
    p.path(f"M0 0H{WIDTH}V{HEIGHT}H0Z{opening}", metal, fill_rule="evenodd")
    p.path(f"M10 10H{WIDTH - 10}V{HEIGHT - 10}H10Z{opening}", band, fill_rule="evenodd")
    p.path(f"M10 10H{WIDTH - 10}V{HEIGHT - 10}H10Z", stroke=metal[0], stroke_width=2)
    p.path(opening, stroke=metal[1], stroke_width=5).path(opening, stroke=INK, stroke_width=1.5)
    # The name plate on the foot.
    pl, pt, pr, pb = PLATE
    p.path(f"M{pl + 14} {pt}H{pr - 14}L{pr} {(pt + pb) / 2}L{pr - 14} {pb}H{pl + 14}L{pl} {(pt + pb) / 2}Z", band,
           stroke=metal[1], stroke_width=3)
    # The socket of the job mark, top left.
    p.circle(54, 54, 36, metal, stroke=INK, stroke_width=2).circle(54, 54, 30, band)
    for corner, transform in enumerate(p.corners()):
        p.path("M4 60V4H60", stroke=metal[0], stroke_width=3, transform=transform)
        if ornament >= 1:
            p.path("M18 112Q18 18 112 18", stroke=metal[0], stroke_width=2, opacity=.8, transform=transform)
        # The top left corner holds the job mark.
        if ornament >= 2 and corner > 0:
            p.blossom(22, 22, 12, metal, band[0])
            p.shapes[-6:] = [f'<g transform="{transform}">{"".join(p.shapes[-6:])}</g>']
    if ornament >= 2:
        for x in range(80, WIDTH - 60, 40):
            p.circle(x, 20, 4, metal, stroke=INK, stroke_width=.8)
            p.circle(x, HEIGHT - 20, 4, metal, stroke=INK, stroke_width=.8)
    if ornament >= 3:
        for y in range(90, HEIGHT - 90, 36):
            p.path(f"M20 {y}l6 -8l6 8l-6 8Z", metal[0]).path(f"M{WIDTH - 32} {y}l6 -8l6 8l-6 8Z", metal[0])
        p.path(f"M{WIDTH / 2 - 60} 4Q{WIDTH / 2} 34 {WIDTH / 2 + 60} 4", stroke=metal[0], stroke_width=3)
    return p


pictures = {}
for rarity in range(len(SKIES)):
    pictures[f"bg/CardBG_{rarity}"] = background(rarity, False)
    pictures[f"limit/CardLimitBG_{rarity}"] = background(rarity, True)
for number, (metal, band, ornament) in enumerate(FRAMES):
    pictures[f"frame/CardFrame_{number}"] = frame(metal, band, ornament)
write(pictures)
