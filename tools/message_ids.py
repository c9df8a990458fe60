#!/usr/bin/env python3
"""Writes one header of message ids for each file of content/messages.

usage: message_ids.py SOURCE_FOLDER OUTPUT_FOLDER

A header is rewritten only when its ids change, so rewording a text compiles nothing.
"""
import pathlib
import re
import sys

ENTRY = re.compile(r"(\w+)\s*(?:=\s*(\d+)\s*)?,")


def read_ids(path):
    number = -1
    for line in path.read_text(encoding="utf-8").splitlines():
        if entry := ENTRY.match(line.strip()):
            number = int(entry[2]) if entry[2] else number + 1
            yield entry[1], number


def header(path):
    ids = "".join(f"inline constexpr GameMessage::eID {name}{{{number}}};\n" for name, number in read_ids(path))
    return (f"// Generated from content/messages/{path.name}.\n#pragma once\n\n"
            "namespace tw::GameMessage {\nenum class eID : int;\n}\n\n"
            f"namespace tw::Msg {{\n{ids}}}\n")


def main(source, output):
    output.mkdir(parents=True, exist_ok=True)
    for path in sorted(source.glob("*.csv")):
        target, text = output / f"{path.stem}.h", header(path)
        if not target.exists() or target.read_text() != text:
            target.write_text(text)


if __name__ == "__main__":
    main(*map(pathlib.Path, sys.argv[1:]))
