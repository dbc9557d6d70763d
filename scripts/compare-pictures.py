#!/usr/bin/env python3
"""Compares pictures pixel by pixel, transparency included.

Usage: compare-pictures.py EXPECTED_DIR ACTUAL_DIR --diff-dir DIR NAME...

Each NAME (a file name such as vorna.png) is read from both folders and the
two pictures are compared as 8-bit red, green, blue and alpha, whatever way
each file stores them (palette, grey, 16 bits, another compression): only
what a viewer would show counts. For each pair that differs it says which
picture, where the other copy is and how many pixels differ, and writes
DIR/<name>-diff.png: the expected picture faded, each differing pixel red.
Exits 1 when any pair differs, 2 when a file cannot be read.

Reads PNG through ImageMagick's convert (scripts/setup.sh installs it).
"""
import argparse
import os
import subprocess
import sys


class Unreadable(Exception):
    pass


def read_rgba(path):
    """(width, height, RGBA bytes) of a picture file."""
    if not os.path.isfile(path):
        raise Unreadable(f"{path}: no such file")
    try:
        size = subprocess.run(["identify", "-format", "%w %h\n", path], check=True,
                              capture_output=True, text=True).stdout.split("\n")[0]
        width, height = (int(v) for v in size.split())
        pixels = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], check=True,
                                capture_output=True).stdout
    except (subprocess.CalledProcessError, ValueError) as e:
        raise Unreadable(f"{path}: not a picture ImageMagick reads ({e})") from e
    if len(pixels) != width * height * 4:
        raise Unreadable(f"{path}: {len(pixels)} bytes of pixels for {width}x{height}")
    return width, height, pixels


def write_rgb(path, width, height, rgb):
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgb:-",
                    "-define", "png:exclude-chunks=date,time", path], input=bytes(rgb), check=True)


def differences(expected, actual):
    """The pixels, as (x, y), where the two pictures differ; outside one of
    them (pictures of different sizes) counts as different."""
    ew, eh, ep = expected
    aw, ah, ap = actual
    width, height = max(ew, aw), max(eh, ah)
    diff = []
    for y in range(height):
        if y < eh and y < ah and ew == aw:
            row_e = ep[y * ew * 4:(y + 1) * ew * 4]
            row_a = ap[y * aw * 4:(y + 1) * aw * 4]
            if row_e == row_a:
                continue
        for x in range(width):
            inside_e = x < ew and y < eh
            inside_a = x < aw and y < ah
            if inside_e and inside_a:
                i, j = (y * ew + x) * 4, (y * aw + x) * 4
                if ep[i:i + 4] == ap[j:j + 4]:
                    continue
            diff.append((x, y))
    return width, height, diff


def diff_picture(expected, width, height, diff):
    """The expected picture faded towards white (what stayed), red where a
    pixel differs."""
    ew, eh, ep = expected
    rgb = bytearray(b"\xff" * (width * height * 3))
    for y in range(min(eh, height)):
        for x in range(min(ew, width)):
            i = (y * ew + x) * 4
            grey = (ep[i] * 30 + ep[i + 1] * 59 + ep[i + 2] * 11) // 100
            grey = 160 + grey * 95 // 255
            o = (y * width + x) * 3
            rgb[o:o + 3] = bytes((grey, grey, grey))
    for x, y in diff:
        o = (y * width + x) * 3
        rgb[o:o + 3] = b"\xff\x00\x00"
    return rgb


def compare(expected_path, actual_path, diff_path):
    """None when the pictures match, else a message that names both files and
    the picture of the differences (written to diff_path)."""
    expected = read_rgba(expected_path)
    actual = read_rgba(actual_path)
    width, height, diff = differences(expected, actual)
    if not diff:
        return None
    os.makedirs(os.path.dirname(os.path.abspath(diff_path)), exist_ok=True)
    write_rgb(diff_path, width, height, diff_picture(expected, width, height, diff))
    xs = [p[0] for p in diff]
    ys = [p[1] for p in diff]
    sizes = ""
    if expected[:2] != actual[:2]:
        sizes = f" (sizes {expected[0]}x{expected[1]} and {actual[0]}x{actual[1]})"
    return (f"{expected_path} differs from {actual_path}: {len(diff)} pixels{sizes}, "
            f"from ({min(xs)},{min(ys)}) to ({max(xs)},{max(ys)}); "
            f"the differences in red: {diff_path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("expected_dir")
    parser.add_argument("actual_dir")
    parser.add_argument("--diff-dir", required=True)
    parser.add_argument("names", nargs="+")
    args = parser.parse_args()
    failed = False
    for name in args.names:
        stem = os.path.splitext(name)[0]
        try:
            message = compare(os.path.join(args.expected_dir, name), os.path.join(args.actual_dir, name),
                              os.path.join(args.diff_dir, f"{stem}-diff.png"))
        except Unreadable as e:
            print(f"cannot compare {name}: {e}", file=sys.stderr)
            return 2
        if message:
            print(message)
            failed = True
        else:
            print(f"{name}: the same pixels")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
