#!/usr/bin/env python3
"""Makes the game's sprite sheets from the art's SVG sources.

Each family of sprites is a folder under the art folder (assets/art/ships/,
assets/art/icons/, ...) with one SVG file per sprite, named after the sprite.
A source's width and height are its size in design units (the 1125 x 2436
canvas), so a sheet drawn at zoom 1 holds every sprite at the size it has on
a full-size screen. A source whose root carries data-slice="L T R B" (or one
number for all four) is a nine-slice panel: those borders keep their size
when the picture stretches.

Per family the script lays the sources out on one sheet SVG, has rsvg-convert
draw it to a PNG, and writes the index beside the sheets: one line per sprite,

    name sheet.png x y width height left top right bottom

in the sheet's pixels. With --keep-svg the sheet SVGs stay beside their
PNGs, at the same size: the browser draws them itself. A family's aliases.txt gives more names to a source,
one "alias source" pair a line (the ships' older names, which saved games
keep). Before any of that it checks that every sprite the
scene file names has a source, and stops naming those that have none.

Usage: build_sheets.py ART_DIR SCENE_JSON OUT_DIR RSVG_CONVERT [--zoom Z] [--keep-svg]
"""

import json
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG_NS)
ET.register_namespace("xlink", XLINK_NS)

SHEET_WIDTH = 2048
GUTTER = 4  # transparent pixels between sprites

# The scene fields that hold sprite names: an image's own, and the pictures
# components hand to images (ships by level, island steps, icons).
SPRITE_FIELDS = {"sprite", "sprites", "shipSprites", "islandSprites", "miniature", "coin", "sandclock",
                 "shipIcon", "spriteForMenu"}
# Names the game's code gives images itself.
CODE_SPRITES = {"rect", "box"}


def RowValues(name, rows):
    """A sprite name as each table row makes it: "${art}_2" once per row's
    art. Only a row's own fields are filled in, which is all a picture's name
    needs; the game's loader does the rest of the file's templating."""
    if "${" not in name:
        return [name]
    fields = re.findall(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}", name)
    out = []
    for row in rows:
        if all(f in row for f in fields):
            made = name
            for f in fields:
                made = made.replace("${" + f + "}", str(row[f]))
            out.append(made)
    return out


def SceneSprites(scene):
    """Every sprite name the scene file names, with the first place it does.
    A name made from a table row's field stands for each row's name."""
    found = {}
    rows = [row for table in scene.get("tables", {}).values() for row in table]

    def walk(node, where):
        if isinstance(node, dict):
            for key, value in node.items():
                here = where
                if key in SPRITE_FIELDS:
                    names = value if isinstance(value, list) else [value]
                    for n in names:
                        if isinstance(n, str) and n and not n.startswith("/") and "/" not in n:
                            for each in RowValues(n, rows):
                                found.setdefault(each, where + "." + key)
                walk(value, here)
        elif isinstance(node, list):
            for item in node:
                name = item.get("name") if isinstance(item, dict) else None
                walk(item, where + "/" + name if name else where)

    walk(scene, "")
    return found


def Number(text):
    m = re.match(r"\s*([0-9.]+)", text or "")
    if not m:
        raise ValueError("needs a width and height in plain numbers")
    return float(m.group(1))


class Source:
    def __init__(self, family, path):
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.path = path
        self.family = family
        tree = ET.parse(path)
        self.root = tree.getroot()
        if self.root.tag != "{%s}svg" % SVG_NS:
            raise ValueError("%s: the root is not an SVG element" % path)
        try:
            self.width = Number(self.root.get("width"))
            self.height = Number(self.root.get("height"))
        except ValueError as e:
            raise ValueError("%s: %s" % (path, e))
        if self.width <= 0 or self.height <= 0:
            raise ValueError("%s: an empty size" % path)
        if self.root.get("viewBox") is None:
            self.root.set("viewBox", "0 0 %g %g" % (self.width, self.height))
        parts = (self.root.get("data-slice") or "0").split()
        if len(parts) == 1:
            parts = parts * 4
        if len(parts) != 4:
            raise ValueError("%s: data-slice takes one number or four" % path)
        self.slice = [float(p) for p in parts]


def Prefixed(root, prefix):
    """The source's content with its ids made unique on the sheet."""
    text = ET.tostring(root, encoding="unicode")
    ids = set(re.findall(r'\bid="([^"]+)"', text))
    for i in sorted(ids, key=len, reverse=True):
        text = re.sub(r'\bid="%s"' % re.escape(i), 'id="%s%s"' % (prefix, i), text)
        text = text.replace("url(#%s)" % i, "url(#%s%s)" % (prefix, i))
        text = re.sub(r'href="#%s"' % re.escape(i), 'href="#%s%s"' % (prefix, i), text)
    return ET.fromstring(text)


def Pack(sources, zoom):
    """Shelves, tallest first; positions in sheet pixels."""
    order = sorted(sources, key=lambda s: (-s.height, s.name))
    x = y = shelf = 0
    placed = []
    for s in order:
        w, h = int(round(s.width * zoom)), int(round(s.height * zoom))
        if w > SHEET_WIDTH:
            raise ValueError("%s: wider than a sheet (%d px)" % (s.path, w))
        if x + w > SHEET_WIDTH:
            x, y, shelf = 0, y + shelf + GUTTER, 0
        placed.append((s, x, y, w, h))
        x += w + GUTTER
        shelf = max(shelf, h)
    return placed, y + shelf


def BuildFamily(family, sources, out_dir, rsvg, zoom, keep_svg):
    placed, height = Pack(sources, zoom)
    sheet = ET.Element("{%s}svg" % SVG_NS, {"width": str(SHEET_WIDTH), "height": str(height),
                                            "viewBox": "0 0 %d %d" % (SHEET_WIDTH, height)})
    lines = []
    for s, x, y, w, h in placed:
        inner = Prefixed(s.root, s.name + "-")
        for attr in ("x", "y", "width", "height"):
            inner.attrib.pop(attr, None)
        inner.set("x", str(x))
        inner.set("y", str(y))
        inner.set("width", str(w))
        inner.set("height", str(h))
        inner.set("preserveAspectRatio", "none")
        sheet.append(inner)
        border = " ".join(str(int(round(b * zoom))) for b in s.slice)
        lines.append("%s %s.png %d %d %d %d %s" % (s.name, family, x, y, w, h, border))
    svg_path = os.path.join(out_dir, family + ".svg")
    ET.ElementTree(sheet).write(svg_path, encoding="utf-8", xml_declaration=True)
    png_path = os.path.join(out_dir, family + ".png")
    subprocess.run([rsvg, "--format", "png", "--output", png_path, svg_path], check=True)
    if not keep_svg:
        os.remove(svg_path)
    return lines


def main(argv):
    if len(argv) < 5:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    art_dir, scene_file, out_dir, rsvg = argv[1:5]
    zoom = float(argv[argv.index("--zoom") + 1]) if "--zoom" in argv else 1.0
    families = {}
    by_name = {}
    aliases = {}
    for family in sorted(os.listdir(art_dir)):
        folder = os.path.join(art_dir, family)
        if not os.path.isdir(folder):
            continue
        alias_file = os.path.join(folder, "aliases.txt")
        if os.path.exists(alias_file):
            with open(alias_file, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    words = line.split("#")[0].split()
                    if not words:
                        continue
                    if len(words) != 2:
                        print("build_sheets: %s:%d: needs an alias and a source" % (alias_file, number), file=sys.stderr)
                        return 1
                    aliases[words[0]] = (words[1], "%s:%d" % (alias_file, number))
        for f in sorted(os.listdir(folder)):
            if not f.endswith(".svg"):
                continue
            try:
                s = Source(family, os.path.join(folder, f))
            except (ValueError, ET.ParseError) as e:
                print("build_sheets: %s" % e, file=sys.stderr)
                return 1
            if s.name in by_name:
                print("build_sheets: sprite %s has two sources: %s and %s" % (s.name, by_name[s.name].path, s.path),
                      file=sys.stderr)
                return 1
            by_name[s.name] = s
            families.setdefault(family, []).append(s)

    for alias, (source, where) in aliases.items():
        if alias in by_name:
            print("build_sheets: %s: %s is a source of its own" % (where, alias), file=sys.stderr)
            return 1
        if source not in by_name:
            print("build_sheets: %s: no source %s" % (where, source), file=sys.stderr)
            return 1

    with open(scene_file, encoding="utf-8") as f:
        scene = json.load(f)
    named = SceneSprites(scene)
    for n in CODE_SPRITES:
        named.setdefault(n, "the game's code")
    missing = sorted(n for n in named if n not in by_name and n not in aliases)
    if missing:
        for n in missing:
            print("build_sheets: sprite %s (%s) has no source: add %s/<family>/%s.svg" % (n, named[n], art_dir, n),
                  file=sys.stderr)
        return 1

    os.makedirs(out_dir, exist_ok=True)
    lines = []
    for family, sources in sorted(families.items()):
        lines += BuildFamily(family, sources, out_dir, rsvg, zoom, "--keep-svg" in argv)
    rest = {line.split()[0]: line.split(None, 1)[1] for line in lines}
    for alias, (source, _) in aliases.items():
        lines.append(alias + " " + rest[source])
    index = os.path.join(out_dir, "sprites.txt")
    with open(index + ".new", "w", encoding="utf-8") as f:
        f.write("# name sheet x y width height left top right bottom\n")
        f.write("\n".join(sorted(lines)) + "\n")
    os.replace(index + ".new", index)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
