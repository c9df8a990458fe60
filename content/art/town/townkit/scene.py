"""A tiny isometric renderer that writes SVG.

Space is measured in cells, with the origin in the middle of the footprint: +x runs to the upper
left of the screen, +y to the upper right and +z up. The front of a thing is its -y side.

A scene has three layers: the ground, soft shadows, and things. Things are sorted far to near;
inside one thing, shapes are painted in the order of the calls, so build from the bottom up.
"""

import math
import random
from contextlib import contextmanager

# Pixels per cell in a 64-pixel frame. The game's grid fixes the first two.
HALF_WIDTH, HALF_HEIGHT, RISE = 31.18, 16.475, 38.0
# The game hangs a sprite this far left of and below the near corner of its footprint, per cell.
ANCHOR = (3.3, 0.6)
# Side of the frame that the game expects for a footprint of 1 to 4 cells.
FRAMES = {1: 64, 2: 128, 3: 186, 4: 256}
PICTURE_WIDTH = 80

FRONT, UP = (0, -1, 0), (0, 0, 1)
SUN = (0.2, -0.62, 0.76)
SHADOW_CAST = (-0.16, 0.3)
MOONLIGHT = (0.40, 0.48, 0.74)
LAMPLIGHT = "#ffd47e"

QUARTER_TURNS = [(1, 0, 0, 1), (0, 1, -1, 0), (-1, 0, 0, -1), (0, -1, 1, 0)]
# The second facing mirrors the first, so that what stands at the back stays there.
FACINGS = [(1, 0, 0, 1), (0, 1, 1, 0), (-1, 0, 0, -1), (0, -1, -1, 0)]

DEFINITIONS = (
    '<filter id="soft" x="-30%" y="-30%" width="160%" height="160%">'
    '<feGaussianBlur stdDeviation="1.1"/></filter>'
    '<linearGradient id="sheen" x2="0" y2="1"><stop stop-color="#fff" stop-opacity=".16"/>'
    '<stop offset=".55" stop-color="#fff" stop-opacity="0"/>'
    '<stop offset="1" stop-color="#001" stop-opacity=".14"/></linearGradient>'
    '<radialGradient id="glow"><stop stop-color="#ffc866" stop-opacity=".6"/>'
    '<stop offset=".4" stop-color="#ffa83c" stop-opacity=".22"/>'
    '<stop offset="1" stop-color="#ff9628" stop-opacity="0"/></radialGradient>'
)


def channels(colour):
    return [int(colour[i : i + 2], 16) for i in (1, 3, 5)]


def hex_colour(values):
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in values)


def tone(colour, factor):
    """A lighter or darker colour. Shade leans to blue, as it does under an open sky."""
    cool = max(0.0, 1 - factor) * 0.16
    r, g, b = channels(colour)
    return hex_colour((r * (factor - cool * 0.3), g * factor, b * (factor + cool)))


def mix(first, second, share):
    return hex_colour(a + (b - a) * share for a, b in zip(channels(first), channels(second)))


def spread(low, high, count):
    """`count` values from `low` to `high`, both included."""
    if count == 1:
        return [(low + high) / 2]
    return [low + (high - low) * i / (count - 1) for i in range(count)]


def convex_hull(points):
    def half(ordered):
        chain = []
        for x, y in ordered:
            while len(chain) > 1:
                (ax, ay), (bx, by) = chain[-2:]
                if (bx - ax) * (y - ay) > (by - ay) * (x - ax):
                    break
                chain.pop()
            chain.append((x, y))
        return chain[:-1]

    ordered = sorted(points)
    return half(ordered) + half(reversed(ordered))


def path_of(points):
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points)


class Scene:
    def __init__(self, size, night=False, facing=0, seed=0, frame=0):
        self.size = size
        self.night = night
        self.frame = frame
        self.random = random.Random(seed)
        self._matrix = FACINGS[facing]
        self._origin = (0.0, 0.0, 0.0)
        self._ground, self._shadows, self._things, self._glows = [], [], [], []
        self._target = self._ground
        self._top = -size * HALF_HEIGHT

    # Placing

    def _direction(self, x, y):
        a, b, c, d = self._matrix
        return a * x + b * y, c * x + d * y

    def _world(self, x, y, z):
        dx, dy = self._direction(x, y)
        return self._origin[0] + dx, self._origin[1] + dy, self._origin[2] + z

    def project(self, x, y, z=0.0):
        x, y, z = self._world(x, y, z)
        point = (y - x) * HALF_WIDTH, -(x + y) * HALF_HEIGHT - z * RISE
        self._top = min(self._top, point[1])
        return point

    @contextmanager
    def at(self, x=0.0, y=0.0, z=0.0, turn=0):
        """Moves the origin, and turns the axes by quarter turns."""
        saved = self._origin, self._matrix
        self._origin = self._world(x, y, z)
        a, b, c, d = QUARTER_TURNS[turn % 4]
        (e, g), (f, h) = self._direction(a, c), self._direction(b, d)
        self._matrix = e, f, g, h
        yield
        self._origin, self._matrix = saved

    @contextmanager
    def thing(self, x=0.0, y=0.0, z=0.0, turn=0):
        """Like `at`, for something that is sorted as a whole. A nested thing joins its parent."""
        with self.at(x, y, z, turn):
            outer = self._target
            if outer is self._ground:
                self._target = []
                self._things.append((-self._origin[0] - self._origin[1], self._target))
            yield
            self._target = outer

    def faces_viewer(self):
        return sum(self._direction(0, -1)) < 0

    def sides(self, a, b, hidden=False):
        """Turns to each visible side of a box of half-extents a and b, so that it is the front.

        Yields the side's number (0 is the real front), its half-length and its distance from the
        middle. With `hidden`, the two far sides come first.
        """
        for visible in (False, True) if hidden else (True,):
            for turn in range(4):
                with self.at(turn=turn):
                    if self.faces_viewer() == visible:
                        yield (turn, a, b) if turn % 2 == 0 else (turn, b, a)

    # Painting

    def paint(self, colour, normal=None):
        """The colour as it looks at this hour on a surface that faces `normal`."""
        if normal:
            x, y = self._direction(normal[0], normal[1])
            light = (x * SUN[0] + y * SUN[1] + normal[2] * SUN[2]) / math.hypot(*normal)
            colour = tone(colour, 0.78 + 0.3 * max(light, -0.2))
        if self.night:
            colour = hex_colour(c * m + 4 for c, m in zip(channels(colour), MOONLIGHT))
        return colour

    def add(self, markup):
        self._target.append(markup)

    def face(self, points, colour, normal=UP, opacity=1.0, sheen=False, shines=False):
        outline = path_of([self.project(*p) for p in points]) + "Z"
        fill = colour if shines else self.paint(colour, normal)
        # A hairline of the same colour closes the seams between neighbouring faces.
        rest = f'opacity="{opacity}"' if opacity < 1 else f'stroke="{fill}" stroke-width=".3"'
        self.add(f'<path d="{outline}" fill="{fill}" {rest}/>')
        if sheen:
            self.add(f'<path d="{outline}" fill="url(#sheen)" opacity="{0.4 if self.night else 1}"/>')

    def lines(self, strokes, colour, width, normal=None, opacity=1.0):
        self.strokes(
            [[self.project(*p) for p in points] for points in strokes],
            self.paint(colour, normal), width, opacity,
        )

    def line(self, points, colour, width, normal=None, opacity=1.0):
        self.lines([points], colour, width, normal, opacity)

    def strokes(self, polylines, stroke, width, opacity=1.0):
        outline = "".join(path_of(points) for points in polylines)
        self.add(
            f'<path d="{outline}" fill="none" stroke="{stroke}" stroke-width="{width:.2f}" '
            f'opacity="{opacity}"/>'
        )

    def panel(self, left, right, bottom, top, y, colour, **style):
        """An upright rectangle that faces the front."""
        corners = [(left, y, bottom), (right, y, bottom), (right, y, top), (left, y, top)]
        self.face(corners, colour, FRONT, **style)

    def floor(self, a, b, z, colour, **style):
        self.face([(-a, -b, z), (a, -b, z), (a, b, z), (-a, b, z)], colour, UP, **style)

    def disc(self, x, y, z, radius, colour, wobble=0.0, **style):
        points = []
        phase = self.random.uniform(0, math.tau)
        for angle in spread(0, math.tau, 25)[:-1]:
            r = radius * (1 + wobble * (math.sin(3 * angle + phase) + math.sin(2 * angle) / 2))
            points.append((x + r * math.cos(angle), y + r * math.sin(angle), z))
        self.face(points, colour, UP, **style)

    def box(self, a, b, bottom, top, colour, lid=None, taper=0.0):
        for _, half, depth in self.sides(a, b):
            corners = [
                (-half, -depth, bottom), (half, -depth, bottom),
                (half - taper, taper - depth, top), (taper - half, taper - depth, top),
            ]
            self.face(corners, colour, (0, bottom - top, taper))
        self.floor(a - taper, b - taper, top, lid or colour)

    def shadow(self, a, b, height):
        """Casts the shadow of a box, kept near the footprint so that the picture holds it."""
        reach = self.size / 2 + 0.04
        points = []
        for x, y in ((-a, -b), (a, -b), (a, b), (-a, b)):
            for z in (0, height):
                wx, wy, _ = self._world(x, y, 0)
                wx = max(0.06 - reach, min(reach, wx + z * SHADOW_CAST[0]))
                wy = max(0.06 - reach, min(reach, wy + z * SHADOW_CAST[1]))
                points.append(((wy - wx) * HALF_WIDTH, -(wx + wy) * HALF_HEIGHT))
        self._shadows.append(f'<path d="{path_of(convex_hull(points))}Z"/>')

    def round_shadow(self, radius):
        x, y = self.project(0, 0, -self._origin[2])
        self._shadows.append(
            f'<ellipse cx="{x + radius / 4:.1f}" cy="{y:.1f}" rx="{radius:.1f}" ry="{radius / 2.2:.1f}"/>'
        )

    def glow(self, x, y, z, radius):
        if self.night:
            px, py = self.project(x, y, z)
            self._top = min(self._top, py - radius)
            self._glows.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="{radius}" fill="url(#glow)"/>')

    def card(self, x=0.0, y=0.0, z=0.0, scale=1.0):
        return Card(self, self.project(x, y, z), scale)

    def reach_up_to(self, y):
        self._top = min(self._top, y)

    # Output

    def markup(self):
        parts = list(self._ground)
        if self._shadows:
            opacity = 0.24 if self.night else 0.3
            parts += [f'<g fill="#12241e" opacity="{opacity}" filter="url(#soft)">', *self._shadows, "</g>"]
        for _, shapes in sorted(self._things, key=lambda thing: thing[0]):
            parts += shapes
        parts += self._glows
        return '<g stroke-linejoin="round" stroke-linecap="round">' + "\n".join(parts) + "</g>"

    def svg(self):
        """The sprite: as high as its content, and placed where the game's anchor expects it."""
        scale = FRAMES[self.size] / (64 * self.size)
        bottom = self.size * (HALF_HEIGHT + ANCHOR[1])
        width = 2 * math.ceil(PICTURE_WIDTH * self.size * scale / 2)
        height = 2 * math.ceil((bottom - self._top + 3) * scale / 2)
        left = -width / scale / 2 - ANCHOR[0] * self.size
        view = f"{left:.2f} {bottom - height / scale:.2f} {width / scale:.2f} {height / scale:.2f}"
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{view}"><defs>{DEFINITIONS}</defs>\n{self.markup()}</svg>\n'
        )


class Card:
    """A flat drawing that faces the viewer, for round things. Pixels, with y up from its foot."""

    def __init__(self, scene, foot, scale):
        self.scene, self._foot, self._scale = scene, foot, scale

    def _point(self, x, y):
        point = self._foot[0] + x * self._scale, self._foot[1] - y * self._scale
        self.scene.reach_up_to(point[1])
        return point

    def oval(self, x, y, rx, ry, colour, opacity=1.0, shines=False):
        self._point(x, y + ry)
        cx, cy = self._point(x, y)
        fill = colour if shines else self.scene.paint(colour)
        faded = f' opacity="{opacity:.2f}"' if opacity < 1 else ""
        self.scene.add(
            f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx * self._scale:.1f}" '
            f'ry="{ry * self._scale:.1f}" fill="{fill}"{faded}/>'
        )

    def shape(self, points, colour, shines=False):
        fill = colour if shines else self.scene.paint(colour)
        self.scene.add(f'<path d="{path_of([self._point(*p) for p in points])}Z" fill="{fill}"/>')

    def line(self, points, colour, width):
        self.scene.strokes([[self._point(*p) for p in points]], self.scene.paint(colour), width * self._scale)

    def curve(self, start, control, end, colour, width):
        points = [
            tuple((1 - t) ** 2 * a + 2 * t * (1 - t) * b + t * t * c for a, b, c in zip(start, control, end))
            for t in spread(0, 1, 7)
        ]
        self.line(points, colour, width)
