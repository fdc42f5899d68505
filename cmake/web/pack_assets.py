#!/usr/bin/env python3
"""Lays out the files the web build packs into pavlette.data: the asset folders the game reads,
less what a page never opens, with the font cut to the glyphs the game's texts can show.

Left out: the ad worlds other than "default" (a page passes no command line to choose one), the
development tools' panels in a player's build (no device reaches the tools there), the art tools'
manifest, the pictures that no scene or template names, and licence texts. A left-out picture
that a packed text names stops the build, so a scene that starts using one cannot lose it.

    pack_assets.py ASSETS OUT [--release] [--sources DIR...]

OUT is rewritten only where a file changed, so an unchanged pack leaves the link alone.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys

FOLDERS = ["AdWorld", "Fonts", "Localization", "Resources", "Scenes"]
FONT = "Fonts/DejaVuSans.ttf"
LEFT_OUT = {
    "AdWorld/admob-no-fill.json", "AdWorld/flaky.json", "AdWorld/no-fill.json",
    "AdWorld/not-required.json", "AdWorld/oryxads-only.json", "AdWorld/slow.json",
    "Resources/Sprites/manifest.json",
}
UNUSED_PICTURES = ["Resources/Sprites/UI/title_logo.png", "Resources/Sprites/UI/music_mute_overlay.png",
                   "Resources/Sprites/UI/slider_fill.png"]
RELEASE_LEFT_OUT_FOLDERS = ["Resources/CheatPanels/"]
TEXT_ENDINGS = (".json", ".asset")


def wanted(relative, release):
    if "LICENSE" in os.path.basename(relative) or relative in LEFT_OUT or relative in UNUSED_PICTURES:
        return False
    return not (release and any(relative.startswith(f) for f in RELEASE_LEFT_OUT_FOLDERS))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("assets")
    parser.add_argument("out")
    parser.add_argument("--release", action="store_true")
    parser.add_argument("--sources", nargs="*", default=[])
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))

    packed = []
    for folder in FOLDERS:
        for root, _, names in os.walk(os.path.join(args.assets, folder)):
            for name in names:
                relative = os.path.relpath(os.path.join(root, name), args.assets).replace(os.sep, "/")
                if wanted(relative, args.release):
                    packed.append(relative)

    for picture in UNUSED_PICTURES:
        key = picture[len("Resources/"):-len(".png")]
        for relative in packed:
            if relative.endswith(TEXT_ENDINGS):
                with open(os.path.join(args.assets, relative), encoding="utf-8") as f:
                    if '"' + key + '"' in f.read():
                        sys.stderr.write(f"pack_assets: {relative} names {key}, which the web pack leaves out\n")
                        return 1

    written = set()
    for relative in packed:
        source = os.path.join(args.assets, relative)
        target = os.path.join(args.out, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        written.add(os.path.normpath(target))
        if relative == FONT:
            fresh = target + ".new"
            texts = [os.path.join(args.assets, f) for f in FOLDERS]
            result = subprocess.run([sys.executable, os.path.join(here, "subset_font.py"), source, fresh, *texts,
                                     "--sources", *args.sources])
            if result.returncode != 0:
                return result.returncode
            if os.path.exists(target) and filecmp.cmp(fresh, target, shallow=False):
                os.unlink(fresh)
            else:
                os.replace(fresh, target)
            continue
        if not (os.path.exists(target) and filecmp.cmp(source, target, shallow=False)):
            shutil.copyfile(source, target)

    for root, _, names in os.walk(args.out, topdown=False):
        for name in names:
            path = os.path.normpath(os.path.join(root, name))
            if path not in written:
                os.unlink(path)
        if root != args.out and not os.listdir(root):
            os.rmdir(root)
    return 0


if __name__ == "__main__":
    sys.exit(main())
