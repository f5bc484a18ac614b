#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Cuts the browser build's fonts down to the characters the game can show.

    web_fonts.py SOURCE_DIR OUT_DIR

Writes OUT_DIR/faces/ (the fonts the site preloads), OUT_DIR/licences/ (their licence texts, from
the Debian packages they come from) and OUT_DIR/stamp. The characters are printable ASCII, every
value of the string tables and every string literal in src/. Fails, naming them, when one of those
characters is in none of the faces.
"""
import glob
import json
import logging
import os
import re
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

DEJAVU = "/usr/share/fonts/truetype/dejavu"
NOTO = "/usr/share/fonts/opentype/noto"
# (file, face number in a collection, the site's name, family name expected at that number)
FACES = [
    (f"{DEJAVU}/DejaVuSans.ttf", 0, "DejaVuSans.ttf", "DejaVu Sans"),
    (f"{DEJAVU}/DejaVuSans-Bold.ttf", 0, "DejaVuSans-Bold.ttf", "DejaVu Sans"),
    (f"{DEJAVU}/DejaVuSans-Oblique.ttf", 0, "DejaVuSans-Oblique.ttf", "DejaVu Sans"),
    (f"{DEJAVU}/DejaVuSans-BoldOblique.ttf", 0, "DejaVuSans-BoldOblique.ttf", "DejaVu Sans"),
    (f"{NOTO}/NotoSansCJK-Regular.ttc", 0, "NotoSansCJKjp-Regular.otf", "Noto Sans CJK JP"),
    (f"{NOTO}/NotoSansCJK-Bold.ttc", 0, "NotoSansCJKjp-Bold.otf", "Noto Sans CJK JP"),
    (f"{NOTO}/NotoSansCJK-Regular.ttc", 2, "NotoSansCJKsc-Regular.otf", "Noto Sans CJK SC"),
    (f"{NOTO}/NotoSansCJK-Bold.ttc", 2, "NotoSansCJKsc-Bold.otf", "Noto Sans CJK SC"),
]
LICENCES = [
    ("/usr/share/doc/fonts-dejavu-core/copyright", "DejaVu-copyright.txt"),
    ("/usr/share/doc/fonts-noto-cjk/copyright", "NotoSansCJK-copyright.txt"),
]

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|.)")


def unescape(text):
    def one(m):
        e = m.group(1)
        return chr(int(e[1:], 16)) if e[0] in "uU" else ""
    return ESCAPE.sub(one, text)


def shown(c):
    """A character a label draws a glyph for (not a space or a control)."""
    return not c.isspace() and c.isprintable() and c not in "\u200b\ufeff"


def characters(source):
    """Every character the game can show, with where each was first seen (spaces included: a
    font's space is its advance)."""
    found = {chr(c): "printable ASCII" for c in range(0x20, 0x7F)}
    for table in sorted(glob.glob(os.path.join(source, "data", "*.json"))):
        with open(table, encoding="utf-8") as f:
            for item in json.load(f).get("items", []):
                for text in (item.get("key"), item.get("value")):
                    for c in text or "":
                        found.setdefault(c, os.path.relpath(table, source))
    for path in sorted(glob.glob(os.path.join(source, "src", "**", "*.[ch]*"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            code = COMMENT.sub("", f.read())
        for m in LITERAL.finditer(code):
            for c in unescape(m.group(1)):
                found.setdefault(c, os.path.relpath(path, source))
    return found


def cut(path, number, family, out, wanted):
    options = subset.Options()
    options.font_number = number
    options.hinting = False  # the renderer hints by itself
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    font = subset.load_font(path, options)
    name = font["name"].getDebugName(1)
    if name != family:
        sys.exit(f"web_fonts: face {number} of {path} is {name}, not {family}")
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    subset.save_font(font, out, options)
    return set(chr(u) for u in font.getBestCmap())


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    wanted = characters(source)
    faces = os.path.join(out, "faces")
    licences = os.path.join(out, "licences")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(faces)
    os.makedirs(licences)
    held = set()
    for path, number, name, family in FACES:
        if not os.path.exists(path):
            sys.exit(f"web_fonts: {path} is missing (scripts/setup installs its package)")
        held |= cut(path, number, family, os.path.join(faces, name), wanted)
    missing = sorted(c for c in wanted if shown(c) and c not in held)
    if missing:
        lines = [f"  U+{ord(c):04X} {c} (from {wanted[c]})" for c in missing]
        sys.exit("web_fonts: no font of the site holds these characters:\n" + "\n".join(lines))
    for path, name in LICENCES:
        shutil.copyfile(path, os.path.join(licences, name))
    with open(os.path.join(out, "stamp"), "w") as f:
        f.write(f"{len(wanted)} characters\n")


if __name__ == "__main__":
    main()
