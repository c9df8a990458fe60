#!/usr/bin/env python3
"""Expands kinds.csv into the three building tables of content/master. Run it after an edit."""

import csv
from pathlib import Path

HERE = Path(__file__).resolve().parent
MASTER = HERE.parents[1] / "content" / "master"
NOTICE = "# Written by tools/town/building_tables.py from tools/town/kinds.csv; edit that file.\n"

CLASSES = (
    "Castle Store MoneyStore RiceStore Paddy Farm Tree Commerce Decoration Special Battle Meal BG "
    "StoneWall Hedge Road Watercourse Rake"
).split()
ITEMS = "Castle Store Meal Decoration Commerce Special Battle".split()
UNBUILT_CLASSES = ("Paddy", "Farm", "Tree", "Hedge", "Road", "Watercourse", "Rake", "Decoration")
WAYS_TO_OPEN = {
    "never": "はじめから城下にある",
    "mission": "依頼の報酬で開放",
    "search": "探索の報酬で開放",
    "present": "プレゼントで開放",
    "shop": "交換所で開放",
    "speciality": "特産品の獲得で開放",
}
HIDDEN, LISTED, LISTED_ONCE_OPEN = 0, 1, 2
TOUCH_SOUND, CHIME_SOUND = 1, 60
ANIMATION_FRAMES, FRAME_HOLD = "abcd", 5
# The order of the chips in a row of BuildingDirectionParam.
CHIP_COLUMNS = [*range(11), 14, 13, 12, 11, 16, 15, *range(17, 48)]

BUILDING_HEADER = """@columns 35
@ref animation BuildingAnimParam
enum:0, id, name, kana, sort, class, item, level, openLevel, display, cost, meal, commerce, productTime, \
buildTime, destroyCost, cells, cooperation, destruct, storable, connect, rotate, sprite, site:26, animation, \
sound, explanation, openExplanation, offsetX, offsetY, atlas, limit
"""


def read_kinds():
    lines = [line for line in (HERE / "kinds.csv").open(encoding="utf-8") if not line.startswith("#")]
    for row in csv.DictReader(lines, skipinitialspace=True):
        yield {key: int(value) if value.isdigit() else value for key, value in row.items()}


def building_id(kind, variant, level):
    return (kind["kind"] + (variant + 1 if kind["variants"] else 0)) * 1000 + level


def sprite_stem(kind, variant, level):
    return f"bd_{kind['kind']:04}_{level:04}_{variant:02}"


def opening(kind, variant, level):
    """The opening level, the display flag and the text that says how to open the row."""
    by_level = isinstance(kind["open"], int)
    text = f"城主レベル{kind['open']}で開放" if by_level else WAYS_TO_OPEN[kind["open"]]
    if variant > 0 or level > 1 or kind["open"] == "never":
        return -1, HIDDEN, text
    if by_level:
        return kind["open"], LISTED, text
    return -1, LISTED_ONCE_OPEN if kind["open"] in ("present", "shop") else LISTED, text


def building_row(kind, sort, variant, level):
    traits = kind["traits"].split()
    key = building_id(kind, variant, level)
    open_level, display, open_text = opening(kind, variant, level)
    cost = kind["cost"] * 3 ** (level - 1)
    output = kind["output"] * (level + 1) // 2
    is_food, movable = kind["item"] == "Meal", int("fixed" not in traits)
    site = int(kind["class"] in UNBUILT_CLASSES)
    return [
        f"eBuilding_{key // 1000:05}_{level:03}", key, kind["name"], kind["kana"], sort,
        CLASSES.index(kind["class"]), ITEMS.index(kind["item"]), level, open_level, display, cost,
        output if is_food else 0, 0 if is_food else output, kind["minutes"] * 60,
        kind["build"] * 4 ** (level - 1), cost // 5 * movable, kind["side"] ** 2, int("coop" in traits),
        movable, movable, int("joins" in traits), kind["variants"], sprite_stem(kind, variant, level) + "a",
        f"bd_0000_{kind['side']:04}_{site:02}z", key if "animated" in traits else -1,
        CHIME_SOUND if "chime" in traits else TOUCH_SOUND, kind["explanation"], open_text, 0, 0, 0,
        next((int(trait[5:]) for trait in traits if trait.startswith("limit")), 0),
    ]


def animation_row(kind, variant, level):
    key = building_id(kind, variant, level)
    frames = [cell for frame in ANIMATION_FRAMES for cell in (sprite_stem(kind, variant, level) + frame, FRAME_HOLD)]
    return [f"eBuildingAnim_{key // 1000:05}_{level:03}", key, *frames, int(kind["side"] == 1)]


def direction_row(kind, number):
    chips = [building_id(kind, chip, 1) if chip < kind["variants"] else -1 for chip in CHIP_COLUMNS]
    return [kind["name"], number, *chips]


def write(table, header, rows):
    body = "".join(", ".join(map(str, row)) + "\n" for row in rows)
    (MASTER / f"{table}.csv").write_text(NOTICE + header + body, encoding="utf-8")


def main():
    buildings, animations, directions = [], [], []
    for sort, kind in enumerate(read_kinds(), 1):
        for variant in range(max(kind["variants"], 1)):
            for level in range(1, kind["levels"] + 1):
                buildings.append(building_row(kind, sort, variant, level))
                if "animated" in kind["traits"]:
                    animations.append(animation_row(kind, variant, level))
        if kind["variants"]:
            directions.append(direction_row(kind, len(directions) + 1))

    frames = ", ".join(f"sprite{i}, hold{i}" for i in range(len(ANIMATION_FRAMES)))
    write("BuildingParam", BUILDING_HEADER, buildings)
    write("BuildingAnimParam", f"@columns 43\n@fill 2-41 -1\nenum:0, id, {frames}, random:42\n", animations)
    write("BuildingDirectionParam", "name:0, id, " + ", ".join(f"chip{c}" for c in CHIP_COLUMNS) + "\n", directions)


if __name__ == "__main__":
    main()
