"""The marks that the battle floats over its units and shows beside its board: the symbols of a status raised,
lowered or cancelled in the short presentation, the crossed blades shown while two commanders fight, and the
triangle of the three troops that beat one another."""
from _look import GOLD, INK, LACQUER, PAPER, VERMILION, Picture, write

UP = ("#ffe6a0", "#ff9a30", "#d05a10")
DOWN = ("#c8f0ff", "#40a8e8", "#1a5ca8")
SILVER = ("#ffffff", "#d8dce6", "#8a90a0")


def halo(p, colour):
    """A soft light behind a symbol, so that it reads over any ground."""
    return p.circle(p.width / 2, p.height / 2, p.width * .44, colour, opacity=.35, filter=p.blur(4))


def arrow(up):
    """A thick brushed arrow with a second chevron behind it: warm and rising, or cool and sinking."""
    p = Picture(64, 64)
    halo(p, UP[1] if up else DOWN[1])
    if up:
        p.path("M16 30L32 14L48 30", stroke=UP[2], stroke_width=5, opacity=.8)
        p.path("M32 8L52 30H40V56H24V30H12Z", UP, stroke=INK, stroke_width=2.5)
        return p.path("M32 14L44 27H36", stroke="#fff8e0", stroke_width=2, opacity=.8)
    p.path("M16 34L32 50L48 34", stroke=DOWN[2], stroke_width=5, opacity=.8)
    p.path("M32 56L52 34H40V8H24V34H12Z", DOWN, stroke=INK, stroke_width=2.5)
    return p.path("M26 12V32", stroke="#f0fcff", stroke_width=2, opacity=.7)


def cancel():
    """A cancelled status: a silver ring of brush, broken by a red stroke across it."""
    p = Picture(64, 64)
    halo(p, "#e8ecff")
    p.circle(32, 32, 21, stroke=INK, stroke_width=9)
    p.circle(32, 32, 21, stroke=SILVER, stroke_width=6)
    p.path("M15 49L49 15", stroke=INK, stroke_width=10)
    return p.path("M15 49L49 15", stroke=VERMILION, stroke_width=6)


def crossed_blades():
    """The battle's sign while two commanders fight: two swords crossed on a lacquer disc in a gold rim."""
    p = Picture(72, 72)
    p.circle(36, 36, 33, GOLD, stroke=INK, stroke_width=2)
    p.circle(36, 36, 28, LACQUER, stroke="#00000080")
    for mirror in ("", "matrix(-1 0 0 1 72 0)"):
        p.add("g", '<path d="M20 52L50 18" stroke="#1a120c" stroke-width="7" stroke-linecap="round"/>'
                   '<path d="M21 51L50 18" stroke="#e8ecf4" stroke-width="3.5" stroke-linecap="round"/>'
                   '<path d="M18 44L28 54" stroke="#d9ae52" stroke-width="4" stroke-linecap="round"/>'
                   '<path d="M14 58L21 51" stroke="#9c2214" stroke-width="5" stroke-linecap="round"/>',
              transform=mirror or "matrix(1 0 0 1 0 0)")
    return p


def three_troops():
    """The three troops that beat one another: spear over horse, horse over bow, bow over spear, round a triangle."""
    p = Picture(132, 120)
    p.path("M66 6L126 112H6Z", "#1a120cc0", stroke=GOLD[1], stroke_width=2)
    seats = {"槍": (66, 30), "騎": (104, 98), "弓": (28, 98)}
    for (a, b) in (("槍", "騎"), ("騎", "弓"), ("弓", "槍")):
        (x0, y0), (x1, y1) = seats[a], seats[b]
        # Each arrow runs between two seats, stopping short of both, and points at the troop beaten.
        sx, sy = x0 + (x1 - x0) * .3, y0 + (y1 - y0) * .3
        ex, ey = x0 + (x1 - x0) * .7, y0 + (y1 - y0) * .7
        p.path(f"M{sx:.1f} {sy:.1f}L{ex:.1f} {ey:.1f}", stroke=VERMILION[1], stroke_width=3.5)
        dx, dy = ex - sx, ey - sy
        length = (dx * dx + dy * dy) ** .5
        ux, uy = dx / length, dy / length
        head = f"M{ex + ux * 5:.1f} {ey + uy * 5:.1f}L{ex - ux * 5 - uy * 5:.1f} {ey - uy * 5 + ux * 5:.1f}" \
               f"L{ex - ux * 5 + uy * 5:.1f} {ey - uy * 5 - ux * 5:.1f}Z"
        p.path(head, VERMILION[1])
    for word, (x, y) in seats.items():
        p.circle(x, y, 17, PAPER, stroke=GOLD[2], stroke_width=2.5)
        p.brush(word, x, y + 8, 24, INK)
    return p


write({
    "UI_battle_symbol_up": arrow(True),
    "UI_battle_symbol_down": arrow(False),
    "UI_battle_symbol_cancel": cancel(),
    "UI_battle_anime_icon": crossed_blades(),
    "UI_battle_3way": three_troops(),
})
