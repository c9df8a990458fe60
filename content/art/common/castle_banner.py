"""The built-in banner of the town's carousel, shown while no banner of the server is: it leads to the gacha."""
from _look import GOLD, LACQUER, PAPER, VERMILION, Picture, write

p = Picture(400, 100)
p.plaque(2, 12, LACQUER, stroke=GOLD, stroke_width=3.5)
p.plaque(9, 8, stroke=GOLD[1], stroke_opacity=.5, stroke_width=1.2)
p.circle(78, 50, 28, VERMILION, stroke=GOLD, stroke_width=2.5)
p.brush("登", 78, 62, 36, PAPER[0])
p.brush("ガチャ", 244, 58, 42, "#000", opacity=.5)
p.brush("ガチャ", 242, 56, 42, GOLD[:3], stroke="#2a1a08", stroke_width=.8)
p.add("text", "頼もしい武将を城に迎えよう", x=242, y=84, font_size=15, font_family="BIZ UDPGothic",
      text_anchor="middle", fill=PAPER[0])
write({"castle_banner_0000a": p})
