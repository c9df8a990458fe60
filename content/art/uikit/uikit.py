"""The pictures of the shared overlays: the tail of the press balloon and the hand scroll of the banner."""
from _look import GOLD, LACQUER, PAPER, Picture, write

BROCADE = ("#3d5596", "#263a70")


def balloon_tail():
    # Its tip is at the foot and its root across the top, where it meets the balloon.
    p = Picture(64, 128)
    p.path("M6 0Q30 52 34 126Q46 60 60 0Z", PAPER, stroke="#9a7a3c", stroke_width=2)
    return p.path("M10 0H56", stroke=PAPER[1], stroke_width=4)


def scroll_paper():
    p = Picture(64, 140, border="0 24 0 24")
    p.add("rect", x=0, y=0, width=64, height=140, fill=BROCADE)
    p.add("rect", x=0, y=4, width=64, height=3, fill=GOLD[1])
    p.add("rect", x=0, y=133, width=64, height=3, fill=GOLD[1])
    for x in (8, 40):
        p.circle(x, 14, 3.2, GOLD[0], opacity=.7).circle(x + 16, 126, 3.2, GOLD[0], opacity=.7)
    p.add("rect", x=0, y=20, width=64, height=100, fill=PAPER)
    return p.add("rect", x=0, y=20, width=64, height=3, fill="#00000022")


def scroll_rod():
    p = Picture(30, 176)
    p.add("rect", x=6, y=10, width=18, height=156, rx=3, fill=(LACQUER[0], "#4a3a52", LACQUER[1]))
    p.add("rect", x=9, y=12, width=4, height=152, rx=2, fill="#ffffff", opacity=.16)
    for y in (0, 160):
        p.add("rect", x=2, y=y, width=26, height=16, rx=5, fill=GOLD, stroke="#3a270c")
    return p


write({"balloon_tail": balloon_tail(), "scroll_paper": scroll_paper(), "scroll_rod": scroll_rod()})
