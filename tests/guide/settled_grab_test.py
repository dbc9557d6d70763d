#!/usr/bin/env python3
"""settled-grab.py takes its picture only once the windows stopped changing:
never while a text cursor blinks.

A small X client shows a window with a one-pixel bar that blinks like a text
cursor; after a given number of blinks it stops blinking and marks the
window with a red square. A picture holding the square was taken after the
blinking ended; one without it was taken during it.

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
blinks = int(sys.argv[1])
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
gc = x.XCreateGC(d, w, 0, None)
def draw(bar, marked):
    x.XSetForeground(d, gc, 0xFFFFFF)
    x.XFillRectangle(d, w, gc, 0, 0, 200, 100)
    if bar:
        x.XSetForeground(d, gc, 0x000000)
        x.XFillRectangle(d, w, gc, 50, 40, 1, 14)
    if marked:
        x.XSetForeground(d, gc, 0xFF0000)
        x.XFillRectangle(d, w, gc, 100, 40, 8, 8)
    x.XSync(d, 0)
n = 0
while blinks < 0 or n < blinks:
    draw(n % 2 == 0, False)
    n += 1
    time.sleep(0.5)
while True:
    draw(True, True)
    time.sleep(0.5)
'''


def read_rgb(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True, capture_output=True,
                          text=True).stdout.split()
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    return int(size[0]), int(size[1]), pixels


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

    def client(self, blinks):
        c = subprocess.Popen([sys.executable, "-c", CLIENT, str(blinks)], env=self.env)
        self.clients.append(c)
        return c

    def grab(self, name, timeout):
        out = os.path.join(WORK, name)
        if os.path.exists(out):
            os.remove(out)
        run = subprocess.run([sys.executable, GRAB, out, "--timeout", str(timeout)], env=self.env,
                             capture_output=True, text=True)
        return run, out

    def test_the_picture_waits_until_the_cursor_stops_blinking(self):
        self.client(8)
        run, out = self.grab("settled.png", 60)
        self.assertEqual(run.returncode, 0, run.stderr)
        w, h, rgb = read_rgb(out)
        self.assertEqual((w, h), (200, 100))  # the window alone

        def pixel(px, py):
            return rgb[(py * w + px) * 3:(py * w + px) * 3 + 3]
        self.assertEqual(pixel(103, 43), b"\xff\x00\x00")  # after the blinking
        self.assertEqual(pixel(50, 45), b"\x00\x00\x00")   # the cursor, steady
        # The pointer was moved off the window.
        where = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env,
                               capture_output=True, text=True).stdout
        pointer = dict(line.split("=") for line in where.split())
        self.assertFalse(60 <= int(pointer["X"]) < 260 and 80 <= int(pointer["Y"]) < 180, where)

    def test_a_cursor_that_never_stops_blinking_is_never_taken(self):
        self.client(-1)
        run, out = self.grab("blinking.png", 6)
        self.assertEqual(run.returncode, 1)
        self.assertIn("never stayed the same", run.stderr)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
