"""The battle table's rows, marks and tabs."""
from _look import GOLD, INDIGO, INK, LACQUER, PAPER, PINE, VERMILION, Picture, write

CREAM = "#fff3cf"


def row_plate(face, edge):
    """A battle's row: a lacquer tray with a gold rim; the chosen one is paper."""
    p = Picture(96, 64, border="24 20 24 20")
    p.plaque(2, 10, "#000", opacity=.4, transform="translate(0 2)", filter=p.blur(.8))
    p.plaque(1.5, 10, edge, stroke="#1c1208").plaque(4.5, 8, face, stroke="#00000060")
    return p.plaque(8, 5, stroke=edge[0], stroke_opacity=.4, stroke_width=.8)


def seal(face, text):
    """A round seal that tells whether a battle has been won."""
    p = Picture(72, 72)
    p.circle(36, 37, 32, "#000", opacity=.35, filter=p.blur(1))
    p.circle(36, 36, 32, face, stroke="#1c1208", stroke_width=2)
    p.circle(36, 36, 27, stroke=CREAM, stroke_width=1.5, stroke_opacity=.7)
    return p.brush(text, 36, 47, 30, CREAM)


def bar(face):
    p = Picture(64, 28, border="14 0 14 0")
    return p.box(.5, 13.5, face, stroke="#1c1208")


def rule_badge(face, text):
    p = Picture(56, 56)
    p.plaque(2, 10, face, stroke=GOLD[1], stroke_width=2)
    return p.brush(text, 28, 38, 26, CREAM)


def side_mark(face, text):
    p = Picture(64, 64)
    p.circle(32, 33, 29, "#000", opacity=.35, filter=p.blur(.8))
    p.circle(32, 32, 29, GOLD, stroke="#1c1208").circle(32, 32, 25, face)
    return p.brush(text, 32, 44, 30, CREAM)


def info_tab(face, edge):
    p = Picture(96, 44, border="20 14 20 4")
    p.path("M1 45V12L12 1H84L95 12V45Z", edge, stroke="#1c1208").path("M3.5 45V13L13 3.5H83L92.5 13V45Z", face)
    return p


write({
    "UI_main_window_menu_16": row_plate(LACQUER, GOLD),
    "UI_main_window_menu_17": row_plate(PAPER, GOLD),
    "UI_main_window_menu_26": seal(("#6a6470", "#44404a"), "未"),
    "UI_main_window_menu_27": seal(VERMILION, "勝"),
    "UI_main_window_textbar_05": bar(("#c4321c", "#8a1e10")),
    "UI_main_window_textbar_06": bar(("#3d5596", "#1a2850")),
    "UI_main_battle_ver_00": rule_badge(VERMILION, "討"),
    "UI_main_battle_ver_01": rule_badge(INDIGO, "守"),
    "UI_main_button_battle_00": side_mark(INDIGO, "東"),
    "UI_main_button_battle_01": side_mark(PINE, "西"),
    "UI_main_window_menu_07": info_tab(PAPER, GOLD),
    "UI_main_window_menu_08": info_tab(("#d9c9a0", "#b39c6e"), ("#9a8250", "#6a5630")),
})
