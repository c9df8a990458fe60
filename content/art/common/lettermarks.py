"""The marks of a received letter in the inbox: a sealed envelope with a vermilion seal while it is unread, and an
opened one, its flap up and its paper faded, once it has been read."""
from _look import ASH, GOLD, INK, PAPER, VERMILION, Picture, write


def unread():
    p = Picture(48, 34)
    p.add("rect", x=2, y=4, width=44, height=28, rx=2.5, fill=PAPER, stroke=INK, stroke_width=1.5)
    p.path("M2.8 5.5L24 21L45.2 5.5", stroke=INK, stroke_width=1.5)
    return p.circle(24, 20, 5.5, VERMILION[:2], stroke=GOLD[1], stroke_width=1)


def read():
    p = Picture(48, 34)
    p.path("M2 14L24 1.5L46 14", fill=("#e4dccb", "#cfc5b0"), stroke=ASH[2], stroke_width=1.5)
    p.add("rect", x=2, y=14, width=44, height=18, rx=2.5, fill=("#e4dccb", "#cfc5b0"), stroke=ASH[2],
          stroke_width=1.5)
    return p.path("M2.8 15L24 27L45.2 15", stroke=ASH[2], stroke_width=1.5)


write({
    "UI_main_mail_00": unread(),
    "UI_main_mail_01": read(),
})
