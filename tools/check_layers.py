#!/usr/bin/env python3
"""Fails when a source includes a layer above its own, or a library that is not its layer's to use."""
import pathlib
import re
import sys

LAYERS = ["base", "platform", "engine", "widgets", "game"]

# What the server shares with the client. These know nothing of scenes or screens.
SCENE_FREE = (
    "game/api/", "game/master/", "game/battle/model/", "game/battle/rules/", "game/net/RequestHash",
)
BELOW_THE_SCENE = ("base/", "platform/", "messages/") + SCENE_FREE

DEVICE_LIBRARIES = re.compile(r"SDL|GLES|EGL/|AL/|curl/|ft2build|filesystem$|fstream$")
INCLUDE = re.compile(r'\s*#\s*include\s*(["<])(.+?)[">]')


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
    return None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    failed = False
    for path in sorted(p for p in root.rglob("*") if p.suffix in (".h", ".cpp")):
        source = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            include = INCLUDE.match(line)
            if include and (reason := complaint(source, include[2], include[1] == "<")):
                print(f"src/{source}:{number}: includes {include[2]}, but {reason}")
                failed = True
    return failed


if __name__ == "__main__":
    sys.exit(main())
