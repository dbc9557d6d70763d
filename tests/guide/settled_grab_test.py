#!/usr/bin/env python3
"""settled-grab.py takes its picture only once the windows stopped changing,
and a blinking text cursor always in the same phase.

A small X client shows a window with a one-pixel bar that blinks like a text
cursor, or a square that blinks; after a given number of blinks it stops and
marks the window with a red square. A picture holding the mark was taken
after the blinking ended; one without it was taken during it.

Usage: settled_grab_test.py SOURCE_DIR WORK_DIR
"""
import ctypes
import os
import subprocess
import sys
import time
import unittest

SOURCE, WORK = sys.argv[1], sys.argv[2]
GRAB = os.path.join(SOURCE, "scripts", "settled-grab.py")

CLIENT = r'''
import ctypes, sys, time
mode, blinks = sys.argv[1], int(sys.argv[2])
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XCreateGC.restype = ctypes.c_void_p
x.XCreateGC.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_void_p]
x.XSetForeground.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_ulong]
x.XFillRectangle.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                             ctypes.c_uint, ctypes.c_uint]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
d = x.XOpenDisplay(None)
w = x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 60, 80, 200, 100, 0, 0, 0xFFFFFF)
x.XMapWindow(d, w)
if mode == "two":  # a second, narrower window below the first, a gap between
    x.XMapWindow(d, x.XCreateSimpleWindow(d, x.XDefaultRootWindow(d), 60, 190, 50, 30, 0, 0, 0x0000FF))
gc = x.XCreateGC(d, w, 0, None)
# "cursor": a text cursor, 1 x 14 pixels; "square": 8 x 8 pixels.
width, height = (1, 14) if mode == "cursor" else (8, 8)
def draw(shown, marked):
    x.XSetForeground(d, gc, 0xFFFFFF)
    x.XFillRectangle(d, w, gc, 0, 0, 200, 100)
    if shown:
        x.XSetForeground(d, gc, 0x000000)
        x.XFillRectangle(d, w, gc, 50, 40, width, height)
    if marked:
        x.XSetForeground(d, gc, 0xFF0000)
        x.XFillRectangle(d, w, gc, 100, 40, 8, 8)
    x.XSync(d, 0)
n = 0
while blinks < 0 or n < blinks:
    draw(n % 2 == 0, False)
    n += 1
    time.sleep(1.0 if mode == "gone" else 0.5)
# Blinking over, the window shows the bar and a red mark; "gone" ends with
# the cursor hidden and no mark: that change alone.
while True:
    draw(mode != "gone", mode != "gone")
    time.sleep(0.5)
'''


def read_rgb(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True,
                          text=True).stdout.split()
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return int(size[0]), int(size[1]), pixels


def load_grabber():
    import importlib.util
    spec = importlib.util.spec_from_file_location("settled_grab", GRAB)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class WhenSettled(unittest.TestCase):
    """The rule alone, on made-up grabs of a 20 x 20 window every 0.1 s."""
    rect = (0, 0, 20, 20)

    def frame(self, box=None):
        rgb = bytearray(b"\xff" * 20 * 20 * 3)
        if box:
            x0, y0, w, h = box
            for y in range(y0, y0 + h):
                rgb[(y * 20 + x0) * 3:(y * 20 + x0 + w) * 3] = b"\x00" * w * 3
        return (self.rect, bytes(rgb))

    def history(self, frames):
        """Grabs every 0.1 s: frames is a list of (frame, seconds shown)."""
        grabs, t = [], 0.0
        for frame, seconds in frames:
            for _ in range(round(seconds * 10)):
                grabs.append((t, hash(frame), frame))
                t += 0.1
        return grabs, grabs[-1][0]

    def test_cases(self):
        g = load_grabber()
        plain = self.frame()
        cursor = self.frame((5, 3, 1, 14))
        square = self.frame((5, 3, 8, 8))
        cases = [
            ("one picture 1.5 s", [(plain, 1.6)], plain),
            ("one picture 1.4 s", [(plain, 1.4)], None),
            ("a change 1.5 s ago", [(cursor, 1.0), (plain, 1.6)], plain),
            ("a change 1 s ago", [(cursor, 1.0), (plain, 1.0)], None),
            ("a cursor that flashed once", [(plain, 0.2), (cursor, 0.5), (plain, 1.0)], None),
            ("a cursor that blinks, shown first", [(cursor, 0.5), (plain, 0.5)] * 2, cursor),
            ("a cursor that blinks, hidden first", [(plain, 0.5), (cursor, 0.5)] * 2, cursor),
            ("a square that blinks", [(plain, 0.5), (square, 0.5)] * 4, None),
            ("a cursor that blinks, a change", [(plain, 0.5), (cursor, 0.5), (plain, 0.5), (square, 0.6)],
             None),
        ]
        for name, frames, expected in cases:
            with self.subTest(name):
                grabs, now = self.history(frames)
                while len(grabs) > 1 and grabs[1][0] <= now - 1.5:
                    grabs.pop(0)
                self.assertIs(g.settled(grabs, 1.5, now), expected)


class SettledGrab(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(WORK, exist_ok=True)
        read, write = os.pipe()
        cls.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "320x240x24",
                                     "-nolisten", "tcp"], pass_fds=(write,),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        cls.env = dict(os.environ, DISPLAY=":" + number)

    @classmethod
    def tearDownClass(cls):
        cls.xvfb.kill()
        cls.xvfb.wait()

    def setUp(self):
        self.clients = []

    def tearDown(self):
        for c in self.clients:
            c.kill()
            c.wait()

    def client(self, mode, blinks):
        c = subprocess.Popen([sys.executable, "-c", CLIENT, mode, str(blinks)], env=self.env)
        self.clients.append(c)
        return c

    def grab(self, name, timeout):
        out = os.path.join(WORK, name)
        if os.path.exists(out):
            os.remove(out)
        run = subprocess.run([sys.executable, GRAB, out, "--timeout", str(timeout)], env=self.env,
                             capture_output=True, text=True)
        return run, out

    def picture(self, name, timeout=60):
        run, out = self.grab(name, timeout)
        self.assertEqual(run.returncode, 0, run.stderr)
        w, h, rgb = read_rgb(out)
        self.assertEqual((w, h), (200, 100))  # the window alone

        def pixel(px, py):
            return rgb[(py * w + px) * 3:(py * w + px) * 3 + 3]
        return out, pixel

    def test_a_picture_waits_until_the_window_stops_changing(self):
        self.client("square", 8)
        _, pixel = self.picture("settled.png")
        self.assertEqual(pixel(103, 43), b"\xff\x00\x00")  # drawn once the blinking ended
        # The pointer was moved off the window.
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env,
                               capture_output=True, text=True).stdout
        pointer = dict(line.split("=") for line in where.split())
        self.assertFalse(60 <= int(pointer["X"]) < 260 and 80 <= int(pointer["Y"]) < 180, where)

    def test_a_blinking_text_cursor_is_always_taken_shown(self):
        self.client("cursor", -1)
        pictures = []
        for n in range(3):
            out, pixel = self.picture(f"cursor-{n}.png")
            self.assertEqual(pixel(50, 45), b"\x00\x00\x00")
            with open(out, "rb") as f:
                pictures.append(f.read())
        self.assertEqual(pictures[0], pictures[1])
        self.assertEqual(pictures[0], pictures[2])

    def test_a_cursor_gone_for_good_is_no_blink(self):
        self.client("gone", 2)  # shown for a second, then hidden for good
        _, pixel = self.picture("gone.png")
        self.assertEqual(pixel(50, 45), b"\xff\xff\xff")

    def test_what_lies_beside_the_windows_is_transparent(self):
        self.client("two", 0)
        out = os.path.join(WORK, "two.png")
        if os.path.exists(out):
            os.remove(out)
        run = subprocess.run([sys.executable, GRAB, out, "--windows", "2", "--timeout", "60"], env=self.env,
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        size = subprocess.run(["identify", "-format", "%w %h", out], check=True, capture_output=True,
                              text=True).stdout
        self.assertEqual(size, "200 140")
        rgba = subprocess.run(["convert", out, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout

        def alpha(px, py):
            return rgba[(py * 200 + px) * 4 + 3]
        self.assertEqual(alpha(100, 50), 255)  # the first window
        self.assertEqual(rgba[(125 * 200 + 10) * 4:(125 * 200 + 10) * 4 + 4], b"\x00\x00\xff\xff")
        self.assertEqual(alpha(10, 105), 0)    # the gap between them
        self.assertEqual(alpha(100, 125), 0)   # beside the narrow one

    def test_anything_else_that_never_stops_changing_is_never_taken(self):
        self.client("square", -1)
        run, out = self.grab("blinking.png", 6)
        self.assertEqual(run.returncode, 1)
        self.assertIn("never stayed the same", run.stderr)
        self.assertIn("64 pixels from (50,40) to (57,47)", run.stderr)
        self.assertFalse(os.path.exists(out))
        self.assertTrue(os.path.isfile(out[:-4] + "-changing-1.png"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
