#!/usr/bin/env python3
"""Fails when a source includes a layer above its own, a folder of the game above its own, or a library that is not
its layer's to use. With --pairs it prints, for each pair of game folders, how many includes go the wrong way."""
import collections
import pathlib
import re
import sys

LAYERS = ["base", "platform", "engine", "widgets", "game"]

# The folders of src/game from the bottom up. A file may include its own folder and the folders of earlier lines;
# folders on one line know nothing of each other. A file belongs to the longest folder that holds it, so
# "rules/turn" sits above "rules". A new folder of the game goes on a line here.
GAME_ORDER = [
    ["api"],                                   # the wire records
    ["master"],                                # the master tables and the types that their rows hold
    ["rules"],                                 # the battle without a scene: units, map, AI, path finding
    ["rules/turn"],                            # the turn resolver
    ["core"],                                  # the frame, the clock, assets, sound, input, the game master and the
                                               # small interfaces of the screens that it calls (core/screens)
    ["net", "data"],                           # the request queue, the player's data and its save, with the
                                               # missions and searches that it keeps (data/mission, data/search)
    ["ui"],                                    # the shared windows and lists
    ["effects"],                               # the effects runtime and the composite effects
    ["gear"],                                  # the features, each reaching those before it by what they return
    ["location"],
    ["title"],
    ["shop"],
    ["cards"],                                 # the commander screens, and the gear sale, which lists gear with the
                                               # deck editor's gear list
    ["exchange"],                              # the exchanges, which show commanders and gear as the cards do
    ["mission"],                               # the mission list of the castle hub
    ["lobby"],                                 # the battle table, the sortie selection and the raid tables
    ["search"],                                # the search expeditions' screen
    ["present"],                               # the present box of the castle hub and its receipts
    ["friends"],                               # the allies, their likes, visits and mail
    ["social"],                                # the game settings, the other menu and the rankings, which act
                                               # on players through the allies' balloon
    ["battle"],                                # the battle screen
    ["castle"],                                # the town and the castle mode, which runs the feature screens
    ["devtools"],                              # the developer tools, which the shipped client leaves out
]

# Includes that still go the wrong way, by folder pair. Each is a cycle to break; remove a pair when its last include
# is gone (the check fails on a pair that no longer occurs, so this list only shrinks).
KNOWN_REVERSED = set()

# What the server shares with the client. These know nothing of scenes or screens.
SCENE_FREE = (
    "game/api/", "game/master/", "game/rules/", "game/rules/turn/", "game/net/RequestHash",
)
BELOW_THE_SCENE = ("base/", "platform/", "messages/") + SCENE_FREE

DEVICE_LIBRARIES = re.compile(r"SDL|GLES|EGL/|AL/|curl/|ft2build|filesystem$|fstream$")
INCLUDE = re.compile(r'\s*#\s*include\s*(["<])(.+?)[">]')

RANK = {folder: rank for rank, line in enumerate(GAME_ORDER) for folder in line}


def game_folder(path):
    """The folder of the order that holds a path below src/, or None outside the game."""
    if not path.startswith("game/"):
        return None
    parts = path.split("/")[1:-1]
    for length in range(len(parts), 0, -1):
        if (folder := "/".join(parts[:length])) in RANK:
            return folder
    return parts[0] if parts else ""


def game_complaint(source, included):
    mine, theirs = game_folder(source), game_folder(included)
    for folder in (mine, theirs):
        if folder not in RANK:
            return f"the folder game/{folder} has no place in GAME_ORDER of tools/check_layers.py"
    if mine == theirs or RANK[theirs] < RANK[mine] or (mine, theirs) in KNOWN_REVERSED:
        return None
    if RANK[theirs] == RANK[mine]:
        return f"game/{mine} and game/{theirs} stand side by side and must not know each other"
    return f"game/{mine} stands below game/{theirs}"


def complaint(source, included, is_library):
    layer = source.split("/")[0]
    if is_library:
        if layer in ("base", "widgets", "game") and DEVICE_LIBRARIES.match(included):
            return "only platform and engine touch devices and files"
    elif layer == "server" or source.startswith(SCENE_FREE):
        if not included.startswith(BELOW_THE_SCENE + (("server/",) if layer == "server" else ())):
            return "the server and what it shares must not know scenes or screens"
    elif layer in LAYERS:
        allowed = LAYERS[:LAYERS.index(layer) + 1] + (["messages"] if layer == "game" else [])
        if included.split("/")[0] not in allowed:
            return f"{layer} may include only {', '.join(allowed)}"
    if not is_library and layer == "game" and included.startswith("game/"):
        return game_complaint(source, included)
    return None


def includes(root):
    for path in sorted(p for p in root.rglob("*") if p.suffix in (".h", ".cpp")):
        source = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if include := INCLUDE.match(line):
                yield source, number, include[2], include[1] == "<"


def main():
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    failed = False
    reversed_pairs = collections.Counter()
    for source, number, included, is_library in includes(root):
        if reason := complaint(source, included, is_library):
            print(f"src/{source}:{number}: includes {included}, but {reason}")
            failed = True
        mine, theirs = game_folder(source), game_folder(included)
        if not is_library and mine in RANK and theirs in RANK and mine != theirs and RANK[theirs] >= RANK[mine]:
            reversed_pairs[(mine, theirs)] += 1
    if "--pairs" in sys.argv:
        for (mine, theirs), count in sorted(reversed_pairs.items()):
            print(f"{mine} -> {theirs}: {count}")
    for pair in sorted(KNOWN_REVERSED - reversed_pairs.keys()):
        print(f"tools/check_layers.py: game/{pair[0]} no longer includes game/{pair[1]}; remove the pair from "
              "KNOWN_REVERSED")
        failed = True
    return failed


if __name__ == "__main__":
    sys.exit(main())
