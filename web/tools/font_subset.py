#!/usr/bin/env python3
"""Cuts the game's font down to the characters the page can show: printable ASCII and Latin-1 (what a
player types into a field), and every character of the given text files (the sheets, the levels and
the interface's own strings).

Usage: font_subset.py FONT.ttf OUT.ttf TEXT_FILE...
"""
import sys

from fontTools import subset

# Printable ASCII and the Latin-1 letters and signs.
TYPED = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xA0, 0x100)]


def characters(paths):
    found = set(TYPED)
    for path in paths:
        with open(path, encoding="utf-8", errors="ignore") as text:
            found.update(c for c in text.read() if c.isprintable())
    return found


def main(argv):
    if len(argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    font, out, texts = argv[1], argv[2], argv[3:]
    options = subset.Options()
    options.hinting = False         # the atlas rasterises without hints
    options.legacy_kern = True      # the atlas spaces pairs from the kern table
    options.layout_features = ["kern"]
    options.name_IDs = ["*"]        # the font's licence travels with it
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(ord(c) for c in characters(texts)))
    subsetter.subset(loaded)
    subset.save_font(loaded, out, options)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
