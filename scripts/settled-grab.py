#!/usr/bin/env python3
"""Saves a picture of what an X display shows once it has stopped changing.

The picture covers every window shown on the screen (a dialog and the list a
combo box dropped down are two windows side by side), cut to the smallest
rectangle holding them all. It is taken only after that rectangle's pixels
stayed exactly the same for --settle seconds, looked at every tenth of a
second. A text cursor that blinks never stays the same that long: where the
only change is a line at most 2 pixels wide that goes and comes back, the
picture is the one that shows it, so that no run catches it in the other
phase. The mouse pointer is moved off the windows first, so that nothing
under it is drawn highlighted.

Usage: settled-grab.py OUT.png [--windows N] [--settle S] [--timeout S]
       settled-grab.py --count-windows

Needs only libX11 (through ctypes); writes an 8-bit PNG with no time stamps
or other chunks that would change from one run to the next: RGB, or RGBA
where the windows do not fill their rectangle (the rest is transparent).
"""
import argparse
import ctypes
import struct
import sys
import time
import zlib

IS_VIEWABLE = 2
INPUT_OUTPUT = 1
Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong),
        ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
        ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


class Display:
    def __init__(self):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.c_ulong),
                                 ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                 ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                           ctypes.POINTER(XWindowAttributes)]
        x.XGetImage.restype = ctypes.POINTER(XImage)
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XQueryPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
            [ctypes.POINTER(ctypes.c_ulong)] * 2 + [ctypes.POINTER(ctypes.c_int)] * 4 + \
            [ctypes.POINTER(ctypes.c_uint)]
        x.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                   ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_int,
                                   ctypes.c_int]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x = x
        self.dpy = x.XOpenDisplay(None)
        if not self.dpy:
            raise SystemExit("settled-grab: cannot open the display")
        self.root = x.XDefaultRootWindow(self.dpy)
        self.size = (x.XDisplayWidth(self.dpy, 0), x.XDisplayHeight(self.dpy, 0))

    def shown_windows(self):
        """The rectangles (x, y, width, height) of the top-level windows shown."""
        root_ret, parent_ret = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        self.x.XQueryTree(self.dpy, self.root, ctypes.byref(root_ret), ctypes.byref(parent_ret),
                          ctypes.byref(children), ctypes.byref(count))
        rects = []
        for i in range(count.value):
            attrs = XWindowAttributes()
            if not self.x.XGetWindowAttributes(self.dpy, children[i], ctypes.byref(attrs)):
                continue
            if attrs.map_state == IS_VIEWABLE and attrs.class_ == INPUT_OUTPUT:
                b = attrs.border_width
                rects.append((attrs.x, attrs.y, attrs.width + 2 * b, attrs.height + 2 * b))
        if children:
            self.x.XFree(children)
        return rects

    def pointer(self):
        r, c = ctypes.c_ulong(), ctypes.c_ulong()
        rx, ry, wx, wy, m = ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_int(), ctypes.c_uint()
        self.x.XQueryPointer(self.dpy, self.root, ctypes.byref(r), ctypes.byref(c), ctypes.byref(rx),
                             ctypes.byref(ry), ctypes.byref(wx), ctypes.byref(wy), ctypes.byref(m))
        return rx.value, ry.value

    def warp(self, x, y):
        self.x.XWarpPointer(self.dpy, 0, self.root, 0, 0, 0, 0, x, y)
        self.x.XSync(self.dpy, 0)

    def grab_rgb(self, rect):
        """The rectangle's pixels as rows of 8-bit R, G, B."""
        x, y, w, h = rect
        self.x.XSync(self.dpy, 0)
        image = self.x.XGetImage(self.dpy, self.root, x, y, w, h, ALL_PLANES, Z_PIXMAP)
        if not image:
            raise SystemExit("settled-grab: the screen could not be read")
        im = image.contents
        try:
            if im.bits_per_pixel != 32 or im.byte_order != 0 or im.red_mask != 0xFF0000 \
                    or im.green_mask != 0xFF00 or im.blue_mask != 0xFF:
                raise SystemExit("settled-grab: needs a 24-bit screen (32 bits a pixel, BGRX)")
            raw = ctypes.string_at(im.data, im.bytes_per_line * h)
        finally:
            self.x.XFree(im.data)
            self.x.XFree(image)
        rgb = bytearray(w * h * 3)
        for row in range(h):
            line = raw[row * im.bytes_per_line: row * im.bytes_per_line + w * 4]
            out = memoryview(rgb)[row * w * 3:(row + 1) * w * 3]
            out[0::3] = line[2::4]
            out[1::3] = line[1::4]
            out[2::3] = line[0::4]
        return bytes(rgb)


def union(rects):
    left = min(r[0] for r in rects)
    top = min(r[1] for r in rects)
    right = max(r[0] + r[2] for r in rects)
    bottom = max(r[1] + r[3] for r in rects)
    return left, top, right - left, bottom - top


def clip(rect, size):
    x, y, w, h = rect
    left, top = max(x, 0), max(y, 0)
    right, bottom = min(x + w, size[0]), min(y + h, size[1])
    return left, top, max(right - left, 0), max(bottom - top, 0)


def inside(point, rect):
    return rect[0] <= point[0] < rect[0] + rect[2] and rect[1] <= point[1] < rect[1] + rect[3]


def park_pointer(display, rect):
    """Moves the pointer to a corner of the screen off the rectangle."""
    if not inside(display.pointer(), rect):
        return
    w, h = display.size
    for corner in ((w - 1, h - 1), (0, h - 1), (w - 1, 0), (0, 0)):
        if not inside(corner, rect):
            display.warp(*corner)
            return
    raise SystemExit("settled-grab: the windows cover the whole screen; the pointer has nowhere to go")


def png_rgb(width, height, rgb, windows=None):
    """A PNG of the pixels. With windows (rectangles in the picture's own
    coordinates), what lies outside all of them - the screen's background
    beside a dropped-down list wider than its dialog - is transparent."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    stride = width * 3
    rows = [rgb[r * stride:(r + 1) * stride] for r in range(height)]
    colour_type = 2
    if windows and any(not all(covered(windows, width, r)) for r in range(height)):
        colour_type = 6
        for r in range(height):
            row, seen = bytearray(width * 4), covered(windows, width, r)
            for x in range(width):
                if seen[x]:
                    row[x * 4:x * 4 + 4] = rows[r][x * 3:x * 3 + 3] + b"\xff"
            rows[r] = bytes(row)
    scanlines = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(scanlines, 9))
            + chunk(b"IEND", b""))


def covered(windows, width, row):
    """For each pixel of a row, whether a window covers it."""
    seen = [False] * width
    for x, y, w, h in windows:
        if y <= row < y + h:
            for c in range(max(x, 0), min(x + w, width)):
                seen[c] = True
    return seen


def save_change(out, first, second):
    """Keeps the last two pictures that differed, and says where they differ."""
    (x, y, w, h), a = first
    b = second[1]
    changed = [i // 3 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]]
    xs = [i % w for i in changed]
    ys = [i // w for i in changed]
    stem = out[:-4] if out.endswith(".png") else out
    for n, (_, rgb) in enumerate((first, second), 1):
        with open(f"{stem}-changing-{n}.png", "wb") as f:
            f.write(png_rgb(w, h, rgb))
    print(f"settled-grab: the last change: {len(changed)} pixels from ({min(xs)},{min(ys)}) to "
          f"({max(xs)},{max(ys)}); both pictures: {stem}-changing-1.png, {stem}-changing-2.png",
          file=sys.stderr)


def changed_box(first, second):
    """The smallest box (x0, y0, x1, y1) holding every pixel that differs
    between two grabs of the same rectangle."""
    (x, y, w, h), a = first
    b = second[1]
    rows = [r for r in range(h) if a[r * w * 3:(r + 1) * w * 3] != b[r * w * 3:(r + 1) * w * 3]]
    cols = [c for c in range(w) if any(a[(r * w + c) * 3:(r * w + c) * 3 + 3] != b[(r * w + c) * 3:(r * w + c) * 3 + 3]
                                       for r in rows)]
    return min(cols), min(rows), max(cols), max(rows)


def cursor_phases(first, second):
    """When two grabs differ only by a text cursor (a line at most 2 pixels
    wide and 64 high), the grab that shows it: the darker one there. Else
    None."""
    if first[0] != second[0]:
        return None
    x0, y0, x1, y1 = changed_box(first, second)
    if x1 - x0 + 1 > 2 or y1 - y0 + 1 > 64 or y1 - y0 < x1 - x0:
        return None
    w = first[0][2]

    def ink(frame):
        return sum(sum(frame[1][(r * w + x0) * 3:(r * w + x1 + 1) * 3]) for r in range(y0, y1 + 1))
    return first if ink(first) < ink(second) else second


def settled(history, settle, now):
    """The picture to keep, once the grabs of the last `settle` seconds show
    it alone, or it and the same picture without its blinking text cursor
    (the cursor seen to come, go and come back: a single flash is no blink).
    history: (time, key, frame) of each grab, oldest first."""
    if not history or now - history[0][0] < settle:
        return None
    recent = history
    keys = {h[1]: h[2] for h in recent}
    if len(keys) == 1:
        return recent[-1][2]
    if len(keys) != 2:
        return None
    changes = sum(1 for a, b in zip(recent, recent[1:]) if a[1] != b[1])
    if changes < 3:
        return None
    first, second = keys.values()
    return cursor_phases(first, second)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("out", nargs="?")
    parser.add_argument("--count-windows", action="store_true",
                        help="only print how many windows are shown")
    parser.add_argument("--windows", type=int, default=1,
                        help="how many windows must be shown (default 1)")
    parser.add_argument("--settle", type=float, default=1.5,
                        help="seconds the picture must stay the same (default 1.5)")
    parser.add_argument("--timeout", type=float, default=60.0,
                        help="give up after this many seconds (default 60)")
    args = parser.parse_args()

    display = Display()
    if args.count_windows:
        print(len(display.shown_windows()))
        return 0
    if not args.out:
        parser.error("the picture's file name is missing")
    deadline = time.monotonic() + args.timeout
    history, shown = [], 0
    while True:
        now = time.monotonic()
        rects = display.shown_windows()
        shown = len(rects)
        if shown == args.windows:
            rect = clip(union(rects), display.size)
            park_pointer(display, rect)
            windows = [(x - rect[0], y - rect[1], w, h) for x, y, w, h in rects]
            frame = (rect, display.grab_rgb(rect))
            if history and history[-1][2] == frame:
                frame = history[-1][2]
            history.append((now, hash(frame), frame))
            # One grab older than the span looked at stays: it shows how
            # long the oldest picture has been there.
            while len(history) > 1 and history[1][0] <= now - args.settle:
                history.pop(0)
            keep = settled(history, args.settle, now)
            if keep is not None:
                rect, rgb = keep
                with open(args.out, "wb") as f:
                    f.write(png_rgb(rect[2], rect[3], rgb, windows))
                return 0
        else:
            history = []
        if now > deadline:
            if shown != args.windows:
                print(f"settled-grab: {shown} windows shown, waited for {args.windows}", file=sys.stderr)
            else:
                print(f"settled-grab: the windows never stayed the same for {args.settle} s "
                      "(an animation?)", file=sys.stderr)
                previous = [h for h in history if h[1] != history[-1][1]]
                if previous and previous[-1][2][0] == history[-1][2][0]:
                    save_change(args.out, previous[-1][2], history[-1][2])
            return 1
        time.sleep(0.1)


if __name__ == "__main__":
    sys.exit(main())
