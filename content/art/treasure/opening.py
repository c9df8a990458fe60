"""The large pictures of what a treasure box gives in its opening, drawn for the size at which they fill the screen:
a heap of gold ingots stamped 金, and a flaming jewel on a lacquer stand."""
from _look import GOLD, INK, LACQUER, Picture, write

EDGE = {"stroke": INK, "stroke_width": 3}
INGOT = ("#fff2a0", "#f0bc3a", "#a86a10")


def twinkle(p, x, y, size):
    return p.path(f"M{x} {y - size}Q{x} {y} {x + size} {y}Q{x} {y} {x} {y + size}Q{x} {y} {x - size} {y}"
                  f"Q{x} {y} {x} {y - size}Z", "#fff")


def ingot(p, x, y):
    place = {"transform": f"translate({x} {y})"}
    p.path("M20 0H74L82 22L94 70H0L12 22Z", p.gradient(INGOT), **EDGE, **place)
    p.path("M22 3H72L78 20H16Z", "#fffbe0", opacity=.9, **place)
    p.path("M12 22H82", stroke="#c8901c", stroke_width=2, **place)
    p.brush("金", 47, 58, 30, "#8a5410", **place)
    p.path("M8 64H86", stroke="#fff6c0", stroke_opacity=.5, stroke_width=3, **place)


def gold():
    p = Picture(200, 200)
    p.ellipse(100, 186, 92, 12, "#000", opacity=.35)
    for x, y in ((6, 112), (100, 112), (53, 46)):
        ingot(p, x, y)
    twinkle(p, 150, 44, 16)
    return twinkle(p, 30, 110, 9)


def jewel():
    p = Picture(200, 150)
    p.ellipse(100, 142, 70, 8, "#000", opacity=.35)
    p.path("M52 140L62 116H138L148 140Z", p.gradient(LACQUER), **EDGE)
    p.path("M58 118H142L136 106H64Z", p.gradient((GOLD[0], GOLD[1], GOLD[2])), **EDGE)
    p.path("M100 6Q108 24 128 34A46 46 0 1 1 72 34Q92 24 100 6Z",
           p.radial(("#ffe8fc", "#e86ad6", "#9626b2", "#4a1270"), 'cx=".38" cy=".42" r=".7"'), **EDGE)
    p.path("M70 96Q102 118 132 88", stroke="#ffbaf4", stroke_opacity=.7, stroke_width=5)
    p.ellipse(80, 54, 9, 16, "#fff", opacity=.8, transform="rotate(35 80 54)")
    return twinkle(p, 140, 30, 14)


write({"UI_main_gold_01": gold(), "UI_main_button_R_25": jewel()})
