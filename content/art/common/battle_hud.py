"""The battle screen's own pictures: the keep and tower icons of the board's badges in their sides' colours, the
status bar's plate, the advantage arrows and the turn marks."""
from _look import GOLD, INDIGO, INK, LACQUER, PINE, TREASURE_BOXES, VERMILION, Picture, write

SIDES = {"red": VERMILION, "blue": INDIGO, "green": PINE}
PLASTER = ("#fffaf0", "#e6dcc8")
ROOF = ("#4a4e58", "#2a2d35")


def badge(side):
    """A square of the side's colour on a gold rim, for a building's picture."""
    p = Picture(64, 64)
    p.box(2, 8, GOLD, stroke=INK, stroke_width=2)
    return p.box(5, 6, SIDES[side], stroke="#00000060")


def keep(side):
    """A castle keep of three roofs over its stone base."""
    p = badge(side)
    p.path("M14 54L18 44H46L50 54Z", ("#8c8478", "#5c554a"), stroke=INK, stroke_width=1.5)
    for y, half in ((36, 15), (26, 12), (16, 9)):
        p.path(f"M{32 - half + 3} {y + 8}V{y}H{32 + half - 3}V{y + 8}Z", PLASTER, stroke=INK, stroke_width=1)
        p.path(f"M{32 - half - 3} {y + 1}Q32 {y - 7} {32 + half + 3} {y + 1}L{32 + half} {y + 3}H{32 - half}Z", ROOF,
               stroke=INK, stroke_width=1.2)
    return p.circle(32, 9, 2.2, GOLD[1], stroke=INK, stroke_width=.8)


def tower(side):
    """A watchtower of timber on four legs under one roof."""
    p = badge(side)
    p.path("M20 56L24 30M44 56L40 30M22 46H42", stroke="#5a3a1e", stroke_width=3)
    p.path("M21 30H43V22H21Z", PLASTER, stroke=INK, stroke_width=1.2)
    p.path("M14 23Q32 8 50 23L46 25H18Z", ROOF, stroke=INK, stroke_width=1.2)
    return p.path("M27 26H37", stroke=INK, stroke_width=2)


def status_bar():
    """The plate along the top of the battle screen: black lacquer with gold edges."""
    p = Picture(120, 96, border="30 20 30 30")
    p.plaque(4, 18, "#000", opacity=.45, transform="translate(0 3)", filter=p.blur(1.5))
    p.plaque(2, 18, GOLD, stroke=INK, stroke_width=1.5)
    return p.plaque(5, 16, LACQUER, stroke="#00000080")


def side_plate(side):
    """The plate behind one side's soldier total, in the side's colour."""
    p = Picture(80, 44, border="16 12 16 12")
    p.plaque(2, 9, GOLD, stroke=INK, stroke_width=1.5)
    return p.plaque(4.5, 7.5, SIDES[side], stroke="#00000070")


def advantage(up):
    """One chevron of the advantage arrow, orange up or sky blue down."""
    p = Picture(40, 24)
    outline = "M4 22L20 4L36 22L20 14Z" if up else "M4 2L20 20L36 2L20 10Z"
    colour = ("#ffd080", "#ff8000") if up else ("#a0e8ff", "#00a0e0")
    return p.path(outline, colour, stroke=INK, stroke_width=1.5)


def turn_mark(own):
    """The mark over the side that acts: a lit lantern of the side."""
    p = Picture(56, 56)
    p.circle(28, 28, 25, ("#fff0b0", "#f0a020") if own else ("#d0e8ff", "#4070d0"), opacity=.35)
    p.circle(28, 28, 18, GOLD, stroke=INK, stroke_width=1.5)
    p.circle(28, 28, 14, VERMILION if own else INDIGO)
    return p.brush("番", 28, 36, 20, GOLD[0], stroke=INK, stroke_width=.6)


def treasure(lacquer, metal):
    """A treasure box as the present box and the battle's counters show it: lacquer bound in the metal of its kind."""
    p = Picture(48, 48)
    p.path("M6 22H42V42H6Z", lacquer[:2], stroke=INK, stroke_width=1.5)
    p.path("M5 22Q24 4 43 22Z", lacquer[:2], stroke=INK, stroke_width=1.5)
    p.path("M6 30H42M24 22V42", stroke=metal[1], stroke_width=2.5)
    return p.circle(24, 30, 3.5, metal[:2], stroke=INK, stroke_width=1)


# The icon of each kind of treasure box, by the number of its kind.
TREASURE_ICONS = {1: "00", 2: "01", 3: "02", 4: "03", 10: "04", 5: "05", 6: "06"}


def sword_guard():
    """The gear won in a battle, on the estate counters: a sword guard of dark iron with a gold rim."""
    p = Picture(48, 48)
    p.circle(24, 24, 19, ("#5a5862", "#2c2a33"), stroke=GOLD[1], stroke_width=2.5)
    p.path("M21 14H27V34H21Z", "#1a120c")
    p.circle(14, 24, 3, "#1a120c")
    return p.circle(34, 24, 3, "#1a120c")


pictures = {f"UI_main_takara_{TREASURE_ICONS[kind]}": treasure(*box) for kind, box in TREASURE_BOXES.items()}
pictures["UI_battle_estate_gear"] = sword_guard()
pictures |= {f"UI_icon_reader_{side}": keep(side) for side in ("red", "blue")}
pictures |= {f"UI_icon_yagura_{side}": tower(side) for side in SIDES}
pictures |= {
    "UI_battle_status_bar": status_bar(),
    "UI_battle_side_red": side_plate("red"),
    "UI_battle_side_blue": side_plate("blue"),
    "UI_battle_up": advantage(True),
    "UI_battle_down": advantage(False),
    "UI_battle_enemy_01": turn_mark(True),
    "UI_battle_enemy_03": turn_mark(False),
}


def unit_button(face):
    """A button of the player's unit row: a lacquer tablet of the side's colour on a gold rim."""
    p = Picture(88, 84, border="14")
    p.plaque(2, 10, GOLD, stroke=INK, stroke_width=1.5)
    p.plaque(5, 8, face, stroke="#00000070")
    return p.path("M12 12H76", stroke="#ffffff40", stroke_width=2)


pictures |= {
    "UI_battle_but_001": unit_button(VERMILION),
    "UI_battle_but_002": unit_button(INDIGO),
    "UI_battle_but_005": unit_button(("#f09040", "#c06018", "#8a3c08")),
    "UI_battle_but_006": unit_button(("#40b8c0", "#108890", "#065c62")),
    "UI_battle_but_003": unit_button(("#8a8790", "#5a5760", "#3a383f")),
}


def status_mark(kind):
    """A status mark beside a badge: an arrow for parameters, a shield for tolerances, a spiral for ailments."""
    p = Picture(24, 24)
    colour = {"up": ("#ffd080", "#ff8000"), "down": ("#a0e8ff", "#0090d0")}
    if kind in ("param_up", "param_down"):
        up = kind == "param_up"
        p.circle(12, 12, 11, "#1a120c", opacity=.7)
        outline = "M12 4L20 13H15V20H9V13H4Z" if up else "M12 20L20 11H15V4H9V11H4Z"
        return p.path(outline, colour["up" if up else "down"], stroke=INK, stroke_width=1.2)
    if kind in ("tole_up", "tole_down"):
        up = kind == "tole_up"
        p.path("M12 2L21 5V12Q21 19 12 22Q3 19 3 12V5Z", colour["up" if up else "down"], stroke=INK, stroke_width=1.2)
        arrow = "M12 7L16 12H13.5V16H10.5V12H8Z" if up else "M12 17L16 12H13.5V8H10.5V12H8Z"
        return p.path(arrow, "#ffffff", stroke=INK, stroke_width=.8)
    p.circle(12, 12, 11, ("#d090ff", "#7030b0"), stroke=INK, stroke_width=1.2)
    return p.path("M12 12m-5 0a5 5 0 1 1 5 5a3 3 0 1 1 -3 -3", stroke="#ffffff", stroke_width=1.8)


pictures |= {f"UI_battle_updown_0{i}": status_mark(kind)
             for i, kind in enumerate(("param_up", "param_down", "tole_up", "tole_down", "state"))}
write(pictures)
