"""The particles of the skills drawn over the battle board: flame tongues, ink-brush streaks, ice shards, thrown rocks,
thunder, water spray, falling arrows, spear heads and a ring of force. They are drawn pale, so that a skill's colour
tints them; the long ones stand upright, because a particle is stretched along its flight."""
import math

from _look import Picture, write


def flame():
    """A tongue of fire: a hot core inside a flickering outline."""
    p = Picture(64, 96)
    p.path("M32 4C40 22 56 34 54 58C53 78 44 92 32 92C20 92 11 78 10 58C9 40 22 30 26 14C29 22 31 26 32 4Z",
           p.radial(("#ffffff", "#fff2c8", "#ffd89088"), 'cx="0.5" cy="0.72" r="0.6"'), opacity=.95)
    p.path("M32 40C37 50 44 58 42 70C41 80 37 86 32 86C27 86 23 80 22 70C21 60 28 54 32 40Z", "#ffffff", opacity=.9)
    return p


def streak():
    """A brush stroke of force, thick in the middle and fraying at both ends."""
    p = Picture(32, 128)
    p.path("M16 2C20 30 24 60 22 96C21 112 18 122 16 126C14 122 11 112 10 96C8 60 12 30 16 2Z",
           p.gradient(("#ffffff00", "#ffffffee", "#ffffff", "#ffffffaa", "#ffffff00")))
    p.path("M16 20C18 50 18 80 16 110C14 80 14 50 16 20Z", "#ffffff", opacity=.9)
    return p


def shard():
    """A splinter of ice with a bright facet."""
    p = Picture(40, 112)
    p.path("M20 2L34 40L26 110L14 110L6 40Z", ("#ffffff", "#e8f4ff", "#c8e0ffcc"), stroke="#ffffff",
           stroke_width=2, opacity=.95)
    p.path("M20 2L24 44L20 104Z", "#ffffff", opacity=.85)
    return p


def rock():
    """A lump of stone thrown up or falling, lit from above."""
    p = Picture(64, 64)
    p.path("M14 22L30 8L50 14L58 34L48 54L24 58L8 42Z", ("#e4ddd2", "#a89c8c", "#6a6054"), stroke="#3a3028",
           stroke_width=3)
    p.path("M18 24L30 14L44 18L36 28Z", "#f6f0e6", opacity=.6)
    return p


def bolt():
    """A stroke of thunder: a thin jagged line with a branch, inside its glow."""
    p = Picture(48, 128)
    main = "M28 2L20 30L30 38L16 70L26 76L12 126"
    branch = "M30 38L40 56L36 66"
    for width, opacity in ((9, .18), (5, .35)):
        p.path(main, "none", stroke="#ffffff", stroke_width=width, opacity=opacity)
    p.path(main, "none", stroke="#ffffff", stroke_width=2.2)
    p.path(branch, "none", stroke="#ffffff", stroke_width=1.6, opacity=.9)
    return p


def spray():
    """A curl of water spray, the crest of a wave breaking."""
    p = Picture(96, 64)
    p.path("M4 56C16 20 48 4 76 12C90 16 94 28 86 34C78 24 62 24 54 34C46 44 34 56 4 56Z",
           ("#ffffff", "#eaf6ff", "#cfe6ffaa"), opacity=.92)
    for x, y, r in ((80, 40, 5), (70, 48, 3.5), (88, 46, 3)):
        p.circle(x, y, r, "#ffffff", opacity=.8)
    return p


def arrow():
    """An arrow pointing up: an iron head, a bamboo shaft and its fletching."""
    p = Picture(24, 128)
    p.path("M12 2L19 22L12 18L5 22Z", "#f4f4f0", stroke="#3a3028", stroke_width=1.5)
    p.add("rect", x=10.5, y=18, width=3, height=96, fill="#e8dcc0")
    p.path("M12 96L20 120L12 114L4 120Z", "#fbf4df", opacity=.95)
    return p


def ring():
    """A ring of force that spreads from a blow."""
    p = Picture(128, 128)
    p.circle(64, 64, 56, "none", stroke="#ffffff", stroke_width=10, opacity=.85)
    p.circle(64, 64, 46, "none", stroke="#ffffff", stroke_width=3, opacity=.5)
    return p


def ember():
    """A spark of fire or light, a soft dot with a hard heart."""
    p = Picture(32, 32)
    p.circle(16, 16, 15, p.radial(("#ffffff", "#ffffffaa", "#ffffff00")))
    p.circle(16, 16, 4, "#ffffff")
    return p


def ink():
    """A blot of ink smoke, drawn white so that it takes any colour."""
    p = Picture(96, 96)
    for x, y, r in ((48, 50, 30), (30, 40, 20), (66, 38, 22), (40, 66, 18), (62, 64, 20)):
        p.circle(x, y, r, p.radial(("#ffffffcc", "#ffffff66", "#ffffff00")))
    return p


def hole():
    """A bullet's hole in a pane of glass: a dark pit ringed with a bright chip and cracks running out from it."""
    p = Picture(96, 96)
    for i in range(9):
        a = i * 2 * math.pi / 9 + (0.3 if i % 2 else 0)
        r = 44 if i % 3 else 36
        x, y = 48 + math.cos(a) * r, 48 + math.sin(a) * r
        mx, my = 48 + math.cos(a + 0.12) * r * 0.55, 48 + math.sin(a + 0.12) * r * 0.55
        p.path(f"M48 48L{mx:.1f} {my:.1f}L{x:.1f} {y:.1f}", "none", stroke="#ffffff", stroke_width=1.6, opacity=.85)
    p.circle(48, 48, 16, "none", stroke="#ffffff", stroke_width=1.2, opacity=.6)
    p.circle(48, 48, 9, p.radial(("#ffffff", "#e8f0ff", "#ffffff00")))
    p.circle(48, 48, 4, "#2a2420")
    return p


write({"skill_hole": hole(), "skill_flame": flame(), "skill_streak": streak(), "skill_shard": shard(), "skill_rock": rock(),
       "skill_bolt": bolt(), "skill_spray": spray(), "skill_arrow": arrow(), "skill_ring": ring(),
       "skill_ember": ember(), "skill_ink": ink()})
