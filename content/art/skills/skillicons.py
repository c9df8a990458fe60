"""The status icons of the battle and of the skill window: a lacquer tile with the character of what the status
touches, in a colour by its kind, and a mark in a corner for the kinds that stop, guard against or reflect it. The
frame around an icon is white, so that the game can tint it orange for a raised value and blue for a lowered one."""
from _look import INK, Picture, write

SIZE = 48

# Tile colours, top to bottom, and the colour of the character.
KINDS = {
    "stat": (("#d9503a", "#8c1e14"), "#fff4dc"),
    "guard": (("#3f6fc0", "#1a2e66"), "#f2f6ff"),
    "job": (("#3d4f86", "#1a2348"), "#f4ead0"),
    "skill": (("#8a4fc0", "#3e1e66"), "#fbeeff"),
    "heal": (("#4f9a68", "#1e5234"), "#f0fff2"),
    "ailment": (("#6c3a8c", "#2a1038"), "#f6e4ff"),
    "wall": (("#a07040", "#4c2e14"), "#fff2dc"),
    "gold": (("#e2b850", "#8a5e1c"), "#2a1808"),
}

# Name after "UI_battle_stus_", character, kind, mark.
ICONS = [
    ("atk", "攻", "stat", ""),
    ("def", "防", "guard", ""),
    ("move", "移", "heal", ""),
    ("range", "射", "gold", ""),
    ("arrow", "弓", "job", ""),
    ("spear", "槍", "job", ""),
    ("horse", "馬", "job", ""),
    ("gun", "砲", "job", ""),
    ("syuriken", "忍", "job", ""),
    ("gunhorse", "騎", "job", ""),
    ("atkskill", "技", "skill", ""),
    ("turnheal", "癒", "heal", ""),
    ("skillstop", "技", "skill", "stop"),
    ("counterstop", "反", "stat", "stop"),
    ("attackrstop", "攻", "stat", "stop"),
    ("incubation", "潜", "ailment", ""),
    ("healstop", "癒", "heal", "stop"),
    ("light", "索", "gold", ""),
    ("rangeskill", "程", "skill", ""),
    ("area", "範", "skill", ""),
    ("skillguard", "技", "skill", "guard"),
    ("counterguard", "反", "stat", "guard"),
    ("attackrguard", "攻", "stat", "guard"),
    ("ichigekiguard", "撃", "stat", "guard"),
    ("jomon", "門", "wall", ""),
    ("juza", "銃", "wall", ""),
    ("yagura", "櫓", "wall", ""),
    ("tensyu", "城", "wall", ""),
    ("skillreflection", "技", "skill", "reflect"),
    ("poison", "毒", "ailment", ""),
    ("omamori", "守", "gold", ""),
    ("guardthrough", "貫", "stat", ""),
    ("poisonguard", "毒", "ailment", "guard"),
    ("attackreflection", "攻", "stat", "reflect"),
    ("damegevaiue_lowest", "低", "stat", ""),
    ("damegevaiue_max", "高", "stat", ""),
    ("doubleattack", "追", "stat", ""),
    ("kuishibari", "耐", "guard", ""),
    ("migawari", "身", "guard", ""),
    ("skilldamegevalue", "威", "skill", ""),
    ("skillthrough", "透", "skill", ""),
    ("fixdamegevalue", "固", "skill", ""),
    ("avoid", "避", "heal", ""),
    ("avoidstop", "避", "heal", "stop"),
    ("skillspeed", "速", "gold", ""),
    ("ichigeki", "撃", "stat", ""),
]


def stop(p):
    """A small no-entry sign in the lower right corner: the status is stopped."""
    p.circle(37, 37, 9.5, "#fff8e0", stroke=INK, stroke_width=1.5)
    p.circle(37, 37, 7, "none", stroke="#e0301c", stroke_width=2.5)
    return p.path("M32 42L42 32", stroke="#e0301c", stroke_width=2.5)


def guard(p):
    """A small silver shield in the lower right corner: protection against the status."""
    outline = "M37 26L45.5 28.5V35Q45.5 41.5 37 44.5Q28.5 41.5 28.5 35V28.5Z"
    return p.path(outline, ("#ffffff", "#b8c4d8"), stroke=INK, stroke_width=1.5)


def reflect(p):
    """A curved arrow that turns back: the status is thrown back."""
    p.path("M30 44Q44 44 44 32", stroke="#fff8e0", stroke_width=5)
    p.path("M30 44Q44 44 44 32", stroke="#2fa0d8", stroke_width=2.5)
    return p.path("M39 34L44 28L48 35Z", "#2fa0d8", stroke="#fff8e0", stroke_width=1)


MARKS = {"stop": stop, "guard": guard, "reflect": reflect}


def icon(character, kind, mark):
    tile, ink = KINDS[kind]
    p = Picture(SIZE, SIZE)
    p.box(3, 8, tile, stroke=INK, stroke_width=1.5)
    p.box(6, 5, "none", stroke="#ffffff", stroke_opacity=0.35, stroke_width=1)
    p.brush(character, 24, 35, 30, ink, stroke=ink, stroke_width=0.6)
    return MARKS[mark](p) if mark else p


def frame():
    """A white ring with a soft inner edge, tinted by the game."""
    p = Picture(56, 56)
    p.box(1.5, 11, "none", stroke=INK, stroke_width=2)
    p.box(3.5, 10, "none", stroke=("#ffffff", "#d8d8d8"), stroke_width=4)
    return p.box(6, 8, "none", stroke="#ffffff", stroke_opacity=0.5, stroke_width=1)


write({
    **{f"UI_battle_stus_{name}": icon(character, kind, mark) for name, character, kind, mark in ICONS},
    "UI_battle_ui_007": frame(),
})
