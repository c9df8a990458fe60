"""The frames and glows of commander cards. Small icons wear a frame whose colour tells the job and whose trim tells
the limit breaks (none, silver, gold), and a glow from R up. The large card carries the job mark in the corner of its
frame, in silver, and in gold for aroused cards and those above SSR, and a shimmer over UR and above. The digits and
letters in the names are those the game looks for: archer and lancer swap digits, and cavalry and artillery letter on
from later."""
from _look import GOLD, INK, Picture, write

# Digit, character, colours of the job; letters of the frame with a limit break and with a premium one.
JOBS = [
    ("1", "弓", ("#6fae6a", "#2f6a34"), "a", "b"),  # archer
    ("0", "槍", ("#6d8fd6", "#27407e"), "a", "b"),  # lancer
    ("2", "騎", ("#e07a4a", "#8a2c12"), "b", "c"),  # cavalry
    ("3", "砲", ("#8a8f9c", "#3d414c"), "c", "d"),  # artillery
    ("4", "忍", ("#9b72c8", "#45246e"), "a", "b"),  # ninja
    ("5", "銃", ("#d6b04a", "#7a5a14"), "a", "b"),  # gun cavalry
]
SILVER = ("#f4f6fa", "#b8bec8", "#7a808c")
TRIMS = {"": ("#3a2a1c", "#1a120c"), "broken": SILVER, "premium": (GOLD[0], GOLD[1], GOLD[2])}
GLOWS = {"0": ("#bfe0ff", "#6aa8ff"), "1": ("#f0c8ff", "#b060f0"), "2": ("#fff4b8", "#ffb020")}


def icon_frame(job, trim):
    """A square frame with an open middle, to lie over a 128-unit portrait."""
    p = Picture(128, 128)
    window = "M14 14H114V114H14Z"
    p.path(f"M0 0H128V128H0Z{window}", TRIMS[trim], fill_rule="evenodd")
    p.path(f"M5 5H123V123H5Z{window}", job, fill_rule="evenodd", stroke=INK, stroke_width=1.5)
    p.path(window, stroke=INK, stroke_width=2)
    if trim:
        for transform in p.corners():
            p.path("M3 26V3H26", stroke=TRIMS[trim][0], stroke_width=3, transform=transform)
            p.circle(9, 9, 3.5, TRIMS[trim], stroke=INK, stroke_width=.8, transform=transform)
    if trim == "premium":
        p.path("M44 3H84", stroke=GOLD[0], stroke_width=2.5).path("M44 125H84", stroke=GOLD[0], stroke_width=2.5)
    return p


def icon_glow(colours):
    p = Picture(128, 128)
    p.box(8, 10, "none", stroke=p.radial((colours[0], colours[1] + "00")), stroke_width=14, opacity=.8)
    for x, y, r in ((20, 20, 6), (108, 30, 4), (100, 108, 5), (28, 100, 3.5)):
        p.path(f"M{x} {y - r * 2}L{x + r * .5} {y - r * .5}L{x + r * 2} {y}L{x + r * .5} {y + r * .5}L{x} {y + r * 2}"
               f"L{x - r * .5} {y + r * .5}L{x - r * 2} {y}L{x - r * .5} {y - r * .5}Z", "#ffffff", opacity=.9)
    return p


def card_job_mark(character, colours, high):
    p = Picture(64, 64)
    rim = (GOLD[0], GOLD[1], GOLD[2]) if high else SILVER
    p.circle(32, 32, 30, rim, stroke=INK, stroke_width=2)
    p.circle(32, 32, 24.5, colours, stroke=INK, stroke_width=1)
    p.circle(32, 32, 21.5, "none", stroke="#fff8e0", stroke_width=.8, stroke_dasharray="2 3", opacity=.7)
    return p.brush(character, 32, 45, 36, "#fff8e0", stroke=INK, stroke_width=.6)


def card_shimmer():
    """Laid over the card of a UR and above: light running along the frame and a few sparks."""
    p = Picture(240, 256)
    p.box(6, 14, "none", stroke=p.gradient(("#fff8e0cc", "#ffd07000", "#fff8e0aa"), attributes='x2="1" y2="1"'),
          stroke_width=10)
    for x, y, r in ((30, 34, 7), (214, 58, 5), (196, 232, 6), (40, 200, 4), (120, 14, 4.5)):
        p.path(f"M{x} {y - r * 2}L{x + r * .45} {y - r * .45}L{x + r * 2} {y}L{x + r * .45} {y + r * .45}L{x} "
               f"{y + r * 2}L{x - r * .45} {y + r * .45}L{x - r * 2} {y}L{x - r * .45} {y - r * .45}Z", "#ffffff")
    return p


pictures = {}
for digit, character, colours, broken, premium in JOBS:
    base = f"UI_iconframe_00_00b{digit}"
    pictures[base] = icon_frame(colours, "")
    pictures[base + broken] = icon_frame(colours, "broken")
    pictures[base + premium] = icon_frame(colours, "premium")
    for high in (False, True):
        pictures[f"card_frame_0{digit}_00{'b' if high else 'a'}"] = card_job_mark(character, colours, high)
for number, colours in GLOWS.items():
    pictures[f"UI_icon_rare_000{number}"] = icon_glow(colours)
pictures["card_rare_shimmer"] = card_shimmer()
write(pictures)
