"""The missiles' pictures, which the battle board and the battle's sprites both show: the arrow and the knife, drawn
along their flight. The board's point to the right (their nose at the right edge); the sprites' point up (their nose
at the top edge)."""

from _look import INK, Picture


class Flight:
    """A picture drawn in the missile's own terms, `along` its flight from the tail and `across` it from the upper
    (or left) edge, and laid out pointing right or up."""

    def __init__(self, length, breadth, up):
        self.length, self.up = length, up
        self.picture = Picture(breadth, length) if up else Picture(length, breadth)

    def point(self, along, across):
        return (across, self.length - along) if self.up else (along, across)

    def at(self, along, across):
        x, y = self.point(along, across)
        return f"{x} {y}"

    def line(self, start, end, across):
        """A straight stroke along the flight."""
        if self.up:
            return f"M{across} {self.length - start}V{self.length - end}"
        return f"M{start} {across}H{end}"


def arrow(up):
    f = Flight(48, 10, up)
    p = f.picture
    p.path(f.line(4, 40, 5), stroke="#8a5a30", stroke_width=2.2)
    p.path(f"M{f.at(38, 1.5)}L{f.at(47, 5)}L{f.at(38, 8.5)}Z", "#c9ccd4", stroke=INK, stroke_width=0.8)
    for tail in (2, 6):
        p.path(f"M{f.at(tail, 5)}L{f.at(tail + 5, 1)}M{f.at(tail, 5)}L{f.at(tail + 5, 9)}", stroke="#f4efe2",
               stroke_width=1.6)
    return p


def kunai(up):
    f = Flight(26, 10, up)
    p = f.picture
    p.circle(*f.point(3.5, 5), 2.6, stroke="#3b3a40", stroke_width=1.4)
    p.path(f.line(6, 11, 5), stroke="#5a3a20", stroke_width=3)
    p.path(f"M{f.at(11, 2)}L{f.at(25, 5)}L{f.at(11, 8)}Z", ("#e8eaf0", "#7d808a"), stroke=INK, stroke_width=0.8)
    return p
