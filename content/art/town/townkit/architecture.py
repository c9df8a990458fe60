"""Roofs, walls and foundations. Sizes a and b are half-extents along x and y."""

from . import palette as c
from .scene import FRONT, LAMPLIGHT, mix, spread, tone

# How far up the slope the hips run before a gable takes over.
GABLED, HIP_AND_GABLE, HIPPED = 0.0, 0.5, 1.0
SOFT_ROOFS = (c.THATCH, c.BARK)


class Roof:
    """A roof with its ridge along x, hollow slopes and eaves that sweep up at the corners.

    `run` makes it a skirt of that width round an upper storey instead of a whole roof.
    """

    def __init__(self, a, b, z, height, colour, hips=HIP_AND_GABLE, run=None, trim=None):
        self.a, self.b, self.z, self.height = a, b, z, height
        self.colour, self.hips, self.skirt = colour, hips, run is not None
        self.run = run or b
        self.soft = colour in SOFT_ROOFS
        self.trim = trim or tone(colour, 0.66 if self.soft else 1.42)
        self.sweep = 0.0 if colour == c.THATCH else min(0.085, b * (0.17 if hips else 0.06))

    def _half(self, half, t):
        return half - self.run * min(t, self.hips)

    def _point(self, half, depth, x, t):
        hollow = 0.0 if self.colour == c.THATCH else 0.5
        corner = abs(x / max(self._half(half, t), 1e-6)) ** 3 * (1 - t) ** 2
        z = self.z + self.height * (t - hollow * t * (1 - t)) + self.sweep * corner
        return x, self.run * t - depth, z

    def _edge(self, half, depth, sign, top):
        return [self._point(half, depth, sign * self._half(half, t), t) for t in spread(0, top, 7)]

    def _slope(self, s, half, depth, top):
        normal = (0, -self.height, self.run)
        eave = [self._point(half, depth, x, 0) for x in spread(-half, half, 13)]
        left, right = self._edge(half, depth, -1, top), self._edge(half, depth, 1, top)
        if s.faces_viewer():
            drop = 0.05 if self.colour == c.THATCH else 0.028
            under = [(x, y, z - drop) for x, y, z in reversed(eave)]
            s.face(eave + under, tone(self.colour, 0.7) if self.soft else "#d9d0b8", FRONT)
        s.face(eave + right + left[::-1], self.colour, normal, sheen=True)
        rows = []
        for x in spread(-half, half, max(4, round(half * 2 / 0.068)))[1:-1]:
            reach = (half - abs(x)) / self.run
            end = top if reach >= self.hips else min(reach, top)
            rows.append([self._point(half, depth, x, t) for t in spread(0, end, 4)])
        s.lines(rows, tone(self.colour, 0.62), 0.7, normal, 0.3 if self.soft else 0.62)
        s.line(eave, tone(self.colour, 0.68), 0.9)
        if self.colour != c.THATCH:
            s.lines([left, right], tone(self.colour, 0.6), 1.9)
            s.lines([left, right], self.trim, 0.9)

    def _gable(self, s, half, colour):
        """The triangle under the ridge at the end that is now the front."""
        y = 0.04 - self._half(half, self.hips)
        profile = [self._point(half, self.b, 0, t)[1:] for t in spread(self.hips, 1, 5)]
        outline = [(x, y, z) for x, z in profile] + [(-x, y, z) for x, z in reversed(profile)]
        s.face(outline, colour, FRONT)
        peak = self.z + self.height
        s.line([(0, y, profile[0][1]), (0, y, peak)], c.TIMBER, 0.8, FRONT)
        s.line([(x, y, z - 0.025) for x, y, z in outline], c.TIMBER, 1.4, FRONT)

    def draw(self, s, gable=c.PLASTER, finial=None):
        ends_done = False
        for turn, half, depth in s.sides(self.a, self.b, hidden=True):
            if s.faces_viewer() and not ends_done:
                self._near_end(s, turn, gable)
                ends_done = True
            if turn % 2 == 0:
                self._slope(s, half, depth, 1)
            elif self.hips and not s.faces_viewer():
                self._slope(s, half, depth, self.hips)
        if not self.skirt:
            self._ridge(s, finial)

    def _near_end(self, s, current_turn, gable):
        # The near end goes under the near slope, whose verge overhangs it.
        with s.at(turn=-current_turn):
            for turn, half, depth in s.sides(self.a, self.b):
                if turn % 2 == 1:
                    if self.hips:
                        self._slope(s, half, depth, self.hips)
                    if self.hips < 1:
                        self._gable(s, self.a, gable)

    def _ridge(self, s, finial):
        half, z = self._half(self.a, 1), self.z + self.height + 0.012
        s.line([(-half, 0, z), (half, 0, z)], tone(self.colour, 0.55), 3.2 if self.soft else 2.6)
        s.line([(-half, 0, z + 0.018), (half, 0, z + 0.018)], self.trim, 1.0)
        for sign in (-1, 1):
            x = sign * half
            if finial:
                fish = [(x - sign * 0.05, 0, z + 0.02), (x + sign * 0.01, 0, z + 0.06), (x - sign * 0.02, 0, z + 0.15)]
                s.line(fish, tone(finial, 0.6), 3.0)
                s.line(fish, finial, 2.0)
            elif not self.soft:
                s.line([(x, 0, z), (x, 0, z + 0.045)], tone(self.colour, 0.55), 1.8)


def dormer(s, x, y, z, half, height, reach, colour, trim=None):
    """A triangular gable that rises out of a slope towards the front."""
    profile = [(half * (1 - t), height * (t - 0.55 * t * (1 - t))) for t in spread(0, 1, 5)]
    for sign in (1, -1):
        verge = [(x + sign * dx, y, z + dz) for dx, dz in profile]
        s.face(verge + [(x, y + reach, z + height)], colour, (sign * height, 0, half), sheen=True)
    front = [(x - dx, y, z + dz) for dx, dz in profile] + [(x + dx, y, z + dz) for dx, dz in profile[::-1]]
    s.face(front, c.PLASTER, FRONT)
    s.lines([front, [(x, y, z + height), (x, y + reach, z + height)]], tone(colour, 0.6), 2.4)
    s.line([(px, py, pz + 0.015) for px, py, pz in front], trim or tone(colour, 1.42), 0.9)
    s.card(x, y, z + height * 0.5).oval(0, 0, 1.1, 1.3, c.GOLD)


def masonry(s, a, b, bottom, top, taper=0.0, course=0.1, lid=None, colour=c.STONE):
    """A foundation of fitted stones, whose sides curve inwards by `taper`."""
    rows = max(1, round((top - bottom) / course))

    def point(u, t, half, depth):
        inset = taper * (1.45 * t - 0.45 * t * t)
        return u * (half - inset), inset - depth, bottom + (top - bottom) * t

    for _, half, depth in s.sides(a, b):
        normal = (0, bottom - top, taper * 0.5)
        steps = spread(0, 1, rows + 1)
        outline = [point(-1, t, half, depth) for t in steps] + [point(1, t, half, depth) for t in steps[::-1]]
        s.face(outline, tone(colour, 0.6), normal)
        for low, high in zip(steps, steps[1:]):
            gap, u = (high - low) * 0.09, -1.0
            while u < 1:
                end = u + course * s.random.uniform(1.1, 2.2) / half
                end = 1.0 if end > 1 - course * 0.6 / half else end
                joint = 0.016 / half if end < 1 else 0
                corners = ((u, low + gap), (end - joint, low + gap), (end - joint, high - gap), (u, high - gap))
                shade = tone(mix(colour, c.CLAY, s.random.uniform(0, 0.3)), s.random.uniform(0.86, 1.12))
                s.face([point(*corner, half, depth) for corner in corners], shade, normal)
                u = end
    s.floor(a - taper, b - taper, top, lid or tone(colour, 1.12))


def window(s, x, y, bottom, top, half, day=c.DOORWAY, bars=c.PLANK):
    s.panel(x - half, x + half, bottom, top, y, LAMPLIGHT if s.night else day, shines=s.night)
    count = max(3, round(half * 2 / 0.04) + 1)
    s.lines([[(u, y, bottom), (u, y, top)] for u in spread(x - half, x + half, count)], bars, 0.5, FRONT)
    s.glow(x, y, (bottom + top) / 2, 6)


def lattice(s, half, y, bottom, top):
    """Slate tiles with white diagonal joints, as on the foot of a storehouse."""
    s.panel(-half, half, bottom, top, y, c.DARK_TILE)
    marks = spread(-half, half, max(3, round(half * 2 / (top - bottom) * 1.6)))
    middle = (bottom + top) / 2
    joints = []
    for left, right in zip(marks, marks[1:]):
        for z in (bottom, top):
            joints += [[(left, y, z), (right, y, middle)], [(right, y, z), (left, y, middle)]]
    s.lines(joints, c.PLASTER, 0.45, FRONT)


def curtain(s, x, y, top, half, colour):
    """An open doorway behind a shop's split curtain."""
    s.panel(x - half, x + half, 0.03, top, y, "#f5b85c" if s.night else c.DOORWAY, shines=s.night)
    cuts = spread(x - half, x + half, max(3, round(half * 2 / 0.1) + 1))
    for left, right in zip(cuts, cuts[1:]):
        s.panel(left + 0.006, right - 0.006, top * 0.5, top, y - 0.015, colour)
    s.card(x, y - 0.015, top * 0.68).oval(0, 0, 1.1, 1.3, c.PLASTER)
    s.glow(x, y - 0.05, 0.1, 10)


def storey(s, a, b, bottom, top, wall=c.PLASTER, frame=c.TIMBER, skirting=None, door=None, bay=0.28):
    """Four walls with posts and windows. `door` is the colour of the front door's curtain."""
    height = top - bottom
    for turn, half, depth in s.sides(a, b):
        y = -depth
        s.panel(-half, half, bottom, top, y, wall)
        if skirting == "lattice":
            lattice(s, half, y, bottom, bottom + height * 0.36)
        elif skirting:
            s.panel(-half, half, bottom, bottom + height * 0.36, y, skirting)
            boards = spread(-half, half, round(half * 2 / 0.06) + 1)
            s.lines([[(u, y, bottom), (u, y, bottom + height * 0.36)] for u in boards], "#000000", 0.4, None, 0.25)
        posts = spread(-half, half, max(2, round(half * 2 / bay) + 1))
        for left, right in zip(posts, posts[1:]):
            size = (right - left) * (0.3 if frame else 0.17)
            window(s, (left + right) / 2, y, bottom + height * 0.4, bottom + height * 0.66, size, bars=frame or wall)
        if frame:
            beams = [[(-half, y, z), (half, y, z)] for z in (bottom, bottom + height * 0.72)]
            s.lines([[(u, y, bottom), (u, y, top)] for u in posts] + beams, frame, 1.0, FRONT)
        s.panel(-half, half, top - min(height * 0.36, 0.15), top, y, "#1c1830", opacity=0.22)
        if door and turn == 0:
            with s.at(z=bottom):
                curtain(s, 0, y, height * 0.72, min(half * 0.55, 0.26), door)


def house(s, a, b, roof=c.TILE, hips=GABLED, floors=1, wall=c.PLASTER, frame=c.TIMBER,
          skirting=c.PLANK, door=None, height=0.4, eaves=0.1, base=0.04, finial=None, pitch=0.72):
    """A whole building at the origin. Returns the height of its ridge."""
    s.shadow(a + eaves, b + eaves, height * floors + 0.15)
    masonry(s, a + 0.025, b + 0.025, 0, base, course=max(base / 2, 0.07))
    z = base
    for floor in range(floors):
        first = floor == 0
        top = z + (height if first else height * 0.8)
        storey(s, a, b, z, top, wall, frame, skirting if first else None, door if first else None)
        z = top
        if floor < floors - 1:
            Roof(a + eaves, b + eaves, z - 0.02, 0.11, roof, HIPPED, run=eaves + 0.07).draw(s)
            a, b, z = a - 0.07, b - 0.07, z + 0.09
    rise = (b + eaves) * (1.15 if roof == c.THATCH else pitch)
    Roof(a + eaves, b + eaves, z - 0.02, rise, roof, hips).draw(s, wall, finial)
    return z + rise


def posts(s, a, b, bottom, top, colour=c.TIMBER, width=2.0):
    corners = [(x, y) for x in (a, -a) for y in (b, -b)]
    s.lines([[(x, y, bottom), (x, y, top)] for x, y in corners], tone(colour, 0.7), width)
    s.lines([[(x, y, bottom), (x, y, top)] for x, y in corners], colour, width * 0.5)


def pavilion(s, a, b, height, roof, hips=HIP_AND_GABLE, wood=c.TIMBER, inside=None):
    """A roof on four posts; `inside` draws what stands under it."""
    s.shadow(a, b, height)
    posts(s, a, b, 0, height, wood)
    if inside:
        inside()
    Roof(a + 0.11, b + 0.11, height, (b + 0.11) * 0.7, roof, hips).draw(s, wood)


def railing(s, a, b, z, colour=c.VERMILION, height=0.09):
    for _, half, depth in s.sides(a, b):
        rails = [[(-half, -depth, z + h), (half, -depth, z + h)] for h in (0, height)]
        stays = [[(u, -depth, z), (u, -depth, z + height)] for u in spread(-half, half, round(half / 0.07) + 1)]
        s.lines(rails + stays, colour, 0.9, FRONT)


def steps(s, half, y, height, run, colour=c.STONE):
    """Stairs that climb to the edge at `y` from the front."""
    count = max(2, round(height / 0.05))
    for i in range(count):
        depth = run * (count - i) / count / 2
        with s.at(0, y - depth):
            s.box(half, depth, height * i / count, height * (i + 1) / count, colour, tone(colour, 1.2))


def tower(s, a, b, z, floors, roof=c.TILE, wall=c.PLASTER, skirting=None, trim=None, finial=c.GOLD):
    """A keep: storeys that step back under skirt roofs, with gables on alternating sides."""
    setback = min((b - 0.36) / max(floors - 1, 1), 0.24)
    eaves, height = min(0.19, b * 0.42), min(0.43, b * 1.2)
    storey(s, a, b, z, z + height, wall, None, skirting, bay=0.3)
    for floor in range(floors - 1):
        eave_z, run = z + height - 0.03, eaves + setback
        Roof(a + eaves, b + eaves, eave_z, run * 0.6, roof, HIPPED, run, trim).draw(s)
        a, b, z = a - setback, b - setback, eave_z + run * 0.6
        storey(s, a, b, z, z + height, wall, None, skirting, bay=0.3)
        if floors > 3 and floor == floors - 2:
            railing(s, a + 0.06, b + 0.06, z + 0.03)
            continue
        for turn, half, depth in s.sides(a, b):
            paired = (turn + floor) % 2 == 0
            if paired and half > 0.7:
                for x in (half * 0.52, -half * 0.52):
                    dormer(s, x, 0.07 - depth - run, eave_z + 0.04, 0.3, 0.27, run - 0.07, roof, trim)
            elif not paired:
                dormer(s, 0, 0.07 - depth - run, eave_z + 0.04, half * 0.72, half * 0.3 + 0.16, run - 0.07, roof, trim)
    top = Roof(a + eaves, b + eaves, z + height - 0.03, (b + eaves) * 0.8, roof, trim=trim)
    top.draw(s, c.PLASTER, finial)
