"""The parts of a unit's badge over the board that its own atlas holds, the pointer down to the figure and the
balloon of the players' comments; the lamp of a skill that may be used at once; the ring on the ground under each of
the player's own units; and the player list's drawer tab and the plates of its rows."""
from _look import ASH, GOLD, INDIGO, INK, LACQUER, VERMILION, Picture, write


def arrow():
    """The pointer under the badge, in white for the badge to tint in its side's colour."""
    p = Picture(28, 24)
    p.path("M2 2H26L14 22Z", INK, opacity=.6)
    return p.path("M5 3.5H23L14 18.5Z", "#ffffff")


def balloon():
    """A speech balloon of paper with an ink rim, stretched to its text; white so that a new comment can be tinted."""
    p = Picture(48, 32, border="14 10 14 10")
    p.box(1, 9, INK, opacity=.75)
    return p.box(2.5, 7.5, p.gradient(("#ffffff", "#e4e4e4")))


def player_mark():
    """The ring on the ground round the feet of one of the player's units, flat as the cell it lies on; white, so that
    the battle tints it yellow while the unit may act and grey once it has."""
    p = Picture(112, 58)
    p.ellipse(56, 29, 52, 25, stroke=INK, stroke_width=7, opacity=.45)
    p.ellipse(56, 29, 52, 25, stroke="#ffffff", stroke_width=4.5)
    for x, y in ((56, 4), (56, 54), (4, 29), (108, 29)):
        p.path(f"M{x - 7} {y}L{x} {y - 4}L{x + 7} {y}L{x} {y + 4}Z", "#ffffff", stroke=INK, stroke_width=1.2)
    return p


def player_mark_glow():
    """The soft light inside the ring while the unit may still act."""
    p = Picture(112, 58)
    return p.ellipse(56, 29, 50, 23, p.radial(("#ffffff", "#ffffffa0", "#ffffff00")))


def command_light():
    """The lamp on a skill button of the command list, lit while the skill may be used at once: a gold bead in a
    soft halo."""
    p = Picture(40, 40)
    p.circle(20, 20, 19, p.radial(("#fff3b0d0", "#f0c24880", "#f0c24800")))
    p.circle(20, 20, 7.5, p.radial(("#ffffff", GOLD[0], GOLD[1])), stroke=GOLD[2], stroke_width=1.2)
    return p


def drawer_tab(counted):
    """The player list's tab on the right edge: lacquer on a gold rim, with a well for the acted count."""
    p = Picture(40, 170, border="12")
    p.plaque(1, 8, GOLD, stroke=INK, stroke_width=1.2)
    p.plaque(3.5, 6.5, LACQUER, stroke="#00000070")
    if counted:
        p.box(7, 4, "#00000080", stroke=GOLD[2], stroke_width=1)
    return p


def count_frame(colour):
    """The frame behind the acted count in the colour of the side that acts."""
    p = Picture(34, 70, border="10")
    p.box(1, 6, colour, stroke=GOLD[1], stroke_width=1.5)
    return p.box(4, 4, "#00000060")


def row_plate(colour):
    """A row of the player list: a dark plate washed with the colour of the unit's side."""
    p = Picture(120, 64, border="16")
    p.plaque(1, 6, GOLD[2], stroke=INK, stroke_width=1.2)
    p.plaque(3, 5, p.gradient((colour, LACQUER[1])), stroke="#00000070")
    return p.path("M10 6H110", stroke="#ffffff30", stroke_width=1.5)


write({
    "UI_battle_icon_arrow": arrow(),
    "UI_battle_icon_balloon": balloon(),
    "UI_battle_player_mark": player_mark(),
    "UI_battle_player_mark_glow": player_mark_glow(),
    "UI_battle_command_light": command_light(),
    "UI_battle_log_02": drawer_tab(False),
    "UI_battle_log_04": drawer_tab(True),
    "UI_battle_log_05_r": count_frame(VERMILION[1]),
    "UI_battle_log_05_b": count_frame(INDIGO[1]),
    "UI_main_window_textbar_13": row_plate("#6a2418"),
    "UI_main_window_textbar_14": row_plate("#1e2e5c"),
    "UI_main_window_textbar_18": row_plate(ASH[2]),
})
