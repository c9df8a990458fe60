"""The gear pictures: a small icon for lists and a large picture for the gear window. Each shows the thing itself
(a sword, a spear, a helmet...) over a ground in the colour of its rank: bronze for C, silver for B, gold for A and
vermilion for S, so that kind and rank read at a glance. Gear of one kind differ in their colours and details."""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from _look import GOLD, INK, Picture, admin_icon  # noqa: E402

TABLE = pathlib.Path(__file__).resolve().parents[2] / "master" / "GearParam.csv"
SIZE = 128
LARGE = 256
ADMIN_ICON = 255
# The bundle row of the first large picture; a picture's file is numbered on from it.
FIRST_PICTURE = 910000

# The ground of each rank: light centre, dark rim, and the rim's line.
RANK_GROUND = [
    ("#c89a6a", "#5e3a1c", "#8a5a30"),
    ("#e4eaf2", "#5a6678", "#9aa6b8"),
    ("#ffe9a0", "#8a6418", "#d9ae52"),
    ("#ff9a70", "#6e1008", "#e2c170"),
]
STEEL = ("#f4f7fb", "#a9b3c2", "#6b7586")
WOOD = ("#a0703c", "#5a3a1a")
LACQUER = ("#3a3440", "#141118")
RED_LACQUER = ("#e0502e", "#8a1a0e")


def gear_rows():
    """(icon, picture, kind, rank, name) of every gear at level 1. Data lines list their cells in the order of the
    header; the rows that copy the one above are later levels."""
    header, rows = None, []
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith(("#", "@", "^")):
            continue
        cells = [cell.strip() for cell in line.split(",")]
        if header is None:
            header = {cell.partition(":")[0].strip(): index for index, cell in enumerate(cells)}
            continue

        def cell(name, fallback="0"):
            index = header[name]
            return cells[index] if index < len(cells) and cells[index] else fallback
        rows.append((int(cell("icon")), int(cell("picture")), int(cell("kind")), int(cell("rank")), cell("name")))
    return rows


def ground(p, rank):
    light, dark, rim = RANK_GROUND[max(0, min(rank, 3))]
    p.add("rect", width=SIZE, height=SIZE, fill=p.radial((light, dark), 'cx=".5" cy=".42" r=".75"'))
    # Rays behind the thing, stronger for the higher ranks.
    for ray in range(12):
        p.path(f"M64 60L{64 + 90 * math.cos(ray * math.pi / 6):.1f} {60 + 90 * math.sin(ray * math.pi / 6):.1f}",
               stroke="#fff", stroke_width=5,
               opacity=.05 + .035 * rank)
    p.add("rect", x=3, y=3, width=SIZE - 6, height=SIZE - 6, rx=10, fill="none", stroke=rim, stroke_width=3)
    if rank == 3:
        for x, y in ((22, 22), (106, 26), (100, 104)):
            p.path(f"M{x} {y - 7}L{x + 2} {y - 2}L{x + 7} {y}L{x + 2} {y + 2}L{x} {y + 7}L{x - 2} {y + 2}"
                   f"L{x - 7} {y}L{x - 2} {y - 2}Z", "#fff8d8", opacity=.9)


def sword(p, blade, hilt):
    g = []
    g.append(f'<path d="M60 8Q66 4 68 14L68 82H60Z" fill="{p.gradient(blade)}" stroke="{INK}" stroke-width="2"/>')
    g.append(f'<path d="M64 14V80" stroke="#fff" stroke-width="1.2" opacity=".7"/>')
    g.append(f'<ellipse cx="64" cy="86" rx="14" ry="5" fill="{p.gradient((GOLD[0], GOLD[2]))}" stroke="{INK}" '
             f'stroke-width="2"/>')
    g.append(f'<path d="M59 90H69V120H59Z" fill="{p.gradient(hilt)}" stroke="{INK}" stroke-width="2"/>')
    for y in range(94, 118, 6):
        g.append(f'<path d="M59 {y}L69 {y + 4}M69 {y}L59 {y + 4}" stroke="#f4e8c8" stroke-width="1.5"/>')
    p.shapes.append(f'<g transform="rotate(45 64 64)">{"".join(g)}</g>')


def spear(p, cross, dragonfly):
    g = [f'<path d="M62 40H66V124H62Z" fill="{p.gradient(WOOD)}" stroke="{INK}" stroke-width="1.5"/>',
         f'<path d="M64 2L70 22L66 42H62L58 22Z" fill="{p.gradient(STEEL)}" stroke="{INK}" stroke-width="2"/>',
         f'<path d="M58 42H70V48H58Z" fill="{GOLD[1]}" stroke="{INK}" stroke-width="1.5"/>']
    if cross:
        g.append(f'<path d="M40 30Q52 34 62 32V36Q52 38 40 30ZM88 30Q76 34 66 32V36Q76 38 88 30Z" '
                 f'fill="{p.gradient(STEEL)}" stroke="{INK}" stroke-width="1.5"/>')
    if dragonfly:
        g.append(f'<ellipse cx="76" cy="16" rx="3" ry="9" fill="#3d7a4a" stroke="{INK}" stroke-width="1"/>')
        g.append(f'<path d="M76 12L92 6L88 14ZM76 12L60 6L64 14Z" fill="#cfe8ff" opacity=".9" stroke="{INK}" '
                 f'stroke-width=".8"/>')
    for y in (60, 80, 100):
        g.append(f'<path d="M62 {y}H66" stroke="{GOLD[1]}" stroke-width="3"/>')
    p.shapes.append(f'<g transform="rotate(35 64 64)">{"".join(g)}</g>')


def bow(p, wrapped):
    p.path("M44 8Q96 64 44 120", stroke=INK, stroke_width=9)
    p.path("M44 8Q96 64 44 120", stroke=(("#6a3a1e", "#2a160a") if wrapped else WOOD), stroke_width=6)
    if wrapped:
        for t in range(8, 120, 12):
            p.path(f"M{54 + 18 * (1 - abs(t - 64) / 56):.0f} {t}l6 4", stroke="#d04030", stroke_width=3)
    p.path("M44 8L44 120", stroke="#f4e8c8", stroke_width=1.5)
    p.path("M20 64H104", stroke=WOOD[0], stroke_width=3)
    p.path("M104 64L94 58V70Z", STEEL[2], stroke=INK, stroke_width=1)
    p.path("M20 64L12 58M20 64L12 70M26 64L18 58M26 64L18 70", stroke="#fff8e0", stroke_width=2)


def gun(p, large):
    barrel = 9 if large else 6
    g = [f'<path d="M10 {64 - barrel / 2}H96V{64 + barrel / 2}H10Z" fill="{p.gradient(("#5a5a62", "#1c1c22"))}" '
         f'stroke="{INK}" stroke-width="2"/>',
         f'<path d="M60 {64 + barrel / 2}L112 {62 + barrel / 2}L118 86L100 92L78 72H60Z" fill="{p.gradient(WOOD)}" '
         f'stroke="{INK}" stroke-width="2"/>',
         f'<path d="M70 {60 - barrel / 2}Q74 {48 - barrel}  82 {60 - barrel / 2}" stroke="{GOLD[1]}" '
         f'stroke-width="3" fill="none"/>']
    for x in (24, 44):
        g.append(f'<path d="M{x} {63 - barrel / 2}V{65 + barrel / 2}" stroke="{GOLD[1]}" stroke-width="3"/>')
    if large:
        g.append(f'<circle cx="10" cy="64" r="{barrel}" fill="{p.gradient(("#5a5a62", "#1c1c22"))}" '
                 f'stroke="{INK}" stroke-width="2"/>')
    p.shapes.append(f'<g transform="rotate(-30 64 64)">{"".join(g)}</g>')


def kunai(p):
    g = [f'<path d="M64 6L76 44L64 52L52 44Z" fill="{p.gradient(STEEL)}" stroke="{INK}" stroke-width="2"/>',
         f'<path d="M60 52H68V100H60Z" fill="#2a2024" stroke="{INK}" stroke-width="2"/>',
         f'<circle cx="64" cy="110" r="10" fill="none" stroke="{INK}" stroke-width="6"/>',
         f'<circle cx="64" cy="110" r="10" fill="none" stroke="{STEEL[1]}" stroke-width="3"/>']
    p.shapes.append(f'<g transform="rotate(30 64 64)">{"".join(g)}</g>')


def shuriken(p, poison):
    blade = ("#c8e8a0", "#5a8a3a", "#2a4a1a") if poison else STEEL
    points = []
    for k in range(8):
        angle = math.pi / 4 * k + math.pi / 8
        radius = 54 if k % 2 == 0 else 16
        points.append(f"{64 + radius * math.cos(angle):.1f} {64 + radius * math.sin(angle):.1f}")
    p.path("M" + "L".join(points) + "Z", blade, stroke=INK, stroke_width=2.5)
    p.circle(64, 64, 9, "#2a2024", stroke=INK, stroke_width=2)
    if poison:
        p.path("M96 40q4 8 0 10q-4 -2 0 -10Z", "#7ad04a", stroke=INK, stroke_width=1)


def horse(p, coat, mane):
    p.path("M40 120Q36 84 50 60Q44 40 56 22L64 34Q74 26 86 30Q104 42 110 66Q112 76 102 80Q94 78 88 70"
           "Q80 72 76 88Q80 104 84 120Z", coat, stroke=INK, stroke_width=2.5)
    p.path("M56 22Q48 46 46 70Q42 92 40 120", stroke=mane, stroke_width=8)
    p.circle(86, 46, 3.5, INK)
    p.path("M100 70Q104 72 106 68", stroke=INK, stroke_width=2)
    # The bridle and its tassel.
    p.path("M70 40Q90 60 104 64M78 32L92 72", stroke="#b3262a", stroke_width=3)
    p.circle(92, 74, 4, GOLD[1], stroke=INK)


def armour(p, colours, nanban):
    p.path("M30 30Q64 20 98 30L104 64Q104 96 92 112H36Q24 96 24 64Z", colours, stroke=INK, stroke_width=2.5)
    if nanban:
        p.path("M64 26V110", stroke="#fff", stroke_width=2, opacity=.6)
        p.ellipse(52, 56, 10, 16, "#fff", opacity=.25)
    else:
        for y in range(44, 110, 12):
            p.path(f"M28 {y}Q64 {y - 6} 100 {y}", stroke=INK, stroke_width=1.5)
            for x in range(36, 96, 12):
                p.path(f"M{x} {y - 3}V{y + 5}", stroke=GOLD[1], stroke_width=2)
    # Shoulder straps.
    p.path("M36 30Q40 12 50 10M92 30Q88 12 78 10", stroke=INK, stroke_width=5)
    p.path("M36 30Q40 12 50 10M92 30Q88 12 78 10", stroke=GOLD[1], stroke_width=3)


def helmet(p):
    p.path("M24 80Q22 40 64 34Q106 40 104 80Z", LACQUER, stroke=INK, stroke_width=2.5)
    p.path("M20 80Q64 70 108 80L112 98Q64 86 16 98Z", RED_LACQUER, stroke=INK, stroke_width=2)
    p.path("M56 46Q36 30 34 6Q46 24 60 38ZM72 46Q92 30 94 6Q82 24 68 38Z", (GOLD[0], GOLD[2]), stroke=INK,
           stroke_width=1.5)


def book(p):
    p.path("M22 30L64 38L106 30V104L64 112L22 104Z", ("#2a3a6e", "#121c3a"), stroke=INK, stroke_width=2.5)
    p.path("M64 38V112", stroke=INK, stroke_width=2)
    p.path("M30 40L58 45V98L30 94Z", "#fbf4df", stroke=INK, stroke_width=1)
    p.brush("孫子", 44, 80, 14, INK)
    for y in (44, 60, 76, 92):
        p.path(f"M22 {y + 2}h-4M106 {y + 2}h4", stroke="#f4e8c8", stroke_width=2)


def talisman(p):
    p.path("M42 10H86V118H42Z", ("#fffaf0", "#efe1bd"), stroke=INK, stroke_width=2)
    p.path("M46 14H82V114H46Z", "none", stroke="#b3262a", stroke_width=2)
    p.brush("毘", 64, 62, 34, INK)
    p.circle(64, 92, 11, "none", stroke="#b3262a", stroke_width=3)
    p.brush("沙", 64, 98, 14, "#b3262a")


def fan(p):
    p.path("M64 110V70", stroke=INK, stroke_width=8)
    p.path("M64 110V70", stroke=WOOD[0], stroke_width=5)
    p.path("M64 74Q20 72 22 40Q26 10 64 8Q102 10 106 40Q108 72 64 74Z", LACQUER, stroke=INK, stroke_width=2.5)
    p.circle(64, 40, 18, ("#ff6a4a", "#b3261a"), stroke=GOLD[1], stroke_width=3)
    p.circle(64, 118, 6, "#b3262a", stroke=INK)


def tea_bowl(p):
    p.path("M20 50Q22 104 64 108Q106 104 108 50Z", ("#8a5a3a", "#3a2414"), stroke=INK, stroke_width=2.5)
    p.ellipse(64, 50, 44, 12, ("#3d7a4a", "#1b3f24"), stroke=INK, stroke_width=2)
    p.path("M48 108H80V116H48Z", "#5a3a1a", stroke=INK, stroke_width=1.5)


def banner(p):
    p.path("M36 8V122", stroke=INK, stroke_width=6)
    p.path("M36 8V122", stroke=WOOD[0], stroke_width=4)
    p.path("M36 16H96V104H36Z", ("#fbf4df", "#e2d2a8"), stroke=INK, stroke_width=2)
    p.path("M36 16H96", stroke=INK, stroke_width=4)
    p.circle(66, 56, 18, "none", stroke=INK, stroke_width=5)
    p.path("M54 56H78M66 44V68", stroke=INK, stroke_width=4)


def cannon(p):
    p.path("M14 70L92 40L100 60L22 90Z", ("#5a5a62", "#1c1c22"), stroke=INK, stroke_width=2.5)
    p.circle(60, 96, 20, "none", stroke=INK, stroke_width=7)
    p.circle(60, 96, 20, "none", stroke=WOOD[0], stroke_width=4)
    p.path("M60 76V116M40 96H80", stroke=WOOD[0], stroke_width=3)


# How each gear is drawn, by its icon number; a gear without an entry is drawn by its kind.
DRAWINGS = {
    0: lambda p: sword(p, STEEL, ("#2a2024", "#0c0808")),
    1: lambda p: sword(p, ("#fff", "#c8d0dc", "#8a94a4"), ("#6a1a1a", "#2a0808")),
    1000: lambda p: sword(p, ("#f0e8ff", "#9a8ab8", "#4a3a6a"), ("#3a2a4a", "#140a1c")),
    3: lambda p: spear(p, False, False),
    4: lambda p: spear(p, True, False),
    1001: lambda p: spear(p, False, True),
    6: lambda p: bow(p, False),
    7: lambda p: bow(p, True),
    8: lambda p: gun(p, False),
    9: lambda p: gun(p, True),
    10: kunai,
    11: lambda p: shuriken(p, True),
    12: lambda p: horse(p, ("#b07a48", "#5a3a1a"), "#2a160a"),
    1002: lambda p: horse(p, ("#4a4450", "#141118"), "#0c0808"),
    14: lambda p: armour(p, ("#6b6f78", "#3c3f46"), False),
    15: lambda p: armour(p, ("#e4eaf2", "#6b7586"), True),
    16: lambda p: armour(p, RED_LACQUER, False),
    17: fan,
    18: book,
    1003: talisman,
}
BY_KIND = [lambda p: sword(p, STEEL, LACQUER), lambda p: armour(p, ("#6b6f78", "#3c3f46"), False), helmet, book,
           tea_bowl, banner, lambda p: spear(p, False, False), lambda p: gun(p, False),
           lambda p: horse(p, ("#b07a48", "#5a3a1a"), "#2a160a"), lambda p: bow(p, False), kunai, cannon]


def icon(number, kind, rank):
    p = Picture(SIZE, SIZE)
    ground(p, rank)
    draw = DRAWINGS.get(number) or BY_KIND[kind % len(BY_KIND)]
    draw(p)
    return p


def main():
    out = pathlib.Path(sys.argv[1])
    pictures = {f"small/gear_{ADMIN_ICON}": admin_icon(SIZE).svg()}
    for number, picture, kind, rank, _ in gear_rows():
        drawn = icon(number, kind, rank).svg()
        pictures[f"small/gear_{number}"] = drawn
        if picture >= FIRST_PICTURE:
            pictures[f"large/LargeGear_{picture - FIRST_PICTURE:03}"] = drawn.replace(
                f'width="{SIZE}" height="{SIZE}"', f'width="{LARGE}" height="{LARGE}" viewBox="0 0 {SIZE} {SIZE}"', 1)
    for name, svg in pictures.items():
        file = out / f"{name}.svg"
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(svg, encoding="utf-8")


main()
