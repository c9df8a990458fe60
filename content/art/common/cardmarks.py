"""The small marks of a commander's cell in the card lists: the favourite's blossom, the tag of a card not yet looked
at, the tick of a card chosen in the roster, the band behind a state text such as "覚醒途中", and the dark strip that
carries the caption under the portrait."""
from _look import GOLD, INDIGO, INK, VERMILION, Picture, write


def favourite():
    p = Picture(40, 40)
    p.circle(20, 20, 18, ("#fff8e0", "#f0dca8"), stroke=INK, stroke_width=1.5)
    return p.blossom(20, 20.5, 15, ("#f27a8a", "#c8304a"), GOLD[1])


def new_tag():
    p = Picture(60, 28, border=8)
    p.plaque(1.5, 7, VERMILION, stroke=GOLD[1], stroke_width=1.5)
    return p.add("text", "NEW", x=30, y=20, font_size=16, font_weight="bold", font_family="BIZ UDGothic",
                 text_anchor="middle", fill="#fff8e0", stroke=INK, stroke_width=.5)


def tick():
    p = Picture(48, 48)
    p.circle(24, 24, 21, VERMILION, stroke="#fff8e0", stroke_width=3)
    return p.path("M13 25L21 33L36 15", stroke="#fff8e0", stroke_width=5.5)


def state_band():
    p = Picture(120, 30, border=8)
    return p.box(1, 6, INDIGO[:2], stroke=GOLD[1], stroke_width=1.5)


def caption_strip():
    p = Picture(120, 26, border=8)
    return p.box(0.5, 5, ("#2a2530", "#0e0c12"), stroke="#5a4a30", stroke_width=1)


write({
    "UI_icon_favorite": favourite(),
    "UI_icon_new": new_tag(),
    "UI_icon_select_check": tick(),
    "UI_icon_state_bg": state_band(),
    "UI_icon_caption_strip": caption_strip(),
})
