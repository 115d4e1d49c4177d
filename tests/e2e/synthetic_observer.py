#!/usr/bin/env python3
"""A synthetic observer for the Reaction Time window: it watches the window's stimulus area on
the X server, and at a programmed delay after each stimulus appears presses Space through XTEST,
as a hand on the keyboard would.

Usage: synthetic_observer.py <window id> <ready file> <delay ms>...

It first finds the stimulus area in the window's picture: the widest stretch of one dark
colour. It then creates <ready file> (so the caller knows it may start the run) and, for each
delay, waits for the area's middle to light up, presses Space the delay later and releases it,
and waits for the area to go dark again. For each trial it prints one line: the instant it saw
the stimulus, the instant it pressed, both in milliseconds of its monotonic clock, and its own
reaction (the difference) in milliseconds. It exits 1 when a stimulus does not come or does
not go within 15 seconds."""
import ctypes
import sys
import time

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
XK_SPACE = 0x20
STIMULUS_WAIT_S = 15.0


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to those read here.
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


def load_x11():
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + [
        ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.POINTER(XImage), ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
    xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    return x11, xtst


def brightness(pixel):
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)


def find_stimulus(x11, display, window):
    """The middle of the widest stretch of one dark colour in the window, and that colour."""
    root = ctypes.c_ulong()
    x, y = ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    x11.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y), ctypes.byref(width),
                     ctypes.byref(height), ctypes.byref(border), ctypes.byref(depth))
    image = x11.XGetImage(display, window, 0, 0, width.value, height.value, ALL_PLANES, Z_PIXMAP)
    if not image:
        sys.exit("synthetic_observer.py: the window's picture could not be read")
    try:
        if image.contents.bits_per_pixel != 32:
            sys.exit("synthetic_observer.py: a screen of 32 bits a pixel is needed")
        stride = image.contents.bytes_per_line
        data = ctypes.string_at(image.contents.data, stride * image.contents.height)
        best = (0, 0, 0, 0)  # run length, row, first column, pixel
        for row in range(0, image.contents.height, 2):
            line = data[row * stride:row * stride + 4 * image.contents.width]
            pixels = [int.from_bytes(line[i:i + 4], "little") & 0xFFFFFF for i in range(0, len(line), 4)]
            start = 0
            for column in range(1, len(pixels) + 1):
                if column == len(pixels) or pixels[column] != pixels[start]:
                    if column - start > best[0] and brightness(pixels[start]) < 3 * 64:
                        best = (column - start, row, start, pixels[start])
                    start = column
        length, _, first, pixel = best
        if length < 100:
            sys.exit("synthetic_observer.py: no dark stimulus area in the window")
        # The rows the stretch covers, and their middle.
        rows = []
        for row in range(0, image.contents.height, 2):
            offset = row * stride + 4 * (first + length // 2)
            if int.from_bytes(data[offset:offset + 4], "little") & 0xFFFFFF == pixel:
                rows.append(row)
        return first + length // 2, rows[len(rows) // 2], pixel
    finally:
        x11.XDestroyImage(image)


def pixel_at(x11, display, window, x, y):
    image = x11.XGetImage(display, window, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    try:
        return x11.XGetPixel(image, 0, 0) & 0xFFFFFF
    finally:
        x11.XDestroyImage(image)


def wait_for(condition, pause_s):
    """The monotonic instant in nanoseconds at which condition() first held, or None."""
    deadline = time.monotonic() + STIMULUS_WAIT_S
    while time.monotonic() < deadline:
        if condition():
            return time.monotonic_ns()
        time.sleep(pause_s)
    return None


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    window = int(sys.argv[1], 0)
    delays_ms = [int(delay) for delay in sys.argv[3:]]
    x11, xtst = load_x11()
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("synthetic_observer.py: cannot open the display")
    x, y, dark = find_stimulus(x11, display, window)
    space = x11.XKeysymToKeycode(display, XK_SPACE)
    print(f"# stimulus area watched at {x},{y} in window {window:#x}, dark {dark:06x}", file=sys.stderr)
    open(sys.argv[2], "w").close()

    def lit():
        pixel = pixel_at(x11, display, window, x, y)
        return pixel is not None and brightness(pixel) > brightness(dark) + 60

    for trial, delay_ms in enumerate(delays_ms, 1):
        seen_ns = wait_for(lit, 0.0005)
        if seen_ns is None:
            print(f"# no stimulus {trial} within {STIMULUS_WAIT_S:.0f} s", file=sys.stderr)
            return 1
        due_ns = seen_ns + delay_ms * 1_000_000
        remaining_s = (due_ns - time.monotonic_ns()) / 1e9
        if remaining_s > 0.003:
            time.sleep(remaining_s - 0.003)
        while time.monotonic_ns() < due_ns:
            pass
        pressed_ns = time.monotonic_ns()
        xtst.XTestFakeKeyEvent(display, space, 1, 0)
        x11.XSync(display, 0)
        time.sleep(0.03)
        xtst.XTestFakeKeyEvent(display, space, 0, 0)
        x11.XSync(display, 0)
        print(f"{seen_ns / 1e6:.3f} {pressed_ns / 1e6:.3f} {(pressed_ns - seen_ns) / 1e6:.3f}", flush=True)
        if wait_for(lambda: not lit(), 0.005) is None:
            print(f"# stimulus {trial} did not go dark within {STIMULUS_WAIT_S:.0f} s", file=sys.stderr)
            return 1
    x11.XCloseDisplay(display)
    return 0


if __name__ == "__main__":
    sys.exit(main())
