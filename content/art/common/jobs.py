"""The job marks of commander icons: a lacquer disc with the job's character, in silver for most commanders and in
gold for aroused ones and those above SSR. The numbers in the names are the job's frame number, in which archer and
lancer are swapped; the assets are named so."""
from _look import GOLD, INK, Picture, write

# Frame number, character; the job that each stands for is in the comments.
JOBS = [
    ("00", "槍"),  # lancer
    ("01", "弓"),  # archer
    ("02", "騎"),  # cavalry
    ("03", "砲"),  # artillery
    ("04", "忍"),  # ninja
    ("05", "銃"),  # gun cavalry
]
SILVER = ("#f4f6fa", "#b8bec8", "#7a808c")


def mark(character, high):
    p = Picture(40, 40)
    rim = (GOLD[0], GOLD[1], GOLD[2]) if high else SILVER
    p.circle(20, 20, 18.5, rim, stroke=INK, stroke_width=1.5)
    p.circle(20, 20, 15.5, ("#b3262a", "#5e1014") if high else ("#3d5596", "#1a2850"))
    return p.brush(character, 20, 28.5, 25, "#fff8e0", stroke="#fff8e0", stroke_width=.8)


write({f"UI_iconframe_{number}_00{'b' if high else 'a'}": mark(character, high)
       for number, character in JOBS for high in (False, True)})
