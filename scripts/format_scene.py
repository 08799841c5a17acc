#!/usr/bin/env python3
"""Writes a scene file in the project's layout: a value that fits in 130
columns stays on one line, a longer one opens one item or field per line.
Keys keep their order. Usage: format_scene.py FILE [FILE ...] (in place)."""
import json
import sys

WIDTH = 130


def Format(value, indent=0):
    one = json.dumps(value, ensure_ascii=False)
    if len(one) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return one
    pad = " " * (indent + 1)
    if isinstance(value, list):
        items = [pad + Format(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    fields = [pad + json.dumps(k, ensure_ascii=False) + ": " + Format(v, indent + 1) for k, v in value.items()]
    return "{\n" + ",\n".join(fields) + "\n" + " " * indent + "}"


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    for path in argv[1:]:
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        with open(path, "w", encoding="utf-8") as f:
            f.write(Format(scene) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
