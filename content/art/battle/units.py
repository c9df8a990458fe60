"""Draws the soldiers of the battle board: every side, job, facing and frame of a unit's figure, and its shadows.

A figure is 64 by 80 and stands with its feet at (32, 74). Facings a and b look towards the viewer (to the lower left
and lower right), c and d away (to the upper left and upper right); b and d are a and c mirrored. Frames 01 and 02
stand, 03 to 06 walk and 07 to 16 strike. The side shows in the armour, the helmet's crest and the banner on the back,
so that a crowded board reads at a glance."""

import math

from _look import INK, Picture, write

W, H = 64, 80
FOOT = (32, 74)
SIDES = {"red": ("#d4452c", "#8f2616", "#ffd9a0"), "blue": ("#3566c4", "#1d3a7a", "#d8e6ff"),
         "purple": ("#8a45b0", "#52236e", "#f0d8ff")}
JOBS = ["yumi", "yari", "uma", "teppo", "ninja", "teppouma"]
SKIN, IRON, WOOD, HORSE = "#f0c89a", "#3b3a40", "#7a5030", ("#8a5a34", "#5e3c22")
FRAMES = range(1, 17)


def figure(side, job, facing, frame):
    light, dark, pale = SIDES[side]
    front = facing in "ab"
    p = Picture(W, H)
    shapes = []

    def put(tag, **attributes):
        written = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attributes.items())
        shapes.append(f"<{tag} {written}/>")

    walking = 3 <= frame <= 6
    striking = frame >= 7
    bob = 1 if frame == 2 else (abs(math.sin((frame - 3) * math.pi / 2)) * 1.5 if walking else 0)
    stride = math.sin((frame - 3) * math.pi / 2) * 4 if walking else 0
    lunge = math.sin((frame - 7) * math.pi / 9) * 5 if striking else 0
    mounted = job in ("uma", "teppouma")
    ninja = job == "ninja"
    armour, trim = ("#2c2a33", dark) if ninja else (light, dark)
    x0, y0 = FOOT[0] + lunge * 0.6, FOOT[1] - bob

    seat = y0
    if mounted:
        # The horse, side on, its head to the left; the rider sits on its back.
        legs = [(-11, stride), (-6, -stride), (7, -stride), (12, stride)]
        for dx, swing in legs:
            put("path", d=f"M{x0 + dx} {y0 - 14}l{swing * 0.5:.1f} 14", stroke=HORSE[1], stroke_width=3.2,
                stroke_linecap="round")
        put("ellipse", cx=x0, cy=y0 - 18, rx=15, ry=7, fill=HORSE[0], stroke=INK, stroke_width=0.8)
        head = -1 if front else 1
        put("path", d=f"M{x0 + 12 * head} {y0 - 20}l{6 * head} -9l{4 * head} 3l{-5 * head} 8z", fill=HORSE[0],
            stroke=INK, stroke_width=0.8)
        put("path", d=f"M{x0 - 8} {y0 - 23}h16v4h-16z", fill=dark)
        seat = y0 - 20

    # Legs, then the body in its side's armour.
    body_start = len(shapes)
    if not mounted:
        put("path", d=f"M{x0 - 3} {seat - 12}l{-2 - stride * 0.4:.1f} 12", stroke=INK, stroke_width=3.4,
            stroke_linecap="round")
        put("path", d=f"M{x0 + 3} {seat - 12}l{2 + stride * 0.4:.1f} 12", stroke=INK, stroke_width=3.4,
            stroke_linecap="round")
    top = seat - (12 if not mounted else 2) - 16
    put("path", d=f"M{x0 - 7} {top + 16}L{x0 - 6} {top + 2}Q{x0} {top - 1} {x0 + 6} {top + 2}L{x0 + 7} {top + 16}Z",
        fill=armour, stroke=INK, stroke_width=1)
    put("path", d=f"M{x0 - 6.5} {top + 10}H{x0 + 6.5}", stroke=trim, stroke_width=2)

    # The banner on the back: in front of the body when seen from behind.
    banner = (f"M{x0 + 2} {top + 6}V{top - 20}", f"M{x0 + 2} {top - 19}h9v13h-9z")

    def draw_banner():
        put("path", d=banner[0], stroke=WOOD, stroke_width=1.4)
        put("path", d=banner[1], fill=light, stroke=INK, stroke_width=0.8)
        put("circle", cx=x0 + 6.5, cy=top - 12.5, r=2.6, fill=pale)

    if front:
        # Seen from the front, the banner stands behind the body that is already drawn.
        mark = len(shapes)
        draw_banner()
        behind = shapes[mark:]
        del shapes[mark:]
        shapes[body_start:body_start] = behind

    # The head: a face seen from the front, the helmet's back seen from behind.
    hx, hy = x0, top - 4
    if front:
        put("circle", cx=hx, cy=hy, r=4.2, fill=SKIN, stroke=INK, stroke_width=0.8)
        put("path", d=f"M{hx - 2.5} {hy - 0.5}h1.6M{hx + 0.9} {hy - 0.5}h1.6", stroke=INK, stroke_width=0.9)
    else:
        put("circle", cx=hx, cy=hy, r=4.2, fill=armour, stroke=INK, stroke_width=0.8)
    if ninja:
        put("path", d=f"M{hx - 4.6} {hy - 1}a4.6 4.6 0 0 1 9.2 0v2h-9.2z", fill="#2c2a33")
        put("path", d=f"M{hx - 4} {hy + 1.2}h8", stroke=light, stroke_width=1.2)
    else:
        # The conical hat of the foot soldier, its crest in the side's colour.
        put("path", d=f"M{hx - 8} {hy - 1.5}L{hx} {hy - 8}L{hx + 8} {hy - 1.5}Z", fill=IRON, stroke=INK,
            stroke_width=0.8)
        put("path", d=f"M{hx - 3} {hy - 6}L{hx} {hy - 11}L{hx + 3} {hy - 6}", fill="none", stroke=light,
            stroke_width=1.6)
    if not front:
        draw_banner()

    # The weapon of the job, held forward and pushed on the strike.
    hand = (x0 - 7, top + 8)
    reach = lunge * 1.4
    if job == "yari":
        put("path", d=f"M{hand[0] + 10} {hand[1] + 4}L{hand[0] - 16 - reach:.1f} {hand[1] - 16 - reach * 0.5:.1f}",
            stroke=WOOD, stroke_width=1.6)
        put("path", d=f"M{hand[0] - 16 - reach:.1f} {hand[1] - 16 - reach * 0.5:.1f}l-3 -3", stroke="#dfe4ea",
            stroke_width=2.2, stroke_linecap="round")
    elif job == "yumi":
        draw = 3 if striking and frame < 12 else 0
        put("path", d=f"M{hand[0] - 2} {hand[1] - 12}Q{hand[0] - 8} {hand[1]} {hand[0] - 2} {hand[1] + 12}",
            fill="none", stroke=WOOD, stroke_width=1.8)
        put("path", d=f"M{hand[0] - 2} {hand[1] - 12}L{hand[0] + draw} {hand[1]}L{hand[0] - 2} {hand[1] + 12}",
            fill="none", stroke="#f4efe2", stroke_width=0.6)
    elif job in ("teppo", "teppouma"):
        put("path", d=f"M{hand[0] + 8} {hand[1] + 2}L{hand[0] - 12} {hand[1] - 2}", stroke=IRON, stroke_width=2.4)
        put("path", d=f"M{hand[0] + 8} {hand[1] + 2}l4 1", stroke=WOOD, stroke_width=3)
        if striking and 8 <= frame <= 10:
            put("circle", cx=hand[0] - 15, cy=hand[1] - 2.5, r=3.5, fill="#ffd36a", stroke="#ff8a2a", stroke_width=1)
    elif ninja:
        swing = -40 + (frame - 7) * 12 if striking else -30
        angle = math.radians(swing)
        put("path", d=f"M{hand[0]} {hand[1]}l{-12 * math.cos(angle):.1f} {12 * math.sin(angle):.1f}",
            stroke="#dfe4ea", stroke_width=1.6)
    else:  # the horseman's spear
        put("path", d=f"M{hand[0] + 12} {hand[1]}L{hand[0] - 14 - reach:.1f} {hand[1] - 6:.1f}", stroke=WOOD,
            stroke_width=1.6)
        put("path", d=f"M{hand[0] - 14 - reach:.1f} {hand[1] - 6:.1f}l-3 -1", stroke="#dfe4ea", stroke_width=2.2)
    put("circle", cx=hand[0], cy=hand[1], r=1.8, fill=SKIN, stroke=INK, stroke_width=0.6)

    mirror = {"transform": f"matrix(-1 0 0 1 {W} 0)"} if facing in "bd" else {}
    p.add("g", "".join(shapes), **mirror)
    return p


def shadow(large):
    p = Picture(W, 24)
    p.ellipse(32, 12, 22 if large else 13, 7 if large else 5, "#000000", opacity=0.35)
    return p


def wave():
    """The water around a wading soldier: a pale ring of ripples, darker water within, seen from above."""
    p = Picture(64, 28)
    p.ellipse(32, 14, 30, 12, "#2f6f9a", opacity=0.45)
    p.ellipse(32, 14, 30, 12, stroke="#dff4ff", stroke_width=2.2, opacity=0.9)
    p.ellipse(32, 14, 22, 8, stroke="#bfe6fb", stroke_width=1.4, opacity=0.7)
    return p


def bubble():
    """The foam in front of a wading soldier: the near half of a ring of white water, with a few drops."""
    p = Picture(64, 32)
    p.path("M4 12Q32 34 60 12", stroke="#ffffff", stroke_width=3.2, opacity=0.95)
    p.path("M10 15Q32 30 54 15", stroke="#d6f0ff", stroke_width=1.6, opacity=0.8)
    for x, y, r in ((8, 8, 1.6), (56, 9, 1.4), (20, 6, 1.1), (46, 5, 1.2)):
        p.circle(x, y, r, "#ffffff", opacity=0.9)
    return p


def gauge(fill):
    """The soldiers' gauge of a unit's icon: its dark trough, and the white bar that the code tints. Both are drawn at
    about the size at which the board shows them, and the bar is a plain rectangle, so that neither is stretched."""
    if fill:
        return Picture(64, 8).add("rect", x=0, y=0, width=64, height=8, fill="#ffffff")
    p = Picture(68, 12)
    return p.add("rect", x=0, y=0, width=68, height=12, rx=3, fill="#1a120c", opacity=0.85)


def fierce_icon():
    """The mark of a unit's fierce points: a flame of vermilion and gold in a dark disc with a gold rim."""
    p = Picture(32, 32)
    p.circle(16, 16, 15, "#d8a02a", stroke=INK, stroke_width=1.5)
    p.circle(16, 16, 12, "#2a1a12")
    p.path("M16 5C20 11 24 13 23 19C22 24 19 26 16 26C12 26 9 23 9 19C9 15 12 14 13 10C15 12 15 14 16 15C17 12 17 9 16 5Z",
           "#e8462a", stroke="#ffd27a", stroke_width=1)
    return p.path("M16 14C18 17 20 18 19.5 21C19 23.5 17.5 24.5 16 24.5C14 24.5 12.5 23 12.5 21C12.5 19 14.5 18 16 14Z",
                  "#ffd86a")


def pictures():
    out = {}
    for side in SIDES:
        for job in JOBS:
            for facing in "abcd":
                for frame in FRAMES:
                    out[f"unit_{side}_{job}_{facing}{frame:02}"] = figure(side, job, facing, frame)
    out["unit_shadow_s_00"] = shadow(False)
    out["unit_shadow_l_00"] = shadow(True)
    out["BattleMapChip_wave_00"] = wave()
    out["BattleMapChip_bubble_00"] = bubble()
    out["unit_gauge_00"] = gauge(False)
    out["unit_gauge_01"] = gauge(True)
    out["UI_main_FPIcon"] = fierce_icon()
    return out


write(pictures())
