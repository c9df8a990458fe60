"""The commanders' portraits, small for lists and large for cards, put together from drawn parts.

A person's looks (age, skin, face shape, brows, eyes, nose, mouth, beard, scars, headgear and crest) follow from his
name, so that a commander who has several cards keeps one face on all of them; only the colours of his clan, on the
backdrop and the armour, follow the card. Soldiers wear the gear of their kind, and the materials that are no people
(rice bales, books of secrets, awakening orbs) are drawn as what they are."""
import hashlib
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from _look import GOLD, INK, Picture, admin_icon  # noqa: E402

TABLE = pathlib.Path(__file__).resolve().parents[2] / "master" / "CardParam.csv"
SIZE = 128
LARGE = 512
ADMIN_ICON = 255

# The armour and backdrop colours of each clan, by its position in the clan table; the rest cycle.
CLAN_COLOURS = [
    ("#6b6f78", "#3c3f46"), ("#b3262a", "#5e1014"), ("#2f4f9c", "#16265a"), ("#c9a227", "#6e5410"),
    ("#3d7a4a", "#1b3f24"), ("#7a3f8c", "#3c1a48"), ("#d0742a", "#6c3410"), ("#2a7f86", "#113f44"),
    ("#8c2f56", "#46122a"), ("#4a5a2a", "#252e12"), ("#a04a2a", "#501e0e"), ("#2a3a6e", "#121c3a"),
]
SKINS = [("#f6d9b8", "#e2b48c"), ("#f0cda4", "#d6a276"), ("#e4b98c", "#c48e60"), ("#f9e2c8", "#e9c29e"),
         ("#dca97a", "#b47a4c")]
# Hair by age: young, in his prime, old.
HAIR = ["#1d1614", "#2a2220", "#9a9894"]
WHITE_HAIR = "#e6e3de"
LACQUER = ("#3a3440", "#141118")
IRON = ("#8a8e98", "#3c3f46")
# The jobs' colours, by the word that names the job in a material's name.
JOB_COLOURS = {"弓": "#3d7a4a", "槍": "#b3262a", "騎馬": "#2f4f9c", "鉄砲": "#6b6f78", "忍": "#7a3f8c",
               "馬上筒": "#d0742a"}

# A few commanders are known by a feature of their own.
KNOWN = {
    "伊達政宗": {"scar": "patch", "headgear": "helmet", "crest": "crescent", "helmet": 0},
    "上杉謙信": {"headgear": "hood", "beard": 0},
    "武田信玄": {"headgear": "helmet", "crest": "horns", "helmet": 5, "beard": 4, "age": 2},
    "本多忠勝": {"headgear": "helmet", "crest": "antlers", "age": 1},
    "真田幸村": {"headgear": "helmet", "crest": "antlers", "helmet": 2, "age": 0},
    "直江兼続": {"headgear": "helmet", "crest": "word", "word": "愛"},
    "石田三成": {"headgear": "helmet", "crest": "word", "word": "大", "beard": 1},
    "加藤清正": {"headgear": "helmet", "helmet": 1, "crest": "plain", "beard": 4},
    "織田信長": {"age": 1, "headgear": "topknot", "beard": 3, "eyes": 3, "face": 3},
    "雑賀孫市": {"age": 1, "headgear": "helmet", "helmet": 3, "crest": "crow", "beard": 6, "eyes": 3, "mouth": 2},
    "豊臣秀吉": {"headgear": "eboshi", "beard": 1, "face": 3},
    "徳川家康": {"age": 1, "face": 2},
    "斎藤道三": {"headgear": "bald", "age": 2, "beard": 3},
    "太原雪斎": {"headgear": "bald", "age": 2, "beard": 0},
    "大友宗麟": {"headgear": "bald", "age": 1},
    "山本勘助": {"scar": "patch", "age": 2},
    "弥助": {"skin": ("#7a5034", "#54321e"), "headgear": "topknot", "beard": 0, "age": 0},
    "森蘭丸": {"age": 0, "beard": 0, "headgear": "topknot"},
    "足利義輝": {"headgear": "eboshi"},
}

# Emblems that history gives one man, or one family, and nobody else. A word crest is its owner's alone: 愛 直江兼続's,
# 毘 and 龍 上杉謙信's banners, 大 (大一大万大吉) 石田三成's and 風 (風林火山) 武田信玄's. Everyone else wears a plain
# crest, or his family's.
OWN_CRESTS = {"crescent": {"伊達政宗"}, "antlers": {"本多忠勝", "真田幸村"}, "crow": {"雑賀孫市"}}
WORD_OWNERS = {"愛": "直江兼続", "毘": "上杉謙信", "龍": "上杉謙信", "大": "石田三成", "風": "武田信玄"}
FAMILY_CRESTS = {"真田": "wheel"}  # the six coins of the Sanada
PLAIN_CRESTS = ["horns", "sun", "flame", "feathers", "plain"]


def commanders():
    """(icon, picture, sex, clan, name) of every commander of the table. Data lines list their cells in the order
    of the header, whatever columns the header names."""
    header, rows = None, []
    for line in TABLE.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith(("#", "@")):
            continue
        cells = [cell.strip() for cell in line.split(",")]
        if header is None:
            header = {cell.partition(":")[0].strip(): index for index, cell in enumerate(cells)}
            continue

        def cell(name, fallback="0"):
            index = header[name]
            return cells[index] if index < len(cells) and cells[index] else fallback
        rows.append((int(cell("icon")), int(cell("picture")), int(cell("sex", "1")), int(cell("clan")),
                     cell("name", "")))
    return [row for row in rows if row[0] >= 0 and row[0] % 1000 != ADMIN_ICON]


def pick(seed, what, count):
    return int.from_bytes(hashlib.sha256(f"{seed}:{what}".encode()).digest()[:4], "big") % count


def clan_colours(clan):
    return CLAN_COLOURS[clan % len(CLAN_COLOURS)]


class Looks:
    """What a person looks like, drawn once from his name and the few features he is known by."""

    def __init__(self, name, female):
        known = KNOWN.get(name, {})
        self.female = female

        def choose(what, count, weights=None):
            if what in known:
                return known[what]
            if weights is None:
                return pick(name, what, count)
            roll = pick(name, what, sum(weights))
            for index, weight in enumerate(weights):
                if roll < weight:
                    return index
                roll -= weight
            return 0
        # Ladies are drawn young or in their prime, and unscarred unless known otherwise.
        self.age = choose("age", 3, [3, 4, 2] if not female else [1, 1, 0])
        self.skin = known.get("skin", SKINS[pick(name, "skin", len(SKINS))])
        self.face = choose("face", 4)
        self.brow = choose("brow", 5)
        self.eyes = choose("eyes", 5)
        self.nose = choose("nose", 3)
        self.mouth = choose("mouth", 5)
        beards = [[6, 3, 2, 0, 0, 0, 1], [3, 2, 3, 3, 2, 0, 2], [1, 1, 2, 3, 3, 3, 1]][self.age]
        self.beard = 0 if female else choose("beard", 7, beards)
        self.scar = known.get("scar", ["", "", "", "", "", "", "", "cheek", "brow", "chin"][pick(name, "scar", 10)])
        if female and "scar" not in known:
            self.scar = ""
        kinds = ["helmet", "helmet", "helmet", "helmet", "topknot", "topknot", "topknot", "band", "hood", "eboshi",
                 "bald", "hat"]
        self.headgear = known.get("headgear", kinds[pick(name, "headgear", len(kinds))])
        if female:
            self.headgear = ["hair", "hair", "tied", "veil"][pick(name, "headgear", 4)]
        self.helmet = choose("helmet", 6)
        family = next((crest for family, crest in FAMILY_CRESTS.items() if name.startswith(family)), None)
        self.crest = known.get("crest", family or PLAIN_CRESTS[pick(name, "crest", len(PLAIN_CRESTS))])
        self.word = known.get("word", "")
        # An old man with a bare crown and a long pointed beard is the navigator's figure; he wears the full beard.
        if self.age == 2 and self.beard == 5 and self.headgear in ("topknot", "band", "bald") and "beard" not in known:
            self.beard = 4
        self.seed = name

    def emblem_fault(self, name):
        """Why this man may not wear his crest, or None: it is another man's, or another family's."""
        if self.headgear != "helmet":
            return None
        if self.crest == "word" and WORD_OWNERS.get(self.word) != name:
            return f"{name} wears the word crest {self.word!r}, which is {WORD_OWNERS.get(self.word, 'nobody')}'s"
        if name not in OWN_CRESTS.get(self.crest, {name}):
            return f"{name} wears the crest {self.crest!r} of {'、'.join(sorted(OWN_CRESTS[self.crest]))}"
        owners = [family for family, crest in FAMILY_CRESTS.items() if crest == self.crest]
        if owners and not any(name.startswith(family) for family in owners):
            return f"{name} wears the crest {self.crest!r} of the family {owners[0]}"
        return None

    def hair_colour(self):
        return HAIR[self.age]

    def beard_colour(self):
        return WHITE_HAIR if self.age == 2 and pick(self.seed, "white", 2) else HAIR[self.age]


# ---- The parts. The face is 128 units wide; the eyes sit at y 72 and the mouth at the chin less 11.

FACES = [  # outline, chin
    ("M40 62Q38 34 64 32Q90 34 88 62Q88 94 64 98Q40 94 40 62Z", 98),  # oval
    ("M38 60Q38 34 64 32Q90 34 90 60L89 84Q84 98 64 99Q44 98 39 84Z", 99),  # square jaw
    ("M37 62Q37 32 64 32Q91 32 91 62Q91 96 64 96Q37 96 37 62Z", 96),  # round
    ("M42 60Q41 30 64 30Q87 30 86 60Q86 98 64 102Q42 98 42 60Z", 102),  # long
]


def backdrop(p, clan):
    light, dark = clan_colours(clan)
    p.add("rect", width=SIZE, height=SIZE, fill=p.radial((light, dark), 'cx=".5" cy=".35" r=".8"'))
    p.circle(64, 50, 46, "#fff", opacity=.12)


def armour(p, clan, seed):
    light, dark = clan_colours(clan)
    p.path("M8 128Q12 96 40 90L64 98L88 90Q116 96 120 128Z", (light, dark), stroke=INK, stroke_width=2)
    # The laced plates of the shoulder guards.
    for row in range(3):
        y = 102 + 8 * row
        p.path(f"M{14 + 3 * row} {y}Q30 {y - 5} 42 {y + 1}", stroke=GOLD[1], stroke_width=2)
        p.path(f"M{114 - 3 * row} {y}Q98 {y - 5} 86 {y + 1}", stroke=GOLD[1], stroke_width=2)
    p.path("M52 96L64 120L76 96", (GOLD[0], GOLD[2]), stroke=INK, stroke_width=1.5)
    if pick(seed, "mon", 2):
        p.circle(64, 112, 5, "#fff", stroke=INK, stroke_width=1)


def court_dress(p, clan):
    """The stiff shoulder wings of a formal dress over a white collar."""
    light, dark = clan_colours(clan)
    p.path("M16 128L18 104Q40 94 64 100Q88 94 110 104L112 128Z", ("#f4efe4", "#cfc7b8"), stroke=INK, stroke_width=2)
    p.path("M4 100L48 92L64 128H18Z", (light, dark), stroke=INK, stroke_width=2)
    p.path("M124 100L80 92L64 128H110Z", (light, dark), stroke=INK, stroke_width=2)
    p.path("M52 96L64 118L76 96", stroke=INK, stroke_width=2)
    p.circle(26, 108, 4.5, "#fff", stroke=INK, stroke_width=1)
    p.circle(102, 108, 4.5, "#fff", stroke=INK, stroke_width=1)


def monk_robe(p, clan):
    light, dark = clan_colours(clan)
    p.path("M8 128Q12 96 40 92L64 100L88 92Q116 96 120 128Z", ("#3a3440", "#18141c"), stroke=INK, stroke_width=2)
    p.path("M30 94L96 128H74L22 100Z", (light, dark), stroke=GOLD[1], stroke_width=1.5)
    p.path("M54 96L64 112L74 96", stroke="#f4efe4", stroke_width=3)


def ears(p, looks):
    for side in (-1, 1):
        p.ellipse(64 + side * 26, 73, 5, 8, looks.skin, stroke=INK, stroke_width=1.5)


def neck(p, looks):
    """Drawn before the dress, which covers its foot."""
    _, chin = FACES[looks.face]
    p.path(f"M54 {chin - 10}L53 108H75L74 {chin - 10}Z", looks.skin[1], stroke=INK, stroke_width=1.5)


def head(p, looks):
    outline, chin = FACES[looks.face]
    p.path(outline, looks.skin, stroke=INK, stroke_width=2)
    return chin


def brows(p, looks):
    colour = [INK, INK, "#7c7a76"][looks.age]
    for side in (-1, 1):
        inner, outer = 64 + side * 5, 64 + side * 18
        kind = looks.brow
        if kind == 0:  # straight and thick
            p.path(f"M{inner} 65L{outer} 64", stroke=colour, stroke_width=3.5)
        elif kind == 1:  # fierce, rising outwards
            p.path(f"M{inner} 67L{outer} 60", stroke=colour, stroke_width=3.2)
        elif kind == 2:  # arched
            p.path(f"M{inner} 66Q{64 + side * 11} 60 {outer} 65", stroke=colour, stroke_width=2.6)
        elif kind == 3:  # bushy
            p.path(f"M{inner} 67L{inner} 63Q{64 + side * 12} 58 {outer + side} 63L{outer} 66Q{64 + side * 11} 63"
                   f" {inner} 67Z", colour, stroke=colour, stroke_width=1)
        else:  # thin, falling outwards
            p.path(f"M{inner} 63Q{64 + side * 12} 62 {outer} 67", stroke=colour, stroke_width=2)


def eyes(p, looks):
    for side in (-1, 1):
        x = 64 + side * 11
        kind = looks.eyes
        if looks.female:
            p.path(f"M{x - 5} 72Q{x} 67 {x + 5} 72Q{x} 75 {x - 5} 72Z", "#fff", stroke=INK, stroke_width=1.5)
            p.circle(x, 71.5, 2.4, INK)
            p.path(f"M{x - 5 * side} 72Q{x} 66 {x + 6 * side} 71L{x + 8 * side} 69", stroke=INK, stroke_width=2)
        elif kind == 0:  # almond
            p.path(f"M{x - 5} 72Q{x} 68 {x + 5} 72Q{x} 75 {x - 5} 72Z", "#fff", stroke=INK, stroke_width=1.5)
            p.circle(x, 72, 2, INK)
        elif kind == 1:  # narrow
            p.path(f"M{x - 5} 72Q{x} 69 {x + 5} 72", stroke=INK, stroke_width=2.4)
        elif kind == 2:  # round and wide open
            p.ellipse(x, 72, 4, 3.2, "#fff", stroke=INK, stroke_width=1.5)
            p.circle(x, 72, 2.3, INK)
            p.circle(x + 0.8, 71.2, 0.7, "#fff")
        elif kind == 3:  # fierce, the inner corner low
            p.path(f"M{x - 5 * side} 73L{x + 5 * side} 69Q{x + 4 * side} 74 {x - 5 * side} 73Z", "#fff",
                   stroke=INK, stroke_width=1.8)
            p.circle(x + side * 0.5, 71.8, 1.7, INK)
        else:  # heavy-lidded
            p.path(f"M{x - 5} 72Q{x} 70 {x + 5} 72Q{x} 75 {x - 5} 72Z", "#fff", stroke=INK, stroke_width=1.2)
            p.circle(x, 73, 1.8, INK)
            p.path(f"M{x - 5.5} 71.5Q{x} 68.5 {x + 5.5} 71.5", stroke=INK, stroke_width=3)


def nose(p, looks):
    shade = "#9a6a4a"
    if looks.nose == 0:
        p.path("M62 79Q64 82 66 79", stroke=shade, stroke_width=1.6)
    elif looks.nose == 1:
        p.path("M64 70L61.5 80Q64 82 67 80", stroke=shade, stroke_width=1.6)
    else:
        p.path("M59 80Q64 84 69 80M60 77Q58.5 79.5 60 81M68 77Q69.5 79.5 68 81", stroke=shade, stroke_width=1.6)


def mouth(p, looks, chin):
    y = chin - 11
    colour = "#9a2a22" if looks.female else INK
    kind = 0 if looks.female and looks.mouth > 1 else looks.mouth
    if kind == 0:  # calm
        p.path(f"M58 {y}Q64 {y + 1} 70 {y}", stroke=colour, stroke_width=2)
    elif kind == 1:  # a smile
        p.path(f"M56 {y - 1}Q64 {y + 5} 72 {y - 1}", stroke=colour, stroke_width=2)
    elif kind == 2:  # stern
        p.path(f"M56 {y + 2}Q64 {y - 2} 72 {y + 2}", stroke=colour, stroke_width=2.2)
    elif kind == 3:  # a battle cry
        p.path(f"M57 {y - 2}Q64 {y - 4} 71 {y - 2}Q70 {y + 6} 64 {y + 6}Q58 {y + 6} 57 {y - 2}Z", "#5a1410",
               stroke=INK, stroke_width=1.5)
        p.path(f"M58.5 {y - 1.5}H69.5", stroke="#fff", stroke_width=1.6)
    else:  # a crooked smile
        p.path(f"M57 {y + 1}Q65 {y + 3} 72 {y - 3}", stroke=colour, stroke_width=2)


def age_lines(p, looks, chin):
    if looks.age == 0 or looks.female:
        return
    shade = "#b0805c"
    p.path(f"M56 79Q53 {chin - 16} 55 {chin - 10}M72 79Q75 {chin - 16} 73 {chin - 10}", stroke=shade,
           stroke_width=1.2)
    if looks.age == 2:
        p.path("M44 70L40 68M44 74L40 75M84 70L88 68M84 74L88 75", stroke=shade, stroke_width=1.1)


def beard(p, looks, chin):
    colour = looks.beard_colour()
    y = chin - 11
    kind = looks.beard
    if kind in (1, 3):  # a thin moustache that falls away
        p.path(f"M63 {y - 4}Q56 {y - 5} 51 {y + 1}M65 {y - 4}Q72 {y - 5} 77 {y + 1}", stroke=colour,
               stroke_width=2.2)
    if kind in (2, 4, 5):  # a full moustache
        p.path(f"M50 {y - 1}Q56 {y - 8} 64 {y - 4}Q72 {y - 8} 78 {y - 1}Q72 {y - 4} 64 {y - 2}Q56 {y - 4} 50 {y - 1}Z",
               colour, stroke=INK, stroke_width=1)
    if kind == 3:  # and a tuft on the chin
        p.path(f"M60 {chin - 3}Q64 {chin + 10} 68 {chin - 3}Q64 {chin}  60 {chin - 3}Z", colour, stroke=INK,
               stroke_width=1)
    if kind == 4:  # a full beard round the jaw
        p.path(f"M39 72Q40 {chin + 2} 64 {chin + 8}Q88 {chin + 2} 89 72Q86 {chin - 8} 74 {y + 4}Q64 {y + 8} 54 {y + 4}"
               f"Q42 {chin - 8} 39 72Z", colour, stroke=INK, stroke_width=1.2)
    if kind == 5:  # a long pointed beard
        p.path(f"M52 {y + 3}Q56 {chin + 22} 64 {chin + 28}Q72 {chin + 22} 76 {y + 3}Q64 {y + 8} 52 {y + 3}Z", colour,
               stroke=INK, stroke_width=1.2)
    if kind == 6:  # side whiskers
        for side in (-1, 1):
            p.path(f"M{64 + side * 25} 66L{64 + side * 26} {chin - 14}Q{64 + side * 20} {chin - 4} {64 + side * 14}"
                   f" {chin - 6}Q{64 + side * 20} {chin - 16} {64 + side * 20} 66Z", colour, stroke=INK,
                   stroke_width=1)


def scar(p, looks):
    red = "#a8423a"
    if looks.scar == "cheek":
        p.path("M76 76L86 88M78 81L81 79M81 85L84 83", stroke=red, stroke_width=1.8)
    elif looks.scar == "brow":
        p.path("M48 60L58 82", stroke=red, stroke_width=2)
    elif looks.scar == "chin":
        p.path("M58 94L68 90", stroke=red, stroke_width=1.8)
    elif looks.scar == "patch":
        p.path("M40 62L88 66", stroke=INK, stroke_width=1.6)
        p.ellipse(75, 72, 7, 6, ("#2a2024", "#0c0808"), stroke=INK, stroke_width=1.5)


def shaved_crown(p, looks):
    """The shaved pate of a grown man, with the hair of the sides and a topknot laid forward over it."""
    hair = looks.hair_colour()
    p.path("M44 48Q52 36 64 35Q76 36 84 48", stroke="#c9d2d8", stroke_width=6, opacity=.35)
    for side in (-1, 1):
        p.path(f"M{64 + side * 26} 66Q{64 + side * 28} 44 {64 + side * 16} 36L{64 + side * 18} 50Q{64 + side * 22}"
               f" 54 {64 + side * 22} 66Z", hair, stroke=INK, stroke_width=1.2)
    p.path("M60 44Q60 30 64 24Q68 30 68 44Z", hair, stroke=INK, stroke_width=1.2)
    p.path("M60 36H68", stroke="#f4efe4", stroke_width=1.5)


def headgear(p, looks, clan):
    light, dark = clan_colours(clan)
    kind = looks.headgear
    if kind == "topknot":
        shaved_crown(p, looks)
    elif kind == "band":  # a headband over the hair, knotted at the side
        shaved_crown(p, looks)
        p.path("M38 54Q64 46 90 54L90 60Q64 52 38 60Z", ("#f4efe4", "#cfc7b8"), stroke=INK, stroke_width=1.5)
        p.circle(64, 52, 3.5, "#c0392b")
        p.path("M88 56L102 50L100 60Z", "#f4efe4", stroke=INK, stroke_width=1.2)
    elif kind == "hood":  # a monk's hood wound round the head
        p.path("M28 112Q22 40 64 26Q106 40 100 112L88 104Q92 72 88 58Q64 48 40 58Q36 72 40 104Z",
               ("#f6f2ea", "#cfc7b8"), stroke=INK, stroke_width=2)
        p.path("M40 58Q64 48 88 58", stroke="#b8b0a0", stroke_width=1.5)
    elif kind == "eboshi":  # a tall lacquered court cap
        for side in (-1, 1):
            p.path(f"M{64 + side * 26} 66Q{64 + side * 27} 48 {64 + side * 18} 42L{64 + side * 20} 56Q{64 + side * 22}"
                   f" 58 {64 + side * 22} 66Z", looks.hair_colour(), stroke=INK, stroke_width=1.2)
        p.path("M44 48Q42 14 60 4Q84 8 84 48Q64 42 44 48Z", LACQUER, stroke=INK, stroke_width=2)
        p.path("M60 6Q56 26 58 44", stroke="#5a5260", stroke_width=1.5)
        p.path("M44 48Q64 42 84 48", stroke=INK, stroke_width=2.5)
    elif kind == "bald":  # a shaven monk's head
        p.path("M46 44Q54 36 62 36", stroke="#fff", stroke_width=3, opacity=.45)
    elif kind == "hat":  # a foot soldier's flat conical hat
        p.path("M14 58Q64 18 114 58Q64 50 14 58Z", LACQUER, stroke=INK, stroke_width=2)
        p.path("M40 46Q64 40 88 46", stroke=GOLD[2], stroke_width=1.2)
        p.circle(64, 40, 5, "#fff", stroke=INK, stroke_width=1)
        p.path("M46 60L48 74M82 60L80 74", stroke="#5a3a2a", stroke_width=1.5)
    else:
        helmet(p, looks, clan)
        crest(p, looks)


def helmet(p, looks, clan):
    light, dark = clan_colours(clan)
    shape = looks.helmet
    # The neck guard, in the clan's colour.
    p.path("M30 66Q26 84 20 92L44 86L40 64Z", (light, dark), stroke=INK, stroke_width=2)
    p.path("M98 66Q102 84 108 92L84 86L88 64Z", (light, dark), stroke=INK, stroke_width=2)
    if shape == 0:  # a ridged bowl
        p.path("M32 62Q32 26 64 24Q96 26 96 62Z", LACQUER, stroke=INK, stroke_width=2)
        for x in (44, 54, 64, 74, 84):
            p.path(f"M{x} 26Q{64 + (x - 64) * 1.3:.0f} 44 {64 + (x - 64) * 1.5:.0f} 60", stroke=GOLD[2],
                   stroke_width=1.2)
    elif shape == 1:  # a tall court cap
        p.path("M36 62Q34 30 50 12Q66 4 76 18Q92 34 92 62Z", LACQUER, stroke=INK, stroke_width=2)
        p.path("M50 14Q64 22 76 18", stroke=GOLD[1], stroke_width=1.5)
    elif shape == 2:  # a round head-shaped helmet of bare iron
        p.path("M30 62Q30 22 64 20Q98 22 98 62Z", IRON, stroke=INK, stroke_width=2)
        p.path("M36 44Q64 36 92 44", stroke="#cfd3da", stroke_width=1.5)
    elif shape == 3:  # a peaked helmet with a tail
        p.path("M32 62Q30 30 64 16Q98 30 96 62Z", LACQUER, stroke=INK, stroke_width=2)
        p.path("M96 40Q116 36 122 20Q110 32 96 32Z", (light, dark), stroke=INK, stroke_width=1.5)
    elif shape == 4:  # a helmet lacquered in the clan's colour with wide flaring flaps
        p.path("M32 62Q32 24 64 22Q96 24 96 62Z", (light, dark), stroke=INK, stroke_width=2)
        p.path("M34 56L14 48L22 66Z", (light, dark), stroke=INK, stroke_width=1.5)
        p.path("M94 56L114 48L106 66Z", (light, dark), stroke=INK, stroke_width=1.5)
    else:  # a helmet with a white yak-hair mane
        p.path("M24 96Q14 50 40 30Q64 18 88 30Q114 50 104 96L94 70Q90 40 64 36Q38 40 34 70Z",
               ("#f6f2ea", "#c8c0b0"), stroke=INK, stroke_width=1.5)
        p.path("M32 62Q32 28 64 26Q96 28 96 62Z", LACQUER, stroke=INK, stroke_width=2)
    p.path("M30 62Q64 54 98 62L98 66Q64 58 30 66Z", (GOLD[0], GOLD[2]), stroke=INK, stroke_width=1.5)


def crest(p, looks):
    gold = (GOLD[0], GOLD[1], GOLD[2])
    kind = looks.crest
    if kind == "crescent":
        p.path("M28 18Q64 56 100 18Q64 42 28 18Z", gold, stroke=INK, stroke_width=1.5)
    elif kind == "horns":  # stag-beetle horns
        p.path("M60 48Q40 30 38 6Q48 26 62 40Z", gold, stroke=INK, stroke_width=1.5)
        p.path("M68 48Q88 30 90 6Q80 26 66 40Z", gold, stroke=INK, stroke_width=1.5)
    elif kind == "sun":
        p.circle(64, 30, 13, ("#ff6a4a", "#b3261a"), stroke=GOLD[1], stroke_width=3)
    elif kind == "antlers":
        for side in (-1, 1):
            x = 64 + side * 10
            p.path(f"M{x} 44L{x + side * 14} 10M{x + side * 6} 30L{x + side * 22} 22M{x + side * 10} 20L{x + side * 4} 6",
                   stroke="#6a4a2a", stroke_width=3.5)
    elif kind == "crow":  # the three-legged crow of the Saika, black on a gold sun
        p.circle(64, 30, 14, gold, stroke=INK, stroke_width=1.5)
        p.path("M50 30Q56 21 65 23L75 18L71 25Q78 28 77 35L69 33L66 40H63L62 34L57 37Z", INK)
        p.path("M61 37L59 44M64 38V45M67 37L69 44", stroke=INK, stroke_width=1.5)
    elif kind == "word":  # a character on a plate
        p.path("M52 14H76V44H52Z", gold, stroke=INK, stroke_width=1.5)
        p.brush(looks.word, 64, 36, 18, INK)
    elif kind == "flame":
        p.path("M64 48Q48 34 58 14Q60 26 66 22Q62 10 70 4Q84 24 72 40Q80 36 78 28Q86 42 64 48Z", gold,
               stroke=INK, stroke_width=1.5)
    elif kind == "wheel":  # a round crest of six coins
        p.circle(64, 32, 14, gold, stroke=INK, stroke_width=1.5)
        for index in range(6):
            angle = index * 60
            p.add("circle", cx=64, cy=24, r=3, fill=INK, transform=f"rotate({angle} 64 32)")
    elif kind == "feathers":  # a spray of pheasant feathers
        for angle in (-30, -10, 10, 30):
            p.path("M64 48Q60 26 64 4Q68 26 64 48Z", ("#d9ae52", "#6a4a2a"), stroke=INK, stroke_width=1,
                   transform=f"rotate({angle} 64 48)")


def female_hair(p, looks, clan, back):
    """The long hair of a lady behind her face (back) or over her brow; tied up, or under a veil."""
    light, _ = clan_colours(clan)
    dark = ("#2a2024", "#0c0808")
    style = looks.headgear
    if back:
        if style == "veil":
            p.path("M26 118Q20 40 64 28Q108 40 102 118L90 110Q92 70 88 60Q64 50 40 60Q36 70 38 110Z",
                   (light, "#201818"), stroke=INK, stroke_width=2, opacity=.92)
        elif style == "hair":
            p.path("M36 70Q30 28 64 26Q98 28 92 70L98 116L84 110L86 70Z", dark, stroke=INK, stroke_width=1.5)
            p.path("M42 70L30 116L44 110L40 70Z", dark, stroke=INK, stroke_width=1.5)
        return
    if style == "veil":
        p.path("M40 60Q64 50 88 60", stroke=GOLD[1], stroke_width=2)
        return
    p.path("M38 68Q32 28 64 26Q96 28 90 68Q86 44 64 44Q42 44 38 68Z", dark, stroke=INK, stroke_width=2)
    if style == "tied":  # tied high, with a white band
        p.ellipse(64, 20, 14, 9, dark, stroke=INK, stroke_width=2)
        p.path("M42 50Q64 42 86 50", stroke="#f4efe4", stroke_width=4)
        p.path("M86 50L100 58M86 50L98 42", stroke="#f4efe4", stroke_width=3)
    else:
        p.ellipse(64, 22, 18, 12, dark, stroke=INK, stroke_width=2)
        p.path("M74 18L100 6", stroke=GOLD[1], stroke_width=2.5)
        if pick(looks.seed, "kanzashi", 2):
            p.circle(100, 6, 4, light, stroke=GOLD[1])
        else:
            p.blossom(100, 8, 6, light, GOLD[0])


def frame(p):
    p.add("rect", x=1, y=1, width=SIZE - 2, height=SIZE - 2, fill="none", stroke=INK, stroke_width=2)
    return p


def portrait(sex, clan, name):
    p = Picture(SIZE, SIZE)
    backdrop(p, clan)
    looks = Looks(name, sex == 2)
    if looks.female:
        female_hair(p, looks, clan, back=True)
    neck(p, looks)
    if looks.female:
        armour(p, clan, name) if looks.headgear == "tied" else court_dress(p, clan)
    elif looks.headgear in ("hood", "bald"):
        monk_robe(p, clan)
    elif looks.headgear in ("topknot", "eboshi") and pick(name, "dress", 2):
        court_dress(p, clan)
    else:
        armour(p, clan, name)
    if looks.headgear in ("topknot", "band", "eboshi", "bald") or looks.female:
        ears(p, looks)
    chin = head(p, looks)
    age_lines(p, looks, chin)
    brows(p, looks)
    eyes(p, looks)
    nose(p, looks)
    beard(p, looks, chin)
    mouth(p, looks, chin)
    scar(p, looks)
    if looks.female:
        female_hair(p, looks, clan, back=False)
    else:
        headgear(p, looks, clan)
    return frame(p)


# ---- What is no person.

def rice_bale(p, grade):
    """The rice bale mascot, in straw, silver or gold."""
    straw = [("#e8cf8a", "#b8963e"), ("#e4e8ee", "#8a929e"), (GOLD[0], GOLD[2])][grade]
    p.add("rect", width=SIZE, height=SIZE, fill=p.radial(("#6a8a4a", "#2a3a1e"), 'cx=".5" cy=".4" r=".8"'))
    p.ellipse(64, 72, 44, 38, straw, stroke=INK, stroke_width=2.5)
    for x in (38, 90):
        p.path(f"M{x} 38Q{x + (6 if x < 64 else -6)} 72 {x} 106", stroke=INK, stroke_width=3)
    for y in (56, 88):
        p.path(f"M24 {y}Q64 {y + 6} 104 {y}", stroke=straw[1], stroke_width=2)
    p.ellipse(52, 70, 4, 5, INK)
    p.ellipse(76, 70, 4, 5, INK)
    p.path("M56 84Q64 92 72 84", stroke=INK, stroke_width=2.5)
    p.circle(44, 80, 4, "#e88a7a", opacity=.6)
    p.circle(84, 80, 4, "#e88a7a", opacity=.6)


def book(p, colour, word):
    """A bound book of secrets on a desk of light, with the job's colour on its cover."""
    p.add("rect", width=SIZE, height=SIZE, fill=p.radial(("#5a4a7a", "#1e1830"), 'cx=".5" cy=".4" r=".8"'))
    p.circle(64, 64, 48, "#fff", opacity=.12)
    p.path("M30 22H94Q100 22 100 28V104Q100 110 94 110H30Z", (colour, "#1a1418"), stroke=INK, stroke_width=2.5)
    p.path("M30 22V110", stroke=GOLD[1], stroke_width=4)
    for y in (34, 54, 74, 94):
        p.path(f"M30 {y}H38", stroke="#f4efe4", stroke_width=2)
    p.add("rect", x=58, y=32, width=30, height=58, fill="#f4efe4", stroke=INK, stroke_width=1.5)
    p.brush(word, 73, 70, 24, INK)


def orb(p, colour):
    """An awakening orb in the job's colour."""
    p.add("rect", width=SIZE, height=SIZE, fill=p.radial(("#3a3050", "#100c18"), 'cx=".5" cy=".45" r=".8"'))
    p.circle(64, 64, 50, colour, opacity=.25)
    p.circle(64, 64, 36, p.radial(("#ffffff", colour, "#100c18"), 'cx=".35" cy=".3" r=".9"'), stroke=GOLD[1],
             stroke_width=3)
    p.ellipse(52, 50, 10, 6, "#fff", opacity=.6)
    p.path("M40 104H88L80 114H48Z", (GOLD[0], GOLD[2]), stroke=INK, stroke_width=1.5)


def soldier(sex, clan, name):
    """A foot soldier or a mounted warrior: the gear of the kind, on a face of its own."""
    p = Picture(SIZE, SIZE)
    backdrop(p, clan)
    looks = Looks(name, False)
    looks.scar = ""
    neck(p, looks)
    if "足軽" in name or "筒兵" in name:
        looks.headgear = "hat"
    elif "忍" in name:
        looks.headgear = "ninja"
    else:
        looks.headgear, looks.helmet = "helmet", 2 if "頭" in name else 0
        looks.crest = "sun" if "母衣" in name else "feathers" if "頭" in name else "horns"
    armour(p, clan, name)
    chin = head(p, looks)
    brows(p, looks)
    eyes(p, looks)
    if looks.headgear == "ninja":
        p.path("M36 76Q64 70 92 76L90 98Q64 108 38 98Z", ("#2a2430", "#0c0a10"), stroke=INK, stroke_width=1.5)
        p.path("M34 66Q30 28 64 26Q98 28 94 66Q64 58 34 66Z", ("#2a2430", "#0c0a10"), stroke=INK, stroke_width=2)
    else:
        nose(p, looks)
        beard(p, looks, chin)
        mouth(p, looks, chin)
        headgear(p, looks, clan)
    return frame(p)


def picture_of(sex, clan, name):
    if "米俵丸" in name:
        p = Picture(SIZE, SIZE)
        rice_bale(p, 2 if name.startswith("金") else 1 if name.startswith("銀") else 0)
        return frame(p)
    if name.endswith("書"):
        p = Picture(SIZE, SIZE)
        job = next((word for word in JOB_COLOURS if name.startswith(word)), None)
        book(p, JOB_COLOURS.get(job, "#8c2f56"), name[0])
        return frame(p)
    if name.endswith("覚醒玉"):
        p = Picture(SIZE, SIZE)
        job = next((word for word in JOB_COLOURS if name.startswith(word)), None)
        orb(p, JOB_COLOURS.get(job, "#c9a227"))
        return frame(p)
    if any(word in name for word in ("足軽", "組頭", "武者", "忍", "筒兵", "筒頭")) and len(name) <= 4:
        return soldier(sex, clan, name)
    return portrait(sex, clan, name)


def main():
    out = pathlib.Path(sys.argv[1])
    pictures = {f"small/face_{ADMIN_ICON}": admin_icon(SIZE)}
    faults = sorted({fault for _, _, sex, _, name in commanders() if (fault := Looks(name, sex == 2).emblem_fault(name))})
    if faults:
        sys.exit("A commander wears an emblem that history gives another:\n" + "\n".join(faults))
    for icon, picture, sex, clan, name in commanders():
        drawn = picture_of(sex, clan, name)
        pictures[f"small/face_{icon}"] = drawn
        if picture > 0:
            pictures[f"large/LargeGeneral_{picture}"] = drawn
    for name, picture in pictures.items():
        svg = picture.svg()
        if name.startswith("large/"):
            svg = svg.replace(f'width="{SIZE}" height="{SIZE}"',
                              f'width="{LARGE}" height="{LARGE}" viewBox="0 0 {SIZE} {SIZE}"', 1)
        file = out / f"{name}.svg"
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(svg, encoding="utf-8")


main()
