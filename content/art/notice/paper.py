"""The scrap of paper that the paper snow of a new lord level is made of: a small square of washi with a crease and a
soft fibrous edge, drawn white so that the game can tint it red, white, gold or pink."""
from _look import Picture, write


def scrap():
    p = Picture(32, 32)
    p.path("M4 6L27 3L29 26L6 29Z", "#ffffff", stroke="#f0ece4", stroke_width=1.2)
    # The crease catches a little shadow on one half.
    p.path("M4 6L29 26L6 29Z", "#000000", opacity=.12)
    return p.path("M4 6L29 26", stroke="#ffffff", stroke_opacity=.8, stroke_width=.8)


write({"fx_paper_snow": scrap()})
