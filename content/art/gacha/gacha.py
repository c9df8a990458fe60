"""The gacha's pictures: the banners of its list, the draw buttons and the large images of its detail panel, each
family a grid bundle whose cells are picture ids; and the presentation's sliding doors, armours, glows and card."""
import math

from _look import GOLD, INDIGO, INK, LACQUER, NIGHT, PAPER, PINE, VERMILION, Picture, write

# What each gacha of the table looks like: picture id -> (title, line, face, crest).
BANNERS = {
    0: ("初陣登用", "新たな家臣を迎えよ", PINE, "一"),
    1: ("城主祝い登用", "一度限り　SR以上確定", VERMILION, "祝"),
    2: ("名将登用", "十連ならSR以上一人確定", INDIGO, "将"),
    3: ("仕官登用", "ガチャPで足軽から侍大将まで", PINE, "仕"),
    4: ("登用札", "札一枚で一人を召し抱える", NIGHT, "札"),
    5: ("十連登用札", "札一枚で十人　おまけにSR以上", LACQUER, "十"),
}
# Draw buttons: id -> (caption, price word, face). Ids 2 and 4 leave room for the number of draws.
BUTTONS = {
    0: ("登用する", "初陣", VERMILION),
    1: ("一回登用", "宝玉", VERMILION),
    2: ("十連登用", "宝玉", VERMILION),
    3: ("一回登用", "ガチャP", PINE),
    4: ("まとめて登用", "ガチャP", PINE),
    5: ("一回登用", "登用札", INDIGO),
    6: ("十連登用", "十連札", INDIGO),
    7: ("登用する", "城主祝い", VERMILION),
}


def ems(text):
    """How wide a text stands in a font's size: a Latin letter or digit takes about half a character's room."""
    return sum(.55 if ord(c) < 128 else 1 for c in text)


def seal(p, x, y, r, text):
    """A vermilion seal with one brush character."""
    p.circle(x, y + 2, r, "#000", opacity=.35)
    p.circle(x, y, r, VERMILION, stroke="#5a1208", stroke_width=2)
    p.circle(x, y, r - 5, stroke="#ffd9b0", stroke_opacity=.6, stroke_width=1.5)
    p.brush(text, x, y + r * .38, r * 1.1, "#fff6e0")


def waves(p, y0, colour, count=5, opacity=.18):
    """Rows of blue-sea waves, the pattern of a lacquer ground."""
    r = p.width / (count * 2)
    for row in range(4):
        y = y0 + row * r * .9
        for i in range(count + 1):
            x = i * 2 * r + (r if row % 2 else 0)
            for k in (1, .7, .4):
                p.path(f"M{x - r * k} {y}A{r * k} {r * k} 0 0 1 {x + r * k} {y}", stroke=colour,
                       stroke_opacity=opacity, stroke_width=2)


def banner(title, line, face, crest):
    p = Picture(350, 100)
    p.plaque(2, 10, face, stroke=GOLD, stroke_width=4)
    waves(p, 40, GOLD[0], 6, .14)
    p.plaque(9, 6, stroke=GOLD[3], stroke_opacity=.5, stroke_width=1.2)
    seal(p, 50, 50, 30, crest)
    p.brush(title, 212, 57, 38, "#000", opacity=.5)
    p.brush(title, 210, 55, 38, GOLD[:3], stroke="#2a1a08", stroke_width=1)
    p.add("text", line, x=210, y=84, font_size=14, font_family="BIZ UDPGothic", text_anchor="middle", fill=PAPER[0])
    return p


def button(caption, word, face):
    p = Picture(200, 100)
    p.box(6, 14, "#000", opacity=.4, transform="translate(0 4)")
    p.box(6, 14, face, stroke=GOLD, stroke_width=3)
    p.box(12, 9, stroke="#fff3cf", stroke_opacity=.35, stroke_width=1.2)
    p.add("rect", x=20, y=14, width=160, height=22, rx=10, fill="#fff", opacity=.12)
    # The brush strokes are thin: the dark edge goes under the cream, so that it rings the word instead of eating it.
    size = 30 if len(caption) <= 4 else 26
    p.brush(caption, 101, 48, size, "#000", opacity=.45)
    p.brush(caption, 100, 46, size, "#fff8e6", stroke="#3a1208", stroke_width=3, stroke_linejoin="round",
            paint_order="stroke")
    p.add("text", word, x=100, y=80, font_size=13, font_family="BIZ UDPGothic", text_anchor="middle",
          fill=GOLD[0], opacity=.8)
    return p


def helmet(p, cx, cy, size, metal, crest):
    """A kabuto seen from the front: the bowl, the neck guard in rows, the crest and the turned-back flaps."""
    s = size / 100
    for row in range(4):
        w = (58 + row * 9) * s
        y = cy + (6 + row * 10) * s
        p.path(f"M{cx - w} {y}Q{cx} {y - 12 * s} {cx + w} {y}L{cx + w - 4 * s} {y + 10 * s}"
               f"Q{cx} {y - 2 * s} {cx - w + 4 * s} {y + 10 * s}Z", (metal[1], metal[2]), stroke=INK,
               stroke_width=1.5)
        p.path(f"M{cx - w + 6 * s} {y + 5 * s}Q{cx} {y - 6 * s} {cx + w - 6 * s} {y + 5 * s}", stroke=VERMILION[1],
               stroke_width=1.4 * s)
    p.path(f"M{cx - 52 * s} {cy + 8 * s}Q{cx - 50 * s} {cy - 48 * s} {cx} {cy - 50 * s}"
           f"Q{cx + 50 * s} {cy - 48 * s} {cx + 52 * s} {cy + 8 * s}Z", (metal[0], metal[1], metal[2]), stroke=INK,
           stroke_width=2)
    for k in range(-3, 4):
        p.path(f"M{cx + k * 13 * s} {cy - 46 * s}Q{cx + k * 15 * s} {cy - 20 * s} {cx + k * 17 * s} {cy + 6 * s}",
               stroke=INK, stroke_opacity=.35, stroke_width=1.2)
    for side in (-1, 1):
        p.path(f"M{cx + side * 50 * s} {cy + 2 * s}Q{cx + side * 78 * s} {cy - 6 * s} {cx + side * 74 * s}"
               f" {cy + 22 * s}Q{cx + side * 62 * s} {cy + 12 * s} {cx + side * 50 * s} {cy + 14 * s}Z",
               (metal[0], metal[2]), stroke=INK, stroke_width=1.5)
    # The crest: two horns of gold and the mon between them.
    for side in (-1, 1):
        p.path(f"M{cx + side * 8 * s} {cy - 40 * s}Q{cx + side * 46 * s} {cy - 70 * s} {cx + side * 40 * s}"
               f" {cy - 110 * s}Q{cx + side * 30 * s} {cy - 74 * s} {cx + side * 2 * s} {cy - 48 * s}Z",
               crest, stroke="#5a3a10", stroke_width=1.5)
    p.circle(cx, cy - 46 * s, 11 * s, crest, stroke="#5a3a10", stroke_width=1.5)
    p.blossom(cx, cy - 46 * s, 8 * s, VERMILION[1], GOLD[0])


def large_image(title, line, face, crest):
    p = Picture(500, 300)
    p.plaque(2, 14, NIGHT, stroke=GOLD, stroke_width=5)
    p.add("rect", x=10, y=10, width=480, height=280, fill=p.radial((face[0], face[-1], "#0b0d18")), opacity=.9)
    waves(p, 200, GOLD[0], 8, .12)
    for i in range(14):
        a = math.tau * i / 14
        p.path(f"M360 140L{360 + math.cos(a) * 260:.1f} {140 + math.sin(a) * 260:.1f}", stroke=GOLD[0],
               stroke_opacity=.07, stroke_width=22)
    helmet(p, 360, 170, 110, ("#5c5f6e", "#2c2e3a", "#15161d"), (GOLD[0], GOLD[1], GOLD[2]))
    p.plaque(10, 12, stroke=GOLD[3], stroke_opacity=.45, stroke_width=1.5)
    # A long title or line at full size would reach the frame or run past its plate: it shrinks to the room there is.
    size = min(52, 208 / ems(title))
    p.brush(title, 132, 120, size, "#000", opacity=.55)
    p.brush(title, 130, 117, size, GOLD[:3], stroke="#2a1a08", stroke_width=1.2)
    p.add("rect", x=30, y=150, width=200, height=30, rx=4, fill="#000", opacity=.45)
    p.add("text", line, x=130, y=171, font_size=min(15, 184 / ems(line)), font_family="BIZ UDPGothic",
          text_anchor="middle", fill=PAPER[0])
    seal(p, 60, 240, 30, crest)
    return p


def door(rare):
    """One panel of a pair of fusuma: a gold or a paper ground, a pine or cranes painted on it, a lacquer frame."""
    p = Picture(320, 560)
    p.add("rect", width=320, height=560, fill=LACQUER[0])
    ground = ("#f7e08a", "#d7a844", "#b98a30") if rare else ("#f3e8cb", "#e2d1a4", "#cdb886")
    p.add("rect", x=14, y=14, width=292, height=532, fill=ground)
    for y in range(40, 560, 58):
        p.path(f"M14 {y}Q160 {y - 18} 306 {y}", stroke="#fff", stroke_opacity=.18 if rare else .25, stroke_width=10)
    # A pine on a rock.
    trunk = "#4a3018"
    p.path("M90 520Q120 420 100 340Q92 290 140 250Q190 210 170 160", stroke=trunk, stroke_width=14)
    for x, y, r in ((170, 150, 52), (110, 250, 46), (200, 300, 40), (80, 360, 34)):
        p.ellipse(x, y, r * 1.5, r * .55, PINE[2], opacity=.9)
        p.ellipse(x, y - 6, r * 1.3, r * .4, PINE[1], opacity=.9)
    p.path("M14 520Q90 470 170 500Q230 520 306 490V546H14Z", "#6b6258" if not rare else "#7a5a2a", opacity=.7)
    if rare:
        for x, y in ((250, 90), (60, 130)):
            p.path(f"M{x - 30} {y}Q{x} {y - 22} {x + 30} {y}Q{x} {y - 6} {x - 30} {y}Z", "#fff8e0", opacity=.8)
    p.add("rect", x=14, y=14, width=292, height=532, fill="none", stroke="#2a1a08", stroke_width=3)
    p.add("rect", x=4, y=4, width=312, height=552, fill="none", stroke=GOLD[1], stroke_width=3)
    # The recessed pull of the door, on its inner edge.
    p.ellipse(290, 280, 12, 20, INK, stroke=GOLD[1], stroke_width=3)
    return p


ARMOUR_METALS = [
    (("#d8a878", "#9a6436", "#5c3618"), (GOLD[1], GOLD[2], "#6a4a18")),        # up to R: bronze
    (("#f2f4f8", "#a9b1c0", "#5a6070"), ("#ffffff", "#c8d0dc", "#7a8090")),    # HR: silver
    (("#fff1b8", "#d9ae52", "#8a6420"), ("#fffbe0", GOLD[1], "#9c6e1a")),      # SR: gold
    (("#ff9a80", "#c8281c", "#5a0c08"), (GOLD[0], GOLD[1], GOLD[2])),          # SSR: crimson lacquer
    (("#fffdf4", "#e6d8ff", "#8a7ab8"), ("#ffffff", "#ffe08a", "#ff7a5a")),    # UR: white and rainbow
]


def armour(metal, crest):
    p = Picture(300, 300)
    p.ellipse(150, 272, 110, 16, "#000", opacity=.4)
    # The cuirass, with its lacing.
    p.path("M80 180Q150 160 220 180L236 268Q150 286 64 268Z", metal, stroke=INK, stroke_width=2)
    for y in range(192, 270, 14):
        p.path(f"M76 {y}Q150 {y - 14} 224 {y}", stroke=VERMILION[1], stroke_width=2.2)
    helmet(p, 150, 150, 90, metal, crest)
    return p


def shoji():
    """One ninth of the paper screen that stands before the armour: paper in a lattice of dark wood, which the blades
    cut and the break throws apart."""
    p = Picture(200, 180)
    p.add("rect", width=200, height=180, fill="#f4ecd6", opacity=.9)
    p.add("rect", width=200, height=180, fill=p.radial(("#fff8e4", "#e6d6b0")), opacity=.5)
    for x in (0, 66, 133, 196):
        p.add("rect", x=x, width=4 if x in (0, 196) else 5, height=180, fill="#3a2410")
    for y in (0, 60, 120, 176):
        p.add("rect", y=y, width=200, height=4 if y in (0, 176) else 5, fill="#3a2410")
    return p


def room_floor():
    """The floor of the room behind the doors: tatami edged in black cloth, seen from a little above."""
    p = Picture(512, 128)
    p.add("rect", width=512, height=128, fill=p.gradient(("#6f7a3e", "#3e4422")))
    for x in range(0, 512, 128):
        p.add("rect", x=x, width=6, height=128, fill="#14120c")
    for y in range(8, 128, 12):
        p.path(f"M0 {y}H512", stroke="#a4ad66", stroke_opacity=.18, stroke_width=1.5)
    p.add("rect", width=512, height=8, fill="#14120c")
    return p


def lintel():
    """The lacquered beam above the doors, with gilt fittings."""
    p = Picture(512, 64)
    p.add("rect", width=512, height=64, fill=p.gradient(("#2a1810", "#120a06")))
    p.add("rect", y=56, width=512, height=4, fill=GOLD[1])
    for x in range(32, 512, 96):
        p.add("rect", x=x, y=18, width=28, height=28, fill=GOLD[2], stroke=GOLD[0], stroke_width=2)
    return p


def glow():
    p = Picture(256, 256)
    p.circle(128, 128, 128, p.radial(("#ffffff", "#ffffff00"), 'cx="50%" cy="50%" r="50%"'))
    return p


def rays():
    p = Picture(256, 256)
    for i in range(16):
        a = math.tau * i / 16
        p.path(f"M128 128L{128 + math.cos(a - .08) * 128:.1f} {128 + math.sin(a - .08) * 128:.1f}"
               f"L{128 + math.cos(a + .08) * 128:.1f} {128 + math.sin(a + .08) * 128:.1f}Z", "#ffffff", opacity=.5)
    return p


def card_frame():
    p = Picture(300, 400, border=40)
    p.box(2, 14, "none", stroke="#ffffff", stroke_width=10)
    p.box(12, 8, "none", stroke="#ffffff", stroke_opacity=.6, stroke_width=2)
    return p


def hand():
    """The swipe prompt: a hand with an arrow to the side."""
    p = Picture(160, 96)
    p.path("M16 48H120", stroke=GOLD[1], stroke_width=8)
    p.path("M108 30L140 48L108 66Z", GOLD[1], stroke="#5a3a10", stroke_width=2)
    p.path("M40 70Q36 40 50 32Q58 30 60 44V24Q62 14 70 16Q78 18 76 28V44Q80 36 88 38Q94 42 90 56L84 78Q70 90 52 84Z",
           PAPER[0], stroke=INK, stroke_width=2.5)
    return p


def ticket():
    """The mark of a ticket price: a paper slip with a vermilion seal."""
    p = Picture(48, 48)
    p.path("M8 12H40V18A6 6 0 0 0 40 30V36H8V30A6 6 0 0 0 8 18Z", PAPER, stroke="#5a3a10", stroke_width=2,
           transform="rotate(-12 24 24)")
    p.circle(24, 24, 7, VERMILION[1], transform="rotate(-12 24 24)")
    return p


def select_frame():
    """The marker of the selected banner: a gold frame that glows."""
    p = Picture(64, 64, border=20)
    p.box(3, 10, "none", stroke="#fff3b0", stroke_width=8, stroke_opacity=.45)
    p.box(5, 8, "none", stroke=GOLD[1], stroke_width=4)
    p.box(8, 6, "none", stroke="#fffbe0", stroke_width=1.5)
    return p


def main():
    pictures = {}
    for picture, (title, line, face, crest) in BANNERS.items():
        sheet, cell = divmod(picture, 5)
        pictures[f"banner_{'abc'[sheet]}/{cell:04}"] = banner(title, line, face, crest)
        pictures[f"image/{picture:04}"] = large_image(title, line, face, crest)
    for picture, (caption, word, face) in BUTTONS.items():
        pictures[f"buttons/{picture:04}"] = button(caption, word, face)
    pictures["show/gacha_fusuma_free"] = door(False)
    pictures["show/gacha_fusuma_rare"] = door(True)
    for index, (metal, crest) in enumerate(ARMOUR_METALS):
        pictures[f"show/gacha_armor_{index}"] = armour(metal, crest)
    pictures["show/gacha_glow"] = glow()
    pictures["show/gacha_shoji"] = shoji()
    pictures["show/gacha_floor"] = room_floor()
    pictures["show/gacha_lintel"] = lintel()
    pictures["show/gacha_rays"] = rays()
    pictures["show/gacha_card_frame"] = card_frame()
    pictures["show/gacha_swipe_hand"] = hand()
    pictures["show/gacha_ticket"] = ticket()
    pictures["show/gacha_select_frame"] = select_frame()
    write(pictures)


main()
