"""The drums of the first-move roulette: one for each side, whose name stands on a lacquered stave twice over so
that the picture repeats every half of its height, and a spinning drum of streaks in both sides' colours that repeats
every tenth."""
from _look import GOLD, INDIGO, INK, PAPER, VERMILION, Picture, write

WIDTH, HEIGHT = 320, 400


def staves(p):
    """The drum's paper face with the dark seams between its staves."""
    p.add("rect", width=WIDTH, height=HEIGHT, fill=PAPER[0])
    for y in range(0, HEIGHT, HEIGHT // 8):
        p.add("rect", y=y, width=WIDTH, height=3, fill="#00000022")
    return p


def side(name, colour):
    p = staves(Picture(WIDTH, HEIGHT))
    for half in range(2):
        top = half * HEIGHT / 2
        p.add("rect", x=24, y=top + 22, width=WIDTH - 48, height=HEIGHT / 2 - 44, rx=14, fill=colour,
              stroke=GOLD[1], stroke_width=6)
        p.brush(name, WIDTH / 2, top + HEIGHT / 4 + 34, 96, GOLD[0], stroke=INK, stroke_width=2)
    return p


def spinning():
    p = staves(Picture(WIDTH, HEIGHT))
    band = HEIGHT / 10
    for i in range(10):
        colour = VERMILION[1] if i % 2 == 0 else INDIGO[1]
        p.add("rect", x=24, y=i * band + band * .3, width=WIDTH - 48, height=band * .4, fill=colour, opacity=.75)
        p.add("rect", x=40, y=i * band + band * .45, width=WIDTH - 80, height=band * .1, fill=GOLD[0], opacity=.6)
    return p


write({"fm_drum_east": side("東軍", VERMILION[1]), "fm_drum_west": side("西軍", INDIGO[1]),
       "fm_drum_spin": spinning()})
