"""Draws the landscapes round the town, by day and by night, and the shop's icons of the scenery."""

import math
import random
import sys
from dataclasses import dataclass
from pathlib import Path

from townkit import farms, landmarks, nature
from townkit import palette as c
from townkit.scene import DEFINITIONS, HALF_WIDTH, Scene, mix, path_of, spread, tone

WIDTH, HEIGHT = 1138, 640
# The middle of the town's diamond, and half its width and height.
CENTRE_X, CENTRE_Y, REACH_X, REACH_Y = 570, 319, 388, 205
CELLS = 30
KIT_SCALE = REACH_X / CELLS / HALF_WIDTH
SNOWY_NEEDLE = ("#2c4f48", "#5f8880", "#f4f8fc")
FROSTED = ("#9fb0c4", "#d5e0ec", "#ffffff")


@dataclass
class Season:
    meadow: str
    forest_floor: str
    mountain: str
    sky: str
    mist: str
    flowers: tuple
    conifer: tuple
    crowns: tuple
    crop_level: int


SEASONS = {
    1: Season("#97c064", "#6a9c50", "#4f8a6c", "#bfe3f2", "#fffaf0", ("#fffbe8", "#fbe774", "#f7c0d4"),
              nature.NEEDLE, (nature.LEAF, nature.LEAF, nature.LEAF, nature.BLOSSOM), 1),
    2: Season("#c2bb68", "#a08c48", "#a8683e", "#fbe0b4", "#ffeec0", ("#f4e8c4", "#e0602c", "#f2c53c"),
              nature.NEEDLE, (nature.MAPLE, nature.GINKGO, nature.MAPLE, nature.LEAF), 3),
    3: Season("#e9f0f6", "#c4d3e0", "#7f98b4", "#d4e0ee", "#ffffff", ("#ffffff", "#c9d8e8"),
              SNOWY_NEEDLE, (FROSTED,), 0),
}


def on_grid(x, y):
    """The picture's point for a place in cells, counted from the middle of the town."""
    return CENTRE_X + (y - x) * REACH_X / CELLS, CENTRE_Y - (x + y) * REACH_Y / CELLS


def to_grid(px, py):
    across, up = (px - CENTRE_X) * CELLS / REACH_X, (CENTRE_Y - py) * CELLS / REACH_Y
    return (up - across) / 2, (up + across) / 2


def river_y(x):
    """The river runs along the lower left of the town."""
    return -20.5 + 1.3 * math.sin(x * 0.26) + 0.5 * math.sin(x * 0.63 + 1)


def skyline(px):
    """Where the plain ends and the mountains begin."""
    return 92 + 78 * (abs(px - CENTRE_X) / CENTRE_X) ** 1.5


class Landscape:
    def __init__(self, season, night):
        self.season, self.night = season, night
        self.random = random.Random(7)
        self.paint = Scene(1, night).paint
        self.shapes, self.standing = [], []

    def oval(self, x, y, rx, ry, colour, opacity=1.0):
        self.shapes.append(
            f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{colour}" opacity="{opacity:.2f}"/>'
        )

    def polygon(self, points, fill, extra=""):
        self.shapes.append(f'<path d="{path_of(points)}Z" fill="{fill}" {extra}/>')

    def kit_drawing(self, size, design, seed=0):
        scene = Scene(size, self.night, seed=seed)
        design(scene)
        return scene.markup()

    def place(self, x, y, markup, scale=1.0):
        px, py = on_grid(x, y)
        self.standing.append((py, f'<g transform="translate({px:.1f} {py:.1f}) scale({KIT_SCALE * scale:.3f})">{markup}</g>'))

    def ground(self):
        season, rng = self.season, self.random
        self.polygon([(0, 0), (WIDTH, 0), (WIDTH, HEIGHT), (0, HEIGHT)], self.paint(season.forest_floor))
        corners = [on_grid(x * 19, y * 19) for x, y in ((1, 1), (1, -1), (-1, -1), (-1, 1))]
        self.polygon(corners, self.paint(season.meadow), 'filter="url(#haze)"')
        self.shapes.append('<g filter="url(#mottle)">')
        for _ in range(260):
            radius = rng.uniform(10, 42)
            shade = self.paint(tone(season.meadow, rng.choice((0.88, 0.94, 1.08))))
            self.oval(rng.uniform(0, WIDTH), rng.uniform(90, HEIGHT), radius, radius * 0.45, shade, 0.4)
        self.shapes.append("</g>")
        tufts = ""
        for _ in range(2600):
            x, y = rng.uniform(0, WIDTH), rng.uniform(90, HEIGHT)
            tufts += path_of([(x - 1, y - 1.3), (x, y), (x + 0.9, y - 1.5)])
        shade = self.paint(tone(season.meadow, 0.8))
        self.shapes.append(f'<path d="{tufts}" fill="none" stroke="{shade}" stroke-width=".5" opacity=".55"/>')
        for _ in range(110):
            x, y, colour = rng.uniform(0, WIDTH), rng.uniform(90, HEIGHT), self.paint(rng.choice(season.flowers))
            for _ in range(6):
                self.oval(x + rng.gauss(0, 5), y + rng.gauss(0, 2.2), 0.6, 0.5, colour, 0.85)

    def river(self):
        course = spread(-45, 45, 120)
        for colour, half in ((mix(c.EARTH, self.season.meadow, 0.35), 2.1), (tone(c.WATER, 1.15), 1.55), (c.WATER, 1.25), (tone(c.WATER, 0.9), 0.6)):
            near = [on_grid(x, river_y(x) - half - 0.15 * math.sin(x * 1.7 + half)) for x in course]
            far = [on_grid(x, river_y(x) + half + 0.15 * math.sin(x * 1.3 - half)) for x in reversed(course)]
            self.polygon(near + far, self.paint(colour))
        for _ in range(170):
            x = self.random.uniform(-35, 35)
            self.oval(*on_grid(x, river_y(x) + self.random.uniform(-1, 1)), self.random.uniform(2, 6), 0.35, self.paint("#ffffff"), 0.6)
        for _ in range(46):
            x = self.random.uniform(-35, 35)
            stone = self.kit_drawing(1, lambda s: nature.rock(s, 0, 0), x)
            self.place(x, river_y(x) + self.random.choice((-1.7, 1.7)), stone, self.random.uniform(0.6, 1.5))

    def highways(self):
        """Two roads that lead to the town from below; one crosses the river."""
        for points in ([(1.5, y) for y in spread(-15.3, -45, 12)], [(x, 1.5 + math.sin((x + 15) * 0.3)) for x in spread(-15.3, -45, 24)]):
            course = path_of([on_grid(*point) for point in points])
            for colour, width in ((mix(c.EARTH, self.season.meadow, 0.5), 10), (mix(c.EARTH, self.season.meadow, 0.1), 7)):
                self.shapes.append(f'<path d="{course}" fill="none" stroke="{self.paint(colour)}" stroke-width="{width}" stroke-linecap="round"/>')

        def bridge(s):
            with s.thing(turn=1):
                landmarks.arched_bridge(s, 1.1, 0.24, c.VERMILION, 0.3)

        self.place(1.5, river_y(1.5), self.kit_drawing(3, bridge), 1.9)

    def hamlet(self):
        """Farms on the lower right. Returns the places that they take."""
        taken = []
        for i, (x, y) in enumerate((x, y) for x in (-19, -21, -23) for y in (5, 7, 9, 11, -2, -4, -6)):
            if i % 9 == 3:
                self.place(x, y, self.kit_drawing(2, lambda s: farms.farmhouse(s, 2), i))
            elif self.season.crop_level and i % 10 != 7:
                self.place(x, y, self.kit_drawing(2, lambda s: farms.paddy(s, self.season.crop_level), i))
            taken.append((x, y))
        return taken

    def tree(self, colours, conifer):
        """A cheaper tree than the town's, since a forest has a thousand."""
        def design(s):
            card = s.card()
            card.oval(3, 0, 15, 6, "#12241e", 0.22)
            card.line([(0, 0), (0, 16)], nature.TRUNK, 3.4)
            crowns = ((0, 14, 13, 6), (0, 25, 10, 6), (0, 35, 6, 6), (0, 44, 3, 4)) if conifer else ((0, 25, 16, 12),)
            for crown in crowns:
                nature.foliage(card, *crown, colours, grain=4.2 if conifer else 5.4)

        return self.kit_drawing(1, design, self.random.random())

    def forest(self, taken):
        kinds = [self.tree(self.season.conifer, True) for _ in range(3)] + [self.tree(crown, False) for crown in self.season.crowns]
        self.shapes.append("<defs>" + "".join(f'<g id="tree{i}">{tree}</g>' for i, tree in enumerate(kinds)) + "</defs>")
        for _ in range(5600):
            px, py = self.random.uniform(-10, WIDTH + 10), self.random.uniform(80, HEIGHT + 20)
            x, y = to_grid(px, py)
            # Trees in front of the town keep further off, or they would stand over its edge.
            margin = max(x - 16, y - 16, -x - 17.5, -y - 17.5)
            clump = 0.55 + 0.45 * math.sin(x * 0.45 + 1) * math.sin(y * 0.4)
            on_road = (y < 0 and abs(x - 0.8) < 2) or (x < 0 and abs(y - 0.8) < 2.4)
            blocked = on_road or abs(y + 0.5 - river_y(x)) < 2.8 or any(math.dist((x + 0.6, y + 0.6), place) < 2.2 for place in taken)
            if py > skyline(px) - 4 and not blocked and self.random.random() < min(margin / 4, 1) * clump:
                conifers = math.sin(x * 0.3) + math.cos(y * 0.37) > self.random.uniform(-0.6, 1.4)
                kind = self.random.randrange(3) if conifers else self.random.randrange(3, len(kinds))
                self.place(x, y, f'<use href="#tree{kind}"/>', self.random.uniform(0.85, 1.35))

    def mountains(self):
        season = self.season
        sky = "#141e4a" if self.night else season.sky
        self.polygon([(0, 0), (WIDTH, 0), (WIDTH, 85), (0, 85)], sky)
        foothills = [(px, skyline(px) * share) for share, order in ((0.62, 1), (1.1, -1)) for px in spread(0, WIDTH, 12)[::order]]
        self.polygon(foothills, mix(self.paint(season.mountain), sky, 0.3))
        if self.night:
            stars = random.Random(3)
            for _ in range(130):
                self.oval(stars.uniform(0, WIDTH), stars.uniform(0, 60), 0.6, 0.6, "#fff8dc", stars.uniform(0.3, 1))
            self.oval(668, 22, 34, 34, "url(#glow)", 0.6)
            self.oval(668, 22, 11, 11, "#fff3c4")
        for distance, foot, height in ((0.62, 0.45, 34), (0.38, 0.68, 40), (0.12, 0.92, 44)):
            colour = mix(self.paint(season.mountain), sky, distance)
            for px in spread(-30, WIDTH + 30, 13):
                px += self.random.uniform(-35, 35)
                self.peak(px, skyline(px) * foot + 16, self.random.uniform(85, 130), height * self.random.uniform(0.8, 1.35) * skyline(px) / 100, colour)
            for px in spread(0, WIDTH, 9):
                self.shapes.append('<g filter="url(#mottle)">')
                self.oval(px + self.random.uniform(-40, 40), skyline(px) * foot + 14, 95, 9, self.paint(season.mist), 0.5)
                self.shapes.append("</g>")

    def peak(self, x, foot, half, height, colour):
        profile = [(x + u * half, foot - height * (1 - abs(u) ** 1.25) ** 1.5 + self.random.uniform(-1.5, 1.5)) for u in spread(-1, 1, 19)]
        skirt = [(x + half * 0.5, foot + 10), (x - half * 0.5, foot + 10)]
        self.polygon(profile + skirt, colour)
        ridge = [(x + self.random.uniform(-5, 9) + t * 14, foot + 10 - (height + 10) * (1 - t)) for t in spread(1, 0.15, 6)]
        self.polygon(profile[9:] + skirt[:1] + ridge, tone(colour, 0.87))

    def markup(self):
        self.ground()
        self.highways()
        self.river()
        self.mountains()
        self.forest(self.hamlet())
        filters = "".join(
            f'<filter id="{name}" x="-30%" y="-150%" width="160%" height="400%"><feGaussianBlur stdDeviation="{blur}"/></filter>'
            for name, blur in (("haze", 16), ("mottle", 5))
        )
        standing = [markup for _, markup in sorted(self.standing, key=lambda thing: thing[0])]
        return f"<defs>{DEFINITIONS}{filters}</defs>" + "\n".join(self.shapes + standing)


def svg(width, height, view, body):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}" '
        f'preserveAspectRatio="none">{body}</svg>\n'
    )


def icon(season, night=False, flakes=None):
    """A miniature of a landscape, with petals or snow over it for an effect."""
    land = Landscape(season, night)
    land.polygon([(0, 0), (120, 0), (120, 90), (0, 90)], "#22306a" if night else season.sky)
    for x, height, distance in ((92, 36, 0.45), (34, 32, 0.15)):
        land.peak(x, 44, 58, height, land.paint(mix(season.mountain, season.sky, distance)))
    land.oval(60, 88, 130, 45, land.paint(season.meadow))
    trees = ((20, 66, season.conifer, True), (102, 64, season.conifer, True), (78, 74, season.crowns[0], False), (44, 82, season.crowns[-1], False))
    for x, y, colours, conifer in trees:
        land.shapes.append(f'<g transform="translate({x} {y}) scale(.85)">{land.tree(colours, conifer)}</g>')
    for _ in range(46 if flakes else 0):
        land.oval(land.random.uniform(3, 117), land.random.uniform(3, 87), 2.1, 1.6, flakes, land.random.uniform(0.7, 1))
    frame = '<rect x="1" y="1" width="118" height="88" fill="none" stroke="#d9b455" stroke-width="2"/>'
    return svg(120, 90, "0 0 120 90", "".join(land.shapes) + frame)


def main(output):
    def write(name, text):
        (output / name).parent.mkdir(parents=True, exist_ok=True)
        (output / name).write_text(text, encoding="utf-8")

    for number, season in SEASONS.items():
        for cell, night in enumerate((False, True)):
            write(f"bg{number}/{cell}.svg", svg(2048, 1024, f"0 0 {WIDTH} {HEIGHT}", Landscape(season, night).markup()))
        write(f"icons/icon_bg_{number:04}.svg", icon(season))
    write("icons/icon_effect_1001.svg", icon(SEASONS[1], flakes="#ffc2d6"))
    write("icons/icon_effect_2001.svg", icon(SEASONS[3], night=True, flakes="#ffffff"))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
