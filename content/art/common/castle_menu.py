"""The round-cornered plates of the town's building edit bar, each with its word, and the storehouse gauges."""
from _look import ASH, GOLD, INDIGO, LACQUER, PINE, VERMILION, Picture, write

GLOSS = ("#ffffff50", "#ffffff00")
CREAM = "#fff3cf"
PURPLE = ("#9a5cc8", "#6a2f9a", "#461a6c")
AMBER = ("#e2ae48", "#b97c1e", "#8a5410")
TEAL = ("#4aa6a4", "#23716f", "#134a48")


def plate(face, word, edge=GOLD):
    """A square plate with a gold rim and a brush word across it."""
    p = Picture(96, 96)
    p.box(4, 18, "#000", opacity=.45, transform="translate(0 3)", filter=p.blur(1))
    p.box(3, 18, edge, stroke="#1c1208", stroke_width=1.5)
    p.box(8, 14, face, stroke="#00000070")
    p.path("M22 9H74Q87 9 87 22V44Q48 34 9 44V22Q9 9 22 9Z", GLOSS)
    size = 34 if len(word) <= 2 else 26
    return p.brush(word, 48, 48 + size * .36, size, CREAM, stroke="#1c1208", stroke_width=1.2,
                   paint_order="stroke")


def gauge(colours):
    p = Picture(32, 16, border="5 0 5 0")
    return p.box(0, 3.5, colours).path("M3 1.5H29V7H3Z", ("#ffffff48", "#ffffff08"))


write({
    "UI_main_button_S_00": plate(VERMILION, "決定"),
    "UI_main_button_S_00a": plate(VERMILION, "建築"),
    "UI_main_button_S_00b": plate(PURPLE, "建築"),
    "UI_main_button_S_01": plate(LACQUER, "取消"),
    "UI_main_button_S_02": plate(INDIGO, "回転"),
    "UI_main_button_S_03": plate(PINE, "改築"),
    "UI_main_button_S_04": plate(ASH, "撤去"),
    "UI_main_button_S_05": plate(PURPLE, "即完"),
    "UI_main_button_S_06": plate(INDIGO, "情報"),
    "UI_main_button_S_07": plate(TEAL, "移動"),
    "UI_main_button_S_12": plate(AMBER, "収納"),
    "UI_main_button_S_13": plate(TEAL, "範囲"),
    # The plate of an empty cell of the rotation strip.
    "size_test_64": Picture(64, 64).box(4, 10, "#000", opacity=.25).box(4, 10, stroke=GOLD[2], stroke_opacity=.5,
                                                                      stroke_width=1.5, stroke_dasharray="6 4"),
    "UI_main_maki_01a": gauge(("#ffe58a", "#e8a826", "#b87414")),
    "UI_main_maki_01b": gauge(("#a4e27c", "#4faa46", "#2c7a34")),
    "mark_skill_up": Picture(28, 28).path("M14 2L26 16H19V26H9V16H2Z", ("#a4ff8c", "#3caa2c"), stroke="#0c3a08",
                                          stroke_width=1.5),
})
