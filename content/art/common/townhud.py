"""The town's head-up display: lacquer medallions with a brush character, the view button and the like button."""
from _look import GOLD, INDIGO, LACQUER, NIGHT, PAPER, PINE, VERMILION, Picture, write

CREAM = "#fff3cf"
SHADOW = "#000"
PLUM = ("#9a4a86", "#6e2c62", "#4a1a42")


def medallion(text, face=LACQUER, size=72, ink=GOLD[:3]):
    """A round lacquer medallion on a gold rim, with one character in brush lettering."""
    p = Picture(size, size)
    r = size / 2
    p.circle(r, r + 2, r - 2, SHADOW, opacity=.45, filter=p.blur(1.2))
    p.circle(r, r, r - 2.5, GOLD, stroke="#1c1208", stroke_width=1.5)
    p.circle(r, r, r - 6.5, face, stroke="#00000080")
    p.circle(r, r, r - 9, stroke=GOLD[0], stroke_opacity=.35, stroke_width=1)
    p.path(f"M{r - (r - 8)} {r}A{r - 8} {r - 8} 0 0 1 {r + (r - 8)} {r}Q{r} {r - r * .35} {r - (r - 8)} {r}Z",
           ("#ffffff30", "#ffffff04"))
    p.brush(text, r + 1, r + size * .19, size * .5, SHADOW, opacity=.6)
    return p.brush(text, r, r + size * .18, size * .5, ink, stroke="#2a1a08", stroke_width=.8)


def home(shown):
    """The view button's mark: a gate roof over the town, open or closed eyes of the display."""
    p = medallion("", INDIGO, 64)
    roof = "M14 30L32 17L50 30"
    p.path(roof, stroke="#1c1208", stroke_width=6).path(roof, stroke=GOLD[1], stroke_width=3.5)
    p.path("M20 30V46H44V30", stroke="#1c1208", stroke_width=5).path("M20 30V46H44V30", stroke=CREAM, stroke_width=2.5)
    if shown:
        p.path("M28 46V37H36V46", CREAM)
    else:
        p.path("M16 48L48 22", stroke="#1c1208", stroke_width=6).path("M16 48L48 22", stroke=VERMILION[0],
                                                                       stroke_width=3.5)
    return p


def view_mode(mark):
    """The view button's icon while a flow keeps the map view: a medallion with an eye or a map."""
    p = medallion("", NIGHT, 64)
    p.ellipse(32, 33, 15, 9, CREAM, stroke="#1c1208", stroke_width=2)
    p.circle(32, 33, 5.5, INDIGO[1])
    if mark == "map":
        p.path("M14 48L50 20", stroke=VERMILION[0], stroke_width=3)
    return p


def like(pushed):
    """A plum-blossom seal on a plate; the pushed one glows."""
    p = Picture(120, 56, border="24 20 24 20")
    p.plaque(3, 10, SHADOW, opacity=.45, transform="translate(0 2)", filter=p.blur(.8))
    p.plaque(2.5, 10, GOLD, stroke="#1c1208").plaque(5.5, 8, PLUM if pushed else LACQUER, stroke="#00000070")
    p.blossom(26, 28, 14, ("#ffd6ec", "#f08cc0") if pushed else ("#c7b7c0", "#8a7a84"), GOLD[1])
    return p


def arrow(left):
    """A paging arrow of the ally town."""
    p = Picture(44, 64)
    outline = "M36 6L8 32L36 58L30 32Z" if left else "M8 6L36 32L8 58L14 32Z"
    return p.path(outline, GOLD, stroke="#1c1208", stroke_width=2)


def bar():
    """The dark band under the header's texts."""
    p = Picture(64, 48, border="24 0 24 0")
    p.plaque(1, 12, SHADOW, opacity=.4, transform="translate(0 2)")
    p.plaque(1.5, 12, GOLD, stroke="#1c1208").plaque(4, 10, LACQUER)
    return p


def balloon(face, rim):
    """The body of a speech balloon over a town button, which stretches between its rounded corners."""
    p = Picture(48, 48, border="16 16 16 16")
    p.box(2, 12, SHADOW, opacity=.35, transform="translate(0 2)", filter=p.blur(1))
    return p.box(2, 12, face, stroke=rim, stroke_width=2.5)


def balloon_tail(face, rim):
    """The balloon's tail; its root overlaps the body's lower edge and its tip points down at the button."""
    p = Picture(28, 24)
    p.path("M2 0Q12 8 8 23Q18 10 26 0Z", face, stroke=rim, stroke_width=2.5)
    return p.path("M4 1.5H24", stroke=face[-1], stroke_width=3.5)


write({
    "hud_balloon": balloon(PAPER, "#8a6a2c"),
    "hud_balloon_tail": balloon_tail(PAPER, "#8a6a2c"),
    "hud_balloon_red": balloon(VERMILION, "#3a0e06"),
    "hud_balloon_red_tail": balloon_tail(VERMILION, "#3a0e06"),
    "hud_quest": medallion("任"),
    "hud_location": medallion("地"),
    "hud_search": medallion("探"),
    "hud_heroic": medallion("連"),
    "hud_setting": medallion("設", INDIGO),
    "hud_other": medallion("他", INDIGO),
    "hud_friend": medallion("盟", INDIGO),
    "hud_present": medallion("贈", INDIGO),
    "hud_store": medallion("蔵", INDIGO),
    "hud_speciality": medallion("産", INDIGO),
    "hud_shop": medallion("建", VERMILION, 96, (CREAM, "#ffe7a8", "#f2c86a")),
    "hud_battle": medallion("戦", VERMILION, 96, (CREAM, "#ffe7a8", "#f2c86a")),
    "hud_return": medallion("帰", PINE),
    "hud_lord": medallion("主", LACQUER, 80),
    "hud_bar": bar(),
    "UI_main_home_00": home(True),
    "UI_main_home_01": home(False),
    "UI_main_button_A_01": view_mode("eye"),
    "UI_main_button_A_02": home(True),
    "UI_main_button_A_03": view_mode("map"),
    "UI_main_button_L_07": like(False),
    "UI_main_button_L_07a": like(True),
    "UI_main_arrow_left": arrow(True),
    "UI_main_arrow_right": arrow(False),
})
