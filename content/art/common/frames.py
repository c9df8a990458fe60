"""Windows, panels, plates and patterns."""
from _look import GOLD, INDIGO, INK, LACQUER, NIGHT, PAPER, VERMILION, Picture, write

GOLD_LINE = "#d9b562"


def window(ground, line=GOLD_LINE, metal=GOLD):
    p = Picture(160, 160, border=52)
    p.plaque(1, 8, "#08070b").plaque(2, 7.5, line).plaque(4, 6.5, "#17141d").plaque(6, 5.5, "#22315f")
    p.box(12.5, 2, "#0d0c14").box(13.5, 1.5, line).box(15, 1, ground)
    p.box(17, 1, stroke="#7a5a24", stroke_opacity=.22, stroke_width=4, filter=p.blur(2))
    for corner in p.corners():
        p.path("M9 1.5H47L42 8L47 14.5H27Q25 21 20.5 20.5Q21 25 14.5 27V47L8 42L1.5 47V9Z", metal,
               stroke="#3a270c", transform=corner)
        p.path("M22 8H36M8 22V36", stroke="#6d4a16", stroke_width=1.2, transform=corner)
    for x in (11.5, p.width - 11.5):
        for y in (11.5, p.height - 11.5):
            p.blossom(x, y, 6, "#5a3a10", "#fbeeb4")
    return p


def deck_card(ground, plate, line=GOLD_LINE, metal=GOLD):
    """A sortie deck card: a window with a paper plate across its top for the deck's name."""
    p = window(ground, line, metal)
    right = p.width - 26
    p.path(f"M26 20H{right}L{right + 5} 31L{right} 42H26L21 31Z", plate, stroke="#3a270c", stroke_width=1.5)
    return p.path(f"M28 23H{right - 2}M28 39H{right - 2}", stroke=line, stroke_opacity=.6, stroke_width=1)


def title_plate(face):
    p = Picture(200, 56, border="60 0 60 0")

    def tablet(inset):
        return (f"M{28 + inset * .4} {2 + inset}H{172 - inset * .4}Q{178 - inset} {16 + inset * .5} {198 - inset * 2} 27"
                f"Q{178 - inset} {38 - inset * .5} {172 - inset * .4} {52 - inset}H{28 + inset * .4}"
                f"Q{22 + inset} {38 - inset * .5} {2 + inset * 2} 27Q{22 + inset} {16 + inset * .5} {28 + inset * .4} {2 + inset}Z")

    p.path(tablet(0), "#000", opacity=.45, transform="translate(0 2.5)", filter=p.blur(1))
    p.path(tablet(0), GOLD, stroke="#120c06", stroke_width=1.5).path(tablet(3), face)
    p.path(tablet(6), stroke=GOLD_LINE, stroke_opacity=.45, stroke_width=.8)
    for x in (39, 161):
        p.blossom(x, 27, 7, GOLD_LINE, face[-1])
    return p


def lacquer_panel(face, opacity=1):
    p = Picture(48, 48, border=14)
    p.plaque(.5, 6, face, stroke="#08070b", opacity=opacity)
    return p.plaque(2, 5.2, stroke=GOLD_LINE, stroke_width=1.5)


def cell(face, edge):
    p = Picture(48, 64, border=12)
    p.box(1.5, 5, "#000", opacity=.3, transform="translate(0 1.5)")
    p.box(1.5, 5, face, stroke=edge, stroke_width=1.5)
    return p.box(4.5, 2.5, stroke=edge, stroke_opacity=.35, stroke_width=.8)


def well(face, edge, shade):
    """A sunken area: a list's frame or a text field."""
    p = Picture(48, 48, border=14)
    inside = p.define("clipPath", "", '<rect x="1" y="1" width="46" height="46" rx="5"/>')
    p.box(1, 5, face)
    p.path("M0 48V1H48V48", stroke="#000", stroke_opacity=shade, stroke_width=5, filter=p.blur(2), clip_path=inside)
    return p.box(1, 5, stroke=edge, stroke_width=1.5)


def header_bar():
    p = Picture(32, 64, border="8 4 8 12")
    p.path("M0 56H32V64H0Z", ("#00000080", "#00000000")).path("M0 0H32V58H0Z", LACQUER)
    return p.path("M0 53H32V56.5H0Z", GOLD).path("M0 50H32V50.8H0Z", GOLD_LINE, opacity=.4)


def fading_band(height, colour):
    p = Picture(192, height, border="80 0 80 0")
    return p.box(0, 0, p.gradient((colour + "00", colour, colour, colour, colour + "00"), attributes=""))


def waves(ground, line, opacity):
    """The overlapping-wave pattern. It tiles."""
    p = Picture(256, 128)
    for row in range(-1, 11):
        for column in range(-1, 5):
            x, y = column * 64 + row % 2 * 32, row * 16
            p.circle(x, y, 32, ground)
            for radius in (31, 23.5, 16, 8.5):
                p.circle(x, y, radius, stroke=line, stroke_opacity=opacity, stroke_width=1.4)
    return p


def soft(colours):
    p = Picture(96, 96)
    return p.box(0, 0, p.radial(colours))


def shadow():
    p = Picture(96, 96, border=44)
    return p.box(20, 8, "#000", filter=p.blur(7))


write({
    "window": window("#f6ecd1"),
    "window_dark": window("#161e3c"),
    # The sortie's deck cards: one that is chosen (drawn light, for the screen tints it vermilion), one that can be,
    # and one that cannot or holds no deck, in dull bronze.
    "main_ui_groupset_01": deck_card("#3a2c2a", PAPER),
    "main_ui_groupset_02": deck_card("#161e3c", PAPER),
    "main_ui_groupset_03": deck_card("#15161c", ("#d6cfbd", "#b9b09a"), "#8c826c",
                                     ("#e4dccb", "#a99f88", "#776e5c", "#c2b9a4")),
    "plate_title": title_plate(LACQUER),
    "plate_red": title_plate(VERMILION),
    "plate_blue": title_plate(INDIGO),
    "panel_dark": lacquer_panel(LACQUER, .92),
    "panel_blue": lacquer_panel(NIGHT),
    "panel_paper": cell(("#fffaea", PAPER[1]), "#9a7a3c"),
    "panel_selected": cell(("#fff3c4", "#f6d98a"), VERMILION[1]),
    "well": well("#d9c9a0", "#8f7440", .3),
    "well_dark": well("#0d1228", "#8f7440", .5),
    "field": well("#fffdf4", "#4a3a22", .22),
    "header_bar": header_bar(),
    "divider": fading_band(2, "#a88438"),
    "band": fading_band(8, INK),
    "waves": waves("#1a2548", "#4a62a4", .35),
    "waves_paper": waves("#f6ecd1", "#b8964e", .13),
    "glow": soft(("#ffffff", "#ffffff60", "#ffffff00")),
    "vignette": soft(("#00000000", "#00000000", "#00000030", "#00000090")),
    "shadow": shadow(),
    "rounded": Picture(24, 24, border=10).box(0, 8, "#fff"),
    "disc": Picture(64, 64).circle(32, 32, 31.5, "#fff"),
})
