"""The marks of the exchanges: the vermilion seal stamped over a good that is sold out, the lacquer frame of an item's
icon, the cell of a good in the exchange lists and the gold cursor round the chosen one."""
from _look import GOLD, INK, LACQUER, PAPER, VERMILION, Picture, write


def sold_out():
    """A square seal, stamped a little aslant, that reads 売切."""
    p = Picture(120, 120)
    turn = "rotate(-14 60 60)"
    p.add("rect", x=14, y=22, width=92, height=76, rx=8, fill="none", stroke=VERMILION[1], stroke_width=6,
          transform=turn, opacity=.92)
    p.add("rect", x=21, y=29, width=78, height=62, rx=5, fill="none", stroke=VERMILION[1], stroke_width=2,
          transform=turn, opacity=.8)
    p.brush("売切", 60, 76, 38, VERMILION[1], transform=turn)
    return p


def item_frame():
    """The frame of an item's icon: black lacquer edged in gold, open in the middle."""
    p = Picture(100, 116)
    p.add("rect", x=4, y=4, width=92, height=108, rx=12, fill="none", stroke=INK, stroke_width=8)
    p.add("rect", x=4, y=4, width=92, height=108, rx=12, fill="none", stroke=GOLD[1], stroke_width=3)
    p.add("rect", x=10, y=10, width=80, height=96, rx=8, fill="none", stroke=GOLD[0], stroke_opacity=.5,
          stroke_width=1.2)
    return p


def item_plate():
    """The plate under an item's icon in its frame: deep lacquer with a warm light in the middle."""
    p = Picture(100, 116)
    p.add("rect", x=6, y=6, width=88, height=104, rx=10, fill=LACQUER)
    p.add("rect", x=6, y=6, width=88, height=104, rx=10, fill=p.radial(("#8a5a2a90", "#8a5a2a00")))
    return p


def cell():
    """A good's cell: paper with a gold rule, sliced."""
    p = Picture(64, 64, border=18)
    p.box(1.5, 8, "#000", opacity=.3, transform="translate(0 2)")
    p.box(1.5, 8, PAPER, stroke="#8a6a30", stroke_width=2)
    p.box(5, 5, stroke=GOLD[2], stroke_opacity=.45, stroke_width=1)
    return p


def cursor():
    """The gold edge round the chosen cell, sliced."""
    p = Picture(64, 64, border=18)
    p.box(2, 9, stroke=GOLD[1], stroke_width=4)
    p.box(6, 6, stroke=GOLD[0], stroke_opacity=.7, stroke_width=1.5)
    return p


write({
    "UI_exchange_soldout": sold_out(),
    "UI_main_koduchi_iconframe": item_frame(),
    "UI_goods_iconframe_00_00d": item_plate(),
    "UI_exchange_cell": cell(),
    "UI_exchange_cursor": cursor(),
})
