"""The cells of the town selection: the ground a town's castle stands on, its gold frame, the mark of a new town and
the lock; and the cover that asks to redraw the miniature."""
from _look import GOLD, LACQUER, PINE, VERMILION, Picture, write


def cell_back():
    """A patch of grass under a dusk sky, seen from above like the town itself."""
    p = Picture(96, 96)
    p.box(3, 12, ("#3b4a6e", "#5c6e8e", "#8fa05e", "#5d7a3a"))
    p.ellipse(48, 70, 38, 14, ("#6f9a46", "#48702c"), opacity=.9)
    return p.ellipse(48, 72, 30, 9, "#000", opacity=.18)


def cell_frame():
    p = Picture(96, 96, border="16")
    p.box(2, 12, stroke=GOLD[2], stroke_width=3.5)
    return p.box(5.5, 9, stroke=GOLD[0], stroke_width=1.2, stroke_opacity=.8)


def new_mark():
    """The vermilion tag of a new town, in plain letters that stay legible as small as a cell shows them."""
    p = Picture(44, 26)
    p.box(1, 8, VERMILION, stroke="#5a120a", stroke_width=1.5)
    return p.add("text", "新", x=22, y=19.5, font_size=17, font_family="BIZ UDPGothic", font_weight="bold",
                 text_anchor="middle", fill="#fff3cf")


def lock():
    p = Picture(40, 44)
    p.path("M11 20V13Q11 4 20 4Q29 4 29 13V20", stroke=GOLD[2], stroke_width=4.5)
    p.box(5, 5, LACQUER, transform="translate(0 9) scale(1 .8)", stroke=GOLD[1], stroke_width=2)
    return p.circle(20, 30, 3.5, GOLD[0])


def refresh_cover():
    """A pale veil with a gold ring of two arrows, over a miniature that shows another town than the one picked."""
    p = Picture(120, 120)
    p.circle(60, 60, 44, "#000", opacity=.45)
    p.path("M34 60A26 26 0 0 1 80 42", stroke=GOLD[1], stroke_width=7)
    p.path("M86 60A26 26 0 0 1 40 78", stroke=GOLD[1], stroke_width=7)
    p.path("M74 30L88 40L72 50Z", GOLD[1])
    return p.path("M46 90L32 80L48 70Z", GOLD[1])


def storehouse_well():
    p = Picture(64, 64, border="14")
    return p.box(2, 12, ("#00000060", "#00000030"), stroke=PINE[2], stroke_opacity=.6, stroke_width=1.5)


write({
    "town_cell_back": cell_back(),
    "town_cell_frame": cell_frame(),
    "town_cell_new": new_mark(),
    "town_cell_lock": lock(),
    "town_preview_refresh": refresh_cover(),
    "town_store_well": storehouse_well(),
})
