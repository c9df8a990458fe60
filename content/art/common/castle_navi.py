"""The navigator window's own pieces: the marks of the two posting services and the marks of going on with a search or
calling it off."""
from _look import GOLD, Picture, write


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
    "UI_navi_service_00": service("つぶやく", ("#5aa9e6", "#2f78b8")),
    "UI_navi_service_01": service("シェア", ("#6c86c8", "#3b5598")),
    "UI_navi_search_00": search_mark(False),
    "UI_navi_search_01": search_mark(True),
})
