"""The navigator window's own pieces: the pale button plate that each display state colours, the marks of the two
posting services and the marks of going on with a search or calling it off."""
from _look import GOLD, Picture, write

IVORY = ("#ffffff", "#eeeae2", "#cfc9bd")
GLOSS = ("#ffffff90", "#ffffff10")


def plate():
    p = Picture(110, 64, border="24 18 24 18")
    p.plaque(3, 10, "#000", opacity=.45, transform="translate(0 2)", filter=p.blur(.8))
    p.plaque(2.5, 10, GOLD, stroke="#1c1208").plaque(5.5, 8, IVORY, stroke="#00000060")
    p.path("M14 8H96L103 15V30H7V15Z", GLOSS)
    return p.plaque(9, 6, stroke=GOLD[2], stroke_opacity=.5, stroke_width=.8)


def service(text, colour):
    p = Picture(150, 44)
    p.box(2, 10, colour, stroke="#1c1208", stroke_width=1.5)
    p.path("M10 8H140", stroke="#ffffff50", stroke_width=3)
    return p.add("text", text, x=75, y=30, font_size=22, font_family="BIZ UDPGothic", font_weight="bold",
                 text_anchor="middle", fill="#ffffff")


def search_mark(cancel):
    p = Picture(40, 40)
    p.circle(20, 20, 17, GOLD, stroke="#1c1208", stroke_width=1.5).circle(20, 20, 13.5, "#2a2530")
    mark = "M13 13L27 27M27 13L13 27" if cancel else "M14 12L26 20L14 28"
    return p.path(mark, stroke="#fff3cf", stroke_width=4)


write({
    "UI_navi_button_00": plate(),
    "UI_navi_service_00": service("つぶやく", ("#5aa9e6", "#2f78b8")),
    "UI_navi_service_01": service("シェア", ("#6c86c8", "#3b5598")),
    "UI_navi_search_00": search_mark(False),
    "UI_navi_search_01": search_mark(True),
})
