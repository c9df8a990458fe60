"""The parts of a unit's badge over the board that its own atlas holds: the pointer down to the figure and the
balloon of the players' comments."""
from _look import INK, Picture, write


def arrow():
    """The pointer under the badge, in white for the badge to tint in its side's colour."""
    p = Picture(28, 24)
    p.path("M2 2H26L14 22Z", INK, opacity=.6)
    return p.path("M5 3.5H23L14 18.5Z", "#ffffff")


def balloon():
    """A speech balloon of paper with an ink rim, stretched to its text; white so that a new comment can be tinted."""
    p = Picture(48, 32, border="14 10 14 10")
    p.box(1, 9, INK, opacity=.75)
    return p.box(2.5, 7.5, p.gradient(("#ffffff", "#e4e4e4")))


write({
    "UI_battle_icon_arrow": arrow(),
    "UI_battle_icon_balloon": balloon(),
})
