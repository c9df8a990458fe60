"""The game's palette, and the few SVG shapes that its interface is built from."""
import math
import pathlib
import sys

# Gradients run from the top down.
GOLD = ("#fbeeb4", "#d9ae52", "#a67a2c", "#e2c170")
LACQUER = ("#2a2530", "#121016")
INDIGO = ("#3d5596", "#263a70", "#1a2850")
NIGHT = ("#1f2b52", "#121933")
VERMILION = ("#ea6440", "#cc3a22", "#9c2214")
PINE = ("#4f9a68", "#2f7349", "#1e5234")
ASH = ("#77747c", "#5a5760", "#47444d")
PAPER = ("#fbf4df", "#efe1bd")
INK = "#1a120c"

# The kinds of treasure box, by the number that the server gives each: the lacquer of the box and the metal of its
# bands. The box's icon and the box that opens in the present box draw a kind alike.
IRON = ("#8c8a92", "#55535c", "#3a3840")
SILVER = ("#f0f0f6", "#b8b8c6", "#80808e")
WOOD = ("#a0683a", "#6a4020", "#4a2a12")
PURPLE = ("#9a5ab8", "#6a2f8a", "#44195c")
BLUE = ("#5a8ad8", "#2f5aa8", "#1a3a78")
TREASURE_BOXES = {
    1: (WOOD, IRON),           # iron
    2: (INDIGO, SILVER),       # silver
    3: (VERMILION, GOLD),      # gold
    4: (LACQUER, GOLD),        # gold lacquer
    5: (BLUE, GOLD),           # blue lacquer
    6: (PURPLE, GOLD),         # purple lacquer
    10: (LACQUER, VERMILION),  # the fierce battle's box
}


class Picture:
    """An SVG under construction. Attribute names take '_' for '-', and a tuple of colours is a gradient."""

    def __init__(self, width, height, border=None):
        self.width, self.height, self.border = width, height, border
        self.definitions, self.shapes = [], []

    def define(self, tag, attributes, content):
        name = f"d{len(self.definitions)}"
        self.definitions.append(f'<{tag} id="{name}" {attributes}>{content}</{tag}>')
        return f"url(#{name})"

    def gradient(self, colours, tag="linearGradient", attributes='x2="0" y2="1"'):
        stops = "".join(f'<stop offset="{i / (len(colours) - 1):.3f}" stop-color="{colour}"/>'
                        for i, colour in enumerate(colours))
        return self.define(tag, attributes, stops)

    def radial(self, colours, attributes=""):
        return self.gradient(colours, "radialGradient", attributes)

    def blur(self, radius):
        return self.define("filter", 'x="-50%" y="-50%" width="200%" height="200%"',
                           f'<feGaussianBlur stdDeviation="{radius}"/>')

    def add(self, tag, content="", **attributes):
        written = " ".join(f'{name.replace("_", "-")}="{self.gradient(value) if isinstance(value, tuple) else value}"'
                           for name, value in attributes.items())
        self.shapes.append(f"<{tag} {written}>{content}</{tag}>")
        return self

    def path(self, outline, fill="none", **attributes):
        return self.add("path", d=outline, fill=fill, stroke_linejoin="round", stroke_linecap="round", **attributes)

    def circle(self, x, y, radius, fill="none", **attributes):
        return self.add("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)

    def ellipse(self, x, y, rx, ry, fill="none", **attributes):
        return self.add("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)

    def box(self, inset, radius, fill="none", **attributes):
        """A rounded rectangle that keeps `inset` away from every edge."""
        return self.add("rect", x=inset, y=inset, width=self.width - 2 * inset, height=self.height - 2 * inset,
                        rx=radius, fill=fill, **attributes)

    def plaque(self, inset, cut, fill="none", **attributes):
        """A rectangle with its corners cut off, like a lacquer tray."""
        left, top, right, bottom = inset, inset, self.width - inset, self.height - inset
        return self.path(f"M{left + cut} {top}H{right - cut}L{right} {top + cut}V{bottom - cut}L{right - cut} {bottom}"
                         f"H{left + cut}L{left} {bottom - cut}V{top + cut}Z", fill, **attributes)

    def brush(self, text, x, y, size, fill, **attributes):
        return self.add("text", text, x=x, y=y, font_size=size, font_family="AoyagiKouzanFontT",
                        text_anchor="middle", fill=fill, **attributes)

    def corners(self):
        """The transforms that mirror a shape drawn at the top left into each corner."""
        return [f"matrix({sx} 0 0 {sy} {self.width if sx < 0 else 0} {self.height if sy < 0 else 0})"
                for sx in (1, -1) for sy in (1, -1)]

    def blossom(self, x, y, radius, fill, heart):
        for petal in range(5):
            angle = math.tau * petal / 5
            self.circle(round(x + math.sin(angle) * radius * .58, 2), round(y - math.cos(angle) * radius * .58, 2),
                        radius * .38, fill)
        return self.circle(x, y, radius * .24, heart)

    def svg(self):
        border = f' data-border="{self.border}"' if self.border else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}"{border}>'
                f'<defs>{"".join(self.definitions)}</defs>{"".join(self.shapes)}</svg>')


def admin_icon(size=128):
    """The administration's icon, which closes the commander and the gear icons: the game's mon in gold on indigo."""
    p = Picture(size, size)
    p.add("rect", width=size, height=size, fill=p.radial(("#3d5596", "#121933")))
    p.circle(size / 2, size / 2, size * .344, (GOLD[0], GOLD[2]), stroke=INK, stroke_width=2)
    p.circle(size / 2, size / 2, size * .266, "#1a2850")
    p.brush("運", size / 2, size * .625, size * .344, GOLD[0])
    return p


def write(pictures):
    """Writes pictures, by name, into the folder that the packer gave the script."""
    for name, picture in pictures.items():
        file = pathlib.Path(sys.argv[1], f"{name}.svg")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(picture.svg(), encoding="utf-8")
