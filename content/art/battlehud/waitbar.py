"""The pictures of a united siege's waiting bar: the army marks of the two sides, the rings round the player's own
units, the yellow card, the mark of a usable skill and the plates behind the time and the skill turns."""
import math

from _army import army_mark
from _look import GOLD, INDIGO, INK, LACQUER, VERMILION, Picture, write


def ring(colour, dashed):
    """The ring that turns round the player's own unit; a dashed one for a unit shown as his without being it."""
    p = Picture(64, 64)
    dash = {"stroke_dasharray": "10 5"} if dashed else {}
    p.circle(32, 32, 29, stroke=INK, stroke_width=5, opacity=.5)
    return p.circle(32, 32, 29, stroke=colour, stroke_width=3, **dash)


def target_ring():
    """The ring round a target's face, in white for the badge to tint: four arcs with marks at their ends."""
    p = Picture(64, 64)
    p.circle(32, 32, 27, stroke=INK, stroke_width=6, opacity=.55, stroke_dasharray="30 12.4")
    return p.circle(32, 32, 27, stroke="#ffffff", stroke_width=3.5, stroke_dasharray="30 12.4")


def yellow_card():
    """The referee's warning card, held slightly aslant."""
    p = Picture(28, 38)
    return p.add("rect", x=5, y=3, width=18, height=28, rx=2, fill=p.gradient(("#fff27a", "#f2c200")), stroke=INK,
                 stroke_width=1.5, transform="rotate(12 14 17)")


def skill_star():
    """The mark of a skill that may be used: a white star that the bar tints and blinks."""
    p = Picture(36, 36)
    corners = ((18 + r * math.sin(k * math.pi / 5), 18 - r * math.cos(k * math.pi / 5))
               for k, r in zip(range(10), (16, 7) * 5))
    points = " ".join(f"{x:.2f},{y:.2f}" for x, y in corners)
    return p.add("polygon", points=points, fill="#ffffff", stroke=INK, stroke_width=1.5)


def plate(colour):
    """A small lacquer plate behind the acting unit's time or skill turns."""
    p = Picture(120, 40, border="14")
    p.plaque(1, 8, GOLD, stroke=INK, stroke_width=1.2)
    return p.plaque(3.5, 6.5, colour, stroke="#00000070")


def time_plate():
    """The plate behind a united siege's time at the top right: lacquer in a gold rim, a lighter band for the digits."""
    p = Picture(128, 64, border="20")
    p.plaque(1, 10, GOLD, stroke=INK, stroke_width=1.2)
    p.plaque(4, 7.5, LACQUER, stroke="#00000070")
    return p.add("rect", x=12, y=16, width=104, height=32, rx=5, fill="#00000060")


write({
    "UI_battle_army_00": army_mark(VERMILION, "東"),
    "UI_battle_army_01": army_mark(INDIGO, "西"),
    "UI_battle_ui_008": ring("#ff5a3c", False),
    "UI_battle_ui_009": ring("#4fa8ff", False),
    "UI_battle_ui_010": ring("#ff5a3c", True),
    "UI_battle_ui_011": ring("#4fa8ff", True),
    "UI_battle_yellow_card": yellow_card(),
    "UI_battle_target_ring": target_ring(),
    "UI_battle_skill_usable": skill_star(),
    "UI_battle_wait_plate": plate(("#ffffff", "#d8d8d8")),
    "UI_battle_wait_dark": plate(LACQUER),
    "UI_battle_time_01": time_plate(),
})
