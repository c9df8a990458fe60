"""The crests of a battle's result scene: a lacquered disc on a rim, with the brush mark of a win, a loss or a draw;
and the crests of the two armies, which flank its banners as marks rather than as words beside the word of the result."""
from _army import army_mark
from _look import GOLD, INDIGO, INK, VERMILION, Picture, write

SIZE = 208
CRESTS = {"00": ("勝", VERMILION, GOLD), "01": ("敗", INDIGO, ("#c9cbd4", "#8a8d99")),
          "02": ("分", ("#6b6470", "#3e3944"), GOLD)}


def crest(mark, ground, rim):
    p = Picture(SIZE, SIZE)
    c = SIZE / 2
    p.circle(c, c, c - 2, rim, stroke=INK, stroke_width=3)
    p.circle(c, c, c - 14, ground, stroke=INK, stroke_width=2)
    p.circle(c, c, c - 22, "none", stroke=rim[0], stroke_width=2, opacity=.7)
    return p.brush(mark, c, c + 40, 118, GOLD[0], stroke=INK, stroke_width=3)


ARMY_SIDE = 64
write({f"UI_battle_result_emblem_{key}": crest(*value) for key, value in CRESTS.items()}
      | {"UI_battle_army_00": army_mark(VERMILION, "東", ARMY_SIDE), "UI_battle_army_01": army_mark(INDIGO, "西", ARMY_SIDE)})
