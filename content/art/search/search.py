"""The search screen's treasure box and the marks of a search's state."""
import math

from _look import ASH, GOLD, INDIGO, LACQUER, PINE, VERMILION, Picture, write

CREAM = "#fff3cf"


def chest():
    """The body of a vermilion lacquer box, bound in gold, with its lock plate at the front; the chest's mesh wears it."""
    p = Picture(220, 140)
    p.path("M8 14H212L206 136H14Z", "#000", opacity=.35, transform="translate(0 4)", filter=p.blur(2))
    p.path("M8 10H212L206 132H14Z", VERMILION, stroke="#1c1208", stroke_width=3)
    p.path("M10 22H210", stroke=GOLD[0], stroke_width=8).path("M13 112H207", stroke=GOLD[0], stroke_width=8)
    p.path("M44 10L48 132M176 10L172 132", stroke=GOLD[1], stroke_width=10)
    p.path("M92 30H128V78L110 92L92 78Z", GOLD, stroke="#1c1208", stroke_width=2)
    return p.circle(110, 54, 7, LACQUER[1])


def lid():
    """The rounded lid, which swings up on its hinge when the box opens."""
    p = Picture(230, 90)
    p.path("M6 86V46Q115 -8 224 46V86Z", VERMILION, stroke="#1c1208", stroke_width=3)
    p.path("M8 78H222", stroke=GOLD[0], stroke_width=8)
    p.path("M50 86V28M180 86V28", stroke=GOLD[1], stroke_width=10)
    return p.brush("宝", 115, 66, 30, GOLD[0])


def mark(face, text):
    p = Picture(64, 64)
    p.circle(32, 33, 29, "#000", opacity=.35, filter=p.blur(.8))
    p.circle(32, 32, 29, GOLD, stroke="#1c1208").circle(32, 32, 25, face)
    return p.brush(text, 32, 44, 30, CREAM)


def emblem(face, text, ring):
    """The crest beside a route's result: a success, a failure or a deck called back."""
    p = Picture(180, 180)
    p.circle(90, 94, 84, "#000", opacity=.4, filter=p.blur(3))
    p.circle(90, 90, 84, ring, stroke="#1c1208", stroke_width=3).circle(90, 90, 72, face, stroke=GOLD[2], stroke_width=2)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        p.circle(90 + 78 * math.cos(a), 90 + 78 * math.sin(a), 4, GOLD[0])
    return p.brush(text, 90, 116, 76, CREAM)


write({
    "TreasureBox_Body": chest(),
    "SearchResult_Emblem_Win": emblem(VERMILION, "宝", GOLD),
    "SearchResult_Emblem_Lose": emblem(INDIGO, "退", ASH),
    "SearchResult_Emblem_Abort": emblem(LACQUER, "戻", ASH),
    "TreasureBox_Lid": lid(),
    "UI_main_mark_07": mark(PINE, "可"),
    "UI_main_mark_08": mark(INDIGO, "探"),
    "UI_main_mark_09": mark(VERMILION, "戦"),
    "UI_main_mark_10": mark(("#b08a2e", "#7a5c18"), "帰"),
})
