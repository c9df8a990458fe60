"""The deck editor's marks: the leader's frame, whose colour tells its limit breaks (plain gold, then silver-blue,
vermilion and violet), the sortie band, the same-commander seal, the mark of a commander that a battle favours, and the lock signs over a deck that is away."""
from _look import GOLD, INK, INDIGO, VERMILION, Picture, write

FRAMES = {
    "01": GOLD,
    "02": ("#eef4ff", "#9fb4d8", "#5d7198", "#c6d4ee"),
    "03": ("#ffd0b8", "#e0603c", "#9c2214", "#f08a60"),
    "04": ("#f0d8ff", "#a06ad8", "#5a2a90", "#c8a0f0"),
}


def frame(colours):
    p = Picture(132, 154, border=18)
    p.box(2, 12, colours, stroke=INK, stroke_width=2)
    p.box(9, 7, "#1a120c", stroke=colours[0], stroke_width=1.5)
    for transform in p.corners():
        p.path("M6 30V12Q6 6 12 6H30", "none", stroke="#fff8e0", stroke_width=2, transform=transform)
    return p


def band():
    p = Picture(120, 30, border=8)
    p.box(1, 6, ("#b3262a", "#7a1216"), stroke=GOLD[1], stroke_width=1.5)
    return p


def seal():
    p = Picture(40, 40)
    p.circle(20, 20, 18, VERMILION, stroke=INK, stroke_width=1.5)
    return p.brush("同", 20, 28, 24, "#fff8e0")


def special():
    p = Picture(40, 40)
    p.circle(20, 20, 18, GOLD, stroke=INK, stroke_width=1.5)
    return p.brush("特", 20, 28, 24, "#7a1216")


def sign(character, colours):
    p = Picture(140, 140)
    p.circle(70, 70, 66, colours, stroke=GOLD[1], stroke_width=4)
    p.circle(70, 70, 56, "none", stroke="#fff8e0", stroke_width=1.5, stroke_dasharray="4 5")
    return p.brush(character, 70, 94, 70, "#fff8e0")


write({
    **{f"UI_icon_select_bg_{number}": frame(colours) for number, colours in FRAMES.items()},
    "UI_icon_sortie": band(),
    "deck_same": seal(),
    "deck_special": special(),
    "deck_searching": sign("探", INDIGO),
    "deck_battling": sign("戦", VERMILION),
})
