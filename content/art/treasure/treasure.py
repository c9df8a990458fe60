"""The treasure box that opens in the present box's treasure tab, one pair of pictures for each kind of box: the body
and the lid, lacquer bound in metal, richer with each kind."""
from _look import INK, LACQUER, TREASURE_BOXES, Picture, write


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
for kind, (lacquer, metal) in TREASURE_BOXES.items():
    pictures[f"tex{kind:02}/TreasureBox_Body"] = body(lacquer, metal)
    pictures[f"tex{kind:02}/TreasureBox_Lid"] = lid(lacquer, metal)
write(pictures)
