#!/usr/bin/env python3
"""Writes the web build's copy of the game font with only the glyphs its texts can show.

The browser draws every text of the web build with the packaged font. No field of the game takes
typed text (its only text field is a read-only one of the development tools), so what it can show
is what it ships: the texts in the packed assets (localisation tables, scenes, configuration) and
the texts in the game's sources (for instance the house ad's "Install" in every language). Those
characters are kept, with whole blocks of the scripts of the localised languages (Latin with its
extensions, Cyrillic, punctuation, currency signs) so that a new translation needs no new glyph.
Outlines, hinting, kerning and every layout feature of the kept glyphs are copied unchanged, so a
kept character is drawn exactly as with the whole font.

    subset_font.py FONT OUT TEXT_DIR... --sources SOURCE_DIR...
"""
import argparse
import os
import subprocess
import sys

BLOCKS = [
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x024F),  # Latin-1, Latin Extended-A and -B
    (0x0250, 0x02FF),  # IPA and spacing modifiers
    (0x0300, 0x036F),  # combining marks
    (0x0400, 0x04FF),  # Cyrillic
    (0x1D00, 0x1DBF),  # phonetic extensions
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x2000, 0x206F),  # General Punctuation
    (0x2070, 0x209F),  # superscripts and subscripts
    (0x20A0, 0x20BF),  # currency signs
    (0xFFFD, 0xFFFD),  # the replacement character
]
# A script with any character kept keeps its whole block: the browser's hinting (FreeType's
# auto-hinter) measures each script on reference letters of the font, so a script cut to a few
# letters would be drawn a little differently.
SCRIPT_BLOCKS = [
    (0x0370, 0x03FF),  # Greek
    (0x0500, 0x052F),  # Cyrillic Supplement
    (0x0590, 0x05FF),  # Hebrew
    (0x0600, 0x06FF),  # Arabic
    (0x0750, 0x077F),  # Arabic Supplement
    (0x0E00, 0x0E7F),  # Thai
    (0x10A0, 0x10FF),  # Georgian
    (0x1F00, 0x1FFF),  # Greek Extended
    (0x2C60, 0x2C7F),  # Latin Extended-C
    (0xA720, 0xA7FF),  # Latin Extended-D
    (0xFB50, 0xFDFF),  # Arabic Presentation Forms-A
    (0xFE70, 0xFEFF),  # Arabic Presentation Forms-B
]
TEXT_ENDINGS = (".json", ".asset", ".txt")
SOURCE_ENDINGS = (".cpp", ".h")


def characters(folders, endings):
    found = set()
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in names:
                if name.endswith(endings):
                    with open(os.path.join(root, name), encoding="utf-8") as f:
                        found.update(f.read())
    return {ord(c) for c in found if ord(c) >= 0x20}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("font")
    parser.add_argument("out")
    parser.add_argument("texts", nargs="+")
    parser.add_argument("--sources", nargs="*", default=[])
    args = parser.parse_args()
    codes = characters(args.texts, TEXT_ENDINGS) | characters(args.sources, SOURCE_ENDINGS)
    for first, last in BLOCKS:
        codes.update(range(first, last + 1))
    for first, last in SCRIPT_BLOCKS:
        if any(first <= c <= last for c in codes):
            codes.update(range(first, last + 1))
    unicodes = ",".join(f"U+{c:04X}" for c in sorted(codes))
    command = ["pyftsubset", args.font, "--output-file=" + args.out, "--unicodes=" + unicodes,
               "--layout-features=*", "--legacy-kern", "--name-IDs=*", "--name-languages=*",
               "--name-legacy", "--notdef-glyph", "--notdef-outline", "--recommended-glyphs",
               "--no-prune-unicode-ranges", "--symbol-cmap", "--legacy-cmap"]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stderr)
        return result.returncode
    return 0


if __name__ == "__main__":
    sys.exit(main())
