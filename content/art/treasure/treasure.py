"""The treasure box that opens in the present box's treasure tab, one pair of pictures for each kind of box: the body
and the lid, lacquer bound in metal, richer with each kind."""
from _look import GOLD, INDIGO, INK, LACQUER, VERMILION, Picture, write

IRON = ("#8c8a92", "#55535c", "#3a3840")
SILVER = ("#f0f0f6", "#b8b8c6", "#80808e")
WOOD = ("#a0683a", "#6a4020", "#4a2a12")
PURPLE = ("#9a5ab8", "#6a2f8a", "#44195c")
BLUE = ("#5a8ad8", "#2f5aa8", "#1a3a78")

# The box's kind: lacquer of the body and lid, and the metal of its bands.
KINDS = {
    "01": (WOOD, IRON),         # iron
    "02": (INDIGO, SILVER),     # silver
    "03": (VERMILION, GOLD),    # gold
    "04": (LACQUER, GOLD),      # gold lacquer
    "05": (BLUE, GOLD),         # blue lacquer
    "06": (PURPLE, GOLD),       # purple lacquer
    "10": (LACQUER, VERMILION), # the fierce battle's box
}


def body(lacquer, metal):
    p = Picture(320, 200)
    p.path("M12 6H308V190H12Z", lacquer[:2], stroke=INK, stroke_width=4)
    for x in (12, 292):
        p.path(f"M{x} 6h16V190h-16Z", metal[:2], stroke=INK, stroke_width=2)
    p.path("M12 80H308", stroke=metal[1], stroke_width=10)
    p.path("M128 60H192V132H128Z", metal[:2], stroke=INK, stroke_width=3)
    p.circle(160, 92, 12, LACQUER, stroke=metal[0], stroke_width=3)
    p.path("M156 98h8v20h-8Z", INK)
    return p


def lid(lacquer, metal):
    p = Picture(340, 130)
    p.path("M10 124Q170 -10 330 124Z", lacquer[:2], stroke=INK, stroke_width=4)
    p.path("M34 124Q170 18 306 124", stroke=metal[1], stroke_width=9)
    p.path("M10 112H330V126H10Z", metal[:2], stroke=INK, stroke_width=2)
    for x in (60, 170, 280):
        p.circle(x, 118, 5, metal[0], stroke=INK, stroke_width=1.5)
    return p


pictures = {}
for kind, (lacquer, metal) in KINDS.items():
    pictures[f"tex{kind}/TreasureBox_Body"] = body(lacquer, metal)
    pictures[f"tex{kind}/TreasureBox_Lid"] = lid(lacquer, metal)
write(pictures)
