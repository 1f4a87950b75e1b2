#!/usr/bin/env python3
"""Copies the nine GHS hazard pictograms (GHS01 ... GHS09) of the LaTeX package ghsystem, as
shipped by Debian's texlive-science, into data/pictograms/GHS0N.png.

The package draws each pictogram as a 720 x 720 pixel bitmap (its EPS and PDF files wrap the
same bitmap), which prints sharp at the size of a label (over 900 dpi at 2 cm).
Usage: extract_pictograms.py [--pictures FOLDER] [--out FOLDER] [--check]
"""
import argparse
import filecmp
import os
import shutil
import struct
import subprocess
import sys

# GHS code -> ghsystem picture name (ghsystem manual, table of pictograms).
PICTOGRAMS = {
    "GHS01": "explos",
    "GHS02": "flame",
    "GHS03": "flame-O",
    "GHS04": "bottle",
    "GHS05": "acid",
    "GHS06": "skull",
    "GHS07": "exclam",
    "GHS08": "health",
    "GHS09": "aqpol",
}
MIN_SIDE = 600  # pixels; smaller pictures would print blurred


def pictures_folder():
    try:
        files = subprocess.run(["dpkg", "-L", "texlive-science"], check=True, capture_output=True,
                               text=True).stdout.split()
    except (OSError, subprocess.CalledProcessError):
        files = []
    for path in files:
        if path.endswith("/ghsystem/pictures"):
            return path
    sys.exit("problem: ghsystem pictures not found; install texlive-science or give --pictures")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return (0, 0)
    return struct.unpack(">II", head[16:24])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--pictures")
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "..", "data", "pictograms"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    source = args.pictures or pictures_folder()
    problems = 0
    os.makedirs(args.out, exist_ok=True)
    for code, name in PICTOGRAMS.items():
        src = os.path.join(source, "ghsystem_%s.png" % name)
        dst = os.path.join(args.out, code + ".png")
        width, height = png_size(src)
        if min(width, height) < MIN_SIDE:
            print("problem: %s is %dx%d pixels" % (src, width, height))
            problems += 1
            continue
        if args.check:
            if not os.path.exists(dst) or not filecmp.cmp(src, dst, shallow=False):
                print("problem: %s differs from %s" % (dst, src))
                problems += 1
        else:
            shutil.copyfile(src, dst)
        print("%s %s %dx%d" % (code, name, width, height))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
