#!/usr/bin/env python3
"""Renders every level of the campaign at one moment of play into one picture.

    tools/levels/contact_sheet.py [--out FILE] [--at SECONDS] [--window WxH] [--columns N]
                                  [--game PATH] [--jobs N]

Each level is drawn offscreen by the game (kestrava --screenshot, no window needed), labelled with
its scene and theme, and the pictures are tiled by ImageMagick's montage, in level order. Defaults:
contact-sheet.png in the current folder, 2.5 s into the level, 270x480 pictures, 8 columns, the
game at build/kestrava, every core.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

# The game's own font (fonts-dejavu-core), so montage needs no font of its own.
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import generate  # noqa: E402  (the level table)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default="contact-sheet.png")
    parser.add_argument("--at", type=float, default=2.5)
    parser.add_argument("--window", default="270x480")
    parser.add_argument("--columns", type=int, default=8)
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "kestrava"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv[1:])
    if not os.access(args.game, os.X_OK):
        print(f"contact_sheet.py: no game at {args.game} (build it first or pass --game)", file=sys.stderr)
        return 1
    if not shutil.which("montage"):
        print("contact_sheet.py: ImageMagick's montage is missing (scripts/install-deps installs it)", file=sys.stderr)
        return 1
    levels = generate.read_table()
    with tempfile.TemporaryDirectory(prefix="kestrava-sheet-") as work:
        def shoot(level):
            n = level["number"]
            png = os.path.join(work, f"L_{n:02d}.png")
            data = os.path.join(work, f"data-{n}")
            os.makedirs(data)
            done = subprocess.run([args.game, "--screenshot", png, "--at", str(args.at), "--window", args.window,
                                   "--scene", f"Scenes/Levels/L_{n}", "--data-dir", data],
                                  capture_output=True, text=True, env=dict(os.environ, SDL_VIDEODRIVER="offscreen"))
            if done.returncode != 0 or not os.path.exists(png):
                raise RuntimeError(f"L_{n}: {done.stderr.strip() or 'no picture'}")
            return png, f"L_{n} {level['theme']}, {level['layout']}"

        with concurrent.futures.ThreadPoolExecutor(max(1, args.jobs)) as pool:
            try:
                shots = list(pool.map(shoot, levels))
            except RuntimeError as e:
                print(f"contact_sheet.py: {e}", file=sys.stderr)
                return 1
        command = ["montage"]
        for png, label in shots:
            command += ["-label", label, png]
        command += ["-tile", f"{args.columns}x", "-geometry", "+4+4", "-pointsize", "18", "-font", FONT, "-background", "#202020",
                    "-fill", "white", args.out]
        done = subprocess.run(command, capture_output=True, text=True)
        if done.returncode != 0:
            print(f"contact_sheet.py: montage failed: {done.stderr.strip()}", file=sys.stderr)
            return 1
    print(f"contact_sheet.py: {len(shots)} levels in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
