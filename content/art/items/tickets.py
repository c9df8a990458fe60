"""The icons of the gacha tickets: a wooden tag of appointment with its cord and seal, small for lists and large for
the ticket window, one bundle each. The plain tag appoints one commander, the gilt one ten, the indigo one is the prize
of a duel, the vermilion one pays at the exchange of deeds, and the grey one is last year's."""
from _look import GOLD, INDIGO, INK, PAPER, VERMILION, Picture, write

TICKETS = [
    # (number, face, edge, words, word colour)
    (0, PAPER, ("#c9a46a", "#8a6534"), "登用", INK),
    (1, ("#fff3c4", "#e8c468"), GOLD, "十連", VERMILION[2]),
    (2, INDIGO, GOLD, "一騎", "#fff6e0"),
    (3, VERMILION[:2], GOLD, "武功", "#fff6e0"),
    (4, ("#d8d2c0", "#a89f88"), ("#8a8270", "#5c5546"), "年越", INK),
]


def tag(side, face, edge, words, colour):
    """A tag that stands a little aslant in a square of `side` units."""
    p = Picture(side, side)
    s = side / 60
    w, h = 30 * s, 50 * s
    x, y = (side - w) / 2, (side - h) / 2 + 3 * s
    turn = f"rotate(-8 {side / 2} {side / 2})"
    p.ellipse(side / 2 + 2 * s, side - 4 * s, 16 * s, 3 * s, "#000", opacity=.3)
    # The cord, tied through the hole at the top.
    p.path(f"M{side / 2} {y + 5 * s} Q{side / 2 + 10 * s} {y - 4 * s} {side / 2 + 16 * s} {y + 1 * s}",
           stroke=VERMILION[1], stroke_width=2.2 * s, transform=turn)
    cut = 7 * s
    outline = (f"M{x + cut} {y}H{x + w - cut}L{x + w} {y + cut}V{y + h}H{x}V{y + cut}Z")
    p.path(outline, face, stroke=edge[-1], stroke_width=2.4 * s, transform=turn)
    p.path(f"M{x + 3 * s} {y + cut + 1 * s}H{x + w - 3 * s}", stroke=edge[0], stroke_width=1.2 * s, transform=turn)
    p.circle(side / 2, y + 5 * s, 2.2 * s, INK, transform=turn)
    for i, word in enumerate(words):
        p.brush(word, side / 2, y + (22 + 14 * i) * s, 13 * s, colour, transform=turn)
    # The seal at the foot.
    p.add("rect", x=side / 2 + 3 * s, y=y + h - 11 * s, width=8 * s, height=8 * s, rx=1.5 * s,
          fill=VERMILION[1], transform=turn)
    return p


pictures = {}
for number, face, edge, words, colour in TICKETS:
    pictures[f"small/GachaTicketSmall_{number:03}"] = tag(48, face, edge, words, colour)
    pictures[f"large/GachaTicketLarge_{number:03}"] = tag(60, face, edge, words, colour)
write(pictures)
