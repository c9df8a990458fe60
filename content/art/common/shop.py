"""The cells of the building catalogue and their marks."""
from _look import GOLD, INK, PAPER, VERMILION, Picture, write

EDGE = "#8a6a30"


def shelf(face, edge, shade=0.0):
    """A cell's plate: paper for what can be built, dark wood for what is locked."""
    p = Picture(64, 64, border=16)
    p.box(1.5, 7, "#000", opacity=.35, transform="translate(0 2)")
    p.box(1.5, 7, face, stroke=edge, stroke_width=2)
    p.box(5, 4, stroke=edge, stroke_opacity=.4, stroke_width=1)
    if shade:
        p.box(1.5, 7, "#000", opacity=shade)
    return p


def badge(text, face, size=34):
    """A round seal with one character."""
    p = Picture(size, size)
    r = size / 2
    p.circle(r, r + 1, r - 1, "#000", opacity=.35)
    p.circle(r, r, r - 1.5, face, stroke="#1c1208", stroke_width=1.5)
    p.circle(r, r, r - 4, stroke="#fff3cf", stroke_opacity=.55, stroke_width=1)
    return p.brush(text, r, r + size * .2, size * .55, "#fff8e6")


def padlock():
    p = Picture(40, 48)
    p.path("M11 22V15A9 9 0 0 1 29 15V22", stroke="#2a1a08", stroke_width=7)
    p.path("M11 22V15A9 9 0 0 1 29 15V22", stroke="#c9c3b6", stroke_width=4)
    p.box(4, 4, GOLD, stroke="#2a1a08", stroke_width=1.5, transform="translate(0 9) scale(1 .81)")
    return p.circle(20, 33, 3.2, INK).path("M20 34V40", stroke=INK, stroke_width=2.5)


def star():
    """The favourite mark: a gold five-petalled blossom."""
    p = Picture(36, 36)
    p.blossom(18, 19, 17, "#000", "#000")
    return p.blossom(18, 18, 16, ("#fff3b0", "#f2c644", "#c48a1c"), VERMILION[1])


def info_mark():
    """The letter i, for the buttons that open a building's details."""
    p = Picture(32, 32)
    p.circle(16, 8, 3.6, "#fff8e6")
    return p.path("M12 14H18V27M12 27H22", stroke="#fff8e6", stroke_width=4)


def sort_mark():
    """Two arrows, one up and one down."""
    p = Picture(32, 32)
    p.path("M10 26V7M4 13L10 6L16 13", stroke="#fff8e6", stroke_width=3.4)
    return p.path("M22 6V25M16 19L22 26L28 19", stroke="#fff8e6", stroke_width=3.4)


def menu_tile(text, face):
    """A menu's icon: a lacquer tile on a gold frame with one character in brush lettering."""
    p = Picture(88, 88)
    p.plaque(3, 12, "#000", opacity=.4, transform="translate(0 3)")
    p.plaque(2.5, 12, GOLD, stroke="#1c1208", stroke_width=1.5)
    p.plaque(7, 9, face, stroke="#00000080")
    p.plaque(10, 7, stroke=GOLD[0], stroke_opacity=.35, stroke_width=1)
    p.brush(text, 45, 63, 46, "#000", opacity=.55)
    return p.brush(text, 44, 62, 46, GOLD[:3], stroke="#2a1a08", stroke_width=.8)


PINE = ("#4f9a68", "#2f7349", "#1e5234")
INDIGO = ("#3d5596", "#263a70", "#1a2850")
LACQUER = ("#2a2530", "#121016")
MENU_ICONS = {
    20: ("食", PINE), 21: ("商", VERMILION), 22: ("飾", PINE), 33: ("城", INDIGO), 23: ("景", INDIGO),
    25: ("玉", VERMILION), 34: ("町", LACQUER), 35: ("将", LACQUER), 36: ("友", LACQUER), 37: ("蔵", LACQUER),
    40: ("隊", LACQUER), 48: ("換", VERMILION), 32: ("米", PINE), 26: ("戦", VERMILION), 27: ("隊", INDIGO),
    31: ("強", VERMILION), 29: ("売", LACQUER), 28: ("覧", INDIGO), 30: ("召", VERMILION), 47: ("鍛", INDIGO),
    46: ("具", LACQUER), 42: ("金", PINE), 49: ("札", PINE), 24: ("討", VERMILION),
}


write({
    "UI_main_window_menu_11": shelf(PAPER, EDGE),
    "UI_main_window_menu_11d": shelf(("#6d6258", "#4a4038"), "#2e261f", .15),
    "mark_new": badge("新", VERMILION),
    "mark_coop": badge("共", ("#4f9a68", "#2f7349", "#1e5234")),
    "mark_lock": padlock(),
    "mark_favorite": star(),
    "icon_info": info_mark(),
    "icon_sort": sort_mark(),
    **{f"UI_main_button_R_{number}": menu_tile(*look) for number, look in MENU_ICONS.items()},
})
