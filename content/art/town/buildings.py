"""Draws every sprite that BuildingParam.csv names, into <day|night><side>/ below the given folder."""

import csv
import math
import sys
from pathlib import Path

from townkit import castles
from townkit.catalogue import BUILDINGS, JOINTS
from townkit.scene import FRAMES, Scene

TABLE = Path(__file__).resolve().parents[2] / "master" / "BuildingParam.csv"
ANIMATION_FRAMES = "abcd"


def table_rows():
    with TABLE.open(encoding="utf-8") as file:
        lines = [line for line in file if line[0] not in "#@"]
    names = [name.strip().split(":")[0] for name in lines[0].split(",")]
    return csv.DictReader(lines[1:], names, skipinitialspace=True)


def sprites():
    """Yields the name, the side, the design with its argument, and the scene's settings."""
    for row in table_rows():
        stem, side = row["sprite"][:-1], math.isqrt(int(row["cells"]))
        kind, level, variant = (int(number) for number in stem.split("_")[1:])
        if kind in JOINTS:
            yield row["sprite"], side, JOINTS[kind], variant, {"seed": kind + variant}
            continue
        frames = ANIMATION_FRAMES if row["animation"] != "-1" else ANIMATION_FRAMES[0]
        for frame, letter in enumerate(frames):
            yield stem + letter, side, BUILDINGS[kind], level, {"seed": kind, "facing": variant, "frame": frame}
    for side in FRAMES:
        for suffix, design in (("00a", castles.staked_plot), ("00z", castles.scaffold), ("01z", castles.earthworks)):
            yield f"bd_0000_{side:04}_{suffix}", side, design, 1, {}


def main(output):
    for name, side, design, argument, settings in sprites():
        for hour in ("day", "night"):
            scene = Scene(side, night=hour == "night", **settings)
            design(scene, argument)
            folder = output / f"{hour}{side}"
            folder.mkdir(parents=True, exist_ok=True)
            (folder / f"{name}.svg").write_text(scene.svg(), encoding="utf-8")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
