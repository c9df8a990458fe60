"""The commanders' portraits, small for lists and large for cards, drawn from a few parts. Commanders are told apart
by the colour of their clan, the shape of their helmet and the crest on its brow; women wear their hair up instead."""
import hashlib
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from _look import GOLD, INK, Picture, admin_icon  # noqa: E402

TABLE = pathlib.Path(__file__).resolve().parents[2] / "master" / "CardParam.csv"
SIZE = 128
LARGE = 512
ADMIN_ICON = 255

# The armour and backdrop colours of each clan, by its position in the clan table; the rest cycle.
CLAN_COLOURS = [
    ("#6b6f78", "#3c3f46"), ("#b3262a", "#5e1014"), ("#2f4f9c", "#16265a"), ("#c9a227", "#6e5410"),
    ("#3d7a4a", "#1b3f24"), ("#7a3f8c", "#3c1a48"), ("#d0742a", "#6c3410"), ("#2a7f86", "#113f44"),
    ("#8c2f56", "#46122a"), ("#4a5a2a", "#252e12"), ("#a04a2a", "#501e0e"), ("#2a3a6e", "#121c3a"),
]
SKIN = ("#f6d9b8", "#e2b48c")


def commanders():
    """(icon, picture, sex, clan, person) of every commander of the table. Data lines list their cells in the order
    of the header, whatever columns the header names."""
    header, rows = None, []
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith(("#", "@")):
            continue
        cells = [cell.strip() for cell in line.split(",")]
        if header is None:
            header = {cell.partition(":")[0].strip(): index for index, cell in enumerate(cells)}
            continue

        def cell(name, fallback="0"):
            index = header[name]
            return cells[index] if index < len(cells) and cells[index] else fallback
        rows.append((int(cell("icon")), int(cell("picture")), int(cell("sex", "1")), int(cell("clan")),
                     int(cell("id"))))
    return [row for row in rows if row[0] >= 0 and row[0] % 1000 != ADMIN_ICON]


def pick(seed, what, count):
    return hashlib.sha256(f"{seed}:{what}".encode()).digest()[0] % count


def backdrop(p, clan):
    light, dark = CLAN_COLOURS[clan % len(CLAN_COLOURS)]
    p.add("rect", width=SIZE, height=SIZE, fill=p.radial((light, dark), 'cx=".5" cy=".35" r=".8"'))
    p.circle(64, 50, 46, "#fff", opacity=.12)


def armour(p, clan, seed):
    light, dark = CLAN_COLOURS[clan % len(CLAN_COLOURS)]
    p.path("M8 128Q12 96 40 90L64 98L88 90Q116 96 120 128Z", (light, dark), stroke=INK, stroke_width=2)
    # The laced plates of the shoulder guards.
    for row in range(3):
        y = 102 + 8 * row
        p.path(f"M{14 + 3 * row} {y}Q30 {y - 5} 42 {y + 1}", stroke=GOLD[1], stroke_width=2)
        p.path(f"M{114 - 3 * row} {y}Q98 {y - 5} 86 {y + 1}", stroke=GOLD[1], stroke_width=2)
    p.path("M52 96L64 120L76 96", (GOLD[0], GOLD[2]), stroke=INK, stroke_width=1.5)
    if pick(seed, "mon", 2):
        p.circle(64, 112, 5, "#fff", stroke=INK, stroke_width=1)


def face(p, seed, female):
    p.path("M40 58Q40 92 64 96Q88 92 88 58Z", SKIN, stroke=INK, stroke_width=2)
    brow = pick(seed, "brow", 3)
    for side in (-1, 1):
        x = 64 + side * 11
        p.path(f"M{x - 6 * side} {66 - brow}L{x + 6 * side} {64 - 2 * brow}", stroke=INK, stroke_width=2.5)
        p.ellipse(x, 72, 3.2, 2.2 if female else 1.8, INK)
    p.path("M62 78Q64 82 66 78", stroke="#9a6a4a", stroke_width=1.5)
    p.path("M57 87Q64 90 71 87", stroke="#8a3a2a" if female else INK, stroke_width=2)
    if female:
        return
    beard = pick(seed, "beard", 4)
    if beard >= 1:
        p.path("M52 84Q64 78 76 84Q70 82 64 84Q58 82 52 84Z", INK)
    if beard >= 2:
        p.path("M54 90Q64 104 74 90Q68 96 64 96Q60 96 54 90Z", INK)
    if beard == 3:
        p.path("M44 70Q42 88 54 94", stroke=INK, stroke_width=3)
        p.path("M84 70Q86 88 74 94", stroke=INK, stroke_width=3)


def helmet(p, clan, seed):
    light, dark = CLAN_COLOURS[clan % len(CLAN_COLOURS)]
    shape = pick(seed, "helmet", 4)
    lacquer = ("#3a3440", "#141118")
    # The neck guard, in the clan's colour.
    p.path("M30 66Q26 84 20 92L44 86L40 64Z", (light, dark), stroke=INK, stroke_width=2)
    p.path("M98 66Q102 84 108 92L84 86L88 64Z", (light, dark), stroke=INK, stroke_width=2)
    if shape == 0:  # a ridged bowl
        p.path("M32 62Q32 26 64 24Q96 26 96 62Z", lacquer, stroke=INK, stroke_width=2)
        for x in (44, 54, 64, 74, 84):
            p.path(f"M{x} 26Q{64 + (x - 64) * 1.3:.0f} 44 {64 + (x - 64) * 1.5:.0f} 60", stroke=GOLD[2], stroke_width=1.2)
    elif shape == 1:  # a tall court cap
        p.path("M36 62Q34 30 50 12Q66 4 76 18Q92 34 92 62Z", lacquer, stroke=INK, stroke_width=2)
        p.path("M50 14Q64 22 76 18", stroke=GOLD[1], stroke_width=1.5)
    elif shape == 2:  # a round head-shaped helmet
        p.path("M30 62Q30 22 64 20Q98 22 98 62Z", ("#8a8e98", "#3c3f46"), stroke=INK, stroke_width=2)
        p.path("M36 44Q64 36 92 44", stroke="#cfd3da", stroke_width=1.5)
    else:  # a peaked helmet with a tail
        p.path("M32 62Q30 30 64 16Q98 30 96 62Z", lacquer, stroke=INK, stroke_width=2)
        p.path("M96 40Q116 36 122 20Q110 32 96 32Z", (light, dark), stroke=INK, stroke_width=1.5)
    p.path("M30 62Q64 54 98 62L98 66Q64 58 30 66Z", (GOLD[0], GOLD[2]), stroke=INK, stroke_width=1.5)


def crest(p, seed):
    gold = (GOLD[0], GOLD[1], GOLD[2])
    kind = pick(seed, "crest", 6)
    if kind == 0:  # a crescent moon
        p.path("M34 20Q64 52 94 20Q64 40 34 20Z", gold, stroke=INK, stroke_width=1.5)
    elif kind == 1:  # stag-beetle horns
        p.path("M60 48Q40 30 38 6Q48 26 62 40Z", gold, stroke=INK, stroke_width=1.5)
        p.path("M68 48Q88 30 90 6Q80 26 66 40Z", gold, stroke=INK, stroke_width=1.5)
    elif kind == 2:  # a sun disc
        p.circle(64, 30, 13, ("#ff6a4a", "#b3261a"), stroke=GOLD[1], stroke_width=3)
    elif kind == 3:  # antlers
        for side in (-1, 1):
            x = 64 + side * 10
            p.path(f"M{x} 44L{x + side * 14} 10M{x + side * 6} 30L{x + side * 22} 22M{x + side * 10} 20L{x + side * 4} 6",
                   stroke="#6a4a2a", stroke_width=3.5)
    elif kind == 4:  # a character on a plate
        p.path("M52 14H76V44H52Z", gold, stroke=INK, stroke_width=1.5)
        p.brush("愛" if pick(seed, "word", 2) else "天", 64, 36, 18, INK)
    else:  # a flame
        p.path("M64 48Q48 34 58 14Q60 26 66 22Q62 10 70 4Q84 24 72 40Q80 36 78 28Q86 42 64 48Z", gold,
               stroke=INK, stroke_width=1.5)


def hair(p, clan, seed):
    light, _ = CLAN_COLOURS[clan % len(CLAN_COLOURS)]
    p.path("M36 70Q30 28 64 24Q98 28 92 70Q88 44 64 42Q40 44 36 70Z", ("#2a2024", "#0c0808"), stroke=INK, stroke_width=2)
    p.ellipse(64, 22, 18, 12, ("#2a2024", "#0c0808"), stroke=INK, stroke_width=2)
    p.path("M40 70Q34 96 30 110M88 70Q94 96 98 110", stroke="#0c0808", stroke_width=6)
    ornament = pick(seed, "kanzashi", 2)
    p.path("M74 18L100 6", stroke=GOLD[1], stroke_width=2.5)
    if ornament:
        p.circle(100, 6, 4, light, stroke=GOLD[1])
    else:
        p.blossom(100, 8, 6, light, GOLD[0])


def portrait(sex, clan, person):
    p = Picture(SIZE, SIZE)
    backdrop(p, clan)
    armour(p, clan, person)
    female = sex == 2
    if female:
        hair(p, clan, person)
        face(p, person, True)
    else:
        face(p, person, False)
        helmet(p, clan, person)
        crest(p, person)
    p.add("rect", x=1, y=1, width=SIZE - 2, height=SIZE - 2, fill="none", stroke=INK, stroke_width=2)
    return p


def main():
    out = pathlib.Path(sys.argv[1])
    pictures = {f"small/face_{ADMIN_ICON}": admin_icon(SIZE)}
    for icon, picture, sex, clan, person in commanders():
        drawn = portrait(sex, clan, person)
        pictures[f"small/face_{icon}"] = drawn
        if picture > 0:
            pictures[f"large/LargeGeneral_{picture}"] = drawn
    for name, picture in pictures.items():
        svg = picture.svg()
        if name.startswith("large/"):
            svg = svg.replace(f'width="{SIZE}" height="{SIZE}"',
                              f'width="{LARGE}" height="{LARGE}" viewBox="0 0 {SIZE} {SIZE}"', 1)
        file = out / f"{name}.svg"
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(svg, encoding="utf-8")


main()
