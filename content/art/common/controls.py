"""Buttons, tabs, gauges and the other things that show a state."""
from _look import ASH, GOLD, INDIGO, INK, LACQUER, PINE, VERMILION, Picture, write

DULL_EDGE = ("#b9b4aa", "#7d786f", "#98938a")
AMBER = ("#e2ae48", "#b97c1e", "#8a5410")
GLOSS = ("#ffffff48", "#ffffff08")
CREAM = "#fff3cf"
# A tab that is not chosen keeps the dark lacquer under its caption, which reads best there, and takes a bright rim that
# sets it off the dark frames and grounds it stands on.
IDLE_TAB = (LACQUER, ("#f0d488", "#b08a3c"))


def button(face, edge=GOLD):
    p = Picture(96, 60, border="22 16 22 18")
    p.plaque(3, 9, "#000", opacity=.45, transform="translate(0 2)", filter=p.blur(.8))
    p.plaque(2.5, 9, edge, stroke="#1c1208").plaque(5.5, 7.5, face, stroke="#00000070")
    p.path("M13.5 7H82.5L89 13.5V29H7V13.5Z", GLOSS)
    return p.plaque(9, 5.5, stroke=edge[0], stroke_opacity=.35, stroke_width=.8)


def round_button(face, mark=None):
    p = Picture(64, 64)
    p.circle(32, 34, 28.5, "#000", opacity=.45, filter=p.blur(.8))
    p.circle(32, 32, 29, GOLD, stroke="#1c1208").circle(32, 32, 25.5, face, stroke="#00000070")
    p.path("M8 31A24 24 0 0 1 56 31Q32 24 8 31Z", GLOSS)
    if mark:
        p.path(mark, stroke="#00000080", stroke_width=7.5).path(mark, stroke=CREAM, stroke_width=4.5)
    return p


def tab(face, edge):
    p = Picture(96, 48, border="22 16 22 4")
    p.path("M1 49V13L13 1H83L95 13V49Z", edge, stroke="#1c1208").path("M3.5 49V14L14 3.5H82L92.5 14V49Z", face)
    return p.path("M5 24V14.5L14.5 5H81.5L91 14.5V24Z", GLOSS, opacity=.7)


def check_box(checked):
    p = Picture(44, 44)
    p.box(4, 5, GOLD, stroke="#1c1208").box(7, 3, ("#e6d9b6", "#fffdf4", "#fffdf4"), stroke="#00000060")
    return check_mark(p) if checked else p


def check_mark(p):
    return p.path("M9 22L14 17.5L19.5 25Q28 11 40 3.5L42 6.5Q29 19 20.5 36Z", VERMILION, stroke="#fff8e6")


def gauge_frame():
    p = Picture(48, 24, border="12 8 12 8")
    return p.box(.5, 7, GOLD, stroke="#1c1208").box(2.5, 5, ("#08070b", "#2a2530"))


def gauge_bar(colours):
    p = Picture(32, 16, border="5 0 5 0")
    return p.box(0, 3.5, colours).path("M3 1.5H29V7H3Z", GLOSS)


def scroll_thumb():
    p = Picture(12, 40, border="5 8 5 8")
    return p.box(.5, 5.5, p.gradient(GOLD[:3], attributes=""), stroke="#3a270c")


def badge():
    p = Picture(40, 32, border="16 0 16 0")
    return p.box(.5, 15.5, CREAM, stroke="#5a140c").box(3, 13, VERMILION)


def page_mark(face):
    return Picture(20, 20).path("M10 1.5L18.5 10L10 18.5L1.5 10Z", face, stroke="#3a270c", stroke_width=1.2)


def arrow():
    return Picture(36, 48).path("M5 4L33 24L5 44L12 24Z", GOLD, stroke=INK, stroke_width=2)


BACK = "M43 32H22M30 22L20 32L30 42"

write({
    "button_main": button(VERMILION),
    "button_quiet": button(INDIGO),
    "button_disabled": button(ASH, DULL_EDGE),
    "button_green": button(PINE),
    "button_gold": button(AMBER),
    "button_black": button(LACQUER),
    "round_main": round_button(VERMILION),
    "round_quiet": round_button(INDIGO),
    "round_close": round_button(LACQUER, "M23 23L41 41M41 23L23 41"),
    "round_back": round_button(INDIGO, BACK),
    "round_plus": round_button(VERMILION, "M21 32H43M32 21V43"),
    "round_minus": round_button(INDIGO, "M21 32H43"),
    "gauge_frame": gauge_frame(),
    "gauge_gold": gauge_bar(("#ffe58a", "#e8a826", "#b87414")),
    "gauge_green": gauge_bar(("#a4e27c", "#4faa46", "#2c7a34")),
    "gauge_red": gauge_bar(("#ff9468", "#de4426", "#a02214")),
    "gauge_blue": gauge_bar(("#92d4ff", "#3c8ae0", "#2456a8")),
    "gauge_white": gauge_bar(("#ffffff", "#e0e0e0", "#a8a8a8")),
    "scroll_track": Picture(12, 40, border="5 8 5 8").box(1, 5, "#2a1e10", opacity=.55),
    "scroll_thumb": scroll_thumb(),
    "check_mark": check_mark(Picture(44, 44)),
    "badge": badge(),
    "arrow": arrow(),

    # Code switches between these by name.
    "UI_main_button_08": button(INDIGO),
    "UI_main_button_09": button(LACQUER),
    "UI_main_button_10": button(VERMILION),
    "UI_main_button_11": button(INDIGO),
    "UI_main_button_12": button(PINE),
    "UI_main_button_13": button(ASH, DULL_EDGE),
    "UI_main_button_14": button(AMBER),
    "UI_main_window_menu_tab01": tab(AMBER, GOLD),
    "UI_main_window_menu_tab02": tab(AMBER, GOLD),
    "UI_main_window_menu_tab03": tab(*IDLE_TAB),
    "UI_main_window_menu_tab04": tab(*IDLE_TAB),
    "UI_main_window_menu_tab05": tab(INDIGO, GOLD),
    "UI_main_check_setting_00": check_box(False),
    "UI_main_check_setting_01": check_box(True),
    "UI_main_window_page_00": page_mark(GOLD),
    "UI_main_window_page_01": page_mark(("#4a4654", "#2a2530")),
})
