"""The rank frames that lie over a small gear icon: a lacquered rim in the rank's metal, bronze for C, silver for B,
gold for A and vermilion and gold for S, with the rank's letter on a plate in the lower right corner."""
from _look import GOLD, INK, Picture, write

SIZE = 128
METALS = {
    "C": ("#e8b88a", "#a0683a", "#5e3a1c", "#c08a5a"),
    "B": ("#ffffff", "#c4ccd8", "#6b7586", "#dfe5ee"),
    "A": GOLD,
    "S": ("#ffd0b8", "#e0603c", "#8a1a0e", "#f5c060"),
}


def frame(letter, metal):
    p = Picture(SIZE, SIZE)
    # A rim with a hole, drawn as one path with two loops.
    p.path("M2 12Q2 2 12 2H116Q126 2 126 12V116Q126 126 116 126H12Q2 126 2 116Z"
           "M10 16Q10 10 16 10H112Q118 10 118 16V112Q118 118 112 118H16Q10 118 10 112Z",
           metal, stroke=INK, stroke_width=2, fill_rule="evenodd")
    p.path("M6 14Q6 6 14 6H114", stroke="#fff", stroke_width=1.5, opacity=.6)
    p.add("rect", x=78, y=78, width=46, height=46, rx=8, fill=p.gradient(metal), stroke=INK, stroke_width=2.5)
    p.add("text", letter, x=101, y=115, font_size=40, font_family="BIZ UDPGothic", font_weight="bold",
          text_anchor="middle", fill="#fff8e0" if letter == "S" else INK, stroke=INK, stroke_width=1.5 if letter == "S" else 0)
    return p


write({f"SmallGear_flame_{letter}": frame(letter, metal) for letter, metal in METALS.items()})
