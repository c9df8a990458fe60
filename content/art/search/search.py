"""The search screen's treasure box and the marks of a search's state."""
from _look import GOLD, INDIGO, LACQUER, PINE, VERMILION, Picture, write

CREAM = "#fff3cf"


def chest():
    """The body of a lacquered box with gold bands."""
    p = Picture(220, 160)
    p.plaque(4, 12, "#000", opacity=.4, transform="translate(0 4)", filter=p.blur(2))
    p.plaque(3, 10, LACQUER, stroke="#1c1208", stroke_width=3)
    p.box(20, 18, GOLD, stroke="#1c1208")
    p.circle(110, 60, 18, GOLD, stroke="#1c1208", stroke_width=2)
    return p.brush("宝", 110, 72, 22, LACQUER[0])


def lid():
    """The lid, which rises when the box opens."""
    p = Picture(230, 90)
    p.plaque(3, 22, VERMILION, stroke="#1c1208", stroke_width=3)
    return p.plaque(12, 16, stroke=GOLD[0], stroke_width=3)


def mark(face, text):
    p = Picture(64, 64)
    p.circle(32, 33, 29, "#000", opacity=.35, filter=p.blur(.8))
    p.circle(32, 32, 29, GOLD, stroke="#1c1208").circle(32, 32, 25, face)
    return p.brush(text, 32, 44, 30, CREAM)


write({
    "search_chest": chest(),
    "search_chest_lid": lid(),
    "UI_main_mark_07": mark(PINE, "可"),
    "UI_main_mark_08": mark(INDIGO, "探"),
    "UI_main_mark_09": mark(VERMILION, "戦"),
    "UI_main_mark_10": mark(("#b08a2e", "#7a5c18"), "帰"),
})
