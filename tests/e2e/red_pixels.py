#!/usr/bin/env python3
"""Checks, from the X server's own picture of the screen, that windows show red alone.

Usage: red_pixels.py <brightest red> <window id>...

For each window, the part of it on the screen is read back from the root window (so that what
is seen is what the server shows, whatever drew it) and every pixel is checked: green and blue
must be nothing, and red no brighter than <brightest red>. Prints one line per window with
its stray pixels and its brightest red, and exits 1 when any window fails, or when no window
shows any light at all (which would mean nothing was checked; one window alone may lie under
the black parts of others)."""
import ctypes
import sys

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to those read here.
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
        ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
    ]


class XWindowAttributes(ctypes.Structure):
    # The leading fields of Xlib's XWindowAttributes, up to those read here.
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
        ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
        ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
        ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
    ]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    brightest_allowed = int(sys.argv[1])
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XWindowAttributes)]
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(ctypes.c_ulong)]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("red_pixels.py: cannot open the display")
    root = x11.XDefaultRootWindow(display)
    screen = XWindowAttributes()
    x11.XGetWindowAttributes(display, root, ctypes.byref(screen))

    failed = False
    lit = False
    for argument in sys.argv[2:]:
        window = int(argument, 0)
        attributes = XWindowAttributes()
        if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)) or attributes.map_state != 2:
            continue  # gone or not viewable: nothing of it is on the screen
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(x), ctypes.byref(y), ctypes.byref(child))
        left, top = max(x.value, 0), max(y.value, 0)
        right = min(x.value + attributes.width, screen.width)
        bottom = min(y.value + attributes.height, screen.height)
        if right <= left or bottom <= top:
            continue
        image = x11.XGetImage(display, root, left, top, right - left, bottom - top, ALL_PLANES, Z_PIXMAP)
        if not image or image.contents.bits_per_pixel != 32:
            sys.exit("red_pixels.py: the screen could not be read as 32 bits a pixel")
        stride, width, height = image.contents.bytes_per_line, image.contents.width, image.contents.height
        data = ctypes.string_at(image.contents.data, stride * height)
        x11.XDestroyImage(image)
        stray, brightest = 0, 0
        for row in range(height):
            line = data[row * stride:row * stride + 4 * width]
            # Little-endian 32-bit pixels: blue, green, red, unused.
            blue, green, red = line[0::4], line[1::4], line[2::4]
            stray += sum(1 for b, g in zip(blue, green) if b or g)
            brightest = max(brightest, max(red))
        verdict = "ok"
        lit = lit or brightest > 0
        if stray or brightest > brightest_allowed:
            verdict = "FAILS"
            failed = True
        print(f"{window:#x} {right - left}x{bottom - top}+{left}+{top}: {stray} pixels with green or blue, "
              f"brightest red {brightest} (at most {brightest_allowed}): {verdict}")
    if not lit:
        print("no window shows any light")
    return 1 if failed or not lit else 0


if __name__ == "__main__":
    sys.exit(main())
