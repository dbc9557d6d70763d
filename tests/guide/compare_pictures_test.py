#!/usr/bin/env python3
"""The screenshot comparison catches every visible change and nothing else.

Usage: compare_pictures_test.py SOURCE_DIR WORK_DIR
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import unittest

SOURCE, WORK = sys.argv[1], sys.argv[2]
spec = importlib.util.spec_from_file_location("compare_pictures",
                                              os.path.join(SOURCE, "scripts", "compare-pictures.py"))
cp = importlib.util.module_from_spec(spec)
spec.loader.exec_module(cp)

COMMITTED = os.path.join(SOURCE, "docs", "screenshots", "tarnhold.png")
# Tarnhold's picture as an older build drew it.
OLD = os.path.join(SOURCE, "tests", "guide", "tarnhold-old.png")


def encode_rgba(path, width, height, rgba):
    """Writes the pixels as an RGBA PNG, through ImageMagick, not through
    the code under test."""
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgba:-",
                    "-define", "png:color-type=6", path], input=bytes(rgba), check=True)


class ComparePictures(unittest.TestCase):
    def setUp(self):
        self.dir = os.path.join(WORK, self.id().rsplit(".", 1)[-1])
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        self.width, self.height, self.pixels = cp.read_rgba(COMMITTED)

    def variant(self, name, change=None):
        pixels = bytearray(self.pixels)
        if change:
            change(pixels)
        path = os.path.join(self.dir, name)
        encode_rgba(path, self.width, self.height, pixels)
        return path

    def compare(self, actual):
        diff = os.path.join(self.dir, "diff.png")
        return cp.compare(COMMITTED, actual, diff), diff

    def test_the_same_pixels_stored_another_way_pass(self):
        resaved = self.variant("resaved.png")
        with open(resaved, "rb") as a, open(COMMITTED, "rb") as b:
            self.assertNotEqual(a.read(), b.read())  # other bytes, other colour type
        recompressed = os.path.join(self.dir, "recompressed.png")
        subprocess.run(["convert", COMMITTED, "-define", "png:compression-level=1",
                        "-define", "png:compression-filter=0", recompressed], check=True)
        for path in (resaved, recompressed):
            message, diff = self.compare(path)
            self.assertIsNone(message, path)
            self.assertFalse(os.path.exists(diff))

    def test_a_visible_change_fails_and_is_drawn(self):
        x, y = 37, 21
        i = (y * self.width + x) * 4

        def colour(p):
            p[i] ^= 0x01  # the least visible change there is

        def alpha(p):
            p[i + 3] = 254  # transparency alone, colour kept

        def clear(p):
            p[i + 3] = 0

        for name, change in (("colour", colour), ("alpha", alpha), ("transparent", clear)):
            with self.subTest(name):
                path = self.variant(f"{name}.png", change)
                message, diff = self.compare(path)
                self.assertIsNotNone(message)
                self.assertIn(COMMITTED, message)
                self.assertIn(path, message)
                self.assertIn(" 1 pixels", message)
                self.assertIn(diff, message)
                w, h, shown = cp.read_rgba(diff)
                self.assertEqual((w, h), (self.width, self.height))
                red = [(n // 4 % w, n // 4 // w) for n in range(0, len(shown), 4)
                       if shown[n:n + 4] == b"\xff\x00\x00\xff"]
                self.assertEqual(red, [(x, y)])
                os.remove(diff)

    def test_an_old_picture_fails(self):
        message, diff = self.compare(OLD)
        self.assertIsNotNone(message)
        self.assertTrue(os.path.isfile(diff))

    def test_another_size_fails(self):
        cropped = os.path.join(self.dir, "cropped.png")
        subprocess.run(["convert", COMMITTED, "-crop", f"{self.width}x{self.height - 1}+0+0", "+repage",
                        cropped], check=True)
        message, diff = self.compare(cropped)
        self.assertIsNotNone(message)
        self.assertIn(f"sizes {self.width}x{self.height} and {self.width}x{self.height - 1}", message)
        self.assertIn(f"{self.width} pixels", message)

    def test_the_command_names_each_differing_picture_and_fails(self):
        expected = os.path.join(self.dir, "expected")
        actual = os.path.join(self.dir, "actual")
        os.makedirs(expected)
        os.makedirs(actual)
        shutil.copy(COMMITTED, os.path.join(expected, "same.png"))
        shutil.copy(COMMITTED, os.path.join(actual, "same.png"))
        shutil.copy(COMMITTED, os.path.join(expected, "changed.png"))
        shutil.copy(OLD, os.path.join(actual, "changed.png"))
        run = subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "compare-pictures.py"),
                              expected, actual, "--diff-dir", os.path.join(self.dir, "diff"),
                              "same.png", "changed.png"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertIn("same.png: the same pixels", run.stdout)
        self.assertIn(os.path.join(actual, "changed.png"), run.stdout)
        self.assertTrue(os.path.isfile(os.path.join(self.dir, "diff", "changed-diff.png")))
        self.assertFalse(os.path.exists(os.path.join(self.dir, "diff", "same-diff.png")))

        missing = subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "compare-pictures.py"),
                                  expected, actual, "--diff-dir", os.path.join(self.dir, "diff"),
                                  "gone.png"], capture_output=True, text=True)
        self.assertEqual(missing.returncode, 2)
        self.assertIn("gone.png", missing.stderr)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
