"""The smoke of a destroyed building: four frames of a billowing puff, two by two in one picture, each 64 units
square; the frames grow, thin out and turn from dust brown to grey."""
import math

from _look import Picture, write

FRAMES = 4
CELL = 64
TONES = (("#f4eee2", "#b9aa92"), ("#efe9df", "#a99c8a"), ("#e9e6e0", "#9b9690"), ("#e4e3e1", "#908f8e"))


def puff(p, ox, oy, frame):
    """One frame: a cluster of soft balls around the cell's centre."""
    light, dark = TONES[frame]
    grow = 1 + .18 * frame
    fade = 1 - .2 * frame
    gradient = p.define("radialGradient", "", f'<stop offset="0" stop-color="{light}"/>'
                        f'<stop offset=".6" stop-color="{dark}" stop-opacity=".85"/>'
                        f'<stop offset="1" stop-color="{dark}" stop-opacity="0"/>')
    for ball in range(7):
        angle = ball * 2 * math.pi / 7 + frame * .4
        r = (7 + 3 * (ball % 3)) * grow
        x = ox + CELL / 2 + math.cos(angle) * 11 * grow
        y = oy + CELL / 2 + math.sin(angle) * 8 * grow - frame * 2
        p.circle(x, y, r, gradient, opacity=round(.7 * fade, 2))
    p.circle(ox + CELL / 2, oy + CELL / 2 - frame * 2, 12 * grow, gradient, opacity=round(.85 * fade, 2))


def sheet():
    p = Picture(CELL * 2, CELL * 2)
    for frame in range(FRAMES):
        puff(p, CELL * (frame % 2), CELL * (frame // 2), frame)
    return p


write({"smoke01": sheet()})
