"""The town's announcement banners: one atlas of the season's banners, with the raid and east-west pictures that the
battle screens take from it in its last row."""
from _look import GOLD, INDIGO, INK, LACQUER, NIGHT, PAPER, VERMILION, Picture, write

BUNDLE = "seasonal"
WIDTH, HEIGHT = 512, 128


def banner(face, title, line, width=WIDTH, accent=GOLD[1]):
    """A lacquer plaque with a gold edge, a brush title and one line beneath it."""
    p = Picture(width, HEIGHT)
    p.plaque(2, 14, face, stroke=GOLD, stroke_width=4)
    p.plaque(10, 9, stroke=accent, stroke_opacity=.55, stroke_width=1.5)
    for x in (width * .16, width * .84):
        p.blossom(x, 48, 10, GOLD[:3], VERMILION[1])
    p.brush(title, width / 2 + 2, 72, 50, "#000", opacity=.5)
    p.brush(title, width / 2, 70, 50, GOLD[:3], stroke="#2a1a08", stroke_width=1)
    p.add("text", line, x=width / 2, y=104, font_size=19, font_family="BIZ UDPGothic", text_anchor="middle",
          fill=PAPER[0])
    return p


def pair(left, right):
    """The last row: two half-width pictures side by side in one cell."""
    p = Picture(WIDTH, HEIGHT)
    for x, (face, title, line) in ((0, left), (WIDTH / 2, right)):
        half = banner(face, title, line, WIDTH // 2)
        p.shapes.append(f'<svg x="{x}" y="0" width="{WIDTH / 2}" height="{HEIGHT}">'
                        f'<defs>{"".join(half.definitions)}</defs>{"".join(half.shapes)}</svg>')
    return p


write({
    f"{BUNDLE}/{BUNDLE}_0": banner(VERMILION, "名将登用", "名だたる武将が城下に集う。いざ登用せよ！"),
    f"{BUNDLE}/{BUNDLE}_1": banner(INDIGO, "城下町だより", "新しい催しと改修のお知らせはこちら"),
    f"{BUNDLE}/{BUNDLE}_2": banner(NIGHT, "町づくり指南", "田畑と市で国を富ませる心得"),
    f"{BUNDLE}/{BUNDLE}_3": pair((LACQUER, "攻城戦", "盟友と城を攻めよ"), (INK, "東西戦", "天下分け目の大戦")),
})
