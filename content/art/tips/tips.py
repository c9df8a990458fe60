"""The tips windows' pictures: a paper scroll with a heading in brush and a few lines of explanation beside a picture.
The gacha's tells the lord who has reached castle level 2 that commanders are appointed through the battle menu's
appointment, for gems or tickets; the gold's tells what gold is and where it is spent."""
from _look import GOLD, INDIGO, INK, PAPER, VERMILION, Picture, write

BODY = "BIZ UDPGothic"


def scroll(width, height):
    p = Picture(width, height)
    p.box(4, 14, PAPER, stroke=GOLD[2], stroke_width=4)
    p.box(14, 8, "none", stroke=GOLD[1], stroke_width=1.5, stroke_dasharray="2 5")
    return p


def lines(p, x, y, size, texts, colour=INK, anchor="start"):
    for i, text in enumerate(texts):
        p.add("text", text, x=x, y=y + i * size * 1.55, font_size=size, font_family=BODY, text_anchor=anchor,
              fill=colour)


def coin(p, x, y, radius):
    """A gold coin with its square hole and a shine."""
    p.ellipse(x + 3, y + radius * .9, radius * .9, radius * .22, "#000", opacity=.25)
    p.circle(x, y, radius, (GOLD[0], GOLD[2]), stroke=GOLD[2], stroke_width=2)
    p.circle(x, y, radius * .78, "none", stroke=GOLD[3], stroke_width=1.5)
    p.add("rect", x=x - radius * .2, y=y - radius * .2, width=radius * .4, height=radius * .4, fill=INDIGO[2])
    p.brush("金", x, y + radius * .62, radius * .5, VERMILION[2])


def banner(p, x, y, w, h):
    """The appointment office's banner with a card behind it."""
    p.add("rect", x=x + w * .32, y=y + h * .08, width=w * .5, height=h * .7, rx=8, fill=(GOLD[0], GOLD[2]),
          stroke=INK, stroke_width=3, transform=f"rotate(9 {x + w / 2} {y + h / 2})")
    p.add("rect", x=x + w * .18, y=y, width=w * .5, height=h * .8, rx=8, fill=INDIGO, stroke=GOLD[2],
          stroke_width=4)
    p.brush("登", x + w * .43, y + h * .36, w * .3, GOLD[0])
    p.brush("用", x + w * .43, y + h * .66, w * .3, GOLD[0])
    p.path(f"M{x + w * .1} {y + h * .86}H{x + w * .9}", stroke=VERMILION[1], stroke_width=8)


info = scroll(740, 420)
info.brush("ガチャのご案内", 370, 78, 40, VERMILION[2])
banner(info, 40, 110, 230, 260)
lines(info, 300, 150, 22, ["城主レベル2に到達しました。", "", "「ガチャ」では、宝玉や登用札で",
                           "新たな武将を迎えることができます。", "強い武将を揃えて部隊を編成し、",
                           "合戦に備えましょう。"])

tips = scroll(400, 300)
tips.brush("黄金とは", 200, 58, 32, VERMILION[2])
coin(tips, 84, 150, 50)
lines(tips, 156, 112, 17, ["合戦の褒美で得られる", "貴重な通貨です。", "", "黄金交換所で武将や", "家宝と交換できます。"])
write({"info/info_000": info, "tips/tips_000": tips})
